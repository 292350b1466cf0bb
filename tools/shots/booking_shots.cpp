// Pictures of the booking page with gigs abroad, before and after the one-click
// journey, in German and English.
#include <gtest/gtest.h>

#include "base/lang.h"
#include "base/rng.h"
#include "data/player.h"
#include "pages/booking/booking_cards.h"
#include "shot_support.h"
#include "ui/qstr.h"

namespace {

class BookingShots : public mvtest::ShotTest {};

TEST_F(BookingShots, QuickTravelInBothLanguages) {
  in_both_languages([&](mv::MorvaneApp& w, const char*, const QString& dir, const QString& tag) {
    mv::Player& p = *w.current_player();
    p.stage = 2;
    p.money = 2400;
    const int week = w.gs()->current_week;
    p.booking_offers = {shot_offer("uebel", "Laut & Gefährlich", "hamburg", week + 2, true, 420, 35),
                        shot_offer("fabric", "Textur", "london", week, true, 900, 120),
                        shot_offer("ohm", "OHM", "berlin", week + 1, true, 150, 0),
                        shot_offer("fold", "Fold", "london", week + 3, false, 650, 120)};
    w.switch_tab("booking", true);
    run_for(50);
    save_shot(&w, dir, tag + "booking_travel");
    // The first journey on offer, as a click plans it.
    for (mv::GigCard* card : w.findChildren<mv::GigCard*>("booked_card")) {
      const int go = card->button_index("quick_travel");
      if (go < 0 || card->button_refused(go)) continue;
      emit card->button_clicked(go);
      break;
    }
    run_for(50);
    save_shot(&w, dir, tag + "booking_travel_planned");
  });
}

}  // namespace
