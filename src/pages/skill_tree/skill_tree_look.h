#pragma once
// The skill-tree page's own look: the dark canvas and its frame, the shades of a
// node that is neither owned nor open, the gold of the legendary skills, the dim
// texts of the header, the legend and the detail panel, and the unlock button's
// green on a dark green ground.
#include <QString>

namespace mv {

struct SkillTreeShades {
  QString CANVAS_BG, CANVAS_FRAME;                // the canvas and its frame
  QString NODE_BG, NODE_FRAME, NODE_NAME_OFF;     // a locked node
  QString NODE_COST_OFF, STAR_OFF, GOLD;          // a locked node's cost and star; a legend's gold
  QString DIM, SUBTLE, DESC, COST_OFF, REQ_OPEN;  // texts of the header, legend and details
  QString BUTTON_BG;                              // the unlock button's ground
};
const SkillTreeShades& skill_tree_shades();

// The page's rules for the application style sheet (its row among the page builders gives them).
QString skill_tree_sheet();

}  // namespace mv
