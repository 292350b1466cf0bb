#pragma once
// The merch page: total fans and the weekly merch income, then one card per merch
// line with its price, weekly amount and fan minimum; an owned line says so, any
// other carries the buy button. Buying goes through the core's buy_merch and rebuilds
// the page.
#include <string>

#include "pages/page_base.h"

namespace mv {

struct MerchCardView;

class MerchTab : public PageBase {
  Q_OBJECT
 public:
  explicit MerchTab(const PageContext& ctx);
  void build() override;

  // A card's buy button.
  void buy(const std::string& line_id);

 private:
  QWidget* card(const MerchCardView& c);
};

}  // namespace mv
