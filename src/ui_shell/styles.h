#pragma once
// The theme file "ui_theme.json" in the user-data directory, the style-sheet builders of
// the window's own widgets and the application style sheet. The palette, the interface
// font and the scale they fill live in ui/palette.h (included here).
#include <QString>
#include <string>

#include "base/json_io.h"
#include "ui/palette.h"

namespace mv {

// The language flags of the start menu keep their national colours under every theme.
struct FlagColors {
  QString DE_BLACK, DE_RED, DE_GOLD, UK_BLUE, UK_RED;
};
const FlagColors& flag_colors();

// Makes "Courier New" resolve to a free, metric-compatible monospace font.
void install_font_substitutions();

// ---- style-sheet builders (default colours are the built-in values, never the theme's)
// `font_px` is the text size in pixels, already scaled (0: the standard 13 px scaled).
QString btn_style(const QString& bg = "#18182A", const QString& fg = "#F0F0FF", const QString& hover = "#10101E",
                  const QString& border = "#2A2A3C", bool bold = false, const QString& padding = "6px 14px",
                  int radius = 3, int font_px = 0);
// The primary button: ORANGE2 / WHITE / ORANGE hover and border, bold; colours read at the call.
QString primary_btn_style(const QString& padding = "8px 20px");
// A framed card; targets frames made by make_card (property kit="card"), so labels inside keep their look.
QString card_style(const QString& border_color = "#2A2A3C", const QString& bg = "#10101E");

// ---- theme file
// The default theme: sixteen colour keys, "font_family" and "font_size".
const Json& theme_defaults();
std::string theme_path();
// Applies the theme file (defaults for a missing or broken file or for single bad
// values) and rebuilds the global style sheet. Returns the theme it applied.
Json load_theme();
// The screen's own factor (1.0 until the start-up sets it). The scale is this factor
// times the theme's font size over 13, so a text size applied in the editor holds at
// every later start on every screen.
void set_screen_factor(double factor);
// Writes the whole theme file (indent 2, non-ASCII escaped). Applies nothing.
bool save_theme(const Json& theme, std::string* error = nullptr);
// Deletes the theme file and loads the defaults.
bool reset_theme(std::string* error = nullptr);
// Defaults overlaid with the file's keys; the defaults when it cannot be read.
Json get_current_theme();

// ---- the application style sheet
// The global rules built at the last load_theme (base text size, font and colours of then).
const QString& global_qss();
// The rules of the widgets: the page kit's, the window's own widgets', each page's own
// (from the page builders) and the dialogs', built now from the screen palette and the
// current scale.
QString kit_qss();
// global_qss() followed by kit_qss().
QString app_style_sheet();
// Application font (font family at sc(13) px) and application style sheet, as the theme
// editor applies a theme while the program runs.
void apply_theme_to_app();

}  // namespace mv
