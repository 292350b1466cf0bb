// The new-week dialog's toggles follow the booking rules: the last free slot taken
// greys out the other offers with the reason, giving a gig back frees them again, and
// a gig no journey reaches cannot be toggled on at all.
#include <gtest/gtest.h>

#include <QPushButton>

#include "base/lang.h"
#include "data/player.h"
#include "dialogs/new_week_dialog.h"
#include "dialogs/week_rows.h"
#include "systems/gigs/booking_offers.h"
#include "systems/week/week_end.h"
#include "ui_support.h"

namespace {

using GigChoiceDialogsTest = mvtest::UiTest;

mv::BookingOffer offer(const std::string& id, const std::string& city, int week) {
  mv::BookingOffer o;
  o.id = id;
  o.venue_name = "CLUB " + id;
  o.city_id = city;
  o.city_name = city == "hamburg" ? "Hamburg" : "Berlin";
  o.week = week;
  o.fee = 300;
  o.needs_travel = city != "berlin";
  return o;
}

TEST_F(GigChoiceDialogsTest, NewWeekTogglesStopAtTheLastSlotAndAtAnUnreachableCity) {
  mv::Player p("ANNA", "#FA4C29", true);
  p.stage = 0;  // two slots
  p.booking_offers = {offer("kept", "berlin", 5), offer("a", "berlin", 6), offer("b", "berlin", 7),
                      offer("far", "hamburg", 3)};
  p.booking_offers[0].accepted = true;  // one slot used already
  mv::NewWeekView view;
  view.offers = {1, 2, 3};
  mv::NewWeekDialog dlg(
      p, mv::new_week_content(p, view, 3, 1));  // week 3: the Hamburg gig is played before any journey arrives
  ASSERT_EQ(dlg.accept_btns.size(), 3u);
  // Each card's reason, in list order (empty while the offer can be taken).
  const auto reason = [&dlg](int i) {
    QStringList all;
    for (const mv::WeekRows* rows : dlg.findChildren<mv::WeekRows*>()) all << rows->texts_named("nw_reason");
    return all.value(i);
  };
  ASSERT_EQ(dlg.findChildren<mv::WeekRows*>("nw_texts").size(), 3);

  EXPECT_TRUE(dlg.accept_btns[0]->isEnabled());
  EXPECT_TRUE(dlg.accept_btns[1]->isEnabled());
  EXPECT_FALSE(dlg.accept_btns[2]->isEnabled());  // out of reach from the start
  EXPECT_NE(reason(2).indexOf("Hamburg"), -1);

  dlg.accept_btns[0]->click();  // the last slot
  EXPECT_TRUE(mv::offer_at(p, 1).accepted);
  EXPECT_TRUE(dlg.accept_btns[0]->isEnabled());  // may be given back
  EXPECT_FALSE(dlg.accept_btns[1]->isEnabled());
  EXPECT_EQ(reason(1), QString::fromStdString(mv::t("booking_no_slots_short")));

  dlg.accept_btns[0]->click();  // given back
  EXPECT_FALSE(mv::offer_at(p, 1).accepted);
  EXPECT_TRUE(dlg.accept_btns[1]->isEnabled());
  EXPECT_TRUE(reason(1).isEmpty());
}

}  // namespace
