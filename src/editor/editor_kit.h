#pragma once
// What every page of the in-game content editor shares: the editor's own palette
// (fixed, not the theme's), its style sheet, the small widget makers and the page
// base. The editor keeps the font family of its first opening until the program ends.
#include <QString>
#include <QWidget>

class QComboBox;
class QFrame;
class QLabel;
class QPushButton;

namespace mv::editor {

// The editor's fixed colours; the theme page edits keys of the same names, which are
// another thing.
struct EditorPalette {
  QString BG = "#06060E", BG2 = "#0C0C18", PANEL = "#10101E", PANEL2 = "#18182A", BORDER = "#303048";
  QString ORANGE = "#FA4C29", CYAN = "#00DCC8", YELLOW = "#FFDC3C", GREEN = "#3CDC64", RED = "#DC3C3C";
  QString GRAY2 = "#787890", GRAY3 = "#A0A0B4", WHITE = "#F0F0FF";
};
const EditorPalette& ed_palette();

// The font family taken at the editor's first opening in this run.
const QString& editor_font_family();
// The editor's style sheet, set on its dialog (built once, at the first opening).
const QString& editor_style_sheet();

// A push button with text and a 1 px border in `colour` (ORANGE when empty), bold;
// of fixed width when `width` > 0.
QPushButton* btn(const QString& text, const QString& colour = {}, int width = 0);
// The style sheet of such a button in `colour` (ORANGE when empty), to recolour one.
QString btn_style(const QString& colour = {});
// `text` for a button, menu entry or group title, its "&" shown as written rather than
// taken as a shortcut mark ("Drum & Bass").
QString as_written(QString text);
// A label in `colour` (WHITE when empty) at `size` px (not scaled), transparent.
QLabel* lbl(const QString& text, const QString& colour = {}, int size = 12, bool bold = false);
// A label made inside `parent`, its look from the page's sheet by its object name.
QLabel* named_label(QWidget* parent, const QString& text, const char* name);
// A button made inside `parent`, its look from the page's sheet by its "tone" property;
// of fixed width when `width` > 0.
QPushButton* toned_button(QWidget* parent, const QString& text, const char* tone, int width = 0);
// A horizontal line 1 px high in `colour` (BORDER when empty).
QFrame* sep(const QString& colour = {});
// A horizontal line 1 px high with a BORDER background and no border.
QFrame* make_sep();
// Gives the combo box a list view as its popup and the editor's dark look; returns it.
QComboBox* dark_combo(QComboBox* box);

// The base of every editor page. A page owns its rows and unsaved edits until the
// editor closes. It has its own meta-object, so that findChildren<EditorPage*>() and
// qobject_cast find the pages and only them (without it every widget matches).
class EditorPage : public QWidget {
  Q_OBJECT
 public:
  using QWidget::QWidget;
  // True while the page holds edits not yet saved; the editor asks before it closes
  // or rebuilds the page.
  virtual bool has_unsaved_edits() const { return false; }
  // Called before the page is discarded (editor closing, pages rebuilt after an
  // import): ends any work the page started (child processes, timers).
  virtual void stop_work() {}
};

}  // namespace mv::editor
