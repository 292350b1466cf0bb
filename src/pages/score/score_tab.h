#pragma once
// The score page: every player of the game, human and rivals, as one painted card in
// the ranking by total fans the core gives (score_ranking). The page has no actions.
#include "pages/page_base.h"

namespace mv {

class ScoreTab : public PageBase {
  Q_OBJECT
 public:
  explicit ScoreTab(const PageContext& ctx);
  void build() override;
};

}  // namespace mv
