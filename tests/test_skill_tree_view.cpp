// What the skill-tree page shows, without a window: the tree's layout, the links, the
// hit test, the zoom in whole hundredths and the wheel's steps, the drag gesture, the
// nodes' states and one skill's details.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/lang.h"
#include "data/player.h"
#include "data/skill_table.h"
#include "data/table_text.h"
#include "systems/career/skill_actions.h"
#include "systems/career/skill_tree_view.h"
#include "systems/career/skills.h"
#include "systems/game_state.h"
#include "test_support.h"

namespace {

using mv::SKILL_TREE_ZOOM;
using mv::SkillBranch;
using mv::SkillNodeState;
using mv::Zoom;

// The id doubles as the name, so a failing check names the skill without a lookup. Fields not set
// here, such as cost and effect, keep the defaults of SkillRow; a test that needs them fills them
// in afterwards.
mv::SkillRow row(const char* id, SkillBranch ast, int r, int c, std::vector<std::string> needs = {}) {
  mv::SkillRow s;
  s.id = id;
  s.ast = ast;
  s.row = r;
  s.col = c;
  s.name_text = mv::FIXED(id);
  s.desc_text = mv::FIXED("");
  s.requires_ids = std::move(needs);
  return s;
}

// Finds a node by id and reports a failed check when index_of gives -1. It then falls back to the
// first node, so the remaining checks of the test still run; with an empty layout, at() throws
// instead. The reference points into the layout passed in, so that layout must outlive it.
const mv::SkillNode& node(const mv::SkillTreeLayout& l, const std::string& id) {
  const int i = l.index_of(id);
  EXPECT_GE(i, 0) << id;
  return l.nodes.at(static_cast<size_t>(i < 0 ? 0 : i));
}

// GoogleTest builds a new fixture for each test, so points and unlocked skills do not carry over
// from one test to the next. The player is not put into gs.players; the functions under test get
// the state and the player as two separate arguments.
class SkillTreeViewTest : public mvtest::CoreTest {
 protected:
  mv::GameState gs;
  mv::Player p{"ANNA", "#FA4C29"};

  // Calling this again on a player who already has points adds to them: the init step must keep
  // existing totals, or the sums of earned and spent points checked further down would not come
  // out.
  void give_points(int n) {
    mv::init_skill_tree(p);
    mv::earn_skill_points(p, n);
  }
  // Pays for each skill just before unlocking it, so the balance afterwards is what it was before.
  // The ids must exist in the table and come in an order that meets their requirements. A failed
  // ASSERT leaves this helper but not the calling test.
  void own(const std::vector<std::string>& ids) {
    for (const auto& id : ids) {
      give_points(mv::skill_by_id(id)->cost);
      ASSERT_TRUE(mv::unlock_skill(gs, p, id).ok) << id;
    }
  }
};

// ---------------------------------------------------------------- layout

TEST_F(SkillTreeViewTest, BuiltInTreeStandsInFiveBranchesOnA3390By680Canvas) {
  // The expected numbers follow from a few sizes: nodes are 180 wide, columns stand 230 apart, the
  // left margin is 20 and each branch is followed by a gap of 80. Four skills in a row need 180 +
  // 3 x 230 = 870, so the second branch starts at 20 + 870 + 80 = 970. The last one ends at 2670 +
  // 640 + 80 = 3390.
  const mv::SkillTreeLayout& l = mv::skill_tree_layout();
  EXPECT_EQ(l.width, 3390);
  EXPECT_EQ(l.height, 680);
  struct Lane {
    SkillBranch id;
    int x, width, total;
  };
  // Each as wide as its widest row (4, 3, 2, 2 and 3 skills), 80 px apart.
  const std::vector<Lane> lanes = {{SkillBranch::Mixing, 20, 870, 11},
                                   {SkillBranch::Produktion, 970, 640, 9},
                                   {SkillBranch::Business, 1690, 410, 7},
                                   {SkillBranch::Netzwerk, 2180, 410, 8},
                                   {SkillBranch::Social, 2670, 640, 10}};
  ASSERT_EQ(l.branches.size(), lanes.size());
  // The branches are compared by position, because their order on the canvas is part of what is
  // checked. The totals add up to 45, the number of nodes expected below.
  for (size_t i = 0; i < lanes.size(); ++i) {
    EXPECT_EQ(l.branches[i].id, lanes[i].id) << i;
    EXPECT_EQ(l.branches[i].x, lanes[i].x) << i;
    EXPECT_EQ(l.branches[i].width, lanes[i].width) << i;
    EXPECT_EQ(l.branches[i].total, lanes[i].total) << i;
  }
  // The special skills are never shown.
  EXPECT_EQ(l.nodes.size(), 45u);
  // A skill left out of the layout has no index, and -1 is how callers learn that.
  for (const char* id : {"berghain_resident", "viral_moment_skill", "festival_headliner"})
    EXPECT_EQ(l.index_of(id), -1) << id;

  struct At {
    const char* id;
    int x, y;
  };
  const std::vector<At> places = {
      // Every root in the top row, the business and network rows 5..9 counted from 0.
      {"grundrhythmus", 365, 60},
      {"daw_basics", 1200, 60},
      {"self_booking", 1805, 60},
      {"afterhour_gaenger", 2295, 60},
      {"content_creator", 2900, 60},
      {"verhandlung", 1690, 180},
      {"rider_demands", 1920, 180},
      {"world_tour", 1805, 540},
      {"scene_legende", 2295, 540},
      // A row of four by column; the two skills in one cell side by side, table first.
      {"eq_mastery", 20, 300},
      {"crowd_reading", 250, 300},
      {"vinyl_purist", 480, 300},
      {"digital_dj", 710, 300},
      {"brand_deal", 2670, 300},
      {"underground_authentizitaet", 2900, 300},
      {"press_coverage", 3130, 300},
  };
  // A row narrower than its branch is centred: the first root stands at 20 + (870 - 180) / 2 =
  // 365. Rows are 120 apart from y = 60, so world_tour at 540 is in the fifth row of its branch.
  for (const At& a : places) {
    EXPECT_EQ(node(l, a.id).x, a.x) << a.id;
    EXPECT_EQ(node(l, a.id).y, a.y) << a.id;
  }
  // The table's order is kept.
  for (size_t i = 1; i < l.nodes.size(); ++i) EXPECT_LT(l.nodes[i - 1].row, l.nodes[i].row);
}

// Uses a small table of its own, so the placing rules are checked apart from the built-in skills.
TEST_F(SkillTreeViewTest, RowsAreNumberedAfreshAndOneCellHoldsTwoSideBySide) {
  using B = SkillBranch;
  // Rows 5, 7 and 12 of a branch become its rows 0, 1 and 2; two skills of row 7
  // share column 3 and stand in table order, whichever comes first.
  for (bool swapped : {false, true}) {
    // The gaps in the row numbers are deliberate: taken literally, row 12 would land far down the
    // canvas. Six rows go in and five nodes come out, since the Special one is dropped.
    std::vector<mv::SkillRow> table = {row("root", B::Business, 5, 1),  row("a", B::Business, 7, 3),
                                       row("b", B::Business, 7, 3),     row("left", B::Business, 7, 0),
                                       row("deep", B::Business, 12, 1), row("hidden", B::Special, 0, 0)};
    // Exchanges a and b, the two skills sharing a cell, while the rest of the table stays put. The
    // expected x positions below swap with them.
    if (swapped) std::swap(table[1], table[2]);
    const mv::SkillTreeLayout l = mv::layout_skill_tree(table);
    EXPECT_EQ(l.nodes.size(), 5u);
    // Three rows would fit in less, yet the canvas keeps the same height as for the built-in tree.
    EXPECT_EQ(l.height, 680);
    // Empty branches take no width, only their gap.
    EXPECT_EQ(l.branches[2].x, 20 + 80 + 80);
    // Three skills stand in the widest row although they use just two different columns: 180 + 2 x
    // 230 = 640. Width is counted in skills, not in column numbers.
    EXPECT_EQ(l.branches[2].width, 640);
    const int x0 = l.branches[2].x;
    EXPECT_EQ(node(l, "root").y, 60);
    EXPECT_EQ(node(l, "left").y, 180);
    EXPECT_EQ(node(l, "deep").y, 300);
    EXPECT_EQ(node(l, "left").x, x0);
    // Whichever of the two comes first in the table gets the left place. With x0 = 180 that is
    // 410, and the second stands at 640.
    const char* first = swapped ? "b" : "a";
    const char* second = swapped ? "a" : "b";
    EXPECT_EQ(node(l, first).x, x0 + 230) << swapped;
    EXPECT_EQ(node(l, second).x, x0 + 460) << swapped;
    EXPECT_EQ(node(l, "root").x, x0 + (640 - 180) / 2);
    // After the branch come its own gap and those of the two empty branches behind it: 180 + 640 +
    // 3 x 80 = 1060.
    EXPECT_EQ(l.width, x0 + 640 + 80 + 80 + 80);
  }
}

// Checks which skills are linked and then the four corner points of a link: out of the lower edge
// of the first node, down to the turn, across, and on to the upper edge of the second.
TEST_F(SkillTreeViewTest, LinksJoinShownSkillsAndTurnBetweenThem) {
  const mv::SkillTreeLayout& l = mv::skill_tree_layout();
  int plain = 0, cross = 0;
  // The conditional yields one of the two counters itself, not a copy, so the increment lands in
  // the chosen variable.
  for (const mv::SkillLink& link : l.links) (link.cross ? cross : plain) += 1;
  EXPECT_EQ(cross, 1);  // the remix king needs the B2B skill
  // Across branches too: the world tour needs the legendary set.
  bool world_tour_link = false;
  // A link between branches is not by itself a cross link: world_tour belongs to another branch
  // than legendary_set, and its link still has to carry cross = false.
  for (const mv::SkillLink& link : l.links)
    world_tour_link |= link.from == l.index_of("legendary_set") && link.to == l.index_of("world_tour") && !link.cross;
  EXPECT_TRUE(world_tour_link);

  struct Case {
    const char* from;
    const char* to;
    bool cross;
    int zoom;
    std::array<mv::SkillPoint, 4> path;
  };
  // grundrhythmus (365, 60) -> beat_matching (250, 180): the turn halfway between
  // 125 and 180; b2b_skill (595, 420) -> remix_koenig (1315, 420): 20 below the lower
  // edge, 485.
  const std::vector<Case> cases = {
      {"grundrhythmus", "beat_matching", false, 100, {{{455, 125}, {455, 152}, {340, 152}, {340, 180}}}},
      {"grundrhythmus", "beat_matching", false, 200, {{{910, 250}, {910, 305}, {680, 305}, {680, 360}}}},
      {"b2b_skill", "remix_koenig", true, 100, {{{685, 485}, {685, 505}, {1405, 505}, {1405, 420}}}},
      {"b2b_skill", "remix_koenig", true, 50, {{{342, 242}, {342, 252}, {702, 252}, {702, 210}}}},
  };
  // Halves are cut off: (125 + 180) / 2 = 152.5 gives 152. At zoom 200 the turn is 305 and not 2 x
  // 152 = 304, so it has to be worked out from scaled edges (250 and 360), not by scaling the
  // finished path.
  for (const Case& c : cases) {
    const mv::SkillLink link{l.index_of(c.from), l.index_of(c.to), c.cross};
    const auto path = mv::link_path(l, link, Zoom(SKILL_TREE_ZOOM, c.zoom));
    for (size_t i = 0; i < 4; ++i) {
      EXPECT_EQ(path[i].x, c.path[i].x) << c.from << " @" << c.zoom << " point " << i;
      EXPECT_EQ(path[i].y, c.path[i].y) << c.from << " @" << c.zoom << " point " << i;
    }
  }
}

// The right and lower edges belong to the node: 365 + 180 = 545 and 60 + 65 = 125 still hit, one
// pixel further right misses. At zoom 50 the edges 182.5, 272.5 and 62.5 are cut to 182, 272 and
// 62, which is why x = 273 lies outside.
TEST_F(SkillTreeViewTest, HitTestTakesTheScaledRectangleWithItsEdges) {
  const mv::SkillTreeLayout& l = mv::skill_tree_layout();
  const int root = l.index_of("grundrhythmus");  // (365, 60), 180 x 65
  struct Case {
    int zoom, x, y, expected;
  };
  const std::vector<Case> cases = {
      {100, 365, 60, root}, {100, 545, 125, root},  {100, 364, 60, -1},     {100, 546, 100, -1},
      {100, 10, 10, -1},    {300, 1095, 180, root}, {300, 1635, 375, root}, {300, 1636, 375, -1},
      {50, 182, 30, root},  {50, 272, 62, root},    {50, 273, 62, -1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(mv::node_at(l, Zoom(SKILL_TREE_ZOOM, c.zoom), c.x, c.y), c.expected)
        << c.zoom << " " << c.x << "," << c.y;
}

// ---------------------------------------------------------------- zoom, wheel, drag

TEST_F(SkillTreeViewTest, ZoomStepsInWholeHundredthsAndStopsAtItsEnds) {
  // One wheel step is 15 hundredths: 13 steps lead from 100 to 295. The next one would give 310
  // and is held to 300, but it still returns true because the zoom changed. At the end stop wheel
  // returns false, which tells the caller that nothing moved.
  Zoom z{SKILL_TREE_ZOOM};
  EXPECT_EQ(z.hundredths(), 100);
  for (int i = 1; i <= 13; ++i) EXPECT_TRUE(z.wheel(1)) << i;
  EXPECT_EQ(z.hundredths(), 295);
  EXPECT_TRUE(z.wheel(1));
  EXPECT_EQ(z.hundredths(), 300);
  // Whole hundredths keep the factor exact at the end stop; a sum of fractional steps could stay
  // just short of 3.0 and make the scaled canvas a pixel smaller.
  EXPECT_GE(z.factor(), 3.0);
  EXPECT_FALSE(z.wheel(1));
  EXPECT_EQ(z.hundredths(), 300);
  // Three times the canvas at zoom 1.
  const mv::SkillTreeLayout& l = mv::skill_tree_layout();
  EXPECT_EQ(z.scaled(l.width), 3 * 3390);
  EXPECT_EQ(z.scaled(l.height), 3 * 680);

  // Going down, the fourth step would reach 40 and is held to 50. A bigger step at the stop is
  // refused just like a single one.
  Zoom down{SKILL_TREE_ZOOM};
  const std::vector<int> seen = {85, 70, 55, 50};
  for (int expected : seen) {
    EXPECT_TRUE(down.wheel(-1));
    EXPECT_EQ(down.hundredths(), expected);
  }
  EXPECT_FALSE(down.wheel(-1));
  EXPECT_FALSE(down.wheel(-5));
  EXPECT_EQ(down.hundredths(), 50);
  // Up and down again lands where it began.
  Zoom round{SKILL_TREE_ZOOM};
  // Seven steps in one call lead to 205, clear of both ends. A path that touches an end would not
  // come back to 100, because the part cut off there is lost.
  round.wheel(7);
  round.wheel(-7);
  EXPECT_EQ(round.hundredths(), 100);
}

// A full step is 120 units, and what is left over waits for the next delta. With -100 three times
// the sums run -100, -200 and then -80 - 100 = -180, so the second and third call each give -1 and
// -60 remains. The leftover is cut towards zero, so -100 alone is not yet a step.
TEST_F(SkillTreeViewTest, WheelDeltasAddUpToWholeSteps) {
  struct Case {
    std::vector<int> deltas;
    std::vector<int> steps;  // what each delta completes
  };
  const std::vector<Case> cases = {
      {{120}, {1}},
      {{-120}, {-1}},
      {{240}, {2}},
      {{40, 40, 40}, {0, 0, 1}},  // a fine wheel
      {{8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}},
      {{60, -60, 60}, {0, 0, 0}},  // a touchpad wobbling
      {{-100, -100, -100}, {0, -1, -1}},
      {{180, 60}, {1, 1}},
  };
  for (const Case& c : cases) {
    // The accumulator must live through all deltas of a case, since it holds the remainder, and
    // must start empty for the next case.
    mv::WheelSteps w;
    for (size_t i = 0; i < c.deltas.size(); ++i) EXPECT_EQ(w.add(c.deltas[i]), c.steps[i]) << i;
  }
}

// The new scroll is (scroll + pointer) x new / old - pointer. For 200 and 50 from zoom 100 to 200
// that is 250 x 2 - 50 = 450, and the next case takes the same point back to 200.
TEST_F(SkillTreeViewTest, ZoomKeepsThePointUnderThePointer) {
  struct Case {
    int scroll, pointer, old_h, new_h, expected;
  };
  const std::vector<Case> cases = {
      {0, 100, 100, 115, 15},    // canvas point 100 -> 115, still 100 from the view's edge
      {200, 50, 100, 200, 450},  // point 250 -> 500
      {450, 50, 200, 100, 200},  // and back
      {0, 0, 100, 300, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(mv::zoom_anchor_scroll(c.scroll, c.pointer, c.old_h, c.new_h), c.expected)
        << c.scroll << " " << c.pointer;
}

// The limit of three pixels applies to each axis by itself: (-3, 3) is still a click, although the
// pointer has moved more than four pixels in a straight line.
TEST_F(SkillTreeViewTest, MoreThanThreePixelsMakeADragThatSelectsNothing) {
  struct Case {
    int dx, dy;
    bool click;
  };
  const std::vector<Case> cases = {{0, 0, true},  {3, 0, true},   {-3, 3, true},
                                   {4, 0, false}, {0, -4, false}, {10, 10, false}};
  for (const Case& c : cases) {
    mv::CanvasDrag d;
    // The press stores the pointer and the scroll position at that moment. Each move is measured
    // from there, not from the previous move, so rounding or skipped events cannot pile up.
    d.press(500, 400, 120, 80);
    const auto scroll = d.move(500 + c.dx, 400 + c.dy);
    // The canvas follows the pointer: moving 4 to the right lowers the scroll from 120 to 116.
    // This holds below the click limit too, where the view shifts slightly and the release still
    // counts as a click.
    EXPECT_EQ(scroll[0], 120 - c.dx);
    EXPECT_EQ(scroll[1], 80 - c.dy);
    EXPECT_EQ(d.release(), c.click) << c.dx << "," << c.dy;
  }
  // Once a drag, always a drag: coming back does not make it a click.
  mv::CanvasDrag back;
  back.press(0, 0, 0, 0);
  back.move(10, 0);
  back.move(0, 0);
  EXPECT_FALSE(back.release());
  // A release without a press is no click.
  EXPECT_FALSE(mv::CanvasDrag{}.release());
}

// ---------------------------------------------------------------- state and details

TEST_F(SkillTreeViewTest, NodeStatesFollowPointsAndOwnedSkills) {
  const mv::SkillTreeLayout& l = mv::skill_tree_layout();
  // No points: nothing opens, each node names its refusal.
  for (const mv::SkillNodeView& v : mv::skill_node_states(gs, p, l)) {
    // Even the skills without requirements are locked here, because they cost a point.
    EXPECT_EQ(v.state, SkillNodeState::Locked);
    EXPECT_FALSE(v.can.ok);
    EXPECT_FALSE(v.can.text().empty());
  }
  own({"grundrhythmus"});
  // The helper above spent what it earned, so exactly these 2 points are available: enough for
  // beat_matching, too few for crowd_reading.
  give_points(2);
  const auto states = mv::skill_node_states(gs, p, l);
  auto state_of = [&](const char* id) { return states.at(static_cast<size_t>(l.index_of(id))).state; };
  EXPECT_EQ(state_of("grundrhythmus"), SkillNodeState::Unlocked);
  EXPECT_EQ(state_of("beat_matching"), SkillNodeState::Unlockable);
  EXPECT_EQ(state_of("daw_basics"), SkillNodeState::Unlockable);
  EXPECT_EQ(state_of("crowd_reading"), SkillNodeState::Locked);  // 3 points and two requirements
  EXPECT_EQ(state_of("legendary_set"), SkillNodeState::Locked);
}

// A fraction is shown times 100 and rounded, since 0.29 x 100 is slightly below 29 in floating
// point. The tone goes by the sign alone, so a lower fail chance is Red as well. The Whole entry
// yields no line, which is why five effects give four lines.
TEST_F(SkillTreeViewTest, EffectsShowFractionsAsSignedPercentagesAndFlagsByKey) {
  mv::SkillRow r = row("x", SkillBranch::Mixing, 0, 0);
  r.effect = {{"gig_fail_chance", mv::SkillEffect::Kind::Fraction, -0.2},
              {"fan_multiplier", mv::SkillEffect::Kind::Fraction, 2.0},
              {"crowd_score", mv::SkillEffect::Kind::Fraction, 0.29},
              {"rep_bonus", mv::SkillEffect::Kind::Whole, 10},
              {"night_bonus", mv::SkillEffect::Kind::Flag, 1.0}};
  const auto lines = mv::skill_effect_lines(r);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0].text, "  · Gig Fail Chance: -20%");
  EXPECT_EQ(lines[0].tone, mv::Tone::Red);
  EXPECT_EQ(lines[1].text, "  · Fan Multiplier: +200%");
  EXPECT_EQ(lines[1].tone, mv::Tone::Green);
  EXPECT_EQ(lines[2].text, "  · Crowd Score: +29%");  // not 28 from 28.999...
  EXPECT_EQ(lines[3].text, "  · night_bonus");
  EXPECT_EQ(lines[3].tone, mv::Tone::Green);
}

// Ownership, the result of the unlock check and what the page displays are separate things:
// show_refusal has to look at owned as well as can.ok.
TEST_F(SkillTreeViewTest, DetailsOfAnOwnedSkillShowNoRefusal) {
  own({"grundrhythmus"});
  const auto owned = mv::skill_detail_view(gs, p, "grundrhythmus");
  ASSERT_TRUE(owned);
  EXPECT_TRUE(owned->owned);
  EXPECT_FALSE(owned->can.ok);          // "already unlocked" from the action ...
  EXPECT_FALSE(owned->show_refusal());  // ... is not shown under the unlocked line
  EXPECT_FALSE(owned->show_button());

  const auto locked = mv::skill_detail_view(gs, p, "crowd_reading");
  ASSERT_TRUE(locked);
  EXPECT_TRUE(locked->show_refusal());
  EXPECT_FALSE(locked->show_button());
  // Both requirements are listed with their own owned mark, so the page can show what is still to
  // be done beyond the single reason in the refusal.
  ASSERT_EQ(locked->requirements.size(), 2u);
  EXPECT_EQ(locked->requirements[0].name, mv::skill_by_id("beat_matching")->name());
  EXPECT_FALSE(locked->requirements[0].owned);

  // The cross-branch requirement is listed after the branch's own.
  const auto remix = mv::skill_detail_view(gs, p, "remix_koenig");
  ASSERT_TRUE(remix);
  ASSERT_EQ(remix->requirements.size(), 3u);
  EXPECT_EQ(remix->requirements[2].name, mv::skill_by_id("b2b_skill")->name());
  EXPECT_EQ(remix->branch_name, mv::t("st_cat_produktion"));

  // A special skill exists in the table but not on this page, so it is answered like an unknown
  // id, with an empty result that callers must test before use.
  EXPECT_FALSE(mv::skill_detail_view(gs, p, "festival_headliner"));
  EXPECT_FALSE(mv::skill_detail_view(gs, p, "nope"));
}

// Follows the points through one purchase: 1 + 2 + 2 are spent by the helper, then 3 of the 5 new
// points go to crowd_reading. Earned is 10, spent 8, available 2.
TEST_F(SkillTreeViewTest, UnlockingAThreePointSkillWithFiveLeavesTwo) {
  own({"grundrhythmus", "beat_matching", "harmonic_mix"});
  give_points(5);
  ASSERT_EQ(mv::skill_points_view(p).available, 5);
  ASSERT_TRUE(mv::unlock_skill(gs, p, "crowd_reading").ok);
  const mv::SkillPointsView v = mv::skill_points_view(p);
  EXPECT_EQ(v.available, 2);
  EXPECT_EQ(v.spent, 1 + 2 + 2 + 3);
  EXPECT_EQ(v.earned, v.spent + 2);
  const auto next = mv::skill_detail_view(gs, p, "eq_mastery");
  ASSERT_TRUE(next);
  EXPECT_EQ(next->available, 2);
  EXPECT_TRUE(next->show_button());
  // The legend counts the new skill.
  EXPECT_EQ(mv::skill_branch_counts(p, mv::skill_tree_layout()).at(0).owned, 4);
}

// Totals of 3 earned and 5 spent would give -2 and are shown as 0. The log line joins the last
// four entries with two spaces, oldest of them first, and an empty log gives an empty text.
TEST_F(SkillTreeViewTest, PointsNeverShowBelowZeroAndTheLogShowsItsNewestFour) {
  p.skill_points_earned = 3;
  p.skill_points_spent = 5;
  EXPECT_EQ(mv::skill_points_view(p).available, 0);
  EXPECT_EQ(mv::skill_log_line(p), "");
  p.skill_point_log = {"+1 (a)", "+2 (b)"};
  EXPECT_EQ(mv::skill_log_line(p), "+1 (a)  +2 (b)");
  p.skill_point_log = {"+1 (a)", "+2 (b)", "+3 (c)", "+4 (d)", "+5 (e)"};
  EXPECT_EQ(mv::skill_log_line(p), "+2 (b)  +3 (c)  +4 (d)  +5 (e)");
}

TEST_F(SkillTreeViewTest, NamesFollowAChangeOfLanguage) {
  // The references are taken before the language changes and stay in use afterwards. The names
  // therefore have to be looked up on each call; a text stored in the row at start-up would go
  // stale.
  const mv::SkillRow& set = *mv::skill_by_id("legendary_set");
  const mv::SkillBranchRow& mixing = mv::skill_branch(SkillBranch::Mixing);
  for (const char* lang : {"de", "en", "de"}) {
    mv::load_language(lang);
    EXPECT_EQ(set.name(), mv::t("sn_legendary_set")) << lang;
    EXPECT_EQ(mixing.name(), mv::t("st_ast_mixing")) << lang;
    EXPECT_EQ(mv::skill_detail_view(gs, p, "legendary_set")->name, mv::t("sn_legendary_set")) << lang;
  }
  // The loop compares two lookups of the same key and would also pass if neither changed. The
  // literal names make sure that the text really switches.
  mv::load_language("en");
  EXPECT_EQ(set.name(), "Legendary Set");
  mv::load_language("de");
  EXPECT_EQ(set.name(), "Legendäres Set");
}

}  // namespace
