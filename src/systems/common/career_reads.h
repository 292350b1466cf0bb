#pragma once
// The reads of a player's career records that other features make: the contact
// network, the residency lists and the label contract. Their rules stay with the
// career (career/network.h, career/residency/residency.h, career/label/); these
// reads sit here, below the features, because gigs and music ask them as well.
#include <vector>

#include "data/label_records.h"
#include "data/network_records.h"
#include "data/residency_records.h"

namespace mv {

class Player;

// The player's network, or none while the player has none.
NetworkSystem* get_network(Player& player);
const NetworkSystem* get_network(const Player& player);
// A random event of type "network" (a user's event may carry it) raises every
// unlocked contact's relationship by this much.
inline constexpr int NETWORK_EVENT_GAIN = 5;
// Every unlocked contact's relationship rises by `amount` (at most 100).
void raise_unlocked_contacts(Player& player, int amount);

// The player's residency lists, valid until the player changes.
const std::vector<ResidentApplication>& get_resident_applications(const Player& player);
const std::vector<ResidentContract>& get_resident_contracts(const Player& player);

// The player's label contract (active or ended), or none.
LabelContract* get_label_contract(Player& player);
const LabelContract* get_label_contract(const Player& player);

}  // namespace mv
