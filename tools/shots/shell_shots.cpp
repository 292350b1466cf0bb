// The shell's own pictures: the settings and credits pages, refused buttons and what
// their clicks say, the guarding questions and the dashboard of a long game, in German
// and English. Runs in a temporary home with a small game, in the look the game's start
// sets.
#include "shell_shots.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <fstream>
#include <memory>

#include "app/shell/morvane_app.h"
#include "base/lang.h"
#include "base/paths.h"
#include "base/rng.h"
#include "data/player.h"
#include "dialogs/dialog_kit.h"
#include "dialogs/game_dialogs.h"
#include "services/home_config.h"
#include "services/music_player.h"
#include "systems/common/finance.h"
#include "systems/game_state.h"
#include "systems/gigs/calendar.h"
#include "systems/music/catalog.h"
#include "systems/save/save_files.h"
#include "systems/week/balance.h"
#include "systems/week/sim_driver.h"
#include "ui/painted_card.h"
#include "ui/qstr.h"
#include "ui_shell/startup.h"
#include "ui_shell/styles.h"

namespace {

// Photographs the shell in a temporary home, one window per language. take_shell_shots first
// points the home and user data folders at the temporary directory and only then writes the config
// and catalog there, so the windows find them. Each window gets a small game for the pages,
// refusals and questions, and after that game is dropped a long simulated one for the dashboard.
// Every picture goes through shot, which lets pending events run, saves the widget and counts
// failures in g_failed; that counter decides the return value.
void write(const std::string& path, const std::string& text) {
  QDir().mkpath(QFileInfo(mv::qs(path)).absolutePath());
  std::ofstream(path, std::ios::binary) << text;
}

// Several passes, because handling one event can post others, such as a layout change that asks
// for a repaint. The fixed number keeps the wait finite.
void settle() {
  for (int i = 0; i < 20; ++i) QApplication::processEvents();
}

int g_failed = 0;

// A picture that can't be written is counted and the run goes on, so one bad path doesn't cost the
// remaining pictures.
void shot(QWidget* w, const QString& file) {
  settle();
  if (!w->grab().save(file)) {
    std::printf("[Shots] could not write %s\n", qPrintable(file));
    ++g_failed;
  } else {
    std::printf("[Shots] %s\n", qPrintable(file));
  }
}

// A message box built as the game builds it, shown without running it.
void shot_box(QWidget* parent, const QString& title, const QString& text, const QString& yes, const QString& no,
              const QString& file) {
  // An empty `no` selects the error form: a critical icon and a single OK button. The load error
  // passes both labels empty and gets just that; the questions pass both and get two buttons.
  QMessageBox box(no.isEmpty() ? QMessageBox::Critical : QMessageBox::Question, title, text, QMessageBox::NoButton,
                  parent);
  // Names and paths in the text are shown literally, even if they contain characters Qt would
  // otherwise take for markup.
  box.setTextFormat(Qt::PlainText);
  if (!yes.isEmpty()) box.addButton(yes, QMessageBox::DestructiveRole);
  box.addButton(no.isEmpty() ? mv::tq("btn_ok") : no, QMessageBox::RejectRole);
  box.show();
  shot(&box, file);
}

}  // namespace

namespace mvshots {

std::string shell_shots_name() { return "ShellShots.SettingsRefusalsQuestionsAndDashboard"; }

int take_shell_shots(const QString& out) {
  g_failed = 0;
  QTemporaryDir tmp;
  const std::string home = tmp.path().toStdString() + "/home";
  QDir().mkpath(mv::qs(home));
  setenv("HOME", home.c_str(), 1);
  mv::set_userdata_dir_override(tmp.path().toStdString() + "/userdata");
  // The balance values are shared by the whole process, so they go back to their defaults before
  // any game is made.
  mv::BALANCE() = mv::BalanceValues{};
  mv::Track::restart_serials_for_tests();
  mv::load_theme();
  mv::configure_application(*qApp);
  write(mv::home_config_path(), R"({"eula_accepted": true, "hide_catalog_hint": true})");
  write(mv::CATALOG_PATH(), R"({"source": "local_scan", "scan_dir": "/home/player/Music", "scanned_at": "2026-12-01",
    "total_found": 1234, "bpm_from_tag": 1000, "bpm_estimated": 234, "entries": []})");

  for (const char* lang : {"de", "en"}) {
    mv::load_language(lang);
    mv::MorvaneApp w;
    mv::MusicPlayerConfig cfg;
    // The factory returns a null backend, and fallback and popup are off, so the pictures don't
    // depend on the machine's sound setup.
    cfg.make_backend = [] { return std::unique_ptr<mv::AudioBackend>(); };
    cfg.allow_fallback = false;
    cfg.show_popup = false;
    new mv::MusicPlayer(&w, cfg);
    w.resize(1280, 800);
    w.show();
    mv::SimOptions opt;
    opt.human_name = "Testa";
    opt.rivals = 1;
    w.set_game(mv::new_sim_game(opt), std::make_unique<mv::GameCalendar>(1));
    w.set_bars_visible(true);
    w.update_topbar();
    const QString suffix = QStringLiteral("_") + lang + QStringLiteral(".png");
    w.switch_tab("settings", true);
    shot(&w, out + "/settings" + suffix);
    w.switch_tab("credits", true);
    shot(&w, out + "/credits" + suffix);

    // Refused actions: the buttons look disabled, and a click says why in the footer. A
    // merch line the fans do not reach yet (a push button), and a loan the money cannot
    // repay (a painted card's button).
    w.switch_tab("merch", true);
    shot(&w, out + "/refused_merch" + suffix);
    settle();
    // click() does nothing on a button that Qt holds disabled, so the footer message depends on
    // this one only looking disabled.
    if (auto* buy = w.findChild<QPushButton*>("merch_buy")) buy->click();
    shot(&w, out + "/refused_merch_clicked" + suffix);
    // The money of 500 is below both the 1080 and the 1000 in the loan entry, so the repayment is
    // refused.
    w.current_player()->loans = {mv::LoanEntry{"klein", "SCHNELLKREDIT", 1080, 90, 12, 1000}};
    w.current_player()->money = 500;
    w.update_topbar();
    w.switch_tab("finanzen", true);
    settle();
    if (auto* loan = w.findChild<mv::PaintedCard*>("finanzen_loan_card")) {
      // The card paints its button instead of holding a child widget, so there is no click() to
      // call. A press and a release are sent to the middle of the button's rectangle.
      const QPointF at(loan->button_rect(0).center());
      for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        // Qt expects the buttons still held after the event: the left one on the press, none on
        // the release.
        QMouseEvent e(type, at, loan->mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(loan, &e);
      }
    }
    shot(&w, out + "/refused_loan_clicked" + suffix);

    // Shown, not executed, so the code carries on to the picture without waiting for an answer.
    mv::ExitDialog quit(&w, mv::ExitDialog::Kind::Quit);
    quit.show();
    shot(&quit, out + "/quit_question" + suffix);
    quit.close();
    shot_box(&w, mv::tq("delete_save_title"), mv::tq("delete_save_question", {{"name", "Testa_W12"}}),
             mv::tq("btn_delete"), mv::tq("btn_cancel"), out + "/delete_question" + suffix);
    shot_box(&w, mv::tq("load_failed_title"),
             mv::qs(mv::load_failure_text("/x/Testa_W12.json", mv::SaveFault::Damaged)), QString(), QString(),
             out + "/load_error" + suffix);
    shot_box(&w, mv::tq("scan_empty_title"), mv::tq("scan_empty_question", {{"n", mv::fmt_count(1234)}}),
             mv::tq("scan_replace"), mv::tq("scan_keep"), out + "/scan_empty_question" + suffix);
    w.drop_game();

    // The dashboard ten years into a career with three rivals and booked gigs.
    mv::rng().seed(11);
    mv::SimOptions long_opt;
    long_opt.human_name = "Testa";
    long_opt.rivals = 3;
    auto long_game = mv::new_sim_game(long_opt);
    // 520 weeks are ten years of 52. The generator is seeded alike for each language, so both
    // dashboards start from the same random sequence.
    mv::play_sim_weeks(*long_game, 520, long_opt);
    long_game->phase = "playing";
    // long_game is empty after the move, so the calls below reach the game through the window.
    w.set_game(std::move(long_game), std::make_unique<mv::GameCalendar>(1));
    mv::accept_offers_simply(*w.gs(), *w.current_player(), long_opt);
    w.update_topbar();
    w.switch_tab("dashboard", true);
    shot(&w, out + "/dashboard" + suffix);
    w.drop_game();
  }
  // The language is global and outlives the windows, so it is set back to German for whatever runs
  // next.
  mv::load_language("de");
  return g_failed == 0 ? 0 : 1;
}

}  // namespace mvshots
