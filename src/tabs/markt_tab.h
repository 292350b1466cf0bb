#pragma once
// The market page: the trend genre with its popularity and the market's booking-fee
// factor, then every genre by falling popularity as painted rows. It only reads.
#include "tabs/page_base.h"

namespace mv {

class MarktTab : public PageBase {
  Q_OBJECT
 public:
  explicit MarktTab(const PageContext& ctx);
  void build() override;
};

}  // namespace mv
