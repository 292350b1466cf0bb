#pragma once
// The press page: up to three articles written from the player's career (the same on
// every rebuild of a week) and the newest entries of the news feed. It only reads.
#include "tabs/page_base.h"

namespace mv {

class PresseTab : public PageBase {
  Q_OBJECT
 public:
  explicit PresseTab(const PageContext& ctx);
  void build() override;
};

}  // namespace mv
