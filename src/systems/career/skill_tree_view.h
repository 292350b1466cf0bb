#pragma once
// What the skill-tree page shows, decided here: the tree laid out as five upright
// trees side by side (mixing, produktion, business, netzwerk, social; the special
// skills are never shown), the links between the skills, which node lies under a
// point at a zoom, each node's state with the refusal that keeps it locked, the
// details of one skill, the header's points and the legend's counts; and the canvas's
// zoom and drag gestures as plain numbers.
//
// Positions are those at zoom 1; the canvas multiplies them by the zoom and cuts each
// to a whole pixel. The zoom is kept in whole hundredths, so thirteen steps up from 1
// land on 2.95 exactly and the fourteenth on 3.00, not on 2.9999999.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "base/tone.h"
#include "data/skill_table.h"
#include "systems/action_result.h"
#include "systems/zoom_steps.h"

namespace mv {

class GameState;
class Player;

// ---- the layout

inline constexpr int kSkillNodeW = 180;
inline constexpr int kSkillNodeH = 65;
inline constexpr int kSkillGapX = 50;
inline constexpr int kSkillGapY = 55;
inline constexpr int kSkillBranchGap = 80;
inline constexpr int kSkillStepX = kSkillNodeW + kSkillGapX;  // 230
inline constexpr int kSkillStepY = kSkillNodeH + kSkillGapY;  // 120
inline constexpr int kSkillTreeLeft = 20;
inline constexpr int kSkillTreeTop = 60;
inline constexpr int kSkillTreeRows = 5;
// 60 + 5 x 120 + 20: the height is fixed, whatever rows the table uses.
inline constexpr int kSkillTreeHeight = kSkillTreeTop + kSkillTreeRows * kSkillStepY + 20;

// The branches the page shows, left to right.
inline constexpr std::array<SkillBranch, 5> kShownSkillBranches = {
    SkillBranch::Mixing, SkillBranch::Produktion, SkillBranch::Business, SkillBranch::Netzwerk, SkillBranch::Social};

struct SkillNode {
  const SkillRow* row = nullptr;
  int branch = 0;  // index into SkillTreeLayout::branches
  int x = 0;       // top left at zoom 1
  int y = 0;
};

struct SkillLane {
  SkillBranch id = SkillBranch::Mixing;
  int x = 0;      // left edge of the branch's widest row
  int width = 0;  // its widest row: n x 230 - 50
  int total = 0;  // shown skills of the branch
};

// A line from a required skill down to the skill that needs it; `cross` for a
// requirement from another branch that the table lists apart (requires_also).
struct SkillLink {
  int from = 0;  // node index of the required skill
  int to = 0;    // node index of the skill
  bool cross = false;
};

struct SkillTreeLayout {
  std::vector<SkillNode> nodes;  // the shown skills in table order
  std::vector<SkillLane> branches;
  std::vector<SkillLink> links;
  int width = 0;  // at zoom 1, the trailing gap included
  int height = kSkillTreeHeight;
  // The node index of a skill id; -1 when it is not shown.
  int index_of(const std::string& id) const;
};

// Lays out `skills` (the built-in table unless a test hands its own): per branch its
// distinct rows, sorted, become rows 0, 1, 2, ... (so a branch numbered from 5 still
// starts at the top); a row's skills, by column (ties in table order), stand 230 px
// apart and centred in the branch.
SkillTreeLayout layout_skill_tree(const std::vector<SkillRow>& skills);
// The built-in tree's layout, made once.
const SkillTreeLayout& skill_tree_layout();

// ---- zoom

// The canvas's zoom: 1.0 at first, 0.15 per wheel step or button, 0.5 .. 3.0.
inline constexpr ZoomScale SKILL_TREE_ZOOM{50, 300, 100, 15, 15};

// The scroll value that keeps the canvas point under the pointer where it is after a
// zoom from `old_h` to `new_h` hundredths: `pointer_in_view` is the pointer's distance
// from the view's edge, `old_scroll` the scroll value before.
int zoom_anchor_scroll(int old_scroll, int pointer_in_view, int old_h, int new_h);

// A press on the canvas and what the pointer did since: more than 3 px away in either
// direction makes it a drag, which scrolls and selects nothing.
struct CanvasDrag {
  static constexpr int kSlop = 3;
  bool active = false;
  bool moved = false;
  int start_x = 0, start_y = 0;    // global pointer position at the press
  int scroll_x = 0, scroll_y = 0;  // both scroll values at the press
  void press(int gx, int gy, int sx, int sy);
  // The pointer at (gx, gy) with the button held: the scroll values to set.
  std::array<int, 2> move(int gx, int gy);
  // Ends the gesture; true when it was a click (no drag).
  bool release();
};

// ---- geometry at a zoom

struct SkillRect {
  int x = 0, y = 0, w = 0, h = 0;
  bool contains(int px, int py) const { return px >= x && px <= x + w && py >= y && py <= y + h; }
};
// A node's rectangle at the zoom.
SkillRect node_rect(const SkillNode& node, const Zoom& zoom);
// The first shown skill in table order whose rectangle holds the point (edges
// included); -1 over empty canvas.
int node_at(const SkillTreeLayout& layout, const Zoom& zoom, int px, int py);

struct SkillPoint {
  int x = 0, y = 0;
};
// A link's path at the zoom, four points: down from the required node's bottom centre,
// across, and to the skill's top centre. A plain link turns halfway between the two
// nodes; a cross link runs 20 px (scaled) below the lower of the two edges.
std::array<SkillPoint, 4> link_path(const SkillTreeLayout& layout, const SkillLink& link, const Zoom& zoom);

// ---- state

enum class SkillNodeState { Locked, Unlockable, Unlocked };
struct SkillNodeView {
  SkillNodeState state = SkillNodeState::Locked;
  ActionResult can;  // can_unlock_skill now
};
// Every shown node's state, in layout order.
std::vector<SkillNodeView> skill_node_states(const GameState& gs, const Player& player, const SkillTreeLayout& layout);

// The header's points: available (earned - spent, at least 0), earned and spent.
struct SkillPointsView {
  int available = 0;
  int earned = 0;
  int spent = 0;
};
SkillPointsView skill_points_view(const Player& player);
// The newest four entries of the point log joined by two blanks; empty without any.
std::string skill_log_line(const Player& player);

// Per shown branch: its display name, its colour and how many of its skills the
// player owns.
struct SkillBranchCount {
  SkillBranch id = SkillBranch::Mixing;
  std::string name;   // AST_NAMES
  std::string color;  // AST_COLORS
  Tone tone = Tone::Orange;
  std::string detail_name;  // the branch's name in the detail panel (st_cat_...)
  int owned = 0;
  int total = 0;
};
std::vector<SkillBranchCount> skill_branch_counts(const Player& player, const SkillTreeLayout& layout);

// ---- one skill's details

struct SkillEffectLine {
  std::string text;  // "  · Crowd Score: +5%", "  · night_bonus"
  Tone tone = Tone::Green;
};
// The effect lines a skill shows: a fraction as its name in words and a signed whole
// percentage (GREEN above 0, RED otherwise), a flag by its key (GREEN); whole-number
// effects are not listed.
std::vector<SkillEffectLine> skill_effect_lines(const SkillRow& row);

struct SkillRequirementLine {
  std::string name;
  bool owned = false;
};

struct SkillDetailView {
  std::string id;
  std::string name;
  std::string branch_name;  // the branch's name of the detail panel (st_cat_...)
  std::string color;        // the branch's colour
  Tone tone = Tone::Orange;
  std::string desc;
  int cost = 0;
  int available = 0;
  bool owned = false;
  bool legendary = false;
  ActionResult can;  // can_unlock_skill now
  std::vector<SkillEffectLine> effects;
  std::vector<SkillRequirementLine> requirements;  // requires, then requires_also
  // The unlock button shows while the skill can be unlocked; the refusal shows under
  // a skill not owned yet (an owned skill says so once, by its "unlocked" line).
  bool show_button() const { return !owned && can.ok; }
  bool show_refusal() const { return !owned && !can.ok; }
};
// The details of a skill; none for an id that is not shown.
std::optional<SkillDetailView> skill_detail_view(const GameState& gs, const Player& player, const std::string& id);

// The translation key of a branch's name in the detail panel.
const char* skill_branch_detail_key(SkillBranch b);
// The tone of a branch's colour (AST_COLORS are palette colours).
Tone skill_branch_tone(SkillBranch b);

}  // namespace mv
