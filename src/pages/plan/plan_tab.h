#pragma once
// The week-plan page: six sliders that divide the week's 60 hours, the ready-made
// plans, the plan frozen at the last week end and the burnout outlook. Every move
// goes through the core's set_plan_hours (which keeps the 60-hour cap) and every
// template through apply_plan_template; the page shows what the plan then holds.
#include <array>

#include "pages/page_base.h"
#include "systems/week/week_plan.h"

class QLabel;
class QSlider;

namespace mv {

class PlanTab : public PageBase {
  Q_OBJECT
 public:
  explicit PlanTab(const PageContext& ctx);
  void build() override;

  // A slider moved to `hours` (the slider's signal calls this).
  void change_hours(PlanActivity activity, int hours);
  // A template button was pressed.
  void apply_template(const std::string& template_id);

  QSlider* slider(PlanActivity a) const { return sliders_[static_cast<size_t>(a)]; }
  QLabel* total_label() const { return total_; }
  QLabel* burnout_line() const { return burnout_; }

 private:
  // Shows the plan's hours on the sliders and labels, without reporting moves again.
  void show_plan();
  void update_total();

  std::array<QSlider*, 6> sliders_{};
  std::array<QLabel*, 6> hours_{};
  QLabel* total_ = nullptr;
  QLabel* burnout_ = nullptr;
};

}  // namespace mv
