/*
 * Builds the editor's style sheets as text and marks its labels and buttons with the dynamic
 * properties those sheets select on. The helpers write properties such as "tone", "kit" and
 * "bold"; the colours appear once the widget stands under a sheet with matching rules. Palette,
 * shades and font family are each reached through one accessor, so the sheets agree with one
 * another. The base rules and the font family are kept from their first use, while the tone rules
 * are made anew on each call.
 */
#include "editor/editor_look.h"

#include <QComboBox>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QStyle>
#include <utility>

#include "ui/palette.h"

namespace mv::editor {

namespace {

// The tones the editor shows texts and buttons in.
constexpr Tone kEditorTones[] = {Tone::Orange, Tone::Cyan,  Tone::Yellow, Tone::Green,
                                 Tone::Red,    Tone::Gray2, Tone::Gray3,  Tone::White};

// Styles a widget again once the sheet has polished it with other properties.
void polish_again(QWidget* w) {
  // A widget not yet polished needs nothing: its first polish reads the properties as they then
  // stand. Later on, Qt does not match property selectors again by itself, so without the two
  // calls below the old look would stay.
  if (!w->testAttribute(Qt::WA_WState_Polished)) return;
  w->style()->unpolish(w);
  w->style()->polish(w);
}

// A button's rules in a colour (frame and text), built at the scale of the moment.
QString button_rules(const QString& selector, const QString& colour) {
  const EditorShades& c = editor_shades();
  const Palette& pal = editor_palette();
  // The selector goes in three times, so the hover and disabled rules stay tied to the same tone.
  // Under the mouse frame and ground share the tone, and the text turns black to stay readable on
  // it.
  return QString(
             "%1 { background-color: %2; color: %3; border: 1px solid %3; border-radius: 3px;"
             " padding: 6px 12px; font-family: '%4'; font-size: %5px; font-weight: bold; }"
             "%1:hover { background-color: %3; color: %6; }"
             "%1:disabled { color: %7; border-color: %7; }")
      .arg(selector, pal.PANEL, colour, editor_font_family())
      .arg(sc(11))
      .arg(pal.BLACK, c.GRAY2);
}

}  // namespace

const Palette& editor_palette() { return builtin_palette(); }

// Returns a reference into the palette or into this object, so a grey must not outlive the shades
// it was asked of; those from editor_shades() last until the program ends.
const QString& EditorShades::tone(Tone t) const {
  switch (t) {
    case Tone::Orange:
    case Tone::Cyan:
    case Tone::Yellow:
    case Tone::Green:
    case Tone::Red:
      return editor_palette().tone(t);
    case Tone::Gray2:
      return GRAY2;
    case Tone::Gray3:
      return GRAY3;
    default:
      return editor_palette().WHITE;
  }
}

const EditorShades& editor_shades() {
  static const EditorShades shades;
  return shades;
}

const QString& editor_font_family() {
  // Taken once: a later change of what font_family() returns does not reach the editor.
  static const QString family = font_family();
  return family;
}

QString editor_kit_rules() {
  const EditorShades& c = editor_shades();
  QString q = QString(
                  "QLabel[kit=\"label\"] { background: transparent; font-family: '%1'; }"
                  "QLabel[kit=\"label\"][bold=\"1\"] { font-weight: bold; }"
                  "QLabel[kit=\"label\"][bold=\"0\"] { font-weight: normal; }"
                  "QFrame[kit=\"sep\"] { background-color: %2; border: none; }")
                  .arg(editor_font_family(), c.BORDER);
  // Each tone adds one label rule and the three button rules, so the eight tones make 32 rules.
  // The names must come from tone_name, as the setters below write the same names into the "tone"
  // property.
  for (Tone t : kEditorTones) {
    const QString name = tone_name(t);
    q += QString("QLabel[kit=\"label\"][tone=\"%1\"] { color: %2; }").arg(name, c.tone(t));
    q += button_rules(QString("QPushButton[tone=\"%1\"]").arg(name), c.tone(t));
  }
  return q;
}

QString editor_style_sheet() {
  // The lambda runs on the first call only, so the pixel sizes from sc() in these base rules stay
  // at the scale of that moment.
  static const QString base = [] {
    const EditorShades& c = editor_shades();
    const Palette& pal = editor_palette();
    const QString f = editor_font_family();
    // QString::arg fills the lowest numbers still open, so the calls below must keep their order:
    // five strings take %1 to %5, sc(12) takes %6, two colours %7 and %8, sc(11) %9, and the last
    // two colours %10 and %11.
    return QString(
               "QDialog, QWidget { background-color: %1; color: %2; font-family: '%3'; }"
               "QLineEdit, QSpinBox, QDoubleSpinBox, QComboBox, QTextEdit, QPlainTextEdit {"
               " background-color: %4; color: %2; border: 1px solid %5; border-radius: 3px; padding: 4px 8px;"
               " font-size: %6px; }"
               "QLineEdit:focus, QSpinBox:focus, QDoubleSpinBox:focus, QComboBox:focus, QTextEdit:focus,"
               " QPlainTextEdit:focus { border-color: %7; }"
               "QComboBox::drop-down { border: none; }"
               "QComboBox QAbstractItemView { background-color: %4; color: %2; selection-background-color: %7;"
               " selection-color: %11; }"
               "QTableView, QTableWidget { background-color: %8; color: %2; gridline-color: %5;"
               " border: 1px solid %5; font-size: %9px; alternate-background-color: %4; }"
               "QTableView::item, QTableWidget::item { padding: 3px; }"
               "QTableView::item:selected, QTableWidget::item:selected { background-color: %7; color: %11; }"
               "QHeaderView::section { background-color: %4; color: %10; font-weight: bold; border: 1px solid %5;"
               " padding: 5px; font-size: %9px; }"
               "QPushButton { background-color: %4; color: %2; border: 1px solid %5; border-radius: 3px;"
               " padding: 6px 14px; font-size: %9px; }"
               "QPushButton:hover { border-color: %7; color: %7; }"
               "QScrollBar:vertical { width: 8px; background: %8; border-radius: 4px; }"
               "QScrollBar::handle:vertical { background: %7; border-radius: 4px; min-height: 20px; }"
               // The window's header and footer bars, and its page stack.
               "QWidget#ed_header { background-color: %8; border-bottom: 1px solid %5; }"
               "QWidget#ed_footer { background-color: %8; border-top: 1px solid %5; }"
               "QStackedWidget { background-color: %1; }")
        .arg(pal.BG, pal.WHITE, f, pal.PANEL, c.BORDER)
        .arg(sc(12))
        .arg(pal.ORANGE, pal.BG2)
        .arg(sc(11))
        .arg(pal.CYAN, pal.BLACK);
  }();
  // The tone rules win over the plain QPushButton rules of the base because their selector also
  // names a property.
  return base + editor_kit_rules();
}

void set_editor_text_look(QLabel* label, kit::TextStyle style, Tone tone) {
  label->setProperty("kit", "label");
  label->setProperty("tone", tone_name(tone));
  // Stored as text, like "bold" below, since the sheet's selectors compare property values as
  // strings.
  label->setProperty("px", QString::number(kit::text_px(style)));
  label->setProperty("bold", kit::text_bold(style) ? "1" : "0");
  // Comes last, once all four properties are set, so that one pass picks up the whole look.
  polish_again(label);
}

QLabel* editor_text(const QString& text, kit::TextStyle style, Tone tone, kit::Wrap wrap) {
  QLabel* l = kit::text(text, style, tone, wrap);
  set_editor_text_look(l, style, tone);
  return l;
}

QPushButton* own_button(const QString& text) {
  QPushButton* b = kit::button(kit::ButtonKind::Plain, text);
  // Drops the cursor set on the button itself, so it shows its parent's.
  b->unsetCursor();
  return b;
}

QPushButton* editor_button(Tone tone, const QString& text, std::function<void()> on_click) {
  QPushButton* b = kit::button(kit::ButtonKind::Plain, text, std::move(on_click));
  b->unsetCursor();
  b->setProperty("tone", tone_name(tone));
  return b;
}

QPushButton* editor_button(Tone tone, const QString& text, int width, const char* name) {
  // No click handler is passed on, so the caller connects the click itself.
  QPushButton* b = editor_button(tone, text);
  b->setFixedWidth(width);
  b->setObjectName(name);
  return b;
}

void set_button_tone(QPushButton* button, Tone tone) {
  // Saves the costly restyling when a state is reported again unchanged. A button without a tone
  // reads as an empty text here and so goes on to get one.
  if (button->property("tone").toString() == tone_name(tone)) return;
  button->setProperty("tone", tone_name(tone));
  polish_again(button);
  button->update();
}

QLabel* named_label(QWidget* parent, const QString& text, const char* name) {
  // A plain QLabel without the "kit" property, so the tone and weight rules for kit labels do not
  // touch it.
  auto* l = new QLabel(text, parent);
  l->setObjectName(name);
  return l;
}

QComboBox* dark_combo(QComboBox* box) {
  const EditorShades& c = editor_shades();
  const Palette& pal = editor_palette();
  // The popup's item rules below, such as the padding, need a real list view; the combo box's
  // default popup does not follow them. The combo box takes ownership of the view.
  box->setView(new QListView(box));
  // A sheet set on the widget itself wins over the dialog's rules for combo boxes. Its font size
  // is fixed at the scale of this call.
  box->setStyleSheet(QString("QComboBox { background-color: %1; color: %2; border: 1px solid %3;"
                             " padding: 3px; font-family: '%4'; font-size: %5px; border-radius: 2px; }"
                             "QComboBox:focus { border-color: %6; }"
                             "QComboBox QAbstractItemView { background-color: %1; color: %2; outline: none; }"
                             "QComboBox QAbstractItemView::item { padding: 4px; }"
                             "QComboBox QAbstractItemView::item:selected { background-color: %6; color: %7; }")
                         .arg(c.FIELD_BG, c.FIELD_TEXT, c.CHOICE_EDGE, editor_font_family())
                         .arg(sc(11))
                         .arg(pal.ORANGE, pal.BLACK));
  return box;
}

}  // namespace mv::editor
