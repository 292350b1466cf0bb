/*
 * Builds the week plan's style rules as text from the current palette. The selectors must match
 * the object names and the "plan" property that PlanTab sets on its widgets.
 */
#include "pages/plan/plan_look.h"

#include "systems/week/week_plan.h"
#include "ui/palette.h"

namespace mv {

namespace {
// The grounds of the hint box (next week, frozen plan) and of the vacation tip.
constexpr const char* kHintGround = "#1A1A10";
constexpr const char* kTipGround = "#10101A";
}  // namespace

QString plan_sheet() {
  const Palette& c = colors();
  QString q;
  q += QString("QFrame#plan_hint { background-color: %1; border-left: 3px solid %2; }\n").arg(kHintGround, c.YELLOW);
  q += QString("QFrame#plan_tip { background-color: %1; border-left: 3px solid %2; }\n").arg(kTipGround, c.ORANGE);
  // The rules go by tone, not by activity, so activities sharing a tone just repeat the same
  // rules.
  for (const PlanActivityRow& row : plan_activities()) {
    const QString name = tone_name(row.tone);
    const QString col = c.tone(row.tone);
    q += QString("QSlider[plan=\"%1\"]::groove:horizontal { background: %2; height: 6px; border-radius: 3px; }\n")
             .arg(name, c.PANEL2);
    q += QString("QSlider[plan=\"%1\"]::sub-page:horizontal { background: %2; border-radius: 3px; }\n").arg(name, col);
    // The negative margin lets the handle stand out 5px above and below the 6px groove, making it
    // 16px high.
    q += QString(
             "QSlider[plan=\"%1\"]::handle:horizontal { background: %2; width: 14px; margin: -5px 0; "
             "border-radius: 7px; }\n")
             .arg(name, col);
  }
  return q;
}

}  // namespace mv
