// Entry point of the game.
#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <cstdio>
#include <cstring>
#include <memory>

#include "app/shell/morvane_app.h"
#include "app/shell/topbar.h"
#include "app/start_up.h"
#include "base/background_writes.h"
#include "base/console.h"
#include "base/lang.h"
#include "base/paths.h"
#include "base/version.h"
#include "dialogs/dialog_kit.h"
#include "services/audio_backend.h"
#include "services/crash_hook.h"
#include "services/home_config.h"
#include "services/instance_lock.h"
#include "services/music_player.h"
#include "systems/career/highscores.h"
#include "systems/save/save_files.h"
#include "ui/qstr.h"
#include "ui_shell/app_info.h"
#include "ui_shell/startup.h"
#include "ui_shell/styles.h"

int main(int argc, char** argv) {
  // Asked from a shell or a package check: the version, without a window or a file written.
  if (argc > 1 && std::strcmp(argv[1], "--version") == 0) {
    std::printf("%s %s\n", mv::APP_NAME, mv::get_version_full().c_str());
    return 0;
  }
  mv::prepare_process_environment();
  // A second copy for the same user would write into the first one's saves, and a
  // second copy from the same folder into its settings: the locks of both folders are
  // taken before anything is written (a refused copy says so once it has a window).
  const QString saves_dir = QString::fromStdString(mv::SAVE_DIR());
  const QString data_dir = QString::fromStdString(mv::userdata_dir());
  // A refused copy touches nothing there: no clean-up, no autosave.
  const mv::InstanceLocks locks = mv::claim_user_folders(saves_dir, data_dir);
  mv::load_theme();
  mv::load_language();
  mv::set_background_writes(true);  // the autosave and the running highscore never hold up the window

  QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
  mv::MorvaneApplication app(argc, argv);
  QApplication::setApplicationName(mv::APP_NAME);
  mv::configure_application(app);
  if (!locks) {
    const std::string text = locks.refused == saves_dir
                                 ? mv::t("instance_running_text")
                                 : mv::t("instance_running_folder_text", {{"path", data_dir.toStdString()}});
    mv::console_line(mv::log_start(), "[Start] " + text);
    mv::show_message(nullptr, QMessageBox::Warning, mv::tq("instance_running_title"), QString::fromStdString(text));
    return 0;
  }
  // Before the window: an error while it is built is logged too.
  mv::install_crash_hook();
  // The media back end takes seconds to start on a first run: its warm-up program does
  // that now, in a process of its own, long before the dashboard's video or the music
  // need it.
  mv::start_media_backend();

  mv::MorvaneApp window;
  if (window.eula_declined()) return 0;

  // The window with its title bar and borders on the screen.
  window.setGeometry(mv::main_window_geometry(mv::screen_available_area(), mv::window_frame_margins(&window)));
  if (mv::read_fullscreen_setting())
    window.showFullScreen();
  else
    window.show();
  // The world map's picture takes a quarter second and more to decode: it is decoded
  // off the interface thread now, long before the player can open the map.
  mv::MorvaneApp::prepare_page_pictures();

  // The game's music starts a moment after the window (its own timers); it belongs to the window.
  QPointer<mv::MusicPlayer> music = mv::start_background_music(&window, [&window] {
    mv::FooterBar* footer = window.footer();
    return footer && footer->isVisible() ? footer->height() : 0;
  });
  const int code = app.exec();
  if (music) music->stop();
  // A running highscore row written less than a second ago may still wait.
  try {
    mv::flush_highscores();
  } catch (const std::exception& e) {
    mv::console_error(mv::log_scores(), e.what());
  }
  mv::finish_background_writes();  // the last autosave reaches its file before the program ends
  return code;
}
