#pragma once
// One small dialog per played gig after the week's gigs: how it went, the
// crowd, the fans won and how the offered fee turned into the fee paid.
#include <QDialog>
#include <string>
#include <vector>

#include "systems/gigs/bookings.h"

class QPushButton;

namespace mv {

// One factor row of the fee breakdown: its label and the percentage text.
struct FeeFactorRow {
  QString label;
  QString value;  // "+10%", "-15%", "0%"
  bool positive = false;
};

// What the dialog shows of a result, with its defaults filled in.
struct GigResultView {
  QString venue;                      // "Club" when the result names none
  QString result;                     // "OK" when missing
  QString icon;                       // 🔥 GREAT, ✓ OK, ✗ otherwise
  QString color;                      // GREEN, CYAN, RED
  int64_t offer_fee = 0;              // the offer's fee, else the breakdown's base, else the fee paid
  std::vector<FeeFactorRow> factors;  // the crowd factor is never listed
  bool no_deductions = false;         // no factor row and the offer fee was paid in full
};
GigResultView gig_result_view(const GigResult& result);

class GigResultDialog : public QDialog {
  Q_OBJECT
 public:
  explicit GigResultDialog(const GigResult& result, QWidget* parent = nullptr);
  QPushButton* next_btn = nullptr;
};

}  // namespace mv
