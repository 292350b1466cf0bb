// Pictures of the seven built pages of a running game for looking at them, in German
// and English: the dashboard, the week plan, the booking page, the set planner, the
// studio, the settings and the credits.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QPainter>
#include <QPixmap>
#include <QTabWidget>

#include "base/lang.h"
#include "data/player.h"
#include "shot_support.h"
#include "systems/gigs/sets.h"
#include "systems/music/production.h"
#include "systems/music/production_actions.h"
#include "systems/world/travel.h"
#include "systems/world/travel_mechanics.h"
#include "ui/qstr.h"
#include "ui/ui_timing.h"

namespace {

class PageShots : public mvtest::ShotTest {};

// A player some months in: skills, fans, tracks released and waiting, records, a risk
// of burnout and a plan that the tip speaks about.
void furnish(mv::GameState& gs, mv::Player& p) {
  p.money = 2345.5;
  p.reputation = 38;
  p.fans_social = 4200;
  p.fans_streaming = 2100;
  p.gigs_played = 14;
  p.skill_djing = 46;
  p.skill_production = 33;
  p.skill_networking = 21;
  p.skill_social = 27;
  p.skill_business = 12;
  p.burnout_risk = 64;
  p.week_plan.rest = 5;
  p.software = {"ableton_intro"};
  p.prod_equipment = {"synth"};
  p.distributor = "distrokid";
  for (int i = 0; i < 4; ++i) {
    p.tracks.push_back(
        std::make_unique<mv::Track>("Kellerlicht 00" + std::to_string(i), "Techno", 0.29 + 0.2 * i, p.name, 1));
    p.tracks.back()->hype = 0.29 + 0.15 * i;
    if (i < 2) mv::release_own_track(gs, p, *p.tracks.back());
  }
  p.tracks[0]->streams = 12345;
  const char* styles[] = {"Acid Techno", "Detroit Techno", "Deep House", "Industrial Techno", "Minimal", "House"};
  const char* keys[] = {"8A", "9B", "5A", "11B", "2A", "7B"};
  p.music_library.clear();
  for (int i = 0; i < 16; ++i) {
    mv::LibraryEntry e;
    e.id = "shot" + std::to_string(i);
    e.title = "Night Drive " + std::to_string(i);
    e.artist = "Artist " + std::to_string(i % 5);
    e.style = styles[i % 6];
    e.key = keys[i % 6];
    e.bpm = 124.6 + (i * 3) % 22;
    e.hype = 0.29 + 0.04 * i;
    e.track_type = i == 4 ? "own_production" : i == 9 ? "remix" : "";
    p.music_library.push_back(e);
  }
}

TEST_F(PageShots, SevenPagesInBothLanguages) {
  const QString dir = shots_dir();
  mv::set_ui_time_scale(0);
  for (const char* lang : {"de", "en"}) {
    const QString tag = QString(lang) + "_page_";
    mv::MorvaneApp w;
    open_window(w, lang);
    mv::Player& p = *w.current_player();
    furnish(*w.gs(), p);
    const int week = w.gs()->current_week;
    // The dashboard first, before a gig is accepted: the studio stands in its scene
    // (a club's video would start at its own pace).
    p.booking_offers = {shot_offer("fold", "Fold", "hamburg", week + 3, false, 650, 60),
                        shot_offer("ohm", "OHM", "berlin", week + 2, false, 150, 0)};
    w.update_topbar();
    w.switch_tab("dashboard", true);
    run_for(30);
    save_shot(&w, dir, tag + "dashboard");
    // Away in Hamburg with a journey to Cologne planned: the stay and its hotel stand on
    // the dashboard and in the calendar's tasks.
    p.current_city = "hamburg";
    mv::plan_travel(p, "koeln", week + 2, *mv::find_route("hamburg", "koeln", 3));
    w.switch_tab("dashboard", true);
    run_for(30);
    save_shot(&w, dir, tag + "dashboard_away");
    w.switch_tab("kalender", true);
    if (auto* inner = w.findChild<QTabWidget*>()) inner->setCurrentIndex(1);  // the tasks
    run_for(30);
    save_shot(&w, dir, tag + "kalender_away");
    p.current_city = "berlin";
    p.travel_plan.clear();

    p.booking_offers.push_back(shot_offer("tresor", "Tresor", "berlin", week + 1, true, 420, 0));
    p.booking_offers.push_back(shot_offer("uebel", "Laut & Gefährlich", "hamburg", week + 2, true, 380, 35));
    mv::save_set_for_booking(p, "tresor", {p.music_library[0], p.music_library[1], p.music_library[3]});
    for (const char* tab : {"plan", "booking", "set", "produktion", "credits"}) {
      w.switch_tab(tab, true);
      run_for(30);
      save_shot(&w, dir, tag + tab);
    }
    w.switch_tab("settings", true);
    run_for(30);
    save_shot(&w, dir, tag + "settings");
    // The language drop-down's list, open: drawn into the window's picture where it
    // opens, a part of it three times enlarged.
    if (auto* box = w.findChild<QComboBox*>("settings_language")) {
      box->showPopup();
      run_for(30);
      QWidget* list = box->view()->window();
      QPixmap picture = w.grab();
      QPainter painter(&picture);
      const QPoint at = w.mapFromGlobal(list->mapToGlobal(QPoint(0, 0)));
      painter.drawPixmap(at, list->grab());
      painter.end();
      const QRect part(box->mapTo(&w, QPoint(-10, -10)), QSize(box->width() + 20, box->height() + list->height() + 30));
      EXPECT_TRUE(picture.copy(part).scaled(part.size() * 3).save(dir + "/" + tag + "settings_language_list.png"));
      box->hidePopup();
    }
  }
  mv::load_language("de");
}

}  // namespace
