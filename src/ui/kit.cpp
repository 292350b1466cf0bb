/*
 * Builds labels, lines, cards, buttons and page frames whose look comes from the style sheet text
 * that style_rules returns. The two halves meet in dynamic properties: the builders set "kit",
 * "tone", "px", "bold", "mono" and "button", and the rules select on the same names and values, so
 * a change on one side needs the same change on the other. What no rule covers, such as a colour
 * outside the palette, goes into the label's own sheet. The painted text helpers bypass the sheet
 * and work with fonts and a shared table of measured widths.
 */
#include "ui/kit.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHash>
#include <QPainter>
#include <QStyle>
#include <algorithm>

#include "ui/host_size.h"
#include "ui/picture_text.h"
#include "ui/refused_button.h"

namespace mv {

namespace {

// px is the size before scaling: make_text and set_text_look pass it through sc(), while text_px
// hands it out as it is.
struct StyleLook {
  int px;
  bool bold;
};

StyleLook look_of(kit::TextStyle style) {
  using S = kit::TextStyle;
  switch (style) {
    case S::Title:
      return {16, true};
    case S::Heading:
      return {14, true};
    case S::Section:
      return {13, true};
    case S::Label:
      return {12, true};
    case S::Text:
      return {13, false};
    case S::Body:
      return {12, false};
    case S::Small:
      return {11, false};
    case S::Caption:
      return {10, false};
    case S::Fine:
      return {9, false};
    case S::Value:
      return {12, true};
    case S::Figure:
      return {13, true};
    case S::SmallValue:
      return {11, true};
    case S::LargeValue:
      return {14, true};
    case S::Symbol:
      return {18, false};
  }
  return {12, false};
}

// The names must match the [button="..."] selectors in style_rules. Plain gives nullptr, so
// button() sets no property and none of those selectors match.
const char* kind_name(kit::ButtonKind kind) {
  using K = kit::ButtonKind;
  switch (kind) {
    case K::Primary:
      return "primary";
    case K::Secondary:
      return "secondary";
    case K::Small:
      return "small";
    case K::Filter:
      return "filter";
    case K::Confirm:
      return "confirm";
    case K::Danger:
      return "danger";
    case K::Plain:
      return nullptr;
  }
  return nullptr;
}

QLabel* make_text(const QString& text, kit::TextStyle style, const QString& color, kit::Wrap wrap) {
  auto* l = new QLabel;
  // Set before the text, so that a text with "<" in it is shown as written and not taken for rich
  // text.
  l->setTextFormat(Qt::PlainText);
  l->setText(text);
  const StyleLook look = look_of(style);
  set_label_look(l, color, sc(look.px), look.bold, true);
  l->setWordWrap(wrap == kit::Wrap::Yes);
  return l;
}

}  // namespace

QString safe_color(const QString& color) {
  // A ';' or '}' in the text would end the declaration or the rule it is placed in, so a named
  // colour may hold neither.
  if (is_hex_color(color) || (QColor::isValidColorName(color) && !color.contains(';') && !color.contains('}')))
    return color;
  return colors().WHITE;
}

void set_tone(QWidget* w, const QString& color, QString& own_sheet, const char* own_property) {
  const QString name = colors().name_of(color);
  if (!name.isEmpty()) {
    w->setProperty("tone", name);
  } else {
    // An invalid QVariant removes the property; otherwise the rule of an earlier tone would still
    // match the widget.
    w->setProperty("tone", QVariant());
    own_sheet += QString("%1: %2; ").arg(own_property, safe_color(color));
  }
}

int cached_advance(const QFont& font, const QString& text) {
  // One table for all callers, without a lock, so calls must stay on one thread. The 0x1F between
  // font key and text keeps the two parts from running together into the key of another pair.
  static QHash<QString, int> widths;
  const QString key = font.key() + QChar(0x1F) + text;
  if (const auto it = widths.constFind(key); it != widths.constEnd()) return it.value();
  // Reached only on a miss, so a full table still answers for the texts it holds; the 1025th new
  // pair empties it and starts again.
  if (widths.size() >= 1024) widths.clear();
  const int w = QFontMetrics(font).horizontalAdvance(text);
  widths.insert(key, w);
  return w;
}

PaintedText painted_text(const QString& text, const QColor& color, int px, bool bold, const QFont& base) {
  PaintedText out{text, color, kit_font(QStringLiteral("Courier New"), sc(px), bold, base), 0};
  out.width = text.isEmpty() ? 0 : cached_advance(out.font, text);
  return out;
}

void draw_painted_text(QPainter& p, const PaintedText& t, int x, int center) {
  p.setFont(t.font);
  p.setPen(t.color);
  const QFontMetrics fm(t.font);
  // drawText wants the baseline, not the top. With a height of 14, an ascent of 11 and a centre of
  // 20 the top is at 13 and the baseline at 24.
  p.drawText(x, center - fm.height() / 2 + fm.ascent(), t.text);
}

QFont kit_font(const QString& family, int px, bool bold, const QFont& base) {
  QFont f = base;
  f.setFamily(family);
  // Qt refuses a pixel size of zero or less, so a tiny scale ends at 1.
  f.setPixelSize(std::max(1, px));
  f.setBold(bold);
  return f;
}

// Sets properties and, where needed, an own sheet, but does not polish the label again. Call it
// before the label is first polished, or follow it with an unpolish and polish as set_text_look
// does.
void set_label_look(QLabel* label, const QString& color, int px, bool bold, bool mono, const QString& family) {
  QString own;
  label->setProperty("kit", "label");
  set_tone(label, color, own, "color");
  // The same bounds as the loop in style_rules: 48 finds its rule there, 49 has none and is
  // written out as "font-size: 49px; ".
  if (px >= kKitMinPx && px <= kKitMaxPx)
    label->setProperty("px", QString::number(px));
  else
    own += QString("font-size: %1px; ").arg(std::max(1, px));
  label->setProperty("bold", bold ? "1" : "0");
  if (mono) {
    label->setProperty("mono", "1");
  } else if (!family.isEmpty() && family != font_family() && is_plain_font_family(family)) {
    own += QString("font-family: \"%1\"; ").arg(family);
  }
  // Setting a sheet makes Qt style the label again, so it is skipped when there is neither
  // anything to write nor an older sheet to replace. An empty text here wipes what an earlier look
  // left behind.
  if (!own.isEmpty() || !label->styleSheet().isEmpty()) label->setStyleSheet(own);
}

namespace kit {

QColor tone_color(Tone tone) { return QColor(colors().tone(tone)); }

int text_px(TextStyle style) { return look_of(style).px; }
bool text_bold(TextStyle style) { return look_of(style).bold; }

QLabel* text(const QString& text, TextStyle style, Tone tone) {
  return make_text(text, style, colors().tone(tone), Wrap::No);
}

QLabel* text(const QString& text, TextStyle style, Tone tone, Wrap wrap) {
  return make_text(text, style, colors().tone(tone), wrap);
}

QLabel* text(const QString& text, TextStyle style, const QColor& color, Wrap wrap) {
  // QColor::name() gives lower-case hex without alpha; raised, it has the "#RRGGBB" form, for
  // example "#FF8000" for 255, 128, 0. An invalid colour becomes WHITE.
  return make_text(text, style, color.isValid() ? color.name().toUpper() : colors().WHITE, wrap);
}

void set_text_look(QLabel* label, TextStyle style, Tone tone) {
  const StyleLook look = look_of(style);
  set_label_look(label, colors().tone(tone), sc(look.px), look.bold, true);
  // The sheet reads the properties only when it polishes the label: once it has, it
  // must do so again.
  if (label->testAttribute(Qt::WA_WState_Polished)) {
    label->style()->unpolish(label);
    label->style()->polish(label);
  }
}

QFrame* separator(Tone tone) {
  auto* f = new QFrame;
  f->setProperty("kit", "sep");
  f->setProperty("tone", tone_name(tone));
  f->setFixedHeight(1);
  return f;
}

QFrame* separator() {
  auto* f = new QFrame;
  f->setProperty("kit", "sep");
  f->setProperty("tone", "BORDER");
  f->setFixedHeight(1);
  return f;
}

QFrame* upright_separator() {
  auto* f = new QFrame;
  f->setProperty("kit", "sep");
  f->setProperty("tone", "BORDER");
  f->setFixedWidth(1);
  return f;
}

QFrame* card() {
  auto* f = new QFrame;
  f->setProperty("kit", "card");
  return f;
}

QPushButton* button(ButtonKind kind, const QString& text, std::function<void()> on_click) {
  auto* b = new QPushButton(text);
  if (const char* name = kind_name(kind)) b->setProperty("button", name);
  b->setCursor(Qt::PointingHandCursor);
  // An empty std::function throws when called, so it is not connected. The callback is stored in
  // the connection, with the button as its context, and goes away with the button; the checked
  // flag of the signal is dropped.
  if (on_click) QObject::connect(b, &QPushButton::clicked, b, [cb = std::move(on_click)] { cb(); });
  return b;
}

QVBoxLayout* page_frame(QWidget* page, const char* title_key, Tone tone) {
  return page_frame(page, title_key, tone, nullptr);
}

void take_host_size(QWidget* page) {
  // A page made without a size is laid out once at a new widget's default size when it
  // is shown, and again at its host's size right after: every text that may break is
  // measured twice per build.
  QWidget* host = page->parentWidget();
  // A page without a parent, or one already visible, keeps its size.
  if (host && !page->isVisible()) page->resize(host->contentsRect().size());
}

// The size is taken before any layout exists, so the rows are first arranged at the final width.
// title_key goes through tq(), unlike the title of placeholder_frame, which is shown as given.
QVBoxLayout* page_frame(QWidget* page, const char* title_key, Tone tone, QWidget* title_side) {
  take_host_size(page);
  auto* lay = new QVBoxLayout(page);
  lay->setContentsMargins(16, 12, 16, 12);
  lay->setSpacing(8);
  // Most titles begin with a colour emoji: painted from its picture, not shaped again
  // on every build of the page.
  auto* title = new PictureText(tq(title_key), TextStyle::Title, tone);
  title->setObjectName("page_title");
  if (title_side) {
    auto* head = new QHBoxLayout;
    // The row joins the page's layout before it is filled, so its widgets become children of the
    // page as they are added. The stretch between them pushes title_side to the right end.
    lay->addLayout(head);
    head->addWidget(title);
    head->addStretch();
    head->addWidget(title_side);
  } else {
    lay->addWidget(title);
  }
  lay->addWidget(separator(tone));
  return lay;
}

void placeholder_frame(QWidget* page, const QString& title, Tone tone, const QString& hint) {
  page->setProperty("kit", "stub");
  auto* lay = new QVBoxLayout(page);
  lay->setContentsMargins(16, 16, 16, 16);
  lay->setSpacing(8);
  // The placeholder's title keeps its own size, a little under a page's title.
  auto* head = new QLabel;
  head->setTextFormat(Qt::PlainText);
  head->setText("── " + title + " ──");
  set_label_look(head, colors().tone(tone), sc(15), true, true);
  head->setWordWrap(true);
  head->setObjectName("stub_title");
  lay->addWidget(head);
  lay->addWidget(separator(tone));
  if (!hint.isEmpty()) {
    auto* h = text(hint, TextStyle::Text, Tone::Gray3, Wrap::Yes);
    h->setObjectName("stub_hint");
    lay->addWidget(h);
  }
  lay->addStretch();
}

// Colours, font family and scaled sizes are written into the text as they are now, so after a
// change of palette or scale it must be built and applied again. Between selectors of equal weight
// the later rule wins, so the order of the button rules matters.
QString style_rules() {
  const Palette& c = colors();
  const QString fam = font_family();
  QString q;
  q.reserve(6000);
  // Painted rows draw their own ground or none; lists are see-through.
  q += "mv--SkillBar { background: transparent; }\n";
  // In a style sheet "--" stands for "::" in a class name. The child selectors reach two levels
  // down, so deeper widgets keep their own ground.
  q += "mv--ScrollWidget, mv--ScrollWidget > QWidget, mv--ScrollWidget > QWidget > QWidget "
       "{ background: transparent; border: none; }\n";
  q += "QWidget[kit_row=\"1\"] { background: transparent; }\n";

  // Labels: colour by palette name, size by pixels, weight and the fixed family.
  q += "QLabel[kit=\"label\"] { background: transparent; }\n";
  q += "QLabel[mono=\"1\"] { font-family: \"Courier New\"; }\n";
  q += "QLabel[bold=\"1\"] { font-weight: bold; }\nQLabel[bold=\"0\"] { font-weight: normal; }\n";
  // One text rule and one line rule for each palette name: these are what the "tone" property of
  // labels and separators selects.
  for (const QString& name : palette_names()) {
    const QString v = c.value(name);
    q += QString("QLabel[tone=\"%1\"] { color: %2; }\n").arg(name, v);
    q += QString("QFrame[kit=\"sep\"][tone=\"%1\"] { background-color: %2; }\n").arg(name, v);
  }
  for (int px = kKitMinPx; px <= kKitMaxPx; ++px) q += QString("QLabel[px=\"%1\"] { font-size: %1px; }\n").arg(px);

  q += "QFrame[kit=\"sep\"] { border: none; }\n";
  q += QString("QFrame[kit=\"card\"] { background-color: %1; border: 1px solid %2; border-radius: 4px; }\n")
           .arg(c.PANEL, c.BORDER);

  // Buttons by kind.
  q += QString(
           "QPushButton[button=\"primary\"] { background-color: %1; color: %2; font-weight: bold; font-family: \"%3\"; "
           "border: 1px solid %4; border-radius: 3px; padding: 6px 14px; }\n")
           .arg(c.ORANGE2, c.WHITE, fam, c.ORANGE);
  q += QString("QPushButton[button=\"primary\"]:hover { background-color: %1; }\n").arg(c.ORANGE);
  q += QString("QPushButton[button=\"primary\"]:disabled { background-color: %1; color: %2; border-color: %2; }\n")
           .arg(c.PANEL, c.GRAY);
  q += QString(
           "QPushButton[button=\"secondary\"] { background-color: %1; color: %2; font-size: 12px; font-family: \"%3\"; "
           "border: 1px solid %4; border-radius: 3px; padding: 5px 12px; }\n")
           .arg(c.PANEL2, c.WHITE, fam, c.BORDER);
  q += QString("QPushButton[button=\"secondary\"]:hover { background-color: %1; border-color: %2; color: %2; }\n")
           .arg(c.BUTTON_HOVER, c.ORANGE);
  const QString small =
      "QPushButton[button=\"small\"], QPushButton[button=\"filter\"], QPushButton[button=\"confirm\"], "
      "QPushButton[button=\"danger\"]";
  // The first arg() call fills %1 to %4 together; each later one fills the lowest number left, so
  // sc(11) lands in %5 and the family in %6.
  q += QString(
           "%1 { background-color: %2; color: %3; border: 1px solid %4; border-radius: 3px; padding: 3px 8px; "
           "font-size: %5px; font-family: \"%6\"; }\n")
           .arg(small, c.PANEL2, c.WHITE, c.BORDER)
           .arg(sc(11))
           .arg(fam);
  // Spelled out because :hover must follow each selector; added to the end of the shared list it
  // would apply to the last kind only.
  q += QString(
           "QPushButton[button=\"small\"]:hover, QPushButton[button=\"filter\"]:hover, "
           "QPushButton[button=\"confirm\"]:hover, QPushButton[button=\"danger\"]:hover "
           "{ border-color: %1; color: %1; }\n")
           .arg(c.ORANGE);
  q += QString("QPushButton[button=\"filter\"] { color: %1; }\n").arg(c.GRAY3);
  // :checked weighs as much as :hover and comes later, so a filter that is on stays CYAN under the
  // pointer. The plain filter rule above weighs less than :hover, so one that is off turns ORANGE.
  q += QString("QPushButton[button=\"filter\"]:checked { color: %1; border-color: %1; font-weight: bold; }\n")
           .arg(c.CYAN);
  // Comes after the shared rule for small buttons, whose colours and 3px 8px padding it replaces;
  // the font size and rounded corners still come from there.
  q += QString(
           "QPushButton[button=\"confirm\"] { color: %1; background-color: %2; border-color: %1; font-weight: bold; "
           "padding: 6px 12px; }\n")
           .arg(c.GREEN, c.OK_BG);
  q += QString(
           "QPushButton[button=\"danger\"] { color: %1; background-color: %2; border-color: %1; font-weight: bold; "
           "padding: 6px 12px; }\n")
           .arg(c.RED, c.PANEL);
  q += refused_button_rules();
  return q;
}

}  // namespace kit
}  // namespace mv
