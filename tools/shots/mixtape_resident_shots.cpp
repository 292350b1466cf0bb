// Pictures of the mixtape and residency pages in German and English, in the
// late-career game: a tracklist being put together with its grade and chance, the
// saved mixtapes and applications, the studio's inner page, and the residency page
// with contracts, an application invited to a probe set and clubs on offer.
#include <gtest/gtest.h>

#include <QStackedWidget>
#include <QTabWidget>

#include "base/lang.h"
#include "data/player.h"
#include "late_career.h"
#include "page_support.h"
#include "pages/mixtape/mixtape_tab.h"
#include "pages/page_factory.h"
#include "shot_support.h"
#include "systems/career/residency/residency.h"
#include "systems/career/residency/residency_actions.h"
#include "systems/gigs/calendar.h"

namespace {

class MixtapeShots : public mvtest::ShotTest {
 protected:
  // A late career with open applications besides the sent ones, and one invitation.
  static void prepare(mv::GameState& gs, mv::Player& p) {
    const int cycle = p.weeks_played / 4;
    p.rt.resident_club_cycle = cycle;
    mv::ResidentClub urgent = mv::RESIDENT_CLUBS()[6];
    urgent.urgent = true;
    urgent.base_fee = 225;
    urgent.max_fee = 456;
    p.rt.resident_club_cache = {mv::RESIDENT_CLUBS()[0], mv::RESIDENT_CLUBS()[3], urgent, mv::RESIDENT_CLUBS()[8]};
    p.resident_applications.clear();
    EXPECT_TRUE(mv::apply_for_residency(gs, p, "kiezkeller").ok);
    EXPECT_TRUE(mv::apply_for_residency(gs, p, "club_bahnhof").ok);
    if (!p.mixtapes.empty()) {
      EXPECT_TRUE(mv::send_mixtape(gs, p, "club_bahnhof", 0).ok);
      p.resident_applications[1].status = "probeset";
    }
  }
};

TEST_F(MixtapeShots, TracklistSavedAndApplicationsInBothLanguages) {
  late_career_in_both_languages([&](mv::MorvaneApp& w, const char*, const QString& dir, const QString& tag) {
    mv::GameState& gs = *w.gs();
    mv::Player& p = *w.current_player();
    prepare(gs, p);
    mvtest::RecordingShell shell;
    shell.parent = &w;
    const mv::PageContext ctx{gs, p, shell};
    w.update_topbar();

    w.set_page(mv::make_tab("mixtape", ctx, w.stack()));
    auto* tab = qobject_cast<mv::MixtapeTab*>(w.stack()->currentWidget());
    ASSERT_NE(tab, nullptr);
    for (size_t i = 0; i < 9; ++i) tab->add_track(i * 7);
    save_shot(&w, dir, tag + "mixtape");

    w.set_page(mv::make_tab("resident", ctx, w.stack()));
    save_shot(&w, dir, tag + "resident");

    w.set_page(mv::make_tab("produktion", ctx, w.stack()));
    if (auto* tabs = w.stack()->currentWidget()->findChild<QTabWidget*>("prod_tabs")) tabs->setCurrentIndex(1);
    save_shot(&w, dir, tag + "mixtape_studio");
  });
}

// The saved mixtapes without an open application (the caption breaks into lines in
// its narrow column) and a collection with long style names.
TEST_F(MixtapeShots, NoOpenApplicationAndLongStylesInBothLanguages) {
  late_career_in_both_languages([&](mv::MorvaneApp& w, const char*, const QString& dir, const QString& tag) {
    mv::GameState& gs = *w.gs();
    mv::Player& p = *w.current_player();
    p.resident_applications.clear();
    for (size_t i = 0; i < p.music_library.size(); ++i)
      p.music_library[i].style = i % 2 ? "Minimal Techno" : "Melodic Techno";
    mvtest::RecordingShell shell;
    shell.parent = &w;
    const mv::PageContext ctx{gs, p, shell};
    w.update_topbar();
    w.set_page(mv::make_tab("mixtape", ctx, w.stack()));
    auto* tab = qobject_cast<mv::MixtapeTab*>(w.stack()->currentWidget());
    ASSERT_NE(tab, nullptr);
    save_shot(&w, dir, tag + "mixtape_no_open");
  });
}

}  // namespace
