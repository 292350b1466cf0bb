#pragma once
// One record of the record library: its cover (or the style's first letters), artist
// over title, a line of style, tempo and age with the key badge, the hype as a large
// figure and the sell button with its price. A layout of the kit's painted card: the
// card paints all of it, its button included.
#include <QImage>
#include <QString>
#include <optional>

#include "pages/common/key_badge.h"
#include "ui/painted_card.h"

namespace mv {

class LibraryCard : public PaintedCard {
  Q_OBJECT
 public:
  struct Content {
    QColor edge;       // the 3 px strip at the left (hot or by hype)
    QImage cover;      // already at the cover's size; null for none
    QString initials;  // shown without a cover
    QColor hype_color;
    QString artist;   // GRAY3, followed by "🔥" when hot
    QString title;    // WHITE, bold
    QString details;  // style, tempo and age
    std::optional<KeyBadge> key;
    QString hype;          // "64%"
    QString hype_caption;  // "HYPE"
    PaintedCard::Button button;
  };
  explicit LibraryCard(Content content, QWidget* parent = nullptr);
  const Content& content() const { return content_; }
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 signals:
  // A left click released on the sell button.
  void clicked();

 protected:
  void paint_content(QPainter& p, const QRect& room) override;
  QStringList content_texts() const override;

 private:
  Content content_;
  int cover_px_ = 0;
  int hype_w_ = 0, key_w_ = 0, names_h_ = 0;
};

}  // namespace mv
