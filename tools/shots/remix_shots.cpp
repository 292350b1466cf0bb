// Pictures of the remix page in German and English, in the late-career game: the open
// requests with the finished remixes, a mini-game run in progress, a finished run, and
// the hand-in's popup.
#include <gtest/gtest.h>

#include <QDialog>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>

#include "base/lang.h"
#include "data/player.h"
#include "dialogs/modal_runner.h"
#include "late_career.h"
#include "page_support.h"
#include "pages/page_factory.h"
#include "pages/remix/remix_tab.h"
#include "pages/remix/wave_canvas.h"
#include "shot_support.h"
#include "systems/gigs/calendar.h"
#include "systems/music/remix_actions.h"
#include "systems/music/remix_waveform.h"

namespace {

// Takes one remix through the game's own steps and photographs the page at each stage: offers,
// acceptance, a run, its result and the hand-in. The steps share one player, so the order matters:
// accept_remix works on the offers set before it, and the canvas run follows from the accepted
// remix. The page is built anew after each change made outside it. The run follows a clock the
// test moves by hand, so the pictures don't depend on real time. TearDown clears the modal runner,
// whose lambda refers to variables of the shoot callback.
class RemixShots : public mvtest::ShotTest {
 protected:
  void TearDown() override {
    mv::set_modal_runner({});
    ShotTest::TearDown();
  }
  static mv::RemixOffer offer(const std::string& id, const std::string& artist, const std::string& track,
                              const std::string& style, double bpm, int deadline) {
    mv::RemixOffer o;
    o.id = id;
    o.artist = artist;
    o.track_name = track;
    o.style = style;
    o.orig_bpm = bpm;
    o.fee = 1450;
    o.streaming_pct = 20;
    o.rep_bonus = 9;
    o.deadline = deadline;
    return o;
  }
};

TEST_F(RemixShots, OffersARunAndTheResultInBothLanguages) {
  late_career_in_both_languages([&](mv::MorvaneApp& w, const char* lang, const QString& dir, const QString&) {
    mv::GameState& gs = *w.gs();
    mv::Player& p = *w.current_player();
    const int week = gs.current_week;
    p.active_remix.reset();
    // The deadlines count from the current week, so the cards show one with time left, one close
    // and one already passed, whatever week the career has reached.
    p.remix_offers = {offer("shot_1", "NOVA KLANG", "Midnight Pulse", "Techno", 128, week + 5),
                      offer("shot_2", "JUNO REED", "Glass Rooms", "Deep House", 122, week + 2),
                      offer("shot_3", "ORBITAL SEVEN", "Carbon", "Drum & Bass", 174, week - 1)};
    mvtest::RecordingShell shell;
    shell.parent = &w;
    const mv::PageContext ctx{gs, p, shell};
    w.update_topbar();

    w.set_page(mv::make_tab("remix", ctx, w.stack()));
    save_shot(&w, dir, QString(lang) + "_remix_offers");

    ASSERT_TRUE(mv::accept_remix(gs, p, "shot_1").ok);
    w.set_page(mv::make_tab("remix", ctx, w.stack()));
    // Fetched only now, because the page built after accept_remix replaced the earlier one. A
    // failed ASSERT leaves just this language's callback; the other language still runs.
    auto* tab = qobject_cast<mv::RemixTab*>(w.stack()->currentWidget());
    ASSERT_NE(tab, nullptr);
    save_shot(&w, dir, QString(lang) + "_remix_active");

    // A run in progress: past the countdown, cuts on the first transients.
    double now = 0;
    tab->canvas->set_clock([&now] { return now; });
    tab->start_btn->click();
    // The clock jumps before the single tick, so that tick sees the whole countdown as elapsed.
    now += 3 * mv::WAVE_COUNTDOWN_MS;
    tab->canvas->tick();
    const mv::Waveform wave = tab->canvas->run().wave();
    const int x = tab->canvas->width() / 2;
    for (int i = 0; i < 5; ++i) {
      // Ticks until one more step of wave.speed would pass the transient. With speed 4 and a
      // transient at 100, it still ticks at 96 and stops at 100. The third cut adds 12, so it
      // stops at 88 and lands visibly early.
      while (tab->canvas->run().sample_at_cut() + wave.speed + (i == 2 ? 12 : 0) <= wave.real[static_cast<size_t>(i)]) {
        now += mv::WAVE_TICK_MS;
        tab->canvas->tick();
      }
      QTest::mouseClick(tab->canvas, Qt::LeftButton, {}, QPoint(x, 60));
    }
    for (int i = 0; i < 40; ++i) {
      now += mv::WAVE_TICK_MS;
      tab->canvas->tick();
    }
    save_shot(&w, dir, QString(lang) + "_remix_run");

    while (tab->canvas->run().run_phase() != mv::WavePhase::Done) {
      now += mv::WAVE_TICK_MS;
      tab->canvas->tick();
    }
    save_shot(&w, dir, QString(lang) + "_remix_done");

    // Installed before the click on submit, since that click opens the popup. The runner shows,
    // saves and accepts the dialog itself, so nothing waits for a user.
    mv::set_modal_runner([&](QDialog& d) {
      d.show();
      QCoreApplication::processEvents();
      EXPECT_TRUE(d.grab().save(dir + "/" + lang + "_remix_popup.png"));
      d.accept();
      return d.result();
    });
    tab->submit_btn->click();
    w.set_page(mv::make_tab("produktion", ctx, w.stack()));
    if (auto* tabs = w.stack()->currentWidget()->findChild<QTabWidget*>("prod_tabs")) tabs->setCurrentIndex(2);
    save_shot(&w, dir, QString(lang) + "_remix_studio");
  });
}

}  // namespace
