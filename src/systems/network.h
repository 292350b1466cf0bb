#pragma once
// The contact network: a player's scene contacts, their weekly tick and the
// booking-fee factor they give.
#include <string>
#include <vector>

#include "systems/weekly_step.h"

namespace mv {

class GameState;
class Player;

struct NPC {
  std::string name;
  std::string role;
  bool unlocked = false;
  bool active = true;
  int relationship = 0;
};

class NetworkSystem {
 public:
  std::vector<NPC> npcs;

  std::vector<EventNote> tick_week(Player& player, GameState& gs);
  // Booking fee factor, 1.0..2.5.
  double get_booking_bonus(const Player& player) const;
  // Active contacts whose role the reputation unlocks (locked and unlocked alike).
  std::vector<NPC*> get_available(double player_rep);
  // The first contact of that name, now unlocked; none when there is none.
  NPC* meet_npc(const std::string& npc_name);
};

// The player's network, or none while the player has none.
NetworkSystem* get_network(Player& player);
// Gives a player without a network a new one with eight contacts.
void init_network_for_player(Player& player);

}  // namespace mv
