#pragma once
// What every page benchmark sets up once: the window as the program starts it (theme
// loaded, application style sheet in place, the agreement accepted before), and the
// events a page switch leaves behind handled.
#include <QApplication>
#include <QCoreApplication>
#include <memory>

#include "app/home_config.h"
#include "app/morvane_app.h"
#include "app/styles.h"
#include "base/json_io.h"
#include "late_career.h"
#include "systems/calendar.h"
#include "tabs/page_context.h"
#include "tabs/tab_factory.h"
#include "ui/palette.h"

namespace mvbench {

inline void prepare_shell() {
  static bool done = false;
  if (done) return;
  done = true;
  mv::Json keys = mv::Json::object();
  keys["eula_accepted"] = true;
  mv::update_home_config(keys);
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

inline void flush_events() {
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
}

// One switch to the page: built into the window, painted, its events handled.
[[gnu::noinline]] inline QWidget* switch_page_once(mv::MorvaneApp& w, const char* tab_id, const mv::PageContext& ctx) {
  w.set_page(mv::make_tab(tab_id, ctx, w.stack()));
  w.stack()->currentWidget()->repaint();
  flush_events();
  return w.stack()->currentWidget();
}

}  // namespace mvbench
