#pragma once
// What the production page may do: keep the choices for the next session, start a
// session (the studio dialog, systems/music/studio_actions.h, plays it), release a produced
// track, and buy chart promotion for a released one. The figures the page shows are
// systems/production.h.
#include <optional>
#include <string>

#include "systems/action_result.h"
#include "systems/music/production.h"

namespace mv {

class GameState;
class Player;
class Track;

// Keeps the studio's choices for the next session on the player (genre none: the
// market's trend; the style is stored in lower case). Never refused.
void set_production_choice(Player& player, const std::optional<std::string>& genre, const std::string& style);
// Whether a session may start: refused with "produktion_min_hours" below 10 hours,
// then with "produktion_already_done" (in yellow: nothing is wrong) when the week's
// session is used up. (The
// start button names the used-up week first: studio_start_block.)
ActionResult can_start_studio(const GameState& gs, const Player& player);

// Releases a produced track: refused with "distributor_no_sub" without a release
// channel (has_release_channel) and with "prod_already_released" for a track already
// out; otherwise the track goes out (fans, news, chart entry), the distributor's hype
// bonus is added (after the chart entry) and a 0-euro "Release" transaction is logged.
// A release that missed the charts reports in yellow.
// `on_own_label`: the own label releases the track itself (its page's action), so no
// distributor or contract is needed.
ReleaseReport release_own_track(GameState& gs, Player& player, Track& track, bool on_own_label = false);
// Whether the production page's release button takes a click for this track:
// "distributor_no_sub" without a release channel, "prod_already_released" once out.
ActionResult can_release_track(const Player& player, const Track& track);

// Whether promote_track would buy promotion for the track: refused with
// "promo_no_money" below 200 euros, then with "promo_not_in_charts" for a track
// without a chart entry.
ActionResult can_promote_track(const GameState& gs, const Player& player, const Track& track);
// Pays 200 euros (a "Promo" transaction) for 3 weeks of promotion and 1.2 x hype of
// the track's chart entry. Success: "promo_success", in orange.
ActionResult promote_track(GameState& gs, Player& player, const Track& track);

}  // namespace mv
