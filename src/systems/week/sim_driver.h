#pragma once
// A headless game for tests and benchmarks: sets up a new game and plays weeks
// the way a simple player would, through the same turn core the window uses.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "systems/week/turn.h"

namespace mv {

class GameState;

struct SimOptions {
  std::string difficulty = "normal";
  std::string win_condition = "sandbox";
  int rivals = 3;
  std::string human_name = "SPIELER";
  // The gig mini-game's crowd bonus for each gig the player can reach.
  double crowd_bonus = 0.1;
  // Gigs the simple player accepts per gig week.
  int gigs_per_week = 2;
};

// A new game in phase "playing" with one human and the given rivals.
std::unique_ptr<GameState> new_sim_game(const SimOptions& opt);

// The simple player's choices before a week ends: it accepts reachable offers
// (no travel needed, or in its current city) whose gig week has not passed, up to
// `gigs_per_week` per gig week, and none while bookings are locked.
void accept_offers_simply(GameState& gs, Player& player, const SimOptions& opt);

// Plays one week (offers, due gigs, weekly step). Returns the week's end.
WeekEnd play_sim_week(GameState& gs, const SimOptions& opt);

struct SimSummary {
  int weeks_played = 0;
  std::string phase;
  std::optional<std::string> winner;
  std::optional<std::string> bankrupt_player;
};
// Plays up to `weeks` weeks, stopping early when the game is over.
SimSummary play_sim_weeks(GameState& gs, int weeks, const SimOptions& opt);

}  // namespace mv
