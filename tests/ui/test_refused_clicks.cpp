// A button whose action is refused looks refused and shows the refusal under the mouse,
// and a click on it answers in the footer with that refusal in RED, nothing rebuilt, on
// every page that refuses: push buttons and painted cards' buttons alike, in German and
// English.
#include <gtest/gtest.h>

#include <QPushButton>
#include <functional>
#include <memory>

#include "base/lang.h"
#include "data/player.h"
#include "page_support.h"
#include "pages/events/events_tab.h"
#include "pages/finance/finance_tab.h"
#include "pages/label/label_tab.h"
#include "pages/label/own_label_tab.h"
#include "pages/library/library_tab.h"
#include "pages/merch/merch_tab.h"
#include "pages/production/production_tab.h"
#include "pages/remix/remix_tab.h"
#include "systems/career/label/label_actions.h"
#include "systems/career/label/label_contract.h"
#include "systems/career/label/own_label_actions.h"
#include "systems/economy/loan_actions.h"
#include "systems/economy/merch_actions.h"
#include "systems/economy/record_actions.h"
#include "systems/gigs/own_event_actions.h"
#include "systems/music/production_actions.h"
#include "systems/music/remix_actions.h"
#include "ui/chooser.h"
#include "ui/qstr.h"
#include "ui/scroll_widget.h"

namespace {

class RefusedClickTest : public mvtest::PageTest {
 protected:
  void TearDown() override {
    mv::load_language("de");
    PageTest::TearDown();
  }
  mv::Player& p() { return *gs->current_player(); }

  // Builds a page with all its rows, kept for the rest of the case.
  template <class Page>
  Page* build() {
    auto tab = std::make_unique<Page>(ctx());
    tab->build();
    for (auto* list : tab->template findChildren<mv::ScrollWidget*>()) list->build_all_rows();
    Page* out = tab.get();
    page_.reset(tab.release());
    return out;
  }
  template <class Card>
  static Card* card_with(QWidget* page, const char* name, const char* property, const QString& value) {
    for (Card* c : page->findChildren<Card*>(name))
      if (c->property(property).toString() == value) return c;
    return nullptr;
  }

  std::unique_ptr<QWidget> page_;
};

// What a case leaves to click, a push button or a painted card's button, and the
// core's refusal of its action in the state the case made.
struct Target {
  QPushButton* button = nullptr;
  mv::PaintedCard* card = nullptr;
  int index = 0;
  mv::ActionResult refusal;
  // What the button shows under the mouse.
  QString shown() const { return button ? button->toolTip() : card ? card->button_refusal(index) : QString(); }
};

class RefusedClickCases;

struct Case {
  const char* name;
  std::function<Target(RefusedClickCases&)> make;
};

class RefusedClickCases : public RefusedClickTest {
 public:
  // Each: the player's state that refuses the action, and the page built on it.
  Target merch() {
    p().fans_local = 99;
    p().fans_social = p().fans_streaming = p().fans_festival = 0;
    QWidget* card = card_with<QWidget>(build<mv::MerchTab>(), "merch_card", "line_id", "shirts");
    return {card ? card->findChild<QPushButton*>("merch_buy") : nullptr, nullptr, 0,
            mv::can_buy_merch(*gs, p(), "shirts")};
  }
  Target library_sell_all() {  // a new career has no old records to sell
    return {build<mv::LibraryTab>()->findChild<QPushButton*>("lib_sell_all"), nullptr, 0,
            mv::can_sell_old_records(*gs, p())};
  }
  Target distributor() {
    p().money = 0;
    shell.pending_sub_tab = "distributor";
    const mv::ActionResult refusal = mv::distributor_section(*gs, p()).offers.at(0).can_subscribe;
    return {build<mv::LabelTab>()->findChild<QPushButton*>("dist_buy"), nullptr, 0, refusal};
  }
  Target demo() {  // a track to send, and every label still cooling down from a rejected demo
    p().tracks.push_back(std::make_unique<mv::Track>("DEMO 001", "Techno", 0.6, p().name, 1));
    for (const mv::LabelRow& row : mv::LABEL_ROSTER()) {
      mv::LabelDemo d;
      d.label_id = row.id;
      d.status = "rejected";
      d.cooldown_until = gs->current_week + 3;
      p().label_demos.push_back(d);
    }
    shell.pending_sub_tab = "demo";
    return {build<mv::LabelTab>()->send_btn, nullptr, 0, mv::ActionResult::failure("label_not_available")};
  }
  Target own_label() {
    p().stage = 1;
    return {build<mv::OwnLabelTab>()->found_btn, nullptr, 0, mv::can_found_own_label(*gs, p())};
  }
  Target event_booking() {
    p().stage = 1;
    p().money = 600;  // the rave's venue, not with the scene DJ on top
    auto* tab = build<mv::EventsTab>();
    auto* box = tab->findChild<mv::Chooser*>("events_support");
    if (box) box->setCurrentIndex(box->findData(QString("SCENE DJ")));
    return {nullptr, card_with<mv::PaintedCard>(tab, "events_format", "format_id", "rave"), 0,
            mv::can_plan_event(*gs, p(), "rave", "SCENE DJ")};
  }
  Target loan_repayment() {
    p().loans = {mv::LoanEntry{"klein", "SCHNELLKREDIT", 1080, 90, 12, 1000}};
    p().money = 1079.99;
    return {nullptr, build<mv::FinanceTab>()->findChild<mv::PaintedCard*>("finanzen_loan_card"), 0,
            mv::can_repay_loan(*gs, p(), 0)};
  }
  Target release() {
    p().tracks.push_back(std::make_unique<mv::Track>("NACHTBUS 001", "Techno", 0.8, p().name, 2));
    p().distributor.reset();
    return {nullptr, build<mv::ProductionTab>()->findChild<mv::PaintedCard*>("prod_track"), 0,
            mv::can_release_track(p(), *p().tracks.back())};
  }
  Target remix_accept() {
    mv::RemixOffer o;
    o.id = "remix_1";
    o.artist = "Kira";
    o.track_name = "Pulse";
    o.style = "Techno";
    o.orig_bpm = 128;
    o.fee = 1200;
    o.deadline = gs->current_week + 4;
    p().remix_offers = {o};
    mv::RemixOffer running = o;
    running.id = "remix_0";
    running.status = "accepted";
    p().active_remix = running;
    return {nullptr, card_with<mv::PaintedCard>(build<mv::RemixTab>(), "remix_offer", "offer_id", "remix_1"), 0,
            mv::can_accept_remix(*gs, p(), "remix_1")};
  }
};

// The button reads refused with the core's refusal under the mouse, and a click says
// that refusal in the footer in its tone, changing and rebuilding nothing.
TEST_F(RefusedClickCases, ARefusedButtonSaysItsRefusalInTheFooterWhenClicked) {
  const Case cases[] = {
      {"merch", &RefusedClickCases::merch},
      {"library sell all", &RefusedClickCases::library_sell_all},
      {"distributor", &RefusedClickCases::distributor},
      {"demo", &RefusedClickCases::demo},
      {"own label", &RefusedClickCases::own_label},
      {"event booking", &RefusedClickCases::event_booking},
      {"loan repayment", &RefusedClickCases::loan_repayment},
      {"release", &RefusedClickCases::release},
      {"remix accept", &RefusedClickCases::remix_accept},
  };
  for (const char* lang : {"de", "en"}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(lang) + ": " + c.name);
      mv::load_language(lang);
      page_.reset();  // before the game it was built on
      gs = mv::new_sim_game([] {
        mv::SimOptions opt;
        opt.human_name = "Testa";
        opt.rivals = 0;
        return opt;
      }());
      shell = mvtest::RecordingShell{};
      const Target t = c.make(*this);
      if (!t.button && !t.card) {
        ADD_FAILURE() << "no button";
        continue;
      }
      ASSERT_FALSE(t.refusal.ok);
      const QString refusal = mv::qs(t.refusal.text());
      EXPECT_EQ(t.shown(), refusal);
      const double money = p().money;
      if (t.button)
        EXPECT_TRUE(mvtest::click_says_refusal(t.button, shell, refusal, t.refusal.tone));
      else
        EXPECT_TRUE(mvtest::click_says_refusal(t.card, t.index, shell, refusal, t.refusal.tone));
      EXPECT_EQ(p().money, money);
    }
  }
}

}  // namespace
