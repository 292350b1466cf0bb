// Pictures of the events page in German and English, in the late-career game with
// three events planned (one with a support act) and thirty played, so every section
// of the page is full.
#include <gtest/gtest.h>

#include <QStackedWidget>

#include "base/lang.h"
#include "data/player.h"
#include "late_career.h"
#include "page_support.h"
#include "pages/page_factory.h"
#include "shot_support.h"
#include "systems/gigs/calendar.h"
#include "systems/gigs/own_events.h"
#include "ui/chooser.h"

namespace {

class EventsShots : public mvtest::ShotTest {};

TEST_F(EventsShots, EventsInBothLanguages) {
  const QString dir = shots_dir();
  mv::MorvaneApp w;
  open_late_career(w);
  mv::Player& p = *w.current_player();
  const int week = w.gs()->current_week;
  p.stage = 4;
  static const char* results[] = {"GREAT", "OK", "WEAK", "PROBLEM"};
  p.planned_events.clear();
  for (int i = 0; i < 30; ++i) {
    mv::PlannedEvent e = mv::make_planned_event("club_night", p, week - 30 + i, std::nullopt, std::string("Techno"));
    e.status = mv::EVENT_PLAYED;
    e.result = results[i % 4];
    e.profit = (i % 2 ? -1.0 : 1.0) * (120.0 + 41.0 * i);
    p.planned_events.push_back(std::move(e));
  }
  p.planned_events.push_back(mv::make_planned_event("rave", p, week, *mv::find_support_act("SCENE DJ")));
  p.planned_events.push_back(mv::make_planned_event("open_air", p, week - 1));
  p.planned_events.push_back(mv::make_planned_event("festival", p, week - 2, *mv::find_support_act("NATIONAL ACT")));
  mvtest::RecordingShell shell;
  const mv::PageContext ctx{*w.gs(), p, shell};
  each_language(w, [&](const QString& tag) {
    w.set_page(mv::make_tab("events", ctx, w.stack()));
    save_shot(&w, dir, tag + "events");
    // The same page with a support act chosen.
    auto* box = w.stack()->currentWidget()->findChild<mv::Chooser*>("events_support");
    ASSERT_NE(box, nullptr);
    box->setCurrentIndex(2);
    save_shot(&w, dir, tag + "events_act");
  });
}

}  // namespace
