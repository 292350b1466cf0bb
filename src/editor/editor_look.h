#pragma once
// The content editor's look: its fixed palette and shades (not the theme's), its style
// sheet and the rules that give the kit's texts, lines and buttons the editor's shades.
// The editor keeps the font family of its first opening until the program ends; its
// texts keep their pixel sizes at every scale.
#include <QString>
#include <functional>

#include "base/tone.h"
#include "ui/kit.h"
#include "ui/palette.h"

class QComboBox;
class QLabel;
class QPushButton;
class QWidget;

namespace mv::editor {

// The palette colours the editor shows: the built-in theme's, kept under every theme
// (the theme page edits keys of the same names, which are another thing).
const Palette& editor_palette();

struct EditorShades {
  // The editor's own shades beside its palette: a border and greys of its own.
  QString BORDER = "#303048", GRAY2 = "#787890", GRAY3 = "#A0A0B4";
  // The field edit dialog, the style picker and the inputs of the forms.
  QString FORM_BG = "#0D1117";
  QString FIELD_BG = "#1A1A2A", FIELD_TEXT = "#E0E0FF", FIELD_EDGE = "#2A2A4A", CHOICE_EDGE = "#4A4A6A";
  QString FIELD_DE_EDGE = "#4A3A1A", FIELD_EN_EDGE = "#1A3A1A", FIELD_EN_TEXT = "#C0E0C0";
  QString CHOSEN_TEXT = "#80FF40", CHOSEN_EDGE = "#40A020", CHOSEN_BG = "#1A3A0A", UNCHOSEN_TEXT = "#6060A0";
  QString OK_BG = "#1A2A1A", OK_TEXT = "#60C060", OK_EDGE = "#2A4A2A", OK_HOVER = "#2A3A2A";
  QString CANCEL_BG = "#2A1A1A", CANCEL_TEXT = "#C06060", CANCEL_EDGE = "#4A2A2A";
  // The assets page: the edges of the converter banner (found / missing), the video's
  // ground and the mark of a video without a thumbnail.
  QString FOUND_EDGE = "#204020", MISSING_EDGE = "#402020";
  QString VIDEO_BG = "#050510", NO_THUMB = "#606060";
  // What a colour field of the theme page shows while the theme file holds no value.
  QString UNSET_COLOUR = "#FFFFFF";

  // The editor's shade of a tone: its own greys, the palette's other tones (WHITE for
  // a tone the editor does not show).
  const QString& tone(Tone tone) const;
};
const EditorShades& editor_shades();

// The font family taken at the editor's first opening in this run.
const QString& editor_font_family();

// The editor's style sheet, set on its dialog: its base rules (built once, at the first
// opening) and the kit rules below.
QString editor_style_sheet();
// The rules that give the kit's texts, lines and buttons of the editor their look, for
// a window of the editor that stands on its own: texts by tone and weight in the
// editor's family (their sizes come from the kit's rules); lines in BORDER; buttons by
// tone (frame and text in the tone, bold, filled in the tone under the mouse), at the
// scale of the moment.
QString editor_kit_rules();

// A kit text of the editor: the kit's label in a style and tone, at the style's pixel
// size whatever the scale.
QLabel* editor_text(const QString& text, kit::TextStyle style, Tone tone, kit::Wrap wrap = kit::Wrap::No);
// Gives a label the editor's text look of a style and tone (a line whose tone follows
// a state); a label already on show takes it at once.
void set_editor_text_look(QLabel* label, kit::TextStyle style, Tone tone);
// A kit button in a tone of the editor's rules, with the arrow the editor's buttons
// show; `on_click` runs on every click.
QPushButton* editor_button(Tone tone, const QString& text, std::function<void()> on_click = {});
// Such a button of a fixed width with an object name, by which the editor's rules and
// tests find it (the list pages' "ed_btn_save", ...).
QPushButton* editor_button(Tone tone, const QString& text, int width, const char* name);
// Sets the tone of such a button; a button already on show takes it at once.
void set_button_tone(QPushButton* button, Tone tone);
// A kit button without a look of the kit's: the rules of its window give it one by
// its object name or its "look" property.
QPushButton* own_button(const QString& text);

// A label made inside `parent`, its look from the rules of its page by its object name.
QLabel* named_label(QWidget* parent, const QString& text, const char* name);

// Gives the combo box a list view as its popup and the editor's dark look; returns it.
QComboBox* dark_combo(QComboBox* box);

}  // namespace mv::editor
