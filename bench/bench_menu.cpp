#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>

#include "app/shell/menu_screen.h"
#include "base/paths.h"
#include "services/home_config.h"
#include "services/menu_frames.h"
#include "ui_shell/styles.h"

namespace {

// The shipped animation frames, decoded once.
mv::FrameList shipped_frames() {
  static mv::FrameList frames =
      std::make_shared<const std::vector<QImage>>(mv::decode_frame_folder(mv::asset_path("bg_frames")));
  return frames;
}

// One frame tick of the start menu at the default window size, once every frame of the
// loop has been scaled for that size: a copy of a ready picture (target: well below 67 ms).
void BM_MenuFrameTick(benchmark::State& state) {
  mv::FrameList frames = shipped_frames();
  if (frames->empty()) {
    state.SkipWithError("no frames in assets/bg_frames");
    return;
  }
  mv::ScaledFrames scaled;
  scaled.set_source(frames, 130);
  const QSize page(1152, 704);
  QImage canvas(page, QImage::Format_RGB32);
  for (int i = 0; i < scaled.count(); ++i) {
    QPainter p(&canvas);
    scaled.draw(p, i, page);
  }
  int i = 0;
  for (auto _ : state) {
    QPainter p(&canvas);
    scaled.draw(p, i++ % scaled.count(), page);
  }
}
BENCHMARK(BM_MenuFrameTick)->Unit(benchmark::kMicrosecond);

// One frame tick of the whole start menu page at the default window size: the frame
// and the buttons and texts over it (copied from their pictures), as the window paints it
// fifteen times a second while the menu is the active window.
void BM_MenuPageFrame(benchmark::State& state) {
  mv::update_home_config({{"hide_catalog_hint", true}});  // no modal hint while events run
  mv::MenuScreen menu;
  menu.resize(1152, 704);
  QElapsedTimer wait;
  wait.start();
  while (!menu._bg_frames && wait.elapsed() < 10000) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  if (!menu._bg_frames || menu._bg_frames->empty()) {
    state.SkipWithError("no frames in assets/bg_frames");
    return;
  }
  QImage canvas(menu.size(), QImage::Format_RGB32);
  const int n = static_cast<int>(menu._bg_frames->size());
  // Every frame scaled and every picture drawn once.
  for (int i = 0; i < n; ++i) {
    menu._frame_idx = i;
    menu.render(&canvas);
  }
  QCoreApplication::processEvents();
  int i = 0;
  for (auto _ : state) {
    menu._frame_idx = i++ % n;
    menu.render(&canvas);
  }
}
BENCHMARK(BM_MenuPageFrame)->Unit(benchmark::kMicrosecond);

// Decoding the whole loop once (done off the interface thread at the first menu).
void BM_MenuFramesDecode(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(mv::decode_frame_folder(mv::asset_path("bg_frames")));
}
BENCHMARK(BM_MenuFramesDecode)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
