#pragma once
// What the own-label page may do: found the label, sign or turn down the artists of
// demo tapes, release an own track under the label, order vinyl pressings and start
// marketing campaigns. Each `can_…` answers its action's rule without changing
// anything; the action asks it first and changes nothing on a refusal.
#include <cstddef>
#include <string>

#include "systems/action_result.h"

namespace mv {

class GameState;
class Player;

// Refusals: "own_label_exists", then the first of unmet_label_conditions (stage,
// released tracks, money).
ActionResult can_found_own_label(const GameState& gs, const Player& player);
// Pays FOUND_COST and founds the label; an empty name gives "MEIN LABEL", a long one
// is cut to 30 characters, an empty genre gives "Techno".
ActionResult found_own_label(GameState& gs, Player& player, const std::string& name, const std::string& genre);

// Signs the artist of the pending demo at `demo_index` at the label cut the page's
// slider shows, paying the advance of artist_signing_terms. Refusals: "own_label_none",
// "own_label_no_demo", "own_label_no_money".
ActionResult can_sign_label_artist(const GameState& gs, const Player& player, size_t demo_index, double label_cut);
ActionResult sign_label_artist(GameState& gs, Player& player, size_t demo_index, double label_cut);
// Turns the pending demo down. Refusals: "own_label_none", "own_label_no_demo".
ActionResult can_reject_label_demo(const GameState& gs, const Player& player, size_t demo_index);
ActionResult reject_label_demo(GameState& gs, Player& player, size_t demo_index);

// Releases an unreleased own track under the label (the release itself runs as any
// release). Refusals: "own_label_none", "own_label_no_track", "prod_already_released".
ActionResult can_release_on_own_label(const GameState& gs, const Player& player, const std::string& track_title);
ActionResult release_on_own_label(GameState& gs, Player& player, const std::string& track_title);

// Orders a pressing of one of the player's released tracks and pays its cost.
// Refusals: "own_label_none", "own_label_no_tier", "own_label_no_track",
// "own_label_no_money".
ActionResult can_press_label_vinyl(const GameState& gs, const Player& player, const std::string& tier_id,
                                   const std::string& track_title);
ActionResult press_label_vinyl(GameState& gs, Player& player, const std::string& tier_id,
                               const std::string& track_title);

// Starts a campaign and pays its cost; the same campaign does not run twice at once.
// Refusals: "own_label_none", "own_label_no_campaign", "own_label_campaign_running",
// "own_label_no_money".
ActionResult can_start_label_campaign(const GameState& gs, const Player& player, const std::string& campaign_id);
ActionResult start_label_campaign(GameState& gs, Player& player, const std::string& campaign_id);

}  // namespace mv
