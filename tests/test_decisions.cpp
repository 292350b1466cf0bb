// Weekly decisions: the draw by stage, burnout and the recent list, and the effect
// of every option of the table.
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "base/format.h"
#include "base/lang.h"
#include "base/rng.h"
#include "data/player.h"
#include "systems/game_state.h"
#include "systems/week/decisions.h"
#include "test_support.h"

using namespace mv;

namespace {

// Ids open to a stage-0 player. The candidates test compares them as a set with what 300 draws
// give, so an id too many fails as well as one missing, and the order here does not matter.
const std::set<std::string> STAGE0 = {"afterhour_invite", "studio_or_gig", "journalist_interview", "equipment_deal",
                                      "free_gig",         "health_party",  "studio_partner",       "remix_deadline"};

// Draws until a decision comes (four weeks in five give none).
WeeklyDecision draw(Player& p) {
  // A thousand empty weeks in a row at four in five is about 0.8^1000, so in practice the loop
  // ends with a decision. Each decision drawn is also entered in p.rt.recent_dilemmas, which
  // narrows the next draw.
  for (int i = 0; i < 1000; ++i)
    if (auto d = draw_weekly_decision(p)) return *d;
  // ADD_FAILURE marks the test as failed but does not leave the function, so the caller goes on
  // with an empty decision whose id is "".
  ADD_FAILURE() << "no decision in 1000 weeks";
  return {};
}

// Collects the different ids seen in n decisions, not in n weeks, since draw() skips the empty
// weeks. With n far above the number of candidates the set stands for all that can be drawn.
std::set<std::string> ids_drawn(Player& p, int n) {
  std::set<std::string> ids;
  for (int i = 0; i < n; ++i) {
    // Emptied before each draw so that every candidate is open again. Otherwise the last five ids
    // would be barred and the set would depend on the order of the draws.
    p.rt.recent_dilemmas.clear();
    ids.insert(draw(p).id);
  }
  return ids;
}

}  // namespace

class DecisionsTest : public mvtest::CoreTest {};

TEST_F(DecisionsTest, EachDecisionHasItsOwnIdAndTranslatedTexts) {
  auto all = get_weekly_decisions();
  ASSERT_FALSE(all.empty());
  std::set<std::string> ids;
  for (const auto& d : all) {
    ids.insert(d.id);
    // rfind with position 0 looks only at the start of the text. A result of 0 means that the text
    // still begins like its key, "dilemma_...", so no translation took its place. The labels are
    // checked the same way with "choice_".
    EXPECT_NE(d.text.rfind("dilemma_", 0), 0u) << d.id << " text not translated";
    EXPECT_GE(d.options.size(), 2u);
    for (const auto& o : d.options) EXPECT_NE(o.label.rfind("choice_", 0), 0u) << d.id;
  }
  EXPECT_EQ(ids.size(), all.size());  // each id once
  // Pins the place in the table as well as the id: a decision inserted before this one shifts the
  // index and fails here.
  EXPECT_EQ(all[12].id, "burnout_warning");
  EXPECT_EQ(all[12].min_burnout, 40);

  // A full entry of the table goes to a map and back. The two maps are compared, so a field lost
  // in either direction shows up.
  WeeklyDecision back = Json(all[14]).get<WeeklyDecision>();
  EXPECT_EQ(Json(back), Json(all[14]));
}

// The map the turn hands a drawn dilemma on in: keys in this order, the burnout
// threshold only when the dilemma has one, and read back to the same map.
TEST_F(DecisionsTest, ADilemmaMapKeepsItsKeyOrderAndLeavesOutANoThreshold) {
  WeeklyDecision d;
  d.id = "gig";
  d.text = "Ein Gig?";
  d.context = "booking";
  d.min_stage = 2;
  d.options = {{"Ja", Json{{"money", 300}, {"rep", -1}}}, {"Nein", Json::object()}};
  // Compared as text, so the order of the keys counts too. min_burnout still has its default here
  // and its key must be missing.
  const std::string plain =
      R"({"id":"gig","text":"Ein Gig?","context":"booking","min_stage":2,)"
      R"("options":[{"label":"Ja","effect":{"money":300,"rep":-1}},{"label":"Nein","effect":{}}]})";
  EXPECT_EQ(Json(d).dump(), plain);
  // With a threshold set the key appears between min_stage and options; the rest of the text stays
  // the same.
  d.min_burnout = 40;
  EXPECT_EQ(Json(d).dump(),
            R"({"id":"gig","text":"Ein Gig?","context":"booking","min_stage":2,"min_burnout":40,)"
            R"("options":[{"label":"Ja","effect":{"money":300,"rep":-1}},{"label":"Nein","effect":{}}]})");
  EXPECT_EQ(Json(Json(d).get<WeeklyDecision>()), Json(d));
  // An effect that is no map is no effect.
  const WeeklyDecision odd = Json::parse(R"({"options":[{"label":"X","effect":[1]},7]})").get<WeeklyDecision>();
  // Of the two entries in the list, the number 7 is no option and is dropped, while the map with
  // the bad effect stays. ASSERT, because the next line reads the first option.
  ASSERT_EQ(odd.options.size(), 1u);
  EXPECT_EQ(odd.options[0].effect, Json::object());
}

TEST_F(DecisionsTest, CandidatesFollowStageAndBurnout) {
  Player p("DJ", "#FA4C29");
  // Above the threshold of 40 that burnout_warning has, so its absence from the drawn set shows
  // that the stage bars it on its own.
  p.burnout_risk = 50;
  EXPECT_EQ(ids_drawn(p, 300), STAGE0);  // stage 0 sees only the eight stage-0 decisions

  p.stage = 1;
  // The threshold includes its own value: 39 keeps the warning out and 40 lets it in.
  p.burnout_risk = 39;
  EXPECT_FALSE(ids_drawn(p, 400).count("burnout_warning"));
  p.burnout_risk = 40;
  EXPECT_TRUE(ids_drawn(p, 400).count("burnout_warning"));

  p.stage = 3;
  // The burnout of 40 set above still holds, so burnout_warning can be among the twenty. Lowering
  // it first would take that id out.
  EXPECT_EQ(ids_drawn(p, 1500).size(), 20u);
}

TEST_F(DecisionsTest, AboutOneWeekInFiveDrawsADecision) {
  Player p("DJ", "#FA4C29");
  int drawn = 0;
  // The recent list is not cleared here. It bars five of the eight stage-0 ids at most, so
  // candidates remain in every week.
  for (int i = 0; i < 2000; ++i)
    if (draw_weekly_decision(p)) ++drawn;
  // One in five of 2000 weeks is 400, with a standard deviation of about 18 (the root of 2000 *
  // 0.2 * 0.8). The bounds lie 80 away on either side, over four deviations, so chance alone
  // hardly ever fails the test.
  EXPECT_GT(drawn, 320);
  EXPECT_LT(drawn, 480);
}

TEST_F(DecisionsTest, RecentFiveAreNotDrawnAgain) {
  Player p("DJ", "#FA4C29");
  std::vector<std::string> first;
  for (int i = 0; i < 5; ++i) first.push_back(draw(p).id);
  EXPECT_EQ(std::set<std::string>(first.begin(), first.end()).size(), 5u);
  // Equal as a sequence, not just as a set: the list runs from the oldest id to the newest.
  EXPECT_EQ(p.rt.recent_dilemmas, first);

  for (int round = 0; round < 30; ++round) {
    // A copy taken before the draw, because the draw itself changes the list.
    auto recent = p.rt.recent_dilemmas;
    const std::string next = draw(p).id;
    EXPECT_EQ(std::count(recent.begin(), recent.end(), next), 0) << next;
    ASSERT_EQ(p.rt.recent_dilemmas.size(), 5u);
    EXPECT_EQ(p.rt.recent_dilemmas.back(), next);
    // The list is a sliding window of five: from a b c d e, drawing f gives b c d e f, so the old
    // second entry is now the first.
    EXPECT_EQ(p.rt.recent_dilemmas.front(), recent[1]);
  }

  // The draw through the game state enters the same list.
  GameState gs;
  std::optional<WeeklyDecision> d;
  while (!d) d = get_random_dilemma(p, gs);
  EXPECT_EQ(p.rt.recent_dilemmas.back(), d->id);
  EXPECT_TRUE(d->options.size() >= 2);
}

// ---------------------------------------------------------------- effects

namespace {

// One row of the effects table: the id and the option index pick the effect, and check looks at a
// prepared player after it was applied. An ASSERT inside check leaves only that check, and the
// loop goes on with the next row.
struct EffectCase {
  const char* id;
  size_t option;
  std::function<void(const Player&)> check;
};

// Start values: money 1000, reputation 50, burnout 30, social fans 100, production
// 20, networking 10, one released and one unreleased track of quality 0.5, the
// week's production done.
void prepare(Player& p) {
  p.money = 1000;
  p.reputation = 50;
  p.burnout_risk = 30;
  p.fans_social = 100;
  p.skill_production = 20;
  p.skill_networking = 10;
  // The order matters: the released track must be at index 0 and the unreleased one at index 1,
  // where new_track() reads it.
  p.tracks.push_back(std::make_unique<Track>("Old", "Techno", 0.5, p.name, 1));
  p.tracks.back()->released = true;
  p.tracks.push_back(std::make_unique<Track>("New", "Techno", 0.5, p.name, 2));
  // Set to true so that the gig option, which clears it, leaves a visible change.
  p.rt.prod_done_this_week = true;
}

// Quality of the unreleased track. Needs a player that went through prepare(), as index 1 is read
// without a check.
double new_track(const Player& p) { return p.tracks[1]->quality; }

}  // namespace

TEST_F(DecisionsTest, EveryOptionDoesWhatItPromises) {
  // The expected figures are the start values of prepare() plus the change: for afterhour_invite,
  // networking 10 + 1.5 = 11.5 and burnout 30 + 5 = 35. An option with an empty effect needs no
  // row.
  const std::vector<EffectCase> cases = {
      {"afterhour_invite", 0,
       [](const Player& p) {
         EXPECT_DOUBLE_EQ(p.skill_networking, 11.5);
         EXPECT_EQ(p.burnout_risk, 35);
       }},
      {"afterhour_invite", 1, [](const Player& p) { EXPECT_EQ(p.burnout_risk, 25); }},
      {"studio_or_gig", 0,
       [](const Player& p) {
         EXPECT_DOUBLE_EQ(p.money, 1120);
         EXPECT_DOUBLE_EQ(p.total_earned, 120);
         EXPECT_DOUBLE_EQ(p.reputation, 51);
         EXPECT_FALSE(p.rt.prod_done_this_week);
         // Income is booked three ways: on the money, on total_earned and as one entry of the
         // week. ASSERT guards the index 0 read below.
         ASSERT_EQ(p.rt.week_transactions.size(), 1u);
         EXPECT_EQ(p.rt.week_transactions[0].category, mv::TxCategory::Business);
         EXPECT_DOUBLE_EQ(p.rt.week_transactions[0].amount, 120);
       }},
      {"studio_or_gig", 1,
       [](const Player& p) {
         EXPECT_DOUBLE_EQ(new_track(p), 0.6);
         // The released track keeps its quality; the bonus goes to the unreleased one alone.
         EXPECT_DOUBLE_EQ(p.tracks[0]->quality, 0.5);
       }},
      {"journalist_interview", 0,
       [](const Player& p) {
         EXPECT_DOUBLE_EQ(p.reputation, 54);
         EXPECT_EQ(p.fans_social, 300);
       }},
      {"equipment_deal", 0,
       [](const Player& p) {
         EXPECT_DOUBLE_EQ(p.money, 850);
         // Spending lowers the money and is logged with a minus sign, but total_earned counts
         // income only.
         EXPECT_DOUBLE_EQ(p.total_earned, 0);
         EXPECT_DOUBLE_EQ(p.skill_production, 25);
         EXPECT_DOUBLE_EQ(p.rt.week_transactions.at(0).amount, -150);
       }},
      {"free_gig", 0,
       [](const Player& p) {
         EXPECT_DOUBLE_EQ(p.reputation, 53);
         EXPECT_EQ(p.fans_social, 250);
       }},
      {"health_party", 0, [](const Player& p) { EXPECT_EQ(p.burnout_risk, 0); }},  // 30 - 20 - 10
      {"health_party", 1,
       [](const Player& p) {
         EXPECT_EQ(p.burnout_risk, 45);
         EXPECT_DOUBLE_EQ(p.money, 1080);
       }},
      {"studio_partner", 0,
       [](const Player& p) {
         EXPECT_DOUBLE_EQ(new_track(p), 0.65);
         EXPECT_DOUBLE_EQ(p.reputation, 49);
       }},
      {"remix_deadline", 0,
       [](const Player& p) {
         EXPECT_DOUBLE_EQ(p.money, 1200);
         EXPECT_DOUBLE_EQ(new_track(p), 0.4);
       }},
      {"remix_deadline", 1, [](const Player& p) { EXPECT_EQ(p.burnout_risk, 38); }},
      {"promoter_callback", 0,
       [](const Player& p) {
         EXPECT_DOUBLE_EQ(p.money, 970);
         // city_rep can be unset, so it is checked before it is read. The row leaves the player in
         // the starting city, and the reputation is entered there.
         ASSERT_TRUE(p.city_rep);
         EXPECT_DOUBLE_EQ(p.city_rep->get("berlin"), 5);
       }},
      {"promoter_callback", 1,
       [](const Player& p) {
         EXPECT_DOUBLE_EQ(p.money, 1080);
         // The outcome is random: either the promoter stays and the reputation is still 50, or he
         // walks away and it drops by 2. The money comes in both cases.
         EXPECT_TRUE(p.reputation == 50 || p.reputation == 48) << p.reputation;
       }},
      {"promoter_callback", 2, [](const Player& p) { EXPECT_DOUBLE_EQ(p.reputation, 49); }},
      {"collab_request", 0,
       [](const Player& p) {
         EXPECT_DOUBLE_EQ(p.skill_production, 23);
         EXPECT_DOUBLE_EQ(p.reputation, 52);
       }},
      {"rival_beef", 0,
       [](const Player& p) {
         EXPECT_DOUBLE_EQ(p.reputation, 52);
         EXPECT_EQ(p.fans_social, 400);
       }},
      {"rival_beef", 1, [](const Player& p) { EXPECT_DOUBLE_EQ(p.reputation, 49); }},
      {"press_article", 0,
       [](const Player& p) {
         EXPECT_DOUBLE_EQ(p.reputation, 55);
         EXPECT_EQ(p.fans_social, 500);
       }},
      {"burnout_warning", 0, [](const Player& p) { EXPECT_EQ(p.burnout_risk, 0); }},
      {"burnout_warning", 1, [](const Player& p) { EXPECT_EQ(p.burnout_risk, 40); }},
      {"social_viral", 0,
       [](const Player& p) {
         EXPECT_EQ(p.fans_social, 900);
         EXPECT_EQ(p.burnout_risk, 35);
       }},
      {"social_viral", 1, [](const Player& p) { EXPECT_EQ(p.fans_social, 300); }},
      {"label_advance", 0,
       [](const Player& p) {
         EXPECT_DOUBLE_EQ(p.money, 1800);
         EXPECT_DOUBLE_EQ(p.stream_cut, 0.3);
         EXPECT_EQ(p.stream_cut_weeks, 4);  // the exclusive tie stretches nothing
       }},
      {"festival_lastmin", 0,
       [](const Player& p) {
         EXPECT_DOUBLE_EQ(p.reputation, 55);
         EXPECT_EQ(p.fans_social, 600);
         EXPECT_EQ(p.burnout_risk, 42);
       }},
      {"scene_beef_public", 0,
       [](const Player& p) {
         EXPECT_DOUBLE_EQ(p.reputation, 53);
         EXPECT_EQ(p.fans_social, 700);
       }},
      {"scene_beef_public", 1, [](const Player& p) { EXPECT_DOUBLE_EQ(p.reputation, 48); }},
      {"resident_conflict", 0,
       [](const Player& p) {
         EXPECT_DOUBLE_EQ(p.money, 900);
         EXPECT_DOUBLE_EQ(p.reputation, 52);
       }},
      {"resident_conflict", 1,
       [](const Player& p) {
         EXPECT_DOUBLE_EQ(p.reputation, 47);
         EXPECT_TRUE(p.booking_lock);
         EXPECT_EQ(p.booking_lock_weeks, 2);
       }},
      {"manager_offer", 0,
       [](const Player& p) {
         EXPECT_TRUE(p.has_agent);
         EXPECT_DOUBLE_EQ(p.agent_cut, 0.2);
       }},
      {"tour_offer", 0,
       [](const Player& p) {
         EXPECT_DOUBLE_EQ(p.money, 4000);
         EXPECT_EQ(p.burnout_risk, 55);
         EXPECT_DOUBLE_EQ(p.reputation, 58);
       }},
  };

  const auto table = get_weekly_decisions();
  std::set<std::pair<std::string, size_t>> covered;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.id) + " option " + std::to_string(c.option));
    auto it = std::find_if(table.begin(), table.end(), [&](const auto& d) { return d.id == c.id; });
    ASSERT_NE(it, table.end());
    ASSERT_LT(c.option, it->options.size());
    // A new player for each row, so that no effect adds to the one before.
    Player p("DJ", "#FA4C29");
    prepare(p);
    apply_dilemma_choice(p, it->options[c.option].effect);
    c.check(p);
    // Noted as id and index, so the loop below can find an option that has an effect but no row. A
    // new option in the table therefore fails until its row is added.
    covered.insert({c.id, c.option});
  }
  // Every option with an effect has its row above.
  for (const auto& d : table)
    for (size_t i = 0; i < d.options.size(); ++i) {
      if (!d.options[i].effect.empty()) {
        EXPECT_TRUE(covered.count({d.id, i})) << d.id << " option " << i;
      }
    }
}

// A choice names every figure it changes with the amount it changes it by: a hurried
// remix costs the track in progress, and without one nothing but the fee is taken
// (it once took ten production points the choice never named).
TEST_F(DecisionsTest, AChoiceNamesEveryFigureItChangesByTheAmount) {
  // shown holds the expected texts in their order, and the figures after it are differences from
  // the start values, not end values.
  struct Case {
    const char* id;
    size_t option;
    bool track_in_progress;
    std::vector<std::string> shown;
    double money, production, networking, burnout, track;  // the changes
  };
  // The plus sign is put in front by hand, while a negative amount such as fmt_money(-150) brings
  // its own sign.
  const std::string fee = "+" + fmt_money(200);
  const std::vector<Case> cases = {
      {"remix_deadline", 0, false, {fee}, 200, 0, 0, 0, 0},
      {"remix_deadline", 0, true, {fee, t("dilemma_eff_track", {{"value", "-10%"}})}, 200, 0, 0, 0, -0.1},
      {"remix_deadline", 1, false, {t("dilemma_eff_burnout", {{"value", "+8"}})}, 0, 0, 0, 8, 0},
      {"studio_partner", 0, false, {t("dilemma_eff_rep", {{"value", "-1"}})}, 0, 0, 0, 0, 0},
      {"studio_or_gig", 1, true, {t("dilemma_eff_track", {{"value", "+10%"}})}, 0, 0, 0, 0, 0.1},
      {"equipment_deal", 0, false, {fmt_money(-150), t("dilemma_eff_production", {{"value", "+5"}})}, -150, 5, 0, 0, 0},
      {"collab_request",
       0,
       false,
       {t("dilemma_eff_rep", {{"value", "+2"}}), t("dilemma_eff_production", {{"value", "+3"}})},
       0,
       3,
       0,
       0,
       0},
      {"afterhour_invite",
       0,
       false,
       {t("dilemma_eff_networking", {{"value", "+1,5"}}), t("dilemma_eff_burnout", {{"value", "+5"}})},
       0,
       0,
       1.5,
       5,
       0},
      {"health_party", 0, false, {t("dilemma_eff_burnout", {{"value", "-30"}})}, 0, 0, 0, -30, 0},
  };
  const auto table = get_weekly_decisions();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.id) + " option " + std::to_string(c.option) +
                 (c.track_in_progress ? " with a track in progress" : ""));
    auto it = std::find_if(table.begin(), table.end(), [&](const auto& d) { return d.id == c.id; });
    ASSERT_NE(it, table.end());
    const Json& effect = it->options.at(c.option).effect;
    Player p("DJ", "#FA4C29");
    prepare(p);
    // Raised from 30 so that the biggest drop stays clear of the lower limit: 40 - 30 = 10. A
    // clamped value would hide a wrong amount.
    p.burnout_risk = 40;
    p.skill_production = 21;
    // Once both tracks are released none is in progress: the track line must vanish from the texts
    // and the quality must stay at 0.5.
    if (!c.track_in_progress) p.tracks[1]->released = true;
    // Read before the effect is applied, with the player passed in, because the texts depend on
    // whether a track is in progress.
    EXPECT_EQ(dilemma_effect_texts(effect, &p), c.shown);
    apply_dilemma_choice(p, effect);
    EXPECT_DOUBLE_EQ(p.money - 1000, c.money);
    EXPECT_DOUBLE_EQ(p.skill_production - 21, c.production);
    EXPECT_DOUBLE_EQ(p.skill_networking - 10, c.networking);
    EXPECT_EQ(p.burnout_risk - 40, c.burnout);
    // The subtraction leaves a rounding error, so the change is compared within a tolerance.
    EXPECT_NEAR(new_track(p) - 0.5, c.track, 1e-12);
  }
}

TEST_F(DecisionsTest, EffectEdgeCases) {
  Player p("DJ", "#FA4C29");
  // Start values close to the limits, so each change overshoots: 99 + 5 stops at 100, 100 - 500
  // fans at 0, and burnout 98 + 10 at 100.
  p.reputation = 99;
  p.fans_social = 100;
  p.burnout_risk = 98;
  p.current_city = "hamburg";
  apply_dilemma_choice(p, Json{{"rep", 5},
                               {"fans_social", -500},
                               {"fans_local", 25},
                               {"fans_streaming", 7},
                               {"burnout", 10},
                               {"stream_cut", 0.25},
                               {"booking_lock", 0},
                               {"booking_bonus", true},
                               {"prod_quality_bonus", 0.1},
                               {"unknown_key", 99}});
  EXPECT_DOUBLE_EQ(p.reputation, 100);
  EXPECT_EQ(p.fans_social, 0);
  // A new player starts with 50 local fans, and the 25 are added to them.
  EXPECT_EQ(p.fans_local, 75);
  EXPECT_EQ(p.fans_streaming, 7);
  EXPECT_EQ(p.burnout_risk, 100);
  EXPECT_DOUBLE_EQ(p.stream_cut, 0.25);
  // stream_cut may be a bare number instead of a pair of cut and weeks; the weeks are then 4.
  EXPECT_EQ(p.stream_cut_weeks, 4);
  // A value of 0 still locks for 2 weeks.
  EXPECT_EQ(p.booking_lock_weeks, 2);
  EXPECT_DOUBLE_EQ(p.city_rep->get("hamburg"), 5);  // the promoter of the current city
  EXPECT_DOUBLE_EQ(p.skill_production, 0);          // no track in the works: nothing to act on
  EXPECT_TRUE(p.rt.week_transactions.empty());      // no money moved, nothing logged

  // The exclusive tie stretches no cut, whatever the order of the keys, and alone it
  // changes nothing.
  Player q("Q", "#FA4C29");
  apply_dilemma_choice(q, Json{{"label_exclusive", 6}, {"stream_cut", Json::array({0.3, 4})}});
  EXPECT_EQ(q.stream_cut_weeks, 4);
  apply_dilemma_choice(q, Json{{"stream_cut", Json::array({0.3, 4})}, {"label_exclusive", 6}});
  // Applied a second time, the weeks are still 4 and do not add up to 8.
  EXPECT_EQ(q.stream_cut_weeks, 4);
  Player r("R", "#FA4C29");
  apply_dilemma_choice(r, Json{{"label_exclusive", 6}});
  EXPECT_EQ(r.stream_cut_weeks, 0);

  // The promoter walks away as often as the risk says.
  Player s("S", "#FA4C29");
  s.reputation = 50;
  // A risk of 1.0 or 0.0 takes chance out of the result: the first always costs 2 reputation, the
  // second nothing.
  apply_dilemma_choice(s, Json{{"booking_risk", 1.0}});
  EXPECT_DOUBLE_EQ(s.reputation, 48);
  apply_dilemma_choice(s, Json{{"booking_risk", 0.0}});
  EXPECT_DOUBLE_EQ(s.reputation, 48);

  apply_dilemma_choice(s, Json::array());  // not a map: nothing happens
  apply_dilemma_choice(s, Json{{"money", "lots"}});
  // 800 is the starting money, so neither the list nor the text given as an amount changed it.
  EXPECT_DOUBLE_EQ(s.money, 800);
}
