#pragma once
// The end-user agreement shown at the first start, before the main window appears.
#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;

namespace mv {

enum class EulaDecision { Skipped, Accepted, Declined };

class EulaDialog : public QDialog {
  Q_OBJECT
 public:
  explicit EulaDialog(QWidget* parent = nullptr);

  QCheckBox* checkbox = nullptr;
  QLabel* error_lbl = nullptr;
  QPushButton* accept_btn = nullptr;
  QPushButton* decline_btn = nullptr;

 private:
  // Accept only with the box ticked; otherwise the error line shows.
  void try_accept();
};

// With `eula_accepted` true in the home configuration file the agreement is skipped.
// Otherwise the dialog runs modally: accepting records `eula_accepted` true (keeping
// the file's other keys; a failure leaves it unrecorded), declining, closing or
// Escape answer Declined, and the caller then ends the program with exit code 0.
EulaDecision maybe_show_eula_dialog(QWidget* parent = nullptr);

}  // namespace mv
