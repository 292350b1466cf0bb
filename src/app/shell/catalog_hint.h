#pragma once
// The hint the start menu shows to a player who has no music catalog yet: how to get
// one (scan a music folder, or make entries in the content editor).
#include <QDialog>

class QCheckBox;
class QPushButton;

namespace mv {

// False when the home configuration has `hide_catalog_hint` true or the catalog holds
// at least one entry; unreadable files count as a hint not switched off / no catalog.
bool catalog_hint_needed();

class CatalogHintDialog : public QDialog {
  Q_OBJECT
 public:
  explicit CatalogHintDialog(QWidget* parent = nullptr);

  QCheckBox* hide_cb = nullptr;
  QPushButton* ok_btn = nullptr;

 private:
  // With the box ticked, `hide_catalog_hint` true goes into the home configuration
  // (a failure is ignored); then the dialog closes.
  void understood();
};

// Runs the hint modally.
void run_catalog_hint(QWidget* parent);

}  // namespace mv
