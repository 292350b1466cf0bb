#pragma once
// The dashboard's own look: the scene frame, the burnout box and the shades of the
// painted studio and club. They keep their values under every theme: the scenes are
// pictures, not interface.
#include <QString>

namespace mv {

struct DashboardShades {
  QString SCENE_BG, BURNOUT_BOX_BG;  // the scene's frame and the burnout box
  // the painted studio
  QString STUDIO_TOP, STUDIO_BOTTOM, STUDIO_FLOOR, STUDIO_FLOOR_LINE, DESK_TOP, DESK_BODY, MIXER, MIXER_TOP, SPEAKER,
      SPEAKER_EDGE, CONE, SCREEN, SCREEN_EDGE, WAVE, BAR, BLOCK, KEYS_FRAME, KEYS_EDGE, KEY_WHITE, KEY_BLACK, CAPTION;
  // the painted club
  QString FLOOR_TOP, FLOOR_BOTTOM, PLATFORM_STRIP, PLATFORM_BODY, DJ_DESK;
  QString LIGHT_MAGENTA, LIGHT_BLUE, LIGHT_RED, LIGHT_DEEP_BLUE, LIGHT_GREEN, LIGHT_CRIMSON, LIGHT_ROYAL, LIGHT_LIME,
      LIGHT_EMBER, LIGHT_SCARLET, LIGHT_AZURE, LIGHT_LEAF, LIGHT_FIRE, LIGHT_VIOLET;
  QString CROWD[5];
};
const DashboardShades& dashboard_shades();

// The page's rules for the application style sheet (its row among the page builders gives them).
QString dashboard_sheet();

}  // namespace mv
