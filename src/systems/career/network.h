#pragma once
// The contact network: a player's scene contacts, their weekly tick, the
// booking-fee factor they give, and the network page's actions (meeting a
// contact, caring for one). The records and the rules that only look at the
// contacts are in data/network_records.h.
#include <string>
#include <vector>

#include "data/network_records.h"
#include "systems/action_result.h"
#include "systems/common/career_reads.h"
#include "systems/common/week_records.h"

namespace mv {

class GameState;
class Player;

// Gives a player without a network a new one with eight generated contacts; a
// player that has one is left alone.
void init_network_for_player(Player& player);
// Appends min(count, 8) new contacts: roles from the shuffled pool mentor, mentor,
// agent, promoter, collab, collab, rival, press_contact (no label A&R); random
// names (they may repeat), cities, genres (the game's full genre list, "Techno"
// when it is empty), reputation 20-80 and a translated backstory.
void generate_npcs(NetworkSystem& network, int count = 8);

// The network's booking factor for a player; neutral without a network.
double network_booking_bonus(const Player& player);  // 1.0..2.5

// The weekly relationship gain of every unlocked contact from the week's networking
// hours and the skills' weekly network bonus: min(6, int(bonus x 0.5) + hours / 4).
int network_relationship_gain(int networking_hours, int network_bonus);
// The chance of a suggested meeting in a week: min(0.2, 0.1 + bonus x 0.01).
double network_meeting_chance(int network_bonus);

// One week of the player's network, in this order: the relationship gain from the
// active plan's networking hours; a hostile rival contact (the first active rival
// below 0) snatching the first booking offer with chance 0.08; collaborators above
// 40 bringing news with chance 0.05 each; and, above reputation 5, with the meeting
// chance, a suggested meeting with a random locked contact open at the player's
// reputation (it stays locked: the network page offers the meeting). With no such
// contact nothing is suggested. Returns the notes; nothing without a network.
std::vector<EventNote> network_tick_week(Player& player, GameState& gs);

// Meeting and caring for contacts are the network page's actions: systems/network_actions.h.

}  // namespace mv
