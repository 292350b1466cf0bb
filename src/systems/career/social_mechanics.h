#pragma once
// The post beneath the social page's checked action (systems/career/social_actions.h): it
// changes the player without asking whether the post is allowed. For the core and its
// tests only; pages call post_social.
#include <cstdint>

#include "systems/career/social.h"
#include "systems/career/social_actions.h"

namespace mv {

// Where a post's chances come from, in the order it draws them: the backfire roll
// (random), the bad event (randint), the social fans (randint), the local fans
// (randint), the streaming share (uniform), the viral roll (random), the viral factor
// (uniform). The game draws from the process-wide generator; tests script the draws.
class SocialDraws {
 public:
  virtual ~SocialDraws() = default;
  virtual double random() = 0;  // in [0, 1)
  virtual int64_t randint(int64_t lo, int64_t hi) = 0;
  virtual double uniform(double lo, double hi) = 0;
};

// Makes the post with the fee already checked as affordable (see post_social).
ActionResult make_social_post(GameState& gs, Player& player, const SocialPostType& type, SocialDraws& draws,
                              SocialPostReport* report);

}  // namespace mv
