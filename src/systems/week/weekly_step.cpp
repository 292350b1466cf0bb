/*
 * Runs one game week for every player as a fixed sequence of hooks. process_week_end takes a
 * snapshot, moves the market on and then gives each player a WeekContext, through which hooks hand
 * values to later ones, such as the track income that is first summed, then cut, then paid. A hook
 * without a guard tag that throws undoes the whole week and passes the error on; a guarded one is
 * logged and skipped. Work that needs all players' results, such as filing finance records and
 * telling victims what rivals did, waits until the last player is through.
 */
#include "systems/week/weekly_step.h"

#include <algorithm>
#include <cmath>

#include "base/console.h"
#include "base/lang.h"
#include "base/rng.h"
#include "base/text.h"
#include "data/player.h"
#include "data/saved_ranges.h"
#include "data/user_content.h"
#include "data/world.h"
#include "systems/career/achievements.h"
#include "systems/career/highscores.h"
#include "systems/career/label/label_contract.h"
#include "systems/career/label/label_contract_mechanics.h"
#include "systems/career/label/own_label.h"
#include "systems/career/network.h"
#include "systems/career/residency/residency.h"
#include "systems/career/rival_pressure.h"
#include "systems/career/skills.h"
#include "systems/career/year_report.h"
#include "systems/common/finance.h"
#include "systems/common/week_context.h"
#include "systems/economy/loans.h"
#include "systems/game_state.h"
#include "systems/gigs/bookings.h"
#include "systems/gigs/own_event_mechanics.h"
#include "systems/gigs/own_events.h"
#include "systems/music/charts.h"
#include "systems/music/market.h"
#include "systems/music/release_events.h"
#include "systems/music/remix.h"
#include "systems/rivals/rival.h"
#include "systems/table_cache.h"
#include "systems/week/balance.h"
#include "systems/week/career_answers.h"
#include "systems/week/decisions.h"
#include "systems/week/stats.h"
#include "systems/week/week_finance.h"
#include "systems/week/week_snapshot.h"
#include "systems/world/tours.h"
#include "systems/world/travel.h"

namespace mv {

// ---------------------------------------------------------------- the step

namespace {

// Holds the one probe for the process, created on first use. It is empty until set_week_hook_probe
// fills it, so run_hook tests it before each call.
WeekHookProbe& probe() {
  static WeekHookProbe p;
  return p;
}

// ---- hooks, in the order they run

// The stage as the week began: what the last stage check left, else the stored stage.
void remember_week_start_stage(WeekContext& c) {
  // stage_check compares against this value late in the step and then stores the new stage for
  // next week. Using find keeps a first lookup from adding an entry with stage 0.
  auto it = c.gs._week_start_stage.find(c.p.name);
  c.stage_before = it != c.gs._week_start_stage.end() ? it->second : c.p.stage;
}

void add_missing_fields(WeekContext& c) {
  init_skill_tree(c.p);
  // Created only when missing, so contacts already met are kept. Runs early because later hooks
  // work on the network.
  if (!get_network(c.p)) init_network_for_player(c.p);
}

void loans_wear_blacklists(WeekContext& c) {
  c.add_notes(process_loans(c.p));
  c.add_notes(tick_equipment_wear(c.p, c.gs));
  // The blacklists are brought up to date before booking_offers filters by them.
  update_blacklists(c.p);
}

void plan_reputation(WeekContext& c) {
  const int networking = c.networking_hours();
  const int social = c.plan().social;
  double bonus = 0.0;
  // 8 hours of networking give 0.62 and 5 of social 0.3, together 0.92 reputation. Reputation
  // stops at 100, and a burned-out player gains nothing from the plan.
  if (networking >= 4) bonus += round_half_even(networking / 13.0, 2);
  if (social >= 3) bonus += round_half_even(social * 0.06, 2);
  if (bonus > 0 && !c.p.is_burned_out) c.p.reputation = std::min(100.0, c.p.reputation + bonus);
  // Runs whether or not there was a bonus, on the reputation as it stands after it.
  c.add_notes(check_reputation_consequences(c.p, c.gs));
}

void resident_club_cycle(WeekContext& c) { refresh_resident_club_cycle(c.p); }

void training_and_burnout(WeekContext& c) {
  Player& p = c.p;
  p.apply_skill_training();
  // A player without the week-start count (a rival) played no gigs this week.
  int64_t gigs_this_week = 0;
  // Held at 0 or above, so a count that ended up below its starting value cannot lower the load.
  if (p.rt.gigs_at_week_start) gigs_this_week = std::max<int64_t>(0, p.gigs_played - *p.rt.gigs_at_week_start);
  // The week's tour stops are played later in the step; they tire as any gig does.
  gigs_this_week += tour_stops_due(p, c.gs.current_week);
  const bool collapsed = p.calculate_burnout(static_cast<int>(gigs_this_week));
  // A collapse takes precedence over the vacation note, so the player gets one of the two at most.
  // The note is written before tick_burnout runs and so names the weeks as calculate_burnout left
  // them.
  if (collapsed)
    c.note(t("burnout_weeks", {{"weeks", p.burnout_weeks_left}}), "bad");
  else if (p.rt.on_vacation)
    c.note(t("ev_vacation_week", {{"pct", p.burnout_risk}}), "good");
  p.tick_burnout();
}

void released_tracks(WeekContext& c) {
  // A label's global distribution and running playlist campaigns reach more listeners.
  const double mult = track_stream_mult(c.p);
  double income = 0.0;
  for (auto& track : c.p.tracks) {
    // Empty slots and unreleased tracks neither age nor earn.
    if (!track || !track->released) continue;
    const double earned = track->tick_week(c.gs.current_week);
    // Scaling is skipped at a multiplier of exactly 1, where the track's own earnings stand as
    // they are.
    income += mult == 1.0 ? earned : scale_week_streams(*track, earned, mult);
  }
  // Only the context is filled here. stream_cut may still reduce the sum before pay_track_income
  // runs, so the three hooks must keep this order.
  c.track_income = income;
}

void stream_cut(WeekContext& c) {
  Player& p = c.p;
  if (p.stream_cut > 0 && p.stream_cut_weeks > 0) {
    // The cut is a fraction of the week's income: 0.25 on 400 leaves 300. The last week is still
    // cut in full before the counter reaches 0 and the cut is cleared.
    c.track_income -= c.track_income * p.stream_cut;
    p.stream_cut_weeks -= 1;
    if (p.stream_cut_weeks == 0) {
      p.stream_cut = 0.0;
      p.stream_cut_weeks = 0;
      c.note(t("dilemma_stream_cut_over"), "good");
    }
  }
}

void booking_lock(WeekContext& c) {
  Player& p = c.p;
  if (p.booking_lock && p.booking_lock_weeks > 0) {
    // Counted down before booking_offers runs, so a lock ending this week is already cleared when
    // the new offers are made.
    p.booking_lock_weeks -= 1;
    if (p.booking_lock_weeks == 0) {
      p.booking_lock = false;
      c.note(t("dilemma_booking_lock_over"), "good");
    }
  }
}

void virality_and_plateau(WeekContext& c) {
  c.add_notes(check_virality(c.p, c.gs));
  // Comes second, so it works on the fans check_virality has left.
  apply_fan_plateau(c.p);
}

void library_hype(WeekContext& c) {
  const int week = c.gs.current_week;
  const std::string trend = c.gs.market ? c.gs.market->trend_genre : std::string();
  for (auto& e : c.p.music_library) {
    // An entry without a purchase week gets age 0 and, like one bought this week, loses nothing.
    const int age = week - static_cast<int>(e.week_bought.value_or(week));
    if (age <= 0) continue;
    double decay = age <= 12 ? 0.003 : 0.005;
    if (c.gs.market && e.style == trend) decay *= 0.7;
    // A missing hype counts as 0.5, and the floor is 0.05. From 0.4, an entry aged 5 weeks drops
    // to 0.397, one aged 20 weeks to 0.395; in the trend genre the younger one loses 0.0021 and
    // rounds to 0.398.
    e.hype = round_half_even(std::max(0.05, e.hype.value_or(0.5) - decay), 3);
  }
}

// Copies the figure handed in through WeekInput into the finance record; no money moves here.
void gig_income(WeekContext& c) { c.r.finance.gig_income = c.gig_income; }

void city_reputation(WeekContext& c) {
  Player& p = c.p;
  if (!p.city_rep) return;
  const std::string city = p.current_city.value_or(HOME_CITY);
  const int networking = c.networking_hours();
  // Whole-number division: 4 to 7 hours add 1, 8 to 11 add 2. The points go to the city the player
  // is in before the tour and travel hooks run.
  if (networking >= 4) p.city_rep->add(city, networking / 4);
  if (c.plan().social >= 3) p.city_rep->add(city, 1);
}

void booking_offers(WeekContext& c) {
  Player& p = c.p;
  const int week = c.gs.current_week;
  auto& offers = p.booking_offers;
  offers.erase(std::remove_if(offers.begin(), offers.end(),
                              [&](const BookingOffer& o) {
                                // An accepted offer stays whatever its age or venue. Others last
                                // through their ttl: with a ttl of 2 in week 10, an offer from
                                // week 8 stays and one from week 7 goes.
                                if (o.accepted) return false;
                                const bool fresh = week - o.week <= o.ttl;
                                const bool banned = p.blacklisted_venues.count(o.venue_id) > 0;
                                return !fresh || banned;
                              }),
               offers.end());

  const double network_bonus = network_booking_bonus(p);
  for (BookingOffer& o : generate_booking_offers(c.gs, p)) {
    if (p.blacklisted_venues.count(o.venue_id)) continue;
    // Market and network factors are applied once, as the offer enters the list; 500 with factors
    // 1.1 and 1.2 becomes 660. Older offers keep the fee they came with.
    o.fee = whole(static_cast<double>(o.fee) * c.booking_factor * network_bonus);
    offers.push_back(std::move(o));
  }
}

void random_events(WeekContext& c) {
  RandomEventsOutcome out = simulate_random_events(c.gs, c.p);
  c.add_notes(out.notes);
  c.r.finance.merch_income = out.merch_income;
}

void charts(WeekContext& c) {
  // The chart is shared, so it moves on in the human's pass and not again for each rival.
  if (!c.p.is_human || !c.gs.chart_system) return;
  ChartSystem& chart = *c.gs.chart_system;
  // The lift comes before the tick, so this week's ranking already reflects it. Hype is capped at
  // 1.0.
  if (c.plan().social >= 10)
    for (auto& e : chart.entries)
      if (is_human_chart_entry(e)) e.hype = std::min(1.0, e.hype + 0.08);
  chart.tick_week(c.gs.players, c.gs.market.get(), BALANCE().hype_decay_mult);
  c.r.chart_position = chart.get_player_position(c.p);
  Json top = Json::array();
  for (const auto& e : chart.get_top(5)) top.push_back(e);
  c.r.chart_top5 = std::move(top);
}

void contact_network(WeekContext& c) {
  if (!get_network(c.p)) return;
  c.r.network_events = network_tick_week(c.p, c.gs);
  for (const auto& n : c.r.network_events) c.gs.add_news(c.p.name + ": " + n.text, &c.p, n.type);
}

void rival_compete(WeekContext& c) {
  if (c.p.is_human) return;
  // process_week_end reads these events after all players have run, to tell the victims.
  c.r.rival_events = _ai_compete(c.gs, c.p);
}

void press(WeekContext& c) {
  std::optional<PressArticle> article = _generate_press_article(c.gs, c.p);
  // A label's promotion support lifts the week's article chance by its press bonus.
  if (!article && promo_press_draw(c.p)) article = _generate_press_article(c.gs, c.p);
  if (!article) return;
  c.r.press_articles.push_back(*article);
  c.p.add_press_mention("auto", article->text, true, c.gs.current_week);
  c.gs.add_news(t("press_prefix") + article->text, &c.p, "good");
}

void dilemma(WeekContext& c) {
  if (c.p.is_human) c.r.dilemma = get_random_dilemma(c.p, c.gs);
}

void achievements(WeekContext& c) {
  c.r.new_achievements = check_achievements(c.p, c.gs);
  for (const auto& a : c.r.new_achievements) {
    TArgs args{{"name", c.p.name}, {"icon", a.icon}, {"ach", a.name}};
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
  // The chance is drawn only when someone is still locked; otherwise the random generator is not
  // touched. At 15 percent a week, the first locked contact in the list is met.
  if (!locked.empty() && rng().chance(0.15)) network->meet_npc(locked.front()->name);
}

void rival_turn(WeekContext& c) {
  if (c.p.is_human) return;
  auto it = c.gs.ai_controllers.find(c.p.name);
  if (it == c.gs.ai_controllers.end() || !it->second) return;
  AIPlayer& ctrl = *it->second;
  ctrl.week_result = &c.r;
  // Clears the pointer even when execute_turn throws. The result is a local of the player loop, so
  // a controller still pointing at it would be left with a dangling pointer.
  struct Reset {
    AIPlayer& a;
    ~Reset() { a.week_result = nullptr; }
  } reset{ctrl};
  ctrl.execute_turn(c.gs);
}

void year_report(WeekContext& c) {
  if (c.p.is_human && c.year_end) c.r.year_report = generate_year_report(c.p, c.gs, c.gs.current_year());
}

void own_events(WeekContext& c) {
  for (PlannedEvent* ev : get_planned_events(c.p)) {
    // Overdue events are taken along with those due this week.
    if (!ev || ev->status != "planned" || ev->week_planned > c.gs.current_week) continue;
    execute_event(*ev, c.p, c.gs);
    const std::string text = event_result_text(*ev);
    const std::string type = ev->profit >= 0 ? "good" : "bad";
    c.gs.add_news(c.p.name + ": " + text, &c.p, type);
    c.note(text, type);
    // Several events add up: 200 and -50 leave 150. The field stays empty when no event made a
    // profit or loss. This has to happen before the week_finance hook.
    if (ev->profit != 0) c.r.finance.event_income = c.r.finance.event_income.value_or(0.0) + ev->profit;
  }
}

void label_demos(WeekContext& c) { answer_label_demos(c.gs, c.p, c.r); }

void stage_check(WeekContext& c) {
  Player& p = c.p;
  const StageRow& row = p.get_stage_data();
  const auto& stages = STAGES();
  int index = 0;
  // Finds the position of the player's stage row in the table, by address or by id. Without a
  // match the index stays 0.
  for (size_t i = 0; i < stages.size(); ++i)
    if (&stages[i] == &row || stages[i].id == row.id) {
      index = static_cast<int>(i);
      break;
    }
  // Measured against the stage at the start of the week, not against p.stage. A rise adds 5
  // reputation up to 100, so 97 becomes 100.
  if (index > c.stage_before) {
    p.stage = index;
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
  c.gs._week_start_stage[p.name] = p.stage;
}

void resident_answers(WeekContext& c) { answer_resident_applications(c.gs, c.p, c.r); }

void probe_gigs(WeekContext& c) { evaluate_probe_gigs(c.gs, c.p, c.r); }

void count_week(WeekContext& c) { count_up(c.p.weeks_played, 1, WEEKS_BOUND); }

void running_highscore(WeekContext& c) {
  if (!c.p.is_human) return;
  // The hook has no guard tag, so an error leaving it would roll back the whole week; it is caught
  // here instead.
  try {
    save_running_highscore(c.p, c.gs);
  } catch (...) {
    // The running entry is a courtesy; a failure never disturbs the week.
  }
}

}  // namespace

// The order is part of the rules, since hooks read what earlier ones left in the context or the
// player. The third field decides how a failure is handled: empty means the week is undone, a tag
// means the error is logged under it and the next hook runs. The name is what the probe receives.
const std::vector<WeekHook>& week_hooks() {
  static const std::vector<WeekHook> hooks = {
      {"remember_week_start_stage", remember_week_start_stage, ""},
      {"add_missing_fields", add_missing_fields, ""},
      {"month_end", charge_month_end, ""},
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
      {"pay_track_income", pay_track_income_hook, ""},
      {"remix_fees", remix_fees_hook, ""},
      {"resident_fees", resident_fee_hook, ""},
      {"city_reputation", city_reputation, ""},
      {"tour_stops", tour_week_hook, ""},
      {"booking_offers", booking_offers, ""},
      {"random_events", random_events, ""},
      {"skill_income", skill_income_hook, ""},
      {"charts", charts, "[ChartSystem]"},
      {"contact_network", contact_network, ""},
      {"rival_compete", rival_compete, ""},
      {"press", press, ""},
      {"dilemma", dilemma, ""},
      {"achievements", achievements, ""},
      {"rival_meets_contact", rival_meets_contact, ""},
      {"rival_turn", rival_turn, ""},
      {"year_report", year_report, ""},
      {"own_label", own_label_hook, ""},
      {"own_events", own_events, ""},
      {"week_finance", close_week_finance, ""},
      {"label_demos", label_demos, ""},
      {"stage_check", stage_check, ""},
      {"resident_answers", resident_answers, "[Resident]"},
      {"probe_gigs", probe_gigs, "[Resident Probe-Gig]"},
      {"skill_effects", skill_effects_hook, "[SkillEffects]"},
      {"travel", travel_week_hook, "[Travel]"},
      {"streaming", streaming_hook, "[Streaming]"},
      {"skill_points", skill_points_hook, "[Skill-Punkte]"},
      {"count_week", count_week, ""},
      {"running_highscore", running_highscore, ""},
      {"week_log", close_week_log, ""},
  };
  return hooks;
}

// Replaces the current probe; an empty one switches probing off.
void set_week_hook_probe(WeekHookProbe p) { probe() = std::move(p); }

namespace {

void run_hook(const WeekHook& hook, WeekContext& c) {
  if (!*hook.guard_tag) {
    if (probe()) probe()(hook.name, c.p);
    hook.fn(c);
    return;
  }
  // The probe is called inside the try, so an exception from it is treated like one from the hook
  // itself. Whatever a guarded hook changed before throwing stays in place.
  try {
    if (probe()) probe()(hook.name, c.p);
    hook.fn(c);
  } catch (const std::exception& e) {
    console_line(log_week(), std::string(hook.guard_tag) + " " + e.what());
  } catch (...) {
    console_line(log_week(), std::string(hook.guard_tag) + " unknown error");
  }
}

}  // namespace

// A player without an entry earned nothing from gigs, so 0 is the answer and not an error.
double WeekInput::gig_income_of(const std::string& name) const {
  auto it = gig_income.find(name);
  return it != gig_income.end() ? it->second : 0.0;
}

WeekResults process_week_end(GameState& gs, const WeekInput& input) {
  TableScope tables;
  // Taken before the market tick, the first change of the week, and outside the try, so that the
  // handler below can reach it.
  WeekSnapshot snapshot(gs);
  try {
    double booking_factor = 1.0;
    if (gs.market) {
      // The market moves once, ahead of all players, so they share the same fee modifier. Without
      // a market the factor stays 1.
      gs.market->tick_week(gs.players);
      booking_factor = gs.market->get_fee_modifier();
    }
    const bool year_end = gs.current_week_in_year() == WEEKS_PER_YEAR;

    WeekResults results;
    std::vector<std::pair<Player*, FinanceHistoryEntry>> histories;
    for (auto& player : gs.players) {
      WeekResult result;
      WeekContext c{gs, *player, result};
      c.gig_income = input.gig_income_of(player->name);
      c.booking_factor = booking_factor;
      c.year_end = year_end;
      for (const WeekHook& hook : week_hooks()) run_hook(hook, c);
      // Copied out because the context ends with this pass of the loop.
      if (c.history_entry) histories.emplace_back(player.get(), *c.history_entry);
      // Moved only after the last hook, since the context refers to this result until then.
      results[player->name] = std::move(result);
    }
    // Every player's week has run: the finance records can be filed.
    for (const auto& [p, e] : histories) file_finance_history(*p, e);
    // What a rival did to another player that this player must read in the summary.
    std::vector<std::pair<std::string, std::string>> hit;  // (player, note)
    // The notes are collected first and handed out in a second loop, because a victim may come
    // before or after the rival in the list.
    for (const auto& player : gs.players)
      if (const WeekResult* r = results.find(player->name); r && r->rival_events)
        for (const RivalToast& note : *r->rival_events)
          if (!note.summary_note.empty()) hit.emplace_back(note.victim, note.summary_note);
    // Placed at the front so that the summary, which stops after ten events, still reaches them.
    // Several notes for one victim therefore appear in reverse order.
    for (const auto& [victim, text] : hit)
      if (WeekResult* r = results.find(victim)) r->events.insert(r->events.begin(), EventNote(text, "bad"));

    // Still inside the try, so a failure here also puts the whole week back.
    run_week_tail(gs);
    return results;
  } catch (...) {
    snapshot.restore();
    // Rethrown after the restore, so the caller learns that the week did not happen and gets no
    // results.
    throw;
  }
}

}  // namespace mv
