#pragma once
// The short day-to-night animation between the preview and the week's gigs:
// seven frames from sun to moon and back, one every 160 ms, with a progress
// bar.
#include <QDialog>
#include <QEventLoop>
#include <string>

class QLabel;
class QProgressBar;
class QTimer;

namespace mv {

class DayNightDialog : public QDialog {
  Q_OBJECT
 public:
  // `title` names the week that is ending (day_night_title, systems/week/week_end_views.h).
  explicit DayNightDialog(const std::string& title, QWidget* parent = nullptr);

  static constexpr int kFrameMs = 160;
  static constexpr int kFrames = 7;
  // The frame texts in order.
  static const QStringList& frames();

  // Shows the animation and returns once the last frame is due (ui_ms(kFrameMs)
  // after the seventh frame). Escape only hides the dialog: the animation runs
  // on and the call still returns at the same time.
  void play();

  QLabel* icon_lbl = nullptr;
  QProgressBar* bar = nullptr;
  int ticks() const { return tick_; }

 protected:
  void reject() override;

 private:
  void step();

  QTimer* timer_ = nullptr;
  QEventLoop loop_;
  int tick_ = 0;
};

}  // namespace mv
