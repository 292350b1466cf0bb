#pragma once
// The page kit: what every page builds from. A page's frame (margins, title and the
// line under it), texts in named styles, buttons by kind, lines and cards, and the
// colour of a tone. Looks come from the application style sheet (the kit's rules, by
// the widgets' properties), so building a page styles nothing itself; a page's own
// shades and rules sit beside the page and reach the same sheet through its row among
// the page builders.
//
// The painted widgets of the kit (ui/painted_rows.h, ui/painted_card.h) draw several
// texts as one widget; they list those texts (TextSource), so checks of what a screen
// shows read them as they read labels.
#include <QColor>
#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <QVBoxLayout>
#include <functional>

#include "base/tone.h"
#include "ui/palette.h"
#include "ui/qstr.h"

class QPainter;

namespace mv {

// Gives a widget the tone of `color` for the theme's rules when the colour is a palette
// value; any other colour is appended to `own_sheet` as `own_property: colour;`.
void set_tone(QWidget* w, const QString& color, QString& own_sheet, const char* own_property);

// Gives a label the kit's text look: colour, size in pixels (already scaled), weight,
// and the family "Courier New" (mono) or the theme's. A colour outside the palette, a
// size outside the kit's rules or a family that is neither go into the label's own
// sheet (a family only when it is a plain name).
void set_label_look(QLabel* label, const QString& color, int px, bool bold, bool mono,
                    const QString& family = QString());

// A font of `family` at `px` pixels (already scaled), bold or not, with the other
// properties of `base`: what the painted widgets draw their texts with.
QFont kit_font(const QString& family, int px, bool bold, const QFont& base = QFont());
// A text's width in a font, remembered for the run: a page built again measures the
// same texts again, and a text with a colour emoji costs a picture decode each time
// it is measured. Bounded; forgotten as a whole when full.
int cached_advance(const QFont& font, const QString& text);

// A short text a painted card draws: its colour, its font (the kit's mono family) and
// its width, measured once.
struct PaintedText {
  QString text;
  QColor color;
  QFont font;
  int width = 0;
};
// `px` before scaling; `base` is the widget's font, whose other properties it keeps.
PaintedText painted_text(const QString& text, const QColor& color, int px, bool bold, const QFont& base);
// Draws the text from `x`, vertically centred on `center`.
void draw_painted_text(QPainter& p, const PaintedText& t, int x, int center);

// Label pixel sizes that the kit's rules cover; other sizes go into the label's own sheet.
inline constexpr int kKitMinPx = 6;
inline constexpr int kKitMaxPx = 48;

// A colour text that may enter a style sheet or a painter: a palette value, a plain
// colour name, or "#RRGGBB"; anything else becomes WHITE.
QString safe_color(const QString& color);

namespace kit {

// ---- tones

// The colour a tone is shown in (the screen palette's value).
QColor tone_color(Tone tone);

// ---- texts

// The named text styles, all in the fixed family "Courier New" (sizes before the scale).
enum class TextStyle {
  Title,       // 16 px bold: a page's title, the dashboard's stage
  Heading,     // 14 px bold: a heading inside a page
  Section,     // 13 px bold: a section or list heading
  Label,       // 12 px bold: a small heading, the name of a row
  Text,        // 13 px: a line that stands alone (an empty list, a setting's name)
  Body,        // 12 px: running text, hints and states
  Small,       // 11 px: secondary lines
  Caption,     // 10 px: footnotes, legends and counts
  Fine,        // 9 px: the finest print
  Value,       // 12 px bold: a figure
  Figure,      // 13 px bold: a figure that stands on its own (a volume, a set's score)
  SmallValue,  // 11 px bold: a figure in a secondary line
  LargeValue,  // 14 px bold: a card's main figure
  Symbol,      // 18 px: a row of symbols
};
// The style's size in pixels (before the scale) and weight.
int text_px(TextStyle style);
bool text_bold(TextStyle style);

// Whether a text breaks into lines when its room is narrower than it.
enum class Wrap { No, Yes };

// A label in a style and tone, shown as plain text, not breaking into lines.
QLabel* text(const QString& text, TextStyle style, Tone tone = Tone::White);
QLabel* text(const QString& text, TextStyle style, Tone tone, Wrap wrap);
// The same in a colour of the game's data (a stage's or a rival's colour).
QLabel* text(const QString& text, TextStyle style, const QColor& color, Wrap wrap = Wrap::No);
// Gives a label built before a new style and tone (a line whose tone follows a value);
// a label already on show takes it at once.
void set_text_look(QLabel* label, TextStyle style, Tone tone);

// ---- lines and cards

// A 1 px line across, in the tone; without a tone in the palette's BORDER.
QFrame* separator(Tone tone);
QFrame* separator();
// A 1 px upright line in BORDER.
QFrame* upright_separator();
// A framed card: PANEL ground, 1 px BORDER frame, rounded corners.
QFrame* card();

// ---- buttons

enum class ButtonKind {
  Primary,    // the page's main action: ORANGE2 ground, bold, ORANGE frame and hover
  Secondary,  // a further action: PANEL2 ground, 12 px, ORANGE frame and text on hover
  Small,      // a small action in a list or a tool row: PANEL2 ground, 11 px
  Filter,     // a small switch of a filter row (checkable): GRAY3, CYAN and bold when on
  Confirm,    // a small button that keeps a change: GREEN on a green ground, bold
  Danger,     // a small button that throws something away: RED on PANEL, bold
  Plain,      // no kit look: the page's own rules give it its look by object name
};
// A push button of a kind with the pointing hand; `on_click` runs on every click.
QPushButton* button(ButtonKind kind, const QString& text, std::function<void()> on_click = {});

// ---- the page frame

// Lays `page` (no layout yet) out as a page: 16 px margins at the sides, 12 px above
// and below, 8 px between rows, the title (`title_key` translated, Title style, in the
// tone) and a line in the tone under it. Returns the page's layout for the rest.
QVBoxLayout* page_frame(QWidget* page, const char* title_key, Tone tone);
// The same with a widget at the right end of the title's row (a page's running total).
QVBoxLayout* page_frame(QWidget* page, const char* title_key, Tone tone, QWidget* title_side);
// The frame of a page that is not built yet: "── TITLE ──" (15 px bold) in the tone, a
// line in the tone, the hint in GRAY3 when given, then empty space.
void placeholder_frame(QWidget* page, const QString& title, Tone tone, const QString& hint = QString());

// ---- painted texts

// A widget that paints texts itself lists them here, in reading order.
class TextSource {
 public:
  virtual ~TextSource() = default;
  virtual QStringList texts() const = 0;
};

// ---- the kit's style rules

// The kit's rules of the application style sheet (labels by tone, size and weight;
// lines; cards; lists; buttons by kind), built now from the screen palette and the
// scale.
QString style_rules();

}  // namespace kit
}  // namespace mv
