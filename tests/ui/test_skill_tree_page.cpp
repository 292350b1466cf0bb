// The skill-tree page built with the stand-in shell: the build leaves the player as it
// was, a click selects and a drag scrolls, the wheel zooms in whole steps, a player
// without points sees every node closed with its reason, and an unlock changes the
// page in place (header, legend, canvas, details) and refreshes the top bar.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>
#include <memory>

#include "base/lang.h"
#include "data/player.h"
#include "page_support.h"
#include "pages/skill_tree/skill_tree_canvas.h"
#include "pages/skill_tree/skill_tree_tab.h"
#include "systems/career/skill_actions.h"
#include "systems/career/skill_tree_view.h"
#include "systems/career/skills.h"
#include "systems/save/save_files.h"
#include "ui/qstr.h"

namespace {

using mv::SkillNodeState;

// Feeds the skill-tree page synthetic mouse and wheel events and direct calls, then compares
// canvas, details and header with the player's data. Tests start from a player with empty skill
// fields, which give_points() and own() fill through the game's own functions before the page is
// built. page(true) also shows the tab and lets it lay itself out, which matters once scroll
// ranges count; the plain form is enough for states and texts. An unlock updates the page in
// place, so the same tab and canvas stay in use after it.
class SkillTreePageTest : public mvtest::PageTest {
 protected:
  // A player the skill tree never touched: no point fields, no skills, no log.
  void SetUp() override {
    PageTest::SetUp();
    // An empty optional and a 0 are different states here: empty means the point fields were never
    // set up for this player.
    player().skill_points_earned.reset();
    player().skill_points_spent.reset();
    player().skill_tree_unlocked.clear();
    player().skill_point_log.clear();
  }
  mv::Player& player() { return *gs->current_player(); }

  std::unique_ptr<mv::SkillTreeTab> page(bool shown = false) {
    auto tab = std::make_unique<mv::SkillTreeTab>(ctx());
    tab->build();
    if (shown) {
      tab->resize(1200, 760);
      tab->show();
      QApplication::processEvents();
    }
    return tab;
  }
  void give_points(int n) {
    // The point fields may still be empty, so they are set up first. Repeated calls have to keep
    // what was earned, since own() comes through here once per skill.
    mv::init_skill_tree(player());
    mv::earn_skill_points(player(), n);
  }
  void own(const std::vector<std::string>& ids) {
    for (const auto& id : ids) {
      // Pays in exactly the skill's cost before the unlock, so the points available end where they
      // started.
      give_points(mv::skill_by_id(id)->cost);
      ASSERT_TRUE(mv::unlock_skill(*gs, player(), id).ok) << id;
    }
  }
  static QString text_of(QWidget* root, const char* name) {
    const auto* l = root->findChild<QLabel*>(name);
    return l ? l->text() : QString();
  }
  // A move names no button of its own, so it passes NoButton there. `held` is the state after the
  // event, which is why a release comes with no button held.
  static void send_mouse(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButtons held) {
    QMouseEvent e(type, QPointF(at), QPointF(w->mapToGlobal(at)),
                  type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
  }
  // A press at `at`, a move by `by` with the button held, and a release there.
  static void click_and_move(QWidget* w, QPoint at, QPoint by) {
    send_mouse(w, QEvent::MouseButtonPress, at, Qt::LeftButton);
    send_mouse(w, QEvent::MouseMove, at + by, Qt::LeftButton);
    send_mouse(w, QEvent::MouseButtonRelease, at + by, Qt::NoButton);
  }
  static void wheel(QWidget* w, QPoint at, int delta) {
    // The turn goes in as the angle delta, where 120 is one notch of an ordinary wheel; the pixel
    // delta stays empty.
    QWheelEvent e(QPointF(at), QPointF(w->mapToGlobal(at)), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &e);
  }
  static QPoint center_of(const mv::SkillCanvas* c, const char* id) {
    const mv::SkillNode& n = c->layout().nodes.at(static_cast<size_t>(c->layout().index_of(id)));
    const mv::SkillRect r = mv::node_rect(n, c->zoom());
    return QPoint(r.x + r.w / 2, r.y + r.h / 2);
  }
};

TEST_F(SkillTreePageTest, BuildingThePageWritesNothingToThePlayer) {
  // The saved form is compared because it would also show a field that the build or select() had
  // merely initialised.
  const mv::Json before = mv::build_save_document(*gs, nullptr, "x").at("players");
  auto tab = page(true);
  tab->select(0);
  EXPECT_EQ(mv::build_save_document(*gs, nullptr, "x").at("players"), before);
  EXPECT_FALSE(player().skill_points_earned.has_value());
  EXPECT_FALSE(player().skill_points_spent.has_value());
  EXPECT_EQ(text_of(tab.get(), "skilltree_points"), mv::tq("st_available", {{"sp", 0}, {"earned", 0}, {"spent", 0}}));
  EXPECT_EQ(tab->findChild<QLabel*>("skilltree_log"), nullptr);  // an empty log shows no line
}

TEST_F(SkillTreePageTest, AClickSelectsAndADragScrolls) {
  auto tab = page(true);
  mv::SkillCanvas* c = tab->canvas();
  QScrollBar* h = tab->view()->horizontalScrollBar();
  ASSERT_GT(h->maximum(), 0);
  EXPECT_TRUE(text_of(tab.get(), "skilltree_click_hint").size() > 0);

  struct Case {
    QPoint by;
    bool selects;
  };
  // A movement of 3 pixels still counts as a click, and one of 4 is a drag.
  for (const Case& k : {Case{{3, 0}, true}, Case{{0, 3}, true}, Case{{4, 0}, false}, Case{{-4, 2}, false}}) {
    auto fresh = page(true);  // no selection yet
    mv::SkillCanvas* canvas = fresh->canvas();
    QScrollBar* bar = fresh->view()->horizontalScrollBar();
    click_and_move(canvas, center_of(canvas, "grundrhythmus"), k.by);
    if (k.selects) {
      EXPECT_EQ(canvas->selected(), canvas->layout().index_of("grundrhythmus")) << k.by.x();
      EXPECT_EQ(text_of(fresh.get(), "skilltree_skill_name"), mv::qs(mv::skill_by_id("grundrhythmus")->name()));
      EXPECT_EQ(bar->value(), 0);
    } else {
      EXPECT_EQ(canvas->selected(), -1) << k.by.x();
      EXPECT_TRUE(text_of(fresh.get(), "skilltree_skill_name").isEmpty());
      // The canvas follows the pointer: a move of -4 scrolls to 4, while +4 would ask for -4 and
      // stops at 0.
      EXPECT_EQ(bar->value(), std::max(0, -k.by.x()));
    }
  }
  // A click on empty canvas changes nothing.
  click_and_move(c, QPoint(5, 5), QPoint());
  EXPECT_EQ(c->selected(), -1);
}

TEST_F(SkillTreePageTest, TheWheelZoomsInWholeStepsWithinItsRange) {
  auto tab = page(true);
  mv::SkillCanvas* c = tab->canvas();
  const QSize at_one = c->size();
  EXPECT_EQ(at_one, QSize(3390, 680));
  // A notch is 15 hundredths: 100 + 13 * 15 = 295. A full fourteenth step would give 310 and is
  // held at 300.
  for (int i = 0; i < 13; ++i) wheel(c, QPoint(100, 100), 120);
  EXPECT_EQ(c->zoom().hundredths(), 295);
  // A fine wheel: three small turns make the fourteenth step.
  wheel(c, QPoint(100, 100), 40);
  wheel(c, QPoint(100, 100), 40);
  EXPECT_EQ(c->zoom().hundredths(), 295);
  // Turns of 40 add up until they reach 120, so the first two change nothing and this third one
  // takes the step.
  wheel(c, QPoint(100, 100), 40);
  EXPECT_EQ(c->zoom().hundredths(), 300);
  EXPECT_EQ(c->size(), at_one * 3);
  wheel(c, QPoint(100, 100), 120);
  EXPECT_EQ(c->zoom().hundredths(), 300);
  EXPECT_EQ(c->size(), at_one * 3);

  // Down to the floor, keeping the canvas point under the pointer in place.
  QScrollBar* h = tab->view()->horizontalScrollBar();
  h->setValue(3000);
  const int before = h->value();
  wheel(c, QPoint(before + 200, 300), -120);
  EXPECT_EQ(c->zoom().hundredths(), 285);
  // With the scroll at 3000 the pointer is over canvas x 3200. At 285 that point lies at 3200 *
  // 285 / 300 = 3040, so the scroll becomes 3040 - 200 = 2840.
  EXPECT_EQ(h->value(), mv::zoom_anchor_scroll(before, 200, 300, 285));
  // From 285, fifteen notches reach 60 and the sixteenth would give 45 but stops at 50, so 30 are
  // more than enough.
  for (int i = 0; i < 30; ++i) wheel(c, QPoint(10, 10), -120);
  EXPECT_EQ(c->zoom().hundredths(), 50);
  EXPECT_EQ(c->size(), QSize(1695, 340));
}

TEST_F(SkillTreePageTest, WithoutPointsEveryNodeIsClosedAndSaysWhy) {
  auto tab = page();
  const mv::SkillCanvas* c = tab->canvas();
  for (const mv::SkillNodeView& v : c->states()) EXPECT_EQ(v.state, SkillNodeState::Locked);
  // The cost lines list every node's points.
  EXPECT_TRUE(c->texts().contains(mv::tq("skilltree_node_cost", {{"cost", 8}})));
  tab->select(c->layout().index_of("grundrhythmus"));
  EXPECT_EQ(tab->findChild<QPushButton*>("skilltree_unlock"), nullptr);
  // The expected reason is asked from the rules rather than typed in, so the page and the rules
  // have to agree.
  const mv::ActionResult why = mv::can_unlock_skill(*gs, player(), "grundrhythmus");
  EXPECT_EQ(text_of(tab.get(), "skilltree_refusal"), "✗ " + mv::qs(why.text()));
}

TEST_F(SkillTreePageTest, AnUnlockChangesThePageInPlaceAndTheTopBar) {
  own({"grundrhythmus", "beat_matching", "harmonic_mix"});
  // The three skills used up the 5 points they were given, so these 5 are what is free out of 10
  // earned.
  give_points(5);
  auto tab = page(true);
  mv::SkillCanvas* c = tab->canvas();
  // Two steps make 100 + 2 * 15 = 130; a zoom other than 100 shows later whether the unlock kept
  // the view.
  c->zoom_by(2, QPoint(0, 0));
  tab->select(c->layout().index_of("crowd_reading"));
  EXPECT_EQ(text_of(tab.get(), "skilltree_skill_state"), mv::tq("st_cost_sp", {{"cost", 3}, {"avail", 5}}));
  auto* btn = tab->findChild<QPushButton*>("skilltree_unlock");
  ASSERT_NE(btn, nullptr);
  // btn must not be used after this click: the details no longer hold an unlock button, as the
  // search further down checks.
  btn->click();
  QApplication::processEvents();

  EXPECT_TRUE(mv::has_skill(player(), "crowd_reading"));
  ASSERT_EQ(shell.lines.size(), 1u);
  EXPECT_EQ(shell.lines[0].tone, mv::Tone::Green);
  EXPECT_EQ(shell.lines[0].text, mv::tq("msg_skill_unlocked", {{"name", mv::skill_by_id("crowd_reading")->name()}}));
  EXPECT_EQ(shell.topbar_updates, 1);
  EXPECT_EQ(shell.refreshes, 0);  // in place: zoom and selection stay
  EXPECT_EQ(c->zoom().hundredths(), 130);
  // Spent is 5 + 3 = 8 of the 10 earned, which leaves 2.
  EXPECT_EQ(text_of(tab.get(), "skilltree_points"), mv::tq("st_available", {{"sp", 2}, {"earned", 10}, {"spent", 8}}));
  EXPECT_EQ(c->states().at(static_cast<size_t>(c->layout().index_of("crowd_reading"))).state, SkillNodeState::Unlocked);
  // Green "unlocked", and no red "already unlocked" under it.
  EXPECT_EQ(text_of(tab.get(), "skilltree_skill_state"), mv::tq("st_unlocked"));
  EXPECT_EQ(tab->findChild<QLabel*>("skilltree_refusal"), nullptr);
  EXPECT_EQ(tab->findChild<QPushButton*>("skilltree_unlock"), nullptr);
  const auto* legend = tab->findChild<mv::SkillLegend*>();
  ASSERT_NE(legend, nullptr);
  // The three skills owned at the start and the new one make 4.
  EXPECT_EQ(legend->texts().at(1), "4/11");

  // The next skill's details count with the points left.
  tab->select(c->layout().index_of("eq_mastery"));
  EXPECT_EQ(text_of(tab.get(), "skilltree_skill_state"), mv::tq("st_cost_sp", {{"cost", 2}, {"avail", 2}}));
}

TEST_F(SkillTreePageTest, ARefusedUnlockSaysWhyInRedAndChangesNothing) {
  give_points(1);
  auto tab = page();
  for (const char* id : {"legendary_set", "festival_headliner", "nope"}) {
    shell.lines.clear();
    // Called directly, since the details may offer no button for a refused skill. An id such as
    // "nope" has to end in a red line too, not in a crash.
    tab->unlock(id);
    ASSERT_EQ(shell.lines.size(), 1u) << id;
    EXPECT_EQ(shell.lines[0].tone, mv::Tone::Red) << id;
    EXPECT_FALSE(shell.lines[0].text.isEmpty()) << id;
  }
  EXPECT_TRUE(player().skill_tree_unlocked.empty());
  EXPECT_EQ(mv::calc_skill_points(player()), 1);
  EXPECT_EQ(shell.topbar_updates, 0);
}

}  // namespace
