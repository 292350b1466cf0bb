#pragma once
// The weekly step: the one place where game time passes. It moves the market,
// runs one fixed list of hooks for every player (the human first, then the
// rivals) and then the end-of-week tail (statistics, week advance, autosave,
// win and bankruptcy test). The records it hands to the turn flow are in
// common/week_records.h; what a hook sees of its player's week is in
// common/week_context.h.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "systems/common/week_records.h"

namespace mv {

class GameState;
class Player;

// What the turn flow hands to the weekly step. The step reads nothing else the
// turn flow prepared, and writes its whole output into the returned results.
struct WeekInput {
  // The fees of the gigs the turn flow played this week, by player name (players
  // not listed earned nothing from gigs). Becomes `finance.gig_income`.
  std::map<std::string, double> gig_income;

  double gig_income_of(const std::string& name) const;
};

// Runs one week for every player and then the end-of-week tail (which advances
// `current_week`). Returns one result per player, in player order.
//
// Seven hooks are guarded one by one: a failure inside prints "<tag> <error>"
// and the step goes on with the next hook. Any other failure leaves the step:
// the game state and every player are put back as they were before the call
// (so a retry does not charge the week twice) and the exception is rethrown.
WeekResults process_week_end(GameState& gs, const WeekInput& input = {});

// ---- pieces of the step that the tests and other systems reach directly

// The hooks in the order they run for one player. Each hook is one named
// function; `guard_tag` is empty for the unguarded ones.
struct WeekContext;
using WeekHookFn = void (*)(WeekContext&);
struct WeekHook {
  const char* name;
  WeekHookFn fn;
  const char* guard_tag;  // "" when a failure ends the whole step
};
const std::vector<WeekHook>& week_hooks();

// Test hook: called at the start of the named hook for every player, before the
// hook itself runs (inside the hook's guard when it has one). Empty to remove.
using WeekHookProbe = std::function<void(const char* hook_name, Player& player)>;
void set_week_hook_probe(WeekHookProbe probe);

}  // namespace mv
