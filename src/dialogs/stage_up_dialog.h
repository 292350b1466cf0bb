#pragma once
// The stage-up dialog: the player has reached a higher career stage this week.
#include "dialogs/week_popups.h"
#include "systems/week/week_end_views.h"

class QPushButton;

namespace mv {

class StageUpDialog : public WeekPopup {
  Q_OBJECT
 public:
  static constexpr int kCloseMs = 10000;
  explicit StageUpDialog(const StageUpView& view, QWidget* parent = nullptr);
  QPushButton* close_btn = nullptr;
};

}  // namespace mv
