// The endgame goals: what locks them and in which order, investing once, rewards that
// act (and only those on the card), the log, and what a save keeps.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/lang.h"
#include "data/player.h"
#include "data/skill_table.h"
#include "systems/career/endgame_actions.h"
#include "systems/career/label/own_label.h"
#include "systems/career/network.h"
#include "systems/career/skills.h"
#include "systems/game_state.h"
#include "systems/save/save_files.h"
#include "systems/week/sim_driver.h"
#include "test_support.h"

using namespace mv;

// Puts one player through the endgame goals: the views report what is still missing, investing
// takes the price and grants the rewards, and the tests then read the player's fields and the
// skill bonuses computed from them. Set-up clears money and local fans, so each test first raises
// stage, fans and money to what its goals demand. Every list of views is a snapshot of the player
// at the time of the call and must be fetched again after a change. The save test builds its own
// simulated game instead, because it sends a whole game state through a file and back.
class EndgameActionsTest : public mvtest::OnePlayerTest {
 protected:
  void SetUp() override {
    OnePlayerTest::SetUp();
    p->money = 0;
    p->fans_local = 0;
  }
};

TEST_F(EndgameActionsTest, FourteenGoalsWithTheirLockReasonsInOrder) {
  const auto views = endgame_goal_views(gs, *p);
  // The order matters beyond this check: later assertions pick goals by position, such as 5 for
  // berghain_slot and 13 for dj_legende.
  const std::vector<std::string> ids = {
      "eigenes_label", "mastering_studio", "vinyl_pressung",     "club_buyout", "festival_stage",
      "berghain_slot", "ibiza_residency",  "world_tour_invest",  "japan_tour",  "ra_feature",
      "boiler_room",   "dj_mag_top100",    "eigene_merch_linie", "dj_legende"};
  ASSERT_EQ(views.size(), ids.size());
  for (size_t i = 0; i < ids.size(); ++i) EXPECT_EQ(views[i].id, ids[i]);
  // Short of all three: stage, fans, capital, in that order.
  EXPECT_EQ(views[0].missing, (std::vector<std::string>{"REGIONAL ACT", "10K Fans", "Kapital fehlt"}));
  // An unmet stage or fan count gives the general lock key with the whole list as text; when only
  // capital is missing, the key is shop_no_money, as for goal 6 below.
  EXPECT_EQ(views[0].can_invest.key, "eg_locked");
  EXPECT_EQ(views[0].can_invest.text(), "🔒 REGIONAL ACT, 10K Fans, Kapital fehlt");
  // A goal without a price misses only stage and fans.
  EXPECT_EQ(views[5].missing, (std::vector<std::string>{"REGIONAL ACT", "8K Fans"}));

  // Exactly 8000 fans already meets "8K Fans". Money stays at 0, so the free goal opens while the
  // priced one next to it still lacks capital.
  p->stage = 2;
  p->fans_local = 8000;
  const auto open = endgame_goal_views(gs, *p);
  EXPECT_TRUE(open[5].within_reach);  // cost 0
  EXPECT_TRUE(open[5].can_invest.ok);
  EXPECT_EQ(open[6].missing, std::vector<std::string>{"Kapital fehlt"});
  EXPECT_EQ(open[6].can_invest.key, "shop_no_money");
}

TEST_F(EndgameActionsTest, InvestingPaysOnceLogsAndGrantsWhatTheCardSays) {
  p->stage = 4;
  p->fans_local = 100000;
  // Enough for a second payment: 200000 remain after the first, so the repeat below is refused
  // because the goal is done and not for want of money.
  p->money = 300000;
  p->reputation = 80;
  const double money = p->money;
  ActionResult r = invest_endgame_goal(gs, *p, "dj_legende");
  ASSERT_TRUE(r.ok) << r.key;
  EXPECT_DOUBLE_EQ(p->money, money - 100000);
  EXPECT_DOUBLE_EQ(p->reputation, 100);  // 80 + 50, capped
  // The fan reward goes to the social fans, not to the local ones set above.
  EXPECT_EQ(p->fans_social, 20000);
  EXPECT_TRUE(p->endgame_achieved.count("dj_legende"));
  ASSERT_EQ(p->rt.week_transactions.size(), 1u);
  EXPECT_EQ(p->rt.week_transactions[0].category, mv::TxCategory::Business);
  EXPECT_DOUBLE_EQ(p->rt.week_transactions[0].amount, -100000);
  EXPECT_EQ(invest_endgame_goal(gs, *p, "dj_legende").key, "achievements_done");
  EXPECT_DOUBLE_EQ(p->money, money - 100000);
  EXPECT_EQ(can_invest_endgame_goal(gs, *p, "no_such_goal").key, "eg_unknown");

  // The card names only the rewards that act (the income factor does not).
  const auto views = endgame_goal_views(gs, *p);
  EXPECT_EQ(views[13].rewards, (std::vector<std::string>{"+50 Ruf", "+20.000 Fans"}));
  EXPECT_TRUE(views[13].done);
  EXPECT_EQ(views[2].rewards, std::vector<std::string>{"+20 Ruf"});
  EXPECT_EQ(views[1].rewards, std::vector<std::string>{"+15 % Track-Qualität"});
  EXPECT_EQ(views[11].rewards, (std::vector<std::string>{"+30 Ruf", "+50 % Gage"}));
}

TEST_F(EndgameActionsTest, StudioGigAndBerlinRewardsAct) {
  p->stage = 4;
  p->fans_local = 100000;
  p->money = 100000;
  // Taken before investing, so the checks measure only what the goals add to the player's existing
  // bonuses.
  const SkillBonuses plain = get_skill_bonuses(*p);
  ASSERT_TRUE(invest_endgame_goal(gs, *p, "mastering_studio").ok);
  ASSERT_TRUE(invest_endgame_goal(gs, *p, "dj_mag_top100").ok);
  const SkillBonuses now = get_skill_bonuses(*p);
  EXPECT_DOUBLE_EQ(now.track_quality_bonus, plain.track_quality_bonus + 0.15);
  // "+50 % Gage" is added to the multiplier as 0.5; it does not scale it by 1.5.
  EXPECT_DOUBLE_EQ(now.gig_fee_mult, plain.gig_fee_mult + 0.5);

  // Berlin's standing is granted even to a player who has none yet.
  ASSERT_FALSE(p->city_rep);
  ASSERT_TRUE(invest_endgame_goal(gs, *p, "berghain_slot").ok);
  ASSERT_TRUE(p->city_rep);
  EXPECT_DOUBLE_EQ(p->city_rep->get("berlin"), 40);

  ASSERT_TRUE(invest_endgame_goal(gs, *p, "club_buyout").ok);
  EXPECT_DOUBLE_EQ(p->weekly_income_bonus.value_or(0), 300);
}

TEST_F(EndgameActionsTest, SaveKeepsEndgameOwnLabelAndNetwork) {
  SimOptions opt;
  opt.rivals = 1;
  auto game = new_sim_game(opt);
  Player& h = *game->players[0];
  h.stage = 4;
  h.fans_local = 100000;
  h.money = 200000;
  ASSERT_TRUE(invest_endgame_goal(*game, h, "mastering_studio").ok);
  ASSERT_TRUE(invest_endgame_goal(*game, h, "dj_mag_top100").ok);
  ASSERT_TRUE(invest_endgame_goal(*game, h, "club_buyout").ok);
  // The label is set directly, without investing in eigenes_label, so that goal is not among the
  // achieved ones compared later.
  h.own_label = make_own_label("NACHTWERK", "House", h, game->current_week);
  ASSERT_TRUE(h.network);
  h.network->npcs[3].unlocked = true;
  h.network->npcs[3].relationship = 33;

  const std::string path = save_game(*game, nullptr, "Endgame");
  LoadedGame back = load_game(path);
  ASSERT_TRUE(back.state);
  const Player& b = *back.state->players[0];
  EXPECT_EQ(b.endgame_achieved, h.endgame_achieved);
  EXPECT_DOUBLE_EQ(b.endgame_track_quality.value_or(0), 0.15);
  EXPECT_DOUBLE_EQ(b.endgame_gig_fee_bonus.value_or(0), 0.5);
  EXPECT_DOUBLE_EQ(b.weekly_income_bonus.value_or(0), 300);
  ASSERT_TRUE(b.own_label);
  // Compared as JSON, so one check covers every field the label serialises.
  EXPECT_EQ(Json(*b.own_label), Json(*h.own_label));
  ASSERT_TRUE(b.network);
  EXPECT_EQ(b.network->to_list(), h.network->to_list());
  // The loaded fields must also feed the bonus calculation, not merely be present.
  EXPECT_DOUBLE_EQ(get_skill_bonuses(b).gig_fee_mult, get_skill_bonuses(h).gig_fee_mult);
}
