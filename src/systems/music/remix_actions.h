#pragma once
// What the remix page may do with the player's commissions: take one on, turn one
// down, and hand the one being worked on in. Grading and streaming are
// systems/remix.h.
#include <cstdint>
#include <string>

#include "systems/action_result.h"

namespace mv {

class GameState;
class Player;
struct RemixDecisions;

// What a hand-in gave, all in one record: the action's result and, when it went
// through, the grading the page shows in its popup.
struct RemixSubmission {
  ActionResult result;
  int quality = 0;  // 5-100
  std::string grade;
  std::string feedback;
  int64_t money = 0;
  int64_t reputation = 0;
  int streaming_pct = 15;  // the commission's share of the streams
};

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
// (streaming from quality 40 on) and puts it into the record library. The work
// raises the burnout risk by 2 (at most 100). Decisions without an offer are graded
// with the active commission. A refusal changes nothing and carries only `result`.
RemixSubmission submit_remix(GameState& gs, Player& player, const RemixDecisions& decisions);

}  // namespace mv
