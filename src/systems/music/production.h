#pragma once
// The production page's rules: the week's studio hours and whether a session may
// start, the styles a session can take, the release channels and the tracks shown,
// and the chart promotion of a released track. Its actions are
// systems/production_actions.h.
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

// The week's production hours: the "production" entry of the running week's plan (the
// one the week plan page edits), not of the plan frozen at the last week end.
int production_hours(const Player& player);
// The hours the week still lacks for a session: MIN_PRODUCTION_HOURS less the week's
// hours, 0 when they are enough.
int missing_production_hours(const Player& player);
// Whether this week's studio session is used up.
bool production_done_this_week(const GameState& gs, const Player& player);

// Why the start button is greyed out, in the order the page asks: the week's session
// is used up first, then too few hours.
enum class StudioStartBlock { None, Done, Hours };
StudioStartBlock studio_start_block(const GameState& gs, const Player& player);

// The styles a session can take, in the order the page offers them: the translation
// key of the name and the id the player record keeps.
struct ProductionStyle {
  const char* name_key;
  const char* id;
};
const std::vector<ProductionStyle>& production_styles();
// The position in production_styles() of the style kept for the next session (case
// ignored); 0, "standard", for any other.
size_t production_style_index(const Player& player);

// A distributor, or a label contract whose "active" flag is set. An own label is
// none: its releases are the own-label page's pressings.
bool has_release_channel(const Player& player);

struct ReleaseReport {
  ActionResult result;
  bool key_bonus = false;
};
// Releasing and promoting are the page's actions: systems/production_actions.h.

// Whether the human's chart entries hold the track's title.
bool is_charted(const GameState& gs, const Track& track);
// Weeks of promotion left on the track's chart entry; 0 when none or not charted.
int promo_weeks_left(const GameState& gs, const Track& track);

// The unreleased tracks in production order.
std::vector<Track*> tracks_awaiting_release(const Player& player);
// How many tracks wait unreleased.
int unreleased_track_count(const Player& player);
// The last eight released tracks in production order.
std::vector<Track*> shown_released_tracks(const Player& player);
int released_count(const Player& player);

}  // namespace mv
