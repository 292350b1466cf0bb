#pragma once
// The calendar page's own look: the grounds of an agenda entry (a warning's reddish,
// the others' dark blue) and of the current week's header, the darker cyan of an
// arrival, and the rules of its two inner tabs.
#include <QColor>
#include <QString>

#include "base/tone.h"

namespace mv {

struct CalendarShades {
  QString ENTRY_BG, WARNING_BG;  // an agenda entry's ground, a warning's
  QString CURRENT_WEEK_BG;       // the current week's header
  QString ARRIVAL;               // a journey's arrival
};
const CalendarShades& calendar_shades();

// An agenda entry's ground: a warning's reddish, else the dark blue.
QColor calendar_entry_ground(bool warning);
// An agenda entry's colour: its tone, an arrival's own darker cyan.
QColor calendar_entry_color(Tone tone, bool arrival);
// A week's header: the current week's own shade, else the palette's PANEL2.
QColor calendar_week_ground(bool current);
// A task section's header bar (PANEL2) and a task's card (PANEL).
QColor calendar_section_ground();
QColor calendar_task_ground();

// The page's rules for the application style sheet (its row among the page builders gives them).
QString calendar_sheet();

}  // namespace mv
