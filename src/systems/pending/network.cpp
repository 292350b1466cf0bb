// Stand-in for the contact network until it is built: nobody has contacts.
#include "systems/network.h"

namespace mv {

std::vector<EventNote> NetworkSystem::tick_week(Player&, GameState&) { return {}; }
double NetworkSystem::get_booking_bonus(const Player&) const { return 1.0; }
std::vector<NPC*> NetworkSystem::get_available(double) { return {}; }
NPC* NetworkSystem::meet_npc(const std::string&) { return nullptr; }
NetworkSystem* get_network(Player&) { return nullptr; }
void init_network_for_player(Player&) {}

}  // namespace mv
