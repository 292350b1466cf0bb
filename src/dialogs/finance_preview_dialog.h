#pragma once
// The first dialog of the week's end: what the week is expected to bring, with
// back and end-the-week buttons. It shows a FinancePreview of the core and
// changes nothing; accepting it means "end the week".
#include <QDialog>

#include "systems/finance_preview.h"

class QPushButton;

namespace mv {

class FinancePreviewDialog : public QDialog {
  Q_OBJECT
 public:
  explicit FinancePreviewDialog(const FinancePreview& preview, QWidget* parent = nullptr);

  QPushButton* back_btn = nullptr;
  QPushButton* confirm_btn = nullptr;
};

// A cost as the preview's cost rows show it: "-" and the money without its euro
// sign ("-12,50" in German, "-12.50" in English).
QString preview_cost_text(double amount);
// The money in the balance box's left line: comma thousands and two decimals in
// every language ("1,234.50").
QString preview_balance_money(double money);

}  // namespace mv
