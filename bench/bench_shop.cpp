// The shop and the record library built in the late-career game: each switch to the
// page builds, lays out and paints it (target: below 16 ms each). The library holds
// 500 records, each with a cover of its own.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QStackedWidget>
#include <memory>

#include "app/shell/morvane_app.h"
#include "base/json_io.h"
#include "base/text.h"
#include "bench_shell.h"
#include "data/player.h"
#include "late_career.h"
#include "pages/page_factory.h"
#include "services/home_config.h"
#include "systems/game_state.h"
#include "systems/gigs/calendar.h"
#include "ui_shell/styles.h"

namespace {

using mvbench::flush_events;
using mvbench::switch_page_once;

// A 300 px cover as a scan stores it: a Base64 PNG, a different picture per record.
std::string cover_for(int i) {
  QImage img(300, 300, QImage::Format_RGB32);
  img.fill(QColor::fromHsv((i * 37) % 360, 160, 90));
  QPainter p(&img);
  p.fillRect(40 + i % 50, 40, 120, 200, QColor::fromHsv((i * 91) % 360, 200, 220));
  p.end();
  QByteArray bytes;
  QBuffer buf(&bytes);
  buf.open(QIODevice::WriteOnly);
  img.save(&buf, "PNG");
  return bytes.toBase64().toStdString();
}

void BM_PageSwitch(benchmark::State& state, const char* tab_id) {
  mvbench::LateCareerWindow window;
  mv::MorvaneApp& w = window.w;
  mv::Player& p = *w.current_player();
  for (size_t i = 0; i < p.music_library.size(); ++i) {
    mv::LibraryEntry& e = p.music_library[i];
    e.cover_b64 = cover_for(static_cast<int>(i));
    e.week_bought = w.gs()->current_week - static_cast<int64_t>(i % 120);
    e.price = 1.99 + static_cast<double>(i % 5);
  }
  w.resize(1280, 800);
  w.show();
  flush_events();
  const mv::PageContext ctx{*w.gs(), p, w};
  for (auto _ : state) benchmark::DoNotOptimize(switch_page_once(w, tab_id, ctx));
  state.counters["widgets"] = static_cast<double>(w.stack()->currentWidget()->findChildren<QWidget*>().size());
  state.counters["records"] = static_cast<double>(p.music_library.size());
}
BENCHMARK_CAPTURE(BM_PageSwitch, shop, "shop")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PageSwitch, library, "library")->Unit(benchmark::kMillisecond);

}  // namespace
