#pragma once
// The waveform canvas of the remix page: shows a run of the waveform mini-game
// (systems/music/remix_waveform.h), feeds it the time that passed and the player's clicks.
// Its scroll timer runs only while the canvas is on screen: an inner page of the studio
// is hidden, not closed, and a hidden run waits where it stood. The run advances by the
// time that passed, read from a clock tests can drive, never by counting ticks.
#include <QWidget>
#include <functional>

#include "systems/music/remix_waveform.h"
#include "ui/kit.h"

class QPainter;
class QTimer;

namespace mv {

class WaveCanvas : public QWidget, public kit::TextSource {
  Q_OBJECT
 public:
  // Milliseconds since some fixed moment.
  using Clock = std::function<double()>;

  explicit WaveCanvas(Waveform wave, QWidget* parent = nullptr);

  // (Re)starts the run: countdown from 3, then the scroll.
  void start();
  // One step of the scroll timer: advances the run by the time since the last step.
  void tick();
  // Stops the scroll timer for good (the remix was handed in).
  void stop();
  // Replaces the clock (the program's: a monotonic timer started with the canvas).
  void set_clock(Clock clock);
  const WaveRun& run() const { return run_; }
  bool ticking() const;

  QStringList texts() const override;

 signals:
  // A click was rated and kept.
  void cut_made();
  // The run reached its end; its score is final.
  void finished();

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  void paint_cut_line(QPainter& p, bool glow) const;

  WaveRun run_;
  Clock clock_;
  double last_ms_ = 0.0;
  QTimer* timer_ = nullptr;
  bool stopped_ = false;
};

}  // namespace mv
