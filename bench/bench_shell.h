#pragma once
// What every page benchmark sets up once: the window as the program starts it (theme
// loaded, application style sheet in place, the agreement accepted before), and the
// events a page switch leaves behind handled.
#include <fcntl.h>
#include <sys/stat.h>

#include <QApplication>
#include <QByteArray>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QWidget>
#include <ctime>
#include <memory>
#include <string>

#include "app/shell/morvane_app.h"
#include "base/json_io.h"
#include "base/paths.h"
#include "late_career.h"
#include "pages/page_context.h"
#include "pages/page_factory.h"
#include "services/home_config.h"
#include "systems/gigs/calendar.h"
#include "ui/palette.h"
#include "ui_shell/styles.h"

namespace mvbench {

// Writes a user-content file as if it had been written an hour ago, as a player's file
// is: its stamp has settled, so the game reads it once, not at every lookup.
inline void write_settled_json(const std::string& path, const mv::Json& value) {
  mv::write_json_file(path, value);
  const time_t hour_ago = ::time(nullptr) - 3600;
  const timespec times[2] = {{hour_ago, 0}, {hour_ago, 0}};
  ::utimensat(AT_FDCWD, path.c_str(), times, 0);
}

inline void prepare_shell() {
  // Checked every time: a benchmark before may have left another HOME behind.
  if (!mv::home_config_flag("eula_accepted")) {
    mv::Json keys = mv::Json::object();
    keys["eula_accepted"] = true;
    mv::update_home_config(keys);
  }
  static bool done = false;
  if (done) return;
  done = true;
  mv::install_font_substitutions();
  mv::load_theme();
  mv::set_scale(1.0);
  mv::freeze_screen_palette();
  qApp->setStyleSheet(mv::app_style_sheet());
}

// For a benchmark's window struct: as its first base, it prepares the shell before
// any member (the window) is made, so no first-start dialog waits for a click.
struct PreparedShell {
  PreparedShell() { prepare_shell(); }
};

// The late-career game in the window, made once the shell is prepared: where a page
// benchmark starts.
struct LateCareerWindow : PreparedShell {
  mv::MorvaneApp w;
  LateCareerWindow() { w.set_game(mvtest::late_career_game(), std::make_unique<mv::GameCalendar>(1)); }
};

// A benchmark's own throw-away HOME and user-data folder; the ones before are given
// back at its end, so the benchmarks after it still find the agreement accepted.
class ScopedHome {
 public:
  ScopedHome() : old_home_(qgetenv("HOME")), old_userdata_(mv::userdata_path()) {
    qputenv("HOME", dir_.path().toUtf8());
    mv::set_userdata_dir_override(userdata());
  }
  ~ScopedHome() {
    qputenv("HOME", old_home_);
    mv::set_userdata_dir_override(old_userdata_);
  }
  ScopedHome(const ScopedHome&) = delete;
  ScopedHome& operator=(const ScopedHome&) = delete;
  std::string path() const { return dir_.path().toStdString(); }
  std::string userdata() const { return path() + "/userdata"; }

 private:
  QTemporaryDir dir_;
  QByteArray old_home_;
  std::string old_userdata_;
};

inline void flush_events() {
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
}

// The window as a player sees it: its bars, no tutorial, 1280x800, on the dashboard.
inline void open_window(mv::MorvaneApp& w) {
  w.set_bars_visible(true);
  w.tutorial().active = false;
  w.resize(1280, 800);
  w.show();
  w.switch_tab("dashboard", true);
  flush_events();
}

// Counts what a page's widgets are handed while it lives: their paints, and the
// queued calls that bring the page more to show (a list's next rows), and whether a
// paint came after the last of those.
class PageWork : public QObject {
 public:
  explicit PageWork(QWidget* page) : page_(page) { qApp->installEventFilter(this); }
  ~PageWork() override { qApp->removeEventFilter(this); }
  PageWork(const PageWork&) = delete;
  PageWork& operator=(const PageWork&) = delete;
  int paints = 0;
  int calls = 0;
  bool painted_since_call = false;

 protected:
  bool eventFilter(QObject* target, QEvent* event) override {
    const QEvent::Type type = event->type();
    if (type != QEvent::Paint && type != QEvent::MetaCall) return false;
    for (const QObject* o = target; o; o = o->parent())
      if (o == page_) {
        if (type == QEvent::Paint) {
          ++paints;
          painted_since_call = true;
        } else {
          ++calls;
          painted_since_call = false;
        }
        break;
      }
    return false;
  }

 private:
  const QWidget* page_;
};

// Handles what a page switch left behind as the window's event loop does, until the
// page stands complete on the screen: the page's own posted work first (lists filling
// their view, layouts), then the window's update request, which Qt posts at low
// priority and which paints; turn after turn until a turn brought the page nothing
// more to show (a list's next rows come as queued calls) and a paint has come after
// the last of it. Then the window system is waited for, so that under a real X
// server its drawing of the window counts too. A page that no paint reached is
// painted here, so a switch is never timed without its paint. (Layouts that the
// page's containers redo afterwards, repainting what already stands on the screen,
// are not part of the switch.)
inline void settle_and_paint(QWidget* page) {
  PageWork probe(page);
  flush_events();
  for (int turn = 0; turn < 20; ++turn) {
    const int calls = probe.calls;
    flush_events();
    if (probe.calls == calls && probe.painted_since_call) break;
  }
  if (probe.paints == 0) page->repaint();
  QGuiApplication::sync();
}

// One switch to the page: built into the window, its events handled, painted.
[[gnu::noinline]] inline QWidget* switch_page_once(mv::MorvaneApp& w, const char* tab_id, const mv::PageContext& ctx) {
  w.set_page(mv::make_tab(tab_id, ctx, w.stack()));
  settle_and_paint(w.stack()->currentWidget());
  return w.stack()->currentWidget();
}

}  // namespace mvbench
