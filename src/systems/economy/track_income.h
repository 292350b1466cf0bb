#pragma once
// What the player's released tracks pay in a week: the player's share under a label
// contract, and the income the coming weekly step is expected to pay, by the step's
// own rules (the finance preview lists it).

namespace mv {

class GameState;
class Player;
struct LabelContract;

// What of a week's track income reaches the player under the contract: the income less
// the label's royalty cut, and less the exclusivity cut when the contract has that clause.
double contract_player_share(const LabelContract& c, double income);

// The track income the coming weekly step is expected to pay the player: each released
// track's expected_track_week_earnings, scaled by the stream multiplier of the label and
// the campaigns, less a running stream cut and, under a label contract, the label's
// share; in whole cents. The step draws the streams, so a week may bring more or less.
double expected_track_income(const GameState& gs, const Player& p);

}  // namespace mv
