#include "dialogs/modal_runner.h"

#include <QCoreApplication>
#include <QDialog>

#include "dialogs/dialog_kit.h"

namespace mv {

namespace {
ModalRunner& installed() {
  static ModalRunner runner;
  return runner;
}
}  // namespace

int run_modal(QDialog& dialog) {
  fit_to_screen(&dialog);  // a dialog taller than a small screen scrolls inside it
  if (installed()) return installed()(dialog);
  return dialog.exec();
}

void set_modal_runner(ModalRunner runner) { installed() = std::move(runner); }

int accept_at_once(QDialog& dialog) {
  dialog.show();
  QCoreApplication::processEvents();
  dialog.accept();
  return dialog.result();
}

}  // namespace mv
