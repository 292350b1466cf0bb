/*
 * Rates how well a player suits a built-in venue type. The venue's row in a fixed table is looked
 * up by id; too little reputation gives a flat low factor, otherwise the genres of the music
 * library shift it up or down from 1.0.
 */
#include "systems/gigs/venue_character.h"

#include <algorithm>

#include "data/player.h"

namespace mv {

const std::vector<VenuePersonality>& VENUE_PERSONALITIES() {
  static const std::vector<VenuePersonality> rows{
      {"living_room", 0, {}, {}, {}, "Jeder ist willkommen."},
      {"bar_klein", 0, {"HOUSE", "TECHNO"}, {}, {}, "Entspannte Kneipe, alles geht."},
      {"club_klein",
       25,
       {"TECHNO", "MINIMAL TECHNO"},
       {"TRANCE", "ELECTRO"},
       {"TECHNO", "MINIMAL TECHNO", "HOUSE"},
       "Underground-Anspruch. Credibility zählt."},
      {"club_mittel", 40, {"HOUSE", "TECHNO", "DRUM & BASS"}, {}, {}, "Gemischtes Publikum, Qualität erwartet."},
      {"club_gross", 55, {}, {"MINIMAL TECHNO", "AMBIENT"}, {}, "Professionell. Keine Experimente."},
      {"festival_small", 65, {"TECHNO", "HOUSE", "TRANCE"}, {}, {}, "Open Air – breites Publikum."},
      {"festival_mid", 75, {}, {}, {}, "Große Bühne, internationale Erwartungen."},
      {"festival_main", 88, {}, {}, {}, "Main Stage. Nur die Besten."},
  };
  return rows;
}

double get_venue_crowd_modifier(const std::string& venue_id, const Player& player) {
  const VenuePersonality* venue = nullptr;
  for (const auto& p : VENUE_PERSONALITIES())
    if (p.venue_id == venue_id) venue = &p;
  if (!venue) return 1.0;
  // Too little reputation settles the factor before the library is looked at, so fitting records
  // cannot make up for it.
  if (player.reputation < venue->cred_req) return 0.6;
  if (player.music_library.empty()) return 1.0;

  // Only the venue's few genres are counted, each in one pass over the library.
  auto count_of = [&](const std::string& g) {
    int n = 0;
    // The style stands in only for an empty genre, so each record counts under one name.
    for (const auto& e : player.music_library)
      if ((e.genre.empty() ? e.style : e.genre) == g) ++n;
    return n;
  };
  double factor = 1.0;
  for (const auto& g : venue->bonus_genres)
    if (count_of(g) > 3) factor += 0.1;
  // A penalty needs six matching records, a bonus four: in club_klein, four TECHNO and six TRANCE
  // give 1.0 + 0.1 - 0.15 = 0.95.
  for (const auto& g : venue->penalty_genres)
    if (count_of(g) > 5) factor -= 0.15;
  return std::clamp(factor, 0.4, 1.5);
}

}  // namespace mv
