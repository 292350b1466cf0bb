/*
 * Checks the record keeping of the weekly step and the rules that end a game: autosave timing and
 * names, statistics snapshots, bankruptcy, win conditions and the final score. The tests build a
 * state by hand or through the sim driver, advance it or call check_game_end directly, and read
 * the outcome back from the state. Order within a step matters: the week is recorded under its own
 * number and the week counter moves on before the autosave writer runs, so a loaded file resumes
 * at the next week. That writer is shared by the whole process.
 */
#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/player.h"
#include "systems/game_state.h"
#include "systems/save/save_files.h"
#include "systems/week/sim_driver.h"
#include "systems/week/stats.h"
#include "systems/week/week_finance.h"
#include "systems/week/weekly_step.h"
#include "test_support.h"

namespace {

class StatsTest : public mvtest::CoreTest {
 protected:
  mv::GameState gs;
  // Test lambdas capture locals by reference, so a writer left installed would point at dead
  // variables in the next test.
  void TearDown() override { mv::set_autosave_writer({}); }
  // The reference stays valid when more players are added, since the vector moves its unique_ptrs
  // and not the players. Adding a player also sets the phase to "playing".
  mv::Player& add_player(const std::string& name, bool human = true) {
    gs.players.push_back(std::make_unique<mv::Player>(name, "#FA4C29", human));
    gs.phase = "playing";
    return *gs.players.back();
  }
};

// Nine steps save after the fourth and the eighth, which leaves the counter at 1.
TEST_F(StatsTest, AutosaveAfterEveryFourthStep) {
  add_player("ANNA").money = 1e6;
  std::vector<std::string> names;
  mv::set_autosave_writer([&](mv::GameState&, const std::string& name) { names.push_back(name); });
  for (int i = 0; i < 9; ++i) mv::process_week_end(gs);
  EXPECT_EQ(names, (std::vector<std::string>{"AUTOSAVE_W4", "AUTOSAVE_W8"}));
  EXPECT_EQ(gs._autosave_counter, 1);
  EXPECT_EQ(mv::autosave_name(20), "AUTOSAVE_W20");

  // A fresh game state (new game or load) counts from 0 again; a failing writer is ignored.
  mv::GameState loaded;
  loaded.players.push_back(std::make_unique<mv::Player>("ANNA", "#FA4C29"));
  loaded.phase = "playing";
  loaded.current_week = 17;
  names.clear();
  mv::set_autosave_writer([&](mv::GameState&, const std::string& name) {
    // The name is stored before the throw, so the list proves that the writer was called even
    // though it failed.
    names.push_back(name);
    throw std::runtime_error("disk full");
  });
  for (int i = 0; i < 4; ++i) EXPECT_NO_THROW(mv::process_week_end(loaded));
  EXPECT_EQ(names, (std::vector<std::string>{"AUTOSAVE_W20"}));
  EXPECT_EQ(loaded.current_week, 21);
}

TEST_F(StatsTest, AutosaveIsWrittenWithTheWeekAlreadyAdvanced) {
  add_player("ANNA").money = 1e6;
  int saved_week = 0;
  mv::set_autosave_writer([&](mv::GameState& g, const std::string&) { saved_week = g.current_week; });
  gs.current_week = 17;
  for (int i = 0; i < 4; ++i) mv::process_week_end(gs);
  EXPECT_EQ(saved_week, 21);  // after the step of week 20, named after week 20 (above)
  EXPECT_EQ(mv::autosave_week("AUTOSAVE_W20"), 20);
  // In turn: no number, a slot file's name, trailing text, an unrelated name, and a number too
  // large for a 32-bit int.
  for (const char* other : {"AUTOSAVE_W", "AUTOSAVE_03", "AUTOSAVE_W2x", "Spielstand", "AUTOSAVE_W99999999999"})
    EXPECT_FALSE(mv::autosave_week(other)) << other;
}

// A loaded autosave goes on with the week after the one it saved: that week's rent,
// statistics and year report are not charged, recorded or shown a second time.
TEST_F(StatsTest, LoadedAutosaveResumesAtTheFirstUnplayedWeek) {
  mv::SimOptions opt;
  auto game = mv::new_sim_game(opt);
  game->current_week = 49;  // the fourth step is week 52: a month end and the year's last week
  const std::string human = game->players[0]->name;
  const double rent = mv::month_rent(*game->players[0], 1);
  // Without a positive rent, the later check that week 53 charges 0 would prove nothing.
  ASSERT_GT(rent, 0);
  // Installs the writer that saves real files, which must happen before the four steps because the
  // fourth one saves. The file is loaded back below.
  mv::install_autosave();
  mv::WeekEnd last;
  for (int i = 0; i < 4; ++i) last = mv::play_sim_week(*game, opt);
  ASSERT_EQ(game->current_week, 53);
  const mv::WeekResult* week52 = last.results.find(human);
  ASSERT_NE(week52, nullptr);
  EXPECT_DOUBLE_EQ(week52->finance.rent, rent);
  EXPECT_TRUE(week52->year_report);

  // The slot follows the week played: (52 - 1) mod 10.
  mv::LoadedGame loaded = mv::load_game(mv::SAVE_DIR() + "/AUTOSAVE_01.json");
  mv::GameState& g = *loaded.state;
  EXPECT_EQ(g.current_week, 53);
  EXPECT_DOUBLE_EQ(g.players[0]->money, game->players[0]->money);

  mv::set_autosave_writer({});
  const mv::WeekEnd next = mv::play_sim_week(g, opt);
  const mv::WeekResult* week53 = next.results.find(human);
  ASSERT_NE(week53, nullptr);
  EXPECT_DOUBLE_EQ(week53->finance.rent, 0);
  EXPECT_FALSE(week53->year_report);
  // Weeks 49 to 52 come from the file and 53 from the step after loading. A week settled twice
  // would show up as a second 52.
  std::vector<int> stat_weeks;
  for (const auto& s : g.stat_history) stat_weeks.push_back(s.week);
  EXPECT_EQ(stat_weeks, (std::vector<int>{49, 50, 51, 52, 53}));
  std::vector<int> finance_weeks;
  int rent_rows = 0;
  for (const mv::FinanceHistoryEntry& e : g.players[0]->finance_history) {
    finance_weeks.push_back(e.week);
    if (e.rent > 0) ++rent_rows;
  }
  EXPECT_EQ(finance_weeks, (std::vector<int>{49, 50, 51, 52, 53}));
  EXPECT_EQ(rent_rows, 1);
}

// With 501 records the oldest, week 1, drops out. Money is kept to cents (1234.567 becomes
// 1234.57) and reputation to one decimal (12.34 becomes 12.3). Years have 52 weeks: (501 - 1) / 52
// + 1 = 10 in whole numbers.
TEST_F(StatsTest, SnapshotsKeepTheNewest500) {
  mv::Player& p = add_player("ANNA");
  p.money = 1234.567;
  p.reputation = 12.34;
  for (int w = 1; w <= 501; ++w) {
    gs.current_week = w;
    mv::record_week(gs);
  }
  ASSERT_EQ(gs.stat_history.size(), mv::STAT_HISTORY_MAX);
  EXPECT_EQ(gs.stat_history.front().week, 2);
  const mv::PlayerStats* s = gs.stat_history.back().find("ANNA");
  ASSERT_NE(s, nullptr);
  EXPECT_DOUBLE_EQ(s->money, 1234.57);
  EXPECT_DOUBLE_EQ(s->rep, 12.3);
  EXPECT_EQ(gs.stat_history.back().year, 10);

  // The step's snapshot carries the week just played.
  gs.stat_history.clear();
  gs.current_week = 52;
  mv::process_week_end(gs);
  EXPECT_EQ(gs.stat_history.back().week, 52);
  EXPECT_EQ(gs.stat_history.back().year, 1);
  EXPECT_EQ(gs.current_week, 53);
}

// The limit is strict: exactly -2000 plays on, one cent less ends the game. Bankruptcy also goes
// before the win conditions, so a rival who reaches the money goal in the same week is not named
// winner.
TEST_F(StatsTest, BankruptcyBelowMinusTwoThousand) {
  for (const char* win : {"sandbox", "money"}) {
    for (double money : {-2000.00, -2000.01}) {
      mv::GameState g;
      g.win_condition = win;
      g.phase = "playing";
      g.players.push_back(std::make_unique<mv::Player>("ANNA", "#FA4C29", true));
      g.players.push_back(std::make_unique<mv::Player>("RIVAL", "#00DCC8", false));
      g.players[0]->money = money;
      g.players[1]->money = 600000;  // meets "money" in the same week
      mv::check_game_end(g);
      if (money < -2000) {
        EXPECT_EQ(g.phase, "gameover") << win;
        EXPECT_EQ(g._bankrupt_player, "ANNA");
        EXPECT_EQ(g.winner, nullptr);
      } else if (std::string(win) == "money") {
        EXPECT_EQ(g.winner, g.players[1].get());
        EXPECT_FALSE(g._bankrupt_player);
      } else {
        EXPECT_EQ(g.phase, "playing");
      }
    }
  }
}

TEST_F(StatsTest, WinConditionsTestTheHumanFirst) {
  mv::Player& human = add_player("ANNA");
  mv::Player& rival = add_player("RIVAL", false);
  gs.win_condition = "money";
  // Both hold exactly 500000, which shows that reaching the goal is enough and that the human
  // takes a shared week.
  rival.money = 500000;
  human.money = 500000;
  mv::check_game_end(gs);
  EXPECT_EQ(gs.winner, &human);

  struct Case {
    const char* condition;
    // A plain function pointer suffices because the lambdas below capture nothing.
    void (*meet)(mv::Player&);
  };
  for (const Case& c : std::vector<Case>{
           {"headliner", [](mv::Player& p) { p.best_venue = "festival_main"; }},
           {"reputation", [](mv::Player& p) { p.reputation = 95; }},
           {"producer",
            [](mv::Player& p) {
              p.tracks.push_back(std::make_unique<mv::Track>("T", "Techno", 0.5, p.name, 1));
              p.tracks.back()->streams = 1000000;
            }},
       }) {
    mv::GameState g;
    g.win_condition = c.condition;
    g.phase = "playing";
    g.players.push_back(std::make_unique<mv::Player>("ANNA", "#FA4C29", true));
    g.players.push_back(std::make_unique<mv::Player>("RIVAL", "#00DCC8", false));
    // The check runs once before the goal is met, to show that a new player does not already
    // satisfy it, and again after the rival meets it.
    mv::check_game_end(g);
    EXPECT_EQ(g.phase, "playing") << c.condition;
    c.meet(*g.players[1]);
    mv::check_game_end(g);
    EXPECT_EQ(g.winner, g.players[1].get()) << c.condition;
    EXPECT_EQ(g.phase, "gameover") << c.condition;
  }
}

// The step of week 519 moves the counter to 520 and the game goes on. The next step moves it to
// 521, and that ends it.
TEST_F(StatsTest, TimeEndsTheGameAfterWeek520) {
  add_player("ANNA");
  add_player("RIVAL", false);
  gs.win_condition = "time";
  gs.current_week = 519;
  mv::process_week_end(gs);
  EXPECT_EQ(gs.phase, "playing");
  EXPECT_EQ(gs.winner, nullptr);
  mv::process_week_end(gs);  // the step of week 520
  EXPECT_EQ(gs.current_week, 521);
  EXPECT_EQ(gs.phase, "gameover");
  ASSERT_NE(gs.winner, nullptr);
  for (const auto& p : gs.players) EXPECT_GE(mv::time_score(*gs.winner), mv::time_score(*p));
}

TEST_F(StatsTest, TimeScoreFavoursReputation) {
  mv::Player& a = add_player("ANNA");
  mv::Player& b = add_player("RIVAL", false);
  a.reputation = 51;
  b.reputation = 50;
  // A reputation point is worth 100 score points and 100 money is worth one, so a lead of one
  // reputation point still beats 9999 more money.
  b.money = a.money + 9999;  // 99.99 points against 100
  EXPECT_GT(mv::time_score(a), mv::time_score(b));
}

TEST_F(StatsTest, TimeWinnerHasTheBestScoreAndTiesGoToTheFirst) {
  mv::Player& a = add_player("ANNA");
  mv::Player& b = add_player("RIVAL", false);
  gs.win_condition = "time";
  gs.current_week = 521;
  a.reputation = b.reputation = 40;
  mv::check_game_end(gs);
  EXPECT_EQ(gs.winner, &a);
  // The first check ended the game, so the phase is put back before the scores are judged again.
  // One more reputation point is enough to overturn the tie.
  gs.phase = "playing";
  b.reputation = 41;
  mv::check_game_end(gs);
  EXPECT_EQ(gs.winner, &b);
}

}  // namespace

// The statistics charts label whole weeks only, each once, with at most eight steps.
TEST_F(StatsTest, WeekAxisStepLabelsEachWeekOnce) {
  struct Case {
    int first, last, step;
  };
  // The pairs sit on the edges of the limit of eight. Weeks 1 to 9 span 8 and keep step 1, while 1
  // to 10 span 9 and need 2. Weeks 1 to 41 fit eight steps of 5, but 1 to 42 give 41 / 5 = 8.2 and
  // go to 10. The last pair is reversed and gets step 1.
  const Case cases[] = {{1, 1, 1},  {1, 2, 1},   {1, 9, 1},   {1, 10, 2},    {3, 19, 2},
                        {1, 41, 5}, {1, 42, 10}, {1, 81, 10}, {1, 520, 100}, {9, 4, 1}};
  for (const Case& c : cases) {
    const int step = mv::week_axis_step(c.first, c.last);
    EXPECT_EQ(step, c.step) << c.first << ".." << c.last;
    // The max turns a reversed range into a span of 0. The division drops the remainder, so 1 to
    // 42 at step 5 would pass here; the exact comparison above is what catches it.
    EXPECT_LE((std::max(c.last, c.first) - c.first) / step, 8) << c.first << ".." << c.last;
  }
}
