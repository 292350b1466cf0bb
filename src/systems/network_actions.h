#pragma once
// What the network page may do with the player's contacts: meet a contact the
// player's reputation opens, and care for a known one. The contacts' weekly tick is
// systems/network.h.
#include <string>

#include "systems/action_result.h"

namespace mv {

class GameState;
class Player;

inline constexpr double MEET_CONTACT_COST = 100.0;
inline constexpr double CARE_CONTACT_COST = 200.0;

// Whether meet_contact would meet the contact. Refusals, in this order:
// "nw_unknown_contact" (no contact of that name, so always without a network),
// "nw_already_known", "nw_not_available" (reputation too low or inactive),
// "shop_no_money_short".
ActionResult can_meet_contact(const GameState& gs, const Player& player, const std::string& npc_name);
// Meets the contact when can_meet_contact allows it: 100 euros (logged as
// "Netzwerk"), the contact is unlocked with a positive interaction (+10) and the week
// counts a networking activity. Success: "nw_met_msg" with the name and title.
ActionResult meet_contact(GameState& gs, Player& player, const std::string& npc_name);

// Whether care_for_contact would care for the contact. Refusals: "nw_unknown_contact",
// "nw_not_known", "shop_no_money_short". There is no weekly limit.
ActionResult can_care_for_contact(const GameState& gs, const Player& player, const std::string& npc_name);
// Cares for the known contact when can_care_for_contact allows it: 200 euros
// (logged as "Netzwerk"), a positive interaction (+10, at most 100). Success:
// "nw_cared_msg" with the name.
ActionResult care_for_contact(GameState& gs, Player& player, const std::string& npc_name);

}  // namespace mv
