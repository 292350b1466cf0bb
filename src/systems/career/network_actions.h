#pragma once
// The network page's actions and reads, by a contact's place in the player's pool:
// names repeat within a pool (about one pool in twelve has a pair), so the page never
// looks a contact up by name. Meeting unlocks a contact the player's reputation
// opens; caring improves a known contact's relationship. Both count as the week's
// networking activity. The contacts' weekly tick is systems/network.h.
#include <cstddef>
#include <string>
#include <vector>

#include "base/tone.h"
#include "systems/action_result.h"

namespace mv {

class GameState;
class Player;

inline constexpr double MEET_CONTACT_COST = 100.0;
inline constexpr double CARE_CONTACT_COST = 200.0;

// Meets the contact at `pool_index`: MEET_CONTACT_COST (100 euros, logged as
// "Netzwerk", "Kennengelernt: <name>"), the contact is unlocked with a positive
// interaction (+10) and the week counts a networking activity. Refusals, with nothing
// changed: "nw_unknown_contact" (no contact there), "nw_already_known",
// "nw_not_available" (reputation too low, or inactive), "shop_no_money_short".
ActionResult can_meet_contact_at(const GameState& gs, const Player& player, size_t pool_index);
ActionResult meet_contact_at(GameState& gs, Player& player, size_t pool_index);

// Cares for the known contact at `pool_index`: CARE_CONTACT_COST (200 euros, logged as
// "Netzwerk", "Kontakt gepflegt: <name>"), a positive interaction (+10, at most 100),
// and the week counts a networking activity, as any time spent on contacts does. No
// weekly limit. Refusals: "nw_unknown_contact", "nw_not_known", "shop_no_money_short".
ActionResult can_care_for_contact_at(const GameState& gs, const Player& player, size_t pool_index);
ActionResult care_for_contact_at(GameState& gs, Player& player, size_t pool_index);
// The care button of a known contact stays enabled without the money, so a click
// answers "shop_no_money_short" (the meet buttons grey out instead): refused only
// for a contact that is not there or not known.
ActionResult care_for_contact_button_enabled(const GameState& gs, const Player& player, size_t pool_index);

// The page's reads. Contacts are listed in pool order.
struct ContactView {
  size_t index = 0;  // place in the pool, for the actions above
  std::string name;
  std::string title;  // the role's title, translated
  std::string city;
  std::string benefit;    // the role's benefit, first 50 characters
  std::string backstory;  // first 60 characters
  int relationship = 0;   // -100..100
  ActionResult can_act;   // care for a known contact, meet an available one
};
// The relationship's colour step: 2 above 40, 1 above 0, else 0 (at 0 and below).
int relationship_step(int relationship);
// The same as a tone: GREEN, YELLOW, RED.
Tone relationship_tone(int relationship);
// How many contacts available to meet the page offers at most.
inline constexpr size_t MEETABLE_SHOWN = 6;
struct NetworkView {
  std::vector<ContactView> known;     // unlocked contacts
  std::vector<ContactView> meetable;  // the first MEETABLE_SHOWN locked contacts the reputation opens
  int available = 0;                  // all locked contacts the reputation opens
};
// Reads only. A player gets a network at the start of a game, or from the weekly step
// when a save had none; until then the view is empty.
NetworkView network_view(const GameState& gs, const Player& player);

}  // namespace mv
