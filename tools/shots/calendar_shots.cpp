// Pictures of the calendar page in German and English, in the late-career game with
// three residencies, two journeys, six away gigs (three without their journey), four
// remix offers, two demos and an active remix: the agenda from its top and from its
// end with the yearly events, and the task list.
#include <gtest/gtest.h>

#include <QStackedWidget>
#include <QTabWidget>

#include "base/lang.h"
#include "calendar_records.h"
#include "late_career.h"
#include "page_support.h"
#include "pages/calendar/calendar_tab.h"
#include "pages/page_factory.h"
#include "shot_support.h"
#include "systems/gigs/calendar.h"
#include "ui/scroll_widget.h"

namespace {

class CalendarShots : public mvtest::ShotTest {};

TEST_F(CalendarShots, AgendaAndTasksInBothLanguages) {
  const QString dir = shots_dir();
  mv::MorvaneApp w;
  open_late_career(w);
  mv::Player& p = *w.current_player();
  mvtest::add_calendar_records(p, w.gs()->current_week);
  p.active_remix = mvtest::calendar_remix("Nachtfalter", w.gs()->current_week + 1, "accepted");
  mvtest::RecordingShell shell;
  const mv::PageContext ctx{*w.gs(), p, shell};
  each_language(w, [&](const QString& tag) {
    shell.sections.clear();
    w.set_page(mv::make_tab("kalender", ctx, w.stack()));
    save_shot(&w, dir, tag + "kalender_agenda");
    auto* page = qobject_cast<mv::CalendarTab*>(w.stack()->currentWidget());
    ASSERT_NE(page, nullptr);
    auto* agenda = page->findChild<mv::ScrollWidget*>("kal_agenda");
    agenda->build_all_rows();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    if (auto* season = agenda->findChild<QWidget*>("kal_season")) agenda->ensureWidgetVisible(season, 0, 0);
    save_shot(&w, dir, tag + "kalender_agenda_end");
    page->tabs()->setCurrentIndex(1);
    save_shot(&w, dir, tag + "kalender_tasks");
  });
}

}  // namespace
