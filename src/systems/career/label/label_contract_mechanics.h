#pragma once
// The label-contract mechanics beneath the label page's checked actions
// (systems/career/label/label_actions.h) and the contract's weekly step: they change the contract
// and the player without asking whether they may. For the core and its tests only;
// pages call the actions.
#include <cstdint>
#include <utility>
#include <vector>

#include "systems/career/label/label_contract.h"

namespace mv {

// One week of the contract for `stream_income`, the player's track income before the
// label's share. Recoups the advance from the label's share, enforces the social,
// tour and album clauses (reputation and money of the player) and ends the contract
// when its weeks are over. It never pays the income: the caller pays `player_share`.
LabelWeek tick_week(LabelContract& contract, Player& player, double stream_income);

// Delivers a due album of `tracks_count` tracks: (true, the bonus int(advance x 0.2 x
// min(1, tracks / 8))) the first time, else (false, 0). The bonus is returned, not paid.
std::pair<bool, int64_t> deliver_album(LabelContract& contract, int tracks_count);

// Ends the contract. When the advance is not yet recouped, 1.5 x the rest is taken
// from the player's money (logged under "Label"); returns what was taken.
double terminate_early(LabelContract& contract, Player& player);

// Multiplies the week's streams of a released track (already ticked, `earned` its
// income) by `mult`: the extra streams are counted on the track and paid at the same
// rate. Returns the week's income with them.
double scale_week_streams(Track& track, double earned, double mult);

}  // namespace mv
