#pragma once
// The booking page: the week's gig slots, the accepted gigs and the open offers,
// each open offer with its accept and decline buttons. Accepting goes through the
// core's accept_offer and rebuilds the page; declining goes through decline_offer
// and only hides the card, so the counts at the top change at the next visit. An
// accepted gig that no journey reaches yet offers its journey with one click.
#include <string>

#include "pages/page_base.h"
#include "systems/action_result.h"

class QVBoxLayout;
class QPushButton;

namespace mv {

struct BookingOffer;

class BookingTab : public PageBase {
  Q_OBJECT
 public:
  explicit BookingTab(const PageContext& ctx);
  void build() override;

  // The two actions of an open offer's card (the buttons call them).
  void accept(const std::string& offer_id);
  void decline(const std::string& offer_id, QWidget* card);
  // The one-click journey of an accepted gig that lacks it.
  void travel_to(const std::string& offer_id);

 private:
  // Shows a journey's result and rebuilds the page when it was planned.
  void run_travel(const ActionResult& r);
  QWidget* accepted_card(const BookingOffer& offer);
  QWidget* open_card(const BookingOffer& offer, bool can_accept, const QString& block_tip);
};

}  // namespace mv
