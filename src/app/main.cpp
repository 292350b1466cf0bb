// Entry point of the game.
#include <QApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <cstdio>

#include "app/app_info.h"
#include "app/crash_hook.h"
#include "app/home_config.h"
#include "app/morvane_app.h"
#include "app/music_player.h"
#include "app/startup.h"
#include "app/styles.h"
#include "app/topbar.h"
#include "base/background_writes.h"
#include "base/lang.h"
#include "base/paths.h"
#include "systems/highscores.h"
#include "systems/interrupted_writes.h"
#include "systems/save/save_files.h"

int main(int argc, char** argv) {
  mv::prepare_process_environment();
  mv::userdata_dir();
  mv::remove_interrupted_writes();  // what a killed game left in the folders it writes
  mv::load_theme();
  mv::load_language();
  mv::install_autosave();           // the weekly step's autosave goes into the rotating save slots
  mv::set_background_writes(true);  // the autosave and the running highscore never hold up the window

  QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
  mv::MorvaneApplication app(argc, argv);
  QApplication::setApplicationName(mv::APP_NAME);
  mv::configure_application(app);
  // Before the window: an error while it is built is logged too.
  mv::install_crash_hook();

  mv::MorvaneApp window;
  if (window.eula_declined()) return 0;

  QRect avail(0, 0, 1280, 800);
  if (QScreen* screen = QGuiApplication::primaryScreen()) avail = screen->availableGeometry();
  window.setGeometry(mv::main_window_geometry(avail));
  if (mv::read_fullscreen_setting())
    window.showFullScreen();
  else
    window.show();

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
    std::printf("%s\n", e.what());
  }
  mv::finish_background_writes();  // the last autosave reaches its file before the program ends
  return code;
}
