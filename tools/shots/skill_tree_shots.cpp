// Pictures of the skill-tree page in German and English, in the late-career game with
// a few points to spend: the tree at zoom 1 with an owned skill's details, zoomed out
// with a skill that can be unlocked, and zoomed in with a locked one.
#include <gtest/gtest.h>

#include <QStackedWidget>

#include "base/lang.h"
#include "data/player.h"
#include "late_career.h"
#include "page_support.h"
#include "pages/page_factory.h"
#include "pages/skill_tree/skill_tree_canvas.h"
#include "pages/skill_tree/skill_tree_tab.h"
#include "shot_support.h"
#include "systems/career/skills.h"
#include "systems/gigs/calendar.h"

namespace {

class SkillTreeShots : public mvtest::ShotTest {};

TEST_F(SkillTreeShots, TreeAtThreeZoomsInBothLanguages) {
  const QString dir = shots_dir();
  mv::MorvaneApp w;
  open_late_career(w);
  mv::Player& p = *w.current_player();
  mv::earn_skill_points(p, 6, "Test");
  // Two skills given back, so the tree shows open nodes and an unlock button.
  for (const char* id : {"scene_legende", "superstar_dj"}) std::erase(p.skill_tree_unlocked, std::string(id));
  mvtest::RecordingShell shell;
  const mv::PageContext ctx{*w.gs(), p, shell};
  struct Shot {
    const char* name;
    int zoom_steps;
    const char* skill;  // selected; none for the empty panel
  };
  const Shot shots[] = {{"empty", 0, nullptr}, {"owned", 0, "grundrhythmus"}, {"out", -3, nullptr}, {"in", 4, nullptr}};
  each_language(w, [&](const QString& tag) {
    for (const Shot& s : shots) {
      w.set_page(mv::make_tab("skilltree", ctx, w.stack()));
      auto* tab = qobject_cast<mv::SkillTreeTab*>(w.stack()->currentWidget());
      ASSERT_NE(tab, nullptr);
      mv::SkillCanvas* c = tab->canvas();
      const mv::SkillTreeLayout& l = c->layout();
      if (s.zoom_steps) c->zoom_by(s.zoom_steps, QPoint(0, 0));
      int pick = s.skill ? l.index_of(s.skill) : -1;
      if (!s.skill && s.zoom_steps < 0) {
        // The first node that can be unlocked.
        for (size_t i = 0; i < c->states().size() && pick < 0; ++i)
          if (c->states()[i].state == mv::SkillNodeState::Unlockable) pick = static_cast<int>(i);
      } else if (!s.skill && s.zoom_steps > 0) {
        for (size_t i = 0; i < c->states().size() && pick < 0; ++i)
          if (c->states()[i].state == mv::SkillNodeState::Locked) pick = static_cast<int>(i);
      }
      if (pick >= 0) tab->select(pick);
      save_shot(&w, dir, tag + "skilltree_" + s.name);
    }
  });
}

}  // namespace
