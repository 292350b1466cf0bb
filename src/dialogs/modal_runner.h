#pragma once
// How the dialogs of the week's end run modally. The program runs each dialog's
// own event loop (exec); widget tests and benchmarks install a runner that
// answers every dialog at once, so a whole week end runs without anyone at the
// keyboard.
#include <functional>

class QDialog;

namespace mv {

// Runs a dialog modally and returns its result code (QDialog::Accepted or
// Rejected).
using ModalRunner = std::function<int(QDialog& dialog)>;

// Runs `dialog` through the installed runner; exec() when none is installed.
int run_modal(QDialog& dialog);
// Installs a runner; an empty one restores exec().
void set_modal_runner(ModalRunner runner);

// A runner that shows the dialog, lets it lay out and paint once, and accepts
// it without a choice of its own.
int accept_at_once(QDialog& dialog);

}  // namespace mv
