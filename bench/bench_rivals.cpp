// The rivals and charts pages built in the late-career game: each switch to the page
// builds, lays out and paints it (target: below 16 ms each). The rivals page shows the
// three rivals after a week played, so every card lists what its rival did; the chart
// holds 150 entries, of which the page lists a hundred.
#include <benchmark/benchmark.h>

#include <QStackedWidget>
#include <memory>

#include "app/shell/morvane_app.h"
#include "bench_shell.h"
#include "data/player.h"
#include "late_career.h"
#include "pages/page_factory.h"
#include "systems/game_state.h"
#include "systems/gigs/calendar.h"
#include "systems/music/charts.h"
#include "systems/week/weekly_step.h"

namespace {

using mvbench::flush_events;
using mvbench::switch_page_once;

// The window's services, with the results of the week just played as the window keeps
// them after a week's end.
class PlayedWeekShell : public mv::ShellActions {
 public:
  PlayedWeekShell(mv::ShellActions& window, const mv::WeekResults& results) : window_(window), results_(results) {}
  void switch_tab(const std::string& page_id, bool force, const std::optional<std::string>& sub_tab) override {
    window_.switch_tab(page_id, force, sub_tab);
  }
  void refresh_page() override { window_.refresh_page(); }
  void set_msg(const QString& text, mv::Tone tone) override { window_.set_msg(text, tone); }
  void update_topbar() override { window_.update_topbar(); }
  void show_toast(const QString& icon, const QString& text, mv::Tone tone) override {
    window_.show_toast(icon, text, tone);
  }
  std::optional<std::string> take_pending_sub_tab() override { return window_.take_pending_sub_tab(); }
  std::optional<std::string> last_section(const std::string& page_id) const override {
    return window_.last_section(page_id);
  }
  void set_last_section(const std::string& page_id, const std::string& section) override {
    window_.set_last_section(page_id, section);
  }
  const mv::WeekResults* last_week_results() const override { return &results_; }
  QWidget* dialog_parent() override { return window_.dialog_parent(); }

 private:
  mv::ShellActions& window_;
  const mv::WeekResults& results_;
};

void BM_PageSwitch(benchmark::State& state, const char* tab_id) {
  mvbench::LateCareerWindow window;
  mv::MorvaneApp& w = window.w;
  const mv::WeekResults results = mv::process_week_end(*w.gs());
  PlayedWeekShell shell(w, results);
  w.resize(1280, 800);
  w.show();
  flush_events();
  const mv::PageContext ctx{*w.gs(), *w.current_player(), shell};
  for (auto _ : state) benchmark::DoNotOptimize(switch_page_once(w, tab_id, ctx));
  state.counters["widgets"] = static_cast<double>(w.stack()->currentWidget()->findChildren<QWidget*>().size());
  state.counters["chart_entries"] =
      w.gs()->chart_system ? static_cast<double>(w.gs()->chart_system->entries.size()) : 0.0;
}
BENCHMARK_CAPTURE(BM_PageSwitch, rivals, "rivals")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PageSwitch, charts, "charts")->Unit(benchmark::kMillisecond);

}  // namespace
