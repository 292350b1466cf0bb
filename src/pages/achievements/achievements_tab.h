#pragma once
// The achievements page: how many of the table's achievements the player holds with a
// bar, the next one to aim for (the first open row of the table) or the note that all
// are held, and every achievement as a painted card, the unlocked ones first, each
// group by name (achievement_progress). The page has no actions.
#include "pages/page_base.h"

namespace mv {

class AchievementsTab : public PageBase {
  Q_OBJECT
 public:
  explicit AchievementsTab(const PageContext& ctx);
  void build() override;
};

}  // namespace mv
