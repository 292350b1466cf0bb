// The production page and the studio mini-game dialog, driven offscreen: the start
// button's states, a whole production from the first beat to the named track, a
// session abandoned half-way, a refused mastering, a failed start, releases and
// chart promotion.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <functional>

#include "base/format.h"
#include "base/rng.h"
#include "data/player.h"
#include "dialogs/modal_runner.h"
#include "page_support.h"
#include "pages/common/line_card.h"
#include "pages/production/production_tab.h"
#include "pages/production/studio_dialog.h"
#include "systems/music/charts.h"
#include "systems/music/production.h"
#include "systems/music/production_actions.h"
#include "systems/music/studio.h"
#include "systems/music/studio_actions.h"
#include "ui/chooser.h"
#include "ui/qstr.h"
#include "ui/ui_timing.h"

namespace {

bool pump_until(const std::function<bool()>& done, int rounds = 5000) {
  for (int i = 0; i < rounds && !done(); ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
  return done();
}

// How far a driven session goes before the driver lets go of it.
enum class Stop { Never, AfterFirstClick, AtDecisions };

class ProductionPageTest : public mvtest::PageTest {
 protected:
  void SetUp() override {
    PageTest::SetUp();
    mv::set_ui_time_scale(0);
    mv::rng().seed(7);
    p().week_plan.production = 12;
    p().software = {"ableton_intro"};  // a DAW in use: the start never fails
    p().money = 1000;
    gs->current_week = 3;
  }
  void TearDown() override {
    mv::set_modal_runner({});
    mv::set_ui_time_scale(1);
    PageTest::TearDown();
  }
  mv::Player& p() { return *gs->current_player(); }
  std::unique_ptr<mv::ProductionTab> page() {
    auto tab = std::make_unique<mv::ProductionTab>(ctx());
    tab->build();
    return tab;
  }

  // Installs a runner that plays the studio dialog: perfect beats, the right notes,
  // every band in its zone, then the chosen decisions and the name. Incident popups
  // are closed at once.
  void drive(Stop stop = Stop::Never, std::function<void(mv::StudioDialog&)> at_decisions = {}) {
    mv::set_modal_runner([this, stop, at_decisions](QDialog& d) {
      auto* s = qobject_cast<mv::StudioDialog*>(&d);
      if (!s) return mv::accept_at_once(d);
      s->show();
      played = s;
      if (s->start_failed()) {
        s->press_action();
        return s->result();
      }
      s->press_action();  // start
      EXPECT_EQ(s->phase(), 1);
      for (int i = 0; i < mv::BEAT_CLICKS; ++i) {
        s->set_beat_value(50);
        s->click_beat();
        s->click_beat();  // locked: ignored
        if (stop == Stop::AfterFirstClick) {
          s->reject();
          return s->result();
        }
        if (i + 1 < mv::BEAT_CLICKS) pump_until([] { return false; }, 3);  // lets the lock go
      }
      beat_quality = s->running_quality();
      EXPECT_TRUE(pump_until([s] { return s->phase() == 2; }));
      s->press_action();  // show the sequence
      EXPECT_TRUE(pump_until([s] { return !s->note_btns.empty() && s->note_btns.front()->isEnabled(); }));
      for (const std::string& note : s->sequence()) s->press_note(note);
      EXPECT_TRUE(pump_until([s] { return s->phase() == 3; }));
      for (size_t i = 0; i < s->bands().size(); ++i) s->set_band_value(i, s->bands()[i].target + 8);
      s->press_action();
      EXPECT_TRUE(pump_until([s] { return s->phase() == 4; }));
      if (at_decisions) at_decisions(*s);
      if (stop == Stop::AtDecisions) {
        s->reject();
        return s->result();
      }
      s->press_action();  // confirm
      EXPECT_EQ(s->phase(), 5);
      s->name_edit->setText("  Tiefgarage  ");
      s->press_action();
      return s->result();
    });
  }
  QPointer<mv::StudioDialog> played;
  double beat_quality = -1;
};

TEST_F(ProductionPageTest, StartButtonFollowsHoursAndTheUsedUpWeek) {
  p().week_plan.production = 4;
  auto tab = page();
  EXPECT_FALSE(tab->start_btn->isEnabled());
  ASSERT_NE(tab->start_hint, nullptr);
  EXPECT_TRUE(tab->start_hint->text().contains("6"));
  tab->save_and_start();
  ASSERT_FALSE(shell.lines.empty());
  EXPECT_EQ(shell.lines.back().text, mv::tq("produktion_min_hours"));

  p().week_plan.production = 10;
  p().prod_done_week = gs->current_week;
  tab = page();
  EXPECT_FALSE(tab->start_btn->isEnabled());
  EXPECT_EQ(tab->start_btn->text(), mv::tq("prod_done_btn"));

  ++gs->current_week;
  tab = page();
  EXPECT_TRUE(tab->start_btn->isEnabled());
  EXPECT_EQ(tab->start_hint, nullptr);
  EXPECT_EQ(tab->tabs->count(), 3);
}

TEST_F(ProductionPageTest, ChoicesSurviveARebuild) {
  auto tab = page();
  EXPECT_EQ(tab->genre_box->currentIndex(), 0);  // auto
  const int house = tab->genre_box->findData("House");
  ASSERT_GT(house, 0);
  tab->genre_box->setCurrentIndex(house);
  EXPECT_TRUE(tab->bpm_hint->text().startsWith("BPM: "));
  tab->style_box->setCurrentIndex(tab->style_box->findData("experimental"));
  mv::set_modal_runner([](QDialog& d) {
    d.reject();
    return d.result();
  });
  tab->save_and_start();
  tab = page();
  EXPECT_EQ(tab->genre_box->currentData().toString(), "House");
  EXPECT_EQ(tab->style_box->currentData().toString(), "experimental");
  EXPECT_TRUE(p().tracks.empty());  // closed before anything happened
}

TEST_F(ProductionPageTest, AWholeProductionMakesANamedTrack) {
  drive(Stop::Never, [](mv::StudioDialog& s) {
    s.select_decision(2, 2);  // online mastering, 20 euros
    s.select_decision(3, 0);
  });
  auto tab = page();
  tab->save_and_start();
  EXPECT_DOUBLE_EQ(beat_quality, 0.25);  // three perfect clicks, no gear
  ASSERT_EQ(p().tracks.size(), 1u);
  const mv::Track& tr = *p().tracks[0];
  EXPECT_EQ(tr.title, "Tiefgarage");
  EXPECT_EQ(p().music_library.back().title, "Tiefgarage");
  EXPECT_EQ(p().music_library.back().key, tr.key.value_or("none"));
  EXPECT_DOUBLE_EQ(p().money, 980.0);
  EXPECT_EQ(p().prod_done_week, gs->current_week);
  EXPECT_TRUE(p().rt.prod_done_this_week);  // the week's activity the weekly step reads
  ASSERT_FALSE(shell.lines.empty());
  EXPECT_TRUE(shell.lines.back().text.contains("Tiefgarage"));
  EXPECT_GE(shell.refreshes, 1);  // the page rebuilds itself
  EXPECT_GE(shell.topbar_updates, 1);

  // The rebuilt page lists the track, and without a distributor it cannot go out yet.
  tab = page();
  EXPECT_EQ(tab->start_btn->text(), mv::tq("prod_done_btn"));
  auto* rel = tab->findChild<mv::LineCard*>("prod_track");
  ASSERT_NE(rel, nullptr);
  EXPECT_TRUE(rel->texts().contains("Tiefgarage"));
  EXPECT_TRUE(rel->button_refused(0));
  EXPECT_EQ(rel->button_text(0), mv::tq("no_distributor"));
  EXPECT_EQ(rel->button_refusal(0), mv::qs(mv::can_release_track(p(), tr).text()));
}

TEST_F(ProductionPageTest, ClosingMidPhaseLeavesNoTrackAndNoCharge) {
  for (Stop stop : {Stop::AfterFirstClick, Stop::AtDecisions}) {
    drive(stop, [](mv::StudioDialog& s) { s.select_decision(2, 1); });
    auto tab = page();
    tab->save_and_start();
    pump_until([] { return false; }, 50);  // whatever was still scheduled runs out
    EXPECT_TRUE(p().tracks.empty());
    EXPECT_TRUE(p().music_library.empty());
    EXPECT_DOUBLE_EQ(p().money, 1000.0);
    EXPECT_FALSE(p().prod_done_week.has_value());  // the week's session is still there
  }
}

TEST_F(ProductionPageTest, RefusedMasteringKeepsTheDecisionsOpen) {
  p().money = 40;
  drive(Stop::Never, [this](mv::StudioDialog& s) {
    s.select_decision(2, 1);  // mastering studio, 50 euros
    s.press_action();
    EXPECT_EQ(s.phase(), 4);
    ASSERT_FALSE(shell.lines.empty());
    EXPECT_EQ(shell.lines.back().text, mv::tq("shop_no_money"));
    EXPECT_TRUE(p().tracks.empty());
    s.select_decision(2, 0);  // mastering it oneself
  });
  page()->save_and_start();
  ASSERT_EQ(p().tracks.size(), 1u);
  EXPECT_DOUBLE_EQ(p().money, 40.0);
}

TEST_F(ProductionPageTest, FailedPiratedStartUsesUpTheWeek) {
  p().software = {"pirated_daw"};
  drive();
  // About three starts in ten fail; play until one does.
  for (int i = 0; i < 40 && !p().prod_done_week; ++i) {
    p().tracks.clear();
    p().music_library.clear();
    p().money = 1000;
    mv::StudioDialog probe(ctx());
    if (!probe.start_failed()) continue;
    mv::run_modal(probe);
    if (probe.start_failed()) mv::use_up_production_week(*gs, p());
  }
  ASSERT_EQ(p().prod_done_week, gs->current_week);
  EXPECT_TRUE(p().tracks.empty());
  EXPECT_DOUBLE_EQ(p().money, 1000.0);
}

TEST_F(ProductionPageTest, ReleaseAndPromotionFromThePage) {
  gs->chart_system = std::make_unique<mv::ChartSystem>();
  p().tracks.push_back(std::make_unique<mv::Track>("NACHTBUS 001", "Techno", 0.8, p().name, 2));
  p().distributor = "distrokid";
  auto tab = page();
  auto* rel = tab->findChild<mv::LineCard*>("prod_track");
  ASSERT_NE(rel, nullptr);
  ASSERT_FALSE(rel->button_refused(0));
  EXPECT_EQ(rel->button_text(0), mv::tq("prod_release_btn"));
  emit rel->button_clicked(0);
  EXPECT_TRUE(p().tracks[0]->released);
  EXPECT_GE(shell.refreshes, 1);

  // The promotion's button: refused with its reason when money is short, on offer
  // with enough, and gone while a promotion runs.
  struct Step {
    double money;
    bool button, refused;
    QString refusal;
  };
  const Step steps[] = {{199, true, true, mv::tq("promo_no_money")}, {200, true, false, QString()}};
  for (const Step& step : steps) {
    p().money = step.money;
    tab = page();
    auto* card = tab->findChild<mv::LineCard*>("prod_released_track");
    ASSERT_NE(card, nullptr) << step.money;
    ASSERT_EQ(card->button_count(), 1) << step.money;
    EXPECT_EQ(card->button_text(0), mv::tq("fig_promo_btn", {{"cost", mv::fmt_money(mv::PROMO_COST)}}));
    EXPECT_EQ(card->button_refused(0), step.refused) << step.money;
    EXPECT_EQ(card->button_refusal(0), step.refusal) << step.money;
    emit card->button_clicked(0);  // refused by the action itself when money is short
  }
  EXPECT_DOUBLE_EQ(p().money, 0.0);
  EXPECT_EQ(mv::promo_weeks_left(*gs, *p().tracks[0]), 3);
  tab = page();
  auto* running = tab->findChild<mv::LineCard*>("prod_released_track");
  ASSERT_NE(running, nullptr);
  EXPECT_EQ(running->button_count(), 0);  // the running promotion shows instead
  EXPECT_TRUE(running->texts().contains(mv::tq("prod_promo_running", {{"weeks", 3}})));
}

}  // namespace
