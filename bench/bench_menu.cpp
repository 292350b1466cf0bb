#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include "app/menu_frames.h"
#include "app/styles.h"
#include "base/paths.h"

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

// Decoding the whole loop once (done off the interface thread at the first menu).
void BM_MenuFramesDecode(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(mv::decode_frame_folder(mv::asset_path("bg_frames")));
}
BENCHMARK(BM_MenuFramesDecode)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
