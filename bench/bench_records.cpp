#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QImage>
#include <string>
#include <vector>

#include "base/rng.h"
#include "data/player.h"
#include "systems/economy/record_actions.h"
#include "systems/economy/store_covers.h"
#include "systems/music/catalog.h"

namespace {

// A 10,000-entry catalog whose entries carry 200 different 80 x 80 PNG covers.
void write_store_catalog() {
  std::vector<std::string> covers;
  mv::LocalRng gen(11);
  for (int i = 0; i < 200; ++i) {
    QImage img(80, 80, QImage::Format_RGB888);
    for (int y = 0; y < 80; ++y)
      for (int x = 0; x < 80; ++x)
        img.setPixelColor(x, y,
                          QColor((x * 5 + i * 13) % 256, (y * 3 + i * 7) % 256, static_cast<int>(gen.randint(0, 255))));
    QByteArray png;
    QBuffer buf(&png);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    covers.push_back(png.toBase64().toStdString());
  }
  mv::MusicCatalog c;
  c.source = "local_scan";
  for (int i = 0; i < 10000; ++i) {
    mv::LibraryEntry e;
    e.title = "Platte " + std::to_string(i);
    e.artist = "Künstlerin " + std::to_string(i % 900);
    e.style = i % 3 ? "Techno" : "House";
    e.hype = 0.6;
    e.price = 1.99;
    e.cover_b64 = covers[static_cast<size_t>(i) % covers.size()];
    e.keep_core_keys();
    c.entries.push_back(std::move(e));
  }
  if (!mv::save_catalog(c)) std::abort();
}

// What the record store's first page costs once the catalog is parsed: a search of
// the 10,000 entries, its first portion of 50 and their covers. `cold` forgets the
// decoded covers before each round (the first visit); otherwise the kept pictures are
// shown (every later page switch).
void run_first_portion(benchmark::State& state, bool cold) {
  write_store_catalog();
  mv::forget_catalog_cache();
  if (!mv::load_catalog()) {
    state.SkipWithError("catalog did not load");
    return;
  }
  mv::Player player("BENCH", "#FA4C29");
  for (auto _ : state) {
    if (cold) mv::forget_stored_covers();
    mv::CatalogSearch search(player, "", "", mv::fresh_search_seed());
    int shown = 0;
    for (const mv::LibraryEntry& e : search.next_portion()) shown += mv::stored_cover(e).isNull() ? 0 : 1;
    if (shown != mv::STORE_PORTION) {
      state.SkipWithError("covers missing");
      break;
    }
    benchmark::DoNotOptimize(shown);
  }
}

void BM_StoreFirstPortion(benchmark::State& state) { run_first_portion(state, false); }
void BM_StoreFirstPortionCold(benchmark::State& state) { run_first_portion(state, true); }
BENCHMARK(BM_StoreFirstPortion)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StoreFirstPortionCold)->Unit(benchmark::kMillisecond);

}  // namespace
