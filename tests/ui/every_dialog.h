/*
 * Gathers sample data from a window's running game and turns it into a list of named factories,
 * one for each dialog. The constructor prepares the data once; builds() only returns the
 * factories, and a dialog comes into being when its factory is called. The window must already
 * have a game with a current player, since both are dereferenced at construction. The fixture
 * supplies the pretended screen area and clears the global settings such a test changes.
 */
#pragma once
// The dialogs of the week and the menu, each built over the game in a window with the
// inputs it shows (a three-way decision, a long statement, thirty weeks of statistics):
// the small-screen tests open every one of them and look at what fits.
#include <QDialog>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/shell/catalog_hint.h"
#include "app/shell/morvane_app.h"
#include "base/json_io.h"
#include "data/gig_records.h"
#include "data/player.h"
#include "dialogs/burnout_dialog.h"
#include "dialogs/credits_dialog.h"
#include "dialogs/crisis_dialog.h"
#include "dialogs/day_night_dialog.h"
#include "dialogs/decision_dialogs.h"
#include "dialogs/eula_dialog.h"
#include "dialogs/finance_preview_dialog.h"
#include "dialogs/game_dialogs.h"
#include "dialogs/game_over_dialog.h"
#include "dialogs/gig_result_dialog.h"
#include "dialogs/highscore_dialog.h"
#include "dialogs/new_week_dialog.h"
#include "dialogs/save_dialogs.h"
#include "dialogs/scan_dialog.h"
#include "dialogs/stage_up_dialog.h"
#include "dialogs/stats_dialog.h"
#include "dialogs/week_summary_dialog.h"
#include "page_support.h"
#include "pages/production/studio_dialog.h"
#include "shell_support.h"
#include "systems/career/highscores.h"
#include "systems/common/week_records.h"
#include "systems/save/save_files.h"
#include "systems/week/finance_preview.h"
#include "systems/week/stats.h"
#include "systems/week/week_end.h"
#include "systems/week/week_summary.h"
#include "ui_shell/startup.h"

namespace mvtest {

// A window laid out as on a screen whose available area the test sets; the area, the
// dialogs' runner and the language are put back after each test.
class SmallAreaTest : public ShellTest {
 protected:
  // The language goes back to "de" whatever was loaded before. The base call comes last; it sets
  // the interface delays back to full length.
  void TearDown() override {
    mv::available_area_override().reset();
    mv::set_modal_runner({});
    mv::load_language("de");
    ShellTest::TearDown();
  }
  // The override is global, so it holds for every window until TearDown resets it.
  void use_area(const QRect& area) { mv::available_area_override() = area; }
};

// Must outlive the factories it hands out, as many of them capture this object and read its
// members when called.
class EveryDialog {
 public:
  using Build = std::function<std::unique_ptr<QDialog>()>;

  // Records thirty weeks of statistics in the window's game, for the chart.
  explicit EveryDialog(mv::MorvaneApp& w) : w_(w), gs_(*w.gs()), p_(*w.current_player()), ctx_{gs_, p_, shell_} {
    // This writes to the window's own game, not to a copy, so the records stay there after this
    // object is gone.
    for (int i = 0; i < 30; ++i) mv::record_week(gs_);
    decision_.text = "Ein Veranstalter bietet dir einen Abend an.";
    decision_.options = {{"Ja", mv::Json::object()}, {"Nein", mv::Json::object()}, {"Vielleicht", mv::Json::object()}};
    preview_ = mv::build_finance_preview(gs_, p_);
    // Adds "Remix 1" to "Remix 22" at 150.0 each, 3300 together. They are appended after the
    // preview was built, so no figure worked out by the build includes them.
    for (int i = 0; i < 22; ++i)
      preview_.booked.push_back({"Remix " + std::to_string(i + 1), 150.0, mv::TxCategory::Music, true});
    // Built from default, empty week results, so only the game and the player bring content of
    // their own.
    summary_ = mv::build_week_summary(gs_, p_, mv::WeekResult{}, mv::WeekResults{}, 2, 1);
    gig_.venue = "KIEZ";
    gig_.result = "GOOD";
    hs_.top_list_wait_ms = 0;
    hs_.gs = &gs_;
    club_["name"] = "KIEZ";
  }

  // Changes made through gs() or player() reach the dialogs that read them in their factory, such
  // as the recap. The statement and the week summary were prepared in the constructor and are not
  // prepared again.
  mv::GameState& gs() { return gs_; }
  mv::Player& player() { return p_; }
  // Settings changed here must be in place before the highscore factory is called; that dialog
  // gets this context and no window argument.
  mv::HighscoreContext& highscores() { return hs_; }

  // Each dialog by name, built with the window as its parent.
  std::vector<std::pair<const char*, Build>> builds() {
    // A local pointer lets the lambdas capture the window by value, so those that capture only w
    // do not depend on this object.
    mv::MorvaneApp* w = &w_;
    // Each call makes a new dialog owned by the caller's unique_ptr. Where the window is also its
    // Qt parent, the dialog must be destroyed before the window, or both would delete it.
    return {
        {"setup", [w] { return std::make_unique<mv::SetupDialog>(w); }},
        {"exit", [w] { return std::make_unique<mv::ExitDialog>(w); }},
        {"progress", [w] { return std::make_unique<mv::ProgressDialog>(mv::ProgressDialog::Kind::Load, "x", w); }},
        {"recap", [this, w] { return std::make_unique<mv::RecapDialog>(p_, gs_, w); }},
        {"save", [w] { return std::make_unique<mv::SaveDialog>("Testa_W1", std::vector<std::string>{}, nullptr, w); }},
        {"load", [w] { return std::make_unique<mv::LoadDialog>(mv::list_saves(), nullptr, w); }},
        {"credits", [w] { return std::make_unique<mv::CreditsDialog>(w); }},
        {"statistics", [this, w] { return std::make_unique<mv::StatsDialog>(gs_, p_, w); }},
        {"highscores", [this] { return std::make_unique<mv::HighscoreDialog>(hs_); }},
        {"agreement", [w] { return std::make_unique<mv::EulaDialog>(w); }},
        {"catalog hint", [w] { return std::make_unique<mv::CatalogHintDialog>(w); }},
        {"scan", [w] { return std::make_unique<mv::ScanDialog>(w); }},
        {"statement", [this, w] { return std::make_unique<mv::FinancePreviewDialog>(preview_, w); }},
        {"new week",
         [this, w] {
           return std::make_unique<mv::NewWeekDialog>(p_, mv::new_week_content(p_, mv::new_week_view(p_), 2, 1), w);
         }},
        {"week summary",
         [this, w] { return std::make_unique<mv::WeekSummaryDialog>(mv::week_summary_view(summary_), 600, w); }},
        {"gig result", [this, w] { return std::make_unique<mv::GigResultDialog>(mv::gig_result_view(gig_), w); }},
        {"game over", [this, w] { return std::make_unique<mv::GameOverDialog>(mv::game_over_view(gs_), w); }},
        {"burnout", [this, w] { return std::make_unique<mv::BurnoutDialog>(p_, w); }},
        {"crisis", [this, w] { return std::make_unique<mv::CrisisDialog>(p_, w); }},
        {"stage up", [w] { return std::make_unique<mv::StageUpDialog>(mv::stage_up_view(mv::StageUp{}), w); }},
        {"dilemma", [this, w] { return std::make_unique<mv::DilemmaDialog>(decision_, w); }},
        {"negotiation", [this, w] { return std::make_unique<mv::NegotiationDialog>(services_, gs_, p_, club_, w); }},
        {"day and night", [w] { return std::make_unique<mv::DayNightDialog>(mv::day_night_title(12), w); }},
        {"studio session", [this, w] { return std::make_unique<mv::StudioDialog>(ctx_, w); }},
    };
  }

 private:
  mv::MorvaneApp& w_;
  // A reference into the window's game: dropping or replacing that game leaves this, p_ and hs_.gs
  // dangling.
  mv::GameState& gs_;
  mv::Player& p_;
  // Declared before ctx_, which is initialised with it. Its parent is left null here, so
  // dialog_parent() returns null.
  RecordingShell shell_;
  mv::PageContext ctx_;
  // Its game() and window() return null, so the negotiation is passed the game, the player and the
  // window separately.
  NullTurnServices services_;
  mv::WeeklyDecision decision_;
  mv::FinancePreview preview_;
  mv::WeekSummary summary_;
  mv::GigResult gig_;
  mv::HighscoreContext hs_;
  // Holds nothing but the name set in the constructor.
  mv::Json club_ = mv::Json::object();
};

}  // namespace mvtest
