// Every dialog on a 1024 x 600 screen, in both languages: its buttons (OK, Close, Save,
// the choices) lie whole inside the dialog, in view when it opens, without scrolling.
// A list of rows inside a dialog may scroll its own rows and their buttons.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QScrollArea>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/shell/catalog_hint.h"
#include "base/json_io.h"
#include "base/lang.h"
#include "data/booking_offer.h"
#include "data/player.h"
#include "data/tables.h"
#include "dialogs/burnout_dialog.h"
#include "dialogs/credits_dialog.h"
#include "dialogs/crisis_dialog.h"
#include "dialogs/day_night_dialog.h"
#include "dialogs/decision_dialogs.h"
#include "dialogs/eula_dialog.h"
#include "dialogs/finance_preview_dialog.h"
#include "dialogs/game_dialogs.h"
#include "dialogs/game_over_dialog.h"
#include "dialogs/gig_minigame_dialog.h"
#include "dialogs/gig_result_dialog.h"
#include "dialogs/highscore_dialog.h"
#include "dialogs/modal_runner.h"
#include "dialogs/new_week_dialog.h"
#include "dialogs/save_dialogs.h"
#include "dialogs/scan_dialog.h"
#include "dialogs/stage_up_dialog.h"
#include "dialogs/stats_dialog.h"
#include "dialogs/tutorial_dialog.h"
#include "dialogs/week_summary_dialog.h"
#include "editor/edit_dialogs.h"
#include "page_support.h"
#include "pages/production/studio_dialog.h"
#include "shell_support.h"
#include "systems/career/highscores.h"
#include "systems/common/week_records.h"
#include "systems/save/save_files.h"
#include "systems/week/finance_preview.h"
#include "systems/week/stats.h"
#include "systems/week/tutorial.h"
#include "systems/week/week_end.h"
#include "systems/week/week_summary.h"
#include "ui_shell/startup.h"

namespace {

class ButtonsInViewTest : public mvtest::ShellTest {
 protected:
  void TearDown() override {
    mv::available_area_override().reset();
    mv::set_modal_runner({});
    mv::load_language("de");
    ShellTest::TearDown();
  }
};

// The buttons of a dialog that are not rows of a list of their own: those inside a
// scrolling frame other than the one a dialog gets as a whole on a small screen.
std::vector<QAbstractButton*> own_buttons(QDialog& d) {
  std::vector<QAbstractButton*> out;
  for (QAbstractButton* b : d.findChildren<QAbstractButton*>()) {
    if (!b->isVisibleTo(&d)) continue;
    bool listed = false;
    for (QWidget* up = b->parentWidget(); up && up != &d; up = up->parentWidget())
      if (auto* area = qobject_cast<QAbstractScrollArea*>(up)) listed = listed || area->objectName() != "dialog_scroll";
    if (!listed) out.push_back(b);
  }
  return out;
}

// Whether `b` shows whole inside `d`: inside its rectangle and clipped by nothing.
bool shown_whole(QAbstractButton* b, QDialog& d) {
  const QRect r(b->mapTo(&d, QPoint(0, 0)), b->size());
  return b->isVisible() && d.rect().contains(r) && b->visibleRegion().boundingRect() == b->rect();
}

TEST_F(ButtonsInViewTest, EveryDialogShowsItsButtonsOnA1024x600Screen) {
  const QRect area(0, 0, 1024, 600);
  mv::available_area_override() = area;
  // Forty local entries with the longest names, for the highscore dialog.
  mv::Json entries = mv::Json::array();
  for (int i = 0; i < 25; ++i)
    entries.push_back({{"name", std::string(40, 'N')},
                       {"score", 99999999 - i},
                       {"fans", 99999},
                       {"rep", 100.0},
                       {"gigs", 999},
                       {"years", 9},
                       {"date", "31.12.2026"}});
  ASSERT_TRUE(mv::write_json_file(mv::highscore_file_path(), mv::Json{{"entries", entries}}));

  for (const char* lang : {"de", "en"}) {
    mv::load_language(lang);
    mv::MorvaneApp w;
    give_game(w);
    w.set_bars_visible(true);
    mv::GameState& gs = *w.gs();
    mv::Player& p = *w.current_player();
    for (int i = 0; i < 30; ++i) mv::record_week(gs);
    mvtest::RecordingShell shell;
    const mv::PageContext ctx{gs, p, shell};
    mvtest::NullTurnServices services;

    mv::WeeklyDecision decision;
    decision.text = "Ein Veranstalter bietet dir einen Abend an.";
    decision.options = {{"Ja", mv::Json::object()}, {"Nein", mv::Json::object()}, {"Vielleicht", mv::Json::object()}};
    mv::FinancePreview preview = mv::build_finance_preview(gs, p);
    for (int i = 0; i < 22; ++i)
      preview.booked.push_back({"Remix " + std::to_string(i + 1), 150.0, mv::TxCategory::Music, true});
    mv::WeekSummary summary = mv::build_week_summary(gs, p, mv::WeekResult{}, mv::WeekResults{}, 2, 1);
    mv::GigResult gig;
    gig.venue = "KIEZ";
    gig.result = "GOOD";
    mv::HighscoreContext hs;
    hs.top_list_wait_ms = 0;
    hs.gs = &gs;
    mv::Json club = mv::Json::object();
    club["name"] = "KIEZ";
    mv::BookingOffer offer;
    offer.venue_name = "KIEZ";
    const std::vector<mv::TutorialStep> steps = mv::get_tutorial_steps();
    ASSERT_FALSE(steps.empty());
    std::vector<mv::editor::EditField> fields(7);
    fields[0] = {"name", mv::tq("ed_field_name_de"), "lang", {}, {}, {}, {}, {}};
    fields[1] = {"quality", mv::tq("ed_field_quality"), "float", {}, {}, {}, {}, {}};
    fields[2] = {"prob", mv::tq("ed_field_prob"), "float", {}, 0.0, 1.0, 3, {}};
    fields[3] = {"price", mv::tq("ed_field_price"), "int", {}, {}, {}, {}, {}};
    fields[4] = {"rep", mv::tq("ed_field_rep"), "sint", {}, {}, {}, {}, {}};
    fields[5] = {"type", "type", "select", {"positive", "negative", "neutral"}, {}, {}, {}, {}};
    fields[6] = {"genre_bonus", "genre_bonus", "multiselect", mv::GENRES(), {}, {}, {}, {}};

    using Build = std::function<std::unique_ptr<QDialog>()>;
    const std::pair<const char*, Build> dialogs[] = {
        {"setup", [&] { return std::make_unique<mv::SetupDialog>(&w); }},
        {"exit", [&] { return std::make_unique<mv::ExitDialog>(&w); }},
        {"progress", [&] { return std::make_unique<mv::ProgressDialog>(mv::ProgressDialog::Kind::Load, "x", &w); }},
        {"recap", [&] { return std::make_unique<mv::RecapDialog>(p, gs, &w); }},
        {"save", [&] { return std::make_unique<mv::SaveDialog>("Testa_W1", std::vector<std::string>{}, nullptr, &w); }},
        {"load", [&] { return std::make_unique<mv::LoadDialog>(mv::list_saves(), nullptr, &w); }},
        {"credits", [&] { return std::make_unique<mv::CreditsDialog>(&w); }},
        {"statistics", [&] { return std::make_unique<mv::StatsDialog>(gs, p, &w); }},
        {"highscores", [&] { return std::make_unique<mv::HighscoreDialog>(hs); }},
        {"consent", [&] { return std::make_unique<mv::ConsentDialog>(hs, &w); }},
        {"agreement", [&] { return std::make_unique<mv::EulaDialog>(&w); }},
        {"catalog hint", [&] { return std::make_unique<mv::CatalogHintDialog>(&w); }},
        {"scan", [&] { return std::make_unique<mv::ScanDialog>(&w); }},
        {"statement", [&] { return std::make_unique<mv::FinancePreviewDialog>(preview, &w); }},
        {"new week",
         [&] {
           return std::make_unique<mv::NewWeekDialog>(p, mv::new_week_content(p, mv::new_week_view(p), 2, 1), &w);
         }},
        {"week summary",
         [&] { return std::make_unique<mv::WeekSummaryDialog>(mv::week_summary_view(summary), 600, &w); }},
        {"gig result", [&] { return std::make_unique<mv::GigResultDialog>(mv::gig_result_view(gig), &w); }},
        {"game over", [&] { return std::make_unique<mv::GameOverDialog>(mv::game_over_view(gs), &w); }},
        {"burnout", [&] { return std::make_unique<mv::BurnoutDialog>(p, &w); }},
        {"crisis", [&] { return std::make_unique<mv::CrisisDialog>(p, &w); }},
        {"stage up", [&] { return std::make_unique<mv::StageUpDialog>(mv::stage_up_view(mv::StageUp{}), &w); }},
        {"dilemma", [&] { return std::make_unique<mv::DilemmaDialog>(decision, &w); }},
        {"negotiation", [&] { return std::make_unique<mv::NegotiationDialog>(services, gs, p, club, &w); }},
        {"day and night", [&] { return std::make_unique<mv::DayNightDialog>(mv::day_night_title(12), &w); }},
        {"studio session", [&] { return std::make_unique<mv::StudioDialog>(ctx, &w); }},
        {"tutorial",
         [&] { return std::make_unique<mv::TutorialDialog>(steps[1], 1, static_cast<int>(steps.size()), &w); }},
        {"gig approach", [&] { return std::make_unique<mv::GigApproachDialog>(offer, &w); }},
        {"no set", [&] { return std::make_unique<mv::NoSetDialog>(offer, &w); }},
        {"tapping", [&] { return std::make_unique<mv::TapDialog>(offer, 0, "?", QString(), &w); }},
        {"field edit",
         [&] {
           const mv::Json row{{"name", "Kellerclub"},
                              {"quality", 0.876},
                              {"prob", 0.004},
                              {"price", 350},
                              {"rep", -2},
                              {"type", "negative"},
                              {"genre_bonus", {"Techno", "House"}}};
           return std::make_unique<mv::editor::FieldEditDialog>(&w, row, fields);
         }},
        {"style picker",
         [&] {
           return std::make_unique<mv::editor::StylePicker>(&w, std::vector<std::string>{"Techno"}, mv::GENRES());
         }},
    };
    for (const auto& [name, build] : dialogs) {
      std::unique_ptr<QDialog> dlg = build();
      std::vector<std::string> hidden;
      mv::set_modal_runner([&](QDialog& d) {
        d.show();
        QCoreApplication::processEvents();
        EXPECT_LE(d.frameGeometry().height(), area.height()) << name;
        for (QAbstractButton* b : own_buttons(d)) {
          if (!shown_whole(b, d))
            hidden.push_back(b->text().toStdString() + " at " + std::to_string(b->mapTo(&d, QPoint(0, 0)).y()) + "+" +
                             std::to_string(b->height()) + " of " + std::to_string(d.height()));
        }
        d.reject();
        return d.result();
      });
      mv::run_modal(*dlg);
      EXPECT_TRUE(hidden.empty()) << lang << " " << name << ": " << (hidden.empty() ? "" : hidden.front());
    }
  }
}

}  // namespace
