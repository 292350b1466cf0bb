#pragma once
// Shared fixtures: a seeded generator and a temporary HOME / user-data directory.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <memory>
#include <string>
#include <vector>

#include "base/json_io.h"
#include "data/player.h"
#include "systems/game_state.h"

namespace mvtest {

// Records of type T from their saved form, a JSON list.
template <class T>
std::vector<T> records_from(const mv::Json& list) {
  std::vector<T> out;
  for (const mv::Json& j : list) out.push_back(j.get<T>());
  return out;
}

// Creates a fresh temporary HOME and user-data directory for one test, seeds the
// process-wide generator and resets the process-wide balance table.
class CoreTest : public ::testing::Test {
 protected:
  void SetUp() override;
  std::string home() const { return home_; }
  std::string userdata() const { return userdata_; }
  // Writes a text file (creating folders).
  static void write_text(const std::string& path, const std::string& text);

 private:
  std::unique_ptr<QTemporaryDir> dir_;
  std::string home_, userdata_;
};

// A game with one human player in the game's orange, `p`, added before the test's
// own set-up (which sets the phase, the week and whatever else the test needs).
class OnePlayerTest : public CoreTest {
 protected:
  explicit OnePlayerTest(std::string name = "ANNA") : name_(std::move(name)) {}
  void SetUp() override;
  mv::GameState gs;
  mv::Player* p = nullptr;

 private:
  std::string name_;
};

// How many of the notes have exactly this text.
template <class Note>
int count_notes(const std::vector<Note>& notes, const std::string& text) {
  int n = 0;
  for (const auto& e : notes) n += e.text == text;
  return n;
}

}  // namespace mvtest
