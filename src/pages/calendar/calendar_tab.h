#pragma once
// The calendar page: what is coming up, in one place. Two inner tabs: the agenda of
// the weeks from the one before the current week to sixteen ahead, closed by the
// yearly scene events, and the task list in urgent, soon and ongoing. Every entry the
// player can act on jumps to the page where the action is; the page itself only
// reads the game (src/systems/gigs/calendar_view.h decides what it shows).
#include <QString>
#include <string>

#include "pages/page_base.h"

class QTabWidget;
class QWidget;

namespace mv {

struct AgendaItem;
struct CalendarTask;
class ScrollWidget;

class CalendarTab : public PageBase {
  Q_OBJECT
 public:
  // The inner tabs by section name, as the page remembers the one shown last.
  static constexpr const char* PAGE_ID = "kalender";
  static constexpr const char* AGENDA = "agenda";
  static constexpr const char* TASKS = "tasks";

  explicit CalendarTab(const PageContext& ctx);
  void build() override;

  QTabWidget* tabs() const { return tabs_; }

 private:
  void fill_agenda(ScrollWidget* list);
  void fill_tasks(ScrollWidget* list);
  QWidget* agenda_card(const AgendaItem& item);
  QWidget* task_card(const CalendarTask& task);
  // A jump button's click: the page named by the entry.
  void jump(const QString& tab_id);

  QTabWidget* tabs_ = nullptr;
};

}  // namespace mv
