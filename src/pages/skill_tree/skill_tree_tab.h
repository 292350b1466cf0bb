#pragma once
// The skill-tree page: the player's points at the top with the newest entries of the
// point log, the tree on a canvas that can be dragged and zoomed, the details of the
// selected skill beside it with the unlock button, and the legend of the branches.
// An unlock goes through the core's unlock_skill and changes the page in place: the
// canvas, the header, the legend and the details are written anew, and the window's
// top bar is refreshed; the zoom and the scroll position stay.
#include <string>

#include "pages/page_base.h"

class QFrame;
class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace mv {

class SkillCanvas;
class SkillLegend;

class SkillTreeTab : public PageBase {
  Q_OBJECT
 public:
  explicit SkillTreeTab(const PageContext& ctx);
  void build() override;

  // Shows a node's details (as a click on it does).
  void select(int node);
  // The detail panel's unlock button.
  void unlock(const std::string& skill_id);

  SkillCanvas* canvas() const { return _canvas; }
  QScrollArea* view() const { return _view; }

 private:
  void show_points();
  void show_empty_details();
  void show_details(const std::string& skill_id);
  // A new, empty body for the detail panel, the old one dropped.
  QVBoxLayout* fresh_details();

  SkillCanvas* _canvas = nullptr;
  SkillLegend* _legend = nullptr;
  QScrollArea* _view = nullptr;
  QLabel* _points = nullptr;
  QFrame* _detail = nullptr;
  QWidget* _detail_body = nullptr;
};

}  // namespace mv
