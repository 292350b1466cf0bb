#pragma once
// What the profile page shows of the player: the card with the stage and the key
// figures, the three fan segments with their shares, and the standing with the venues
// of the last gigs.
#include <cstdint>
#include <string>
#include <vector>

#include "base/lang.h"
#include "base/tone.h"

namespace mv {

class GameState;
class Player;

// One line of the player's card: a key with its values, in a tone.
struct ProfileLine {
  const char* key = "";
  TArgs values;
  Tone tone = Tone::Gray3;
};

// One fan segment: its label and hint keys, tone, count and share of all segments.
struct FanSegmentRow {
  const char* label_key = "";
  const char* hint_key = "";
  Tone tone = Tone::White;
  int64_t count = 0;
  std::string count_text;  // fan format, "12K"
  std::string share_text;  // nearest whole percentage, "33%"
  int bar = 0;             // the share cut to whole percent, 0..100
};

struct ProfileView {
  std::string name, color;              // the player's name and colour
  std::string stage_name, stage_color;  // the stage row the player meets now
  std::vector<ProfileLine> lines;       // fans, reputation, gigs, tracks, earned, year and week
  std::vector<FanSegmentRow> segments;  // hardcore, regular, casual
  std::string segments_total;           // the segments' total: the fans shown, in fan format
};
ProfileView profile_view(const GameState& gs, const Player& player);

// The standing with one venue over the last gigs.
struct VenueStanding {
  std::string key;   // the gigs' venue name, else their venue id, else "?"
  std::string name;  // the venue's name to show, at most 22 characters
  int standing = 0;
  int stars = 0;             // 0..5
  std::string stars_text;    // "★★☆☆☆"
  std::string value_text;    // with its sign, "+0", "+9", "-5"
  Tone tone = Tone::Yellow;  // GREEN above 15, YELLOW from 0 to 15, RED below 0
};

inline constexpr size_t VENUE_STANDING_GIGS = 20;  // the newest gigs that count
inline constexpr size_t VENUE_STANDING_ROWS = 8;   // the page shows the highest eight
inline constexpr size_t VENUE_NAME_CHARS = 22;

// Points a gig's rating gives its venue: +3 for "GREAT", +1 for "OK" or no rating, -5
// for any other rating (a bad gig, a no-show).
int venue_points(const std::string& result);
// (standing + 5) / 5 rounded down, held to 0..5.
int venue_stars(int standing);
Tone venue_standing_tone(int standing);
// The standings from the newest 20 gigs of the history, highest first (equal values in
// the order first met), at most `limit` of them; none without gigs. A venue the venue
// table knows (by its gigs' venue id, or a key that is one) shows its name in the
// language on show (venue_name_on_show).
std::vector<VenueStanding> venue_standings(const Player& player, size_t limit = VENUE_STANDING_ROWS);

}  // namespace mv
