#pragma once
// Colours, the interface font, the scale factor for pixel sizes, the style-sheet
// builders and the theme file "ui_theme.json" in the user-data directory.
//
// Two palettes exist side by side: `theme_colors()` follows every `load_theme`
// at once (the global style sheet and the primary button use it), while
// `colors()` is the palette the screens use, frozen at start-up by
// `freeze_screen_palette()`, so a theme applied from the editor reaches the
// screens at the next start.
#include <QString>
#include <string>

#include "base/json_io.h"

namespace mv {

struct Palette {
  QString BG, BG2, PANEL, PANEL2, BORDER, ORANGE, ORANGE2, CYAN, YELLOW, GREEN, RED, RED_DIM, PURPLE, PINK, GRAY, GRAY2,
      GRAY3, WHITE, BLACK;
  // Shades of the window's own bars and dialogs. They are not among the named colours
  // (value, name_of and the kit's tone rules know only the nineteen) and the theme file
  // does not set them.
  QString BORDER_SOFT;                                 // inactive language flag, leave button
  QString NAV_BG, NAV_SEP, NAV_TEXT, NAV_ACTIVE;       // navigation bar; NAV_ACTIVE also the nav buttons
  QString DROP_BG, DROP_SEP, DROP_ACTIVE;              // the navigation's drop-down lists
  QString HOVER_BG;                                    // hovered drop-down rows and menu buttons
  QString TOAST_BG;                                    // toasts (drawn translucent)
  QString DANGER_BG, DANGER_HOVER;                     // the leave button and the leave question
  QString PROGRESS_BG, PROGRESS_TRACK, PROGRESS_EDGE;  // the progress dialog
  QString SAVE_BG, SAVE_FIELD;                         // the save dialog
  QString OK_BG, ERROR_BG, GO_BG;                      // the scan dialog's result boxes and start button
  QString GOLD, SILVER, BRONZE, PODIUM_BG;             // the three podium places of the highscores
  QString UPLOAD_BG, CONSENT_BG;                       // the highscore upload and consent buttons
  QString CREDITS_BAR, CREDITS_LINE, CREDITS_TEXT;     // the credits dialog's bars, lines and body text
  QString CREDITS_SCROLL;                              // the credits dialog's scroll track
  QString PAGE_BG, PAGE_TAB;                           // the credits page: background, tab text
  QString PAGE_HEADING, PAGE_TEXT, PAGE_SEP;           // the credits page: headings, text, lines
  QString PAGE_LINK, PAGE_DIM;                         // the credits page: links, dim text
  QString PAGE_YELLOW, PAGE_GREEN, PAGE_VIOLET;        // the credits page's section colours
  QString DEEP_BG;                                     // the now-playing box, the credits page's tab bar
  QString TEXT_SOFT, TEXT_DIM;                         // softer and dimmer text (now playing, statistics)
  QString GRID, AMBER;                                 // statistics: grid lines, track income
  QString ACCEPT_BG;                                   // the new week's accept toggles
  QString STAGE_UP_BG;                                 // the stage-up dialog
  QString CRISIS_BG, CRISIS_HOVER;                     // the financial-crisis popup and its buttons
  QString BURNOUT_BG, BURNOUT_BTN, BURNOUT_HOVER;      // the burnout popup and its button
  QString SETTINGS_HOVER, SETTINGS_MUTED_BG;           // the settings page's mute button
  QString SETTINGS_ON, SETTINGS_ON_BG, SETTINGS_ON_HOVER, SETTINGS_OFF_HOVER;  // its library-music button
  QString SETTINGS_CATALOG_EDGE;                       // its catalog frame when a catalog exists
  QString INCIDENT_BG;                                 // the studio's incident popups
  // The value of a colour name ("" for an unknown name).
  QString value(const QString& name) const;
  // The first colour name whose value equals `value` (case-insensitive); "" when none.
  QString name_of(const QString& value) const;
};

// The nineteen colour names in palette order; the sixteen themable ones.
const std::vector<QString>& palette_names();
const std::vector<QString>& themable_names();

// The built-in values.
const Palette& builtin_palette();
// The current values (changed by every load_theme).
const Palette& theme_colors();
// The palette of the screens: the values at start-up. Before the freeze it is the current one.
const Palette& colors();
void freeze_screen_palette();

// The language flags of the start menu keep their national colours under every theme.
struct FlagColors {
  QString DE_BLACK, DE_RED, DE_GOLD, UK_BLUE, UK_RED;
};
const FlagColors& flag_colors();

// Fixed shades of the week pages and of the dashboard's painted scenes. They keep their
// values under every theme, like the flags: the scenes are pictures, not interface.
struct WeekPageShades {
  QString SLOT_ON, SLOT_OFF;                  // the booking page's slot dots
  QString GIG_MISSING_BG, GIG_READY_BG;       // accepted gigs with and without their journey
  QString PLAN_HINT_BG, PLAN_TIP_BG;          // the week plan's hint and vacation-tip boxes
  QString SCENE_BG, BURNOUT_BOX_BG;           // the dashboard's scene frame and burnout box
  // the painted studio
  QString STUDIO_TOP, STUDIO_BOTTOM, STUDIO_FLOOR, STUDIO_FLOOR_LINE, DESK_TOP, DESK_BODY, MIXER, MIXER_TOP,
      SPEAKER, SPEAKER_EDGE, CONE, SCREEN, SCREEN_EDGE, WAVE, BAR, BLOCK, KEYS_FRAME, KEYS_EDGE, KEY_WHITE, KEY_BLACK,
      CAPTION;
  // the painted club
  QString FLOOR_TOP, FLOOR_BOTTOM, PLATFORM_STRIP, PLATFORM_BODY, DJ_DESK;
  QString LIGHT_MAGENTA, LIGHT_BLUE, LIGHT_RED, LIGHT_DEEP_BLUE, LIGHT_GREEN, LIGHT_CRIMSON, LIGHT_ROYAL,
      LIGHT_LIME, LIGHT_EMBER, LIGHT_SCARLET, LIGHT_AZURE, LIGHT_LEAF, LIGHT_FIRE, LIGHT_VIOLET;
  QString CROWD[5];
  // the set planner
  QString SET_SAVE_BG;                        // its save button
  QString LIB_MATCH_EDGE, LIB_MISS_EDGE;      // library cards that fit the venue or not
  QString OWN_BADGE_BG, REMIX_BADGE_BG;       // the own-production and remix badges
  QString KEY_BADGE_BG, KEY_MINOR, KEY_MAJOR;  // the Camelot key badges of the record lists
  // the decision dialogs of the week's end
  QString NEGOTIATION_BG;                     // the residency negotiation
  QString OPTION_HOVER;                       // a weekly decision's option under the mouse
  QString SIGNED_HOVER, BROKEN_HOVER;         // the negotiation's closing buttons under the mouse
};
const WeekPageShades& week_page_shades();

// The interface font family as loaded from the theme ("Courier New" built in).
QString font_family();
// Makes "Courier New" resolve to a free, metric-compatible monospace font.
void install_font_substitutions();

// ---- scale
// Sets the factor, clamped to 0.8..2.0. Nothing is rebuilt.
void set_scale(double factor);
double scale_factor();
// max(1, whole(value * factor)).
int sc(double value);
// value * factor, not cut.
double scf(double value);

// A palette colour ("#RRGGBB") with an opacity of `alpha` (0..255), as style sheets
// write it: "rgba(r,g,b,alpha)".
QString with_alpha(const QString& color, int alpha);

// ---- style-sheet builders (default colours are the built-in values, never the theme's)
QString btn_style(const QString& bg = "#18182A", const QString& fg = "#F0F0FF", const QString& hover = "#10101E",
                  const QString& border = "#2A2A3C", bool bold = false, const QString& padding = "6px 14px",
                  int radius = 3);
// The primary button: ORANGE2 / WHITE / ORANGE hover and border, bold; colours read at the call.
QString primary_btn_style(const QString& padding = "8px 20px");
// A framed card; targets frames made by make_card (property kit="card"), so labels inside keep their look.
QString card_style(const QString& border_color = "#2A2A3C", const QString& bg = "#10101E");
// One declaration list: colour, size px (not scaled), weight, family "Courier New".
QString label_style(const QString& color = "#F0F0FF", int size = 11, bool bold = false);

// ---- theme file
// The default theme: sixteen colour keys, "font_family" and "font_size".
const Json& theme_defaults();
std::string theme_path();
// Applies the theme file (defaults for a missing or broken file or for single bad
// values) and rebuilds the global style sheet. Returns the theme it applied.
Json load_theme();
// Writes the whole theme file (indent 2, non-ASCII escaped). Applies nothing.
bool save_theme(const Json& theme, std::string* error = nullptr);
// Deletes the theme file and loads the defaults.
bool reset_theme(std::string* error = nullptr);
// Defaults overlaid with the file's keys; the defaults when it cannot be read.
Json get_current_theme();

// Checks used before a value enters a style sheet.
bool is_hex_color(const QString& text);          // "#RRGGBB"
bool is_plain_font_family(const QString& text);  // letters, digits, blank, - _ . &; 1..64 characters
inline constexpr int kThemeFontSizeMin = 10;
inline constexpr int kThemeFontSizeMax = 26;

// ---- the application style sheet
// The global rules built at the last load_theme (base text size, font and colours of then).
const QString& global_qss();
// The widget kit's rules (labels, separators, cards, kit buttons), built now from the
// screen palette and the current scale.
QString kit_qss();
// Label pixel sizes that the kit's rules cover; other sizes go into the label's own sheet.
inline constexpr int kKitMinPx = 6;
inline constexpr int kKitMaxPx = 48;
// global_qss() followed by kit_qss().
QString app_style_sheet();
// Application font (font family at sc(13) px) and application style sheet, as the theme
// editor applies a theme while the program runs.
void apply_theme_to_app();

}  // namespace mv
