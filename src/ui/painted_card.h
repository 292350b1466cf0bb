#pragma once
// A card that paints itself: a coloured strip at its left edge on the PANEL ground, the
// texts of its layout measured once, and a row of painted buttons at its right end that
// answer the mouse like push buttons (hover look, pointing hand, a click released on
// the same button). A button its action refuses is drawn grey and shows the refusal as
// its tooltip, but still takes the click, so the action runs and its refusal lands in
// the footer. A list of a hundred cards so costs a hundred
// widgets instead of a thousand. A layout (the track card, ...) derives from it, measures its parts in its
// constructor, places them in place_content() and paints them in paint_content().
#include <QColor>
#include <QFont>
#include <QPushButton>
#include <QWidget>
#include <optional>
#include <vector>

#include "ui/kit.h"

class QPainter;

namespace mv {

// Whether a text holds a symbol that may come from a colour emoji font (arrows,
// dingbats, pictographs): a painted card draws such a text through its picture
// (ui/picture_text.h), since every shaping of a colour emoji decodes its picture again.
bool has_symbol(const QString& text);

// Draws a text in a font and colour with its baseline at `baseline`, starting at `x`.
// The text is laid out once per run for its font and then drawn from that layout.
void draw_static_text(QPainter& p, const QFont& font, const QColor& color, int x, int baseline, const QString& text);

class PaintedCard : public QWidget, public kit::TextSource {
  Q_OBJECT
 public:
  // A painted button: its text, text and border colours (no border colour: the
  // palette's BORDER), bold or not, its padding and a fixed width in pixels (0: as wide
  // as its text). Its ground is PANEL2; under the mouse its text and border turn
  // ORANGE.
  struct Button {
    QString text;
    QColor color, border;
    bool bold = false;
    int pad_x = 8, pad_y = 3;
    int width = 0;
  };

  explicit PaintedCard(const QColor& edge, QWidget* parent = nullptr);

  // Adds a button; the first stands at the right end, each further one left of the one
  // before. Returns its index.
  int add_button(const Button& button);
  int button_count() const { return static_cast<int>(buttons_.size()); }
  // Where a button is drawn, in the card's coordinates (empty before the card is placed).
  QRect button_rect(int index = 0) const;
  // The button under a point of the card; -1 for none.
  int button_at(const QPoint& point) const;
  // Adds a button in the kit's Primary look (a page's main action: WHITE bold text on
  // ORANGE2 in an ORANGE frame, an ORANGE ground under the mouse). Returns its index.
  int add_primary_button(const QString& text);
  // Gives a button a ground of its own, and one under the mouse, where only the ground
  // changes.
  void set_button_ground(int index, const QColor& ground, const QColor& hover);
  // Refuses a button with the refusal's text, or offers it again (`refused` false). A
  // refused button is drawn in GRAY on PANEL without a hover look and shows the refusal
  // as its tooltip; a click on it is still reported by button_clicked, so the page's
  // handler runs the action and shows its refusal in the footer.
  void set_button_refused(int index, bool refused, const QString& refusal = QString());
  bool button_refused(int index) const;
  // A button's text; empty for none.
  QString button_text(int index) const;
  // A refused button's refusal; empty for a button on offer.
  QString button_refusal(int index) const;
  // The tooltip at a point of the card: a refused button's refusal, elsewhere the
  // card's own tooltip.
  QString tooltip_at(const QPoint& point) const;
  // The layout's texts, then the buttons' texts and the refusals of refused buttons.
  QStringList texts() const override;

  // Gives the card a ground of its own instead of PANEL, and its strip a width of its
  // own instead of kEdge pixels.
  void set_ground(const QColor& ground);
  void set_edge_width(int width);
  // Sets the buttons in a row under the layout's parts, from the left (a narrow card),
  // instead of at the right end beside them; the parts then take the whole width.
  void set_buttons_below(bool below);

  // The card's inner margins, the gap between its parts and the strip's width.
  static constexpr int kLeft = 8, kTop = 4, kRight = 6, kBottom = 4, kGap = 8, kEdge = 3;

 signals:
  // A left click released on the button it was pressed on, refused or not.
  void button_clicked(int index);

 protected:
  // A text measured once with its font.
  struct TextPart {
    QString text;
    QFont font;
    int width = 0;
  };
  static TextPart measure(const QString& text, const QFont& font);
  // A small box with a 1 px border whose corner pixels are left out, so it reads as
  // slightly rounded without the cost of an antialiased path.
  static void small_box(QPainter& p, const QRect& box, const QColor& fill, const std::optional<QColor>& edge);
  // Draws a text vertically centred on `center`, starting at `x`.
  static void draw_centred(QPainter& p, const QFont& font, const QColor& color, int x, int center, const QString& text);

  // The width and height the buttons take (for the layout's size hints), the gap
  // before them included.
  int buttons_width() const;
  int buttons_height() const;
  // The card's size around a layout of `content` (its parts' room), its strip, margins
  // and buttons included, beside or under it.
  QSize size_around(const QSize& content) const;
  // The layout's parts: placed in the room left of the buttons on every resize, painted
  // there, and listed as texts.
  virtual void place_content(const QRect& room) { (void)room; }
  virtual void paint_content(QPainter& p, const QRect& room) = 0;
  virtual QStringList content_texts() const = 0;

  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  struct ButtonState {
    Button look;
    QSize size;
    QRect rect;
    QColor ground, hover_ground;  // none: PANEL2, and the orange text under the mouse
    bool refused = false;
    QString refusal;
    int text_width = 0;
    bool picture = false;  // a text with a symbol: drawn through its picture
  };
  void place();
  void set_hover(int index);

  QColor edge_;
  QColor ground_;
  int edge_width_ = kEdge;
  bool buttons_below_ = false;
  std::vector<ButtonState> buttons_;
  QRect content_;
  int hover_ = -1;
  int pressed_ = -1;
};

// A push button whose text is drawn through its picture: a text with a colour emoji is
// shaped once per run instead of at every measure and paint of every build. Its ground,
// frame and text colours come from the style sheet as a push button's do.
class PictureButton : public QPushButton {
  Q_OBJECT
 public:
  explicit PictureButton(const QString& text, QWidget* parent = nullptr);
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent* event) override;
};

// A text in a kit style and one colour that breaks into lines at its width, painted as
// one widget: its lines are laid out once per run for a width, instead of being shaped
// again at every measure and paint of every build as a wrapping label's are.
class PaintedParagraph : public QWidget, public kit::TextSource {
  Q_OBJECT
 public:
  PaintedParagraph(const QString& text, kit::TextStyle style, const QColor& color, QWidget* parent = nullptr);
  const QString& text() const { return text_; }
  const QColor& color() const { return color_; }
  QStringList texts() const override { return {text_}; }
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString text_;
  QColor color_;
  QFont font_;
  int width_ = 0;  // on one line
  int line_height_ = 0;
};

}  // namespace mv
