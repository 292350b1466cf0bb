#pragma once
// The look of the record lists (the set planner, the library, the record store and the
// track cards they share): the Camelot key badges, the own-production and remix badges
// and the edges of records that fit the venue or not.
#include <QString>

namespace mv {

struct RecordShades {
  QString KEY_BADGE_BG, KEY_MINOR, KEY_MAJOR;  // the key badges: ground, minor and major keys
  QString OWN_BADGE_BG, REMIX_BADGE_BG;        // the own-production and remix badges
  QString LIB_MATCH_EDGE, LIB_MISS_EDGE;       // library cards that fit the venue or not
};
// Fixed shades: they keep their values under every theme.
const RecordShades& record_shades();

// The key badge label's rules for the application style sheet (the set planner's row
// among the page builders gives them).
QString record_sheet();

}  // namespace mv
