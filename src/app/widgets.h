#pragma once
// The building blocks every screen shares: buttons, labels, separator lines, cards,
// a transparent scroll list, a skill bar, a statistic row, a tab-style button and a
// label whose text scrolls sideways when it is too long.
//
// Looks come from the application style sheet (object properties such as
// kit="label", tone="ORANGE", px="15"); a widget gets a sheet of its own only for
// what those rules cannot express (a colour outside the palette, an unusual size).
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>
#include <functional>

#include "app/styles.h"

namespace mv {

// Gives a label the kit's text look: colour, size in pixels (already scaled), weight,
// and the family "Courier New" (mono) or the theme's. A family that is neither goes
// into the label's own sheet when it is a plain name.
void set_label_look(QLabel* label, const QString& color, int px, bool bold, bool mono,
                    const QString& family = QString());

// ---- factories (each returns a new widget without a parent)

// A push button: the primary look, else `color` as background and border (hover ORANGE,
// bold), else the standard look; `width` > 0 fixes the width in pixels (not scaled).
QPushButton* make_btn(const QString& text, std::function<void()> callback = {}, bool primary = false, int width = 0,
                      const QString& color = QString(), const QString& padding = "6px 14px");
// A label in "Courier New" at sc(size) px on a transparent background. Shown as plain
// text unless `format` says otherwise.
QLabel* make_label(const QString& text, const QString& color = colors().WHITE, int size = 13, bool bold = false,
                   bool wrap = true, Qt::TextFormat format = Qt::PlainText);
// A 1 px line in the colour, horizontal or vertical.
QFrame* make_sep(const QString& color = colors().BORDER, bool vertical = false);
// A framed card (card_style).
QFrame* make_card(const QString& border_color = colors().BORDER, const QString& bg = colors().PANEL);

// ---- classes

// A transparent vertical list that scrolls; `_layout` ends with a stretch.
//
// Long lists are built as they come into view: rows handed to add_later() are built
// at once up to kFirstRows, the others when the list is scrolled near its end or
// does not fill its view, in order and in batches. A page with a hundred rows so
// costs about one screen of them to open.
class ScrollWidget : public QScrollArea {
  Q_OBJECT
 public:
  using RowBuilder = std::function<QWidget*()>;
  static constexpr int kFirstRows = 8;
  static constexpr int kBatchRows = 8;

  explicit ScrollWidget(QWidget* parent = nullptr);
  // Inserts the widget last, just above the trailing stretch (after the rows still
  // waiting, when there are some).
  void add(QWidget* widget);
  // A row built when it is about to be seen.
  void add_later(RowBuilder build);
  // Builds up to `n` waiting rows now.
  void build_rows(int n);
  // Builds every waiting row now.
  void build_all_rows() { build_rows(pending_rows()); }
  int pending_rows() const { return static_cast<int>(_pending.size() - _next_pending); }
  // Removes every listed widget (deleted later) and the waiting rows; the stretch stays.
  void clear();

  QWidget* _inner = nullptr;
  QVBoxLayout* _layout = nullptr;

 private:
  void build_more_if_near_end();
  std::vector<RowBuilder> _pending;
  size_t _next_pending = 0;
  int _built_lazily = 0;
};

// Label, bar and value in one row.
class SkillBar : public QWidget {
  Q_OBJECT
 public:
  SkillBar(const QString& label, double value, const QString& color, int max_val = 100, QWidget* parent = nullptr);
};

// Icon, label and value in one row.
class StatRow : public QWidget {
  Q_OBJECT
 public:
  StatRow(const QString& icon, const QString& label, const QString& value, const QString& val_color = colors().WHITE,
          QWidget* parent = nullptr);
};

// A tab-style button with an underline in its colour when active.
class NavButton : public QPushButton {
  Q_OBJECT
 public:
  NavButton(const QString& text, const QString& color, QWidget* parent = nullptr);
  void set_active(bool active);
  bool is_active() const { return _active; }

  QString _color;
  bool _active = false;
};

// One tick of a text line `text_width` pixels wide scrolling in `room` pixels: a
// waiting pause counts down first, then the text moves one pixel; at the end
// position (8 px past the last letter) it stops and waits `end_pause` ticks.
enum class MarqueeTick { Waited, Moved, End };
MarqueeTick marquee_step(int& offset, int& pause, int text_width, int room, int end_pause);

// One line of text that scrolls left and back when it is wider than the label.
class MarqueeLabel : public QLabel {
  Q_OBJECT
 public:
  explicit MarqueeLabel(const QString& text = QString(), const QString& color = colors().WHITE,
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
