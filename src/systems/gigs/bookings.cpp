/*
 * Creates the week's booking offers and plays out single gigs. Offers come from home venues, the
 * user's own clubs and world cities, and those for a gig the player already holds are dropped at
 * the end. Playing an offer resolves its venue, checks that the player is in the city, builds a
 * crowd score between 0 and 1, and derives pay, fans, reputation, wear and blacklisting from it,
 * writing straight into the player. Recording the result in the history is a separate call. Random
 * draws run in a fixed sequence, so moving one changes the results that follow it.
 */
#include "systems/gigs/bookings.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>

#include "base/console.h"
#include "base/lang.h"
#include "base/rng.h"
#include "base/text.h"
#include "base/whole_int.h"
#include "data/player.h"
#include "data/saved_ranges.h"
#include "data/user_content.h"
#include "data/world.h"
#include "systems/common/career_reads.h"
#include "systems/common/finance.h"
#include "systems/common/skill_bonuses.h"
#include "systems/game_state.h"
#include "systems/gigs/sets.h"
#include "systems/gigs/venue_character.h"
#include "systems/table_cache.h"
#include "systems/world/travel.h"

namespace mv {

// ---------------------------------------------------------------- offers

namespace {

std::string player_city(const Player& p) { return p.current_city.value_or(HOME_CITY); }

std::string capitalize_first(const std::string& s) {
  if (s.empty()) return s;
  // Splits by characters and not by bytes, so a name starting with an umlaut keeps its first
  // letter whole.
  return to_upper(utf8_left(s, 1)) + utf8_mid(s, 1);
}

// Whether a gig in `city_id` can be reached from `here` by a planned journey. The
// route table never changes while the program runs, so each pair is searched once.
bool reachable_from(const std::string& here, const std::string& city_id) {
  if (city_id == here) return true;
  // The cache is shared by all callers, so the lock covers both the lookup and the route search
  // that fills it.
  static std::mutex guard;
  static std::map<std::string, std::map<std::string, bool, std::less<>>, std::less<>> known;  // from, to
  const std::lock_guard<std::mutex> lock(guard);
  auto from = known.find(here);
  if (from == known.end()) from = known.emplace(here, std::map<std::string, bool, std::less<>>{}).first;
  if (const auto it = from->second.find(city_id); it != from->second.end()) return it->second;
  // A pair without a route is stored as false, so failed searches are not repeated either.
  return from->second[city_id] = find_route(here, city_id, travel::PAGE_MAX_STOPS).has_value();
}

bool club_open_for(const ClubRow& c, const Player& p) {
  // A club without a limit counts as having the limit 0.
  return c.min_rep.value_or(0) <= p.reputation && c.min_stage.value_or(0) <= p.stage;
}

}  // namespace

int booking_offer_count(Player& p) {
  const SkillBonuses bonuses = get_skill_bonuses(p);
  // Reputation 60 gives 3; a draw of 2 makes 5, which the clamp cuts to 4, and burnout lowers that
  // to 2.
  int n = static_cast<int>(whole(p.reputation / 20.0)) + static_cast<int>(rng().randint(-1, 2));
  n = std::clamp(n, 0, 4);
  if (p.is_burned_out) n = std::max(0, n - 2);
  // The bonus comes after the clamp, so a multiplier above 1 can lift the count past 4. The final
  // max still leaves one offer in the worst case.
  n = static_cast<int>(whole(n * bonuses.booking_offers_mult));
  return std::max(1, n);
}

std::vector<BookingOffer> generate_booking_offers(GameState& gs, Player& p) {
  init_travel(p);
  const SkillBonuses bonuses = get_skill_bonuses(p);
  const int n = booking_offer_count(p);
  std::vector<BookingOffer> offers;

  const std::string here = player_city(p);
  // Home venues: the player's stage and the one below it.
  std::vector<const VenueRow*> home;
  const auto venues = scoped_venues();
  for (const auto& v : *venues)
    if (v.min_stage == p.stage || v.min_stage == std::max(0, p.stage - 1)) home.push_back(&v);
  // A count of 4 gives 3 home offers and a count of 1 still gives one. Each round draws from the
  // whole list, so a venue can come up twice; without a fitting venue there are none.
  for (int i = 0; i < std::max(1, n - 1) && !home.empty(); ++i) {
    const VenueRow& v = *rng().choice(home);
    int64_t fee = whole(v.base_fee * rng().uniform(0.7, 1.4));
    fee = whole(static_cast<double>(fee) * (1 + p.skill_business * 0.003));
    // With a base fee of 200, a draw of 1.0 and business skill 100, the fee is about 260. The
    // floor is 70 percent of the base, about 140, plus the skill bonus, and it catches low draws.
    fee = std::max<int64_t>(fee, whole(v.base_fee * 0.7) + bonuses.min_fee_bonus);
    BookingOffer o;
    o.id = gs._new_booking_id(v.id, gs.current_week + 1);
    o.venue_id = v.id;
    o.venue_name = loc_name(v);
    o.city_id = HOME_CITY;
    o.city_name = world_city_name(HOME_CITY);
    // Home gigs are offered even while the player is abroad; they are then marked as needing a
    // journey.
    o.needs_travel = here != HOME_CITY;
    o.fee = fee;
    o.capacity = v.capacity;
    o.ttl = static_cast<int>(rng().randint(2, 5));
    o.week = gs.current_week + static_cast<int>(rng().randint(1, 3));
    offers.push_back(std::move(o));
  }

  const auto clubs_ptr = shared_world_clubs();
  const ClubMap& clubs = *clubs_ptr;

  // The user's own clubs offer a gig every week to a player who meets them.
  try {
    for (const auto& [city_id, list] : clubs) {
      for (const auto& c : list) {
        if (!c.custom || !club_open_for(c, p) || !reachable_from(here, city_id)) continue;
        BookingOffer o;
        o.fee = whole(c.fee_or(100) * rng().uniform(0.9, 1.1));
        o.id = gs._new_booking_id(c.id, gs.current_week + 1);
        o.venue_id = c.id;
        o.venue_name = c.display_name();
        o.city_id = city_id;
        o.city_name = capitalize_first(city_id);
        o.capacity = c.capacity.value_or(100);
        o.ttl = static_cast<int>(rng().randint(2, 4));
        o.week = gs.current_week + static_cast<int>(rng().randint(1, 3));
        o.needs_travel = city_id != here;
        o.is_world_club = true;
        o._custom_club = true;
        offers.push_back(std::move(o));
      }
    }
  } catch (const std::exception& e) {
    // Offers added before the exception stay in the list, and the world cities below still get
    // their turn.
    console_line(log_week(), std::string("[Custom Clubs Booking] ") + e.what());
  }

  // World cities open at the player's stage: two of them, four from stage 2 on.
  try {
    std::vector<const CityRow*> cities;
    // A city no route reaches could only give a no-show: it makes no offer.
    for (const auto& c : WORLD_CITIES())
      if (c.stage_min <= p.stage && reachable_from(here, c.id)) cities.push_back(&c);
    rng().shuffle(cities);
    const size_t visits = static_cast<size_t>(2 * std::min(2, std::max(1, p.stage)));
    // Taking the front of the shuffled list picks random cities without repeating one.
    for (size_t i = 0; i < std::min(visits, cities.size()); ++i) {
      const CityRow& city = *cities[i];
      std::vector<const ClubRow*> open;
      for (const auto& c : clubs.clubs(city.id))
        if (club_open_for(c, p)) open.push_back(&c);
      // A city without an open club still uses up one of the visits, so fewer offers than visits
      // can come out.
      if (open.empty()) continue;
      const ClubRow& c = *rng().choice(open);
      BookingOffer o;
      // A club fee of 200 at reputation 50 becomes 200 * 1.25 = 250 before the random factor.
      o.fee = whole(c.fee_or(100) * (1 + p.reputation / 200.0) * rng().uniform(0.85, 1.15));
      o.week = gs.current_week + static_cast<int>(rng().randint(2, 4));
      o.id = gs._new_booking_id(c.id, o.week);
      o.venue_id = c.id;
      o.venue_name = c.display_name();
      o.city_id = city.id;
      o.city_name = city.name;
      o.country = city.country;
      o.fee_gross = o.fee;
      o.travel_cost = city.id != here ? whole(city.travel_cost) : 0;
      o.capacity = c.capacity.value_or(100);
      o.ttl = 3;
      o.needs_travel = city.id != here;
      o.is_world_club = true;
      offers.push_back(std::move(o));
    }
  } catch (const std::exception& e) {
    console_line(log_week(), std::string("[Booking World] ") + e.what());
  }
  // A gig the player already holds an offer for (the same club, city and week) is not
  // offered again: the new week's list names only new gigs. Dropped after the draws, so
  // the week's random numbers stay the same.
  const auto same_gig = [](const BookingOffer& a, const BookingOffer& b) {
    // An offer without a city counts as a home gig, as it does when the gig is played.
    const auto city = [](const BookingOffer& o) { return o.city_id.empty() ? std::string(HOME_CITY) : o.city_id; };
    return a.venue_id == b.venue_id && a.week == b.week && city(a) == city(b);
  };
  std::vector<BookingOffer> fresh;
  fresh.reserve(offers.size());
  for (BookingOffer& o : offers) {
    const auto held = [&](const BookingOffer& h) { return same_gig(h, o); };
    // Open and accepted offers both count as held.
    if (std::any_of(p.booking_offers.begin(), p.booking_offers.end(), held)) continue;
    fresh.push_back(std::move(o));
  }
  return fresh;
}

// ---------------------------------------------------------------- one gig

namespace {

// Looks in the venue table first, then among the world clubs, and finally builds a venue from the
// offer itself. The row is returned by value, so callers may keep it without holding the shared
// tables.
std::optional<VenueRow> find_venue(const BookingOffer& offer) {
  const auto venues = scoped_venues();
  for (const auto& v : *venues)
    if (v.id == offer.venue_id) {
      VenueRow shown = v;
      shown.name = loc_name(v);  // the gig's texts read in the language on show
      return shown;
    }
  try {
    const auto clubs_ptr = shared_world_clubs();
    const ClubMap& clubs = *clubs_ptr;
    const std::string city = offer.city_id.empty() ? HOME_CITY : offer.city_id;
    const ClubRow* club = nullptr;
    // If the offer's city has clubs, the search stays inside that city; otherwise the id is looked
    // up across all cities.
    if (!clubs.clubs(city).empty())
      club = clubs.find_club(city, offer.venue_id);
    else
      club = clubs.find_club(offer.venue_id);
    if (club) {
      VenueRow v;
      v.id = club->id;
      v.name = club->display_name();
      v.capacity = club->capacity.value_or(100);
      v.min_stage = club->min_stage.value_or(0);
      v.min_rep = club->min_rep.value_or(0);
      v.base_fee = club->fee_or(100);
      v.city = clubs.clubs(city).empty() ? clubs.city_of(club->id) : city;
      if (club->genre_bonus) v.genre_bonus = *club->genre_bonus;
      return v;
    }
  } catch (const std::exception& e) {
    console_line(log_week(), std::string("[simulate_gig] World-Club Lookup: ") + e.what());
  }
  if (!offer.venue_name.empty()) {
    VenueRow v;
    v.id = offer.venue_id.empty() ? "unknown" : offer.venue_id;
    v.name = offer.venue_name;
    // Zero in the offer means unknown here, so a capacity of 150 and a base fee of 100 stand in.
    v.capacity = offer.capacity ? offer.capacity : 150;
    v.base_fee = offer.fee ? static_cast<double>(offer.fee) : 100.0;
    return v;
  }
  return std::nullopt;
}

// Halves go to the even number: 0.125 is 12.5 percent and becomes 12.
int whole_percent(double x) { return whole_int(round_half_even(x * 100.0)); }

}  // namespace

int64_t offered_fee(const GigResult& r) {
  // Falls back from the stored offer fee to the breakdown's base, and to the paid fee when neither
  // is set.
  if (r.offer_fee) return *r.offer_fee;
  return r.fee_breakdown.base.value_or(r.fee);
}

bool paid_without_deductions(const GigResult& r) {
  for (const auto& factor : r.fee_breakdown.factors)
    if (factor.first != "crowd") return false;
  // The comparison is needed besides the factors: a minimum fee can lift an offer of 100 to 150
  // without adding a factor.
  return offered_fee(r) == r.fee;
}

std::string gig_rating_text(const std::string& rating) {
  if (rating.empty()) return t("gig_rating_OK");
  if (rating == "GREAT") return t("gig_rating_GREAT");
  if (rating == "OK") return t("gig_rating_OK");
  if (rating == "BAD") return t("gig_rating_BAD");
  if (rating == "NO_SHOW") return t("gig_rating_NO_SHOW");
  return rating;
}

const char* gig_rating(double crowd) {
  // Both bounds are exclusive: exactly 0.7 is "OK" and exactly 0.4 is "BAD".
  if (crowd > 0.7) return "GREAT";
  if (crowd > 0.4) return "OK";
  return "BAD";
}

// Applies the multipliers one after another and makes the fee whole after each, so their order
// affects the result. With neutral multipliers and no minimum, 1000 less an agent cut of 0.2 is
// 800, and the label's share leaves 680.
FeeBreakdown compute_gig_fee(int64_t offer_fee, double city_mult, double skill_mult, int64_t min_fee, bool has_agent,
                             double agent_cut, bool has_360, double crowd) {
  FeeBreakdown bd;
  bd.base = offer_fee;
  int64_t fee = whole(static_cast<double>(offer_fee) * city_mult);
  if (city_mult != 1.0) bd.factors.emplace_back("city_rep", whole_percent(city_mult - 1));
  fee = whole(static_cast<double>(fee) * skill_mult);
  if (skill_mult != 1.0) bd.factors.emplace_back("skill", whole_percent(skill_mult - 1));
  // The minimum is applied before agent and label take their share, so the payout can end below
  // it: a minimum of 100 with a cut of 0.2 pays 80.
  fee = std::max<int64_t>(fee, min_fee);
  if (has_agent) {
    fee = whole(static_cast<double>(fee) * (1 - agent_cut));
    bd.factors.emplace_back("agent", -whole_percent(agent_cut));
  }
  if (has_360) {
    fee = whole(static_cast<double>(fee) * 0.85);
    bd.factors.emplace_back("label_360", -15);
  }
  // The crowd is listed for display and does not change the fee.
  bd.factors.emplace_back("crowd", whole_percent(crowd));
  bd.final_fee = fee;
  return bd;
}

int64_t no_show_penalty(const BookingOffer& offer) { return whole(static_cast<double>(offer.fee) * 0.3); }

// Plays one offer and applies its consequences to the player. An offer whose venue cannot be
// resolved returns nothing before any change is made. The offer itself is const here, so taking it
// off the list is left to the caller.
std::optional<GigResult> simulate_gig(GameState& gs, Player& p, const BookingOffer& offer, double minigame_bonus) {
  std::optional<VenueRow> venue = find_venue(offer);
  if (!venue) return std::nullopt;

  const std::string city = offer.city_id.empty() ? HOME_CITY : offer.city_id;

  // Not in the gig's city when it is played: the player does not appear. Where the
  // offer was made does not matter; a gig at home is missed from abroad as well.
  if (!gig_reached_in(p, offer, gs.current_week)) {
    const int64_t penalty = no_show_penalty(offer);
    // Money may fall below zero here, while reputation stops at 0. With a fee of 500 the penalty
    // is 150.
    p.money -= static_cast<double>(penalty);
    p.reputation = std::max(0.0, p.reputation - 5);
    if (p.city_rep) p.city_rep->add(city, -10);
    GigResult r;
    r.venue_id = offer.venue_id;
    r.venue_name = offer_venue_name(offer);
    r.result = "NO_SHOW";
    r.crowd_score = 0.0;
    r.fee = -penalty;
    r.city_id = city;
    r.error = "No-Show: " + city + " – " + fmt_money(static_cast<double>(penalty));
    // Returning here leaves the gig counters, the wear and the row of bad gigs at this venue as
    // they were.
    return r;
  }

  // Has to exist before the reads below and the city changes after the rating, which use it
  // without testing it.
  if (!p.city_rep) p.city_rep = CityReputation{};
  const double city_bonus = p.city_rep->get_crowd_bonus(city);
  const double city_mult = p.city_rep->get_fee_multiplier(city);
  const SkillBonuses sb = get_skill_bonuses(p);

  double skill_crowd = sb.crowd_score_bonus;
  // The draw happens only with the night bonus; about six times in ten it then costs 0.15 of
  // crowd.
  if (sb.night_bonus && !(rng().random() < 0.4)) skill_crowd -= 0.15;

  const double library = std::min(1.0, static_cast<double>(p.music_library.size()) / 30.0);
  // DJ quality 0.6, 15 tracks, skill 50 and a draw of 0.05 give 0.27 + 0.125 + 0.05 + 0.05 = 0.495
  // before the bonuses. More than 30 tracks add nothing.
  const double raw = p.dj_quality() * 0.45 + library * 0.25 + p.skill_djing * 0.001 + rng().uniform(0.0, 0.1) +
                     city_bonus + skill_crowd;
  // The lower bound shrinks as the stage rises: 0.38 at stage 0, 0.22 at stage 2 and 0 from stage
  // 5.
  const double floor = std::max(0.0, 0.38 - p.stage * 0.08);
  double crowd = std::min(1.0, std::max(floor, raw));
  crowd = std::min(1.0, crowd + minigame_bonus);
  // These steps build on each other: burnout turns 0.8 into 0.32, and a fail reduction of 0.1 then
  // lifts that to 0.37. The venue modifier comes last and is capped at 1.
  if (p.is_burned_out) crowd = std::max(0.1, crowd * 0.4);
  if (sb.gig_fail_reduction > 0 && crowd < 0.4) crowd = std::min(0.4, crowd + sb.gig_fail_reduction * 0.5);
  crowd = std::min(1.0, crowd * get_venue_crowd_modifier(venue->id, p));

  init_booking_sets(p);
  std::string feedback;
  std::tie(crowd, feedback) = apply_set_to_gig(p, offer, crowd, *venue);

  // Looked up with find so that reading the wear does not create an entry for the gear.
  const auto wear_it = p.equipment_wear.find(p.dj_equipment);
  const double wear = wear_it != p.equipment_wear.end() ? wear_it->second : 0.0;
  // At wear 0.8 the factor is 0.6, so a crowd of 0.5 drops to 0.3. Wear up to 0.7 costs nothing.
  if (wear > 0.7) crowd = std::max(0.1, crowd * (1 - wear * 0.5));

  LabelContract* contract = get_label_contract(p);
  const bool has_360 = contract && contract->active && contract->has_360;
  const FeeBreakdown bd = compute_gig_fee(offer.fee, city_mult, sb.gig_fee_mult, sb.min_fee_bonus, p.has_agent,
                                          p.agent_cut, has_360, crowd);
  const int64_t fee = bd.final_fee;

  p.money += static_cast<double>(fee);
  p.total_earned += static_cast<double>(fee);
  count_up(p.gigs_played, 1, COUNT_BOUND);
  count_up(p.gigs_this_month, 1, COUNT_BOUND);

  GigResult r;
  r.venue = venue->name;
  r.venue_id = venue->id;
  r.fee = fee;
  r.offer_fee = offer.fee;
  r.crowd_score = crowd;
  r.set_feedback = feedback;
  r.fee_breakdown = bd;
  r.is_probe_gig = offer.is_probe_gig;
  r.probe_for = offer.probe_for;
  r.capacity = venue->capacity;

  try {
    auto gig_fans = [&p] { return sat_add(sat_add(p.fans_local, p.fans_social), p.fans_festival); };
    const int64_t before = gig_fans();
    r.hardcore_gain = p.gain_fans_from_gig(*venue, crowd);
    // The gain is measured as the change in the three fan pools, because the call's own return
    // value is kept as the hardcore part. If the call throws, the pay and counters already booked
    // stand and both gains read 0.
    r.fans_gain = sat_sub(gig_fans(), before);
  } catch (const std::exception& e) {
    console_line(log_week(), std::string("[simulate_gig] Fan-Gain Fehler: ") + e.what());
    r.hardcore_gain = 0;
    r.fans_gain = 0;
  }

  // Rated on the final crowd, after the set and the gear wear have had their effect.
  r.result = gig_rating(crowd);
  if (r.result == "GREAT") {
    p.reputation = std::min(100.0, p.reputation + 2.5);
    p.city_rep->add(city, 8);
  } else if (r.result == "OK") {
    p.reputation = std::min(100.0, p.reputation + 1);
    p.city_rep->add(city, 3);
  } else {
    p.city_rep->add(city, -3);
    p.reputation = std::max(0.0, p.reputation - 2);
    // The index creates an entry at 0 for gear not yet in the map; each bad gig then adds 0.05, up
    // to 1.
    double& w = p.equipment_wear[p.dj_equipment];
    w = std::min(1.0, w + 0.05);
    p.burnout_risk = std::min(100, p.burnout_risk + 5);
  }
  // Clean EQ work gets talked about: a gig that went well raises the city's
  // standing a little more.
  if (r.result != "BAD" && sb.venue_rep_bonus > 0) p.city_rep->add(city, sb.venue_rep_bonus);

  // Counts bad gigs in a row per player name and venue; an "OK" or "GREAT" gig there sets it back
  // to 0.
  int& bad_in_row = gs._bad_gig_count[p.name][venue->id];
  if (r.result == "BAD") {
    count_up(bad_in_row, 1, COUNT_BOUND);
    if (bad_in_row >= 3) {
      if (!p.venue_blacklist) p.venue_blacklist.emplace();
      auto& list = *p.venue_blacklist;
      // A fourth bad gig in a row gets here again, so the search keeps the venue from being listed
      // twice.
      if (std::find(list.begin(), list.end(), venue->id) == list.end()) list.push_back(venue->id);
      TArgs args{{"venue", venue->name}, {"name", p.name}};
      gs.add_news(t("news_blacklist", args), &p, "bad", "news_blacklist", args);
    }
  } else {
    bad_in_row = 0;
  }

  if (venue->id == "festival_main") p.best_venue = "festival_main";
  return r;
}

void _record_gig_history(GameState& gs, Player& p, const GigResult& result) {
  GigHistoryEntry e;
  e.venue_id = result.venue_id;
  e.venue = result.venue;
  e.venue_name = result.venue;
  e.result = result.result;
  e.crowd_score = result.crowd_score;
  e.fee = result.fee;
  e.fans_gain = result.fans_gain;
  e.week = gs.current_week;
  auto& list = p.gig_history;
  list.push_back(std::move(e));
  // New entries go to the back, so trimming the front drops the oldest ones.
  if (list.size() > GIG_HISTORY_MAX)
    list.erase(list.begin(), list.begin() + static_cast<long>(list.size() - GIG_HISTORY_MAX));
}

}  // namespace mv
