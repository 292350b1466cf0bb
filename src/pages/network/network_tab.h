#pragma once
// The network page: the player's known contacts, each framed in its relationship's
// colour with a bar from -100 to 100 and a care button, and the first contacts the
// player's reputation opens, each with a meet button that greys out without the money.
// Meeting and caring go through the core's actions by the contact's place in the pool
// (names repeat) and rebuild the page.
#include <cstddef>

#include "pages/page_base.h"

namespace mv {

struct ContactView;

class NetworkTab : public PageBase {
  Q_OBJECT
 public:
  explicit NetworkTab(const PageContext& ctx);
  void build() override;

  // The buttons' actions, by the contact's place in the pool.
  void meet(size_t pool_index);
  void care(size_t pool_index);

 private:
  QWidget* known_card(const ContactView& c);
  QWidget* meet_card(const ContactView& c);
};

}  // namespace mv
