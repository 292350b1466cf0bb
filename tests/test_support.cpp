#include "test_support.h"

#include <QDir>
#include <QFileInfo>
#include <cstdlib>
#include <fstream>

#include "base/lang.h"
#include "base/paths.h"
#include "base/rng.h"
#include "data/tables.h"
#include "systems/week/balance.h"

namespace mvtest {

void CoreTest::SetUp() {
  dir_ = std::make_unique<QTemporaryDir>();
  ASSERT_TRUE(dir_->isValid());
  home_ = dir_->path().toStdString() + "/home";
  userdata_ = dir_->path().toStdString() + "/userdata";
  QDir().mkpath(QString::fromStdString(home_));
  QDir().mkpath(QString::fromStdString(userdata_));
  setenv("HOME", home_.c_str(), 1);
  mv::set_userdata_dir_override(userdata_);
  mv::rng().seed(12345);
  mv::load_language("de");
  // The balance table is process-wide and a new game or load changes it; every test
  // starts from the normal values, whatever ran before it in the same process.
  mv::BALANCE() = mv::BalanceValues{};
  // Tracks count from 1, as in a fresh process (a seeded game depends on it).
  mv::Track::restart_serials_for_tests();
}

void CoreTest::write_text(const std::string& path, const std::string& text) {
  QDir().mkpath(QFileInfo(QString::fromStdString(path)).absolutePath());
  std::ofstream out(path, std::ios::binary);
  out << text;
}

void OnePlayerTest::SetUp() {
  CoreTest::SetUp();
  gs.players.push_back(std::make_unique<mv::Player>(name_, mv::pal::ORANGE));
  p = gs.players.back().get();
}

}  // namespace mvtest
