#pragma once
// The palette every screen draws with, the interface font and the scale factor for
// pixel sizes. The theme file (ui_shell/styles.h) sets the themable colours, the family and
// the scale; everything else reads them here.
//
// Two palettes exist side by side: `theme_colors()` follows every theme load at once
// (the global style sheet and the primary button use it), while `colors()` is the
// palette the screens use, frozen at start-up by `freeze_screen_palette()`, so a theme
// applied from the editor reaches the screens at the next start.
#include <QString>
#include <vector>

#include "base/tone.h"

namespace mv {

struct Palette {
  QString BG, BG2, PANEL, PANEL2, BORDER, ORANGE, ORANGE2, CYAN, YELLOW, GREEN, RED, RED_DIM, PURPLE, PINK, GRAY, GRAY2,
      GRAY3, WHITE, BLACK;
  // Shades of the window's own bars and dialogs. They are not among the named colours
  // (value, name_of and the kit's tone rules know only the nineteen) and the theme file
  // does not set them. A page's own shades sit beside the page.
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
  QString INCIDENT_BG;                                 // the studio's incident popups
  QString BUTTON_HOVER;                                // the kit's secondary button under the mouse
  // The value of a colour name ("" for an unknown name).
  QString value(const QString& name) const;
  // The first colour name whose value equals `value` (case-insensitive); "" when none.
  QString name_of(const QString& value) const;
  // The value a tone is shown in.
  const QString& tone(Tone tone) const;
};

// The nineteen colour names in palette order; the sixteen themable ones.
const std::vector<QString>& palette_names();
const std::vector<QString>& themable_names();

// The built-in values.
const Palette& builtin_palette();
// The current values (changed by every theme load).
const Palette& theme_colors();
// The palette of the screens: the values at start-up. Before the freeze it is the current one.
const Palette& colors();
void freeze_screen_palette();
// Sets one themable colour of the current values (an unknown name changes nothing);
// the theme loader checks the value first.
void set_theme_color(const QString& name, const QString& value);

// The screen palette's value of a tone.
QString tone_value(Tone tone);

// The interface font family as loaded from the theme ("Courier New" built in).
QString font_family();
void set_font_family(const QString& family);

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

// Body texts take a text colour of a contrast ratio of at least 4.5 against their
// ground. Of the grays only GRAY3 reaches that on the dark grounds; GRAY and GRAY2
// are for lines, frames and disabled things.

// Checks used before a value enters a style sheet.
bool is_hex_color(const QString& text);          // "#RRGGBB"
bool is_plain_font_family(const QString& text);  // letters, digits, blank, - _ . &; 1..64 characters

}  // namespace mv
