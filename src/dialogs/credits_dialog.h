#pragma once
// The start menu's credits dialog: a header with the game's title, the shared credits
// tabs and a footer with a notice and the close button.
#include <QDialog>

class QPushButton;
class QTabWidget;

namespace mv {

class CreditsDialog : public QDialog {
  Q_OBJECT
 public:
  explicit CreditsDialog(QWidget* parent = nullptr);

  QTabWidget* tabs = nullptr;
  QPushButton* close_btn = nullptr;
};

// Builds the dialog and runs it modally; returns when it is closed.
void show_credits(QWidget* parent);

}  // namespace mv
