#pragma once
// The dialog that opens a new week: the booking offers the weekly step has just
// brought, each with a toggle to accept it on the spot, and a burnout warning.
// It lays out a NewWeekContent of the core. Listing an offer marks it seen; the
// toggles change the offer's accepted mark by the booking rules (slots, lock,
// reach), and a toggle that cannot be taken says why.
#include <QDialog>
#include <vector>

#include "systems/week/week_end_views.h"

class QPushButton;
class QScrollArea;

namespace mv {

class Player;
class WeekRows;

class NewWeekDialog : public QDialog {
  Q_OBJECT
 public:
  NewWeekDialog(Player& player, const NewWeekContent& content, QWidget* parent = nullptr);

  // One toggle per listed offer, in list order.
  std::vector<QPushButton*> accept_btns;
  QPushButton* go_btn = nullptr;
  // The offers' list between the header and the footer; it scrolls when long.
  QScrollArea* list = nullptr;

 private:
  void refresh_toggles(const Player& player, int current_week);
  void fit_height(QWidget* header, QWidget* list_inner, QWidget* footer, QWidget* anchor);
  std::vector<WeekRows*> texts_;  // each card's texts
  std::vector<size_t> indices_;
};

}  // namespace mv
