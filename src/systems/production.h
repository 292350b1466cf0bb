#pragma once
// The production page's rules: the week's studio hours and whether a session may
// start, the choices kept for the next session, releasing a produced track through a
// distributor or a label, and paid chart promotion of a released track.
#include <optional>
#include <string>
#include <vector>

#include "systems/action_result.h"

namespace mv {

class GameState;
class Player;
class Track;

inline constexpr int MIN_PRODUCTION_HOURS = 10;
inline constexpr double PROMO_COST = 200.0;
inline constexpr double PROMO_MULTIPLIER = 1.2;
inline constexpr int PROMO_WEEKS = 3;
inline constexpr size_t RELEASED_TRACKS_SHOWN = 8;

// The week's production hours: the "production" entry of the plan locked at the last
// week end, or of the current plan while none is locked (the first week of a game).
int production_hours(const Player& player);
// Display only: min(1, production quality x max(hours, 10) / 40).
double production_quality_estimate(const Player& player);
// Whether this week's studio session is used up.
bool production_done_this_week(const GameState& gs, const Player& player);

// Why the start button is greyed out, in the order the page asks: the week's session
// is used up first, then too few hours.
enum class StudioStartBlock { None, Done, Hours };
StudioStartBlock studio_start_block(const GameState& gs, const Player& player);

// Keeps the studio's choices for the next session on the player (genre none: the
// market's trend; the style is stored in lower case).
void set_production_choice(Player& player, const std::optional<std::string>& genre, const std::string& style);
// The start of a session: refuses with produktion_min_hours below 10 hours, then with
// produktion_already_done (in YELLOW: nothing is wrong) when the week's session is used up.
ActionResult can_start_studio(const GameState& gs, const Player& player);

// A distributor, an active own label, or a label contract whose "active" flag is set.
bool has_release_channel(const Player& player);

struct ReleaseReport {
  ActionResult result;
  bool key_bonus = false;
};
// Releases a produced track: refused with distributor_no_sub without a release channel
// (and for a track already out); otherwise the track goes out (fans, news, chart entry),
// the distributor's hype bonus is added (after the chart entry) and a 0-euro "Release"
// transaction is logged. A release that missed the charts reports in YELLOW.
ReleaseReport release_own_track(GameState& gs, Player& player, Track& track);

// Whether the human's chart entries hold the track's title.
bool is_charted(const GameState& gs, const Track& track);
// Weeks of promotion left on the track's chart entry; 0 when none or not charted.
int promo_weeks_left(const GameState& gs, const Track& track);
bool can_promote(const Player& player);
// Pays 200 euros (a "Promo" transaction) for 3 weeks of promotion and 1.2 x hype of
// the track's chart entry. Refused with promo_no_money below 200 euros and with
// promo_not_in_charts for a track without a chart entry. Its success shows in ORANGE.
ActionResult promote_track(GameState& gs, Player& player, const Track& track);

// The unreleased tracks in production order.
std::vector<Track*> tracks_awaiting_release(const Player& player);
// The last eight released tracks in production order.
std::vector<Track*> shown_released_tracks(const Player& player);
int released_count(const Player& player);

}  // namespace mv
