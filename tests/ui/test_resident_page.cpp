// The residency page with the stand-in shell: the contracts with their count and the
// question before quitting, the applications with the probe set to accept, the clubs
// on offer with the apply button, the rotation hint and the locked clubs, and that
// building the page keeps no draw.
#include <gtest/gtest.h>

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <memory>

#include "base/format.h"
#include "base/lang.h"
#include "data/player.h"
#include "dialogs/modal_runner.h"
#include "page_support.h"
#include "pages/common/line_card.h"
#include "pages/resident/resident_tab.h"
#include "systems/career/residency/residency.h"
#include "systems/career/residency/residency_actions.h"
#include "ui/qstr.h"
#include "ui/scroll_widget.h"

namespace {

class ResidentPageTest : public mvtest::PageTest {
 protected:
  void SetUp() override {
    PageTest::SetUp();
    p().reputation = 0;
    p().stage = 0;
    // Five played weeks put the player in cycle 5 / 4 = 1; the next cycle starts at week 8, three
    // weeks on, which is the 3 in the rotation hint.
    p().weeks_played = 5;
  }
  void TearDown() override {
    // The runner is global and the quitting test's lambda holds references to its locals, so it
    // must go even when an assertion ends a test early.
    mv::set_modal_runner({});
    PageTest::TearDown();
  }
  mv::Player& p() { return *gs->current_player(); }
  std::unique_ptr<mv::ResidentTab> page() {
    auto tab = std::make_unique<mv::ResidentTab>(ctx());
    tab->build();
    // Lookups by object name find only widgets that exist, so the rows are all built up front.
    tab->list->build_all_rows();
    return tab;
  }
  // Matches the card's club_id property, not its text, so the language does not matter; nullptr
  // means the club has no card.
  static mv::LineCard* club_card(QWidget* page, const std::string& club_id) {
    for (auto* card : page->findChildren<mv::LineCard*>("resident_club"))
      if (card->property("club_id").toString() == mv::qs(club_id)) return card;
    return nullptr;
  }
  void add_contract(const std::string& id, const std::string& name) {
    p().resident_contracts.push_back(
        mv::Json{{"club_id", id}, {"club_name", name}, {"fee", 200}, {"since_week", 3}}.get<mv::ResidentContract>());
  }
};

TEST_F(ResidentPageTest, BuildingShowsTheCycleWithoutKeepingIt) {
  auto tab = page();
  EXPECT_EQ(p().rt.resident_club_cycle, -1);  // the draw is shown, not kept
  EXPECT_EQ(tab->findChild<QLabel*>("resident_contract_count"), nullptr);
  EXPECT_NE(club_card(tab.get(), "kiezkeller"), nullptr);
  EXPECT_NE(club_card(tab.get(), "rote_sonne"), nullptr);
  EXPECT_EQ(tab->findChild<QLabel*>("resident_rotation")->text(), mv::qs(mv::fmt_plural("resident_rotation", 3)));
  // The count of 8 depends on the reputation and stage of 0 set in SetUp and on the club table.
  EXPECT_EQ(tab->findChild<QLabel*>("resident_locked")->text(), mv::tq("resident_locked", {{"n", 8}}));
}

TEST_F(ResidentPageTest, ApplyingHidesTheCardAndASecondTryIsRefused) {
  auto tab = page();
  // Emitting the signal stands in for a click on the first button, so the page need not be
  // visible.
  emit club_card(tab.get(), "kiezkeller")->button_clicked(0);
  ASSERT_EQ(p().resident_applications.size(), 1u);
  EXPECT_EQ(p().resident_applications[0].status, "open");
  ASSERT_EQ(shell.lines.size(), 1u);
  EXPECT_EQ(shell.lines[0].tone, mv::Tone::Cyan);
  EXPECT_EQ(shell.refreshes, 1);
  auto rebuilt = page();
  EXPECT_EQ(club_card(rebuilt.get(), "kiezkeller"), nullptr);

  // A card built before the application still answers its button with the refusal.
  tab->apply("kiezkeller");
  EXPECT_EQ(p().resident_applications.size(), 1u);
  EXPECT_EQ(shell.lines.back().text, mv::tq("resident_msg_already_applied"));
  EXPECT_EQ(shell.lines.back().tone, mv::Tone::Yellow);
}

TEST_F(ResidentPageTest, AcceptingTheProbeSetBooksItAndOpensTheBookingPage) {
  ASSERT_TRUE(mv::apply_for_residency(*gs, p(), "rote_sonne").ok);
  // The application is made by the real action and only its status is moved on, which spares
  // playing the weeks up to the answer.
  p().resident_applications[0].status = "probeset";
  // At 99 there is room for one more point: the 100 expected below shows that accepting adds
  // burnout and that the value stops there.
  p().burnout_risk = 99;
  auto tab = page();
  auto* row = tab->findChild<mv::LineCard*>("resident_application");
  ASSERT_NE(row, nullptr);
  ASSERT_EQ(row->button_count(), 1);
  emit row->button_clicked(0);
  EXPECT_EQ(p().resident_applications[0].status, "invited");
  EXPECT_EQ(p().resident_applications[0].invite_week, gs->current_week);
  EXPECT_EQ(p().burnout_risk, 100);
  ASSERT_EQ(p().booking_offers.size(), 1u);
  // The probe set arrives as an ordinary booking offer, unpaid and dated one week ahead.
  EXPECT_EQ(p().booking_offers[0].fee, 0);
  EXPECT_EQ(p().booking_offers[0].week, gs->current_week + 1);
  ASSERT_EQ(shell.switches.size(), 1u);
  EXPECT_EQ(shell.switches[0].tab_id, "booking");
  EXPECT_EQ(shell.lines.back().tone, mv::Tone::Orange);
}

TEST_F(ResidentPageTest, QuittingAsksFirst) {
  add_contract("ohm", "OHM Berlin");
  // "No" has to come first: the contract is added once, and the "yes" round removes it.
  for (const bool yes : {false, true}) {
    int asked = 0;
    QString question;
    // Takes the place of the dialog's own event loop: it gathers the label texts, presses one
    // button and hands back the result that click left in the dialog.
    mv::set_modal_runner([&](QDialog& d) {
      ++asked;
      for (auto* l : d.findChildren<QLabel*>()) question += l->text();
      d.findChild<QPushButton*>(yes ? "confirm_yes" : "confirm_no")->click();
      return d.result();
    });
    auto tab = page();
    ASSERT_NE(tab->findChild<QLabel*>("resident_contract_count"), nullptr);
    emit tab->findChild<mv::LineCard*>("resident_contract")->button_clicked(0);
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(question.contains("OHM Berlin"));
    EXPECT_EQ(p().resident_contracts.empty(), yes);
  }
  // Counted over both rounds, so the refused quit caused no refresh.
  EXPECT_EQ(shell.refreshes, 1);
  EXPECT_EQ(shell.lines.back().tone, mv::Tone::Yellow);
  auto rebuilt = page();
  EXPECT_EQ(rebuilt->findChild<QLabel*>("resident_contract_count"), nullptr);
  EXPECT_EQ(rebuilt->findChild<mv::LineCard*>("resident_contract"), nullptr);
}

TEST_F(ResidentPageTest, AnUrgentClubShowsItsBadgeAndRaisedFees) {
  // A copy of the table's first club, which the lookup below expects to be kiezkeller; the table
  // itself stays unchanged.
  mv::ResidentClub urgent = mv::RESIDENT_CLUBS()[0];
  urgent.urgent = true;
  urgent.base_fee = 50;
  urgent.max_fee = 120;
  p().rt.resident_club_cache = {urgent};
  // Marks the cached club as drawn for the current cycle, 5 / 4 = 1, so that the page shows this
  // entry and not a fresh draw.
  p().rt.resident_club_cycle = p().weeks_played / 4;
  auto tab = page();
  mv::LineCard* card = club_card(tab.get(), "kiezkeller");
  ASSERT_NE(card, nullptr);
  const QStringList texts = card->texts();
  EXPECT_TRUE(texts.contains(mv::tq("resident_urgent")));
  EXPECT_TRUE(texts.contains(
      mv::tq("resident_fee_abend",
             {{"amount", mv::t("resident_fee_range", {{"min", mv::fmt_money(50)}, {"max", mv::fmt_money(120)}})}})));
}

}  // namespace
