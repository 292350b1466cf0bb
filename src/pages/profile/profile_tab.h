#pragma once
// The profile page: the player's card framed in the stage's colour with the key
// figures, the three fan segments with their shares, and the standing with the venues
// of the last gigs. It only reads.
#include "pages/page_base.h"

namespace mv {

class ProfileTab : public PageBase {
  Q_OBJECT
 public:
  explicit ProfileTab(const PageContext& ctx);
  void build() override;
};

}  // namespace mv
