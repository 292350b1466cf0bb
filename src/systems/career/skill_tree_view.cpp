/*
 * Turns the skill table into numbers a page can draw: node positions, lanes and links first, then
 * rectangles, states and texts derived from them. A node's index in the layout ties these
 * together, since links, hit tests and node states all count in it, so results from one layout
 * must not be mixed with another's. Whether a skill can be unlocked is asked of can_unlock_skill,
 * and the player is only read. The drag gesture stands apart and expects press, then moves, then
 * release.
 */
#include "systems/career/skill_tree_view.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <map>

#include "base/ascii_case.h"
#include "base/format.h"
#include "base/lang.h"
#include "data/player.h"
#include "systems/career/skill_actions.h"
#include "systems/career/skills.h"

namespace mv {

// ---------------------------------------------------------------- layout

int SkillTreeLayout::index_of(const std::string& id) const {
  for (size_t i = 0; i < nodes.size(); ++i)
    if (nodes[i].row->id == id) return static_cast<int>(i);
  return -1;
}

namespace {

// The result also indexes the lanes and the per-branch rows, which are built in the same order.
// Special skills get -1, which keeps them out of the layout.
int branch_index(SkillBranch b) {
  for (size_t i = 0; i < kShownSkillBranches.size(); ++i)
    if (kShownSkillBranches[i] == b) return static_cast<int>(i);
  return -1;
}

// The last card has no gap after it: 3 cards take 3 x 230 - 50 = 640. A count of 0 would give -50,
// so callers must not pass an empty row.
int row_width(int count) { return count * kSkillStepX - kSkillGapX; }

}  // namespace

// The nodes keep pointers into `skills`, so that vector must outlive the layout and must not be
// resized.
SkillTreeLayout layout_skill_tree(const std::vector<SkillRow>& skills) {
  SkillTreeLayout out;
  // Table index of every shown skill by branch and by the table's row number; the
  // map keeps the rows sorted, the vectors keep table order.
  std::vector<std::map<int, std::vector<size_t>>> rows(kShownSkillBranches.size());
  for (size_t i = 0; i < skills.size(); ++i) {
    const int b = branch_index(skills[i].ast);
    if (b >= 0) rows[static_cast<size_t>(b)][skills[i].row].push_back(i);
  }

  // Table position of each skill's node, filled branch by branch.
  std::vector<SkillNode> by_table(skills.size());
  // Skills of unshown branches leave a default node with a null row in by_table; this flag keeps
  // those out of the result.
  std::vector<bool> shown(skills.size(), false);
  int x = kSkillTreeLeft;
  for (size_t b = 0; b < kShownSkillBranches.size(); ++b) {
    size_t widest = 0;
    for (const auto& [row, members] : rows[b]) widest = std::max(widest, members.size());
    SkillLane lane;
    lane.id = kShownSkillBranches[b];
    lane.x = x;
    // An empty branch takes no width, but the gap after it is still added below.
    lane.width = widest ? row_width(static_cast<int>(widest)) : 0;
    int k = 0;  // the row's number inside the branch
    for (const auto& [row, members] : rows[b]) {
      std::vector<size_t> order = members;
      // The column only decides the order, not the place: columns 1, 4 and 9 end up side by side.
      std::stable_sort(order.begin(), order.end(),
                       [&skills](size_t a, size_t c) { return skills[a].col < skills[c].col; });
      // Centres the row in the lane: with a widest row of 3 (640) a row of 2 (410) starts 115 px
      // in.
      const int start = lane.x + (lane.width - row_width(static_cast<int>(order.size()))) / 2;
      for (size_t n = 0; n < order.size(); ++n) {
        SkillNode& node = by_table[order[n]];
        node.row = &skills[order[n]];
        node.branch = static_cast<int>(b);
        node.x = start + static_cast<int>(n) * kSkillStepX;
        // Uses the running number, not the table's row: rows 5 and 7 stand at y 60 and 180.
        node.y = kSkillTreeTop + k * kSkillStepY;
        shown[order[n]] = true;
      }
      lane.total += static_cast<int>(order.size());
      ++k;
    }
    out.branches.push_back(lane);
    x = lane.x + lane.width + kSkillBranchGap;
  }
  out.width = x;

  // Closes the holes left by unshown skills. From here on an index means a place in out.nodes, no
  // longer a table position.
  for (size_t i = 0; i < skills.size(); ++i)
    if (shown[i]) out.nodes.push_back(by_table[i]);
  // Links need the complete node list, because a skill may require one that comes later in the
  // table.
  for (size_t to = 0; to < out.nodes.size(); ++to) {
    const SkillRow& row = *out.nodes[to].row;
    auto link = [&](const std::vector<std::string>& ids, bool cross) {
      // A requirement that is not shown gets no line here, though can_unlock_skill still insists
      // on it.
      for (const std::string& id : ids)
        if (const int from = out.index_of(id); from >= 0) out.links.push_back({from, static_cast<int>(to), cross});
    };
    link(row.requires_ids, false);
    link(row.requires_also, true);
  }
  return out;
}

const SkillTreeLayout& skill_tree_layout() {
  static const SkillTreeLayout layout = layout_skill_tree(SKILLS());
  return layout;
}

// ---------------------------------------------------------------- zoom and drag

int zoom_anchor_scroll(int old_scroll, int pointer_in_view, int old_h, int new_h) {
  // Without a valid old zoom there is nothing to scale from, and 0 would divide by zero.
  if (old_h <= 0) return old_scroll;
  // Widened so that the product with the zoom cannot overflow an int. Scroll 100 with the pointer
  // at 50, going from 100 to 200: point 150 moves to 300, so the scroll becomes 250. Zooming out
  // near the edge can give a negative result.
  const long long point = static_cast<long long>(old_scroll) + pointer_in_view;  // on the canvas before
  return static_cast<int>(point * new_h / old_h - pointer_in_view);
}

void CanvasDrag::press(int gx, int gy, int sx, int sy) {
  active = true;
  moved = false;
  start_x = gx;
  start_y = gy;
  scroll_x = sx;
  scroll_y = sy;
}

std::array<int, 2> CanvasDrag::move(int gx, int gy) {
  const int dx = gx - start_x;
  const int dy = gy - start_y;
  // Once set, this stays set until the release, so dragging back to the start does not turn the
  // gesture into a click. An offset of exactly 3 still counts as a click.
  if (std::abs(dx) > kSlop || std::abs(dy) > kSlop) moved = true;
  // The content follows the pointer, so the scroll runs against it: 10 px to the right lowers it
  // by 10. Measuring from the press rather than from the last move keeps errors from adding up.
  return {scroll_x - dx, scroll_y - dy};
}

bool CanvasDrag::release() {
  // Read before the flags are cleared. A release without a press is no click.
  const bool click = active && !moved;
  active = false;
  moved = false;
  return click;
}

// ---------------------------------------------------------------- geometry

SkillRect node_rect(const SkillNode& node, const Zoom& zoom) {
  return {zoom.scaled(node.x), zoom.scaled(node.y), zoom.scaled(kSkillNodeW), zoom.scaled(kSkillNodeH)};
}

// The point is in canvas pixels at this zoom, with the scroll already added, like the rectangles
// it is tested against.
int node_at(const SkillTreeLayout& layout, const Zoom& zoom, int px, int py) {
  for (size_t i = 0; i < layout.nodes.size(); ++i)
    if (node_rect(layout.nodes[i], zoom).contains(px, py)) return static_cast<int>(i);
  return -1;
}

std::array<SkillPoint, 4> link_path(const SkillTreeLayout& layout, const SkillLink& link, const Zoom& zoom) {
  // Both ends are used unchecked, so the link must come from this same layout.
  const SkillNode& from = layout.nodes[static_cast<size_t>(link.from)];
  const SkillNode& to = layout.nodes[static_cast<size_t>(link.to)];
  const int x1 = zoom.scaled(from.x + kSkillNodeW / 2);
  const int y1 = zoom.scaled(from.y + kSkillNodeH);
  const int x2 = zoom.scaled(to.x + kSkillNodeW / 2);
  const int y2 = zoom.scaled(to.y);
  // A plain link from a bottom edge at 125 to a top edge at 180 turns at 152. A cross link between
  // nodes of the same row, 125 and 60, turns at 145 and so passes below both cards.
  const int turn = link.cross ? std::max(y1, y2) + zoom.scaled(20) : (y1 + y2) / 2;
  return {SkillPoint{x1, y1}, SkillPoint{x1, turn}, SkillPoint{x2, turn}, SkillPoint{x2, y2}};
}

// ---------------------------------------------------------------- state

std::vector<SkillNodeView> skill_node_states(const GameState& gs, const Player& player, const SkillTreeLayout& layout) {
  std::vector<SkillNodeView> out;
  out.reserve(layout.nodes.size());
  for (const SkillNode& node : layout.nodes) {
    SkillNodeView v;
    v.can = can_unlock_skill(gs, player, node.row->id);
    // Ownership is tested first because can_unlock_skill refuses an owned skill too, which would
    // otherwise show as locked.
    v.state = has_skill(player, node.row->id) ? SkillNodeState::Unlocked
              : v.can.ok                      ? SkillNodeState::Unlockable
                                              : SkillNodeState::Locked;
    out.push_back(std::move(v));
  }
  return out;
}

SkillPointsView skill_points_view(const Player& player) {
  return {calc_skill_points(player), player.skill_points_earned.value_or(0), player.skill_points_spent.value_or(0)};
}

std::string skill_log_line(const Player& player) {
  const auto& log = player.skill_point_log;
  std::string out;
  // The size is compared before subtracting, since an unsigned 2 - 4 would wrap around. With 6
  // entries the line starts at index 2, oldest of the four first.
  for (size_t i = log.size() > 4 ? log.size() - 4 : 0; i < log.size(); ++i) {
    if (!out.empty()) out += "  ";
    out += log[i];
  }
  return out;
}

std::vector<SkillBranchCount> skill_branch_counts(const Player& player, const SkillTreeLayout& layout) {
  std::vector<SkillBranchCount> out;
  for (const SkillLane& lane : layout.branches) {
    const SkillBranchRow& b = skill_branch(lane.id);
    out.push_back(
        {lane.id, b.name(), b.color, skill_branch_tone(lane.id), t(skill_branch_detail_key(lane.id)), 0, lane.total});
  }
  // One count was pushed per lane in lane order, so a node's branch indexes `out` directly.
  for (const SkillNode& node : layout.nodes)
    if (has_skill(player, node.row->id)) ++out[static_cast<size_t>(node.branch)].owned;
  return out;
}

// ---------------------------------------------------------------- details

namespace {

// "crowd_score" -> "Crowd Score".
std::string effect_words(const std::string& key) {
  std::string out = key;
  bool word_start = true;
  for (char& c : out) {
    if (c == '_') {
      c = ' ';
      word_start = true;
    } else {
      // Letters after the first of a word are lowered as well, so a key in capitals comes out in
      // the same form.
      c = word_start ? ascii_upper_char(c) : ascii_lower_char(c);
      word_start = false;
    }
  }
  return out;
}

}  // namespace

std::vector<SkillEffectLine> skill_effect_lines(const SkillRow& row) {
  std::vector<SkillEffectLine> out;
  for (const SkillEffect& e : row.effect) {
    if (e.kind == SkillEffect::Kind::Fraction) {
      // A value of exactly 0 gets no plus sign and the red tone.
      const bool up = e.value > 0;
      out.push_back(
          {"  · " + effect_words(e.key) + ": " + (up ? "+" : "") + fmt_percent(e.value), up ? Tone::Green : Tone::Red});
    } else if (e.kind == SkillEffect::Kind::Flag) {
      out.push_back({"  · " + e.key, Tone::Green});
    }
  }
  return out;
}

const char* skill_branch_detail_key(SkillBranch b) {
  // Special shares the fallback with values outside the enum. The detail view does not get that
  // far with it, as special skills are not in the layout.
  switch (b) {
    case SkillBranch::Mixing:
      return "st_cat_mixing";
    case SkillBranch::Produktion:
      return "st_cat_produktion";
    case SkillBranch::Business:
      return "st_cat_business";
    case SkillBranch::Netzwerk:
      return "st_cat_netzwerk";
    case SkillBranch::Social:
      return "st_cat_social";
    case SkillBranch::Special:
      break;
  }
  return "st_cat_mixing";
}

Tone skill_branch_tone(SkillBranch b) {
  switch (b) {
    case SkillBranch::Mixing:
      return Tone::Orange;
    case SkillBranch::Produktion:
      return Tone::Cyan;
    case SkillBranch::Business:
      return Tone::Yellow;
    case SkillBranch::Netzwerk:
      return Tone::Green;
    case SkillBranch::Social:
      return Tone::Pink;
    case SkillBranch::Special:
      break;
  }
  return Tone::Purple;
}

std::optional<SkillDetailView> skill_detail_view(const GameState& gs, const Player& player, const std::string& id) {
  const SkillTreeLayout& layout = skill_tree_layout();
  const int at = layout.index_of(id);
  // Asking the layout rather than the table makes a special skill's id end here just like an
  // unknown one.
  if (at < 0) return std::nullopt;
  const SkillRow& row = *layout.nodes[static_cast<size_t>(at)].row;
  SkillDetailView v;
  v.id = row.id;
  v.name = row.name();
  v.branch_name = t(skill_branch_detail_key(row.ast));
  v.color = skill_branch(row.ast).color;
  v.tone = skill_branch_tone(row.ast);
  v.desc = row.desc();
  v.cost = row.cost;
  v.available = calc_skill_points(player);
  v.owned = has_skill(player, row.id);
  v.legendary = row.legendary;
  v.can = can_unlock_skill(gs, player, row.id);
  v.effects = skill_effect_lines(row);
  auto need = [&](const std::vector<std::string>& ids) {
    for (const std::string& r : ids) {
      const SkillRow* other = skill_by_id(r);
      // A requirement missing from the table is listed by its bare id, so the player still sees
      // that something is needed.
      v.requirements.push_back({other ? other->name() : r, has_skill(player, r)});
    }
  };
  // Both calls append to the same list, so their order is the order shown.
  need(row.requires_ids);
  need(row.requires_also);
  return v;
}

}  // namespace mv
