/*
 * Turns the player's saved state into ready-to-show text, tones and numbers for the profile page,
 * changing nothing in the player or the game. profile_view fills the card and the fan segments in
 * one pass. venue_standings works apart from it: it adds up venue_points per venue over the newest
 * gigs, sorts and cuts the list, and then derives stars, sign text and tone from the finished
 * sums.
 */
#include "systems/career/profile_view.h"

#include <algorithm>
#include <cmath>

#include "base/format.h"
#include "base/text.h"
#include "data/booking_offer.h"
#include "data/gig_records.h"
#include "data/player.h"
#include "data/tables.h"
#include "systems/career/dashboard.h"
#include "systems/game_state.h"

namespace mv {

ProfileView profile_view(const GameState& gs, const Player& p) {
  ProfileView v;
  v.name = p.name;
  v.color = p.color;
  const StageRow& stage = p.get_stage_data();
  v.stage_name = stage.name;
  v.stage_color = stage.color;

  int64_t released = 0;
  // Empty track slots are skipped here, yet the "n" of the tracks line is the size of the whole
  // list and includes them.
  for (const auto& t : p.tracks)
    if (t && t->released) ++released;
  v.lines = {
      ProfileLine{"profil_fans", {{"fans", fmt_fans(p.total_fans())}}, Tone::Orange},
      ProfileLine{"profil_rep", {{"rep", fmt_reputation(p.reputation)}}, Tone::Cyan},
      ProfileLine{"profil_gigs", {{"gigs", fmt_count(p.gigs_played)}}, Tone::Green},
      ProfileLine{
          "profil_tracks", {{"n", static_cast<int64_t>(p.tracks.size())}, {"released", released}}, Tone::Purple},
      ProfileLine{"profil_earned", {{"amount", fmt_money(p.total_earned)}}, Tone::Yellow},
      ProfileLine{"profil_year_week", {{"year", gs.current_year()}, {"week", gs.current_week_in_year()}}, Tone::Gray3},
  };

  struct Segment {
    const char *label, *hint;
    Tone tone;
    int64_t count;
  };
  // The segments split the fans the card shows, as on every other page: their total is
  // the player's fans, never a second count beside them.
  const FanSegments shown = shown_fan_segments(p);
  const Segment segments[] = {
      {"fanbase_hardcore_label", "fanbase_hardcore_hint", Tone::Red, shown.hardcore},
      {"fanbase_regular_label", "fanbase_regular_hint", Tone::Yellow, shown.regular},
      {"fanbase_casual_label", "fanbase_casual_hint", Tone::Cyan, shown.casual},
  };
  // The shares are the kept segments' proportions, the same as the dashboard's.
  const FanSegmentShares shares = fan_segment_shares(p);
  // Paired with segments by index, so both arrays must keep the order hardcore, regular, casual.
  const double share_of[] = {shares.hardcore, shares.regular, shares.casual};
  int64_t sum = 0;
  for (size_t i = 0; i < std::size(segments); ++i) {
    const Segment& s = segments[i];
    sum = sat_add(sum, s.count);
    const double share = share_of[i];
    v.segments.push_back(FanSegmentRow{s.label, s.hint, s.tone, s.count, fmt_fans(s.count), fmt_percent_nearest(share),
                                       std::clamp(percent(share), 0, 100)});
  }
  v.segments_total = fmt_fans(sum);
  return v;
}

int venue_points(const std::string& result) {
  if (result == "GREAT") return 3;
  if (result == "OK" || result.empty()) return 1;
  return -5;
}

// A venue at 0 has one star: 0 gives 5 / 5 = 1, 9 gives 14 / 5 = 2.8 and so 2, and 20 or more
// gives 5. From -1 down the result is 0.
int venue_stars(int standing) {
  const int stars = static_cast<int>(std::floor((standing + 5) / 5.0));
  return std::clamp(stars, 0, 5);
}

Tone venue_standing_tone(int standing) {
  if (standing > 15) return Tone::Green;
  if (standing >= 0) return Tone::Yellow;
  return Tone::Red;
}

std::vector<VenueStanding> venue_standings(const Player& player, size_t limit) {
  struct Met {
    VenueStanding s;
    std::string venue_id;  // of the first gig met under the key; "" for none
  };
  // A vector and not a map, because its order of first meeting is what decides between equal
  // standings later. The linear search stays short, as at most VENUE_STANDING_GIGS gigs are read.
  std::vector<Met> met;
  const auto& history = player.gig_history;
  // The sizes are unsigned, so a history shorter than the window must start at 0 instead of
  // subtracting below it.
  const size_t from = history.size() > VENUE_STANDING_GIGS ? history.size() - VENUE_STANDING_GIGS : 0;
  for (size_t i = from; i < history.size(); ++i) {
    const GigHistoryEntry& gig = history[i];
    // Gigs are grouped by this text, so two venues with the same name share one row, and one venue
    // filed under two names gets two.
    const std::string key = !gig.venue_name.empty() ? gig.venue_name : !gig.venue_id.empty() ? gig.venue_id : "?";
    auto it = std::find_if(met.begin(), met.end(), [&](const Met& m) { return m.s.key == key; });
    if (it == met.end()) {
      met.push_back(Met{VenueStanding{key, key, 0, 0, "", "", Tone::Yellow}, gig.venue_id});
      // push_back may move the elements and invalidate the iterator, so it is set again to the new
      // last entry.
      it = met.end() - 1;
    }
    it->s.standing += venue_points(gig.result);
  }
  // Sorting has to come after the last gig is added and before the cut, or a high venue met late
  // would be dropped.
  std::stable_sort(met.begin(), met.end(), [](const Met& a, const Met& b) { return a.s.standing > b.s.standing; });
  if (met.size() > limit) met.resize(limit);

  std::vector<VenueStanding> out;
  out.reserve(met.size());
  for (Met& m : met) {
    VenueStanding& s = m.s;
    // A venue the table knows reads in the language on show, whatever its gigs were
    // filed under; a key that is a venue id shows the venue's name.
    s.name = utf8_left(venue_name_on_show(m.venue_id.empty() ? s.key : m.venue_id, s.key), VENUE_NAME_CHARS);
    s.stars = venue_stars(s.standing);
    for (int i = 0; i < 5; ++i) s.stars_text += i < s.stars ? "★" : "☆";
    // to_string brings the minus itself, so a sign is added just from 0 upwards.
    s.value_text = (s.standing >= 0 ? "+" : "") + std::to_string(s.standing);
    s.tone = venue_standing_tone(s.standing);
    out.push_back(std::move(s));
  }
  return out;
}

}  // namespace mv
