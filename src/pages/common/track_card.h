#pragma once
// One record of a track list (the set planner's set and library): artist over title,
// an optional position number, badges, a column of tempo, hype and key, and one
// button at the right. A layout of the kit's painted card: the card paints all of it
// itself, its button included. A name too long for its room scrolls like a marquee
// label.
#include <QString>
#include <optional>

#include "pages/common/key_badge.h"
#include "ui/painted_card.h"

class QTimer;

namespace mv {

class TrackCard : public PaintedCard {
  Q_OBJECT
 public:
  // What the card shows.
  struct Content {
    QColor edge;     // the 3 px strip at the left
    QString number;  // "3." or empty
    QString artist;  // GRAY3, small
    QString title;   // WHITE, bold
    QString badge;   // "★", "RMX" or empty
    QColor badge_color, badge_bg;
    bool check = false;  // a green "✓" (the record fits the venue)
    QString bpm, hype;
    QColor hype_color;
    QString key_caption;  // "KEY"
    std::optional<KeyBadge> key;
    // The column of tempo, hype and key is at least this many characters of its font
    // wide (0: as wide as this card's values), so it lines up from card to card.
    int values_chars = 0;
    // The longest key badge text of the list (widest_key_badge_text): the column is as
    // wide as that badge needs on every card, so it lines up however long this card's
    // own badge is (empty: this card's badge alone).
    QString widest_key;
    // The button at the right end (none without a text).
    PaintedCard::Button button;
  };

  explicit TrackCard(Content content, QWidget* parent = nullptr);

  const Content& content() const { return content_; }
  // Whether the artist (0) or the title (1) scrolls, and how far it has moved.
  bool scrolling(int line) const;
  int scroll_offset(int line) const;
  // Where the column of tempo, hype and key starts, from the last placing.
  int values_left() const { return values_x_; }
  // One tick of the scrolling names (the card's timer calls it).
  void step();

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 signals:
  // A left click released on the button.
  void clicked();

 protected:
  void place_content(const QRect& room) override;
  void paint_content(QPainter& p, const QRect& room) override;
  QStringList content_texts() const override;

 private:
  struct Line {
    int width = 0;
    int offset = 0;
    int pause = 0;
    bool scrolls = false;
  };
  int names_room() const;

  Content content_;
  QTimer* timer_ = nullptr;
  Line lines_[2];
  int number_w_ = 0, badge_w_ = 0, check_w_ = 0, values_w_ = 0, key_w_ = 0, caption_w_ = 0;
  int names_h_ = 0, values_h_ = 0, key_h_ = 0;
  // Where the painted parts start (x), from the last placing.
  int names_x_ = 0, badge_x_ = 0, check_x_ = 0, values_x_ = 0;
};

}  // namespace mv
