#pragma once
// A line of text that scrolls sideways when it is too long for its room, and the step
// of that scrolling that painted cards share.
#include <QLabel>
#include <QTimer>

namespace mv {

// One tick of a text line `text_width` pixels wide scrolling in `room` pixels: a
// waiting pause counts down first, then the text moves one pixel; at the end
// position (8 px past the last letter) it stops and waits `end_pause` ticks.
enum class MarqueeTick { Waited, Moved, End };
MarqueeTick marquee_step(int& offset, int& pause, int text_width, int room, int end_pause);

// One line of text that scrolls left and back when it is wider than the label.
class MarqueeLabel : public QLabel {
  Q_OBJECT
 public:
  explicit MarqueeLabel(const QString& text = QString(), const QString& color = QString(),
                        const QString& font_family = "Courier New", int font_size = 11, bool bold = false,
                        QWidget* parent = nullptr);
  // Replaces the drawn text and starts over; the size hint stays that of the first text.
  void set_text(const QString& text);

  // Ticks and times (a tick is one timer interval).
  static constexpr int kTickMs = 30;
  static constexpr int kStartPause = 40;
  static constexpr int kEndPause = 60;
  static constexpr int kResetDelayMs = 1800;

  // Whether to scroll, from the text width and the label width.
  void _check_scroll();
  // One scroll step.
  void _step();
  // Back to the start after reaching the end.
  void _reset_scroll();

  QString _full_text;
  QString _color;
  QString _font_family;
  int _font_size = 11;
  bool _bold = false;
  int _offset = 0;
  int _text_width = 0;
  int _pause_counter = 0;
  bool _reset_pending = false;
  QTimer* _timer = nullptr;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace mv
