// Pictures of the screens that follow the game's language for looking at them, in
// German and English, with the window at 1280 x 800 and 1920 x 1080.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>

#include "base/json_io.h"
#include "base/lang.h"
#include "data/player.h"
#include "dialogs/dialog_kit.h"
#include "dialogs/eula_dialog.h"
#include "dialogs/finance_preview_dialog.h"
#include "dialogs/gig_minigame_dialog.h"
#include "dialogs/gig_result_dialog.h"
#include "dialogs/highscore_dialog.h"
#include "dialogs/save_dialogs.h"
#include "dialogs/scan_dialog.h"
#include "dialogs/stats_dialog.h"
#include "dialogs/tutorial_dialog.h"
#include "dialogs/week_summary_dialog.h"
#include "page_support.h"
#include "pages/production/studio_dialog.h"
#include "shot_support.h"
#include "systems/career/highscores.h"
#include "systems/common/finance.h"
#include "systems/gigs/sets.h"
#include "systems/save/save_files.h"
#include "systems/week/finance_preview.h"
#include "systems/week/stats.h"
#include "systems/week/tutorial.h"
#include "systems/week/week_summary.h"
#include "ui/qstr.h"
#include "ui/ui_timing.h"
#include "ui_shell/credits_content.h"
#include "ui_shell/startup.h"
#include "ui_shell/styles.h"

namespace {

// Takes pictures of pages and dialogs in two tests that loop over both languages and both window
// sizes. The first fills a player with journeys, a booking and a music library, pictures six pages
// at each size and then the dialogs at the smaller size only. The second puts on the game's scaled
// look through ScreenLook, pictures the rival list and the scan dialog in each pass, and some more
// dialogs only in English on the wide screen. The language, the scale and the application's font
// and sheet are shared by the whole process, so each test loads German again at its end and
// ScreenLook resets the look itself.
class LangShots : public mvtest::ShotTest {};

// A gig at the Kiezbar with that result and crowd score, for the result dialog.
mv::GigResult kiezbar_gig(const std::string& result, double crowd_score) {
  mv::GigResult gig;
  gig.venue = "Kiezbar";
  gig.result = result;
  gig.crowd_score = crowd_score;
  gig.fee = 120;
  return gig;
}

// Writes the list to the path the game itself gives for it, already sorted by falling score: after
// the two long ones come 76000, 69000, 62000 and 55000. The first test calls it once, before any
// window opens, and the file serves both languages.
void write_highscores() {
  mv::Json entries = mv::Json::array();
  // The top two scores have eight digits: the score column must still keep its gap.
  for (int i = 0; i < 6; ++i)
    entries.push_back({{"name", "DJ " + std::to_string(i)},
                       {"score", i == 0   ? 98765432
                                 : i == 1 ? 12345678
                                          : 90000 - i * 7000},
                       {"fans", 25000 - i * 3000},
                       {"money", 100.0},
                       {"rep", 60.0 - i},
                       {"gigs", 30 - i},
                       {"years", 2},
                       {"condition", "sandbox"},
                       {"date", "01.02.2026"}});
  mv::write_json_file(mv::highscore_file_path(), mv::Json{{"entries", entries}});
}

TEST_F(LangShots, ScreensInBothLanguagesAndSizes) {
  const QString dir = shots_dir();
  mv::set_ui_time_scale(0);
  write_highscores();
  for (const char* lang : {"de", "en"}) {
    for (const QSize size : {QSize(1280, 800), QSize(1920, 1080)}) {
      const QString tag = QString("%1_%2_").arg(lang).arg(size.width());
      mv::MorvaneApp w;
      open_window(w, lang);
      w.resize(size);
      w.update_topbar();
      mv::Player& p = *w.current_player();
      // A journey logged in the other language, shown in this one.
      mv::load_language(std::string(lang) == "de" ? "en" : "de");
      // tx_key takes a text key and its values instead of a finished sentence, which is what lets
      // the entry follow a later change of language.
      mv::log_transaction(p, -85, mv::TxCategory::Travel, mv::tx_key("tx_travel", {{"city", "HAMBURG"}}));
      mv::log_transaction(p, -40, mv::TxCategory::Travel, mv::tx_key("tx_hotel", {{"city", "HAMBURG"}}));
      // Has to come before the pages are shown, or the pictures would carry the other language
      // under this one's tag.
      mv::load_language(lang);
      // A gig at a home venue with a set, for the set planner.
      mv::BookingOffer o;
      // The same id is given to save_set_for_booking below; it is what ties the set to this offer.
      o.id = "home_1";
      o.venue_id = "bar_klein";
      o.venue_name = "Kiezbar";
      o.week = w.gs()->current_week;
      o.accepted = true;
      o.capacity = 60;
      o.fee = 120;
      p.booking_offers = {o};
      const char* styles[] = {"Techno", "House", "Minimal", "Acid Techno"};
      p.music_library.clear();
      for (int i = 0; i < 12; ++i) {
        mv::LibraryEntry e;
        e.id = "shot" + std::to_string(i);
        e.title = "Night Drive " + std::to_string(i);
        e.artist = "Artist " + std::to_string(i % 5);
        e.style = styles[i % 4];
        // The remainder keeps the tempo between 120 and 139: entry 6 gets 138, entry 7 starts over
        // at 121.
        e.bpm = 120 + (i * 3) % 20;
        e.hype = 0.3 + 0.04 * i;
        p.music_library.push_back(e);
      }
      // Needs the library filled first, as the set is made from its first two entries.
      mv::save_set_for_booking(p, "home_1", {p.music_library[0], p.music_library[1]});
      for (const char* page : {"set", "plan", "settings", "credits", "events", "dashboard"}) {
        w.switch_tab(page, true);
        run_for(50);
        save_shot(&w, dir, tag + "page_" + page);
      }
      // Only the first of the two sizes goes on from here, so each dialog is pictured once per
      // language.
      if (size.width() != 1280) continue;  // the dialogs keep their own size

      mv::FinancePreviewDialog preview(mv::build_finance_preview(*w.gs(), p), &w);
      save_shot(&preview, dir, tag + "finance_preview");
      // Built from empty week results, so a gig and a rival are added by hand to give the dialog
      // rows to show.
      mv::WeekSummary week = mv::build_week_summary(*w.gs(), p, mv::WeekResult{}, mv::WeekResults{}, 2, 1);
      week.gigs.push_back(mv::SummaryGig{"Kiezbar", "BAD", mv::Tone::Red, 12, 120, "", 0});
      // The text is looked up here and stored in the row, so the language of this pass must
      // already be loaded.
      week.rivals.push_back(mv::SummaryRival{"KAI", 0, 201, 500.0, {{mv::t("week_rival_idle"), mv::Tone::Gray3}}});
      mv::WeekSummaryDialog summary(mv::week_summary_view(week), 800, &w);
      save_shot(&summary, dir, tag + "week_summary");
      mv::GigResultDialog result(mv::gig_result_view(kiezbar_gig("BAD", 0.31)), &w);
      save_shot(&result, dir, tag + "gig_result");
      mv::TapDialog tap(o, 0, "Artist 1 – Night Drive 1", QString(), &w);
      // Three taps, at the start, the middle and the end of the range from 0 to 1, put hits into
      // the picture.
      for (double t : {0.0, 0.5, 1.0}) tap.tap_at(t);
      save_shot(&tap, dir, tag + "gig_tap");
      tap.reject();
      mv::HighscoreContext hctx;
      hctx.window = &w;
      // The dialog for consent further down uses this same context, so the zero wait goes to both.
      hctx.top_list_wait_ms = 0;
      mv::HighscoreDialog highscores(hctx);
      save_shot(&highscores, dir, tag + "highscores");
      mv::ConsentDialog consent(hctx, &w);
      save_shot(&consent, dir, tag + "consent");
      // Three weeks of history: the week axis labels each week once.
      for (int week = 1; week <= 3; ++week) {
        // This moves the game's own week back to 1 and up to 3, so it comes after the pictures
        // that show the current week. The fans grow by 40, 80 and 120, which gives the curve a
        // slope.
        w.gs()->current_week = week;
        p.fans_social += 40 * week;
        mv::record_week(*w.gs());
      }
      mv::StatsDialog stats(*w.gs(), p, &w);
      save_shot(&stats, dir, tag + "statistics");
      mv::EulaDialog eula(&w);
      save_shot(&eula, dir, tag + "agreement");
      // Saved before list_saves is called, so the load dialog has an entry. The save dialog then
      // gets the same name as both its suggestion and an existing save.
      mv::save_game(*w.gs(), w.calendar(), "Abend");
      mv::LoadDialog load(mv::list_saves(), {}, &w);
      save_shot(&load, dir, tag + "load");
      mv::SaveDialog save("Abend", {"Abend"}, {}, &w);
      save_shot(&save, dir, tag + "save");
      {
        // The shell and the context are declared before the dialog, so they outlive it within this
        // block.
        mvtest::RecordingShell shell;
        mv::PageContext ctx{*w.gs(), p, shell};
        p.week_plan.production = 12;
        mv::StudioDialog studio(ctx, &w);
        studio.press_action();
        save_shot(&studio, dir, tag + "studio");
        studio.reject();
      }
    }
  }
  mv::load_language("de");
}

// The game's look on a screen `width` pixels wide, as the start sets it: the scale,
// the application font and sheet; the tests' look again when it goes.
class ScreenLook {
 public:
  explicit ScreenLook(int width) { apply(mv::screen_scale_for_width(width)); }
  // Goes back to a factor of 1.0 and not to whatever was set before, so two looks must not be
  // nested.
  ~ScreenLook() { apply(1.0); }

 private:
  static void apply(double factor) {
    // The scale comes first because app_style_sheet() below is called without a factor of its own.
    mv::set_scale(factor);
    QFont font(mv::font_family());
    font.setPixelSize(mv::app_font_pixel_size(factor));
    QApplication::setFont(font);
    qApp->setStyleSheet(mv::app_style_sheet());
  }
};

// The dashboard's rival list with a long stage name and the music-scan dialog on both
// screens, and the dialogs changed lately in English on the wide screen, in the look
// the game gives them there.
TEST_F(LangShots, RivalsScanAndDialogsOnBothScreens) {
  const QString dir = shots_dir();
  mv::set_ui_time_scale(0);
  for (const char* lang : {"de", "en"}) {
    for (const QSize size : {QSize(1280, 800), QSize(1920, 1080)}) {
      const QString tag = QString("%1_%2_").arg(lang).arg(size.width());
      // Declared before the window, so the window is built in this look and is destroyed before
      // the look is reset, also when the pass ends early at the continue below.
      ScreenLook look(size.width());
      mv::MorvaneApp w;
      open_window(w, lang);
      // Seeded before give_game, so each pass starts from the same random numbers.
      mv::rng().seed(11);
      give_game(w, 3);
      w.resize(size);
      for (auto& pl : w.gs()->players)
        if (!pl->is_human) {
          pl->name = "DJ MAXIMILIAN VON DER WEIDE";
          // One long name is enough; the first player who is not human gets it and the others keep
          // theirs.
          break;
        }
      w.update_topbar();
      w.switch_tab("dashboard", true);
      run_for(50);
      save_shot(&w, dir, tag + "dashboard_rivals");
      {
        mv::ScanDialog scan(&w);
        save_shot(&scan, dir, tag + "scan");
        // The frame is shown and the handlers are called directly, so both states appear without
        // real music files: first 1234 of 5000 with a long file name, then an error of two lines.
        scan._progress_frame->show();
        scan._on_progress(1234, 5000, "Artist 12 - A Rather Long Title Of A Track (Extended Club Mix).flac");
        save_shot(&scan, dir, tag + "scan_running");
        scan._on_error("Permission denied: /home/player/Music/private\nstd::filesystem::filesystem_error");
        save_shot(&scan, dir, tag + "scan_error");
      }
      // Of the four passes only the last, English at 1920, goes on to the dialogs below.
      if (std::string(lang) != "en" || size.width() != 1920) continue;

      mv::Player& p = *w.current_player();
      mv::HighscoreContext hctx;
      hctx.window = &w;
      hctx.top_list_wait_ms = 0;
      mv::ConsentDialog consent(hctx, &w);
      save_shot(&consent, dir, tag + "consent");
      mv::GigResultDialog result(mv::gig_result_view(kiezbar_gig("GOOD", 0.78)), &w);
      save_shot(&result, dir, tag + "gig_result");
      const std::vector<mv::TutorialStep> steps = mv::get_tutorial_steps();
      mv::TutorialDialog tutorial(steps.front(), 0, static_cast<int>(steps.size()), &w);
      save_shot(&tutorial, dir, tag + "tutorial");
      {
        mvtest::RecordingShell shell;
        mv::PageContext ctx{*w.gs(), p, shell};
        p.week_plan.production = 12;
        mv::StudioDialog studio(ctx, &w);
        save_shot(&studio, dir, tag + "studio");
        studio.press_action();
        save_shot(&studio, dir, tag + "studio_done");
        studio.reject();
      }
      // The callback must be registered before show_message opens the box. It takes the picture
      // and accepts the box, so nobody has to press a button.
      mvtest::when_shown<QMessageBox>([&](QMessageBox* box) {
        save_shot(box, dir, tag + "message_box");
        box->accept();
      });
      mv::show_message(&w, QMessageBox::Information, mv::tq("manual_title"), mv::tq("manual_missing"));
    }
  }
  mv::load_language("de");
}

}  // namespace
