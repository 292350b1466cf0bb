// The tour page's core, the score order and the achievements' count and order,
// without a window: the templates a stage opens, the running tour's lines, the abort
// and what it reports, a running tour through a save, the ranking by fans, and the
// unlocked count with the next goal and the list's order.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "base/format.h"
#include "base/lang.h"
#include "base/rng.h"
#include "data/player.h"
#include "data/stage_names.h"
#include "systems/career/achievements.h"
#include "systems/career/standings.h"
#include "systems/game_state.h"
#include "systems/save/save_files.h"
#include "systems/week/sim_driver.h"
#include "systems/world/tour_actions.h"
#include "systems/world/tour_view.h"
#include "systems/world/tours.h"
#include "test_support.h"

namespace {

class TourViewTest : public mvtest::OnePlayerTest {
 protected:
  void SetUp() override {
    OnePlayerTest::SetUp();
    gs.phase = "playing";
    gs.current_week = 30;
  }
};

TEST_F(TourViewTest, TheStageOpensTheTemplatesUpToIt) {
  struct Case {
    int stage;
    std::vector<std::string> open;
  };
  const std::vector<Case> cases = {
      {0, {"weekend"}},
      {1, {"weekend", "regional"}},
      {2, {"weekend", "regional", "national"}},
      {3, {"weekend", "regional", "national", "eu_tour"}},
      {4, {"weekend", "regional", "national", "eu_tour", "world"}},
  };
  for (const Case& c : cases) {
    p->stage = c.stage;
    const std::vector<mv::TourOffer> offers = mv::tour_offers(gs, *p);
    ASSERT_EQ(offers.size(), 5u);
    std::vector<std::string> open;
    for (const mv::TourOffer& o : offers) {
      // The button's rule and the card's state agree; a locked card names its stage.
      EXPECT_EQ(o.can_book.ok, o.open) << c.stage << " " << o.id;
      if (o.open) {
        open.push_back(o.id);
      } else {
        EXPECT_EQ(o.can_book.key, "tour_locked_stage");
        EXPECT_EQ(o.can_book.text(), mv::t("tour_locked_stage", {{"stage", mv::stage_display_name(o.min_stage)}}));
      }
    }
    EXPECT_EQ(open, c.open) << "stage " << c.stage;
  }
  // The world tour's card: 20 stops in 16 weeks, fan bonus 2.0 written with one decimal.
  const mv::TourOffer world = mv::tour_offers(gs, *p).back();
  EXPECT_EQ(world.slot_count, 20);
  EXPECT_EQ(world.weeks, 16);
  EXPECT_EQ(world.min_stage, 4);
  EXPECT_EQ(world.bonus, mv::fmt_decimal(2.0, 1));

  // While a tour runs, no card books: a mild refusal in YELLOW.
  ASSERT_TRUE(mv::book_tour(gs, *p, "weekend").ok);
  for (const mv::TourOffer& o : mv::tour_offers(gs, *p)) {
    EXPECT_FALSE(o.can_book.ok) << o.id;
    EXPECT_EQ(o.can_book.key, "reise_end_tour");
    EXPECT_EQ(o.can_book.tone, mv::Tone::Yellow);
  }
  EXPECT_EQ(mv::book_tour(gs, *p, "world").tone, mv::Tone::Yellow);
}

TEST_F(TourViewTest, TheRunningTourListsItsStopsInTheirResultsTones) {
  EXPECT_FALSE(mv::running_tour_view(*p));
  mv::Tour tour;
  tour.name = "Testtour";
  tour.end_week = 34;
  const struct {
    const char* result;  // "" for a stop not yet played, "-" for a played one without result
    mv::Tone tone;
  } stops[] = {{"great", mv::Tone::Green},
               {"ok", mv::Tone::Yellow},
               {"bad", mv::Tone::Red},
               {"-", mv::Tone::Red},
               {"", mv::Tone::Gray3}};
  int week = 30;
  for (const auto& s : stops) {
    mv::TourStop stop;
    stop.city = "Köln";
    stop.week = week++;
    stop.fee = 800;
    stop.travel_cost = 150;
    stop.fans_gain = 40;
    stop.played = s.result[0] != '\0';
    if (stop.played && std::string(s.result) != "-") stop.result = s.result;
    tour.stops.push_back(stop);
  }
  tour.total_earned = 2400;
  tour.total_costs = 600;
  p->active_tour = tour;

  auto v = mv::running_tour_view(*p);
  ASSERT_TRUE(v);
  EXPECT_EQ(v->name, "Testtour");
  EXPECT_EQ(v->done, 4);
  EXPECT_EQ(v->total, 5);
  EXPECT_EQ(v->bar_max, 5);
  EXPECT_EQ(
      v->stats,
      mv::t("tour_active_stats",
            {{"done", 4}, {"total", 5}, {"earned", mv::fmt_money(2400)}, {"costs", mv::fmt_money(600)}, {"end", 34}}));
  ASSERT_EQ(v->stops.size(), 5u);
  for (size_t i = 0; i < v->stops.size(); ++i) EXPECT_EQ(v->stops[i].tone, stops[i].tone) << i;
  EXPECT_EQ(v->stops[0].text, mv::t("tour_stop_done", {{"city", "Köln"},
                                                       {"result", "GREAT"},
                                                       {"fee", mv::fmt_money(800)},
                                                       {"fans", 40},
                                                       {"travel", mv::fmt_money(150)}}));
  EXPECT_NE(v->stops[3].text.find('?'), std::string::npos);
  EXPECT_EQ(v->stops[4].text,
            mv::t("tour_stop_pending", {{"city", "Köln"}, {"week", 34}, {"fee", mv::fmt_money(800)}}));

  // A tour whose generation found no stop: 0 of 0, and a bar of range 0..1.
  p->active_tour->stops.clear();
  v = mv::running_tour_view(*p);
  ASSERT_TRUE(v);
  EXPECT_EQ(v->done, 0);
  EXPECT_EQ(v->total, 0);
  EXPECT_EQ(v->bar_max, 1);
  EXPECT_TRUE(v->stops.empty());

  // An ended tour is no running tour: the page offers the templates again.
  p->active_tour->active = false;
  EXPECT_FALSE(mv::running_tour_view(*p));
}

TEST_F(TourViewTest, AnAbortTakesReputationNotMoneyAndReportsTheStandingChanged) {
  p->stage = 4;
  p->reputation = 6;
  p->money = 4321.5;
  ASSERT_TRUE(mv::book_tour(gs, *p, "world").ok);
  ASSERT_TRUE(mv::can_abort_tour(gs, *p).ok);
  const mv::ActionResult r = mv::abort_tour(gs, *p);
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.key, "tour_cancelled");
  EXPECT_EQ(r.tone, mv::Tone::Red);
  // The top bar follows the reputation: the result says the standing changed.
  EXPECT_TRUE(mv::any(r.changed, mv::Changed::Stats));
  EXPECT_FALSE(mv::any(r.changed, mv::Changed::Money));
  EXPECT_DOUBLE_EQ(p->reputation, 0);
  EXPECT_DOUBLE_EQ(p->money, 4321.5);
  EXPECT_FALSE(p->active_tour);
  EXPECT_FALSE(mv::running_tour_view(*p));
  EXPECT_FALSE(mv::can_abort_tour(gs, *p).ok);
}

// A running tour is part of the saved game: a loaded game goes on with it, and the
// player can still abort it there.
class TourSaveTest : public mvtest::CoreTest {};

TEST_F(TourSaveTest, ARunningWorldTourStaysRunningThroughASave) {
  mv::SimOptions opt;
  opt.rivals = 1;
  mv::rng().seed(5);
  auto game = mv::new_sim_game(opt);
  mv::Player& h = *game->players[0];
  h.stage = 4;
  ASSERT_TRUE(mv::book_tour(*game, h, "world").ok);
  ASSERT_EQ(h.active_tour->stops.size(), 20u);
  mv::play_sim_week(*game, opt);
  ASSERT_TRUE(mv::on_tour(h));
  ASSERT_GT(h.active_tour->stops_played(), 0);

  const std::string path = mv::save_game(*game, nullptr, "world_tour");
  ASSERT_FALSE(path.empty());
  mv::LoadedGame loaded = mv::load_game(path);
  ASSERT_TRUE(loaded.state);
  mv::Player& back = *loaded.state->players[0];
  ASSERT_TRUE(mv::on_tour(back));
  EXPECT_EQ(back.active_tour->stops.size(), 20u);
  EXPECT_EQ(back.active_tour->stops_played(), h.active_tour->stops_played());
  EXPECT_EQ(back.active_tour->end_week, h.active_tour->end_week);
  // The page shows the same tour, and the loaded game blocks a second one.
  EXPECT_EQ(mv::running_tour_view(back)->stats, mv::running_tour_view(h)->stats);
  EXPECT_EQ(mv::can_book_tour(*loaded.state, back, "weekend").key, "reise_end_tour");
  EXPECT_TRUE(mv::abort_tour(*loaded.state, back).ok);
}

class StandingsTest : public mvtest::OnePlayerTest {
 protected:
  mv::Player& add_rival(const std::string& name, int64_t fans) {
    gs.players.push_back(std::make_unique<mv::Player>(name, "#00FF00", false));
    mv::Player& r = *gs.players.back();
    set_fans(r, fans);
    return r;
  }
  static void set_fans(mv::Player& pl, int64_t fans) {
    pl.fans_local = fans;
    pl.fans_social = 0;
    pl.fans_streaming = 0;
    pl.fans_festival = 0;
  }
  static std::vector<std::string> names(const std::vector<mv::ScoreRow>& rows) {
    std::vector<std::string> out;
    for (const mv::ScoreRow& r : rows) out.push_back(r.name);
    return out;
  }
};

TEST_F(StandingsTest, PlayersRankByFansAndTiesKeepTheGamesOrder) {
  set_fans(*p, 100);
  add_rival("ZED", 5000);
  add_rival("ALF", 5000);
  add_rival("MAX", 7000);
  std::vector<mv::ScoreRow> rows = mv::score_ranking(gs);
  EXPECT_EQ(names(rows), (std::vector<std::string>{"MAX", "ZED", "ALF", "ANNA"}));
  for (size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].rank, static_cast<int>(i) + 1);
    EXPECT_EQ(rows[i].rank_tone, i == 0 ? mv::Tone::Yellow : mv::Tone::Gray3);
  }
  EXPECT_TRUE(rows[3].is_human);
  EXPECT_EQ(rows[0].fans, mv::fmt_fans(7000));

  // The human level with the leader stays first, as the game lists it first.
  set_fans(*p, 7000);
  p->reputation = 44.5;
  p->money = 1234.5;
  rows = mv::score_ranking(gs);
  EXPECT_EQ(names(rows), (std::vector<std::string>{"ANNA", "MAX", "ZED", "ALF"}));
  EXPECT_TRUE(rows[0].is_human);
  EXPECT_EQ(rows[0].reputation, mv::fmt_reputation(44.5));
  EXPECT_EQ(rows[0].money, mv::fmt_money(1234.5));
  EXPECT_EQ(rows[0].stage_name, p->get_stage_data().name);
}

TEST_F(StandingsTest, TheAchievementsCountOnlyTableRowsAndListTheUnlockedFirstByName) {
  // A new player: none unlocked, the table's first row is the next goal.
  mv::AchievementProgress a = mv::achievement_progress(*p);
  EXPECT_EQ(a.unlocked, 0);
  EXPECT_EQ(a.total, 43);
  ASSERT_TRUE(a.next);
  EXPECT_EQ(a.next->id, mv::get_achievements().front().id);
  ASSERT_EQ(a.lines.size(), 43u);

  // Three held, one of them an id the table no longer lists; the next goal is the
  // first open row in table order, not in the list's order.
  p->achievements = std::set<std::string>{"first_gig", "fans_500", "retired_row", "abroad"};
  a = mv::achievement_progress(*p);
  EXPECT_EQ(a.unlocked, 3);
  ASSERT_TRUE(a.next);
  EXPECT_EQ(a.next->id, "first_track");
  for (size_t i = 0; i < a.lines.size(); ++i) {
    EXPECT_EQ(a.lines[i].unlocked, i < 3) << a.lines[i].id;
    const bool same_group = i + 1 < a.lines.size() && a.lines[i].unlocked == a.lines[i + 1].unlocked;
    if (same_group) {
      EXPECT_LE(a.lines[i].name, a.lines[i + 1].name) << i;
    }
  }
  std::set<std::string> shown;
  for (const mv::AchievementLine& l : a.lines) shown.insert(l.id);
  EXPECT_EQ(shown.size(), 43u);
  EXPECT_FALSE(shown.count("retired_row"));

  // Every row held: no next goal.
  p->achievements = std::set<std::string>{};
  for (const mv::Achievement& row : mv::get_achievements()) p->achievements->insert(row.id);
  a = mv::achievement_progress(*p);
  EXPECT_EQ(a.unlocked, 43);
  EXPECT_FALSE(a.next);
}

}  // namespace
