/*
 * Builds the calendar as two scrolling lists, the agenda and the tasks, from views computed out of
 * the game state. Bars and cards are mostly handed to the lists as deferred builders, so whatever
 * a builder needs is captured by value, because the view it came from is gone by then. Card
 * buttons lead back to the page through the jump signal, which switches to another page or, for
 * the journey home, acts in place and refreshes.
 */
#include "pages/calendar/calendar_tab.h"

#include <QTabWidget>
#include <QVBoxLayout>
#include <optional>
#include <string>
#include <vector>

#include "pages/calendar/calendar_cards.h"
#include "pages/calendar/calendar_look.h"
#include "systems/gigs/calendar_view.h"
#include "systems/world/travel_actions.h"
#include "ui/kit.h"
#include "ui/scroll_widget.h"

namespace mv {

using kit::TextStyle;

namespace {

// The header and tone of each task section, in the order the list shows them.
struct Section {
  const char* title_key;
  Tone tone;
  // Borrowed from the CalendarTasks local to fill_tasks, so a Section must not be kept or captured
  // by a deferred builder.
  const std::vector<CalendarTask>* tasks;
};

}  // namespace

CalendarTab::CalendarTab(const PageContext& ctx) : PageBase(ctx) {}

void CalendarTab::build() {
  setObjectName("kalender_page");
  auto* where = kit::text(qs(calendar_week_location(ctx.gs, ctx.player)), TextStyle::Value, Tone::White);
  where->setObjectName("kal_location");
  QVBoxLayout* lay = kit::page_frame(this, "kalender_title", Tone::Cyan, where);

  tabs_ = new QTabWidget(this);
  tabs_->setObjectName("kal_tabs");
  tabs_->setDocumentMode(true);
  lay->addWidget(tabs_, 1);
  auto* agenda = new ScrollWidget;
  agenda->setObjectName("kal_agenda");
  tabs_->addTab(agenda, tq("kal_tab_agenda"));
  auto* tasks = new ScrollWidget;
  tasks->setObjectName("kal_tasks");
  tabs_->addTab(tasks, tq("kal_tab_tasks"));
  fill_agenda(agenda);
  fill_tasks(tasks);

  // Back on the inner tab shown last, so a jump to another page and back keeps it.
  if (ctx.shell.last_section(PAGE_ID).value_or(AGENDA) == TASKS) tabs_->setCurrentIndex(1);
  // Connected only after both tabs exist and the remembered one is chosen. Adding the first tab
  // already emits currentChanged, which would overwrite a remembered TASKS with AGENDA before it
  // is read.
  connect(tabs_, &QTabWidget::currentChanged, this,
          [this](int index) { ctx.shell.set_last_section(PAGE_ID, index == 1 ? TASKS : AGENDA); });
}

void CalendarTab::fill_agenda(ScrollWidget* list) {
  AgendaView view = calendar_agenda(ctx.gs, ctx.player);
  // No return here, unlike the empty task list: the yearly scene events still follow the message.
  if (view.weeks.empty()) {
    auto* none = kit::text(tq("kal_no_events"), TextStyle::Body, Tone::Gray3);
    none->setObjectName("kal_no_events");
    list->add(none);
  }
  // Eighteen weeks of residencies, gigs and journeys: the rows are built as they scroll
  // into view.
  for (AgendaWeek& w : view.weeks) {
    const QString label = w.current ? QStringLiteral("▶ ") + qs(w.label) : qs(w.label);
    // The label and city are converted now and captured by value, since the view dies when this
    // function returns.
    list->add_later([label, city = qs(w.city), current = w.current, tone = w.tone] {
      auto* bar = new CalendarBar(calendar_week_ground(current), label, kit::tone_color(tone), current, city,
                                  kit::tone_color(Tone::Gray3));
      bar->setObjectName("kal_week");
      return bar;
    });
    // Each item is moved out of the view into its builder, so w.items must not be read after this
    // loop. view.season is untouched and is still used below.
    for (AgendaItem& it : w.items) list->add_later([this, it = std::move(it)] { return agenda_card(it); });
  }
  list->add_later([] { return kit::separator(); });
  list->add_later([] {
    auto* head = kit::text(tq("tour_season_events"), TextStyle::Section, Tone::Gray2);
    head->setObjectName("kal_season_head");
    return head;
  });
  std::vector<SeasonList::Row> rows;
  for (const SeasonRow& r : view.season) rows.push_back({qs(r.week), qs(r.name), kit::tone_color(r.tone)});
  // The captured rows are const inside the builder, so SeasonList receives a copy and the builder
  // could run again with the same result.
  list->add_later([rows = std::move(rows)] {
    auto* season = new SeasonList(rows);
    season->setObjectName("kal_season");
    return season;
  });
}

// Maps an agenda item to a card. A warning turns the ground, the title and the sub line to their
// warning colours together, while urgency only makes the title bold. The two are independent, so
// an item may be both.
QWidget* CalendarTab::agenda_card(const AgendaItem& it) {
  CalendarCard::Look look;
  look.ground = calendar_entry_ground(it.warning);
  look.color = calendar_entry_color(it.tone, it.kind == AgendaKind::TravelArrival);
  look.indent = 12;
  look.icon = qs(it.icon);
  look.title = qs(it.title);
  look.title_color = kit::tone_color(it.warning ? Tone::Red : Tone::White);
  look.title_bold = it.urgent;
  look.sub = qs(it.sub);
  look.sub_color = kit::tone_color(it.warning ? Tone::Red : Tone::Gray3);
  // An item without an action label gives an empty caption, and with it a card that has no button.
  look.button = qs(it.action_label);
  look.action = it.action;
  auto* card = new CalendarCard(look);
  card->setObjectName("kal_entry");
  connect(card, &CalendarCard::jump, this, &CalendarTab::jump);
  return card;
}

void CalendarTab::fill_tasks(ScrollWidget* list) {
  const CalendarTasks tasks = calendar_tasks(ctx.gs, ctx.player);
  if (tasks.empty()) {
    auto* done = kit::text(tq("kal_all_done"), TextStyle::Text, Tone::Green);
    done->setObjectName("kal_all_done");
    list->add(done);
    return;
  }
  // This order is the order on screen. A section without tasks is skipped together with its bar,
  // so no heading stands alone.
  for (const Section& s :
       {Section{"kal_section_urgent", Tone::Red, &tasks.urgent}, Section{"kal_section_soon", Tone::Yellow, &tasks.soon},
        Section{"kal_section_ongoing", Tone::Green, &tasks.ongoing}}) {
    if (s.tasks->empty()) continue;
    list->add_later([title = tq(s.title_key), tone = s.tone] {
      auto* bar = new CalendarBar(calendar_section_ground(), title, kit::tone_color(tone), true);
      bar->setObjectName("kal_section");
      return bar;
    });
    // The task is copied into the builder, as the tasks are const and local to this function.
    for (const CalendarTask& k : *s.tasks) list->add_later([this, k] { return task_card(k); });
  }
}

QWidget* CalendarTab::task_card(const CalendarTask& k) {
  CalendarCard::Look look;
  look.ground = calendar_task_ground();
  look.color = kit::tone_color(k.tone);
  look.indent = 8;
  look.icon = qs(k.icon);
  look.title = qs(k.title);
  look.title_color = kit::tone_color(Tone::White);
  look.title_bold = true;
  look.sub = qs(k.sub);
  look.sub_color = kit::tone_color(Tone::Gray3);
  look.button = qs(k.tab_label);
  look.action = k.tab;
  auto* card = new CalendarCard(look);
  card->setObjectName("kal_task");
  if (k.action == CalendarTask::Action::TravelHome) {
    // The way back is planned right here, not on another page.
    card->setProperty("travel_home", true);
    // The tab id carried by the signal is ignored here. The result is shown whether the journey
    // starts or not, but the page is rebuilt only on success, when the game state behind its lists
    // has changed.
    connect(card, &CalendarCard::jump, this, [this] {
      guarded([&] {
        const ActionResult r = travel_home(ctx.gs, ctx.player);
        ctx.shell.message(r);
        if (r.ok) ctx.shell.refresh_page();
      });
    });
  } else {
    connect(card, &CalendarCard::jump, this, &CalendarTab::jump);
  }
  return card;
}

void CalendarTab::jump(const QString& tab_id) {
  // Shared by agenda and task cards; the id is the action that was put into the card's Look.
  guarded([&] { ctx.shell.switch_tab(ss(tab_id)); });
}

}  // namespace mv
