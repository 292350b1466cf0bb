// The set planner page built from a page context with a stand-in shell: the
// bookings it offers, how the set grows and is scored, the library's search,
// filter and portions, and what the save and clear buttons store.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>
#include <string>

#include "base/lang.h"
#include "data/player.h"
#include "page_support.h"
#include "pages/booking/booking_cards.h"
#include "pages/booking/booking_tab.h"
#include "pages/common/record_look.h"
#include "pages/common/track_card.h"
#include "pages/page_factory.h"
#include "pages/set_planner/set_planner_tab.h"
#include "systems/gigs/sets.h"
#include "ui/chooser.h"
#include "ui/kit.h"
#include "ui/qstr.h"
#include "ui/ui_timing.h"
#include "ui_shell/widgets.h"

namespace {

// The page keeps a working set of its own, apart from the set stored with the player for a
// booking. Tests fill in bookings and records first, then call build(), since the page reads them
// from there. add_track() takes an index into the music library, and candidates() lists the
// indices still on offer after the set, the search and the style filter have taken their share.
// The save and clear buttons carry the working set over to the player, where get_set_for_booking()
// reads it back. Messages to the player end up in shell.lines.
class SetPlannerPageTest : public mvtest::PageTest {
 protected:
  void SetUp() override {
    PageTest::SetUp();
    // A scale of zero takes the waiting out of timed steps such as the search delay. Offers and
    // records already held by the player are dropped so that the tests can count exactly.
    mv::set_ui_time_scale(0);
    player().booking_offers.clear();
    player().music_library.clear();
  }
  void TearDown() override {
    // The time scale is not part of the fixture and would stay at zero for later tests.
    mv::set_ui_time_scale(1.0);
    PageTest::TearDown();
  }
  mv::Player& player() { return *gs->current_player(); }
  std::unique_ptr<mv::SetPlannerTab> build() {
    std::unique_ptr<mv::BgWidget> page(mv::make_tab("set", ctx()));
    // The factory returns the base type, so the cast checks that the id "set" really gives a
    // planner. Ownership then moves to the typed pointer; release() keeps the first one from
    // deleting the page as well.
    auto* typed = dynamic_cast<mv::SetPlannerTab*>(page.get());
    EXPECT_NE(typed, nullptr);
    page.release();
    return std::unique_ptr<mv::SetPlannerTab>(typed);
  }
  void accept_gig(const std::string& id, const std::string& venue) {
    mv::BookingOffer o;
    o.id = id;
    o.venue_id = venue;
    o.venue_name = "Club " + venue;
    // The gig lies one week ahead and is already accepted, which makes it a booking to plan for.
    // Its id is separate from the venue, so two gigs can share one venue.
    o.week = gs->current_week + 1;
    o.accepted = true;
    player().booking_offers.push_back(o);
  }
  void records(int n, const std::string& style = "Techno", const std::string& prefix = "Track") {
    for (int i = 0; i < n; ++i) {
      mv::LibraryEntry e;
      // Ids are the prefix plus a number, such as "Track3", so a test that calls this more than
      // once needs a different prefix each time to keep them unique. All records get the same
      // hype, and a test that cares about order changes it afterwards.
      e.id = prefix + std::to_string(i);
      e.title = prefix + " " + std::to_string(i);
      e.artist = "Artist";
      e.style = style;
      e.bpm = 132;
      e.hype = 0.5;
      player().music_library.push_back(e);
    }
  }
  static int count(QWidget* page, const char* name) { return page->findChildren<QWidget*>(name).size(); }
  QString last_line() const { return shell.lines.empty() ? QString() : shell.lines.back().text; }
};

TEST_F(SetPlannerPageTest, WithoutBookingsOnlyTheHintsShow) {
  // Records are present, so the missing library cards can only come from the missing booking.
  records(3);
  auto page = build();
  EXPECT_EQ(page->booking_box, nullptr);
  EXPECT_EQ(count(page.get(), "set_no_bookings"), 1);
  EXPECT_EQ(count(page.get(), "lib_card"), 0);
}

TEST_F(SetPlannerPageTest, ASetHoldsTwelveAndAShortSetGetsTheShortSetScore) {
  accept_gig("g1", "tresor");
  records(14);
  auto page = build();
  EXPECT_EQ(count(page.get(), "set_empty"), 1);
  for (int i = 0; i < 4; ++i) page->add_track(static_cast<size_t>(i));
  EXPECT_EQ(page->score_line->text(), mv::tq("set_score_label", {{"pct", 15}, {"label", mv::t("set_lbl_zu_wenig")}}));
  EXPECT_EQ(page->warn_line->text(), mv::tq("set_warn_min_tracks", {{"n", 4}}));
  for (int i = 4; i < 12; ++i) page->add_track(static_cast<size_t>(i));
  EXPECT_TRUE(shell.lines.empty());
  // Index 12 is the thirteenth record: the set stays at twelve and the player gets a yellow
  // message, the first line of this test.
  page->add_track(12);
  EXPECT_EQ(page->current_set().size(), 12u);
  EXPECT_EQ(last_line(), mv::tq("library_set_full"));
  EXPECT_EQ(shell.lines.back().tone, mv::Tone::Yellow);
  // Widgets dropped with deleteLater() remain children until their delete event is handled, and no
  // event loop runs here to do that. Without this call, replaced cards could be counted too.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(count(page.get(), "set_card"), 12);
  EXPECT_EQ(page->candidates().size(), 2u);  // the set's records leave the library list
  // Nothing is stored before the save button.
  EXPECT_TRUE(mv::get_set_for_booking(player(), std::string("g1")).empty());
}

// A coherent key flow is told in green apart from the red warnings.
TEST_F(SetPlannerPageTest, ACoherentSetIsPraisedInGreenNotWarnedInRed) {
  accept_gig("g1", "tresor");
  records(5);
  // One key for every record makes the flow fully coherent, which gives the 100 percent expected
  // below.
  for (mv::LibraryEntry& e : player().music_library) e.key = "8A";
  auto page = build();
  for (int i = 0; i < 5; ++i) page->add_track(static_cast<size_t>(i));
  const QString coherent = mv::tq("set_harmony_coherent", {{"pct", "100"}});
  auto* praise = page->findChild<QLabel*>("set_praise");
  ASSERT_NE(praise, nullptr);
  EXPECT_EQ(praise->text(), coherent);
  EXPECT_FALSE(praise->isHidden());
  EXPECT_EQ(text_color(praise), mv::kit::tone_color(mv::Tone::Green));
  EXPECT_FALSE(page->warn_line->text().contains(coherent));
}

TEST_F(SetPlannerPageTest, SaveStoresACopyAndClearStoresAnEmptySetAtOnce) {
  accept_gig("g1", "tresor");
  records(6);
  auto page = build();
  for (int i = 0; i < 5; ++i) page->add_track(static_cast<size_t>(i));
  QTest::mouseClick(page->findChild<QPushButton*>("set_save_btn"), Qt::LeftButton);
  EXPECT_EQ(mv::get_set_for_booking(player(), std::string("g1")).size(), 5u);
  EXPECT_EQ(last_line(), mv::tq("msg_set_saved", {{"venue", "Club tresor"}}));
  // The sixth record goes into the working set alone. The stored set staying at five shows that
  // saving made a copy.
  page->add_track(5);  // unsaved
  EXPECT_EQ(mv::get_set_for_booking(player(), std::string("g1")).size(), 5u);
  // Clearing needs no save afterwards: the working set and the stored one are both empty at once,
  // and all six records are on offer again.
  QTest::mouseClick(page->findChild<QPushButton*>("set_clear_btn"), Qt::LeftButton);
  EXPECT_TRUE(page->current_set().empty());
  EXPECT_TRUE(mv::get_set_for_booking(player(), std::string("g1")).empty());
  EXPECT_EQ(page->candidates().size(), 6u);
}

TEST_F(SetPlannerPageTest, SearchFilterAndRemoval) {
  accept_gig("g1", "tresor");
  records(3, "Acid Techno", "Acid");
  // These two have "acid" in their style but not in their title, so the search has to look at
  // both: 3 + 2 = 5 hits out of nine records.
  records(2, "Acid House", "Sour");
  records(4, "House", "Plain");
  auto page = build();
  page->search->setText("acid");
  QCoreApplication::processEvents();  // the search waits for its (zero) delay
  // Called directly as well, so the result does not depend on whether the timer has already fired.
  page->apply_search();
  EXPECT_EQ(page->candidates().size(), 5u);
  auto* techno = page->filter_btns.front();
  QTest::mouseClick(techno, Qt::LeftButton);
  EXPECT_EQ(page->style_filter(), "Techno");
  EXPECT_EQ(page->candidates().size(), 3u);
  // The buttons form one choice: the active filter's button alone is checked.
  int checked = 0;
  for (QPushButton* b : page->filter_btns) checked += b->isChecked() ? 1 : 0;
  EXPECT_EQ(checked, 1);
  EXPECT_TRUE(techno->isChecked());
  QTest::mouseClick(techno, Qt::LeftButton);  // twice removes it
  EXPECT_EQ(page->style_filter(), "");
  EXPECT_TRUE(page->filter_btns.back()->isChecked());  // "all"
  EXPECT_EQ(page->candidates().size(), 5u);

  page->add_track(0);
  EXPECT_EQ(page->candidates().size(), 4u);  // still searching
  // Taking a record out lists the whole library again, 3 + 2 + 4 = 9, even though the search field
  // still reads "acid".
  page->remove_track(0);
  EXPECT_EQ(page->candidates().size(), 9u);  // all candidates until the text changes
  EXPECT_EQ(page->search->text(), "acid");
}

TEST_F(SetPlannerPageTest, EachBookingHasItsOwnSet) {
  accept_gig("g1", "tresor");
  accept_gig("g2", "tresor");  // the same venue, another booking
  player().resident_contracts = mv::Json::array({{{"club_id", "kiezkeller"}, {"club_name", "Kiezkeller"}, {"fee", 80}}})
                                    .get<std::vector<mv::ResidentContract>>();
  records(6);
  // Stored before the page is built, so that choosing the second booking has a set to load.
  mv::save_set_for_booking(player(), "g2", {player().music_library[3]});
  auto page = build();
  ASSERT_EQ(page->booking_box->count(), 3);
  EXPECT_EQ(page->booking_box->itemText(2), "RESIDENT: Kiezkeller");
  EXPECT_TRUE(page->current_set().empty());
  // Changing the booking replaces the working set with the one stored for that booking, here the
  // single record at index 3.
  page->booking_box->setCurrentIndex(1);
  ASSERT_EQ(page->current_set().size(), 1u);
  EXPECT_EQ(page->current_set()[0].id, "Track3");
  page->add_track(0);
  QTest::mouseClick(page->findChild<QPushButton*>("set_save_btn"), Qt::LeftButton);
  page->booking_box->setCurrentIndex(2);
  EXPECT_TRUE(page->current_set().empty());
  // The save went to the chosen booking only: g2 grows from one record to two, while g1 at the
  // same venue stays empty.
  EXPECT_TRUE(mv::get_set_for_booking(player(), std::string("g1")).empty());
  EXPECT_EQ(mv::get_set_for_booking(player(), std::string("g2")).size(), 2u);
}

// A venue without a sound of its own (a home venue) takes any style, as its set score
// does: every record is marked as fitting, and the expectation line says so.
TEST_F(SetPlannerPageTest, AVenueWithoutSoundTakesEveryRecord) {
  accept_gig("g1", "nowhere_in_particular");
  records(3);
  // The last record gets the highest hype, 0.9 against 0.5, and must therefore lead the candidates
  // although every record fits.
  player().music_library[2].hype = 0.9;
  auto page = build();
  for (mv::TrackCard* card : page->findChildren<mv::TrackCard*>("lib_card")) {
    EXPECT_EQ(card->content().edge, QColor(mv::record_shades().LIB_MATCH_EDGE));
    EXPECT_TRUE(card->content().check);
  }
  EXPECT_TRUE(page->venue_line->text().startsWith(
      QString::fromStdString(mv::t("set_expected", {{"styles", mv::t("set_any_style")}, {"lo", 100}, {"hi", 180}}))));
  EXPECT_EQ(page->candidates().front(), 2u);  // the hype order stays
}

TEST_F(SetPlannerPageTest, ALargeLibraryIsBuiltInPortions) {
  accept_gig("g1", "tresor");
  records(100);
  auto page = build();
  EXPECT_EQ(page->library_cards_shown(), mv::SetPlannerTab::kLibraryPortion);
  EXPECT_EQ(page->count_line->text(), mv::tq("lib_tracks_in_lib", {{"n", 100}}));
  // Counting starts at one because build() has already made the first portion. The limit in the
  // loop ends the test if a call adds no cards.
  size_t portions = 1;
  while (page->library_cards_shown() < 100 && portions < 100) {
    page->show_more_library();
    ++portions;
  }
  EXPECT_EQ(page->library_cards_shown(), 100u);
  // Division rounded up: if a portion were 30 cards, 100 records would take (100 + 29) / 30 = 4
  // portions.
  EXPECT_EQ(portions, (100 + mv::SetPlannerTab::kLibraryPortion - 1) / mv::SetPlannerTab::kLibraryPortion);
  page->show_more_library();  // nothing left
  EXPECT_EQ(page->library_cards_shown(), 100u);
}

TEST_F(SetPlannerPageTest, TheBookingPageOpensThePlannerForOneGig) {
  accept_gig("g1", "tresor");
  accept_gig("g2", "ohm");
  std::unique_ptr<mv::BgWidget> booking(mv::make_tab("booking", ctx()));
  const auto gigs = booking->findChildren<mv::GigCard*>("booked_card");
  ASSERT_EQ(gigs.size(), 2);
  const int set_button = gigs[1]->button_index("booked_set");
  ASSERT_GE(set_button, 0);
  // The card paints its buttons, so there is no button widget to click; the signal is sent with
  // the index looked up by name.
  emit gigs[1]->button_clicked(set_button);
  ASSERT_EQ(shell.switches.size(), 1u);
  EXPECT_EQ(shell.switches[0].tab_id, "set");
  // The sub tab carries the booking id, and the planner built next opens on that booking, index 1
  // because g2 was accepted second.
  EXPECT_EQ(shell.switches[0].sub_tab, "g2");
  auto page = build();
  EXPECT_EQ(page->booking_box->currentIndex(), 1);
  EXPECT_EQ(page->heading->text(), mv::tq("set_for_venue", {{"venue", "Club ohm"}}));
}

// The cards paint their buttons: a click on "+ SET" adds the record, on "✕" removes
// it again; a click beside the button does nothing. A long title scrolls, a short
// one stays.
TEST_F(SetPlannerPageTest, TheCardsButtonsAddAndRemoveAndLongNamesScroll) {
  accept_gig("g1", "tresor");
  records(3);
  player().music_library[1].title = std::string(80, 'W');
  auto page = build();
  // The page is given a size and shown so that the cards are laid out; button areas and the
  // overflow of a long title depend on their real width.
  page->resize(1200, 700);
  page->show();
  QCoreApplication::processEvents();
  // Looked up anew each time, because a change to the set can replace the cards and leave older
  // pointers dangling.
  auto lib_cards = [&] { return page->lib_list->findChildren<mv::TrackCard*>("lib_card"); };
  ASSERT_EQ(lib_cards().size(), 3);
  mv::TrackCard* first = lib_cards().front();
  ASSERT_FALSE(first->button_rect().isEmpty());
  // Four pixels left of the button's corner is still on the card but outside the button.
  QTest::mouseClick(first, Qt::LeftButton, {}, first->button_rect().topLeft() - QPoint(4, 0));
  EXPECT_TRUE(page->current_set().empty());
  QTest::mouseClick(first, Qt::LeftButton, {}, first->button_rect().center());
  ASSERT_EQ(page->current_set().size(), 1u);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();

  const auto set_cards = page->set_list->findChildren<mv::TrackCard*>("set_card");
  ASSERT_EQ(set_cards.size(), 1);
  QTest::mouseClick(set_cards.front(), Qt::LeftButton, {}, set_cards.front()->button_rect().center());
  EXPECT_TRUE(page->current_set().empty());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();

  int scrolling = 0;
  for (mv::TrackCard* card : lib_cards()) {
    const bool long_one = card->content().title.size() == 80;
    EXPECT_EQ(card->scrolling(1), long_one);
    EXPECT_FALSE(card->scrolling(0));
    if (!long_one) continue;
    ++scrolling;
    // The loop makes kStartPause + 1 steps: the pause uses up the first kStartPause, and the last
    // one moves the title by one pixel.
    for (int i = 0; i <= mv::MarqueeLabel::kStartPause; ++i) card->step();
    EXPECT_EQ(card->scroll_offset(1), 1);
  }
  // Guards the loop above: exactly one long title must have been found, or its scroll checks would
  // never have run.
  EXPECT_EQ(scrolling, 1);
}

}  // namespace
