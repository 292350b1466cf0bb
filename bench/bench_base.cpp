#include <benchmark/benchmark.h>

#include "base/lang.h"

// Keeps the benchmark target linking before the game's own benchmarks land.
static void BM_TranslationLookup(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(mv::t("app_title"));
}
BENCHMARK(BM_TranslationLookup);
