// Local highscore table: score formula, the best twenty, one row per running
// career, tolerant reading and the escaped file.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <cstdlib>
#include <optional>

#include "base/background_writes.h"
#include "base/json_io.h"
#include "data/player.h"
#include "systems/career/highscores.h"
#include "systems/game_state.h"
#include "test_support.h"

using namespace mv;

class HighscoresTest : public mvtest::CoreTest {
 protected:
  void TearDown() override { set_highscore_write_interval_ms(1000); }
  static Json entry(const std::string& name, int64_t score) {
    return Json{{"name", name}, {"score", score}, {"condition", "laufend"}, {"career", "old-" + name}};
  }
  void write_table(const Json& entries) {
    write_text(home() + "/.morvanedyn/highscores.json", dump_json(Json{{"entries", entries}}));
  }
  static Json file() { return read_json_file(highscore_file_path()); }
};

TEST_F(HighscoresTest, ScoreOfANewPlayerAndOfACareer) {
  Player p("DJ", "#FA4C29");
  EXPECT_EQ(calc_score(p), 5025);  // 50 fans x 0.5 + reputation 5 x 1000

  p.fans_social = 951;        // 1001 fans: 500.5
  p.total_earned = 12345.67;  // 123.4567
  p.reputation = 12.5;        // 12500
  p.gigs_played = 3;          // 150
  p.tracks.push_back(std::make_unique<Track>("T", "Techno", 0.5, p.name, 1));
  p.tracks.back()->streams = 4999;  // 4.999
  EXPECT_EQ(calc_score(p), 13278);  // 13278.9557 cut to its whole part
}

TEST_F(HighscoresTest, FirstSaveCreatesFolderAndFile) {
  ASSERT_FALSE(QFileInfo::exists(QString::fromStdString(home() + "/.morvanedyn")));
  EXPECT_TRUE(load_highscores().empty());
  EXPECT_TRUE(QFileInfo(QString::fromStdString(home() + "/.morvanedyn")).isDir());

  GameState gs;
  gs.current_week = 60;
  Player p("DJ", "#FA4C29");
  p.money = 1234.567;
  p.reputation = 5.04;
  HighscoreEntry row = save_highscore(p, gs, "laufend");
  EXPECT_EQ(row.score, 5065);
  EXPECT_DOUBLE_EQ(row.money, 1234.57);
  EXPECT_DOUBLE_EQ(row.rep, 5.0);
  EXPECT_EQ(row.years, 2);
  EXPECT_EQ(row.condition, "laufend");
  EXPECT_EQ(row.date, QDate::currentDate().toString("dd.MM.yyyy").toStdString());
  ASSERT_EQ(row.date.size(), 10u);
  EXPECT_EQ(row.date[2], '.');

  Json j = file();
  ASSERT_EQ(jarr(j, "entries").size(), 1u);
  EXPECT_EQ(jstr(j["entries"][0], "name"), "DJ");
}

TEST_F(HighscoresTest, TableKeepsTheBestTwenty) {
  Json rows = Json::array();
  for (int i = 0; i < 20; ++i) rows.push_back(entry("P" + std::to_string(i), 10000 + i));
  write_table(rows);

  GameState gs;
  Player low("Low", "#FA4C29");
  low.reputation = 0;
  low.fans_local = 19998;  // 9999
  HighscoreEntry row = save_highscore(low, gs, "laufend");
  EXPECT_EQ(row.score, 9999);  // returned although it did not make the table
  auto table = load_highscores();
  ASSERT_EQ(table.size(), 20u);
  EXPECT_EQ(table.front().score, 10019);
  EXPECT_EQ(table.back().score, 10000);

  Player high("High", "#FA4C29");
  high.reputation = 10.0;  // 10025
  save_highscore(high, gs, "laufend");
  table = load_highscores();
  ASSERT_EQ(table.size(), 20u);
  EXPECT_EQ(table.back().score, 10001);  // the weakest row made room
  EXPECT_EQ(std::count_if(table.begin(), table.end(), [](const auto& e) { return e.name == "High"; }), 1);
}

TEST_F(HighscoresTest, RunningCareerKeepsOneRowUpdatedInPlace) {
  Json rows = Json::array();
  for (int i = 0; i < 19; ++i) rows.push_back(entry("Other" + std::to_string(i), 1000 + i));
  write_table(rows);

  set_highscore_write_interval_ms(60000);
  GameState gs;
  Player p("DJ", "#FA4C29");
  for (int week = 1; week <= 30; ++week) {  // a long game whose score grows every week
    gs.current_week = week;
    p.reputation = 5 + week;
    save_highscore(p, gs, "laufend");
  }
  // Only the first week reached the file at once; the latest row waits in memory.
  EXPECT_EQ(jint(file()["entries"][0], "score"), 6025);
  auto table = load_highscores();
  EXPECT_EQ(jint(file()["entries"][0], "score"), 35025);
  ASSERT_EQ(table.size(), 20u);  // the other games are all still there
  EXPECT_EQ(table.front().name, "DJ");
  EXPECT_EQ(table.front().score, 35025);
  EXPECT_EQ(std::count_if(table.begin(), table.end(), [](const auto& e) { return e.name == "DJ"; }), 1);

  // The same name in another game is another career with a row of its own.
  GameState other;
  Player again("DJ", "#FA4C29");
  save_highscore(again, other, "laufend");
  table = load_highscores();
  EXPECT_EQ(std::count_if(table.begin(), table.end(), [](const auto& e) { return e.name == "DJ"; }), 2);
  EXPECT_NE(highscore_career_key(p, gs), highscore_career_key(again, other));
}

// A game keeps its row by its id, not by where it lives in memory: one game
// after another at the same address (load a save, then another with the same
// player name) keeps a row for each, and a game saved and loaded again goes on
// in its own row.
TEST_F(HighscoresTest, GamesAtTheSameAddressKeepTheirOwnRows) {
  set_highscore_write_interval_ms(0);
  std::optional<GameState> slot;
  Player p("DJ", "#FA4C29");
  slot.emplace();
  const GameState* first = &*slot;
  slot->current_week = 10;
  const std::string first_id = slot->game_id;
  save_highscore(p, *slot, "laufend");
  slot.reset();
  slot.emplace();
  ASSERT_EQ(&*slot, first);
  EXPECT_NE(slot->game_id, first_id);
  slot->current_week = 20;  // further on than the first game
  p.reputation = 40;
  save_highscore(p, *slot, "laufend");
  auto table = load_highscores();
  EXPECT_EQ(std::count_if(table.begin(), table.end(), [](const auto& e) { return e.name == "DJ"; }), 2);

  // The first game loaded again (its id read from its save) updates its own row.
  slot.reset();
  slot.emplace();
  slot->game_id = first_id;
  slot->current_week = 11;
  p.reputation = 7;
  save_highscore(p, *slot, "laufend");
  table = load_highscores();
  EXPECT_EQ(std::count_if(table.begin(), table.end(), [](const auto& e) { return e.name == "DJ"; }), 2);
}

TEST_F(HighscoresTest, BrokenOrOddFilesCountAsEmpty) {
  write_text(home() + "/.morvanedyn/highscores.json", "{not json");
  EXPECT_TRUE(load_highscores().empty());
  GameState gs;
  Player p("DJ", "#FA4C29");
  save_highscore(p, gs, "laufend");
  EXPECT_EQ(load_highscores().size(), 1u);  // a new table took the broken one's place

  write_text(highscore_file_path(), R"({"entries": {"a": 1}})");
  EXPECT_TRUE(load_highscores().empty());
  write_text(highscore_file_path(), R"({"entries": [3, "x", {"name": "Ok", "score": "high"}]})");
  auto rows = load_highscores();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].name, "Ok");
  EXPECT_EQ(rows[0].score, 0);
}

TEST_F(HighscoresTest, NonAsciiNamesAreEscapedAndReadBackUnchanged) {
  GameState gs;
  Player p("Jürgen Ñandú 🎧", "#FA4C29");
  save_highscore(p, gs, "laufend");
  std::string raw;
  ASSERT_TRUE(read_file(highscore_file_path(), raw));
  for (unsigned char c : raw) ASSERT_LT(c, 0x80) << "file is not plain ASCII";
  EXPECT_NE(raw.find("J\\u00fcrgen"), std::string::npos);
  EXPECT_NE(raw.find("\n  \""), std::string::npos);  // indented by two
  EXPECT_EQ(load_highscores().at(0).name, "Jürgen Ñandú 🎧");
}

TEST_F(HighscoresTest, WriteFailureReachesTheCaller) {
  // A folder where the file should be: the table cannot be written.
  QDir().mkpath(QString::fromStdString(highscore_file_path()));
  GameState gs;
  Player p("DJ", "#FA4C29");
  EXPECT_THROW(save_highscore(p, gs, "laufend"), std::runtime_error);
}

// One bad byte must not cost the player the table: a file that could not be read is
// kept aside under a new name before the new table is written.
TEST_F(HighscoresTest, UnreadableTableIsKeptAsideBeforeANewOneIsWritten) {
  struct Case {
    const char* what;
    std::string text;
  };
  const Case cases[] = {
      {"trailing comma", R"({"entries": [{"name": "Best", "score": 99999, "condition": "Ruhm"},]})"},
      {"a list, not a table", R"([{"name": "Best", "score": 99999}])"},
      {"entries not a list", R"({"entries": {"Best": 99999}})"},
      {"nested beyond the limit", std::string(300, '[') + std::string(300, ']')},
  };
  set_highscore_write_interval_ms(0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QDir(QString::fromStdString(home() + "/.morvanedyn")).removeRecursively();
    const std::string path = highscore_file_path();
    write_text(path, c.text);
    EXPECT_TRUE(load_highscores().empty());
    GameState gs;
    Player p("DJ", "#FA4C29");
    testing::internal::CaptureStdout();
    save_highscore(p, gs, "laufend");
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("[Highscore]"), std::string::npos) << out;

    std::string kept;
    ASSERT_TRUE(read_file(path + ".broken", kept));
    EXPECT_EQ(kept, c.text);  // byte for byte
    ASSERT_EQ(load_highscores().size(), 1u);
    EXPECT_EQ(load_highscores()[0].name, "DJ");

    // Later writes find a readable table and keep nothing more aside.
    p.reputation = 9;
    save_highscore(p, gs, "laufend");
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(path + ".broken.1")));
  }
}

// A running row waits in memory; a file broken on disk meanwhile is kept aside too.
TEST_F(HighscoresTest, FileBrokenWhileARowWaitsIsKeptAside) {
  set_highscore_write_interval_ms(60000);
  GameState gs;
  Player p("DJ", "#FA4C29");
  save_highscore(p, gs, "laufend");
  p.reputation = 20;
  save_highscore(p, gs, "laufend");  // within the write interval: waits
  const std::string path = highscore_file_path();
  write_text(path, R"({"entries": [{"name": "Hand", "score": 1},]})");
  flush_highscores();
  std::string kept;
  ASSERT_TRUE(read_file(path + ".broken", kept));
  EXPECT_NE(kept.find("Hand"), std::string::npos);
  const auto rows = load_highscores();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].rep, 20.0);
}

// Run in a process of its own by ARowStillWaitingIsWrittenWhenTheProgramEnds: two weeks
// of a career go into the table in MORVANE_TEST_SCORES_HOME, the second one waits, and
// the program ends without anyone flushing the table.
TEST(HighscoresAtExit, LeavesARowWaiting) {
  const QByteArray home = qgetenv("MORVANE_TEST_SCORES_HOME");
  if (home.isEmpty()) GTEST_SKIP() << "run by ARowStillWaitingIsWrittenWhenTheProgramEnds";
  setenv("HOME", home.constData(), 1);
  set_background_writes(qgetenv("MORVANE_TEST_SCORES_BEHIND") == "1");
  set_highscore_write_interval_ms(60000);
  GameState gs;
  Player p("Jürgen", "#FA4C29");
  save_running_highscore(p, gs);
  gs.current_week = 60;
  p.reputation = 20;
  save_running_highscore(p, gs);  // within the write interval: waits
}

// The row of the last week is not lost when the program ends by another way than the
// window's own end (which flushes the table): whatever the order in which the
// program's long-lived objects go, the row reaches the file whole.
TEST_F(HighscoresTest, ARowStillWaitingIsWrittenWhenTheProgramEnds) {
  for (const char* behind : {"0", "1"}) {
    QFile::remove(QString::fromStdString(highscore_file_path()));
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("MORVANE_TEST_SCORES_HOME", QString::fromStdString(home()));
    env.insert("MORVANE_TEST_SCORES_BEHIND", behind);
    child.setProcessEnvironment(env);
    child.start(QFile::symLinkTarget("/proc/self/exe"), {"--gtest_filter=HighscoresAtExit.LeavesARowWaiting"});
    ASSERT_TRUE(child.waitForFinished(60000)) << "in the background: " << behind;
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << "in the background: " << behind;
    EXPECT_EQ(child.exitCode(), 0) << child.readAllStandardError().toStdString();

    const Json rows = jarr(file(), "entries");
    ASSERT_EQ(rows.size(), 1u) << "in the background: " << behind;
    EXPECT_EQ(jstr(rows[0], "name"), "Jürgen");
    EXPECT_EQ(jint(rows[0], "score"), 20025);  // the waiting week, not the first one
    EXPECT_EQ(jint(rows[0], "years"), 2);
    EXPECT_EQ(jstr(rows[0], "condition"), "laufend");
  }
}
