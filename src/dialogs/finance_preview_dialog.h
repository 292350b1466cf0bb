#pragma once
// The first dialog of the week's end: what the week is expected to bring, with
// back and end-the-week buttons. It shows a FinancePreview of the core and
// changes nothing; accepting it means "end the week".
#include <QDialog>

#include "systems/week/finance_preview.h"

class QPushButton;

namespace mv {

class FinancePreviewDialog : public QDialog {
  Q_OBJECT
 public:
  explicit FinancePreviewDialog(const FinancePreview& preview, QWidget* parent = nullptr);

  QPushButton* back_btn = nullptr;
  QPushButton* confirm_btn = nullptr;
};

}  // namespace mv
