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
#include "systems/save/backup_archive.h"

namespace {

// An entry made as it is deflated: `head`, `size` times `fill`, then `tail`.
struct Made {
  zip_uint64_t size = 0, at = 0;
  char fill = 0;
  std::string head, tail;
  zip_uint64_t whole() const { return head.size() + size + tail.size(); }
};

zip_int64_t made_source(void* state, void* data, zip_uint64_t len, zip_source_cmd_t cmd) {
  auto* m = static_cast<Made*>(state);
  switch (cmd) {
    case ZIP_SOURCE_OPEN:
      m->at = 0;
      return 0;
    case ZIP_SOURCE_READ: {
      auto* out = static_cast<char*>(data);
      zip_uint64_t n = 0;
      while (n < len && m->at < m->whole()) {
        const zip_uint64_t at = m->at;
        zip_uint64_t step = 0;
        if (at < m->head.size()) {
          step = std::min(len - n, m->head.size() - at);
          std::memcpy(out + n, m->head.data() + at, step);
        } else if (at < m->head.size() + m->size) {
          step = std::min(len - n, m->head.size() + m->size - at);
          std::memset(out + n, m->fill, step);
        } else {
          const zip_uint64_t in_tail = at - m->head.size() - m->size;
          step = std::min(len - n, m->tail.size() - in_tail);
          std::memcpy(out + n, m->tail.data() + in_tail, step);
        }
        n += step;
        m->at += step;
      }
      return static_cast<zip_int64_t>(n);
    }
    case ZIP_SOURCE_CLOSE:
      return 0;
    case ZIP_SOURCE_STAT: {
      auto* st = static_cast<zip_stat_t*>(data);
      zip_stat_init(st);
      st->size = m->whole();
      st->valid |= ZIP_STAT_SIZE;
      return sizeof(zip_stat_t);
    }
    case ZIP_SOURCE_FREE:
      delete m;
      return 0;
    case ZIP_SOURCE_SUPPORTS:
      return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                            ZIP_SOURCE_FREE, -1);
    default:
      return -1;
  }
}

bool make_zip(const std::string& path, const std::vector<std::pair<std::string, Made>>& entries) {
  int err = 0;
  zip_t* za = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
  if (!za) return false;
  for (const auto& [name, made] : entries) {
    zip_source_t* src = zip_source_function(za, made_source, new Made(made));
    const zip_int64_t idx = zip_file_add(za, name.c_str(), src, ZIP_FL_ENC_UTF_8);
    if (idx < 0) {
      zip_discard(za);
      return false;
    }
    zip_set_file_compression(za, static_cast<zip_uint64_t>(idx), ZIP_CM_DEFLATE, 1);
  }
  return zip_close(za) == 0;
}

// The highest memory this process held since the last reset, in MB; a reset first
// when asked.
double peak_mb(bool reset) {
  if (reset) {
    QFile clear("/proc/self/clear_refs");
    if (clear.open(QIODevice::WriteOnly)) clear.write("5");
  }
  QFile status("/proc/self/status");
  if (!status.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').first().toDouble() / 1024;
  return 0;
}

void run_import(benchmark::State& state, const std::vector<std::pair<std::string, Made>>& entries, bool want_ok) {
  mvbench::ScopedHome home;
  const std::string zip_path = home.path() + "/backup.zip";
  if (!make_zip(zip_path, entries)) {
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
