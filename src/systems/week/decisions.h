#pragma once
// Weekly decisions (dilemmas) offered to the human: the table, the draw that
// picks one fitting the player's stage and burnout that was not shown lately, and
// the operation that applies a chosen option's effect.
#include <optional>
#include <string>
#include <vector>

#include "base/json_io.h"
#include "systems/common/report_records.h"

namespace mv {

class GameState;
class Player;

// The twenty decisions, freshly built and translated in the current language.
std::vector<WeeklyDecision> get_weekly_decisions();

// Draws a decision about one week in five: among those the player's stage and
// burnout allow that are not among the last five drawn (all those the stage allows
// when none is left). The drawn id joins the player's recent list. None this week
// most of the time.
std::optional<WeeklyDecision> get_random_dilemma(Player& player, GameState& gs);
// The same draw without a game state.
std::optional<WeeklyDecision> draw_weekly_decision(Player& player);

// Applies an option's effect to the player, key by key:
//  money            money (+ total earned when positive), logged as "Business"
//  rep_delta / rep  reputation, kept within 0..100
//  fans_local, fans_social, fans_streaming   that fan count, not below 0
//  networking       networking skill + value x 0.1 (at most 100)
//  burnout          burnout risk + value, kept within 0..100
//  rest_bonus       burnout risk - value (a rested week), not below 0
//  stream_cut       [share, weeks] or a share alone (4 weeks)
//  booking_lock     bookings locked for the value in weeks (2 when 0 or missing)
//  has_agent, agent_cut   the agent and the share of gig fees it takes
//  prod_quality     lasting: production skill + value x 100 (kept within 0..100)
//  prod_quality_bonus  the newest unreleased own track's quality + value (0.01..1);
//                      nothing without such a track
//  skip_track       the week's studio work does not count as this week's production
//  booking_bonus    a promoter deal: +5 reputation in the current city
//  booking_risk     the chance that the promoter walks away: reputation - 2
//  collab_started   a collaboration begun: production skill + 3
// Unknown keys are ignored, and so is label_exclusive: the advance's stream cut
// keeps the weeks its own value gives.
void apply_dilemma_choice(Player& player, const Json& effect);

// What an option does, as its choice shows it: one text per figure it changes, in the
// language on show, each with the figure apply_dilemma_choice changes it by (money,
// reputation, social fans, the production and networking skills in the points their
// bars show, the burnout risk, and the quality of the track in progress, named only
// when `player` has one; without a player it is named as it would be).
std::vector<std::string> dilemma_effect_texts(const Json& effect, const Player* player = nullptr);

}  // namespace mv
