#pragma once
// The tour page: the running tour with its progress and one line per stop, and a
// button that drops it after asking; without a running tour, the five templates as
// cards, those the player's stage opens with a booking button. Booking and dropping
// go through the core's book_tour and abort_tour and rebuild the page.
#include <string>

#include "pages/page_base.h"

class QVBoxLayout;

namespace mv {

struct RunningTourView;
struct TourOffer;

class TourTab : public PageBase {
  Q_OBJECT
 public:
  explicit TourTab(const PageContext& ctx);
  void build() override;

  // A template card's booking button.
  void book(const std::string& template_id);
  // The abort button: asks first, since it costs reputation.
  void abort();

 private:
  void build_running(QVBoxLayout* lay, const RunningTourView& v);
  void build_offers(QVBoxLayout* lay);
  QWidget* offer_card(const TourOffer& o);
};

}  // namespace mv
