#pragma once
// The building blocks every screen shares: buttons, labels, separator lines, cards,
// a transparent scroll list, a skill bar, painted lists of text/value rows and of
// share bars, a statistic row, a tab-style button and a label whose text scrolls
// sideways when it is too long.
//
// Looks come from the application style sheet (object properties such as
// kit="label", tone="ORANGE", px="15"); a widget gets a sheet of its own only for
// what those rules cannot express (a colour outside the palette, an unusual size).
// The painted rows (SkillBar, PairList, ShareRows) draw with palette colours and the
// kit's fixed family themselves: one widget instead of a label per text.
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>
#include <functional>
#include <vector>

#include "app/styles.h"

namespace mv {

// Gives a label the kit's text look: colour, size in pixels (already scaled), weight,
// and the family "Courier New" (mono) or the theme's. A family that is neither goes
// into the label's own sheet when it is a plain name.
void set_label_look(QLabel* label, const QString& color, int px, bool bold, bool mono,
                    const QString& family = QString());

// A font of `family` at `px` pixels (already scaled), bold or not, with the other
// properties of `base`: what the painted widgets draw their texts with.
QFont kit_font(const QString& family, int px, bool bold, const QFont& base = QFont());
// A text's width in a font, remembered for the run: a page built again measures the
// same texts again, and a text with a colour emoji costs a picture decode each time
// it is measured. Bounded; forgotten as a whole when full.
int cached_advance(const QFont& font, const QString& text);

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

// Label, bar and value in one row, painted as one widget (a row of three widgets
// cost a page a third of its build time). The label is padded to twelve characters
// and wraps in its 115 px when it is longer; the bar holds the value's whole part
// (cut to 0..max_val), the value shows it rounded half to even.
class SkillBar : public QWidget {
  Q_OBJECT
 public:
  SkillBar(const QString& label, double value, const QString& color, int max_val = 100, QWidget* parent = nullptr);
  const QString& label_text() const { return _label; }
  const QString& value_text() const { return _value_text; }
  int bar_value() const { return _bar_value; }
  int max_value() const { return _max; }
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

  static constexpr int kLabelWidth = 115;
  static constexpr int kValueWidth = 32;
  static constexpr int kBarHeight = 12;
  static constexpr int kSpacing = 8;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QFont text_font(bool bold) const;
  int label_height() const;

  QString _label;
  QString _value_text;
  QColor _color;
  int _bar_value = 0;
  int _max = 100;
};

// Rows of a text on the left and values at the right edge, painted as one widget:
// for short figure lists whose texts never wrap. Texts in the kit's fixed family at
// `px` pixels (already scaled); values stand six pixels apart, the last at the edge.
class PairList : public QWidget {
  Q_OBJECT
 public:
  struct Part {
    QString text;
    QColor color;
    bool bold = false;
  };
  struct Row {
    Part left;
    std::vector<Part> right;
  };
  explicit PairList(int px, int spacing, QWidget* parent = nullptr);
  // A normal text and one bold value (a line alone when the value is empty).
  void add_row(const QString& text, const QString& text_color, const QString& value = QString(),
               const QString& value_color = QString());
  void add_row(Row row);
  // A part in a palette colour (anything else becomes WHITE).
  static Part part(const QString& text, const QString& color, bool bold = false);
  const std::vector<Row>& rows() const { return _rows; }
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

  static constexpr int kGap = 6;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QFont text_font(bool bold) const;
  int line_height() const;

  int _px;
  int _spacing;
  std::vector<Row> _rows;
  mutable QSize _hint;
};

// Rows of a label in a fixed column, a thin bar filled to a share and a value, all in
// the row's colour, painted as one widget (the look of RatioBar rows). Texts in the
// kit's fixed family at `px` pixels (already scaled); each value takes its own width
// at the right edge and its bar the room between.
class ShareRows : public QWidget {
  Q_OBJECT
 public:
  struct Row {
    QString label;
    QColor color;
    double share = 0;  // cut to 0..1
    QString value;
  };
  ShareRows(int px, int label_width, int bar_height, int spacing, QWidget* parent = nullptr);
  void add_row(const QString& label, const QString& color, double share, const QString& value);
  const std::vector<Row>& rows() const { return _rows; }
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

  static constexpr int kGap = 6;
  static constexpr int kMinBar = 40;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QFont text_font() const;
  int line_height() const;

  int _px;
  int _label_width;
  int _bar_height;
  int _spacing;
  std::vector<Row> _rows;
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
