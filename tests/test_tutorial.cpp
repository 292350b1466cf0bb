// Tutorial steps and the state that remembers what the player has seen.
#include <gtest/gtest.h>

#include "base/lang.h"
#include "systems/week/tutorial.h"
#include "test_support.h"

using namespace mv;

// Checks the fixed list of tutorial steps and the state that tracks which of them the player has
// finished. The start check hands out the first step once; the general check returns the first
// step not yet completed, whatever week or page it is asked for. Disabling the state silences
// both, and the state must survive a trip through its dictionary form.
class TutorialTest : public mvtest::CoreTest {};

TEST_F(TutorialTest, StepsInOrderTranslated) {
  auto steps = get_tutorial_steps();
  ASSERT_EQ(steps.size(), 8u);
  const char* ids[] = {"welcome", "wochenplan", "shop", "booking", "studio", "kalender", "fanbase", "charts"};
  for (size_t i = 0; i < steps.size(); ++i) {
    EXPECT_EQ(steps[i].id, ids[i]);
    EXPECT_EQ(steps[i].tab, "dashboard");
    EXPECT_EQ(steps[i].week, 0);
  }
  EXPECT_EQ(steps[5].title, t("tut_calendar_title"));
  // The list is fetched again after the switch, because the title is expected in the language
  // loaded at that moment.
  load_language("en");
  EXPECT_EQ(get_tutorial_steps()[0].title, "WELCOME!");
}

TEST_F(TutorialTest, WelcomeAtStartOnceThenStepByStep) {
  TutorialSystem tut;
  auto first = tut.check_at_start();
  ASSERT_TRUE(first);
  EXPECT_EQ(first->id, "welcome");
  EXPECT_FALSE(tut.check_at_start());

  EXPECT_EQ(tut.check(1, "shop")->id, "welcome");  // week and page do not filter
  tut.complete("welcome");
  EXPECT_EQ(tut.check(5, "dashboard")->id, "wochenplan");
  for (const auto& s : get_tutorial_steps()) tut.complete(s.id);
  EXPECT_FALSE(tut.check());
}

TEST_F(TutorialTest, NothingWhileInactiveOrWelcomeDone) {
  TutorialSystem off;
  off.disable();
  EXPECT_FALSE(off.check());
  EXPECT_FALSE(off.check_at_start());
  EXPECT_FALSE(off.shown_at_start());  // an inactive start records nothing

  TutorialSystem done;
  done.complete("welcome");
  EXPECT_FALSE(done.check_at_start());
}

TEST_F(TutorialTest, DictRoundTripWithDefaults) {
  TutorialSystem tut;
  tut.complete("shop");
  tut.disable();
  TutorialSystem back;
  back.from_dict(tut.to_dict());
  EXPECT_EQ(back.completed, std::set<std::string>{"shop"});
  EXPECT_FALSE(back.active);

  // The first load left "shop" completed and the state inactive, so an empty object has to reset
  // both fields instead of keeping old values.
  back.from_dict(Json::object());
  EXPECT_TRUE(back.completed.empty());
  EXPECT_TRUE(back.active);
}
