#pragma once
// The end-user agreement shown at the first start, before the main window appears.
#include <QDialog>
#include <string>
#include <vector>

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
  // One button per language ("DE", "EN"): the agreement is the first thing a new
  // player reads, so the language can be chosen here; the choice is kept.
  std::vector<QPushButton*> language_btns;

  // Saves the language choice and shows every text of the dialog in it.
  void choose_language(const std::string& code);

 private:
  void retranslate();
  QLabel* heading_ = nullptr;
  QLabel* body_ = nullptr;
  QPushButton* eula_link_ = nullptr;
  QPushButton* privacy_link_ = nullptr;
  // Accept only with the box ticked; otherwise the error line shows.
  void try_accept();
};

// With `eula_accepted` true in the home configuration file the agreement is skipped.
// Otherwise the dialog runs modally: accepting records `eula_accepted` true (keeping
// the file's other keys; a failure leaves it unrecorded), declining, closing or
// Escape answer Declined, and the caller then ends the program with exit code 0.
EulaDecision maybe_show_eula_dialog(QWidget* parent = nullptr);

}  // namespace mv
