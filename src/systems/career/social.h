#pragma once
// Social media: the seven post types, the rules of the week's posts (a limit by
// stage, three social hours in the plan, each type once a week, a requirement for
// some types) and what the social page shows. Posting itself is the checked action of
// systems/social_actions.h.
//
// The social hours come from the plan taken at the last end of week (the plan the
// week runs on), or from the plan being edited while no week has ended yet; the page
// names which one it counted.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "base/tone.h"
#include "data/social_records.h"
#include "systems/action_result.h"

namespace mv {

class GameState;
class Player;

// A post that backfires: its text and what it changes.
struct SocialBadEvent {
  std::string text_key;
  std::string text;  // translated
  int rep = 0;       // reputation change
  int64_t fans = 0;  // social fan change
  int money = 0;     // euros (0: none)
};

// One post type. Names and descriptions are translated at each call of
// get_social_post_types().
struct SocialPostType {
  std::string id;
  std::string name_key;
  std::string name, desc;  // translated
  std::string icon;
  int cost = 0;  // euros; 0 = free
  std::pair<int64_t, int64_t> fans_local;
  std::pair<int64_t, int64_t> fans_social;  // before the multipliers
  double viral_chance = 0.0;
  int rep_delta = 0;
  std::string best_after;     // the event kind that earns x1.5; "" for none
  std::string requires_what;  // "label_contract", "has_track", "has_network" or ""
  double bad_chance = 0.0;
  std::vector<SocialBadEvent> bad_events;
};

// The seven types in their fixed order: DJ-set video, studio clip, travel story, label
// announcement, track preview, paid promo, collab post.
std::vector<SocialPostType> get_social_post_types();
// The type of that id; false when there is none (then `out` is untouched).
bool find_social_post_type(const std::string& id, SocialPostType& out);

// Social hours a post needs in the week plan.
inline constexpr int SOCIAL_HOURS_NEEDED = 3;
// The chance of going viral never exceeds this, whatever the skills.
inline constexpr double SOCIAL_VIRAL_CAP = 0.8;
// The factor after a matching event.
inline constexpr double SOCIAL_CONTEXT_BONUS = 1.5;

// Posts a week allows: 2, and 3 from stage 2 on.
int social_weekly_limit(const Player& player);
// The social hours the posts count: the locked plan's, else the plan's.
int social_hours(const Player& player);
// Whether those hours come from the locked plan of the last end of week.
bool social_hours_from_locked_plan(const Player& player);
// This week's posts; a list kept from an earlier week counts as empty.
std::vector<SocialPost> social_posts_this_week(const Player& player, const GameState& gs);
bool social_posted_this_week(const Player& player, const GameState& gs, const std::string& type_id);
// Whether the player meets the type's requirement: an active label contract, an
// unreleased track, an unlocked contact of the network (none: always).
bool social_requirement_met(const Player& player, const SocialPostType& type);
// The refusal key of an unmet requirement ("social_requires_label", ...).
std::string social_requirement_key(const SocialPostType& type);
// The chance of going viral with the skills' factor, at most SOCIAL_VIRAL_CAP.
double social_viral_chance(const SocialPostType& type, double viral_mult);
// Social fans won from a draw: int(draw x context x (1 + 0.2 x stage) x (1 + fan bonus)).
int64_t social_fans_won(int64_t draw, bool context_bonus, int stage, double social_fan_bonus);

// ---- the page's view

// What a card ends with: the post button, "already posted", the unmet requirement, or
// nothing (the card is idle for the week's limit or the hours alone).
enum class SocialCardState { Button, Posted, Requirement, Idle };

struct SocialCardView {
  std::string id;
  std::string icon, name, desc;
  std::string fans_range;  // "+100–400 Fans"
  std::string info;        // cost, reputation and viral chance, where they apply
  bool active = false;     // requirement met, under the limit, hours enough, not posted yet
  SocialCardState state = SocialCardState::Idle;
  std::string state_text;  // the requirement's message or "already posted"
  Tone state_tone = Tone::Gray3;
  ActionResult can_post;  // can_post_social now
};

struct SocialPageView {
  int64_t fans_social = 0;
  int64_t fans_local = 0;
  int posts = 0;  // this week
  int limit = 0;
  int hours = 0;
  bool hours_from_locked_plan = false;
  bool hours_short = false;  // below SOCIAL_HOURS_NEEDED: the warning line shows
  std::vector<SocialCardView> cards;
};
SocialPageView social_page_view(const GameState& gs, const Player& player);

}  // namespace mv
