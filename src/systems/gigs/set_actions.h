#pragma once
// What the set planner may do with the player's sets: store the records of a set for
// one of the player's bookings, and clear it. Each `can_…` answers its action's rule
// without changing anything; the action asks it first and changes nothing on a
// refusal.
#include <string>
#include <vector>

#include "data/library_entry.h"
#include "systems/action_result.h"

namespace mv {

class GameState;
class Player;

// Whether store_booking_set would store the records as the set of that booking key.
// Refusals: a key of no accepted offer and no residency contract
// ("set_msg_no_booking"), a record not in the player's library, by id or by title
// and artist ("set_msg_not_owned" with its title).
ActionResult can_store_booking_set(const GameState& gs, const Player& player, const std::string& booking_id,
                                   const std::vector<LibraryEntry>& tracks);
// Stores them; an empty list clears the set. Success: "set_msg_saved" with the
// number of records, or "set_msg_cleared".
ActionResult store_booking_set(GameState& gs, Player& player, const std::string& booking_id,
                               const std::vector<LibraryEntry>& tracks);
// Whether clear_booking_set would clear the set of that booking key: refused with
// "set_msg_no_booking" as store_booking_set is.
ActionResult can_clear_booking_set(const GameState& gs, const Player& player, const std::string& booking_id);
// Clears the set. Success: "set_msg_cleared".
ActionResult clear_booking_set(GameState& gs, Player& player, const std::string& booking_id);

}  // namespace mv
