#pragma once
// One small dialog per played gig after the week's gigs: how it went, the
// crowd, the fans won and how the offered fee turned into the fee paid. It lays
// out a GigResultView of the core.
#include <QDialog>

#include "systems/week/week_end_views.h"

class QPushButton;

namespace mv {

class GigResultDialog : public QDialog {
  Q_OBJECT
 public:
  explicit GigResultDialog(const GigResultView& view, QWidget* parent = nullptr);
  QPushButton* next_btn = nullptr;
};

}  // namespace mv
