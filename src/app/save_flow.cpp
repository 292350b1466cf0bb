// The game flows that read and write save files. The save files are not part of the
// program yet: until then loading and saving say so, and the menu lists no saves.
#include <QMessageBox>

#include "app/game_flow.h"
#include "app/menu_screen.h"
#include "app/morvane_app.h"
#include "app/qstr.h"
#include "app/styles.h"

namespace mv {

size_t count_saves() { return 0; }

void run_load_dialog(MorvaneApp& app) { show_not_available(&app); }

bool load_save_file(MorvaneApp& app, const std::string&) {
  show_not_available(&app);
  return false;
}

void run_save_dialog(MorvaneApp& app) {
  if (!app.gs) return;
  app.set_msg(tq("msg_not_available"), colors().YELLOW);
}

}  // namespace mv
