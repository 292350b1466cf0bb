// Importing hostile backups: an archive of a few hundred kilobytes whose catalog is one
// text of 500 MB, and one of about a megabyte holding four videos of 250 MB of zeros.
// The first is refused as soon as the text passes a catalog's bound; the second is
// inflated piece by piece into files beside the slots. The counter peak_mb is how much
// more memory the process held at the import's peak than before it.
#include <benchmark/benchmark.h>
#include <zip.h>

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "bench_shell.h"
#include "made_archive.h"
#include "systems/save/backup_archive.h"

namespace {

using Made = mvtest::MadeEntry;
using mvtest::make_made_zip;

double peak_mb(bool reset) { return mvtest::peak_memory_mb(reset); }

void run_import(benchmark::State& state, const std::vector<std::pair<std::string, Made>>& entries, bool want_ok) {
  mvbench::ScopedHome home;
  const std::string zip_path = home.path() + "/backup.zip";
  if (!make_made_zip(zip_path, entries)) {
    state.SkipWithError("archive not made");
    return;
  }
  const mv::BackupPaths paths = mv::backup_paths();
  double grew = 0;
  for (auto _ : state) {
    const double base = peak_mb(true);
    auto in = std::make_unique<mv::BackupContents>(mv::read_backup(zip_path, paths));
    grew = std::max(grew, peak_mb(false) - base);
    state.PauseTiming();
    if (in->ok != want_ok) state.SkipWithError(in->ok ? "accepted" : in->error.c_str());
    in.reset();  // its files go with it
    state.ResumeTiming();
  }
  state.counters["peak_mb"] = grew;
  state.counters["archive_kb"] = static_cast<double>(QFileInfo(QString::fromStdString(zip_path)).size()) / 1024;
}

void BM_BackupImportCatalogOfOneHugeText(benchmark::State& state) {
  run_import(state,
             {{"morvane_catalog.json", {zip_uint64_t{500} << 20, 0, '0', R"({"entries": [{"title": ")", R"("}]})"}}},
             false);
}
BENCHMARK(BM_BackupImportCatalogOfOneHugeText)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_BackupImportFourLargeVideos(benchmark::State& state) {
  std::vector<std::pair<std::string, Made>> entries{{"custom_clubs.json", {0, 0, 0, "[]", ""}}};
  for (int i = 1; i <= 4; ++i)
    entries.push_back({"assets/ingame/venue_" + std::to_string(i) + ".mp4", {zip_uint64_t{250} << 20, 0, 0, "", ""}});
  run_import(state, entries, true);
}
BENCHMARK(BM_BackupImportFourLargeVideos)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
