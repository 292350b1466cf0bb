// The label page driven offscreen: its sections and their badges, a refused and a sent
// demo, an offer signed from its card, greyed buttons with their refusals, the album
// handed in, and the question before a termination penalty is paid.
#include <gtest/gtest.h>

#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

#include "base/format.h"
#include "base/lang.h"
#include "data/player.h"
#include "data/stage_names.h"
#include "dialogs/modal_runner.h"
#include "page_support.h"
#include "pages/label/label_tab.h"
#include "systems/career/label/label_actions.h"
#include "systems/career/label/label_contract.h"
#include "ui/chooser.h"
#include "ui/qstr.h"

namespace {

// Drives the label page through its own widgets: a test sets up the player, builds a page with
// page(), finds buttons by object name and clicks them. It then checks the player together with
// what the shell recorded, such as footer lines, refreshes and the remembered section. A change
// made directly to the player shows only on a page built afterwards, so the tests call page()
// again after such changes. The shell lasts for the whole test, so its counts add up and its
// remembered section carries over from one page to the next.
class LabelPageTest : public mvtest::PageTest {
 protected:
  // The base comes first because it provides gs. Week 10 and a balance of 1000 are the start of
  // the sums below: 990 after a demo fee, 5000 after an advance, 911 after a penalty.
  void SetUp() override {
    PageTest::SetUp();
    gs->current_week = 10;
    p().money = 1000;
  }
  void TearDown() override {
    // The runner is global and one test's runner holds references to that test's locals, so it
    // must be gone before another test can open a dialog.
    mv::set_modal_runner({});
    PageTest::TearDown();
  }
  mv::Player& p() { return *gs->current_player(); }
  // Without a section the pending one is cleared, and the page opens what the shell remembers or,
  // on a first visit, the distributor. The caller owns the page: assigning a new one destroys the
  // old, so buttons found in the old page must be looked up again.
  std::unique_ptr<mv::LabelTab> page(std::optional<std::string> section = std::nullopt) {
    shell.pending_sub_tab = std::move(section);
    auto tab = std::make_unique<mv::LabelTab>(ctx());
    tab->build();
    return tab;
  }
  // The vector holds pointers, so the returned reference stays valid when more tracks are added.
  mv::Track& add_track(const std::string& title, double quality, bool released = false) {
    p().tracks.push_back(std::make_unique<mv::Track>(title, "Techno", quality, p().name, 1));
    p().tracks.back()->released = released;
    return *p().tracks.back();
  }
  // The id must be a known label, since the result of find_label is used unchecked. Only the
  // advance is set among the terms, so signing has to fill in the royalty share and the duration
  // itself.
  void add_offer(const std::string& label_id) {
    mv::LabelDemo d;
    d.label_id = label_id;
    d.label_name = mv::find_label(label_id)->name;
    d.track_title = "ALT";
    d.status = "offer";
    d.advance = 4000;
    p().label_demos.push_back(d);
  }
  // A running contract with the small indie label: an advance of 100, 40.50 recouped.
  void sign_small_contract() {
    // Replaces any contract the player has. With 100 - 40.50 = 59.50 still open, the penalty is
    // 1.5 x 59.50 = 89.25, cut to 89.
    mv::LabelContract c = mv::make_label_contract("indie_small", p().name, gs->current_week);
    c.advance = 100;
    c.advance_recouped = 40.5;
    c.clauses = {mv::ContractClause{"x", "Tour-Pflicht", "", true}};
    p().label_contract = c;
  }
  // Searches the whole widget tree but sees QLabels only; button texts and texts painted by other
  // widgets are not in the list.
  static QStringList texts_of(QWidget* w) {
    QStringList out;
    for (QLabel* l : w->findChildren<QLabel*>()) out << l->text();
    return out;
  }
};

TEST_F(LabelPageTest, SectionsOpenAsAskedAndLeaveNothingBehind) {
  // German has to come last: it stays loaded after the loop, and the badge texts checked below are
  // written out in German.
  for (const char* lang : {"en", "de"}) {
    mv::load_language(lang);
    auto tab = page();
    EXPECT_EQ(tab->section(), "distributor");  // the first visit
    EXPECT_EQ(shell.sections["label"], "distributor");
    EXPECT_EQ(tab->section_button("distributor")->property("open").toBool(), true);
    EXPECT_EQ(tab->section_button("demo")->text(), mv::tq("produktion_demo_submit"));
  }
  sign_small_contract();
  add_offer("indie_mid");
  auto tab = page("contract");
  EXPECT_FALSE(shell.pending_sub_tab.has_value());  // read once
  EXPECT_EQ(tab->section(), "contract");
  EXPECT_EQ(tab->section_button("demo")->text(), mv::tq("produktion_demo_submit") + " [1 Angebot]");
  EXPECT_EQ(tab->section_button("contract")->text(), mv::tq("label_tab_contract") + " [aktiv]");
  ASSERT_NE(tab->findChild<QWidget*>("label_figures"), nullptr);
  EXPECT_TRUE(texts_of(tab.get()).contains("  + Tour-Pflicht"));

  // A section button shows its section in place: nothing of the contract stays.
  tab->section_button("distributor")->click();
  EXPECT_EQ(tab->section(), "distributor");
  // No event loop runs between the click and this search, so the old section must already be out
  // of the tree. Widgets merely queued with deleteLater would still be found.
  EXPECT_EQ(tab->findChild<QWidget*>("label_figures"), nullptr);
  EXPECT_EQ(tab->findChild<QWidget*>("contract_terminate"), nullptr);
  EXPECT_FALSE(tab->section_button("contract")->property("open").toBool());
  EXPECT_EQ(shell.sections["label"], "distributor");
  EXPECT_EQ(shell.refreshes + static_cast<int>(shell.switches.size()), 0);  // no rebuild
}

TEST_F(LabelPageTest, ADemoBelowTheQualityIsRefusedWithoutAFee) {
  // Just under the limit of 0.15, which itself is accepted further down.
  add_track("SCHWACH", 0.149);
  auto tab = page("demo");
  ASSERT_NE(tab->label_box, nullptr);
  tab->label_box->setCurrentIndex(tab->label_box->findData("indie_mid"));  // a demo fee of 10
  tab->send_btn->click();
  ASSERT_FALSE(shell.lines.empty());
  EXPECT_EQ(shell.lines.back().text, mv::tq("label_demo_quality_low"));
  EXPECT_EQ(shell.lines.back().tone, mv::Tone::Red);
  EXPECT_TRUE(p().label_demos.empty());
  EXPECT_DOUBLE_EQ(p().money, 1000.0);
  EXPECT_EQ(shell.refreshes, 0);

  // Exactly at the limit the demo goes out, and the fee of 10 leaves 990.
  p().tracks.back()->quality = 0.15;
  tab = page("demo");
  tab->label_box->setCurrentIndex(tab->label_box->findData("indie_mid"));
  tab->send_btn->click();
  ASSERT_EQ(p().label_demos.size(), 1u);
  EXPECT_DOUBLE_EQ(p().money, 990.0);
  EXPECT_EQ(shell.lines.back().tone, mv::Tone::Green);
  // The waiting time is read back from the demo, as its answer week less the current week 10, so
  // the test depends on no particular length.
  EXPECT_TRUE(shell.lines.back().text.contains(mv::tq(
      "label_demo_submitted_fee", {{"fee", mv::fmt_money(10)}, {"weeks", p().label_demos[0].response_week - 10}})));
  // The page is built again in place and reopens the demo section, which lists the
  // demo as pending.
  EXPECT_EQ(shell.refreshes, 1);
  EXPECT_TRUE(shell.switches.empty());
  // No section is asked for here, so "demo" can only come from what the shell remembered.
  tab = page();
  EXPECT_EQ(tab->section(), "demo");
  EXPECT_NE(tab->findChild<QWidget*>("label_pending"), nullptr);
}

TEST_F(LabelPageTest, LockedLabelsAndTheWeeklyLimitShowInTheForm) {
  add_track("A", 0.6);
  auto tab = page("demo");
  // A stage-0 player: tier 3 needs stage 1 and tier 4 stage 2; they carry no label.
  const int major = tab->label_box->findText(
      mv::tq("label_choice_locked", {{"label", "SUBKLANG MAJOR"}, {"stage", mv::stage_display_name(1)}}));
  // A locked entry has no label id to search by, so it is found by its full text; -1 would mean
  // the form leaves it out.
  ASSERT_GE(major, 0);
  // The locked entry can still be chosen; it is the sending that refuses it.
  tab->label_box->setCurrentIndex(major);
  tab->send_btn->click();
  EXPECT_EQ(shell.lines.back().text, mv::tq("label_not_available"));
  EXPECT_TRUE(p().label_demos.empty());

  // Two demos dated this week reach the limit. They are put in directly, so no fee is taken and no
  // track is needed.
  for (int i = 0; i < 2; ++i) {
    mv::LabelDemo d;
    d.label_id = "indie_small";
    d.submitted_week = gs->current_week;
    d.status = "pending";
    p().label_demos.push_back(d);
  }
  tab = page("demo");
  EXPECT_EQ(tab->send_btn, nullptr);
  EXPECT_TRUE(texts_of(tab.get()).contains(mv::tq("label_demo_limit", {{"n", 2}})));
}

TEST_F(LabelPageTest, AnOfferIsSignedFromItsCard) {
  add_offer("indie_mid");
  auto tab = page("demo");
  auto* accept = tab->findChild<QPushButton*>("offer_accept");
  ASSERT_NE(accept, nullptr);
  ASSERT_TRUE(accept->isEnabled());
  accept->click();
  ASSERT_TRUE(p().label_contract && p().label_contract->active);
  // The cut is the label's share, 1 - 0.4. Floating point need not give exactly 0.6, hence the
  // tolerance.
  EXPECT_NEAR(p().label_contract->royalty_cut, 0.6, 1e-9);  // 40 % for the player when the offer names none
  EXPECT_EQ(p().label_contract->duration_weeks, 52);
  // The advance of 4000 is paid out at signing, on top of the 1000.
  EXPECT_DOUBLE_EQ(p().money, 5000.0);
  EXPECT_GE(shell.topbar_updates, 1);
  EXPECT_EQ(shell.refreshes, 1);
  EXPECT_EQ(page()->section(), "demo");

  // A second offer cannot be signed while the contract runs: greyed, with the reason,
  // which a click says in the footer.
  add_offer("indie_big");
  tab = page("demo");
  // The earlier button went with the page it belonged to, so this is the new page's button for the
  // second offer.
  accept = tab->findChild<QPushButton*>("offer_accept");
  ASSERT_NE(accept, nullptr);
  const QString running = mv::tq("label_contract_running", {{"label", "DUNKELHEIT MUSIK"}});
  EXPECT_EQ(accept->toolTip(), running);
  EXPECT_TRUE(mvtest::click_says_refusal(accept, shell, running));
  EXPECT_EQ(p().label_contract->label_id, "indie_mid");

  // Declining puts the label on its cooldown, shown in YELLOW.
  tab->findChild<QPushButton*>("offer_decline")->click();
  EXPECT_EQ(shell.lines.back().tone, mv::Tone::Yellow);
  // The declined offer stays in the list with a new status; the last entry is the one added above.
  EXPECT_EQ(p().label_demos.back().status, "rejected");
}

TEST_F(LabelPageTest, SubscribingNeedsTheMonthlyFee) {
  p().money = 0;
  auto tab = page();
  auto* buy = tab->findChild<QPushButton*>("dist_buy");
  ASSERT_NE(buy, nullptr);
  EXPECT_EQ(buy->toolTip(), mv::tq("too_little_money"));
  EXPECT_TRUE(mvtest::click_says_refusal(buy, shell, mv::tq("too_little_money")));
  EXPECT_FALSE(p().distributor.has_value());

  p().money = 1000;
  // The refusal was set when the page was built, so the new balance needs a new page.
  tab = page();
  buy = tab->findChild<QPushButton*>("dist_buy");
  ASSERT_TRUE(buy->isEnabled());
  buy->click();
  ASSERT_TRUE(p().distributor.has_value());
  EXPECT_LT(p().money, 1000.0);
  tab = page("distributor");
  auto* cancel = tab->findChild<QPushButton*>("dist_cancel");
  ASSERT_NE(cancel, nullptr);
  cancel->click();
  EXPECT_FALSE(p().distributor.has_value());
  EXPECT_EQ(shell.lines.back().tone, mv::Tone::Yellow);
}

TEST_F(LabelPageTest, ThePenaltyIsPaidOnlyAfterTheQuestion) {
  sign_small_contract();
  int asked = 0;
  bool pay = false;
  // Answers the question in place of a user, without waiting for input. Both locals are captured
  // by reference, so setting pay later changes the answer without installing another runner.
  mv::set_modal_runner([&](QDialog& d) {
    ++asked;
    auto* box = qobject_cast<QMessageBox*>(&d);
    EXPECT_NE(box, nullptr);
    // An ASSERT returns no value and so cannot stand in a lambda that returns one; the early
    // return keeps a wrong dialog type from being dereferenced.
    if (!box) return d.result();
    EXPECT_TRUE(box->text().contains(mv::qs(mv::fmt_money(89))));
    // The click closes the box and sets its result, which is then handed back to the code that
    // asked.
    box->findChild<QPushButton*>(pay ? "confirm_yes" : "confirm_no")->click();
    return d.result();
  });
  auto tab = page("contract");
  auto* end = tab->findChild<QPushButton*>("contract_terminate");
  ASSERT_NE(end, nullptr);
  // int(1.5 x 59.50) = 89
  EXPECT_EQ(end->text(), mv::tq("label_terminate_btn_penalty", {{"penalty", mv::fmt_money(89)}}));
  end->click();
  EXPECT_EQ(asked, 1);
  EXPECT_TRUE(p().label_contract && p().label_contract->active);
  EXPECT_DOUBLE_EQ(p().money, 1000.0);

  pay = true;
  // The same button serves again, because answering no left the page as it was.
  end->click();
  EXPECT_EQ(asked, 2);
  EXPECT_FALSE(mv::active_label_contract(p()));
  EXPECT_DOUBLE_EQ(p().money, 911.0);
  EXPECT_EQ(shell.lines.back().tone, mv::Tone::Yellow);

  // Short of the penalty the button is greyed with the reason; recouped, leaving is
  // free and asks nothing.
  sign_small_contract();
  p().money = 50;
  tab = page("contract");
  end = tab->findChild<QPushButton*>("contract_terminate");
  const QString short_of = mv::tq("label_penalty_no_money", {{"penalty", mv::fmt_money(89)}});
  EXPECT_EQ(end->toolTip(), short_of);
  EXPECT_TRUE(mvtest::click_says_refusal(end, shell, short_of));  // without a question
  EXPECT_EQ(asked, 2);
  EXPECT_TRUE(mv::active_label_contract(p()));
  // With 100 of 100 recouped nothing is open, so the penalty is 0 and the balance of 50 no longer
  // stands in the way.
  p().label_contract->advance_recouped = 100;
  tab = page("contract");
  end = tab->findChild<QPushButton*>("contract_terminate");
  EXPECT_EQ(end->text(), mv::tq("label_terminate_btn"));
  end->click();
  EXPECT_EQ(asked, 2);
  EXPECT_FALSE(mv::active_label_contract(p()));
}

TEST_F(LabelPageTest, TheAlbumIsHandedInFromTheContract) {
  mv::LabelContract c = mv::make_label_contract("indie_mid", p().name, gs->current_week);
  // Not every check below makes sense for a contract without an album, so the test stops here if
  // this label sets no deadline.
  ASSERT_TRUE(c.album_deadline.has_value());
  p().label_contract = c;
  auto tab = page("contract");
  auto* deliver = tab->findChild<QPushButton*>("album_deliver");
  ASSERT_NE(deliver, nullptr);
  EXPECT_EQ(deliver->toolTip(), mv::tq("label_album_no_tracks"));  // no released track yet
  EXPECT_TRUE(mvtest::click_says_refusal(deliver, shell, mv::tq("label_album_no_tracks")));
  EXPECT_FALSE(p().label_contract->album_delivered);
  // The text counts the weeks left from the current week; signed this week, the full 52 remain.
  EXPECT_TRUE(texts_of(tab.get()).contains(mv::tq("label_album_due", {{"n", 52}})));

  // A single released track is enough to hand the album in.
  add_track("RAUS", 0.7, true);
  tab = page("contract");
  deliver = tab->findChild<QPushButton*>("album_deliver");
  ASSERT_TRUE(deliver->isEnabled());
  deliver->click();
  EXPECT_TRUE(p().label_contract->album_delivered);
  tab = page("contract");
  EXPECT_EQ(tab->findChild<QPushButton*>("album_deliver"), nullptr);
  EXPECT_TRUE(texts_of(tab.get()).contains(mv::tq("label_album_done")));
}

}  // namespace
