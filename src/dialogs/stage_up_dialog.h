#pragma once
// The stage-up dialog: the player has reached a higher career stage this week.
#include "dialogs/week_popups.h"
#include "systems/week/weekly_step.h"

class QPushButton;

namespace mv {

class StageUpDialog : public WeekPopup {
  Q_OBJECT
 public:
  static constexpr int kCloseMs = 10000;
  explicit StageUpDialog(const StageUp& stage_up, QWidget* parent = nullptr);
  QPushButton* close_btn = nullptr;
};

// The name of stage `index`, capped to the table (an index above the last stage
// names the last one).
QString stage_name_at(int index);
// "OLD   →   NEW" for a stage-up.
QString stage_step_text(const StageUp& stage_up);

}  // namespace mv
