#pragma once
// One record of the record store: an 80 px cover square, the record's five lines of
// facts (artist, title, release, style with its wants, hype with the key badge) and
// the buy button at the right. A layout of the kit's painted card, so fifty records
// cost fifty widgets. A cover fetched later is handed in with set_cover().
#include <QImage>
#include <QString>
#include <optional>

#include "pages/common/key_badge.h"
#include "ui/painted_card.h"

namespace mv {

class StoreCard : public PaintedCard {
  Q_OBJECT
 public:
  struct Content {
    QImage cover;    // the stored picture at the square's size; null for none
    QString symbol;  // shown in the square without a picture: "💿" or "🎵"
    QString artist, title, release, style, wanted, hype;
    QColor hype_color;
    std::optional<KeyBadge> key;
    PaintedCard::Button button;
    bool enabled = true;  // the buy button is offered (false: drawn grey)
  };

  explicit StoreCard(Content content, QWidget* parent = nullptr);

  const Content& content() const { return content_; }
  // A cover that arrived after the card was built takes the square.
  void set_cover(const QImage& cover);
  bool button_enabled() const { return content_.enabled; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 signals:
  // The buy button was clicked, grey or not (a refused purchase then says why).
  void buy_clicked();

 protected:
  void paint_content(QPainter& p, const QRect& room) override;
  QStringList content_texts() const override;

 private:
  Content content_;
  int text_h_ = 0;
};

}  // namespace mv
