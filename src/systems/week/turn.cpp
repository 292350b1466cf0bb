#include "systems/week/turn.h"

#include "base/console.h"
#include "base/text.h"
#include "data/player.h"
#include "data/user_content.h"
#include "data/world.h"
#include "systems/common/finance.h"
#include "systems/game_state.h"
#include "systems/gigs/booking_offers.h"
#include "systems/gigs/sets.h"
#include "systems/music/charts.h"
#include "systems/table_cache.h"
#include "systems/week/week_end.h"
#include "systems/world/tours.h"
#include "systems/world/travel.h"

namespace mv {

void prepare_week_end(Player& p) {
  p.locked_week_plan = p.week_plan.total() < 10 ? DEFAULT_WEEK_PLAN() : p.week_plan;
  p.rt.gigs_at_week_start = p.gigs_played;
}

namespace {

// The venue's bonus genres: the venue table first, then the world clubs.
std::vector<std::string> bonus_genres(const std::string& venue_id) {
  const auto venues = scoped_venues();
  for (const auto& v : *venues)
    if (v.id == venue_id) return v.genre_bonus;
  const auto clubs = shared_world_clubs();
  if (const ClubRow* c = clubs->find_club(venue_id); c && c->genre_bonus) return *c->genre_bonus;
  return {};
}

}  // namespace

DueGigRun::DueGigRun(GameState& gs, Player& p) : gs_(gs), p_(p) {
  auto& offers = p.booking_offers;
  for (auto it = offers.begin(); it != offers.end();) {
    if (is_offer_due(*it, gs.current_week)) {
      due_.push_back(*it);
      it = offers.erase(it);
    } else {
      ++it;
    }
  }
  // A tour stop of this week is a gig of this week: every rule that asks whether the
  // player played one (fans, the label's tour duty, skill training) reads the flag.
  if (tour_stop_due(p, gs.current_week)) p.rt.gig_played_this_week = true;
  tables_.emplace();
}

std::optional<DueGig> DueGigRun::next() {
  while (at_ < due_.size()) {
    const BookingOffer& offer = due_[at_++];
    try {
      return DueGig{offer, gig_reached_in(p_, offer, gs_.current_week)};
    } catch (const std::exception& e) {
      console_line(log_week(), std::string("[SIMULATE_GIG FULL] ") + e.what());
    }
  }
  return std::nullopt;
}

void DueGigRun::play(const DueGig& gig, double bonus) {
  GameState& gs = gs_;
  Player& p = p_;
  const BookingOffer& offer = gig.offer;
  try {
    std::optional<GigResult> result = simulate_gig(gs, p, offer, bonus);
    if (!result) return;
    drop_played_set(p, offer);  // a gig set is used up; a residency set stays
    // A venue the game names in both languages is logged by its name's key, so the
    // row reads in the language on show; any other keeps the name it was played under.
    const std::string name_key = venue_name_key(result->venue_id);
    if (result->fee > 0) {
      log_transaction(p, static_cast<double>(result->fee), TxCategory::Gig,
                      name_key.empty() ? TxText(result->venue) : tx_key(name_key));
    } else if (result->is_no_show() && result->fee < 0) {
      log_transaction(p, static_cast<double>(result->fee), TxCategory::Gig,
                      name_key.empty() ? tx_key("tx_no_show", {{"venue", result->venue_name}})
                                       : tx_key_named("tx_no_show", "venue", name_key, result->venue_name));
    }
    _record_gig_history(gs, p, *result);
    p.rt.last_event_type = "gig";
    if (!result->is_no_show()) p.rt.gig_played_this_week = true;  // a no-show plays no gig
    if ((result->result == "GREAT" || result->result == "OK") && gs.chart_system)
      for (const auto& genre : bonus_genres(result->venue_id))
        gs.chart_system->apply_gig_boost(title_case(genre), 0.03);
    if (result->is_no_show())
      out_.no_shows.push_back(*result);
    else
      out_.played.push_back(*result);
  } catch (const std::exception& e) {
    console_line(log_week(), std::string("[SIMULATE_GIG FULL] ") + e.what());
  }
}

DueGigs DueGigRun::finish() {
  // Sets of bookings that are gone (played, expired, taken away) are not kept.
  std::vector<std::string> open_keys;
  for (const BookingOffer& o : p_.booking_offers) open_keys.push_back(booking_key(o));
  cleanup_old_sets(p_, open_keys);
  p_.rt.last_gig_results = out_.played;
  tables_.reset();
  return out_;
}

DueGigs play_due_gigs(GameState& gs, Player& p, const CrowdBonusFn& crowd_bonus) {
  DueGigRun run(gs, p);
  while (const std::optional<DueGig> gig = run.next()) {
    double bonus = 0.0;
    try {
      bonus = gig->reachable && crowd_bonus ? crowd_bonus(gig->offer) : 0.0;
    } catch (const std::exception& e) {
      console_line(log_week(), std::string("[SIMULATE_GIG FULL] ") + e.what());
      continue;
    }
    run.play(*gig, bonus);
  }
  return run.finish();
}

WeekInput week_input(const GameState& gs) {
  WeekInput in;
  for (const auto& p : gs.players) {
    if (!p->is_human) continue;
    double fees = 0.0;
    for (const TransactionEntry& tx : p->rt.week_transactions)
      if (tx.category == TxCategory::Gig && tx.amount > 0) fees += tx.amount;
    if (fees > 0) in.gig_income[p->name] = fees;
  }
  return in;
}

void clear_week_flags(Player& p) { p.rt.clear_activity_flags(); }

WeekClose close_week(GameState& gs, Player& p) {
  WeekClose out;
  const int ending_week_in_year = gs.current_week_in_year();
  const int ending_year = gs.current_year();
  remember_fans(p);
  const bool burned_out_before = p.is_burned_out;
  out.results = process_week_end(gs, week_input(gs));
  if (const WeekResult* found = out.results.find(p.name)) out.mine = *found;
  // The step has read the week's activity flags.
  clear_week_flags(p);
  out.toasts = rival_toasts(gs, out.results);
  out.burnout_popup = collapsed_this_week(burned_out_before, p);
  out.crisis_popup = take_crisis_popup(p, gs.current_week);
  if (out.mine.resident_success && out.mine.resident_success->is_object())
    out.residency_club = jobj(*out.mine.resident_success, "club_data");
  try {
    out.summary = week_summary_view(build_week_summary(gs, p, out.mine, out.results, ending_week_in_year, ending_year));
  } catch (const std::exception& e) {
    console_line(log_week(), std::string("[WeekSummary] ") + e.what());
  }
  if (out.mine.stage_up) out.stage_up = stage_up_view(*out.mine.stage_up);
  return out;
}

WeekEnd end_week(GameState& gs, const CrowdBonusFn& crowd_bonus) {
  WeekEnd out;
  TableScope tables;  // the gigs and the step share one read of the user's venues and clubs
  Player* p = gs.current_player();
  if (p && p->is_human) {
    prepare_week_end(*p);
    out.gigs = play_due_gigs(gs, *p, crowd_bonus);
  }
  out.results = process_week_end(gs, week_input(gs));
  if (p) clear_week_flags(*p);
  return out;
}

}  // namespace mv
