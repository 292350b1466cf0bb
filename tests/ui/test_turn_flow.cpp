// Whole week ends in a window whose dialogs are answered by script: what is
// played, in which order the dialogs come, that the weekly step runs once
// whatever a dialog does, the popups, the year change, the end of a game and
// the end-of-week button.
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/flows/turn_flow.h"
#include "app/shell/morvane_app.h"
#include "app/shell/toasts.h"
#include "app/shell/topbar.h"
#include "base/lang.h"
#include "data/player.h"
#include "dialogs/modal_runner.h"
#include "dialogs/turn_dialogs.h"
#include "shell_support.h"
#include "systems/common/finance.h"
#include "systems/game_state.h"
#include "systems/gigs/bookings.h"
#include "systems/week/decisions.h"
#include "systems/week/finance_preview.h"
#include "systems/week/week_end.h"
#include "systems/week/week_end_views.h"
#include "systems/week/week_summary.h"
#include "systems/week/weekly_step.h"

namespace {

// Answers every step of the week's end and writes down what was asked.
struct Script {
  bool confirm = true;
  bool results_throw = false;
  double bonus = 0.1;
  mv::TurnDialogs::CrisisChoice crisis_choice = mv::TurnDialogs::CrisisChoice::None;
  std::vector<std::string> calls;
  std::vector<std::vector<std::string>> result_venues;
  std::function<void()> during_day_night;  // what the player does while the animation runs
  std::function<void()> during_summary;    // what is on screen while the summary is open

  int count(const std::string& prefix) const {
    int n = 0;
    for (const auto& c : calls)
      if (c.rfind(prefix, 0) == 0) ++n;
    return n;
  }
  int index_of(const std::string& prefix) const {
    for (size_t i = 0; i < calls.size(); ++i)
      if (calls[i].rfind(prefix, 0) == 0) return static_cast<int>(i);
    return -1;
  }
};

class ScriptedDialogs : public mv::TurnDialogs {
 public:
  explicit ScriptedDialogs(std::shared_ptr<Script> s) : s_(std::move(s)) {}
  bool finance_preview(const mv::FinancePreview& p) override {
    s_->calls.push_back("preview:" + std::to_string(p.week_in_year));
    return s_->confirm;
  }
  void day_night(const std::string& title) override {
    s_->calls.push_back("day_night:" + title);
    if (s_->during_day_night) s_->during_day_night();
  }
  double gig_minigame(mv::GameState&, mv::Player&, const mv::BookingOffer& o) override {
    s_->calls.push_back("minigame:" + o.venue_name);
    return s_->bonus;
  }
  void gig_results(const std::vector<mv::GigResultView>& results) override {
    s_->calls.push_back("results");
    std::vector<std::string> venues;
    for (const auto& r : results) venues.push_back(r.venue + (r.probe_gig ? "*" : ""));
    s_->result_venues.push_back(venues);
    if (s_->results_throw) throw std::runtime_error("result dialog broke");
  }
  void dilemma(mv::GameState&, mv::Player&, const mv::WeeklyDecision&) override { s_->calls.push_back("dilemma"); }
  void week_summary(const mv::WeekSummaryView& w) override {
    s_->calls.push_back("summary:" + std::to_string(w.week_in_year) + "/" + std::to_string(w.year));
    if (s_->during_summary) s_->during_summary();
  }
  void stage_up(const mv::StageUpView&) override { s_->calls.push_back("stage_up"); }
  void negotiation(mv::GameState&, mv::Player&, const mv::Json&) override { s_->calls.push_back("negotiation"); }
  void new_week(mv::Player&, const mv::NewWeekContent& c) override {
    s_->calls.push_back("new_week:" + std::to_string(c.week_in_year) + "/" + std::to_string(c.year));
  }
  void burnout(const mv::Player&) override { s_->calls.push_back("burnout"); }
  CrisisChoice crisis(const mv::Player&) override {
    s_->calls.push_back("crisis");
    return s_->crisis_choice;
  }
  GameOverChoice game_over(const mv::GameOverView&) override {
    s_->calls.push_back("game_over");
    return GameOverChoice::None;
  }

 private:
  std::shared_ptr<Script> s_;
};

class TurnFlowTest : public mvtest::ShellTest {
 protected:
  std::unique_ptr<mv::MorvaneApp> w;
  std::shared_ptr<Script> script = std::make_shared<Script>();
  int steps = 0;  // weekly steps run for the human

  void SetUp() override {
    ShellTest::SetUp();
    w = std::make_unique<mv::MorvaneApp>();
    give_game(*w, 3);
    w->set_bars_visible(true);
    w->tutorial().active = false;  // its steps are the tutorial's own dialogs
    w->turn_flow().set_dialogs(std::make_unique<ScriptedDialogs>(script));
    mv::set_week_hook_probe([this](const char* hook, mv::Player& p) {
      if (p.is_human && std::string(hook) == "count_week") ++steps;
    });
    player().money = 5000;
    player().monthly_costs = 0;
  }
  void TearDown() override {
    mv::set_week_hook_probe({});
    mv::set_modal_runner({});
    w.reset();
    ShellTest::TearDown();
  }
  mv::GameState& gs() { return *w->gs(); }
  mv::Player& player() { return *w->current_player(); }
  QPushButton* week_btn() { return w->footer()->week_btn; }

  mv::BookingOffer offer(const std::string& id, const std::string& venue_name, int week) {
    mv::BookingOffer o;
    o.id = id;
    o.venue_id = "bar_klein";
    o.venue_name = venue_name;
    o.fee = 150;
    o.week = week;
    o.accepted = true;
    return o;
  }
  bool has_offer(const std::string& id) {
    for (const mv::BookingOffer& o : player().booking_offers)
      if (o.id == id) return true;
    return false;
  }
  // Ends the week and lets the timed popups that follow it run.
  void end_week() {
    w->end_week();
    run_for(40);
  }
};

TEST_F(TurnFlowTest, PlanFrozenAndOnlyDueAcceptedGigsPlayed) {
  const int week = gs().current_week;
  player().week_plan = mv::WeekPlan{2, 2, 1, 1, 1, 2};
  mv::BookingOffer later = offer("later", "LATER CLUB", week + 1);
  mv::BookingOffer open = offer("open", "OPEN CLUB", week);
  open.accepted = false;
  player().booking_offers = {offer("due", "DUE CLUB", week), later, open};

  end_week();
  EXPECT_EQ(gs().current_week, week + 1);
  EXPECT_EQ(steps, 1);
  ASSERT_TRUE(player().locked_week_plan.has_value());
  EXPECT_EQ(*player().locked_week_plan, mv::DEFAULT_WEEK_PLAN());
  EXPECT_EQ(player().week_plan, (mv::WeekPlan{2, 2, 1, 1, 1, 2}));
  EXPECT_EQ(script->count("minigame:"), 1);
  EXPECT_EQ(script->calls[script->index_of("minigame:")], "minigame:DUE CLUB");
  ASSERT_EQ(script->result_venues.size(), 1u);
  EXPECT_EQ(script->result_venues[0], (std::vector<std::string>{"KIEZ-BAR"}));
  EXPECT_FALSE(has_offer("due"));
  EXPECT_TRUE(has_offer("later"));
  EXPECT_TRUE(has_offer("open"));
  EXPECT_EQ(player().rt.last_gig_results.size(), 1u);
  EXPECT_FALSE(player().rt.gig_played_this_week);  // cleared after the step read it
  EXPECT_EQ(w->active_tab(), std::optional<std::string>("dashboard"));
  EXPECT_TRUE(week_btn()->isEnabled());
  ASSERT_NE(w->last_week_results(), nullptr);
  EXPECT_TRUE(w->last_week_results()->contains("Testa"));
  // preview, animation, mini-game, results, summary, in that order
  EXPECT_LT(script->index_of("preview:"), script->index_of("day_night:"));
  EXPECT_LT(script->index_of("day_night:"), script->index_of("minigame:"));
  EXPECT_LT(script->index_of("results"), script->index_of("summary:"));
}

TEST_F(TurnFlowTest, NoShowsOpenNoDialogAndTheFooterNamesTheLastOne) {
  const int week = gs().current_week;
  // Clubs in Hamburg the venue table does not know: named as their offers hold them.
  mv::BookingOffer far1 = offer("far1", "HAFEN", week);
  far1.venue_id = "hafen";
  far1.city_id = "hamburg";
  far1.needs_travel = true;
  mv::BookingOffer far2 = offer("far2", "ELBE", week);
  far2.venue_id = "elbe";
  far2.city_id = "hamburg";
  far2.needs_travel = true;
  far2.fee = 400;
  player().booking_offers = {far1, far2};

  w->end_week();  // the footer line empties itself once events run again
  EXPECT_EQ(w->footer()->msg_lbl->text(),
            QString::fromStdString(mv::t("msg_no_show", {{"venue", "ELBE"}, {"fee", mv::fmt_money(120)}})));
  EXPECT_EQ(script->count("minigame:"), 0);
  EXPECT_EQ(script->count("results"), 0);
  EXPECT_EQ(steps, 1);
  ASSERT_GE(player().gig_history.size(), 2u);
  EXPECT_EQ(player().gig_history.back().result, "NO_SHOW");
  EXPECT_TRUE(player().rt.last_gig_results.empty());
}

TEST_F(TurnFlowTest, ResultsShowOrdinaryGigsFirstThenProbeGigs) {
  const int week = gs().current_week;
  mv::BookingOffer probe = offer("probe", "PROBE", week);
  probe.is_probe_gig = true;
  probe.venue_id = "bar_klein";
  mv::BookingOffer normal = offer("normal", "NORMAL", week);
  normal.venue_id = "bar_mittel";
  player().booking_offers = {probe, normal};

  end_week();
  ASSERT_EQ(script->result_venues.size(), 1u);
  EXPECT_EQ(script->result_venues[0], (std::vector<std::string>{"SZENEKNEIPE", "KIEZ-BAR*"}));
  EXPECT_EQ(steps, 1);
}

TEST_F(TurnFlowTest, FailingResultDialogsStillProcessTheWeekOnce) {
  script->results_throw = true;
  player().booking_offers = {offer("due", "DUE", gs().current_week)};
  const int week = gs().current_week;
  testing::internal::CaptureStdout();
  end_week();
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("[GIG-RESULTS] Fehler: result dialog broke"), std::string::npos) << out;
  EXPECT_EQ(steps, 1);
  EXPECT_EQ(gs().current_week, week + 1);
  EXPECT_EQ(script->count("summary:"), 1);
  EXPECT_TRUE(week_btn()->isEnabled());
}

TEST_F(TurnFlowTest, AFailingStepIsReportedAndLeavesTheWeekAsItWas) {
  const int week = gs().current_week;
  const double money = player().money;
  mv::set_week_hook_probe([](const char* hook, mv::Player& p) {
    if (p.is_human && std::string(hook) == "press") throw std::runtime_error("press broke");
  });
  w->switch_tab("shop");
  testing::internal::CaptureStdout();
  end_week();
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("[PROCESS_WEEK] Kritischer Fehler: press broke"), std::string::npos) << out;
  EXPECT_EQ(gs().current_week, week);
  EXPECT_DOUBLE_EQ(player().money, money);
  EXPECT_EQ(script->count("summary:"), 0);
  EXPECT_EQ(script->count("new_week:"), 0);
  EXPECT_EQ(w->active_tab(), std::optional<std::string>("dashboard"));
  EXPECT_TRUE(week_btn()->isEnabled());
}

// Escape hides the animation and leaves the window open to clicks while it runs.
TEST_F(TurnFlowTest, LeavingTheGameDuringTheAnimationStopsTheWeekEnd) {
  w->show();
  player().booking_offers = {offer("due", "DUE", gs().current_week)};
  bool footer_open = true;
  script->during_day_night = [this, &footer_open] {
    mv::FooterBar* f = w->footer();
    footer_open = f->exit_btn->isEnabled() || f->save_btn->isEnabled() || f->week_btn->isEnabled();
    // The game goes all the same (as leaving for the start menu drops it).
    w->drop_game();
    w->_show_menu();
  };
  end_week();
  EXPECT_FALSE(footer_open);  // the footer cannot leave or save in the middle of a week end
  EXPECT_EQ(w->gs(), nullptr);
  EXPECT_NE(w->menu(), nullptr);  // the start menu stays, not an empty window
  EXPECT_FALSE(w->footer()->isVisible());
  EXPECT_EQ(steps, 0);
  EXPECT_EQ(script->count("minigame:"), 0);
  EXPECT_EQ(script->count("results"), 0);
  EXPECT_EQ(script->count("summary:"), 0);
  EXPECT_EQ(script->count("new_week:"), 0);
  EXPECT_TRUE(w->footer()->exit_btn->isEnabled());
  EXPECT_TRUE(week_btn()->isEnabled());
}

TEST_F(TurnFlowTest, DecliningThePreviewChangesNothing) {
  script->confirm = false;
  const int week = gs().current_week;
  player().booking_offers = {offer("due", "DUE", week)};
  end_week();
  EXPECT_EQ(gs().current_week, week);
  EXPECT_EQ(steps, 0);
  EXPECT_TRUE(has_offer("due"));
  EXPECT_EQ(script->calls, (std::vector<std::string>{"preview:" + std::to_string(gs().current_week_in_year())}));
  EXPECT_TRUE(week_btn()->isEnabled());
}

TEST_F(TurnFlowTest, CrisisPopupOncePerWeekEndWhileBelowTheLine) {
  player().money = -900;
  end_week();
  EXPECT_EQ(script->count("crisis"), 1);
  EXPECT_EQ(player().rt.krise_shown_week, gs().current_week);
  end_week();
  EXPECT_EQ(script->count("crisis"), 2);
  player().money = 1000;
  end_week();
  EXPECT_EQ(script->count("crisis"), 2);
}

TEST_F(TurnFlowTest, CrisisChoiceOpensItsPage) {
  player().money = -900;
  script->crisis_choice = mv::TurnDialogs::CrisisChoice::Loan;
  end_week();
  EXPECT_EQ(w->active_tab(), std::optional<std::string>("finanzen"));
}

TEST_F(TurnFlowTest, CollapseOpensTheBurnoutPopup) {
  player().burnout_risk = 99;
  player().week_plan = mv::WeekPlan{30, 20, 5, 5, 0, 0};
  end_week();
  ASSERT_TRUE(player().is_burned_out);
  EXPECT_EQ(script->count("burnout"), 1);
  end_week();  // still burned out: no second popup
  EXPECT_EQ(script->count("burnout"), 1);
}

// Over the summary the new week already stands: the top bar's money, reputation, fans and
// week are those the week ends on, not the ones before the step, and the page behind is
// the new week's dashboard, built after the step.
TEST_F(TurnFlowTest, TheSummaryOpensOverTheNewWeeksTopBarAndPage) {
  mv::TopBar* bar = w->topbar();
  auto bar_texts = [bar] {
    return QStringList{bar->money_lbl->text(), bar->rep_lbl->text(), bar->fans_lbl->text(), bar->week_lbl->text()};
  };
  player().week_plan.networking = 20;  // the step moves reputation and fans
  w->switch_tab("finanzen");
  QStringList during;
  std::optional<std::string> page_during;
  script->during_summary = [&] {
    during = bar_texts();
    page_during = w->active_tab();
  };
  end_week();
  ASSERT_FALSE(during.isEmpty());
  EXPECT_EQ(during, bar_texts());
  EXPECT_EQ(page_during, std::optional<std::string>("dashboard"));
}

TEST_F(TurnFlowTest, SummaryGetsTheEndingWeekAndTheNewWeekTheNextYear) {
  gs().current_week = 52;
  player().burnout_risk = 80;  // the new-week dialog has something to show
  end_week();
  EXPECT_EQ(script->count("summary:52/1"), 1);
  EXPECT_EQ(script->count("new_week:1/2"), 1);
  EXPECT_EQ(gs().current_week, 53);
}

TEST_F(TurnFlowTest, BankruptcyEndsTheGameAfterTheChain) {
  player().money = -5000;
  end_week();
  EXPECT_EQ(w->active_tab(), std::optional<std::string>("dashboard"));
  EXPECT_TRUE(run_until([this] { return script->count("game_over") == 1; }));
  ASSERT_TRUE(gs()._bankrupt_player.has_value());
  EXPECT_EQ(*gs()._bankrupt_player, "Testa");
  // A finished game cannot be advanced, by button or by Return.
  const size_t calls = script->calls.size();
  const int week = gs().current_week;
  w->end_week();
  w->_end_week_if_no_input();
  EXPECT_EQ(script->calls.size(), calls);
  EXPECT_EQ(gs().current_week, week);
  EXPECT_TRUE(week_btn()->isEnabled());
}

TEST_F(TurnFlowTest, AWinEndsTheGameWithTheGameOverDialog) {
  gs().win_condition = "money";
  player().money = 600000;
  end_week();
  EXPECT_TRUE(run_until([this] { return script->count("game_over") == 1; }));
  EXPECT_EQ(gs().winner, &player());
  EXPECT_EQ(script->count("summary:"), 1);
}

TEST_F(TurnFlowTest, ReturnIsLeftToATextFieldWithFocus) {
  w->show();
  auto* field = new QLineEdit(w->stack());
  field->show();
  field->setFocus();
  QApplication::setActiveWindow(w.get());
  run_until([field] { return field->hasFocus(); }, 500);
  if (!field->hasFocus()) GTEST_SKIP() << "no keyboard focus on this platform";
  w->_end_week_if_no_input();
  EXPECT_TRUE(script->calls.empty());
  field->clearFocus();
  w->setFocus();
  w->_end_week_if_no_input();
  EXPECT_EQ(script->count("preview:"), 1);
}

// The key itself, as the keyboard sends it: a focused text field gets its Return
// (the coming search fields act on it) and the week goes on; elsewhere Return ends it.
TEST_F(TurnFlowTest, ReturnKeyReachesAFocusedTextFieldAndEndsTheWeekElsewhere) {
  w->show();
  QApplication::setActiveWindow(w.get());
  auto* field = new QLineEdit(w->stack());
  field->show();
  field->setFocus();
  run_until([field] { return field->hasFocus(); }, 500);
  if (!field->hasFocus()) GTEST_SKIP() << "no keyboard focus on this platform";
  const int week = gs().current_week;
  QSignalSpy returned(field, &QLineEdit::returnPressed);
  QTest::keyClick(field, Qt::Key_Return);
  EXPECT_EQ(returned.count(), 1);
  EXPECT_TRUE(script->calls.empty());
  EXPECT_EQ(gs().current_week, week);

  // Return on another widget of the window, a button, ends the week.
  auto* button = new QPushButton("x", w->stack());
  button->show();
  button->setFocus();
  run_until([button] { return button->hasFocus(); }, 500);
  QTest::keyClick(button, Qt::Key_Return);
  EXPECT_EQ(script->count("preview:"), 1);
  EXPECT_EQ(gs().current_week, week + 1);
  EXPECT_EQ(returned.count(), 1);
}

// A rival's news would lie under the week's summary: the week's toasts come once its
// dialogs are closed, over the new week's page, the rival's first.
TEST_F(TurnFlowTest, RivalNewsWaitsForTheWeeksDialogsToClose) {
  w->show();
  mv::Player* rival = nullptr;
  for (const auto& p : gs().players)
    if (!p->is_human) rival = p.get();
  ASSERT_NE(rival, nullptr);
  rival->stage = 0;
  rival->fans_local = 5'000'000;
  rival->reputation = 100;
  auto visible_toasts = [this] {
    QStringList out;
    for (QLabel* l : w->findChildren<QLabel*>("toast"))
      if (l->isVisible()) out << l->text();
    return out;
  };
  QStringList during;
  script->during_summary = [&] { during = visible_toasts(); };
  w->end_week();
  EXPECT_TRUE(during.isEmpty()) << during.join(" | ").toStdString();
  const QStringList after = visible_toasts();
  ASSERT_FALSE(after.isEmpty());
  const QString stage_up = QString::fromUtf8("⚡  ") + QString::fromStdString(rival->name);
  EXPECT_TRUE(std::any_of(after.begin(), after.end(), [&](const QString& t) { return t.startsWith(stage_up); }))
      << after.join(" | ").toStdString();
}

// Weeks ended at a player's pace: each dialog of the week's end stays open a while,
// longer than a toast's time, and the next week is ended soon after the last one
// began. Each week brings more toasts than stand at once (a rival's stage-up and
// three remix reminders). At no point do more than three toasts stand; while a week's
// end runs none of the week that ends stands under its dialogs, and on the new week's
// page every toast is of the new week.
TEST_F(TurnFlowTest, WeeksEndedAtAPlayersPaceKeepOnlyTheNewWeeksToasts) {
  w->turn_flow().set_dialogs(nullptr);
  w->show();
  const int dialog_ms = mv::ui_ms(mv::kToastMs) + mv::ui_ms(500);
  mv::set_modal_runner([dialog_ms](QDialog& d) {
    QTimer::singleShot(dialog_ms, &d, [&d] { d.accept(); });
    return d.exec();
  });
  mv::Player* rival = nullptr;
  for (const auto& p : gs().players)
    if (!p->is_human) rival = p.get();
  ASSERT_NE(rival, nullptr);

  // Each toast with the week it first showed in, watched all along the way.
  std::vector<std::pair<QPointer<QLabel>, int>> first_seen;
  std::vector<std::string> faults;
  int most = 0, checks = 0;
  int ending = -1;  // the week whose end runs, until the step has moved on
  QTimer watch;
  watch.setInterval(1);
  QObject::connect(&watch, &QTimer::timeout, [&] {
    if (!w->gs()) return;
    const int week = gs().current_week;
    const bool old_week_ends = w->turn_flow().running() && week == ending;
    int standing = 0;
    for (QLabel* l : w->findChildren<QLabel*>("toast")) {
      if (!l->isVisible()) continue;
      ++standing;
      auto it = std::find_if(first_seen.begin(), first_seen.end(), [l](const auto& s) { return s.first == l; });
      if (it == first_seen.end()) it = first_seen.insert(first_seen.end(), {QPointer<QLabel>(l), week});
      if (old_week_ends || it->second != week)
        faults.push_back("week " + std::to_string(week) + (old_week_ends ? " (ending)" : "") + ": \"" +
                         l->text().toStdString() + "\" of week " + std::to_string(it->second));
    }
    most = std::max(most, standing);
    ++checks;
  });
  watch.start();

  for (int i = 0; i < 10; ++i) {
    const int week = gs().current_week;
    player().money = 5000;
    player().burnout_risk = 0;
    rival->stage = 0;  // a stage-up each week
    rival->fans_local = 5'000'000;
    rival->reputation = 100;
    player().pending_remixes.clear();
    for (const char* label : {"Kollektiv A", "Kollektiv B", "Kollektiv C"}) {
      mv::RemixRequest r;
      r.requester = label;
      r.deadline = week + 2;  // due in the week after the next: a reminder
      player().pending_remixes.push_back(r);
    }
    ending = week;
    w->end_week();
    ASSERT_EQ(gs().current_week, week + 1);
    // A short look at the new week's page, then the next week's end.
    const int seen = checks;
    ASSERT_TRUE(run_until([&] { return checks > seen + 2; }, 20000));
    run_for(mv::ui_ms(1000));
  }
  watch.stop();
  EXPECT_GT(first_seen.size(), 10u);  // the weeks did bring toasts
  EXPECT_LE(most, 3);
  EXPECT_TRUE(faults.empty()) << faults.size() << " times, first: " << (faults.empty() ? "" : faults.front());
}

// The real dialogs, each accepted as soon as it shows, with the animation at
// zero length.
TEST_F(TurnFlowTest, RealDialogsAcceptedAtOnceRunAWholeWeek) {
  w->turn_flow().set_dialogs(nullptr);
  mv::set_ui_time_scale(0);
  mv::set_modal_runner(mv::accept_at_once);
  w->show();
  const int week = gs().current_week;
  player().booking_offers = {offer("due", "DUE", week)};
  player().money = -900;  // the crisis popup opens over the summary
  w->end_week();
  run_for(20);
  EXPECT_EQ(gs().current_week, week + 1);
  EXPECT_EQ(steps, 1);
  EXPECT_EQ(player().rt.krise_shown_week, week + 1);
  EXPECT_TRUE(week_btn()->isEnabled());
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (auto* dlg = qobject_cast<QDialog*>(top)) {
      EXPECT_FALSE(dlg->isVisible()) << dlg->objectName().toStdString();
    }
  }
}

}  // namespace
