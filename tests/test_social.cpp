// Social posts: the seven types, the order of a post's effects with scripted draws,
// backfires, the viral roll and its cap, who may post what and when, the week's list
// (a list of an earlier week counts as empty, and reading writes nothing) and what a
// save keeps of it.
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "base/lang.h"
#include "data/player.h"
#include "systems/career/skills.h"
#include "systems/career/social.h"
#include "systems/career/social_actions.h"
#include "systems/career/social_mechanics.h"
#include "systems/game_state.h"
#include "systems/save/save_files.h"
#include "test_support.h"

using namespace mv;

namespace {

// Hands out the draws a test lists, in order; a draw not listed fails the test.
class ScriptedDraws : public SocialDraws {
 public:
  explicit ScriptedDraws(std::vector<double> values) : values_(values.begin(), values.end()) {}
  double random() override { return next(); }
  int64_t randint(int64_t lo, int64_t hi) override {
    const auto v = static_cast<int64_t>(next());
    EXPECT_GE(v, lo);
    EXPECT_LE(v, hi);
    return v;
  }
  double uniform(double lo, double hi) override {
    const double v = next();
    EXPECT_GE(v, lo);
    EXPECT_LE(v, hi);
    return v;
  }
  bool used_up() const { return values_.empty(); }

 private:
  double next() {
    if (values_.empty()) {
      ADD_FAILURE() << "a draw more than scripted";
      return 0.0;
    }
    const double v = values_.front();
    values_.pop_front();
    return v;
  }
  std::deque<double> values_;
};

SocialPostType type_of(const std::string& id) {
  SocialPostType type;
  EXPECT_TRUE(find_social_post_type(id, type)) << id;
  return type;
}

}  // namespace

class SocialTest : public mvtest::OnePlayerTest {
 protected:
  void SetUp() override {
    OnePlayerTest::SetUp();
    fresh();
  }
  // A new player in place of the test's one: week 10, stage 0, no posts yet.
  void fresh() {
    gs.players.clear();
    gs.players.push_back(std::make_unique<Player>("ANNA", pal::ORANGE));
    p = gs.players.back().get();
    gs.current_week = 10;
    p->stage = 0;
    p->money = 1000;
    p->reputation = 50;
    p->fans_social = 1000;
    p->fans_local = 100;
    p->fans_streaming = 0;
    p->burnout_risk = 10;
    p->week_plan.social = 7;
  }
  ActionResult post(const std::string& id, std::vector<double> draws, SocialPostReport* report = nullptr) {
    ScriptedDraws scripted(std::move(draws));
    const ActionResult r = make_social_post(gs, *p, type_of(id), scripted, report);
    EXPECT_TRUE(scripted.used_up()) << id;
    return r;
  }
  void add_track(bool released) {
    p->tracks.push_back(std::make_unique<Track>("T", "Techno", 0.5, p->name, 1));
    p->tracks.back()->released = released;
  }
};

TEST_F(SocialTest, SevenTypesInOrderWithEveryTextInBothLanguages) {
  for (const char* lang : {"de", "en"}) {
    load_language(lang);
    const std::vector<SocialPostType> types = get_social_post_types();
    std::vector<std::string> ids;
    for (const SocialPostType& type : types) {
      ids.push_back(type.id);
      EXPECT_NE(type.name, type.name_key) << lang;
      EXPECT_FALSE(type.desc.empty()) << lang;
      EXPECT_FALSE(type.bad_events.empty()) << type.id;
      for (const SocialBadEvent& bad : type.bad_events) EXPECT_NE(bad.text, bad.text_key) << lang;
    }
    EXPECT_EQ(ids, (std::vector<std::string>{"dj_set_video", "studio_clip", "travel_story", "label_announce",
                                             "track_preview", "paid_promo", "collab_post"}));
  }
  load_language("de");
}

TEST_F(SocialTest, APostsEffectsComeInOrderWithContextBonusStageAndSkills) {
  // Stage 4, right after a gig, with a social fan bonus of 0.25 from the skill tree:
  // a draw of 400 on the DJ-set video gives int(400 x 1.5 x 1.8 x 1.25) = 1350.
  p->stage = 4;
  p->skill_tree_unlocked = {"content_creator", "press_coverage", "influencer"};
  ASSERT_DOUBLE_EQ(get_skill_bonuses(*p).social_fan_bonus, 0.25);
  p->rt.last_event_type = "gig";
  const double money = p->money;
  SocialPostReport report;
  // No backfire (0.5 >= 0.05), 400 social, 50 local, 10 % to streaming, no viral.
  const ActionResult r = post("dj_set_video", {0.5, 400, 50, 0.1, 0.99}, &report);
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.tone, Tone::Green);
  EXPECT_EQ(p->fans_social, 1000 + 1350);
  EXPECT_EQ(p->fans_local, 100 + 50);
  EXPECT_EQ(p->fans_streaming, 135);
  EXPECT_DOUBLE_EQ(p->reputation, 51);
  EXPECT_EQ(p->burnout_risk, 11);
  EXPECT_EQ(p->money, money);  // a free post
  EXPECT_EQ(p->rt.last_event_type, "dj_set_video");
  EXPECT_TRUE(p->rt.post_done_this_week);
  EXPECT_TRUE(report.context_bonus);
  EXPECT_FALSE(report.viral);
  ASSERT_EQ(p->social_posts_week.size(), 1u);
  EXPECT_EQ(p->social_posts_week[0].id, "dj_set_video");
  EXPECT_EQ(p->social_posts_week[0].fans, 1350);
  EXPECT_FALSE(p->social_posts_week[0].bad);
  EXPECT_EQ(p->social_posts_done_week, 10);
  EXPECT_EQ(r.text(), "🎧 Gepostet! +1350 Follower (Kontext-Bonus ×1.5!)");

  // The marker now names the post, so the next post after it has no bonus.
  EXPECT_EQ(social_fans_won(400, false, 4, 0.25), 900);
}

TEST_F(SocialTest, AFeeIsPaidAndLoggedBeforeTheRolls) {
  SocialPostReport report;
  ASSERT_TRUE(post("paid_promo", {0.5, 1000, 100, 0.05, 0.99}, &report).ok);
  EXPECT_DOUBLE_EQ(p->money, 800);
  ASSERT_FALSE(p->rt.week_transactions.empty());
  const TransactionEntry& fee = p->rt.week_transactions.back();
  EXPECT_DOUBLE_EQ(fee.amount, -200);
  EXPECT_EQ(fee.category, mv::TxCategory::Social);
  EXPECT_EQ(p->fans_social, 1000 + 1000);
  EXPECT_EQ(p->fans_streaming, 50);
  EXPECT_DOUBLE_EQ(p->reputation, 49);
  EXPECT_FALSE(report.context_bonus);
}

TEST_F(SocialTest, ABackfireAppliesItsEventAndEndsThePost) {
  struct Case {
    const char* type;
    int64_t event;  // index of the bad event drawn
    int64_t fans_before;
    double money_after, rep_after;
    int64_t fans_after;
  };
  const Case cases[] = {
      // The algorithm ban: the fee of 200 comes back, money unchanged, reputation -1.
      {"paid_promo", 2, 1000, 1000, 49, 1000},
      // The wrong audience: the fee and 100 more.
      {"paid_promo", 1, 1000, 700, 50, 800},
      // A loss below zero stops at zero.
      {"dj_set_video", 0, 30, 1000, 47, 0},
      // Some backfires bring fans.
      {"travel_story", 2, 1000, 1000, 46, 1030},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " #" + std::to_string(c.event));
    fresh();
    p->fans_social = c.fans_before;
    p->rt.last_event_type = "gig";
    SocialPostReport report;
    const ActionResult r = post(c.type, {0.0, static_cast<double>(c.event)}, &report);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.tone, Tone::Red);
    EXPECT_EQ(r.text(), "📉 " + type_of(c.type).bad_events[static_cast<size_t>(c.event)].text);
    EXPECT_DOUBLE_EQ(p->money, c.money_after);
    EXPECT_DOUBLE_EQ(p->reputation, c.rep_after);
    EXPECT_EQ(p->fans_social, c.fans_after);
    // Nothing won, no strain, and the week counts as idle still.
    EXPECT_EQ(p->fans_local, 100);
    EXPECT_EQ(p->fans_streaming, 0);
    EXPECT_EQ(p->burnout_risk, 10);
    EXPECT_EQ(p->rt.last_event_type, "gig");
    EXPECT_FALSE(p->rt.post_done_this_week);
    EXPECT_TRUE(report.backfired);
    ASSERT_EQ(p->social_posts_week.size(), 1u);
    EXPECT_TRUE(p->social_posts_week[0].bad);
    // The log holds every euro that moved.
    double logged = 0;
    for (const TransactionEntry& e : p->rt.week_transactions) logged += e.amount;
    EXPECT_DOUBLE_EQ(logged, c.money_after - 1000);
    // The type is done for the week, backfire or not.
    EXPECT_EQ(can_post_social(gs, *p, c.type).key, "social_already_posted");
  }
}

TEST_F(SocialTest, AViralPostAddsItsExtraAndANews) {
  SocialPostReport report;
  const size_t news = gs.news_feed.size();
  // 500 social won, then viral (0.1 < 0.2): extra int(500 x 3) = 1500, a fifth to streaming.
  const ActionResult r = post("collab_post", {0.5, 500, 40, 0.1, 0.1, 3.0}, &report);
  ASSERT_TRUE(r.ok);
  EXPECT_TRUE(report.viral);
  EXPECT_EQ(report.viral_extra, 1500);
  EXPECT_EQ(report.fans_won, 2000);
  EXPECT_EQ(p->fans_social, 1000 + 2000);
  EXPECT_EQ(p->fans_streaming, 50 + 300);
  EXPECT_EQ(p->social_posts_week.back().fans, 2000);
  ASSERT_EQ(gs.news_feed.size(), news + 1);
  EXPECT_EQ(gs.news_feed.back().type, "good");
  EXPECT_NE(r.text().find("🔥 VIRAL!"), std::string::npos);
}

TEST_F(SocialTest, TheViralChanceIsCappedAt80Percent) {
  // The built-in tree's two viral skills triple the chance.
  p->skill_tree_unlocked = {"viral_instinkt", "viral_moment_skill"};
  const double mult = get_skill_bonuses(*p).viral_mult;
  EXPECT_DOUBLE_EQ(mult, 3.0);
  struct Case {
    const char* type;
    double mult, chance;
  };
  for (const Case& c : {Case{"collab_post", mult, 0.6}, Case{"paid_promo", mult, 0.15}, Case{"dj_set_video", 1.0, 0.08},
                        Case{"collab_post", 5.0, 0.8}, Case{"label_announce", 10.0, 0.8}}) {
    EXPECT_NEAR(social_viral_chance(type_of(c.type), c.mult), c.chance, 1e-12) << c.type << " x" << c.mult;
  }
  // The roll compares a draw in [0, 1) with the chance: the collab's 0.2 without skills.
  SocialPostReport below, at;
  fresh();
  post("collab_post", {0.5, 300, 40, 0.1, 0.19, 2.0}, &below);
  EXPECT_TRUE(below.viral);
  fresh();
  post("collab_post", {0.5, 300, 40, 0.1, 0.2}, &at);
  EXPECT_FALSE(at.viral);
}

TEST_F(SocialTest, TheCoreChecksLimitHoursRequirementAndTheWeekAgain) {
  // Stage 1: two posts a week.
  p->stage = 1;
  EXPECT_TRUE(post_social(gs, *p, "dj_set_video").ok);
  EXPECT_EQ(can_post_social(gs, *p, "dj_set_video").key, "social_already_posted");
  EXPECT_TRUE(post_social(gs, *p, "studio_clip").ok);
  const ActionResult full = can_post_social(gs, *p, "travel_story");
  EXPECT_EQ(full.key, "social_limit_reached");
  // The action itself refuses too, and changes nothing.
  const int64_t fans = p->fans_social;
  EXPECT_FALSE(post_social(gs, *p, "travel_story").ok);
  EXPECT_EQ(p->fans_social, fans);
  EXPECT_EQ(p->social_posts_week.size(), 2u);
  // Stage 2 allows a third.
  p->stage = 2;
  EXPECT_TRUE(can_post_social(gs, *p, "travel_story").ok);

  // The hours: the plan the week runs on counts, not the one being edited.
  fresh();
  p->week_plan.social = 10;
  p->locked_week_plan = p->week_plan;
  p->locked_week_plan->social = 2;
  EXPECT_EQ(can_post_social(gs, *p, "dj_set_video").key, "social_hours_warning");
  EXPECT_FALSE(post_social(gs, *p, "dj_set_video").ok);
  p->locked_week_plan.reset();
  EXPECT_TRUE(can_post_social(gs, *p, "dj_set_video").ok);
  p->week_plan.social = 2;
  EXPECT_EQ(can_post_social(gs, *p, "dj_set_video").key, "social_hours_warning");
  p->week_plan.social = 3;
  EXPECT_TRUE(can_post_social(gs, *p, "dj_set_video").ok);

  // The money for a paid post.
  p->money = 199;
  EXPECT_EQ(can_post_social(gs, *p, "paid_promo").key, "shop_no_money");
  EXPECT_FALSE(post_social(gs, *p, "paid_promo").ok);
  EXPECT_DOUBLE_EQ(p->money, 199);
  EXPECT_EQ(can_post_social(gs, *p, "no_such_post").key, "social_unknown_post");
}

TEST_F(SocialTest, RequirementsFollowTheCareer) {
  // A track preview needs a track not yet released.
  EXPECT_EQ(can_post_social(gs, *p, "track_preview").key, "social_requires_track");
  add_track(true);
  EXPECT_EQ(can_post_social(gs, *p, "track_preview").key, "social_requires_track");
  add_track(false);
  EXPECT_TRUE(can_post_social(gs, *p, "track_preview").ok);

  // A label announcement needs an active contract.
  EXPECT_EQ(can_post_social(gs, *p, "label_announce").key, "social_requires_label");
  p->label_contract.emplace();
  p->label_contract->active = false;
  EXPECT_EQ(can_post_social(gs, *p, "label_announce").key, "social_requires_label");
  p->label_contract->active = true;
  EXPECT_TRUE(can_post_social(gs, *p, "label_announce").ok);

  // A collab needs an unlocked contact.
  EXPECT_EQ(can_post_social(gs, *p, "collab_post").key, "social_requires_network");
  p->network.emplace();
  p->network->npcs.emplace_back();
  EXPECT_EQ(can_post_social(gs, *p, "collab_post").key, "social_requires_network");
  p->network->npcs.back().unlocked = true;
  EXPECT_TRUE(can_post_social(gs, *p, "collab_post").ok);
}

TEST_F(SocialTest, AListOfAnEarlierWeekCountsAsEmptyAndReadingWritesNothing) {
  p->social_posts_week = {{"dj_set_video", 300, false}, {"studio_clip", 100, false}};
  p->social_posts_done_week = 9;
  EXPECT_TRUE(social_posts_this_week(*p, gs).empty());
  const SocialPageView v = social_page_view(gs, *p);
  EXPECT_EQ(v.posts, 0);
  EXPECT_TRUE(v.cards[0].active);
  EXPECT_TRUE(can_post_social(gs, *p, "dj_set_video").ok);
  // Showing the week changed nothing.
  EXPECT_EQ(p->social_posts_done_week, 9);
  EXPECT_EQ(p->social_posts_week.size(), 2u);
  // The first post of the week starts the week's list.
  ASSERT_TRUE(post_social(gs, *p, "dj_set_video").ok);
  EXPECT_EQ(p->social_posts_done_week, 10);
  ASSERT_EQ(p->social_posts_week.size(), 1u);
}

TEST_F(SocialTest, TheCardsTellWhyTheyWaitAndRoundTheViralChance) {
  p->stage = 1;
  ASSERT_TRUE(post("dj_set_video", {0.5, 100, 20, 0.1, 0.99}).ok);
  SocialPageView v = social_page_view(gs, *p);
  EXPECT_EQ(v.posts, 1);
  EXPECT_EQ(v.limit, 2);
  EXPECT_EQ(v.cards[0].state, SocialCardState::Posted);
  EXPECT_EQ(v.cards[0].state_tone, Tone::Green);
  EXPECT_EQ(v.cards[1].state, SocialCardState::Button);
  EXPECT_EQ(v.cards[3].state, SocialCardState::Requirement);  // no label
  EXPECT_EQ(v.cards[3].state_text, t("social_requires_label"));
  EXPECT_EQ(v.cards[3].state_tone, Tone::Red);

  // The limit or the hours alone leave a card without any of the three.
  ASSERT_TRUE(post("studio_clip", {0.5, 100, 10, 0.1, 0.99}).ok);
  v = social_page_view(gs, *p);
  EXPECT_EQ(v.cards[2].state, SocialCardState::Idle);
  EXPECT_FALSE(v.cards[2].active);
  fresh();
  p->week_plan.social = 2;
  v = social_page_view(gs, *p);
  EXPECT_TRUE(v.hours_short);
  EXPECT_EQ(v.cards[0].state, SocialCardState::Idle);
  EXPECT_EQ(v.cards[4].state, SocialCardState::Requirement);  // still says what is missing

  // Whole percentages, rounded, never cut: 0.15 x 100 is a hair above 15, 0.07 x 100 too.
  const std::vector<std::string> info = {"8% Viral-Chance",  "5% Viral-Chance", "10% Viral-Chance", "15% Viral-Chance",
                                         "12% Viral-Chance", "5% Viral-Chance", "20% Viral-Chance"};
  for (size_t i = 0; i < v.cards.size(); ++i)
    EXPECT_NE(v.cards[i].info.find(info[i]), std::string::npos) << v.cards[i].info;
  EXPECT_EQ(v.cards[5].info, "Kosten: 200,00€  -1 Ruf  5% Viral-Chance");
  EXPECT_EQ(v.cards[2].info, "10% Viral-Chance");  // no cost, no reputation
}

TEST_F(SocialTest, ASaveKeepsTheWeeksPosts) {
  ASSERT_TRUE(post("dj_set_video", {0.5, 100, 20, 0.1, 0.99}).ok);
  ASSERT_TRUE(post("studio_clip", {0.0, 1}).ok);  // a backfire
  const Json doc = build_save_document(gs, nullptr, "t");
  LoadedGame loaded = load_game_document(doc);
  const Player& back = *loaded.state->players.at(0);
  ASSERT_EQ(back.social_posts_week.size(), 2u);
  EXPECT_EQ(back.social_posts_done_week, 10);
  EXPECT_EQ(back.social_posts_week[0].id, "dj_set_video");
  EXPECT_EQ(back.social_posts_week[0].fans, p->social_posts_week[0].fans);
  EXPECT_TRUE(back.social_posts_week[1].bad);
  EXPECT_EQ(back.social_posts_week[1].fans, -80);
  // A game loaded again in the same week keeps its limit.
  EXPECT_EQ(can_post_social(*loaded.state, back, "travel_story").key, "social_limit_reached");
}

TEST_F(SocialTest, SavedPostsAreReadTolerantly) {
  const Json doc = {
      {"current_week", 4},
      {"players",
       Json::array({{{"name", "DJ"},
                     {"color", "#FA4C29"},
                     {"is_human", true},
                     {"_social_posts_done_week", 4},
                     {"_social_posts_week", Json::array({Json{{"id", "dj_set_video"}, {"fans", 250}}, "garbage",
                                                         Json{{"id", "studio_clip"}, {"fans", "lots"}}})}}})}};
  LoadedGame g = load_game_document(doc);
  const Player& back = *g.state->players[0];
  ASSERT_EQ(back.social_posts_week.size(), 2u);  // what is no map is left out
  EXPECT_EQ(back.social_posts_week[0].fans, 250);
  EXPECT_FALSE(back.social_posts_week[0].bad);
  EXPECT_EQ(back.social_posts_week[1].fans, 0);  // a wrong type gives the default
  EXPECT_EQ(social_posts_this_week(back, *g.state).size(), 2u);
}
