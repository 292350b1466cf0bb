#pragma once
// What the tour page may do: book a tour of a template the player's stage opens,
// and drop the running one. The stops are played by the weekly step
// (systems/world/tours.h).
#include <string>

#include "systems/action_result.h"

namespace mv {

class GameState;
class Player;

// Whether book_tour would book the template now. Refused while a tour runs
// ("reise_end_tour", in YELLOW), for an unknown template or one above the player's stage
// ("tour_locked_stage" with `stage`), and while an accepted gig falls in the tour's
// weeks ("tour_gig_conflict" with `venue` and `week`): a booked gig is never pushed
// aside by a tour.
ActionResult can_book_tour(const GameState& gs, const Player& player, const std::string& template_id);
// Books a tour starting this week when can_book_tour allows it. Success:
// "tour_booked_msg" with `name` and `stops`.
ActionResult book_tour(GameState& gs, Player& player, const std::string& template_id);

// Whether abort_tour would drop a tour: refused without a running one ("tour_no_active").
ActionResult can_abort_tour(const GameState& gs, const Player& player);
// Drops the running tour and takes 10 reputation (not below 0); no money moves.
// Success: "tour_cancelled" in RED; it reports the standing changed, so the top bar
// is shown again.
ActionResult abort_tour(GameState& gs, Player& player);

}  // namespace mv
