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
#include "every_dialog.h"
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

// Builds each dialog and sends it through mv::run_modal with a scripted runner that shows it,
// measures it and rejects it, so no player is needed. own_buttons picks the buttons to judge,
// shown_whole judges one, and the misses gather as text that is checked once the modal run has
// returned. The order counts: the screen area and the highscore file come first, then for each
// language the texts are loaded before the window and the dialogs are built.
class ButtonsInViewTest : public mvtest::SmallAreaTest {};

// The buttons of a dialog that are not rows of a list of their own: those inside a
// scrolling frame other than the one a dialog gets as a whole on a small screen.
std::vector<QAbstractButton*> own_buttons(QDialog& d) {
  std::vector<QAbstractButton*> out;
  for (QAbstractButton* b : d.findChildren<QAbstractButton*>()) {
    // isVisibleTo asks whether the button would show along with the dialog, so one hidden on
    // purpose is skipped, while one merely scrolled or clipped away stays in and is judged.
    if (!b->isVisibleTo(&d)) continue;
    bool listed = false;
    // The walk goes through all parents up to the dialog, and a single scroll area not named
    // "dialog_scroll" is enough to leave the button out. Buttons under "dialog_scroll" alone are
    // kept, so having to scroll the whole dialog to reach one counts as a miss.
    for (QWidget* up = b->parentWidget(); up && up != &d; up = up->parentWidget())
      if (auto* area = qobject_cast<QAbstractScrollArea*>(up)) listed = listed || area->objectName() != "dialog_scroll";
    if (!listed) out.push_back(b);
  }
  return out;
}

// Whether `b` shows whole inside `d`: inside its rectangle and clipped by nothing.
bool shown_whole(QAbstractButton* b, QDialog& d) {
  // The rectangle is in the dialog's coordinates: a button 30 high at y 580 in a dialog 600 high
  // reaches 610 and fails. Lying inside is not enough, as a scrolling parent can still cut the
  // button off; then its visible region is smaller than its own rectangle.
  const QRect r(b->mapTo(&d, QPoint(0, 0)), b->size());
  return b->isVisible() && d.rect().contains(r) && b->visibleRegion().boundingRect() == b->rect();
}

TEST_F(ButtonsInViewTest, EveryDialogShowsItsButtonsOnA1024x600Screen) {
  const QRect area(0, 0, 1024, 600);
  use_area(area);
  // Forty local entries with the longest names, for the highscore dialog.
  mv::Json entries = mv::Json::array();
  // Gives 25 rows with scores falling from 99999999 to 99999975, no two alike.
  for (int i = 0; i < 25; ++i)
    entries.push_back({{"name", std::string(40, 'N')},
                       {"score", 99999999 - i},
                       {"fans", 99999},
                       {"rep", 100.0},
                       {"gigs", 999},
                       {"years", 9},
                       {"date", "31.12.2026"}});
  // Has to be on disk before the dialogs are built; a failed write ends the test, since a short
  // list would prove little about the layout.
  ASSERT_TRUE(mv::write_json_file(mv::highscore_file_path(), mv::Json{{"entries", entries}}));

  for (const char* lang : {"de", "en"}) {
    // Comes before the window and every mv::tq below, so that all texts are in this pass's
    // language.
    mv::load_language(lang);
    mv::MorvaneApp w;
    give_game(w);
    w.set_bars_visible(true);
    mvtest::EveryDialog every(w);
    mv::BookingOffer offer;
    offer.venue_name = "KIEZ";
    const std::vector<mv::TutorialStep> steps = mv::get_tutorial_steps();
    ASSERT_FALSE(steps.empty());
    // One field for each kind of input used here, with float twice; the names match the keys of
    // the row given to the field editor below.
    std::vector<mv::editor::EditField> fields(7);
    fields[0] = {"name", mv::tq("ed_field_name_de"), "lang", {}, {}, {}, {}, {}};
    fields[1] = {"quality", mv::tq("ed_field_quality"), "float", {}, {}, {}, {}, {}};
    fields[2] = {"prob", mv::tq("ed_field_prob"), "float", {}, 0.0, 1.0, 3, {}};
    fields[3] = {"price", mv::tq("ed_field_price"), "int", {}, {}, {}, {}, {}};
    fields[4] = {"rep", mv::tq("ed_field_rep"), "sint", {}, {}, {}, {}, {}};
    fields[5] = {"type", "type", "select", {"positive", "negative", "neutral"}, {}, {}, {}, {}};
    fields[6] = {"genre_bonus", "genre_bonus", "multiselect", mv::GENRES(), {}, {}, {}, {}};

    std::vector<std::pair<const char*, mvtest::EveryDialog::Build>> dialogs = every.builds();
    // These builders run only in the loop below and capture by reference, so the offer, steps,
    // fields and window must live until it ends.
    const std::pair<const char*, mvtest::EveryDialog::Build> extras[] = {
        {"consent", [&] { return std::make_unique<mv::ConsentDialog>(every.highscores(), &w); }},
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
    dialogs.insert(dialogs.end(), std::begin(extras), std::end(extras));
    for (const auto& [name, build] : dialogs) {
      std::unique_ptr<QDialog> dlg = build();
      std::vector<std::string> hidden;
      // Set anew for each dialog, because it captures that pass's name and list by reference.
      mv::set_modal_runner([&](QDialog& d) {
        d.show();
        // Lets the pending layout and show events run; before that, positions and sizes are not
        // final.
        QCoreApplication::processEvents();
        EXPECT_LE(d.frameGeometry().height(), area.height()) << name;
        for (QAbstractButton* b : own_buttons(d)) {
          // A miss reads like "OK at 580+30 of 600": top edge, button height, dialog height.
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
