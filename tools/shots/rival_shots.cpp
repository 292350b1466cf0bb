// Pictures of the rivals and charts pages in German and English, in the late-career
// game after a week played: three rival cards with what each did, and the chart of
// 150 entries with the player's entries, the rivals' and the movement marks.
#include <gtest/gtest.h>

#include <QStackedWidget>

#include "base/lang.h"
#include "late_career.h"
#include "page_support.h"
#include "pages/page_factory.h"
#include "shot_support.h"
#include "systems/gigs/calendar.h"
#include "systems/week/weekly_step.h"

namespace {

class RivalShots : public mvtest::ShotTest {};

TEST_F(RivalShots, RivalsAndChartsInBothLanguages) {
  const QString dir = shots_dir();
  mv::MorvaneApp w;
  open_late_career(w);
  const mv::WeekResults results = mv::process_week_end(*w.gs());
  mvtest::RecordingShell shell;
  shell.week_results = &results;
  const mv::PageContext ctx{*w.gs(), *w.current_player(), shell};
  each_language(w, [&](const QString& tag) {
    for (const char* page : {"rivals", "charts"}) {
      w.set_page(mv::make_tab(page, ctx, w.stack()));
      save_shot(&w, dir, tag + page);
    }
  });
}

}  // namespace
