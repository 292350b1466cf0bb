/*
 * Gives access to a player's network, residency lists and label contract without copying them.
 * Pointers and references lead into the player's own data, so changes made through the non-const
 * ones change the player, and none may be kept after that data is replaced or removed.
 */
#include "systems/common/career_reads.h"

#include "data/player.h"

namespace mv {

NetworkSystem* get_network(Player& player) { return player.network ? &*player.network : nullptr; }
const NetworkSystem* get_network(const Player& player) { return player.network ? &*player.network : nullptr; }

void raise_unlocked_contacts(Player& player, int amount) {
  // A player without a network is left unchanged.
  if (NetworkSystem* net = get_network(player)) net->raise_unlocked(amount);
}

const std::vector<ResidentApplication>& get_resident_applications(const Player& player) {
  return player.resident_applications;
}
const std::vector<ResidentContract>& get_resident_contracts(const Player& player) { return player.resident_contracts; }

LabelContract* get_label_contract(Player& player) { return player.label_contract ? &*player.label_contract : nullptr; }
const LabelContract* get_label_contract(const Player& player) {
  return player.label_contract ? &*player.label_contract : nullptr;
}

}  // namespace mv
