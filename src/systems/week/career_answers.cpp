// Answers to what the player sent out: label demos, residency applications, and
// the judgement of residency probe gigs.
#include "systems/week/career_answers.h"

#include <algorithm>

#include "base/lang.h"
#include "base/rng.h"
#include "base/text.h"
#include "data/player.h"
#include "data/world.h"
#include "systems/career/label/label_contract.h"
#include "systems/career/residency/residency.h"
#include "systems/career/skills.h"
#include "systems/common/week_records.h"
#include "systems/game_state.h"
#include "systems/gigs/bookings.h"

namespace mv {

namespace {

constexpr int NO_WEEK = 9999;  // an answer week that never comes

const char* const REJECTION_KEYS[] = {"rejection_quality", "rejection_sound", "rejection_reach",
                                      "rejection_interesting"};

// The probe offer and the later search for its gig both take the id from here, so the two sides
// work with the same value.
std::string club_id_of(const ResidentApplication& a) {
  if (!a.club_id.empty()) return a.club_id;
  return jstr(a.extra, "id");
}

// The application's own value of `key`, else the club's (when above 0), else `fallback`.
double club_number(const ResidentApplication& a, double club_value, const char* key, double fallback) {
  // The club's record is asked first: a value above 0 there wins over the one in the application's
  // extra fields, and 0 counts as not set.
  if (club_value > 0) return club_value;
  if (jhas_number(a.extra, key)) return jdouble(a.extra, key);
  return fallback;
}

// With no fee known on either side the base is 80, which makes a probe fee of 48.
double base_fee_of(const ResidentApplication& a) { return club_number(a, a.club_data.base_fee, "base_fee", 80.0); }

}  // namespace

// Unlike in club_number, the application's own city comes before the club's. An empty text counts
// as unknown in both places, so the result is never empty while HOME_CITY is set.
std::string probe_city_of(const ResidentApplication& a) {
  if (const auto city = jopt_str(a.extra, "city"); city && !city->empty()) return *city;
  if (!a.club_data.city.empty()) return a.club_data.city;
  return HOME_CITY;
}

// ---------------------------------------------------------------- label demos

void answer_label_demos(GameState& gs, Player& player, WeekResult& result) {
  for (LabelDemo& demo : player.label_demos) {
    // An overdue answer is still given, as any response week up to the current one counts. Every
    // path below moves the status away from "pending", so no demo is answered twice.
    if (demo.status != "pending" || demo.response_week > gs.current_week) continue;
    const LabelRow* row = find_label(demo.label_id);
    if (!row) {
      // A label the game does not know cannot answer: turned down without a word.
      demo.status = "rejected";
      continue;
    }
    const std::string& label = demo.label_name;
    const std::string& track = demo.track_title;
    if (rng().random() < demo.chance.value_or(0.3)) {
      // Without an upper bound the label has no usable range, and both ends fall back together to
      // 500 and 2000. Replacing only one end could put the lower bound above the upper.
      const bool bounds = row->advance_max > 0;
      demo.status = "offer";
      demo.advance = rng().randint(bounds ? row->advance_min : 500, bounds ? row->advance_max : 2000);
      // The contract signed from this offer takes the player's share as given
      // here, so the label's cut on the offer is the cut the contract uses.
      demo.royalty_cut = row->royalty_cut;
      // Rounding to four places removes floating-point residue: a cut of 0.9 would otherwise leave
      // 0.09999999999999998 instead of 0.1.
      demo.player_royalty = round_half_even(1.0 - row->royalty_cut, 4);
      result.events.emplace_back(t("news_label_offer_full", {{"label", label}, {"track", track}}), "good");
      TArgs args{{"player", player.name}, {"label", label}};
      gs.add_news(t("news_label_offer", args), &player, "good", "news_label_offer", args);
    } else {
      // The upper index has to match the last entry of REJECTION_KEYS; a key added to the table is
      // never picked until this bound is raised.
      const std::string reason = t(REJECTION_KEYS[rng().randint(0, 3)]);
      demo.status = "rejected";
      demo.rejection_reason = reason;
      result.events.emplace_back(t("news_label_rejected", {{"label", label}, {"reason", reason}}), "bad");
    }
  }
}

// ---------------------------------------------------------------- residency answers

BookingOffer make_probe_offer(GameState& gs, const Player& player, const ResidentApplication& a) {
  const std::string club_id = club_id_of(a);
  BookingOffer o;
  o.id = gs._new_booking_id(club_id, gs.current_week + 1);
  o.venue_id = club_id;
  o.probe_for = club_id;
  o.venue_name = a.club_name;
  o.city_id = probe_city_of(a);
  // The id doubles as the display name with its first letter raised, so "berlin" becomes "Berlin".
  // The cut goes by character, since a first letter outside ASCII takes more than one byte.
  o.city_name = o.city_id;
  if (!o.city_name.empty()) o.city_name = to_upper(utf8_left(o.city_name, 1)) + utf8_mid(o.city_name, 1);
  o.fee = whole(base_fee_of(a) * 0.6);
  o.capacity = jhas_number(a.club_data.extra, "capacity") ? jint(a.club_data.extra, "capacity") : 150;
  o.ttl = 3;
  o.week = gs.current_week + 1;
  o.accepted = false;
  // A probe gig in another city needs the journey like any other gig there.
  o.needs_travel = o.city_id != player.current_city.value_or(HOME_CITY);
  o.is_probe_gig = true;
  return o;
}

void answer_resident_applications(GameState& gs, Player& player, WeekResult& result) {
  const SkillBonuses bonus = get_skill_bonuses(player);
  for (ResidentApplication& a : player.resident_applications) {
    if (a.status != "pending" || a.response_week.value_or(NO_WEEK) > gs.current_week) continue;
    const MixtapeResult mixtape = a.mixtape ? a.mixtape->quality : MixtapeResult{};
    // The cap keeps the first roll from being certain: a calculated chance of 90 with a bonus of
    // 0.1 would give 100 and is cut to 95.
    const int chance = std::min<int>(95, calc_resident_chance(player, a.club_data, mixtape) +
                                             static_cast<int>(whole(bonus.resident_chance_bonus * 100)));
    const std::string club = a.club_name;
    if (rng().randint(1, 100) <= chance) {
      a.status = "probeset";
      a.invite_week = gs.current_week;
      player.booking_offers.push_back(make_probe_offer(gs, player, a));
      result.events.emplace_back(t("ev_resident_invited", {{"club", club}}), "good");
    } else {
      // A bonus of 0.5 gives a second roll at 15 in 100. Without the bonus no second number is
      // drawn and the rejection follows directly.
      const int second = static_cast<int>(whole(bonus.demo_success_bonus * 30));
      if (second > 0 && rng().randint(1, 100) <= second) {
        a.status = "probeset";
        a.invite_week = gs.current_week;
        result.events.emplace_back(t("resident_second_chance", {{"club", club}}), "good");
      } else {
        reject_resident_application(a, gs.current_week);
        result.events.emplace_back(t("ev_resident_rejected", {{"club", club}}), "bad");
      }
    }
  }
}

// ---------------------------------------------------------------- probe gigs

void evaluate_probe_gigs(GameState& gs, Player& player, WeekResult& result) {
  bool handed_over = false;
  for (ResidentApplication& a : player.resident_applications) {
    if (a.status != "probeset" && a.status != "invited") continue;
    // Without a recorded invitation the search starts two weeks before the answer: an answer in
    // week 10 lets gigs from week 8 count. With neither week known the start is -2, which shuts
    // out no gig from week 0 on.
    const int invite = a.invite_week ? *a.invite_week : a.response_week.value_or(0) - 2;
    const std::string club_id = club_id_of(a);

    // Points into the gig history, which must not grow or shrink while this is in use; the loop
    // only changes applications, the player's reputation and the result.
    const GigHistoryEntry* probe = nullptr;
    for (const GigHistoryEntry& g : player.gig_history) {
      if (g.week < invite) continue;
      const bool same_id = g.venue_id == club_id;
      const bool same_name = !a.club_name.empty() && (g.venue_name == a.club_name || g.venue == a.club_name);
      // An empty id would be found inside every venue id, so it is ruled out first.
      const bool id_within = !club_id.empty() && g.venue_id.find(club_id) != std::string::npos;
      // Each match replaces the one before, so the last entry wins. That is the newest only as
      // long as the history is kept oldest first.
      if (same_id || same_name || id_within) probe = &g;  // the newest match decides
    }

    if (!probe) {
      // An invitation from week 10 runs out in week 14. Without an invite week the wait counts as
      // 0, so such an application stays open.
      const int waited = a.invite_week ? gs.current_week - *a.invite_week : 0;
      if (waited < 4) continue;
      reject_resident_application(a, gs.current_week);
      result.events.emplace_back(t("ev_resident_rejected", {{"club", a.club_name}}) + t("ev_resident_no_probe_gig"),
                                 "bad");
      continue;
    }

    // A gig without a rating counts as "BAD", yet it can still pass on the crowd score alone.
    const std::string rating = probe->result.empty() ? std::string("BAD") : probe->result;
    const bool passed = rating == "GREAT" || rating == "OK" || probe->crowd_score >= 0.45;
    if (!passed) {
      reject_resident_application(a, gs.current_week);
      result.events.emplace_back(t("ev_resident_probegig_fail", {{"club", a.club_name}}), "bad");
      continue;
    }
    // One negotiation a week: a second passed probe waits for the next week's
    // step, so every passed probe reaches its negotiation.
    if (handed_over) continue;
    handed_over = true;
    // The new status takes the application out of this loop's filter, so a passed probe is not
    // judged or rewarded again next week.
    a.status = "negotiating";
    a.probe_crowd = probe->crowd_score;
    a.probe_result = rating;
    player.reputation = std::min(100.0, player.reputation + 1);
    result.events.emplace_back(t("ev_resident_probegig_pass", {{"club", a.club_name}}), "good");

    const double base_fee = base_fee_of(a);
    // Starts from the club's record and writes the settled values over it, so the negotiation gets
    // figures to which the fallbacks have already been applied.
    Json club = Json(a.club_data);
    club["club_id"] = club_id;
    club["club_name"] = a.club_name;
    club["base_fee"] = base_fee;
    // With a base fee of 100 and no maximum known, the ceiling is 180. The opening offer below is
    // 120 after a "GREAT" probe and 100 after any other pass.
    club["max_fee"] = club_number(a, a.club_data.max_fee, "max_fee", base_fee * 1.8);
    club["start_offer"] = whole(rating == "GREAT" ? base_fee * 1.2 : base_fee);
    const auto own = jopt_str(a.extra, "personality");
    club["personality"] =
        own ? *own : (a.club_data.personality.empty() ? std::string("fair") : a.club_data.personality);
    // A snapshot of the application, taken after the status and the probe's outcome were set so
    // that it carries them. Later changes to the application do not reach it.
    club["ap_ref"] = Json(a);
    result.resident_success = Json{{"club_name", a.club_name}, {"probe_passed", true}, {"club_data", club}};
  }
}

}  // namespace mv
