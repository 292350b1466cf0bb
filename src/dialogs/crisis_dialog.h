#pragma once
// The financial-crisis popup: the money has fallen below the crisis line after
// the week. Two of its buttons lead to the page that helps.
#include "dialogs/week_popups.h"

class QPushButton;

namespace mv {

class Player;

class CrisisDialog : public WeekPopup {
  Q_OBJECT
 public:
  enum class Choice { None, Loan, Gigs };
  static constexpr int kCloseMs = 10000;
  explicit CrisisDialog(const Player& player, QWidget* parent = nullptr);

  Choice choice() const { return choice_; }
  QPushButton* loan_btn = nullptr;
  QPushButton* gigs_btn = nullptr;
  QPushButton* ok_btn = nullptr;

 private:
  Choice choice_ = Choice::None;
};

}  // namespace mv
