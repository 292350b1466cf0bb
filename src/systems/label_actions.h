#pragma once
// What the label page may do with record-label contracts: send a demo, sign or
// decline a label's offer, hand in the album and leave a running contract early.
// Each `can_…` answers its action's rule without changing anything; the action asks
// it first and changes nothing on a refusal.
#include <cstddef>
#include <string>

#include "systems/action_result.h"

namespace mv {

class GameState;
class Player;

// A demo of an unreleased own track (quality at least 0.15) to a label: takes the
// label's demo fee, appends a pending demo answered within one to three weeks.
// Refusals: "label_unknown", "label_demo_no_track", "label_demo_quality_low",
// "label_demo_cooldown", "label_demo_pending", "label_demo_no_money".
ActionResult can_submit_label_demo(const GameState& gs, const Player& player, const std::string& label_id,
                                   const std::string& track_title);
ActionResult submit_label_demo(GameState& gs, Player& player, const std::string& label_id,
                               const std::string& track_title);

// Signs the offer of demo `index` (status "offer"): a new contract on the demo's
// terms, the advance paid into money, the demo "accepted". Refusals: "label_no_offer",
// "label_contract_running".
ActionResult can_accept_label_offer(const GameState& gs, const Player& player, size_t index);
ActionResult accept_label_offer(GameState& gs, Player& player, size_t index);
// Declines an offer: the demo is "rejected" and that label takes no demo for 8 weeks.
// Refusal: "label_no_offer".
ActionResult can_decline_label_offer(const GameState& gs, const Player& player, size_t index);
ActionResult decline_label_offer(GameState& gs, Player& player, size_t index);

// Hands in the album of the running contract with the player's released tracks; the
// bonus is paid. Refusals: "label_no_contract", "label_album_not_due",
// "label_album_no_tracks".
ActionResult can_deliver_label_album(const GameState& gs, const Player& player);
ActionResult deliver_label_album(GameState& gs, Player& player);

// Leaves the running contract, paying termination_penalty (systems/label_contract.h).
// Refusal: "label_no_contract".
ActionResult can_terminate_label_contract(const GameState& gs, const Player& player);
ActionResult terminate_label_contract(GameState& gs, Player& player);

}  // namespace mv
