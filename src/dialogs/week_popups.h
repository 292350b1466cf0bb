#pragma once
// Shared frame of the week's end popups: a frameless modal dialog with a
// coloured border on a dark ground, centred over the main window, that closes
// itself (as accepted) after its time.
#include <QDialog>

class QVBoxLayout;

namespace mv {

class WeekPopup : public QDialog {
  Q_OBJECT
 public:
  // `auto_close_ms` is scaled by the interface time factor; 0 keeps it open.
  WeekPopup(const QString& object_name, QSize size, const QString& ground, const QString& border, int border_px,
            int radius, int auto_close_ms, QWidget* parent);
  QVBoxLayout* body() const { return body_; }

 protected:
  // Adds a popup's own rules (its buttons and symbols, by object name) to its sheet.
  void add_rules(const QString& rules);
  void showEvent(QShowEvent* event) override;

 private:
  QVBoxLayout* body_ = nullptr;
  int auto_close_ms_ = 0;
};

}  // namespace mv
