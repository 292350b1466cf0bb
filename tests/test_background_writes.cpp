// Files written in the background: the newest content of a file wins whatever the
// order of the writes, the weekly step hands its autosave and its running highscore
// row over instead of waiting for the disk, and everything lands once finished.
#include <QFileInfo>
#include <condition_variable>
#include <mutex>
#include <string>

#include "base/background_writes.h"
#include "base/json_io.h"
#include "base/rng.h"
#include "data/player.h"
#include "systems/career/highscores.h"
#include "systems/game_state.h"
#include "systems/save/save_files.h"
#include "systems/week/sim_driver.h"
#include "systems/week/stats.h"
#include "systems/week/weekly_step.h"
#include "test_support.h"

namespace {

using mv::Json;

bool exists(const std::string& path) { return QFileInfo::exists(QString::fromStdString(path)); }

std::string text_of(const std::string& path) {
  std::string out;
  mv::read_file(path, out);
  return out;
}

// Holds the writer thread inside a write until released, so a test can see what a
// caller does while the disk is busy.
class WriterGate {
 public:
  explicit WriterGate(const std::string& path) {
    mv::write_file_behind(path, "gate", [this](bool, const std::string&) {
      std::unique_lock lock(m_);
      entered_ = true;
      cv_.notify_all();
      cv_.wait(lock, [this] { return open_; });
      left_ = true;
      cv_.notify_all();
    });
    std::unique_lock lock(m_);
    cv_.wait(lock, [this] { return entered_; });
  }
  // Waits until the writer has left the gate, which lives on the caller's stack.
  ~WriterGate() {
    std::unique_lock lock(m_);
    open_ = true;
    cv_.notify_all();
    cv_.wait(lock, [this] { return left_; });
  }
  void open() {
    std::lock_guard lock(m_);
    open_ = true;
    cv_.notify_all();
  }

 private:
  std::mutex m_;
  std::condition_variable cv_;
  bool entered_ = false, open_ = false, left_ = false;
};

class BackgroundWritesTest : public mvtest::CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    mv::set_background_writes(true);
  }
  void TearDown() override {
    mv::set_background_writes(false);  // finishes every write before the home goes
    mv::set_autosave_writer({});
    mv::set_highscore_write_interval_ms(1000);
  }
};

TEST_F(BackgroundWritesTest, TheNewestContentOfAFileWins) {
  const std::string a = home() + "/a.json", b = home() + "/sub/b.json";
  {
    WriterGate gate(home() + "/gate.txt");
    mv::write_file_behind(a, "1");
    mv::write_file_behind(b, "x");
    mv::write_file_behind(a, "2");  // replaces the waiting "1"
    EXPECT_FALSE(exists(a));        // nothing written while the writer is busy
  }
  mv::finish_background_writes();
  EXPECT_EQ(text_of(a), "2");
  EXPECT_EQ(text_of(b), "x");

  // A file written at once after one handed over waits for it: the later content stays.
  std::string error;
  {
    WriterGate gate(home() + "/gate.txt");
    mv::write_file_behind(a, "3");
    std::thread opener([&gate] { gate.open(); });
    EXPECT_TRUE(mv::write_file_atomic(a, "4", &error)) << error;
    opener.join();
  }
  mv::finish_background_writes();
  EXPECT_EQ(text_of(a), "4");
}

TEST_F(BackgroundWritesTest, AScopeHandsJsonWritesOverOnlyWhileSwitchedOn) {
  const std::string path = home() + "/doc.json";
  {
    WriterGate gate(home() + "/gate.txt");
    mv::WritesBehind behind;
    EXPECT_TRUE(mv::write_json_file(path, Json{{"n", 1}}));
    EXPECT_FALSE(exists(path));
  }
  mv::finish_background_writes();
  EXPECT_EQ(mv::read_json_file(path)["n"], 1);

  mv::set_background_writes(false);
  mv::WritesBehind behind;
  EXPECT_TRUE(mv::write_json_file(path, Json{{"n", 2}}));
  EXPECT_EQ(mv::read_json_file(path)["n"], 2);  // at once
  std::string error;
  EXPECT_FALSE(mv::write_json_file(home() + "/" + std::string(300, 'x') + ".json", Json{}, {}, &error));
  EXPECT_FALSE(error.empty());  // and its failure reported, as without a scope
}

// The weekly step neither writes its autosave nor its running highscore row while the
// disk is busy; both land complete once the writer is free.
TEST_F(BackgroundWritesTest, TheWeeklyStepDoesNotWaitForTheDisk) {
  mv::SimOptions opt;
  opt.rivals = 1;
  auto gs = mv::new_sim_game(opt);
  mv::set_highscore_write_interval_ms(0);
  mv::install_autosave();
  const std::string slot = mv::SAVE_DIR() + "/AUTOSAVE_03.json";
  {
    WriterGate gate(home() + "/gate.txt");
    for (int i = 0; i < 4; ++i) mv::play_sim_week(*gs, opt);
    EXPECT_FALSE(exists(slot));
    EXPECT_FALSE(exists(mv::highscore_file_path()));
    // The table in memory already holds the running row.
    const auto rows = mv::load_highscores();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].condition, "laufend");
  }
  mv::finish_background_writes();
  mv::LoadedGame loaded = mv::load_game(slot);
  EXPECT_EQ(loaded.state->current_week, 5);
  EXPECT_DOUBLE_EQ(loaded.state->players[0]->money, gs->players[0]->money);
  const Json table = mv::read_json_file(mv::highscore_file_path());
  ASSERT_EQ(table["entries"].size(), 1u);
  EXPECT_EQ(table["entries"][0]["score"], mv::calc_score(*gs->players[0]));
}

// A final row saved while a running row is still on its way is not overwritten by it.
TEST_F(BackgroundWritesTest, AFinalRowIsNeverOverwrittenByAnOlderRunningOne) {
  mv::GameState gs;
  mv::Player p("DJ", "#FA4C29");
  mv::set_highscore_write_interval_ms(0);
  {
    WriterGate gate(home() + "/gate.txt");
    mv::save_running_highscore(p, gs);
    p.reputation = 50;
    std::thread opener([&gate] { gate.open(); });
    mv::save_highscore(p, gs, "money");
    opener.join();
  }
  mv::finish_background_writes();
  const Json table = mv::read_json_file(mv::highscore_file_path());
  ASSERT_EQ(table["entries"].size(), 2u);
  EXPECT_EQ(table["entries"][0]["condition"], "money");
  EXPECT_EQ(mv::load_highscores().size(), 2u);
}

}  // namespace
