// The editor's studio pictures and venue videos page built the first time with all ten
// slots filled by the player's own files (target: below 50 ms). The thumbnails are
// started, not waited for; taking the page down (which ends their children) is not
// measured.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QImage>
#include <fstream>
#include <memory>

#include "base/paths.h"
#include "bench_shell.h"
#include "editor/editor_kit.h"
#include "editor/editor_pages.h"
#include "systems/editor/asset_slots.h"

namespace {

void BM_EditorAssetsFirstBuild(benchmark::State& state) {
  mvbench::prepare_shell();
  mvbench::ScopedHome home;
  const std::string own = mv::user_assets_dir();
  QDir().mkpath(QString::fromStdString(own));
  QImage img(700, 230, QImage::Format_RGB32);
  img.fill(QColor("#402030"));
  std::string video;
  mv::read_file(mv::asset_path("venue_0.mp4"), video);
  for (const mv::AssetSlot& s : mv::asset_slots()) {
    if (s.kind == mv::AssetKind::Picture) {
      img.save(QString::fromStdString(own + "/" + s.file));
    } else {
      std::ofstream(own + "/" + s.file, std::ios::binary) << video;
    }
  }
  for (auto _ : state) {
    std::unique_ptr<mv::editor::EditorPage> page(mv::editor::assets_page());
    page->setStyleSheet(mv::editor::editor_style_sheet());
    page->resize(1180, 760);
    page->show();
    benchmark::DoNotOptimize(page->grab());
    state.PauseTiming();
    page.reset();
    QCoreApplication::processEvents();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_EditorAssetsFirstBuild)->Unit(benchmark::kMillisecond);

}  // namespace
