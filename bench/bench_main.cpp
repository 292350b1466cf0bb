#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>
#include <cstdlib>

#include "base/background_writes.h"
#include "base/paths.h"
#include "services/crash_hook.h"

// Benchmarks run offscreen with a throw-away HOME, like the tests, on the game's own
// application object, and write the files nobody waits for in the background, like
// the program.
int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QTemporaryDir home;
  setenv("HOME", home.path().toUtf8().constData(), 1);
  mv::set_userdata_dir_override(home.path().toStdString() + "/userdata");
  mv::set_background_writes(true);
  mv::MorvaneApplication app(argc, argv);
  ::benchmark::Initialize(&argc, argv);
  ::benchmark::RunSpecifiedBenchmarks();
  ::benchmark::Shutdown();
  mv::finish_background_writes();
  return 0;
}
