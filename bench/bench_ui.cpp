#include <benchmark/benchmark.h>

#include <QApplication>
#include <QStackedWidget>
#include <algorithm>
#include <memory>
#include <string_view>

#include "app/shell/morvane_app.h"
#include "base/background_writes.h"
#include "base/json_io.h"
#include "base/rng.h"
#include "bench_shell.h"
#include "data/player.h"
#include "dialogs/modal_runner.h"
#include "late_career.h"
#include "pages/page_factory.h"
#include "services/home_config.h"
#include "systems/career/label/label_contract.h"
#include "systems/career/label/own_label.h"
#include "systems/career/network.h"
#include "systems/game_state.h"
#include "systems/gigs/calendar.h"
#include "systems/save/save_files.h"
#include "systems/week/sim_driver.h"
#include "systems/week/stats.h"
#include "ui/ui_timing.h"
#include "ui_shell/styles.h"

namespace {

using mvbench::flush_events;
using mvbench::prepare_shell;
using mvbench::switch_page_once;

// Constructing the main window and showing the start page (target: below 500 ms).
void BM_Startup(benchmark::State& state) {
  prepare_shell();
  for (auto _ : state) {
    auto w = std::make_unique<mv::MorvaneApp>();
    w->resize(1280, 800);
    w->show();
    QCoreApplication::processEvents();
    benchmark::DoNotOptimize(w->stack()->currentWidget());
    state.PauseTiming();
    w.reset();
    flush_events();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_Startup)->Unit(benchmark::kMillisecond);

// A game ten years in, with three rivals, and a human with a record library of 500
// records: what a page is built from late in a long career.
std::unique_ptr<mv::GameState> ten_year_game() {
  mv::rng().seed(11);
  mv::SimOptions opt;
  opt.rivals = 3;
  auto gs = mv::new_sim_game(opt);
  mv::Player& p = *gs->current_player();
  const char* styles[] = {"Techno", "House", "Minimal", "Acid", "Deep House", "Industrial"};
  for (int i = 0; i < 500; ++i) {
    mv::LibraryEntry e;
    e.id = "bench" + std::to_string(i);
    e.title = "Record " + std::to_string(i);
    e.artist = "Artist " + std::to_string(i % 40);
    e.style = styles[i % 6];
    e.genre = "Electronic";
    e.key = std::to_string(i % 12 + 1) + (i % 2 ? "A" : "B");
    e.bpm = 118.0 + i % 30;
    e.energy = 0.6;
    p.music_library.push_back(std::move(e));
  }
  mv::play_sim_weeks(*gs, 520, opt);
  gs->phase = "playing";
  return gs;
}

// One page switch: the page on show is dropped and the page of the tab id is built
// from the page context, laid out and painted (target: below 16 ms each). The page
// goes through the page replacement that the rebuild uses, without the badge and
// navigation bookkeeping. The player has accepted gigs and open offers, so the booking
// page lists both and the dashboard shows the club.
// One page switch: the page built into the window, painted and its events handled
// (a function of its own, so an instruction profiler can count exactly this).
// Twenty contacts, every other one known with its relationship spread over the range:
// the network page's lists late in a career.
void give_contacts(mv::Player& p) {
  mv::init_network_for_player(p);
  mv::NetworkSystem& net = *mv::get_network(p);
  while (net.npcs.size() < 20) mv::generate_npcs(net, static_cast<int>(std::min<size_t>(8, 20 - net.npcs.size())));
  for (size_t i = 0; i < net.npcs.size(); i += 2) {
    net.npcs[i].unlocked = true;
    net.npcs[i].relationship = static_cast<int>(i * 10) - 90;
  }
}

// Each page is built in the late-career game (tests/late_career.h): every career
// system in use, so a page is timed with the rows it shows late in a long career.
void BM_PageSwitch(benchmark::State& state, const char* tab_id) {
  mvbench::LateCareerWindow window;
  mv::MorvaneApp& w = window.w;
  mv::Player& p = *w.current_player();
  mv::SimOptions opt;
  mv::accept_offers_simply(*w.gs(), p, opt);
  if (std::string_view(tab_id) == "netzwerk") give_contacts(p);
  w.resize(1280, 800);
  w.show();
  flush_events();
  const mv::PageContext ctx{*w.gs(), p, w};
  for (auto _ : state) benchmark::DoNotOptimize(switch_page_once(w, tab_id, ctx));
  state.counters["widgets"] = static_cast<double>(w.stack()->currentWidget()->findChildren<QWidget*>().size());
  state.counters["offers"] = static_cast<double>(p.booking_offers.size());
  state.counters["records"] = static_cast<double>(p.music_library.size());
}
BENCHMARK_CAPTURE(BM_PageSwitch, dashboard, "dashboard")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PageSwitch, booking, "booking")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PageSwitch, plan, "plan")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PageSwitch, production, "produktion")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PageSwitch, set_planner, "set")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PageSwitch, netzwerk, "netzwerk")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PageSwitch, endgame, "endgame")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PageSwitch, label, "label")->Unit(benchmark::kMillisecond);

// The window's services with a sub-section asked for on every build: the label page
// opens each of its sections as it does after an action taken there.
class SectionShell : public mv::ShellActions {
 public:
  SectionShell(mv::MorvaneApp& w, std::string section) : w_(w), section_(std::move(section)) {}
  void switch_tab(const std::string& id, bool force, const std::optional<std::string>& sub) override {
    w_.switch_tab(id, force, sub);
  }
  void refresh_page() override { w_.refresh_page(); }
  void set_msg(const QString& text, mv::Tone tone) override { w_.set_msg(text, tone); }
  void update_topbar() override { w_.update_topbar(); }
  void show_toast(const QString& icon, const QString& text, mv::Tone tone) override { w_.show_toast(icon, text, tone); }
  std::optional<std::string> take_pending_sub_tab() override { return section_; }
  std::optional<std::string> last_section(const std::string& id) const override { return w_.last_section(id); }
  void set_last_section(const std::string& id, const std::string& section) override {
    w_.set_last_section(id, section);
  }
  QWidget* dialog_parent() override { return w_.dialog_parent(); }

 private:
  mv::MorvaneApp& w_;
  std::string section_;
};

// The label page on each of its sections in the late-career game: 60 demos (offers,
// pending answers and rejections), a running contract with its clauses and an own
// label with 40 artists, 30 tapes, 200 releases and 10 pressings (target: below 16 ms
// each).
void BM_PageSwitchLabel(benchmark::State& state, const char* section) {
  mvbench::LateCareerWindow window;
  mv::MorvaneApp& w = window.w;
  mv::Player& p = *w.current_player();
  const char* labels[] = {"indie_small", "indie_mid", "indie_big", "major_small", "major_big"};
  const char* states[] = {"offer", "pending", "rejected", "accepted"};
  for (int i = 0; i < 60; ++i) {
    mv::LabelDemo d;
    d.label_id = labels[i % 5];
    d.label_name = mv::find_label(d.label_id)->name;
    d.track_title = "Demo " + std::to_string(i);
    d.submitted_week = w.gs()->current_week - 1 - i % 4;
    d.response_week = w.gs()->current_week + i % 3;
    d.status = states[i % 4];
    d.advance = 5000 + 100 * i;
    if (d.status == "rejected") d.cooldown_until = w.gs()->current_week + i % 9;
    p.label_demos.push_back(d);
  }
  mv::LabelContract c = mv::make_label_contract("indie_big", p.name, w.gs()->current_week);
  c.clauses = mv::CONTRACT_CLAUSES();
  c.advance_recouped = static_cast<double>(c.advance) / 3;
  p.label_contract = c;
  p.tracks.push_back(std::make_unique<mv::Track>("Unreleased", "Techno", 0.6, p.name, 1));
  // An own label with 40 artists, 30 tapes, 200 releases and 10 pressings.
  mv::OwnLabel own = mv::make_own_label("BENCH RECORDS", "Techno", p, w.gs()->current_week);
  for (int i = 0; i < 40; ++i) {
    mv::SignedArtist a;
    a.name = "Artist " + std::to_string(i);
    a.genre = "Techno";
    a.end_week = w.gs()->current_week + 20 + i;
    a.advance_paid = 2000;
    own.artists.push_back(a);
  }
  for (int i = 0; i < 30; ++i)
    own.demo_tapes.push_back(mv::make_demo_tape(mv::DEMO_ARTISTS()[static_cast<size_t>(i) % mv::DEMO_ARTISTS().size()],
                                                "Techno", w.gs()->current_week));
  for (int i = 0; i < 200; ++i) {
    p.tracks.push_back(std::make_unique<mv::Track>("Label " + std::to_string(i), "Techno", 0.5, p.name, 1));
    p.tracks.back()->released = true;
    p.tracks.back()->label_own = true;
  }
  own.own_releases = own.total_releases = 200;
  for (int i = 0; i < 10; ++i) {
    mv::VinylRelease v;
    v.tier_name = "VINYL SINGLE";
    v.track_title = "Label " + std::to_string(i);
    v.copies = 300;
    own.vinyl_releases.push_back(v);
  }
  p.own_label = own;
  w.resize(1280, 800);
  w.show();
  flush_events();
  SectionShell shell(w, section);
  const mv::PageContext ctx{*w.gs(), p, shell};
  for (auto _ : state) benchmark::DoNotOptimize(switch_page_once(w, "label", ctx));
  state.counters["widgets"] = static_cast<double>(w.stack()->currentWidget()->findChildren<QWidget*>().size());
  state.counters["demos"] = static_cast<double>(p.label_demos.size());
}
BENCHMARK_CAPTURE(BM_PageSwitchLabel, distributor, "distributor")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PageSwitchLabel, demo, "demo")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PageSwitchLabel, contract, "contract")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PageSwitchLabel, own_label, "own_label")->Unit(benchmark::kMillisecond);

// One whole end of the week in the window with three rivals: preview, animation, the
// week's gigs and their results, the weekly step with its autosave every fourth week,
// the summary, the popups, the new week and the dashboard, every dialog accepted as
// soon as it shows and every delay at zero length (target: below 100 ms, and the wall
// time within 1.3x of the CPU time: nothing waits). Once at the start of a new game,
// once ten years into one.
void BM_WeekEnd(benchmark::State& state, bool ten_years) {
  prepare_shell();
  mv::set_ui_time_scale(0);
  mv::set_modal_runner(mv::accept_at_once);
  mv::install_autosave();
  {
    mv::MorvaneApp w;
    mv::SimOptions opt;
    opt.rivals = 3;
    w.set_game(ten_years ? ten_year_game() : mv::new_sim_game(opt), std::make_unique<mv::GameCalendar>(1));
    mvbench::open_window(w);
    for (auto _ : state) {
      state.PauseTiming();
      mv::Player& p = *w.current_player();
      mv::accept_offers_simply(*w.gs(), p, opt);
      p.money = std::max(p.money, 5000.0);  // keep the game running however long it is measured
      state.ResumeTiming();
      w.end_week();
      flush_events();
    }
    benchmark::DoNotOptimize(w.gs()->current_week);
  }
  flush_events();
  mv::finish_background_writes();
  mv::set_autosave_writer({});
  mv::set_modal_runner({});
  mv::set_ui_time_scale(1);
}
BENCHMARK_CAPTURE(BM_WeekEnd, new_game, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WeekEnd, ten_years, true)->Unit(benchmark::kMillisecond);

}  // namespace
