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

DueGigs play_due_gigs(GameState& gs, Player& p, const CrowdBonusFn& crowd_bonus) {
  std::vector<BookingOffer> due;
  auto& offers = p.booking_offers;
  for (auto it = offers.begin(); it != offers.end();) {
    if (is_offer_due(*it, gs.current_week)) {
      due.push_back(*it);
      it = offers.erase(it);
    } else {
      ++it;
    }
  }

  DueGigs out;
  // A tour stop of this week is a gig of this week: every rule that asks whether the
  // player played one (fans, the label's tour duty, skill training) reads the flag.
  if (tour_stop_due(p, gs.current_week)) p.rt.gig_played_this_week = true;
  TableScope tables;
  for (const BookingOffer& offer : due) {
    try {
      const bool reachable = gig_reached_in(p, offer, gs.current_week);
      const double bonus = reachable && crowd_bonus ? crowd_bonus(offer) : 0.0;
      std::optional<GigResult> result = simulate_gig(gs, p, offer, bonus);
      if (!result) continue;
      drop_played_set(p, offer);  // a gig set is used up; a residency set stays
      if (result->fee > 0) {
        log_transaction(p, static_cast<double>(result->fee), TxCategory::Gig, result->venue);
      } else if (result->is_no_show() && result->fee < 0) {
        log_transaction(p, static_cast<double>(result->fee), TxCategory::Gig,
                        tx_key("tx_no_show", {{"venue", result->venue_name}}));
      }
      _record_gig_history(gs, p, *result);
      p.rt.last_event_type = "gig";
      if (!result->is_no_show()) p.rt.gig_played_this_week = true;  // a no-show plays no gig
      if ((result->result == "GREAT" || result->result == "OK") && gs.chart_system)
        for (const auto& genre : bonus_genres(result->venue_id))
          gs.chart_system->apply_gig_boost(title_case(genre), 0.03);
      if (result->is_no_show())
        out.no_shows.push_back(*result);
      else
        out.played.push_back(*result);
    } catch (const std::exception& e) {
      console_line(log_week(), std::string("[SIMULATE_GIG FULL] ") + e.what());
    }
  }
  // Sets of bookings that are gone (played, expired, taken away) are not kept.
  std::vector<std::string> open_keys;
  for (const BookingOffer& o : p.booking_offers) open_keys.push_back(booking_key(o));
  cleanup_old_sets(p, open_keys);
  p.rt.last_gig_results = out.played;
  return out;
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
