#pragma once
// The burnout popup: the player has collapsed this week and must rest.
#include "dialogs/week_popups.h"

class QPushButton;

namespace mv {

class Player;

class BurnoutDialog : public WeekPopup {
  Q_OBJECT
 public:
  static constexpr int kCloseMs = 8000;
  explicit BurnoutDialog(const Player& player, QWidget* parent = nullptr);
  QPushButton* ok_btn = nullptr;
};

// The weeks it names are the core's burnout_weeks_shown (systems/week/week_end.h).

}  // namespace mv
