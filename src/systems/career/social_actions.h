#pragma once
// What the social page may do: post one of the seven post types (systems/career/social.h).
#include <cstdint>
#include <string>

#include "systems/action_result.h"

namespace mv {

class GameState;
class Player;

// Whether post_social would post the type now. Refused, in this order, for an unknown
// type ("social_unknown_post"), a type posted this week ("social_already_posted"), an
// unmet requirement (its message), the week's limit reached ("social_limit_reached"),
// fewer than three social hours ("social_hours_warning") and, for a paid post, money
// short of the fee ("shop_no_money").
ActionResult can_post_social(const GameState& gs, const Player& player, const std::string& type_id);

// What a post did beyond its footer line: the page shows a toast when it went viral.
struct SocialPostReport {
  std::string name;        // the type's name
  std::string icon;        // the type's icon
  bool backfired = false;  // a bad event hit; nothing was won
  bool context_bonus = false;
  bool viral = false;
  int64_t viral_extra = 0;  // social fans the viral roll added
  int64_t fans_won = 0;     // social fans won in all (the backfire's change when it backfired)
};

// Posts when can_post_social allows it, in this order: the fee (logged as "Social"),
// the backfire roll (a bad event changes reputation, social fans and money and ends
// the post; the fee stays paid), the context bonus, social fans, local fans,
// streaming fans, reputation, burnout (+1), the viral roll (chance at most 0.8; a
// news item for the player). The post is recorded for the week either way; a
// successful one sets the week's post flag and the player's last event.
// Success: "social_posted" (GREEN); a backfire: "social_backfire" with the event's
// text (RED, ok still true: the post was made).
ActionResult post_social(GameState& gs, Player& player, const std::string& type_id, SocialPostReport* report = nullptr);

}  // namespace mv
