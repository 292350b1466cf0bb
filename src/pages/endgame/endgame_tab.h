#pragma once
// The endgame page: the late-career goals in table order, each card with its
// requirements and the rewards that act, framed by whether it is achieved or within
// reach. A goal within reach offers its invest button; a locked one says what is
// missing. Investing goes through the core's invest_endgame_goal and rebuilds the page.
#include <string>

#include "pages/page_base.h"

namespace mv {

struct EndgameGoalView;

class EndgameTab : public PageBase {
  Q_OBJECT
 public:
  explicit EndgameTab(const PageContext& ctx);
  void build() override;

  // The invest button's action.
  void invest(const std::string& goal_id);

 private:
  QWidget* goal_card(const EndgameGoalView& g);
};

}  // namespace mv
