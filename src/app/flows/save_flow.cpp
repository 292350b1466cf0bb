// The game flows that read and write save files: the load dialog, loading one save,
// the save dialog and the count of saves for the start menu.
#include <QFileInfo>
#include <QMessageBox>
#include <QTimer>

#include "app/flows/game_flow.h"
#include "app/flows/window_services.h"
#include "base/background_writes.h"
#include "base/console.h"
#include "dialogs/dialog_kit.h"
#include "dialogs/game_dialogs.h"
#include "dialogs/modal_runner.h"
#include "dialogs/save_dialogs.h"
#include "services/catalog_loader.h"
#include "systems/game_state.h"
#include "systems/gigs/calendar.h"
#include "systems/save/save_files.h"
#include "ui/qstr.h"
#include "ui/ui_timing.h"
#include "ui_shell/styles.h"

namespace mv {

size_t count_saves() {
  finish_background_writes();  // an autosave on its way counts
  try {
    return list_saves().size();
  } catch (const std::exception&) {
    return 0;  // an unreadable save folder lists nothing
  }
}

void run_load_dialog(WindowServices& app) {
  finish_background_writes();  // the newest autosave is listed and loads whole
  std::vector<SaveSummary> saves;
  try {
    saves = list_saves();
  } catch (const std::exception&) {
  }
  if (saves.empty()) {
    show_message(app.window(), QMessageBox::Information, tq("load_dialog_title"), tq("no_saves"));
    return;
  }
  WindowServices* w = &app;
  LoadDialog dlg(
      saves,
      [w](const QString& text, Tone tone) {
        w->set_msg(text, tone);
        // In the start menu the footer is hidden: a failure must still be seen.
        if (!w->footer_visible() && tone == Tone::Red)
          show_message(w->window(), QMessageBox::Warning, tq("load_dialog_title"), text);
      },
      app.window());
  const bool chosen = run_modal(dlg) == QDialog::Accepted && dlg.chosen;
  app.set_save_count(dlg.shown.size());  // saves may have been deleted
  if (!chosen) return;
  load_save_file(app, dlg.chosen->path);
}

bool load_save_file(WindowServices& app, const std::string& path) {
  const QString shown_name = QFileInfo(qs(path)).completeBaseName();
  finish_background_writes();
  LoadedGame loaded;
  std::string error;
  SaveFault fault = SaveFault::Damaged;
  {
    ProgressDialog progress(ProgressDialog::Kind::Load, shown_name, app.window());
    progress.open_over(app.window());
    // The load reads the catalog (the market's styles): the background read started
    // with the menu has it by now, else the dialog says so until it has.
    CatalogLoader::instance().wait_until_ready([&progress] { progress.report(0, t("loading_library")); });
    try {
      loaded = load_game(path, [&progress](int percent, const std::string& text) { progress.report(percent, text); });
      if (!loaded.state) error = "?";
    } catch (const SaveError& e) {
      error = e.what();
      fault = e.fault();
    } catch (const std::exception& e) {
      error = e.what();
    } catch (...) {
      error = "?";
    }
    progress.close();
  }
  if (!error.empty()) {
    // The player reads which save and what is wrong with it; the technical reason,
    // with the path, goes to the console.
    console_line(log_save(), "[Save] Laden von " + path + " fehlgeschlagen: " + error);
    show_message(app.window(), QMessageBox::Critical, tq("load_failed_title"), qs(load_failure_text(path, fault)));
    // A save deleted meanwhile (another copy of the game, a file manager) no longer counts.
    app.set_save_count(count_saves());
    return false;
  }
  app.set_game(std::move(loaded.state), std::move(loaded.calendar));
  app.tutorial().disable();  // a loaded game opens no tutorial step
  start_game(app);
  app.set_week_button_enabled(true);
  app.set_msg(tq("save_loaded"), Tone::Green);
  WindowServices* w = &app;
  QTimer::singleShot(ui_ms(600), app.window(), [w] { w->show_load_recap(); });
  return true;
}

void run_save_dialog(WindowServices& app) {
  if (!app.game()) return;
  finish_background_writes();
  std::vector<std::string> names;
  try {
    for (const SaveSummary& s : list_saves()) names.push_back(s.name);
  } catch (const std::exception&) {
  }
  WindowServices* w = &app;
  SaveDialog* shown = nullptr;
  SaveDialog dlg(
      qs(default_save_name_for(app)), std::move(names),
      [w, &shown](const std::string& name, bool replace) {
        if (!w->game()) return false;
        try {
          save_game(*w->game(), w->calendar(), name, replace);
        } catch (const std::exception& e) {
          // The footer line is short: the open dialog shows the whole reason.
          const QString text = tq("error_msg", {{"msg", e.what()}});
          w->set_msg(text, Tone::Red);
          if (shown) shown->show_failure(text);
          return false;
        }
        w->set_msg(tq("msg_saved_as", {{"name", name}}), Tone::Green);
        return true;
      },
      app.window());
  shown = &dlg;
  run_modal(dlg);
}

}  // namespace mv
