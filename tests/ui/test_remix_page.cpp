// The remix page with the stand-in shell: the offers and their buttons, accepting and
// declining (also from the studio's inner page, which keeps the player in the studio),
// a mini-game run driven by a clock the test holds, the canvas's timer while the page
// is hidden, the hand-in with its popup, and the list of finished remixes.
#include <gtest/gtest.h>

#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <memory>
#include <optional>

#include "base/lang.h"
#include "data/player.h"
#include "dialogs/modal_runner.h"
#include "page_support.h"
#include "pages/production/production_tab.h"
#include "pages/remix/remix_rows.h"
#include "pages/remix/remix_tab.h"
#include "pages/remix/wave_canvas.h"
#include "systems/music/remix.h"
#include "systems/music/remix_actions.h"
#include "systems/music/remix_view.h"
#include "systems/music/remix_waveform.h"
#include "systems/save/record_fields.h"
#include "ui/painted_card.h"
#include "ui/qstr.h"
#include "ui/scroll_widget.h"

namespace {

class RemixPageTest : public mvtest::PageTest {
 protected:
  void SetUp() override {
    PageTest::SetUp();
    p().remix_offers = {offer("remix_5_1", "NOVA", 5), offer("remix_5_2", "JUNO", 2)};
  }
  void TearDown() override {
    mv::set_modal_runner({});
    PageTest::TearDown();
  }
  mv::Player& p() { return *gs->current_player(); }

  mv::RemixOffer offer(const std::string& id, const std::string& artist, int weeks_left) {
    mv::RemixOffer o;
    o.id = id;
    o.artist = artist;
    o.track_name = "Pulse " + artist;
    o.style = "Techno";
    o.orig_bpm = 128;
    o.fee = 1200;
    o.streaming_pct = 20;
    o.rep_bonus = 8;
    o.deadline = gs->current_week + weeks_left;
    return o;
  }

  std::unique_ptr<mv::RemixTab> page() {
    auto tab = std::make_unique<mv::RemixTab>(ctx());
    tab->build();
    for (auto* list : tab->findChildren<mv::ScrollWidget*>()) list->build_all_rows();
    if (tab->canvas) tab->canvas->set_clock([this] { return now; });
    return tab;
  }
  // A commission card's painted button: accept (first) or decline.
  struct OfferButton {
    mv::PaintedCard* card = nullptr;
    int index = -1;
    bool on_offer() const { return !card->button_refused(index); }
    QString refusal() const { return card->button_refusal(index); }
    void click() const { emit card->button_clicked(index); }
  };
  enum class Button { Accept, Decline };
  static OfferButton button_of(QWidget* page, const std::string& offer_id, Button which) {
    for (auto* card : page->findChildren<mv::PaintedCard*>("remix_offer"))
      if (card->property("offer_id").toString() == mv::qs(offer_id)) {
        const int index = which == Button::Accept ? 0 : 1;
        EXPECT_EQ(card->button_text(index), mv::tq(which == Button::Accept ? "btn_accept" : "btn_decline"));
        return {card, index};
      }
    ADD_FAILURE() << "no card for " << offer_id;
    return {};
  }
  // Lets time pass on the canvas's clock and runs one timer step.
  static void pass(mv::RemixTab& tab, double& clock, double ms) {
    clock += ms;
    tab.canvas->tick();
  }
  // Plays a run to its end, cutting good on the first `good` real transients.
  void play(mv::RemixTab& tab, int good) {
    tab.start_btn->click();
    pass(tab, now, 3 * mv::WAVE_COUNTDOWN_MS);
    const mv::Waveform wave = tab.canvas->run().wave();
    const int w = tab.canvas->width();
    for (int i = 0; i < good; ++i) {
      while (tab.canvas->run().sample_at_cut() + wave.speed <= wave.real[static_cast<size_t>(i)])
        pass(tab, now, mv::WAVE_TICK_MS);
      QTest::mouseClick(tab.canvas, Qt::LeftButton, {}, QPoint(w / 2, 60));
    }
    while (tab.canvas->run().run_phase() != mv::WavePhase::Done) pass(tab, now, mv::WAVE_TICK_MS);
  }

  double now = 0.0;
};

TEST_F(RemixPageTest, BuildingThePageWritesNothingToThePlayer) {
  p().remix_offers.push_back(offer("", "OLD", 4));  // from before commissions had ids
  p().completed_remixes.push_back(offer("remix_1_9", "DONE", 0));
  ASSERT_TRUE(mv::accept_remix(*gs, p(), "remix_5_1").ok);
  const mv::Json before = mv::save_detail::player_to_save(*gs, p());
  auto tab = page();
  tab->resize(1200, 800);
  tab->show();
  EXPECT_EQ(mv::save_detail::player_to_save(*gs, p()), before);
}

TEST_F(RemixPageTest, TheFinishedListPaintsTheNewestFour) {
  const struct {
    const char* artist;
    std::optional<std::string> grade;
    int64_t streams;
  } done[] = {{"FIRST", "A", 0},           {"SECOND", "B", 0},    {"THIRD", "S", 900},
              {"FOURTH", std::nullopt, 0}, {"FIFTH", "D", 12000}, {"SIXTH", "C", 400}};
  for (const auto& d : done) {
    mv::RemixOffer o = offer(std::string("remix_done_") + d.artist, d.artist, 0);
    o.status = "completed";
    o.grade = d.grade;
    o.streams_earned = d.streams;
    p().completed_remixes.push_back(o);
  }
  auto tab = page();
  auto* list = tab->findChild<mv::RemixDoneList*>("remix_done");
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->row_count(), 4);
  const mv::RemixPageView v = mv::remix_page_view(*gs, p());
  QStringList expected;
  for (const mv::RemixDoneRow& d : v.done) {
    expected << mv::qs(d.artist) << mv::qs(d.grade);
    if (!d.streams.empty()) expected << mv::qs(d.streams);
  }
  EXPECT_EQ(list->texts(), expected);
  EXPECT_TRUE(expected.contains("THIRD"));
  EXPECT_FALSE(expected.contains("SECOND"));
  EXPECT_TRUE(expected.contains("?"));  // a remix without a grade
}

TEST_F(RemixPageTest, OffersShowUrgencyAndTheButtonsFollowTheRules) {
  auto tab = page();
  ASSERT_EQ(tab->findChildren<mv::PaintedCard*>("remix_offer").size(), 2);
  const auto cards = tab->findChildren<mv::PaintedCard*>("remix_offer");
  EXPECT_EQ(cards[0]->property("remixcard").toString(), "normal");
  EXPECT_EQ(cards[1]->property("remixcard").toString(), "urgent");
  EXPECT_TRUE(button_of(tab.get(), "remix_5_1", Button::Accept).on_offer());
  EXPECT_NE(tab->findChild<QLabel*>("remix_none"), nullptr);
  EXPECT_EQ(tab->canvas, nullptr);  // nothing to play or hand in without an active remix

  button_of(tab.get(), "remix_5_1", Button::Accept).click();
  ASSERT_TRUE(p().active_remix);
  EXPECT_EQ(shell.refreshes, 1);
  EXPECT_EQ(shell.lines.back().tone, mv::Tone::Green);

  tab = page();
  const OfferButton other = button_of(tab.get(), "remix_5_2", Button::Accept);
  ASSERT_NE(other.card, nullptr);
  EXPECT_FALSE(other.on_offer());
  EXPECT_EQ(other.refusal(), mv::tq("remix_already_active"));
  EXPECT_NE(tab->canvas, nullptr);
  EXPECT_FALSE(tab->submit_btn->isEnabled());  // not before a finished run
}

TEST_F(RemixPageTest, DecliningAsksFirst) {
  for (const bool yes : {false, true}) {
    SCOPED_TRACE(yes);
    int asked = 0;
    mv::set_modal_runner([&](QDialog& d) {
      ++asked;
      d.findChild<QPushButton*>(yes ? "confirm_yes" : "confirm_no")->click();
      return d.result();
    });
    auto tab = page();
    button_of(tab.get(), "remix_5_2", Button::Decline).click();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(mv::find_remix_offer(p(), "remix_5_2")->status, yes ? "declined" : "open");
    EXPECT_EQ(shell.refreshes, yes ? 1 : 0);
  }
  EXPECT_EQ(shell.lines.back().tone, mv::Tone::Yellow);
}

TEST_F(RemixPageTest, ARunFollowsTheClockAndAStartAgainReplacesTheScore) {
  ASSERT_TRUE(mv::accept_remix(*gs, p(), "remix_5_1").ok);
  auto tab = page();
  tab->resize(1200, 800);
  tab->show();
  ASSERT_EQ(tab->decisions().minigame_score, 0);
  tab->start_btn->click();
  EXPECT_FALSE(tab->start_btn->isEnabled());
  EXPECT_EQ(tab->start_btn->text(), mv::tq("remix_running"));
  EXPECT_EQ(tab->score_lbl->text(), mv::tq("remix_wavecut_click_hint", {{"n", 14}}));

  // One slow step covers what many quick ones would: the run keeps its pace.
  pass(*tab, now, 3 * mv::WAVE_COUNTDOWN_MS);
  EXPECT_EQ(tab->canvas->run().run_phase(), mv::WavePhase::Running);
  pass(*tab, now, 10 * mv::WAVE_TICK_MS);
  EXPECT_NEAR(tab->canvas->run().scroll(), 40.0, 1e-9);

  while (tab->canvas->run().run_phase() != mv::WavePhase::Done) pass(*tab, now, mv::WAVE_TICK_MS);
  EXPECT_TRUE(tab->submit_btn->isEnabled());
  EXPECT_TRUE(tab->start_btn->isEnabled());
  EXPECT_EQ(tab->start_btn->text(), mv::tq("remix_retry_short"));
  EXPECT_EQ(tab->decisions().minigame_score, 0);  // nothing cut

  play(*tab, 14);
  EXPECT_EQ(tab->canvas->run().counts().good, 14);
  EXPECT_EQ(tab->decisions().minigame_score, 100);
  EXPECT_EQ(tab->score_lbl->text(),
            mv::tq("remix_wavecut_result", {{"good", 14}, {"total", 14}, {"near", 0}, {"fakes", 0}, {"score", 100}}));

  tab->start_btn->click();  // again: the hand-in waits for the new run
  EXPECT_FALSE(tab->submit_btn->isEnabled());
  EXPECT_EQ(tab->decisions().minigame_score, 0);
}

TEST_F(RemixPageTest, TheCanvasWaitsWhileThePageIsHidden) {
  ASSERT_TRUE(mv::accept_remix(*gs, p(), "remix_5_1").ok);
  auto tab = page();
  tab->resize(1200, 800);
  EXPECT_FALSE(tab->canvas->ticking());
  tab->show();
  EXPECT_TRUE(tab->canvas->ticking());
  tab->start_btn->click();
  pass(*tab, now, mv::WAVE_COUNTDOWN_MS);
  EXPECT_EQ(tab->canvas->run().countdown(), 2);

  tab->hide();
  EXPECT_FALSE(tab->canvas->ticking());
  now += 60000;  // a minute on another inner page
  tab->show();
  EXPECT_TRUE(tab->canvas->ticking());
  tab->canvas->tick();
  EXPECT_EQ(tab->canvas->run().countdown(), 2);
  EXPECT_EQ(tab->canvas->run().run_phase(), mv::WavePhase::Countdown);
}

TEST_F(RemixPageTest, DecisionsStartOnTheirDefaultsAndTakeOneValueEach) {
  ASSERT_TRUE(mv::accept_remix(*gs, p(), "remix_5_1").ok);
  auto tab = page();
  const mv::RemixDecisions& d = tab->decisions();
  EXPECT_EQ(d.struktur, "original");
  EXPECT_EQ(d.bpm, "behalten");
  EXPECT_EQ(d.element, "synths");
  EXPECT_EQ(d.zeit, "normal");
  ASSERT_TRUE(d.offer);
  EXPECT_EQ(d.offer->id, "remix_5_1");
  EXPECT_EQ(tab->findChild<QPushButton*>("remix_choice_behalten")->text(), "ORIG(128)");
  for (const char* name : {"remix_choice_kreativ", "remix_choice_anpassen", "remix_choice_bass", "remix_choice_viel"})
    tab->findChild<QPushButton*>(name)->click();
  EXPECT_EQ(d.struktur, "kreativ");
  EXPECT_EQ(d.bpm, "anpassen");
  EXPECT_EQ(d.element, "bass");
  EXPECT_EQ(d.zeit, "viel");
  EXPECT_FALSE(tab->findChild<QPushButton*>("remix_choice_synths")->isChecked());
  EXPECT_TRUE(tab->findChild<QPushButton*>("remix_choice_bass")->isChecked());
}

TEST_F(RemixPageTest, HandingInShowsTheGradeAndRebuildsThePage) {
  ASSERT_TRUE(mv::accept_remix(*gs, p(), "remix_5_1").ok);
  p().burnout_risk = 10;
  auto tab = page();
  tab->resize(1200, 800);
  tab->show();
  play(*tab, 14);
  QString title;
  mv::set_modal_runner([&](QDialog& d) {
    EXPECT_EQ(d.objectName(), "remix_result");
    if (auto* l = d.findChild<QLabel*>("remix_result_title")) title = l->text();
    d.accept();
    return d.result();
  });
  tab->submit_btn->click();
  ASSERT_FALSE(p().active_remix);
  ASSERT_EQ(p().completed_remixes.size(), 1u);
  EXPECT_EQ(title, mv::tq("remix_popup_title", {{"grade", *p().completed_remixes[0].grade}}));
  EXPECT_EQ(p().burnout_risk, 12);
  EXPECT_EQ(shell.refreshes, 1);
  EXPECT_GE(shell.topbar_updates, 1);
  EXPECT_FALSE(tab->canvas->ticking());  // stopped with the hand-in
}

TEST_F(RemixPageTest, TheStudiosInnerPageKeepsThePlayerInTheStudio) {
  auto studio = std::make_unique<mv::ProductionTab>(ctx());
  studio->build();
  studio->tabs->setCurrentIndex(2);
  auto* inner = studio->findChild<mv::RemixTab*>();
  ASSERT_NE(inner, nullptr);
  for (auto* list : inner->findChildren<mv::ScrollWidget*>()) list->build_all_rows();
  button_of(inner, "remix_5_1", Button::Accept).click();
  ASSERT_TRUE(p().active_remix);
  ASSERT_EQ(shell.switches.size(), 1u);
  EXPECT_EQ(shell.switches[0].tab_id, "produktion");
  EXPECT_EQ(shell.switches[0].sub_tab, "remix");
  EXPECT_EQ(shell.refreshes, 0);

  // The studio built again opens on the remix page.
  studio = std::make_unique<mv::ProductionTab>(ctx());
  studio->build();
  EXPECT_EQ(studio->tabs->currentIndex(), 2);
  EXPECT_NE(studio->findChild<mv::RemixTab*>(), nullptr);
  // Without a request it opens on the production page, as always.
  studio = std::make_unique<mv::ProductionTab>(ctx());
  studio->build();
  EXPECT_EQ(studio->tabs->currentIndex(), 0);
}

}  // namespace
