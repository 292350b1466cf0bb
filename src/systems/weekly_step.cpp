/*
 * Plays one game week for the whole roster and turns its records into JSON and back.
 * process_week_end snapshots the state, ticks the market, sends each player through the hook
 * table, then files the finance history and runs the tail; an exception that gets out of a hook
 * restores the snapshot. The hooks of one player talk through a WeekContext: early ones leave
 * figures there or in the WeekResult, and later ones pay, adjust or total them. The order of the
 * table is therefore part of the logic, for example released_tracks, stream_cut and
 * pay_track_income must follow one another in that sequence.
 */
#include "systems/weekly_step.h"

#include <algorithm>
#include <cmath>
#include <iostream>

#include "ai/rival.h"
#include "base/lang.h"
#include "base/rng.h"
#include "base/text.h"
#include "data/player.h"
#include "data/user_content.h"
#include "data/world.h"
#include "systems/achievements.h"
#include "systems/balance.h"
#include "systems/bookings.h"
#include "systems/career_answers.h"
#include "systems/charts.h"
#include "systems/decisions.h"
#include "systems/finance.h"
#include "systems/game_state.h"
#include "systems/highscores.h"
#include "systems/label_contract.h"
#include "systems/loans.h"
#include "systems/market.h"
#include "systems/network.h"
#include "systems/own_events.h"
#include "systems/own_label.h"
#include "systems/release_events.h"
#include "systems/remix.h"
#include "systems/rival_pressure.h"
#include "systems/skills.h"
#include "systems/stats.h"
#include "systems/table_cache.h"
#include "systems/tours.h"
#include "systems/travel.h"
#include "systems/week_snapshot.h"
#include "systems/year_report.h"

namespace mv {

// ---------------------------------------------------------------- records

void to_json(Json& j, const EventNote& n) {
  // Text and type are written for any note, while the travel and label keys appear only when their
  // flag is set, so a plain note stays small and a reader must expect those keys to be missing.
  j = Json{{"text", n.text}, {"type", n.type}};
  if (n.is_travel_cost) {
    j["is_travel_cost"] = true;
    j["cost"] = n.cost;
  }
  if (n.label_finance) {
    j["__label_finance__"] = true;
    j["label_income"] = n.label_income;
    j["label_costs"] = n.label_costs;
  }
}

// Starts from a fresh note, so a reused object keeps nothing of its former contents. A missing
// type is read with "neutral" as the fallback.
void from_json(const Json& j, EventNote& n) {
  n = EventNote{};
  n.text = jstr(j, "text");
  n.type = jstr(j, "type", "neutral");
  n.is_travel_cost = jbool(j, "is_travel_cost");
  n.cost = jdouble(j, "cost");
  n.label_finance = jbool(j, "__label_finance__");
  n.label_income = jdouble(j, "label_income");
  n.label_costs = jdouble(j, "label_costs");
}

void to_json(Json& j, const RivalToast& t) { j = Json{{"icon", t.icon}, {"text", t.text}, {"color", t.color}}; }

void from_json(const Json& j, RivalToast& t) {
  t.icon = jstr(j, "icon");
  t.text = jstr(j, "text");
  t.color = jstr(j, "color", "bad");
}

namespace {
// Leaves the key out when there is no value. That keeps "did not happen this week" apart from a
// real 0.0, which is written.
void put_opt(Json& j, const char* key, const std::optional<double>& v) {
  if (v) j[key] = *v;
}
// The counterpart of put_opt: a missing key, a null or a non-number gives an empty optional, not
// zero. The contains test has to come before j[key], because indexing a const JSON object with a
// missing key is undefined.
std::optional<double> get_opt(const Json& j, const char* key) {
  if (j.is_object() && j.contains(key) && j[key].is_number()) return j[key].get<double>();
  return std::nullopt;
}
}  // namespace

void to_json(Json& j, const WeekFinance& f) {
  j = Json{{"gig_income", f.gig_income}, {"track_income", f.track_income}, {"merch_income", f.merch_income},
           {"resident_income", f.resident_income}, {"rent", f.rent}, {"sw_costs", f.sw_costs},
           {"loan_costs", f.loan_costs}, {"total_in", f.total_in}, {"total_out", f.total_out}};
  // From here on the columns are optional and go through put_opt; the nine above are plain numbers
  // and are written even when zero. A new optional column needs its line here and its get_opt line
  // in from_json, or it is lost on a save and load.
  put_opt(j, "remix_income", f.remix_income);
  put_opt(j, "label_income", f.label_income);
  put_opt(j, "label_costs", f.label_costs);
  put_opt(j, "event_income", f.event_income);
  put_opt(j, "travel_cost", f.travel_cost);
  put_opt(j, "hotel_cost", f.hotel_cost);
  put_opt(j, "second_home_rent", f.second_home_rent);
  put_opt(j, "streaming_earned", f.streaming_earned);
}

void from_json(const Json& j, WeekFinance& f) {
  f = WeekFinance{};
  f.gig_income = jdouble(j, "gig_income");
  f.track_income = jdouble(j, "track_income");
  f.merch_income = jdouble(j, "merch_income");
  f.resident_income = jdouble(j, "resident_income");
  f.rent = jdouble(j, "rent");
  f.sw_costs = jdouble(j, "sw_costs");
  f.loan_costs = jdouble(j, "loan_costs");
  f.total_in = jdouble(j, "total_in");
  f.total_out = jdouble(j, "total_out");
  f.remix_income = get_opt(j, "remix_income");
  f.label_income = get_opt(j, "label_income");
  f.label_costs = get_opt(j, "label_costs");
  f.event_income = get_opt(j, "event_income");
  f.travel_cost = get_opt(j, "travel_cost");
  f.hotel_cost = get_opt(j, "hotel_cost");
  f.second_home_rent = get_opt(j, "second_home_rent");
  f.streaming_earned = get_opt(j, "streaming_earned");
}

// The JSON keys "old" and "new" differ from the member names, since new is a reserved word in C++.
// from_json has to read the same short keys.
void to_json(Json& j, const StageUp& s) {
  j = Json{{"old", s.old_stage}, {"new", s.new_stage}, {"name", s.name}, {"desc", s.desc}, {"color", s.color}};
}

void from_json(const Json& j, StageUp& s) {
  s.old_stage = static_cast<int>(jint(j, "old"));
  s.new_stage = static_cast<int>(jint(j, "new"));
  s.name = jstr(j, "name");
  s.desc = jstr(j, "desc");
  s.color = jstr(j, "color", "#FA4C29");
}

void to_json(Json& j, const FinanceHistoryEntry& e) {
  j = Json{{"week", e.week},           {"year", e.year},
           {"week_in_year", e.week_in_year}, {"gig_income", e.gig_income},
           {"remix_income", e.remix_income}, {"streaming", e.streaming},
           {"track_income", e.track_income}, {"resident", e.resident},
           {"merch", e.merch},         {"rent", e.rent},
           {"sw_costs", e.sw_costs},   {"loan_costs", e.loan_costs},
           {"equip_costs", e.equip_costs}, {"other_in", e.other_in},
           {"other_out", e.other_out}, {"total_in", e.total_in},
           {"total_out", e.total_out}, {"net", e.net},
           {"balance", e.balance}};
}

void from_json(const Json& j, FinanceHistoryEntry& e) {
  e = FinanceHistoryEntry{};
  e.week = static_cast<int>(jint(j, "week"));
  // Year and week in year are read with 1 as the fallback, matching a calendar that starts at 1;
  // the week itself has no such fallback.
  e.year = static_cast<int>(jint(j, "year", 1));
  e.week_in_year = static_cast<int>(jint(j, "week_in_year", 1));
  e.gig_income = jdouble(j, "gig_income");
  e.remix_income = jdouble(j, "remix_income");
  e.streaming = jdouble(j, "streaming");
  e.track_income = jdouble(j, "track_income");
  e.resident = jdouble(j, "resident");
  e.merch = jdouble(j, "merch");
  e.rent = jdouble(j, "rent");
  e.sw_costs = jdouble(j, "sw_costs");
  e.loan_costs = jdouble(j, "loan_costs");
  e.equip_costs = jdouble(j, "equip_costs");
  e.other_in = jdouble(j, "other_in");
  e.other_out = jdouble(j, "other_out");
  e.total_in = jdouble(j, "total_in");
  e.total_out = jdouble(j, "total_out");
  e.net = jdouble(j, "net");
  e.balance = jdouble(j, "balance");
}

// Two kinds of "nothing" are written here. The dilemma and the year report keep their key and hold
// null when empty, while the optional fields from chart_position on drop their key altogether.
void to_json(Json& j, const WeekResult& r) {
  j = Json::object();
  j["events"] = r.events;
  j["finance"] = r.finance;
  j["income"] = r.income;
  j["new_achievements"] = r.new_achievements;
  j["dilemma"] = r.dilemma ? *r.dilemma : Json();
  j["network_events"] = r.network_events;
  j["press_articles"] = r.press_articles;
  j["year_report"] = r.year_report ? *r.year_report : Json();
  j["ai_actions"] = r.ai_actions;
  if (r.chart_position) j["chart_position"] = *r.chart_position;
  if (r.chart_top5) j["chart_top5"] = *r.chart_top5;
  if (r.rival_events) j["rival_events"] = *r.rival_events;
  if (r.stage_up) j["stage_up"] = *r.stage_up;
  if (r.resident_success) j["resident_success"] = *r.resident_success;
  if (r.hotel_cost) j["hotel_cost"] = *r.hotel_cost;
  if (r.streaming_earned) j["streaming_earned"] = *r.streaming_earned;
  if (r.streaming_streams) j["streaming_streams"] = *r.streaming_streams;
  if (r.streaming_breakdown) j["streaming_breakdown"] = *r.streaming_breakdown;
  if (r.skill_points_earned) j["skill_points_earned"] = *r.skill_points_earned;
}

// Reads a result leniently: a field with the wrong type is skipped and stays at its default
// instead of throwing. The is_object test comes first in these conditions because contains and
// indexing by key make sense only on an object.
void from_json(const Json& j, WeekResult& r) {
  r = WeekResult{};
  for (const auto& e : jarr(j, "events")) r.events.push_back(e.get<EventNote>());
  from_json(jobj(j, "finance"), r.finance);
  r.income = jdouble(j, "income");
  for (const auto& e : jarr(j, "new_achievements")) r.new_achievements.push_back(e);
  // to_json writes null for a week without a dilemma, so testing for an object is what turns that
  // null back into an empty optional. The year report below works the same way.
  if (j.is_object() && j.contains("dilemma") && j["dilemma"].is_object()) r.dilemma = j["dilemma"];
  for (const auto& e : jarr(j, "network_events")) r.network_events.push_back(e.get<EventNote>());
  for (const auto& e : jarr(j, "press_articles")) r.press_articles.push_back(e);
  if (j.is_object() && j.contains("year_report") && j["year_report"].is_object()) r.year_report = j["year_report"];
  r.ai_actions = jobj(j, "ai_actions");
  // Accepts integers only: a stored 3 is taken, a stored 3.0 is ignored and leaves the position
  // empty.
  if (j.is_object() && j.contains("chart_position") && j["chart_position"].is_number_integer())
    r.chart_position = j["chart_position"].get<int>();
  if (j.is_object() && j.contains("chart_top5")) r.chart_top5 = j["chart_top5"];
  if (j.is_object() && j.contains("rival_events") && j["rival_events"].is_array()) {
    // The list is created before the loop so that an empty array comes back as a present but empty
    // list, not as a missing one.
    r.rival_events.emplace();
    for (const auto& e : j["rival_events"]) r.rival_events->push_back(e.get<RivalToast>());
  }
  if (j.is_object() && j.contains("stage_up") && j["stage_up"].is_object()) r.stage_up = j["stage_up"].get<StageUp>();
  if (j.is_object() && j.contains("resident_success")) r.resident_success = j["resident_success"];
  r.hotel_cost = get_opt(j, "hotel_cost");
  r.streaming_earned = get_opt(j, "streaming_earned");
  if (j.is_object() && j.contains("streaming_streams") && j["streaming_streams"].is_number())
    r.streaming_streams = jint(j, "streaming_streams");
  if (j.is_object() && j.contains("streaming_breakdown")) r.streaming_breakdown = j["streaming_breakdown"];
  if (j.is_object() && j.contains("skill_points_earned") && j["skill_points_earned"].is_number())
    r.skill_points_earned = static_cast<int>(jint(j, "skill_points_earned"));
}

// Finds or creates: an unknown name is appended with a default result, which keeps the entries in
// the order of first use. Asking for a name through this operator therefore changes the container;
// use find to look without adding.
WeekResult& WeekResults::operator[](const std::string& name) {
  if (WeekResult* r = find(name)) return *r;
  entries_.emplace_back(name, WeekResult{});
  return entries_.back().second;
}

// Linear search by exact name, returning null when the name is not listed. The pointer refers to
// the stored entry itself, not to a copy.
const WeekResult* WeekResults::find(const std::string& name) const {
  for (const auto& [n, r] : entries_)
    if (n == name) return &r;
  return nullptr;
}

WeekResult* WeekResults::find(const std::string& name) {
  for (auto& [n, r] : entries_)
    if (n == name) return &r;
  return nullptr;
}

// ---------------------------------------------------------------- the step

// What the hooks of one player's week share.
struct WeekContext {
  // Holds references only, so the game state, player and result must outlive the context.
  // process_week_end builds a new one per player, which is why the running sums below start at
  // zero without any reset.
  WeekContext(GameState& g, Player& pl, WeekResult& res) : gs(g), p(pl), r(res) {}
  GameState& gs;
  Player& p;
  WeekResult& r;
  double booking_factor = 1.0;  // the market's fee factor of this week
  bool year_end = false;        // the last week of a year
  int stage_before = 0;         // the stage as the week began
  double track_income = 0.0;    // the released tracks' income of the week
  double rent_charged = 0.0;    // month end: what was charged
  double software_charged = 0.0;
  std::optional<FinanceHistoryEntry> history_entry;  // filed once the whole week has run

  // Asks the player again on each call and stores nothing, so a hook sees the plan as it is at
  // that moment, including what an earlier hook may have changed.
  const WeekPlan& plan() const { return p.active_plan(); }
  int networking_hours() const { return plan().networking; }
  void note(const std::string& text, const std::string& type) { r.events.emplace_back(text, type); }
  void add_notes(const std::vector<EventNote>& notes) { r.events.insert(r.events.end(), notes.begin(), notes.end()); }
};

namespace {

// The function-local static is created on first use, so setting a probe does not depend on the
// initialisation order of other globals. An empty function means no probe, and run_hook tests for
// that before calling.
WeekHookProbe& probe() {
  static WeekHookProbe p;
  return p;
}

void console_line(const std::string& line) { std::cout << line << std::endl; }

std::string money_text(double amount) { return fmt_money(amount); }

// ---- hooks, in the order they run

// The stage as the week began: what the last stage check left, else the stored stage.
void remember_week_start_stage(WeekContext& c) {
  auto it = c.gs._week_start_stage.find(c.p.name);
  c.stage_before = it != c.gs._week_start_stage.end() ? it->second : c.p.stage;
}

// Creates the network only when the player has none, so existing contacts are not replaced. It
// stands near the top of the table because contact_network, booking_offers and other later hooks
// look the network up.
void add_missing_fields(WeekContext& c) {
  init_skill_tree(c.p);
  if (!get_network(c.p)) init_network_for_player(c.p);
}

// Charges the monthly costs, in the last week of a month only. The distributor fee depends on the
// money at hand; rent and software are taken regardless, so the balance can go below zero here.
void month_end(WeekContext& c) {
  if (!c.gs.is_month_end()) return;
  Player& p = c.p;
  double software = 0.0;
  for (const auto& row : get_software_catalog())
    if (p.owns_software(row.id)) software += row.monthly;

  double distributor = 0.0;
  if (p.distributor) {
    // The catalog is kept in a local because row points into it; it has to stay alive until the
    // name and price have been used.
    const auto catalog = get_distributor_catalog();
    if (const DistributorRow* row = find_row(catalog, *p.distributor)) {
      // Tested against the money before rent and software are taken. With 30 in hand and a fee of
      // 50 the subscription is cancelled and nothing is charged for it; with exactly 50 it is kept
      // and paid, even if the rent then pushes the balance below zero.
      if (p.money < row->monthly) {
        p.distributor.reset();
        c.note(t("ev_dist_cancelled"), "bad");
      } else {
        distributor = row->monthly;
        log_transaction(p, -distributor, "Musik", row->name + " Abo");
      }
    }
  }

  const double rent = month_rent(p, c.gs.current_year());
  // One deduction covers all three costs, while each is logged separately. The distributor fee was
  // logged above, so it must not be logged again here.
  p.money -= rent + software + distributor;
  if (rent > 0) log_transaction(p, -rent, "Miete", "Monatsmiete & Lebenshaltung");
  if (software > 0) log_transaction(p, -software, "Software", "Monatliche Software-Abos");
  // Kept in the context for week_finance, which runs much later and should show what was really
  // charged, not a rent worked out anew.
  c.rent_charged = rent;
  c.software_charged = software;

  p.fan_churn();
  p.gigs_this_month = 0;
}

void loans_wear_blacklists(WeekContext& c) {
  c.add_notes(process_loans(c.p));
  c.add_notes(tick_equipment_wear(c.p, c.gs));
  update_blacklists(c.p);
}

// Turns planned hours into reputation, with a threshold for each kind. Four hours of networking
// give 4 / 13 = 0.31 and three of social give 3 * 0.06 = 0.18, together 0.49; three hours of
// networking give nothing. A burned-out player gains nothing, and the sum stops at 100. The
// consequences are checked afterwards, so they see the new value.
void plan_reputation(WeekContext& c) {
  const int networking = c.networking_hours();
  const int social = c.plan().social;
  double bonus = 0.0;
  if (networking >= 4) bonus += round_half_even(networking / 13.0, 2);
  if (social >= 3) bonus += round_half_even(social * 0.06, 2);
  if (bonus > 0 && !c.p.is_burned_out) c.p.reputation = std::min(100.0, c.p.reputation + bonus);
  c.add_notes(check_reputation_consequences(c.p, c.gs));
}

void resident_club_cycle(WeekContext& c) { refresh_resident_club_cycle(c.p); }

void training_and_burnout(WeekContext& c) {
  Player& p = c.p;
  p.apply_skill_training();
  // A player without the week-start count (a rival) played no gigs this week.
  int64_t gigs_this_week = 0;
  // The week's gigs are the difference between the total and the count at the start of the week,
  // for example 42 - 40 = 2. The lower bound of 0 keeps a start count above the total from
  // producing a negative number.
  if (p.rt.gigs_at_week_start) gigs_this_week = std::max<int64_t>(0, p.gigs_played - *p.rt.gigs_at_week_start);
  const bool collapsed = p.calculate_burnout(static_cast<int>(gigs_this_week));
  // A collapse takes precedence over the vacation note, so at most one of the two appears. Both
  // texts are built before tick_burnout runs and show the values from before that tick.
  if (collapsed)
    c.note(t("burnout_weeks", {{"weeks", p.burnout_weeks_left}}), "bad");
  else if (p.rt.on_vacation)
    c.note(t("ev_vacation_week", {{"pct", p.burnout_risk}}), "good");
  p.tick_burnout();
}

// Ages each released track by one week and adds up what it earned. Nothing is paid yet: the sum
// waits in the context so that stream_cut can lower it before pay_track_income books it. Calling
// this twice in a week would age the tracks twice.
void released_tracks(WeekContext& c) {
  double income = 0.0;
  for (auto& track : c.p.tracks)
    if (track && track->released) income += track->tick_week(c.gs.current_week);
  c.track_income = income;
}

void stream_cut(WeekContext& c) {
  Player& p = c.p;
  // The cut is a share of the income: 0.3 on 1000 leaves 700. The counter drops after the cut is
  // applied, so the last week is still reduced, and the note that it is over appears in that same
  // week.
  if (p.stream_cut > 0 && p.stream_cut_weeks > 0) {
    c.track_income -= c.track_income * p.stream_cut;
    p.stream_cut_weeks -= 1;
    if (p.stream_cut_weeks == 0) {
      p.stream_cut = 0.0;
      p.stream_cut_weeks = 0;
      c.note(t("dilemma_stream_cut_over"), "good");
    }
  }
}

// Counts down and opens the lock when the counter reaches 0. Since this runs before
// booking_offers, a lock that ends this week is already off when the new offers are generated.
void booking_lock(WeekContext& c) {
  Player& p = c.p;
  if (p.booking_lock && p.booking_lock_weeks > 0) {
    p.booking_lock_weeks -= 1;
    if (p.booking_lock_weeks == 0) {
      p.booking_lock = false;
      c.note(t("dilemma_booking_lock_over"), "good");
    }
  }
}

// The virality check goes first, so the plateau works on the fans as that check left them.
void virality_and_plateau(WeekContext& c) {
  c.add_notes(check_virality(c.p, c.gs));
  apply_fan_plateau(c.p);
}

void library_hype(WeekContext& c) {
  const int week = c.gs.current_week;
  const std::string trend = c.gs.market ? c.gs.market->trend_genre : std::string();
  for (auto& e : c.p.music_library) {
    // An entry without a purchase week counts as bought now, giving age 0, and is skipped. So is
    // one bought this week: hype starts to fall one week after the purchase.
    const int age = week - static_cast<int>(e.week_bought.value_or(week));
    if (age <= 0) continue;
    // Hype falls by 0.003 a week up to age 12 and by 0.005 after that; the trend genre slows the
    // loss to 70 percent. An entry at 0.5 and age 5 goes to 0.497, or with the trend to 0.4979,
    // which is stored as 0.498. A missing hype counts as 0.5, and the value never drops below
    // 0.05.
    double decay = age <= 12 ? 0.003 : 0.005;
    if (c.gs.market && e.style == trend) decay *= 0.7;
    e.hype = round_half_even(std::max(0.05, e.hype.value_or(0.5) - decay), 3);
  }
}

// Assigns rather than adds, so it must run before tour_stops, which adds tour fees to the same
// column, and before reset_week_gig_income clears the source.
void gig_income(WeekContext& c) { c.r.finance.gig_income = c.p.rt.week_gig_income; }

// Pays what is left of the track income after stream_cut. With an active label contract the full
// amount goes to the contract's tick, and the player gets the rest after the royalty: 1000 at a
// cut of 0.2 pays 800.
void pay_track_income(WeekContext& c) {
  Player& p = c.p;
  double paid = c.track_income;
  LabelContract* contract = get_label_contract(p);
  if (contract && contract->active) {
    LabelWeek week = contract->tick_week(p, c.track_income);
    c.add_notes(week.events);
    paid = c.track_income * (1 - contract->royalty_cut);
    // The contract was active on entry, so being inactive now means it ended during this tick. The
    // cut above still applies to this final week, and the news goes out once because the next week
    // no longer enters the branch.
    if (!contract->active) {
      TArgs args{{"label", contract->label_name}};
      c.gs.add_news(t("news_contract_ended", args), &p, "neutral", "news_contract_ended", args);
    }
  }
  p.money += paid;
  p.total_earned += paid;
  if (paid > 0) log_transaction(p, paid, "Track", "Track-Einnahmen");
  c.r.finance.track_income = paid;
  c.r.income = paid;
}

// Moves the pending fees into the finance record and the notes. The player's money is left alone
// here, since the fees were already paid on delivery.
void remix_fees(WeekContext& c) {
  const double fees = take_pending_remix_income(c.p);
  if (fees > 0) {
    c.r.finance.remix_income = fees;
    c.note(t("ev_remix_fee", {{"amount", money_text(fees)}}), "good");
  }
}

void city_reputation(WeekContext& c) {
  Player& p = c.p;
  if (!p.city_rep) return;
  const std::string city = p.current_city.value_or(HOME_CITY);
  const int networking = c.networking_hours();
  // Integer division: 4 to 7 networking hours give 1 point and 8 give 2. Below 4 hours nothing is
  // added. Points go to the current city, or to the home city when none is set.
  if (networking >= 4) p.city_rep->add(city, networking / 4);
  if (c.plan().social >= 3) p.city_rep->add(city, 1);
}

void tour_stops(WeekContext& c) {
  Player& p = c.p;
  Tour* tour = get_active_tour(p);
  if (!tour || !tour->active) return;
  for (size_t i = 0; i < tour->stops.size(); ++i) {
    // Takes stops that are due or overdue and not yet played, so a stop missed in an earlier week
    // is caught up now. The loop goes by index because play_stop is addressed by index.
    if (tour->stops[i].played || tour->stops[i].week > c.gs.current_week) continue;
    // Skill sets the middle and chance moves it by up to 0.15: a skill of 60 gives 0.45 to 0.75.
    // The clamp holds the value between 0.1 and 1.0, so a beginner never draws 0 and an expert
    // never more than a full house.
    const double crowd = std::clamp(p.skill_djing / 100.0 + rng().uniform(-0.15, 0.15), 0.1, 1.0);
    std::optional<TourStopOutcome> out = tour->play_stop(i, crowd, p);
    if (!out) continue;
    const TourStop& stop = tour->stops[i];
    const std::string result = stop.result.value_or("");
    const std::string text = t("news_tour_stop", {{"city", stop.city},
                                                   {"result", to_upper(result)},
                                                   {"fee", stop.fee},
                                                   {"travel", stop.travel_cost}});
    c.note(text, result == "great" ? "good" : "neutral");
    c.gs.add_news(p.name + ": " + text, &p, "good");
    // A stop whose travel costs reach or exceed its fee adds nothing to the gig column; a fee of
    // 500 with 120 travel adds 380.
    const double net = static_cast<double>(stop.fee - stop.travel_cost);
    if (net > 0) c.r.finance.gig_income += net;
    if (out->completed) c.note(t("news_tour_done", {{"name", tour->name}, {"fans", out->bonus_fans}}), "good");
  }
  // Closes a tour whose end week has come if play_stop has not closed it already. It counts as
  // completed only when no stop is left unplayed.
  if (c.gs.current_week >= tour->end_week && tour->active) {
    tour->active = false;
    tour->completed = std::none_of(tour->stops.begin(), tour->stops.end(), [](const TourStop& s) { return !s.played; });
  }
}

// Clears out stale offers first, then adds this week's. The clean-up drops offers that are too old
// or come from a blacklisted venue; accepted ones stay regardless of both.
void booking_offers(WeekContext& c) {
  Player& p = c.p;
  const int week = c.gs.current_week;
  auto& offers = p.booking_offers;
  offers.erase(std::remove_if(offers.begin(), offers.end(),
                              [&](const Json& o) {
                                if (jbool(o, "accepted")) return false;
                                // The limit is inclusive: an offer from week 10 with a ttl of 5 is
                                // kept through week 15 and removed in week 16.
                                const bool fresh = week - jint(o, "week") <= jint(o, "ttl", 5);
                                const bool banned = p.blacklisted_venues.count(jstr(o, "venue_id")) > 0;
                                return !fresh || banned;
                              }),
               offers.end());

  const NetworkSystem* network = get_network(p);
  const double network_bonus = network ? network->get_booking_bonus(p) : 1.0;
  for (BookingOffer& o : generate_booking_offers(c.gs, p)) {
    if (p.blacklisted_venues.count(o.venue_id)) continue;
    // The market factor and the network bonus multiply: 400 * 1.1 * 1.05 comes to about 462. Each
    // fee is scaled once, on entry; offers already in the list keep theirs.
    o.fee = whole(static_cast<double>(o.fee) * c.booking_factor * network_bonus);
    offers.push_back(o);
  }
}

void random_events(WeekContext& c) {
  RandomEventsOutcome out = simulate_random_events(c.gs, c.p);
  c.add_notes(out.notes);
  c.r.finance.merch_income = out.merch_income;
}

// Advances the shared chart from the human's turn only, so the rivals' turns do not age it again.
// The hype gained from ten or more social hours is added before the tick and so counts in this
// week's ranking.
void charts(WeekContext& c) {
  if (!c.p.is_human || !c.gs.chart_system) return;
  ChartSystem& chart = *c.gs.chart_system;
  if (c.plan().social >= 10)
    for (auto& e : chart.entries)
      if (is_human_chart_entry(e)) e.hype = std::min(1.0, e.hype + 0.08);
  chart.tick_week(c.gs.players, c.gs.market.get(), BALANCE().hype_decay_mult);
  c.r.chart_position = chart.get_player_position(c.p);
  Json top = Json::array();
  for (const auto& e : chart.get_top(5)) top.push_back(e);
  c.r.chart_top5 = top;
}

// Stores the network's notes in their own list of the result, not among the general events, and
// also sends each to the news feed under the player's name.
void contact_network(WeekContext& c) {
  NetworkSystem* network = get_network(c.p);
  if (!network) return;
  c.r.network_events = network->tick_week(c.p, c.gs);
  for (const auto& n : c.r.network_events) c.gs.add_news(c.p.name + ": " + n.text, &c.p, n.type);
}

void rival_compete(WeekContext& c) {
  if (c.p.is_human) return;
  _ai_compete(c.gs, c.p);
  // The toasts are collected in the game state while the rival competes and are then moved into
  // its result. The clear is needed because a moved-from container has no guaranteed contents, and
  // leftovers would turn up in the next rival's result.
  c.r.rival_events = std::move(c.gs._rival_toasts);
  c.gs._rival_toasts.clear();
}

void press(WeekContext& c) {
  std::optional<PressArticle> article = _generate_press_article(c.gs, c.p);
  if (!article) return;
  c.r.press_articles.push_back(*article);
  c.p.add_press_mention("auto", article->text, true, c.gs.current_week);
  c.gs.add_news(t("press_prefix") + article->text, &c.p, "good");
}

// Empties the player's gig sum so that next week starts at zero. The figure survives in
// finance.gig_income, where gig_income put it earlier.
void reset_week_gig_income(WeekContext& c) { c.p.rt.week_gig_income = 0.0; }

void dilemma(WeekContext& c) {
  if (c.p.is_human) c.r.dilemma = get_random_dilemma(c.p, c.gs);
}

void achievements(WeekContext& c) {
  c.r.new_achievements = check_achievements(c.p, c.gs);
  for (const auto& a : c.r.new_achievements) {
    TArgs args{{"name", c.p.name}, {"icon", jstr(a, "icon")}, {"ach", jstr(a, "name")}};
    c.gs.add_news(t("news_achievement", args), &c.p, "good", "news_achievement", args);
  }
}

void rival_meets_contact(WeekContext& c) {
  if (c.p.is_human) return;
  NetworkSystem* network = get_network(c.p);
  if (!network) return;
  std::vector<NPC*> locked;
  for (NPC* n : network->get_available(c.p.reputation))
    if (n && !n->unlocked) locked.push_back(n);
  // The draw is made only when somebody is still locked, so a rival with no one left to meet uses
  // no random number. On a hit, at 15 percent, the first locked contact in the list is the one
  // met.
  if (!locked.empty() && rng().chance(0.15)) network->meet_npc(locked.front()->name);
}

void rival_turn(WeekContext& c) {
  if (c.p.is_human) return;
  auto it = c.gs.ai_controllers.find(c.p.name);
  if (it == c.gs.ai_controllers.end() || !it->second) return;
  AIPlayer& ctrl = *it->second;
  // Lends the rival's controller the result of this week, so that its turn can write into it.
  ctrl.week_result = &c.r;
  // Clears the borrowed pointer however the turn ends. The result is a local of process_week_end,
  // so a pointer left behind after an exception would dangle.
  struct Reset {
    AIPlayer& a;
    ~Reset() { a.week_result = nullptr; }
  } reset{ctrl};
  ctrl.execute_turn(c.gs);
}

void year_report(WeekContext& c) {
  if (c.p.is_human && c.year_end) c.r.year_report = generate_year_report(c.p, c.gs, c.gs.current_year());
}

void own_label(WeekContext& c) {
  OwnLabel* label = get_own_label(c.p);
  if (!label || !label->active) return;
  for (const EventNote& n : label->tick_week(c.p, c.gs.current_week)) {
    // Label money arrives disguised as notes; those go into the finance columns and are not shown
    // as events. value_or(0.0) adds them up from zero, while a label without such notes leaves
    // both columns absent.
    if (n.label_finance) {
      c.r.finance.label_income = c.r.finance.label_income.value_or(0.0) + n.label_income;
      c.r.finance.label_costs = c.r.finance.label_costs.value_or(0.0) + n.label_costs;
    } else {
      c.r.events.push_back(n);
    }
  }
}

void own_events(WeekContext& c) {
  for (PlannedEvent* ev : get_planned_events(c.p)) {
    // Runs planned events whose week has come or already passed. The status test keeps events in
    // any other state from being run.
    if (!ev || ev->status != "planned" || ev->week_planned > c.gs.current_week) continue;
    ev->execute(c.p, c.gs);
    const std::string text = ev->result_text();
    const std::string type = ev->profit >= 0 ? "good" : "bad";
    c.gs.add_news(c.p.name + ": " + text, &c.p, type);
    c.note(text, type);
    // A break-even event leaves the column unset although its note reads "good". A loss is added
    // as a negative amount, so 300 and -100 in one week show as 200.
    if (ev->profit != 0) c.r.finance.event_income = c.r.finance.event_income.value_or(0.0) + ev->profit;
  }
}

}  // namespace

// The week's transactions summed by category. Every category without a column of
// its own goes to other_in / other_out, so that net is the whole change of money.
static FinanceHistoryEntry build_finance_history_entry(const GameState& gs, const Player& p, const WeekFinance& f) {
  FinanceHistoryEntry e;
  e.week = gs.current_week;
  e.year = gs.current_year();
  e.week_in_year = gs.current_week_in_year();
  // Merchandise may be logged under the translated column title, so that title is accepted beside
  // the fixed names. The other categories are matched by exact spelling; a misspelt one would land
  // in other_in or other_out.
  const std::string merch_column = t("fin_col_merch");
  double track = 0.0, label = 0.0;
  for (const TransactionEntry& tx : p.rt.week_transactions) {
    const double a = tx.amount;
    const std::string& c = tx.category;
    if (a > 0) {
      if (c == "Gig")
        e.gig_income += a;
      else if (c == "Track" || c == "Release")
        track += a;
      else if (c == "Resident")
        e.resident += a;
      else if (c == "Merch" || c == "Brand" || c == merch_column)
        e.merch += a;
      else if (c == "Label")
        label += a;
      else if (c == "Streaming")
        e.streaming += a;
      else
        e.other_in += a;
    } else if (a < 0) {
      // Expenses have negative amounts and are negated here, so the cost columns hold positive
      // numbers: a rent logged as -800 becomes 800. Entries of exactly 0 match neither branch.
      if (c == "Miete")
        e.rent += -a;
      else if (c == "Software" || c == "Distributor")
        e.sw_costs += -a;
      else if (c == "Kredit")
        e.loan_costs += -a;
      else if (c == "Ausrüstung")
        e.equip_costs += -a;
      else
        e.other_out += -a;
    }
  }
  // Remix fees were paid on delivery and arrive through the pending week income.
  e.remix_income = f.remix_income.value_or(0.0);
  e.streaming += f.streaming_earned.value_or(0.0);
  // Label money has no column of its own and is shown with the tracks, while the total below adds
  // the two parts separately. With 800 from tracks and 200 from the label the column shows 1000
  // and the total also counts 1000, not 1200.
  e.track_income = track + label;
  e.total_in = e.gig_income + track + e.resident + e.merch + label + e.remix_income + e.streaming + e.other_in;
  e.total_out = e.rent + e.sw_costs + e.loan_costs + e.equip_costs + e.other_out;
  e.net = e.total_in - e.total_out;
  e.balance = p.money;
  return e;
}

namespace {

// Builds the week's finance record from what the earlier hooks left. The history entry is only
// prepared here, and it must be built before the transaction list is cleared, as it is summed from
// that list.
void week_finance(WeekContext& c) {
  Player& p = c.p;
  WeekFinance& f = c.r.finance;
  // Outside a month end both columns keep their defaults, since month_end has charged nothing.
  if (c.gs.is_month_end()) {
    f.rent = c.rent_charged;
    f.sw_costs = c.software_charged;
  }
  f.loan_costs = get_weekly_loan_payments(p);
  f.total_in = f.gig_income + (f.streaming_earned ? *f.streaming_earned : f.track_income) + f.merch_income +
               f.resident_income + f.remix_income.value_or(0) + f.event_income.value_or(0) +
               f.label_income.value_or(0);
  f.total_out = f.rent + f.sw_costs + f.loan_costs + f.label_costs.value_or(0);

  if (p.is_human) c.history_entry = build_finance_history_entry(c.gs, p, f);
  // Rivals keep no finance history, but their week list is emptied all the same.
  p.rt.week_transactions.clear();
}

void label_demos(WeekContext& c) { answer_label_demos(c.gs, c.p, c.r); }

// Compares the stage the player qualifies for now with the one from the start of the week, so a
// rise is announced even if p.stage was already changed in between.
void stage_check(WeekContext& c) {
  Player& p = c.p;
  const StageRow& row = p.get_stage_data();
  const auto& stages = STAGES();
  int index = 0;
  // Finds the row's position in the stage table, by address or by id. Without a match the index
  // stays 0, the first stage.
  for (size_t i = 0; i < stages.size(); ++i)
    if (&stages[i] == &row || stages[i].id == row.id) {
      index = static_cast<int>(i);
      break;
    }
  if (index > c.stage_before) {
    p.stage = index;
    // The 5 bonus points are added after the stage was worked out, so if they lift the player
    // across another threshold, that shows at the next check.
    p.reputation = std::min(100.0, p.reputation + 5);
    TArgs args{{"name", p.name}, {"stage", row.name}};
    c.gs.add_news(t("news_stage_up_feed", args), &p, "good", "news_stage_up_feed", args);
    StageUp up;
    up.old_stage = c.stage_before;
    up.new_stage = index;
    up.name = row.name;
    up.desc = "";
    up.color = row.color.empty() ? "#FA4C29" : row.color;
    c.r.stage_up = up;
  } else {
    p.stage = index;  // a fall is not announced
  }
  // Saved by name for remember_week_start_stage, which reads it as next week's starting stage.
  // Without this line the same rise could be announced again.
  c.gs._week_start_stage[p.name] = p.stage;
}

void resident_answers(WeekContext& c) { answer_resident_applications(c.gs, c.p, c.r); }

void probe_gigs(WeekContext& c) { evaluate_probe_gigs(c.gs, c.p, c.r); }

void skill_effects(WeekContext& c) {
  Player& p = c.p;
  c.add_notes(apply_weekly_skill_effects(p));
  // The skill effects above apply to rivals too; the income bonus from here on is for the human
  // only.
  if (!p.is_human) return;
  const double mult = superstar_income_mult(p);
  if (mult <= 1.0) return;
  const WeekFinance& f = c.r.finance;
  // Track income is not part of the base. A base of 2000 with a multiplier of 1.25 gives a bonus
  // of 500, which is reduced to a whole amount before it is paid.
  const double base = f.gig_income + f.streaming_earned.value_or(0) + f.resident_income + f.merch_income;
  const int64_t bonus = whole(base * (mult - 1));
  if (bonus > 0) {
    p.money += static_cast<double>(bonus);
    p.total_earned += static_cast<double>(bonus);
    log_transaction(p, static_cast<double>(bonus), "Bonus", "Superstar-Bonus");
    c.note(t("ev_superstar_bonus", {{"amount", money_text(static_cast<double>(bonus))}}), "good");
  }
}

// Gathers three kinds of travel cost in the finance record. Money is deducted here for the hotel
// alone; for trips and second homes the hook only records the costs that the called functions
// report.
void travel(WeekContext& c) {
  Player& p = c.p;
  WeekFinance& f = c.r.finance;
  init_travel(p);
  for (const EventNote& n : process_travel_week(p, c.gs)) {
    if (n.is_travel_cost)
      f.travel_cost = f.travel_cost.value_or(0.0) + n.cost;
    else
      c.r.events.push_back(n);
  }
  const double hotel = calc_weekly_hotel_cost(p);
  if (hotel > 0) {
    p.money -= hotel;
    log_transaction(p, -hotel, "Reise", "Hotel");
    c.r.hotel_cost = hotel;
    f.hotel_cost = f.hotel_cost.value_or(0.0) + hotel;
  }
  const std::vector<EventNote> rents = process_second_home_costs(p, c.gs);
  if (!rents.empty()) {
    double sum = 0.0;
    for (const EventNote& n : rents) sum += n.cost;
    f.second_home_rent = f.second_home_rent.value_or(0.0) + sum;
  }
}

void streaming(WeekContext& c) {
  Player& p = c.p;
  init_remix_system(p);
  const StreamingWeek week = calc_weekly_streaming(p);
  // A week without earnings leaves the streaming fields unset, so readers must treat them as
  // optional.
  if (week.earned <= 0) return;
  // The skill bonus raises the whole sum and the remix share alike. With 100 earned, 30 of it from
  // remixes, and a bonus of 0.2, the result reports 120 while 36 is added to the player's money.
  const double mult = 1 + get_skill_bonuses(p).streaming_bonus;
  const double earned = round_half_even(week.earned * mult, 2);
  double remix = 0.0;
  for (const StreamingLine& l : week.lines)
    if (l.type == "remix") remix += l.earned;
  remix = round_half_even(remix * mult, 2);
  if (remix > 0) {
    // Track streams were paid with the track income; only the remix share is new money.
    p.money += remix;
    p.total_earned += remix;
    log_transaction(p, remix, "Streaming", "Remix-Streams");
  }
  c.r.streaming_earned = earned;
  c.r.finance.streaming_earned = earned;
  c.r.streaming_streams = week.streams;
  Json lines = Json::array();
  for (const StreamingLine& l : week.lines) lines.push_back(l);
  c.r.streaming_breakdown = lines;
  c.note(t("ev_streaming", {{"streams", week.streams}, {"amount", money_text(earned)}}), "good");
}

void skill_points(WeekContext& c) {
  const int points = process_weekly_skill_points(c.p, c.gs, nullptr);
  if (points > 0) c.r.skill_points_earned = points;
}

void count_week(WeekContext& c) { c.p.weeks_played += 1; }

// Catches its own failures and therefore needs no guard tag; unlike a guarded hook it prints
// nothing.
void running_highscore(WeekContext& c) {
  if (!c.p.is_human) return;
  try {
    save_highscore(c.p, c.gs, "laufend");
  } catch (...) {
    // The running entry is a courtesy; a failure never disturbs the week.
  }
}

}  // namespace

// The table is built once, on the first call. Before moving a row, check what the hook reads:
// remember_week_start_stage must precede stage_check, month_end must precede week_finance, and
// gig_income must come before both tour_stops and reset_week_gig_income. An empty third column
// means that a failure undoes the whole week.
const std::vector<WeekHook>& week_hooks() {
  static const std::vector<WeekHook> hooks = {
      {"remember_week_start_stage", remember_week_start_stage, ""},
      {"add_missing_fields", add_missing_fields, ""},
      {"month_end", month_end, ""},
      {"loans_wear_blacklists", loans_wear_blacklists, ""},
      {"plan_reputation", plan_reputation, ""},
      {"resident_club_cycle", resident_club_cycle, ""},
      {"training_and_burnout", training_and_burnout, ""},
      {"released_tracks", released_tracks, ""},
      {"stream_cut", stream_cut, ""},
      {"booking_lock", booking_lock, ""},
      {"virality_and_plateau", virality_and_plateau, ""},
      {"library_hype", library_hype, ""},
      {"gig_income", gig_income, ""},
      {"pay_track_income", pay_track_income, ""},
      {"remix_fees", remix_fees, ""},
      {"city_reputation", city_reputation, ""},
      {"tour_stops", tour_stops, ""},
      {"booking_offers", booking_offers, ""},
      {"random_events", random_events, ""},
      {"charts", charts, "[ChartSystem]"},
      {"contact_network", contact_network, ""},
      {"rival_compete", rival_compete, ""},
      {"press", press, ""},
      {"reset_week_gig_income", reset_week_gig_income, ""},
      {"dilemma", dilemma, ""},
      {"achievements", achievements, ""},
      {"rival_meets_contact", rival_meets_contact, ""},
      {"rival_turn", rival_turn, ""},
      {"year_report", year_report, ""},
      {"own_label", own_label, ""},
      {"own_events", own_events, ""},
      {"week_finance", week_finance, ""},
      {"label_demos", label_demos, ""},
      {"stage_check", stage_check, ""},
      {"resident_answers", resident_answers, "[Resident]"},
      {"probe_gigs", probe_gigs, "[Resident Probe-Gig]"},
      {"skill_effects", skill_effects, "[SkillEffects]"},
      {"travel", travel, "[Travel]"},
      {"streaming", streaming, "[Streaming]"},
      {"skill_points", skill_points, "[Skill-Punkte]"},
      {"count_week", count_week, ""},
      {"running_highscore", running_highscore, ""},
  };
  return hooks;
}

void set_week_hook_probe(WeekHookProbe p) { probe() = std::move(p); }

// The increase is linear, not compound, and starts in year 2. Costs of 1000 with a yearly increase
// of 0.05 give 1000 in year 1 and 1100 in year 3.
double month_rent(const Player& p, int year) {
  return p.monthly_costs * (1 + (year - 1) * BALANCE().rent_increase_yearly);
}

namespace {

void file_finance_history(Player& p, const FinanceHistoryEntry& e) {
  // A missing history, or one that is not a list, is replaced by an empty list so that push_back
  // works.
  if (!p.finance_history || !p.finance_history->is_array()) p.finance_history = Json::array();
  Json& list = *p.finance_history;
  list.push_back(e);
  // Cuts from the front, so the oldest entries go and the newest FINANCE_HISTORY_MAX stay. An
  // overlong list from a save is brought down to the limit in one go.
  if (list.size() > FINANCE_HISTORY_MAX)
    list.erase(list.begin(), list.begin() + static_cast<long>(list.size() - FINANCE_HISTORY_MAX));
}

// Runs the probe and then the hook, with or without a guard. A guarded failure is printed and ends
// there: what the hook had changed before it threw stays in place, since the snapshot is not used
// for it. Guarded hooks should therefore tolerate stopping halfway.
void run_hook(const WeekHook& hook, WeekContext& c) {
  if (!*hook.guard_tag) {
    if (probe()) probe()(hook.name, c.p);
    hook.fn(c);
    return;
  }
  try {
    if (probe()) probe()(hook.name, c.p);
    hook.fn(c);
  } catch (const std::exception& e) {
    console_line(std::string(hook.guard_tag) + " " + e.what());
  } catch (...) {
    console_line(std::string(hook.guard_tag) + " unbekannter Fehler");
  }
}

}  // namespace

WeekResults process_week_end(GameState& gs) {
  TableScope tables;
  // Must be taken before the market tick, the first change of the week, and declared outside the
  // try block so that the catch handler can still reach it.
  WeekSnapshot snapshot(gs);
  try {
    double booking_factor = 1.0;
    if (gs.market) {
      gs.market->tick_week(gs.players);
      // Read once, after the market has moved, so all players of this week are scaled by the same
      // factor.
      booking_factor = gs.market->get_fee_modifier();
    }
    // Worked out before the tail advances the week; afterwards the last week of a year would no
    // longer be recognised.
    const bool year_end = gs.current_week_in_year() == WEEKS_PER_YEAR;

    WeekResults results;
    std::vector<std::pair<Player*, FinanceHistoryEntry>> histories;
    for (auto& player : gs.players) {
      WeekResult result;
      WeekContext c{gs, *player, result};
      c.booking_factor = booking_factor;
      c.year_end = year_end;
      for (const WeekHook& hook : week_hooks()) run_hook(hook, c);
      // The entry is copied out because the context ends with this pass of the loop. It is filed
      // only after the last player is done.
      if (c.history_entry) histories.emplace_back(player.get(), *c.history_entry);
      results[player->name] = std::move(result);
    }
    // Every player's week has run: the finance records can be filed.
    for (const auto& [p, e] : histories) file_finance_history(*p, e);

    // Stands inside the try block, so an exception from the tail would undo the players' weeks as
    // well.
    run_week_tail(gs);
    return results;
  } catch (...) {
    // Restores first and then rethrows the original exception, so the caller learns of the failure
    // with the state already put back.
    snapshot.restore();
    throw;
  }
}

}  // namespace mv
