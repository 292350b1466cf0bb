#pragma once
// One record of a track list (the set planner's set and library): artist over title,
// an optional position number, badges, a column of tempo, hype and key, and one
// button at the right. The card paints all of it itself, its button included (which
// answers the mouse like a push button: hover look, pointing hand, a click on it), so
// a long list costs one widget per record instead of a dozen. A name too long for
// its room scrolls like a marquee label.
#include <QWidget>
#include <QString>
#include <optional>

#include "tabs/key_badge.h"

class QTimer;

namespace mv {

class TrackCard : public QWidget {
  Q_OBJECT
 public:
  // What the card shows; colours are palette values ("#RRGGBB").
  struct Content {
    QString edge;        // the 3 px strip at the left
    QString number;      // "3." or empty
    QString artist;      // GRAY3, small
    QString title;       // WHITE, bold
    QString badge;       // "★", "RMX" or empty
    QString badge_color, badge_bg;
    bool check = false;  // a green "✓" (the record fits the venue)
    QString bpm, hype, hype_color;
    QString key_caption;  // "KEY"
    std::optional<KeyBadge> key;
    // The button at the right end: its text, text and border colours, bold or not,
    // its padding and a fixed width in pixels (0: as wide as its text).
    QString button_text, button_color, button_border;
    bool button_bold = false;
    int button_pad_x = 8, button_pad_y = 3;
    int button_width = 0;
  };

  explicit TrackCard(Content content, QWidget* parent = nullptr);

  const Content& content() const { return content_; }
  // Where the button is drawn, in the card's coordinates.
  QRect button_rect() const { return button_rect_; }
  // Whether the artist (0) or the title (1) scrolls, and how far it has moved.
  bool scrolling(int line) const;
  int scroll_offset(int line) const;
  // One tick of the scrolling names (the card's timer calls it).
  void step();

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 signals:
  // A left click released on the button.
  void clicked();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  struct Line {
    int width = 0;
    int offset = 0;
    int pause = 0;
    bool scrolls = false;
  };
  void place();
  int names_room() const;
  void set_hover(bool hover);

  Content content_;
  QTimer* timer_ = nullptr;
  QSize button_size_;
  QRect button_rect_;
  bool hover_ = false;
  bool pressed_ = false;
  Line lines_[2];
  int number_w_ = 0, badge_w_ = 0, check_w_ = 0, values_w_ = 0, key_w_ = 0, caption_w_ = 0;
  int names_h_ = 0, values_h_ = 0, key_h_ = 0;
  // Where the painted parts start (x), from the last placing.
  int names_x_ = 0, badge_x_ = 0, check_x_ = 0, values_x_ = 0;
};

}  // namespace mv
