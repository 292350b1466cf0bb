#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "base/rng.h"
#include "systems/music/catalog.h"

namespace {

// 80x80 PNG covers in Base64, a few different ones, about the size real covers have.
std::vector<std::string> make_covers(int n) {
  std::vector<std::string> out;
  mv::LocalRng gen(7);
  for (int i = 0; i < n; ++i) {
    QImage img(80, 80, QImage::Format_RGB888);
    for (int y = 0; y < 80; ++y)
      for (int x = 0; x < 80; ++x)
        img.setPixelColor(x, y,
                          QColor((x * 3 + i * 17) % 256, (y * 3 + i * 29) % 256,
                                 static_cast<int>(gen.randint(0, 63)) + (x + y) % 192));
    QByteArray png;
    QBuffer buf(&png);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    out.push_back(png.toBase64().toStdString());
  }
  return out;
}

void write_big_catalog(int entries) {
  static const char* styles[] = {"Techno",  "Dark Techno", "House",  "Deep House",     "Techno (Peak Time)",
                                 "Ambient", "Drum & Bass", "Trance", "Minimal Techno", "Electro"};
  const auto covers = make_covers(16);
  mv::LocalRng gen(42);
  mv::MusicCatalog c;
  c.source = "local_scan";
  c.scan_dir = "/home/player/Music";
  for (int i = 0; i < entries; ++i) {
    mv::LibraryEntry e;
    e.title = "Track Nummer " + std::to_string(i);
    e.artist = "Künstler " + std::to_string(i % 700);
    e.label = "Label " + std::to_string(i % 90);
    e.year = std::to_string(1995 + i % 30);
    e.style = styles[i % 10];
    e.genre = "Electronic";
    e.bpm = 120.0 + static_cast<double>(i % 40);
    e.energy = 0.7;
    e.hype = 0.8;
    e.price = 9.99;
    e.have = 0;
    e.want = 0;
    e.cover_b64 = covers[static_cast<size_t>(i) % covers.size()];
    e.id = std::to_string(10000000 + i);
    e.keep_core_keys();
    c.entries.push_back(std::move(e));
  }
  c.total_files = entries;
  c.total_found = entries;
  c.bpm_from_tag = entries;
  c.bpm_estimated = 0;
  c.skipped = 0;
  if (!mv::save_catalog(c)) std::abort();
}

// Loading a 10,000-entry catalog with covers once, then 1,000 queries as the record
// store, the rivals and the genre list make them. The queries share the one parse.
void BM_CatalogQueries(benchmark::State& state) {
  static bool written = false;
  if (!written) {
    write_big_catalog(10000);
    written = true;
  }
  const std::vector<std::string> queries = {"", "", "künstler 12", "track nummer 99", "deep", "xyz"};
  const std::vector<std::string> styles = {"", "Alle Styles", "techno", "House", "Ambient"};
  double load_s = 0, query_s = 0;
  for (auto _ : state) {
    mv::forget_catalog_cache();  // each round loads the file once
    auto t0 = std::chrono::steady_clock::now();
    auto first = mv::load_catalog();
    auto t1 = std::chrono::steady_clock::now();
    if (!first || first->entries.size() != 10000) {
      state.SkipWithError("catalog did not load");
      break;
    }
    size_t got = 0;
    for (int q = 0; q < 1000; ++q) {
      if (q % 100 == 0) {
        got += mv::get_catalog_genres().size();
        got += static_cast<size_t>(mv::catalog_info()->total);
      } else {
        got += mv::get_catalog_tracks(50, queries[static_cast<size_t>(q) % queries.size()],
                                      styles[static_cast<size_t>(q) % styles.size()])
                   .size();
      }
    }
    query_s += std::chrono::duration<double>(std::chrono::steady_clock::now() - t1).count();
    load_s += std::chrono::duration<double>(t1 - t0).count();
    if (mv::load_catalog() != first) {
      state.SkipWithError("a query parsed the catalog again");
      break;
    }
    benchmark::DoNotOptimize(got);
  }
  state.SetItemsProcessed(state.iterations() * 1000);
  const double n = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
  state.counters["file_MB"] = static_cast<double>(QFileInfo(QString::fromStdString(mv::CATALOG_PATH())).size()) / 1e6;
  state.counters["load_ms"] = load_s / n * 1e3;
  state.counters["query_us"] = query_s / n / 1000.0 * 1e6;
}
BENCHMARK(BM_CatalogQueries)->Unit(benchmark::kMillisecond);

}  // namespace
