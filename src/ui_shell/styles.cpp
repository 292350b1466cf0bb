/*
 * Builds the application's style sheet and reads, checks and writes the theme behind it.
 * load_theme lays the theme file over the defaults, replaces unusable values, puts colours, font
 * family and scale in force, and then caches the global rules made from them. app_style_sheet
 * joins that cached text with the kit rules, which are built afresh on each call, and
 * apply_theme_to_app hands the result to the running application. Saving a theme changes only the
 * file: load_theme and then apply_theme_to_app bring it to the screen.
 */
#include "ui_shell/styles.h"

#include <QApplication>
#include <QColor>
#include <QFile>
#include <QFont>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

#include "base/paths.h"
#include "base/text.h"
#include "pages/page_sheets.h"
#include "systems/editor/theme_rules.h"
#include "ui/kit.h"
#include "ui/qstr.h"

namespace mv {

namespace {

// Declared ahead of its definition because build_global_qss uses it for the message box buttons.
QString button_rules(const QString& selector, const QString& bg, const QString& fg, const QString& hover,
                     const QString& border, bool bold, const QString& padding, int radius, int font_px,
                     const QString& family);

// The global rules as the last theme load built them.
QString& global_cache() {
  // An empty string means not built yet; global_qss fills it then.
  static QString q;
  return q;
}

constexpr const char* kDefaultFamily = "Courier New";
// The size at which the theme's part of the scale is 1.0, since load_theme divides by it.
constexpr int kDefaultFontSize = 13;

// The two parts of the scale: the screen's and the theme's font size over 13.
double g_screen_factor = 1.0;
// Kept apart from the screen's part so that load_theme and set_screen_factor can each replace
// their own factor and multiply it by the other's last value.
double g_theme_factor = 1.0;

QString build_global_qss() {
  const Palette& c = theme_colors();
  const QString fam = font_family();
  const int base = sc(13);
  QString q;
  q.reserve(4000);
  q += QString("* { font-family: \"%1\", monospace; font-size: %2px; color: %3; }\n").arg(fam).arg(base).arg(c.WHITE);
  // Gives plain widgets an opaque ground, so whatever should show what lies behind it needs a
  // transparent rule of its own, as the labels in message boxes have below.
  q += QString("QMainWindow, QWidget { background-color: %1; }\n").arg(c.BG);
  q += "QScrollArea { background: transparent; border: none; }\n";
  // A dialog held to a small screen scrolls on its own ground.
  q += "QWidget#dialog_scroll_inner, QScrollArea#dialog_scroll > QWidget#qt_scrollarea_viewport "
       "{ background: transparent; }\n";
  q += QString("QScrollBar:vertical { background: %1; width: 8px; border-radius: 4px; }\n").arg(c.PANEL);
  q += QString("QScrollBar::handle:vertical { background: %1; border-radius: 4px; min-height: 20px; }\n").arg(c.BORDER);
  q += QString("QScrollBar::handle:vertical:hover { background: %1; }\n").arg(c.ORANGE);
  q += "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0px; }\n";
  q += QString("QScrollBar:horizontal { background: %1; height: 8px; border-radius: 4px; }\n").arg(c.PANEL);
  q += QString("QScrollBar::handle:horizontal { background: %1; border-radius: 4px; }\n").arg(c.BORDER);
  // Declarations without selector or braces, so that text fields and drop-downs share one look.
  const QString field = QString(
                            "background: %1; border: 1px solid %2; border-radius: 3px; padding: 4px 8px; color: %3; "
                            "font-family: \"%4\";")
                            .arg(c.PANEL2, c.BORDER, c.WHITE, fam);
  q += "QLineEdit { " + field + " }\n";
  q += QString("QLineEdit:focus { border-color: %1; }\n").arg(c.ORANGE);
  q += "QComboBox { " + field + " }\n";
  q += "QComboBox::drop-down { border: none; }\n";
  q += QString(
           "QComboBox QAbstractItemView { background: %1; border: 1px solid %2; color: %3; "
           "selection-background-color: %4; }\n")
           .arg(c.PANEL2, c.BORDER, c.WHITE, c.ORANGE2);
  q += QString("QSlider::groove:horizontal { background: %1; height: 6px; border-radius: 3px; }\n").arg(c.PANEL2);
  // The sizes depend on each other: the margin lets the handle stand out 5px above and below the
  // 6px groove, and 6 + 5 + 5 gives its height of 16.
  q += QString(
           "QSlider::handle:horizontal { background: %1; width: 16px; height: 16px; margin: -5px 0; "
           "border-radius: 8px; }\n")
           .arg(c.ORANGE);
  q += QString("QSlider::sub-page:horizontal { background: %1; border-radius: 3px; }\n").arg(c.ORANGE2);
  // The list of a drop-down: its own frame in the list's colour, so no light bars show
  // above and below the entries.
  q += QString("QComboBox QFrame { background: %1; border: 1px solid %2; }\n").arg(c.PANEL2, c.BORDER);
  // Opens the entries as a scrolling list instead of the menu-like popup some styles use.
  q += "QComboBox { combobox-popup: 0; }\n";
  // The menu a chooser opens: the drop-down list's colours.
  q += QString("QMenu { background: %1; border: 1px solid %2; padding: 2px; }\n").arg(c.PANEL2, c.BORDER);
  q += QString("QMenu::item { padding: 4px 16px 4px 22px; color: %1; }\n").arg(c.WHITE);
  q += QString("QMenu::item:selected { background: %1; }\n").arg(c.ORANGE2);
  q += QString("QMessageBox { background: %1; }\n").arg(c.BG2);
  q += QString("QMessageBox QLabel { color: %1; background: transparent; }\n").arg(c.WHITE);
  // Message boxes and Qt's own dialogs get the game's buttons; the default one in orange.
  for (const char* buttons : {"QMessageBox QPushButton", "QDialogButtonBox QPushButton"})
    q += button_rules(buttons, c.PANEL2, c.WHITE, c.PANEL, c.BORDER, false, "6px 16px", 3, base, fam);
  // Has to follow the button rules: :default and :hover weigh the same and the later rule wins, so
  // the default button keeps its orange border under the mouse.
  q += QString("QMessageBox QPushButton:default, QDialogButtonBox QPushButton:default { border-color: %1; }\n")
           .arg(c.ORANGE);
  q += QString("QDialog { background: %1; }\n").arg(c.BG2);
  q += QString("QToolTip { background: %1; border: 1px solid %2; color: %3; padding: 4px; }\n")
           .arg(c.PANEL2, c.ORANGE, c.WHITE);
  return q;
}

// The four push-button rules behind `selector` (":hover" etc. are appended).
QString button_rules(const QString& selector, const QString& bg, const QString& fg, const QString& hover,
                     const QString& border, bool bold, const QString& padding, int radius, int font_px,
                     const QString& family) {
  // Needed for the disabled state only: a caller that passes built-in colours still gets the
  // theme's PANEL and GRAY there.
  const Palette& c = theme_colors();
  QString q;
  // The first arg call fills %1 to %4 together and each later one the lowest number left, so the
  // calls must keep this order.
  q += QString(
           "%1 { background-color: %2; color: %3; border: 1px solid %4; border-radius: %5px; padding: %6; "
           "font-size: %7px; font-weight: %8; font-family: '%9'; }\n")
           .arg(selector, bg, fg, border)
           .arg(radius)
           .arg(padding)
           .arg(font_px)
           .arg(bold ? "bold" : "normal", family);
  q += QString("%1:hover { background-color: %2; border-color: %3; }\n").arg(selector, hover, fg);
  // A pressed button is usually hovered too, so this rule comes after :hover to bring the resting
  // background back.
  q += QString("%1:pressed { background-color: %2; }\n").arg(selector, bg);
  q += QString("%1:disabled { background-color: %2; color: %3; border-color: %3; }\n").arg(selector, c.PANEL, c.GRAY);
  return q;
}

// Padding text such as "6px 14px": digits, "px", blanks and minus signs only.
bool is_plain_padding(const QString& p) {
  // One to four values of up to three digits, with or without px: "6px 14px" and "-5px 0" pass,
  // "1em" and an empty text do not.
  static const QRegularExpression re("^\\s*-?\\d{1,3}(px)?(\\s+-?\\d{1,3}(px)?){0,3}\\s*$");
  return re.match(p).hasMatch();
}

Json sanitized(const Json& merged) {
  Json out = merged;
  const Json& d = theme_defaults();
  for (const QString& name : themable_names()) {
    const std::string key = ss(name);
    // A const lookup cannot add a missing key, so `merged` must hold every themable name; it does
    // because load_theme starts from the defaults.
    const Json& v = merged[key];
    if (!v.is_string() || !is_hex_color(qs(v.get<std::string>()))) out[key] = d[key];
  }
  const Json& fam = merged["font_family"];
  if (!fam.is_string() || !is_plain_font_family(qs(fam.get<std::string>()))) out["font_family"] = kDefaultFamily;
  const double s = theme_file_font_size(merged["font_size"]);
  // Whole sizes go back as integers, so 14.0 becomes 14 while 13.5 stays a fraction.
  if (s == std::floor(s))
    out["font_size"] = static_cast<int64_t>(s);
  else
    out["font_size"] = s;
  return out;
}

// The theme file laid over the defaults; false when the file exists but cannot be used.
bool read_theme_over_defaults(Json& merged) {
  // Filled before the file is looked at, so a missing file simply means the defaults.
  merged = theme_defaults();
  const std::string path = theme_path();
  if (!QFile::exists(qs(path))) return true;
  std::string err;
  Json file = read_json_file(path, Json(), &err);
  if (!err.empty() || !file.is_object()) return false;
  // Values are taken over unchecked and unknown keys are kept. A file that holds only font_size
  // changes that one and leaves the default colours.
  for (auto it = file.begin(); it != file.end(); ++it) merged[it.key()] = it.value();
  return true;
}

}  // namespace

// Literal values that come from no palette, so a theme does not change them.
const FlagColors& flag_colors() {
  static const FlagColors f{"#000000", "#DD0000", "#FFCE00", "#012169", "#C8102E"};
  return f;
}

// Has to run before fonts are made, as configure_application does. Qt turns to the substitute only
// where Courier New is not installed.
void install_font_substitutions() {
  // The game's look is built on Courier New's metrics; Liberation Mono shares them.
  QFont::insertSubstitution("Courier New", "Liberation Mono");
}

// ---------------------------------------------------------------- builders

QString btn_style(const QString& bg, const QString& fg, const QString& hover, const QString& border, bool bold,
                  const QString& padding, int radius, int font_px) {
  // Padding goes into the sheet as text, so anything but plain lengths is replaced by the standard
  // one. A font size of 0 or less means the scaled standard size.
  return button_rules("QPushButton", bg, fg, hover, border, bold, is_plain_padding(padding) ? padding : "6px 14px",
                      radius, font_px > 0 ? font_px : sc(13), font_family());
}

QString primary_btn_style(const QString& padding) {
  const Palette& c = theme_colors();
  return btn_style(c.ORANGE2, c.WHITE, c.ORANGE, c.ORANGE, true, padding);
}

QString card_style(const QString& border_color, const QString& bg) {
  // The selector asks for the kit property, so frames inside a card get no border from it. Note
  // the swapped order: %1 is the background, %2 the border.
  return QString("QFrame[kit=\"card\"] { background-color: %1; border: 1px solid %2; border-radius: 4px; }")
      .arg(bg, border_color);
}

// ---------------------------------------------------------------- theme

const Json& theme_defaults() {
  // Taken once from the built-in palette, not the theme's, so loading a theme cannot alter what a
  // reset returns to.
  static const Json d = [] {
    Json j = Json::object();
    const Palette& b = builtin_palette();
    for (const QString& name : themable_names()) j[ss(name)] = ss(b.value(name));
    j["font_family"] = kDefaultFamily;
    j["font_size"] = kDefaultFontSize;
    return j;
  }();
  return d;
}

std::string theme_path() { return userdata_path("ui_theme.json"); }

Json load_theme() {
  Json merged;
  if (!read_theme_over_defaults(merged)) merged = theme_defaults();
  Json theme = sanitized(merged);
  for (const QString& name : themable_names()) set_theme_color(name, qs(theme[ss(name)].get<std::string>()));
  set_font_family(qs(theme["font_family"].get<std::string>()));
  // A checked size of 19.5 gives 1.5; with a screen factor of 1.2 the scale becomes 1.8.
  g_theme_factor = theme["font_size"].get<double>() / kDefaultFontSize;
  set_scale(g_screen_factor * g_theme_factor);
  // Comes last because the rules read the colours, the family and the scale set just above.
  global_cache() = build_global_qss();
  return theme;
}

void set_screen_factor(double factor) {
  // Zero, negative, infinite and NaN factors count as 1.0, so they cannot spoil the product.
  g_screen_factor = std::isfinite(factor) && factor > 0 ? factor : 1.0;
  set_scale(g_screen_factor * g_theme_factor);
}

bool save_theme(const Json& theme, std::string* error) {
  JsonWriteOptions opt;
  opt.indent = 2;
  opt.ensure_ascii = true;
  // If an unreadable file cannot be kept aside, nothing is written and the old file stays. A file
  // that is not a JSON object counts as unreadable.
  if (!keep_aside_if_unreadable(theme_path(), {}, [](const Json& j) { return j.is_object(); })) {
    if (error) *error = "cannot keep the unreadable theme aside";
    return false;
  }
  // Anything but an object is saved as an empty one, which loads as the defaults.
  return write_json_file(theme_path(), theme.is_object() ? theme : Json::object(), opt, error);
}

bool reset_theme(std::string* error) {
  const QString path = qs(theme_path());
  if (QFile::exists(path) && !QFile::remove(path)) {
    if (error) *error = "cannot delete " + theme_path();
    return false;
  }
  // With the file gone this puts the defaults in force; the application's sheet still needs
  // apply_theme_to_app.
  load_theme();
  return true;
}

Json get_current_theme() {
  Json merged;
  // Returns the file's values unchecked, so they can differ from the ones load_theme put in force.
  if (!read_theme_over_defaults(merged)) return theme_defaults();
  return merged;
}

// ---------------------------------------------------------------- application style sheet

const QString& global_qss() {
  if (global_cache().isEmpty()) global_cache() = build_global_qss();
  return global_cache();
}

// The gig mini-game's buttons, the weekly decision's option boxes and the residency
// negotiation.
QString decision_dialogs_qss(const Palette& c, const QString& fam) {
  // Fixed shades of the dialogs; they keep their values under every theme.
  const Palette& b = builtin_palette();
  const QString negotiation_bg = b.SAVE_BG, option_hover = b.DROP_ACTIVE, signed_hover = b.GREEN, broken_hover = b.RED;
  QString q;
  for (const char* name : {"CYAN", "ORANGE", "GREEN", "RED"}) {
    // The property's value is also the palette name, so a new button colour needs a name the
    // palette knows.
    const QString v = c.value(name);
    q += QString(
             "QPushButton[gigbtn=\"%1\"] { background-color: %2; color: %3; border: 2px solid %3; border-radius: 4px; "
             "font-weight: bold; font-size: %4px; font-family: \"%5\"; padding: 4px 12px; }\n")
             .arg(name, c.PANEL, v)
             .arg(sc(13))
             .arg(fam);
    q += QString("QPushButton[gigbtn=\"%1\"]:hover { background-color: %2; color: %3; }\n").arg(name, v, c.BLACK);
    q += QString("QPushButton[gigbtn=\"%1\"]:disabled { color: %2; border-color: %2; background-color: %3; }\n")
             .arg(name, c.GRAY, c.PANEL);
  }
  for (const char* name : {"ORANGE", "CYAN", "RED"})
    q += QString("QFrame[dilemma_box=\"%1\"] { background-color: %2; border: 1px solid %3; border-radius: 4px; }\n")
             .arg(name, c.PANEL, c.value(name));
  // Matches a box with the property whatever its value, so one rule serves all three colours.
  q += QString("QFrame[dilemma_box]:hover { background-color: %1; }\n").arg(option_hover);
  q += "QWidget#dilemma_effect { background: transparent; }\n";
  q += QString("QDialog#negotiation_dialog { background-color: %1; border: 2px solid %2; border-radius: 8px; }\n")
           .arg(negotiation_bg, c.GREEN);
  q += QString("QProgressBar#neg_mood { background-color: %1; border: none; border-radius: 6px; }\n").arg(c.PANEL2);
  q += QString("QProgressBar#neg_mood::chunk { background-color: %1; border-radius: 6px; }\n").arg(c.GREEN);
  q += QString("QSlider#neg_slider::groove:horizontal { background: %1; height: 8px; border-radius: 4px; }\n")
           .arg(c.PANEL2);
  // As with the global slider the numbers belong together: an 8px groove plus 5px on both sides
  // makes 18. The object name lets these rules outweigh the global ones.
  q += QString(
           "QSlider#neg_slider::handle:horizontal { background: %1; width: 18px; height: 18px; margin: -5px 0; "
           "border-radius: 9px; }\n")
           .arg(c.GREEN);
  q += QString("QSlider#neg_slider::sub-page:horizontal { background: %1; border-radius: 4px; }\n").arg(c.GREEN);
  q += QString(
           "QPushButton[negarg=\"true\"] { background-color: %1; color: %2; border: 1px solid %3; border-radius: 4px; "
           "padding: 5px 10px; font-size: %4px; font-family: \"%5\"; }\n")
           .arg(c.PANEL, c.WHITE, c.BORDER)
           .arg(sc(11))
           .arg(fam);
  q += QString("QPushButton[negarg=\"true\"]:hover { background-color: %1; color: %2; }\n").arg(c.CYAN, c.BG);
  q += QString("QPushButton[negarg=\"true\"]:disabled { background-color: %1; color: %2; border-color: %3; }\n")
           .arg(c.PANEL, c.GRAY, c.PANEL2);
  for (const char* name : {"RED", "GREEN", "CYAN"}) {
    const QString v = c.value(name);
    q += QString(
             "QPushButton[negbtn=\"%1\"] { background-color: %2; color: %3; border: 1px solid %3; border-radius: 4px; "
             "padding: 8px 14px; font-size: %4px; font-family: \"%5\"; }\n")
             .arg(name, c.PANEL, v)
             .arg(sc(11))
             .arg(fam);
    q += QString("QPushButton[negbtn=\"%1\"]:hover { background-color: %2; color: %3; }\n").arg(name, v, c.BG);
    q += QString("QPushButton[negbtn=\"%1\"]:disabled { color: %2; border-color: %2; }\n").arg(name, c.GRAY);
  }
  q += QString(
           "QPushButton[negbtn=\"GREEN\"][closing=\"true\"] { background-color: %1; color: %2; font-weight: bold; "
           "font-size: %3px; }\n")
           .arg(c.GREEN, c.BG)
           .arg(sc(12));
  // The closing rule weighs as much as the plain :hover rule and comes later, so without a hover
  // rule of its own the button would not react to the mouse.
  q += QString("QPushButton[negbtn=\"GREEN\"][closing=\"true\"]:hover { background-color: %1; }\n").arg(signed_hover);
  q += QString(
           "QPushButton[negbtn=\"RED\"][closing=\"true\"] { background-color: %1; color: %2; font-weight: bold; "
           "font-size: %3px; }\n")
           .arg(c.RED, c.WHITE)
           .arg(sc(12));
  q += QString("QPushButton[negbtn=\"RED\"][closing=\"true\"]:hover { background-color: %1; }\n").arg(broken_hover);
  return q;
}

QString kit_qss() {
  const Palette& c = colors();
  const QString fam = font_family();
  QString q;
  q.reserve(12000);
  // Pages and the window's rows draw their own background or none.
  q += "mv--BgWidget { background: transparent; }\n";
  // A style sheet writes the :: of mv::BgWidget as two dashes. The property makes this rule
  // outweigh the transparent one above.
  q += QString("mv--BgWidget[kit=\"stub\"] { background-color: %1; }\n").arg(c.BG);
  q += kit::style_rules();
  // The window's own buttons (dialog_button in dialogs/dialog_kit.h): the standard one
  // keeps the built-in colours.
  const Palette& b = builtin_palette();
  q +=
      button_rules("QPushButton[kit=\"btn\"]", b.PANEL2, b.WHITE, b.PANEL, b.BORDER, false, "6px 14px", 3, sc(13), fam);
  {
    // Unlike the standard button, this one follows the theme, with the same colours as
    // primary_btn_style.
    const Palette& t = theme_colors();
    q += button_rules("QPushButton[kit=\"primary\"]", t.ORANGE2, t.WHITE, t.ORANGE, t.ORANGE, true, "6px 14px", 3,
                      sc(13), fam);
  }
  q += page_sheets();
  q += decision_dialogs_qss(c, fam);
  return q;
}

// The kit rules come second so that they win over global rules of equal weight.
QString app_style_sheet() { return global_qss() + kit_qss(); }

void apply_theme_to_app() {
  auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
  // Without a QApplication there is nothing to style, so the call does nothing.
  if (!app) return;
  QFont f(font_family());
  f.setPixelSize(sc(13));
  QApplication::setFont(f);
  app->setStyleSheet(app_style_sheet());
}

}  // namespace mv
