/*
 * Holds the fixed colours of the painted dashboard scenes and the style rule of the burnout box.
 * The shades are built once, on the first call, partly from the built-in palette and not from the
 * theme in use, so they stay the same when the theme changes. The sheet mixes both sources: its
 * border follows the current theme and its ground is a fixed shade, so it must be made again after
 * a theme change.
 */
#include "pages/dashboard/dashboard_look.h"

#include "ui/palette.h"

namespace mv {

const DashboardShades& dashboard_shades() {
  static const DashboardShades w = [] {
    DashboardShades s;
    const Palette& b = builtin_palette();
    s.SCENE_BG = "#050510";
    s.BURNOUT_BOX_BG = "#2A0000";
    s.STUDIO_TOP = b.PAGE_BG;
    s.STUDIO_BOTTOM = "#0D0818";
    s.STUDIO_FLOOR = "#0A0A15";
    s.STUDIO_FLOOR_LINE = "#1A1A30";
    s.DESK_TOP = "#1A1020";
    s.DESK_BODY = "#120E18";
    s.MIXER = "#2A1840";
    s.MIXER_TOP = "#3A2050";
    s.SPEAKER = b.GRID;
    s.SPEAKER_EDGE = "#303060";
    s.CONE = "#0A2040";
    s.SCREEN = "#001020";
    s.SCREEN_EDGE = "#003050";
    s.WAVE = "#00A0C0";
    s.BAR = "#241428";
    s.BLOCK = "#1A1028";
    s.KEYS_FRAME = "#1A1228";
    s.KEYS_EDGE = "#502080";
    s.KEY_WHITE = "#F0F0F0";
    s.KEY_BLACK = "#101010";
    s.CAPTION = "#303050";
    s.FLOOR_TOP = "#180818";
    s.FLOOR_BOTTOM = "#080508";
    // Copies of shades set above, so this line and the next must stay below MIXER and BLOCK;
    // placed earlier they would copy empty strings.
    s.PLATFORM_STRIP = s.MIXER;
    s.PLATFORM_BODY = s.BLOCK;
    s.DJ_DESK = "#241838";
    s.LIGHT_MAGENTA = "#600830";
    s.LIGHT_BLUE = "#083060";
    s.LIGHT_RED = "#800830";
    s.LIGHT_DEEP_BLUE = "#0830A0";
    s.LIGHT_GREEN = "#205010";
    s.LIGHT_CRIMSON = "#A00A30";
    s.LIGHT_ROYAL = "#0A30C0";
    s.LIGHT_LIME = "#305010";
    s.LIGHT_EMBER = "#A01005";
    s.LIGHT_SCARLET = "#C00A30";
    s.LIGHT_AZURE = "#0A30E0";
    s.LIGHT_LEAF = "#408010";
    s.LIGHT_FIRE = "#C01005";
    s.LIGHT_VIOLET = "#300A80";
    // The array, the loop's bound and CROWD in the header share the length 5 and have to change
    // together.
    const char* crowd[5] = {"#C060C0", "#8040A0", "#A050B0", "#D070D0", "#6030A0"};
    for (int k = 0; k < 5; ++k) s.CROWD[k] = crowd[k];
    return s;
  }();
  return w;
}

QString dashboard_sheet() {
  const Palette& c = colors();
  return QString("QFrame#dash_burnout_box { border: 2px solid %1; background-color: %2; }\n")
      .arg(c.RED, dashboard_shades().BURNOUT_BOX_BG);
}

}  // namespace mv
