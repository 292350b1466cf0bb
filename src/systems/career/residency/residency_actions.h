#pragma once
// What the mixtape and residency pages and the negotiation dialog may do: keep and
// delete mixtapes, apply to a club on offer, send it a mixtape, book the probe gig it
// invites to, conclude the residency after the negotiation and end a running one.
// Each `can_…` answers its action's rule without changing anything; the action asks
// it first and changes nothing on a refusal.
#include <cstddef>
#include <string>
#include <vector>

#include "data/library_entry.h"
#include "systems/action_result.h"

namespace mv {

class GameState;
class Player;
struct ResidentClub;

// The name a mixtape saved without one gets: "Mixtape #n" with n one past the number
// of kept mixtapes, counted further while that name is taken.
std::string default_mixtape_name(const Player& player);
// Grades the tracklist for the club ("" for none) and keeps it as a saved mixtape
// under a new id; the burnout risk rises by 2 (at most 100). Needs a name (the
// default above when empty) and 4 to 40 records, each from the player's library. Refusals: "mixtape_msg_too_few",
// "mixtape_msg_too_many", "mixtape_msg_not_owned".
ActionResult can_save_mixtape(const GameState& gs, const Player& player, const std::vector<LibraryEntry>& tracklist);
ActionResult save_mixtape(GameState& gs, Player& player, const std::string& name,
                          const std::vector<LibraryEntry>& tracklist, const std::string& club_id = "");
// Removes the saved mixtape at that position. Refusal: "mixtape_msg_missing".
ActionResult can_delete_mixtape(const GameState& gs, const Player& player, size_t index);
ActionResult delete_mixtape(GameState& gs, Player& player, size_t index);

// Applies to a club on offer, without a mixtape yet (status "open"). Refusals:
// "resident_msg_already_applied", "resident_msg_rejected_this_cycle" (the club said no
// in the player's current four-week cycle), "resident_msg_not_offered".
ActionResult can_apply_for_residency(const GameState& gs, const Player& player, const std::string& club_id);
// The same check against the clubs on offer as the caller already holds them
// (available_resident_clubs), for a list that checks every club it shows.
ActionResult can_apply_for_residency(const GameState& gs, const Player& player, const std::string& club_id,
                                     const std::vector<ResidentClub>& on_offer);
ActionResult apply_for_residency(GameState& gs, Player& player, const std::string& club_id);
// Sends the saved mixtape at that position to the club: its open application
// becomes "pending" (or a new pending application is made for a club on offer); the
// answer comes 2-4 weeks later. Refusals: "mixtape_msg_missing",
// "resident_msg_already_applied", "resident_msg_rejected_this_cycle",
// "resident_msg_not_offered".
ActionResult can_send_mixtape(const GameState& gs, const Player& player, const std::string& club_id,
                              size_t mixtape_index);
ActionResult send_mixtape(GameState& gs, Player& player, const std::string& club_id, size_t mixtape_index);
// Books the probe gig of an invited application ("probeset" -> "invited"): an
// accepted probe booking for next week at the club. Refusal: "resident_msg_no_invitation".
ActionResult can_book_probe_set(const GameState& gs, const Player& player, const std::string& club_id);
ActionResult book_probe_set(GameState& gs, Player& player, const std::string& club_id);
// The negotiation agreed a fee: the application becomes "accepted", a contract
// starts this week and the reputation rises by 2 (at most to 100). Marks the week as
// one in which a residency was won. Refusals: "resident_msg_bad_fee",
// "resident_msg_already_resident", "resident_msg_no_negotiation".
ActionResult can_conclude_residency(const GameState& gs, const Player& player, const std::string& club_id, double fee);
ActionResult conclude_residency(GameState& gs, Player& player, const std::string& club_id, double fee);
// Ends a running residency; its set goes with it. Refusal: "resident_msg_no_contract".
ActionResult can_quit_residency(const GameState& gs, const Player& player, const std::string& club_id);
ActionResult quit_residency(GameState& gs, Player& player, const std::string& club_id);

}  // namespace mv
