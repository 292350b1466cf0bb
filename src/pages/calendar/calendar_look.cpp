/*
 * Supplies the colours and the style sheet text for the calendar's agenda and task list. The
 * page's own shades are fixed strings, while the week, section and task grounds read the current
 * palette on each call. Each function returns a fresh value and changes nothing.
 */
#include "pages/calendar/calendar_look.h"

#include "ui/kit.h"
#include "ui/palette.h"

namespace mv {

const CalendarShades& calendar_shades() {
  // The values fill the struct by position: ENTRY_BG, WARNING_BG, CURRENT_WEEK_BG, ARRIVAL.
  // Reordering the fields would silently swap colours.
  static const CalendarShades s{"#0A0A14", "#1A0A0A", "#1A1A00", "#00AACC"};
  return s;
}

QColor calendar_entry_ground(bool warning) {
  return QColor(warning ? calendar_shades().WARNING_BG : calendar_shades().ENTRY_BG);
}

// An arrival wins over the tone, which is then ignored.
QColor calendar_entry_color(Tone tone, bool arrival) {
  return arrival ? QColor(calendar_shades().ARRIVAL) : kit::tone_color(tone);
}

QColor calendar_week_ground(bool current) {
  return QColor(current ? calendar_shades().CURRENT_WEEK_BG : colors().PANEL2);
}

QColor calendar_section_ground() { return QColor(colors().PANEL2); }
QColor calendar_task_ground() { return QColor(colors().PANEL); }

QString calendar_sheet() {
  const Palette& c = colors();
  // The agenda and the task list: wide tabs, the chosen one WHITE and bold over a CYAN line.
  return QString(
             "QTabWidget#kal_tabs::pane { border: none; background: transparent; }\n"
             "QTabWidget#kal_tabs > QTabBar { qproperty-drawBase: 0; }\n"
             "QTabWidget#kal_tabs > QTabBar::tab { min-width: 160px; background-color: %1; color: %2; "
             "padding: 6px 16px; border: none; margin-right: 2px; }\n"
             "QTabWidget#kal_tabs > QTabBar::tab:selected { background-color: %3; color: %4; font-weight: bold; "
             "border-bottom: 2px solid %5; }\n")
      .arg(c.PANEL, c.GRAY3, c.PANEL2, c.WHITE, c.CYAN);
}

}  // namespace mv
