#pragma once
// The market page: the trend genre with its popularity and the market's booking-fee
// factor, then every genre by falling popularity as painted rows. It only reads.
#include "pages/page_base.h"

namespace mv {

class MarketTab : public PageBase {
  Q_OBJECT
 public:
  explicit MarketTab(const PageContext& ctx);
  void build() override;
};

}  // namespace mv
