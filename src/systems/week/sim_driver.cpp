/*
 * Plays a game without a window: a new game is set up, then each week the human's offers are
 * accepted by simple rules and the week is ended. A fixed crowd bonus stands in for the gig
 * mini-game. The loop reads the phase before each week, so a game that ends stops the run, and the
 * summary is taken from the state it left.
 */
#include "systems/week/sim_driver.h"

#include <algorithm>
#include <map>

#include "data/player.h"
#include "data/world.h"
#include "systems/game_state.h"
#include "systems/gigs/sets.h"
#include "systems/week/new_game.h"

namespace mv {

std::unique_ptr<GameState> new_sim_game(const SimOptions& opt) {
  auto gs = std::make_unique<GameState>();
  gs->win_condition = opt.win_condition;
  gs->phase = "playing";
  setup_players(*gs, {opt.human_name}, opt.rivals, opt.difficulty);
  return gs;
}

void accept_offers_simply(GameState& gs, Player& p, const SimOptions& opt) {
  if (p.booking_lock) return;
  const std::string here = p.current_city.value_or(HOME_CITY);
  // Counts gigs accepted earlier as well, so calling this every week keeps to the limit: with a
  // limit of 2 and one gig already booked for week 7, only one more is taken.
  std::map<int64_t, int> per_week;
  for (const auto& o : p.booking_offers)
    if (o.accepted) per_week[o.week] += 1;
  for (auto& o : p.booking_offers) {
    if (o.accepted) continue;
    const int64_t week = o.week;
    if (week < gs.current_week) continue;
    if (o.needs_travel && o.city_id != here) continue;
    if (per_week[week] >= opt.gigs_per_week) continue;
    o.accepted = true;
    per_week[week] += 1;
  }
  // The simple player brings its newest records (up to ten) to every booked gig.
  const size_t n = std::min<size_t>(10, p.music_library.size());
  // The newest records are at the end of the library. A booking that already has a set keeps it,
  // and an empty library saves none.
  const std::vector<LibraryEntry> newest(p.music_library.end() - static_cast<long>(n), p.music_library.end());
  for (const auto& o : p.booking_offers)
    if (o.accepted && !newest.empty() && get_set_for_booking(p, booking_key(o)).empty())
      save_set_for_booking(p, booking_key(o), newest);
}

WeekEnd play_sim_week(GameState& gs, const SimOptions& opt) {
  // Offers are accepted only when the current player is human; the week is ended either way.
  if (Player* p = gs.current_player(); p && p->is_human) accept_offers_simply(gs, *p, opt);
  const double bonus = opt.crowd_bonus;
  return end_week(gs, [bonus](const BookingOffer&) { return bonus; });
}

SimSummary play_sim_weeks(GameState& gs, int weeks, const SimOptions& opt) {
  SimSummary s;
  for (int i = 0; i < weeks && gs.phase == "playing"; ++i) {
    play_sim_week(gs, opt);
    s.weeks_played += 1;
  }
  s.phase = gs.phase;
  if (gs.winner) s.winner = gs.winner->name;
  s.bankrupt_player = gs._bankrupt_player;
  return s;
}

}  // namespace mv
