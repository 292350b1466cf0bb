#pragma once
// The press page: up to three articles written from the player's career (the same on
// every rebuild of a week) and the newest entries of the news feed. It only reads.
#include "pages/page_base.h"

namespace mv {

class PressTab : public PageBase {
  Q_OBJECT
 public:
  explicit PressTab(const PageContext& ctx);
  void build() override;
};

}  // namespace mv
