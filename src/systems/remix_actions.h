#pragma once
// What the remix page may do with the player's commissions: take one on, turn one
// down, and hand the one being worked on in. Grading and streaming are
// systems/remix.h.
#include <string>

#include "systems/action_result.h"

namespace mv {

class GameState;
class Player;
struct RemixDecisions;
struct RemixSubmission;

// Whether accept_remix would take the commission on. Refused while another one is
// being worked on ("remix_already_active"), for an id without an open commission
// ("remix_offer_not_open").
ActionResult can_accept_remix(const GameState& gs, const Player& player, const std::string& offer_id);
// Takes the open commission on when can_accept_remix allows it: only one is worked
// on at a time. Success: "remix_accepted" with the artist.
ActionResult accept_remix(GameState& gs, Player& player, const std::string& offer_id);

// Whether decline_remix would turn the commission down: refused for an id without
// an open commission ("remix_offer_not_open"; one being worked on is not open).
ActionResult can_decline_remix(const GameState& gs, const Player& player, const std::string& offer_id);
// Turns the open commission down. Success: "remix_declined" with the artist.
ActionResult decline_remix(GameState& gs, Player& player, const std::string& offer_id);

// Whether submit_remix would hand a remix in: refused without a commission being
// worked on ("remix_none_active").
ActionResult can_submit_remix(const GameState& gs, const Player& player);
// Hands in the active commission: grades it, pays the fee share for the grade
// (logged as "Remix"), adds reputation, files the remix among the finished ones
// (streaming from quality 40 on) and puts it into the record library. Decisions
// without an offer are graded with the active commission. The details of the
// result go to `out` when given.
ActionResult submit_remix(GameState& gs, Player& player, const RemixDecisions& decisions,
                          RemixSubmission* out = nullptr);

}  // namespace mv
