/*
 * Paints a WaveRun and drives it with time and clicks, while the rules of the game stay in the run
 * itself. A timer step measures the time since the last one, advances the run, repaints and
 * reports the end; a left click asks the run for a cut and reports it if it was kept. last_ms_
 * links these paths: starting, showing and changing the clock all reset it, so idle time never
 * reaches the run. Painting only reads the run's state and picks a picture by its phase.
 */
#include "pages/remix/wave_canvas.h"

#include <QElapsedTimer>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <utility>

#include "base/lang.h"
#include "pages/remix/remix_look.h"
#include "ui/ui_timing.h"

namespace mv {

namespace {

// A sample of 1.0 is drawn 57 pixels above the centre line and one of -1.0 as far below it.
constexpr int CENTRE_Y = WAVE_HEIGHT / 2;
constexpr double AMPLITUDE = 57.0;

QFont paint_font(int pt, bool bold) {
  QFont f(font_family());
  f.setPointSize(pt);
  f.setBold(bold);
  return f;
}

}  // namespace

// The timer is created but not started; showEvent() does that. Opaque painting obliges
// paintEvent() to cover the whole widget, since Qt no longer clears it first.
WaveCanvas::WaveCanvas(Waveform wave, QWidget* parent) : QWidget(parent), run_(std::move(wave)) {
  setObjectName("remix_wave");
  setFixedHeight(WAVE_HEIGHT);
  setCursor(Qt::PointingHandCursor);
  setAttribute(Qt::WA_OpaquePaintEvent, true);
  QElapsedTimer since;
  since.start();
  // The lambda keeps its own copy of the started timer, so the clock outlives the constructor.
  // Nanoseconds become milliseconds: 2,500,000 gives 2.5.
  clock_ = [since] { return static_cast<double>(since.nsecsElapsed()) / 1e6; };
  timer_ = new QTimer(this);
  connect(timer_, &QTimer::timeout, this, &WaveCanvas::tick);
}

void WaveCanvas::set_clock(Clock clock) {
  clock_ = std::move(clock);
  // Readings of two clocks cannot be compared, so the next step must measure from the new one.
  last_ms_ = clock_();
}

void WaveCanvas::stop() {
  // The flag keeps showEvent() from starting the timer again.
  stopped_ = true;
  timer_->stop();
}

bool WaveCanvas::ticking() const { return timer_->isActive(); }

void WaveCanvas::start() {
  run_.start();
  // Time that passed before the start must not shorten the countdown.
  last_ms_ = clock_();
  update();
}

// With the last step at 1000 and the clock at 1016, the run moves on by 16 ms, however late the
// timer fired.
void WaveCanvas::tick() {
  const double now = clock_();
  const double passed = now - last_ms_;
  last_ms_ = now;
  if (!run_.started() || run_.run_phase() == WavePhase::Done) return;
  const bool ended = run_.advance(passed);
  update();
  // Sent last, when the run is already in its final state, so that a listener can read the score.
  if (ended) emit finished();
}

void WaveCanvas::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // The time the canvas was away does not count.
  last_ms_ = clock_();
  if (!stopped_) timer_->start(ui_ms(WAVE_TICK_MS));
}

void WaveCanvas::hideEvent(QHideEvent* event) {
  timer_->stop();
  QWidget::hideEvent(event);
}

// The click's position is not used: the run gets only the width, and the cut belongs to the fixed
// line in the middle. A cut the run turns down causes neither a repaint nor a signal.
void WaveCanvas::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  if (!run_.cut(width())) return;
  update();
  emit cut_made();
}

// Must follow the phases of paintEvent(), so that the list matches the words painted there.
QStringList WaveCanvas::texts() const {
  QStringList out;
  if (run_.run_phase() == WavePhase::Countdown) out << QString::number(run_.countdown());
  out << tq("remix_wavecut_schnittlinie");
  if (run_.run_phase() == WavePhase::Running && run_.in_lead_in()) out << tq("remix_wavecut_ready");
  if (run_.run_phase() == WavePhase::Done) out << tq("remix_wavecut_score", {{"score", run_.score()}});
  return out;
}

// The glow is two wide, faint strokes, 8 pixels at alpha 20 and 6 at alpha 50, under the solid
// line of 2.
void WaveCanvas::paint_cut_line(QPainter& p, bool glow) const {
  const int x = width() / 2;
  QColor red = kit::tone_color(Tone::Red);
  if (glow) {
    for (const auto& [w, alpha] : {std::pair{4, 20}, std::pair{2, 50}}) {
      QColor c = red;
      c.setAlpha(alpha);
      p.setPen(QPen(c, w + 4));
      p.drawLine(x, 0, x, height());
    }
  }
  p.setPen(QPen(red, 2));
  p.drawLine(x, 0, x, height());
  p.setFont(paint_font(8, true));
  p.drawText(x + 5, 12, tq("remix_wavecut_schnittlinie"));
}

// The countdown and the lead-in return early with a picture of their own; the wave, its marks and
// the cuts appear after that.
void WaveCanvas::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const RemixShades& s = remix_shades();
  const int w = width();
  p.fillRect(rect(), QColor(s.CANVAS_BG));
  p.setPen(QPen(QColor(s.GRID), 1));
  for (const int y : {32, CENTRE_Y, 97}) p.drawLine(0, y, w, y);

  const WavePhase phase = run_.run_phase();
  if (phase == WavePhase::Countdown) {
    p.setPen(QPen(QColor(s.CENTRE), 1));
    p.drawLine(0, CENTRE_Y, w, CENTRE_Y);
    p.setPen(kit::tone_color(Tone::Yellow));
    p.setFont(paint_font(48, true));
    p.drawText(rect(), Qt::AlignCenter, QString::number(run_.countdown()));
    paint_cut_line(p, false);
    return;
  }
  if (phase == WavePhase::Running && run_.in_lead_in()) {
    paint_cut_line(p, false);
    p.setPen(kit::tone_color(Tone::Yellow));
    p.setFont(paint_font(12, true));
    p.drawText(rect(), Qt::AlignCenter, tq("remix_wavecut_ready"));
    return;
  }

  const Waveform& wave = run_.wave();
  const double scroll = run_.scroll();
  // Rounded down, with two samples to spare at the end, so that the line reaches both edges while
  // the scroll stands between two samples.
  const int first = static_cast<int>(scroll);
  const int last = std::min(static_cast<int>(wave.samples.size()), first + WAVE_VISIBLE + 2);
  // A sample half of WAVE_VISIBLE past the scroll lands at w / 2, exactly on the cut line.
  const auto x_of = [&](double sample) { return (sample - scroll) / WAVE_VISIBLE * w; };
  // A sample outside the wave counts as 0.0 and lies on the centre line; 0.5 lies 28.5 pixels
  // above it.
  const auto y_of = [&](int sample) {
    const double v =
        sample >= 0 && sample < static_cast<int>(wave.samples.size()) ? wave.samples[static_cast<size_t>(sample)] : 0.0;
    return CENTRE_Y - v * AMPLITUDE;
  };

  // The waveform: the area to the centre line, then its line.
  if (last > first) {
    QPolygonF line;
    line.reserve(last - first + 2);
    for (int i = first; i < last; ++i) line << QPointF(x_of(i), y_of(i));
    QPolygonF area = line;
    // Closed from right to left, because the line ends at the right; the other order would make
    // the outline cross itself.
    area << QPointF(x_of(last - 1), CENTRE_Y) << QPointF(x_of(first), CENTRE_Y);
    QColor fill(s.WAVE_FILL);
    fill.setAlpha(90);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawPolygon(area);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(s.WAVE), 1));
    p.drawPolyline(line);
  }

  const auto in_view = [&](double sample) { return sample >= scroll && sample < scroll + WAVE_VISIBLE; };
  p.setFont(paint_font(9, true));
  const QColor white = kit::tone_color(Tone::White);
  const QColor good(s.GOOD);
  for (const int t : wave.real) {
    if (!in_view(t)) continue;
    const int x = static_cast<int>(x_of(t));
    const int y = static_cast<int>(y_of(t));
    p.setPen(QPen(white, 2));
    p.drawLine(x, y, x, y - 8);
    // A hit changes only the sign and its colour; the stem above the wave stays white.
    const bool hit = run_.transient_hit(t);
    p.setPen(hit ? good : white);
    p.drawText(x - 4, y - 10, hit ? QStringLiteral("✓") : QStringLiteral("↑"));
  }
  const QColor fake(s.FAKE);
  for (const int t : wave.fake) {
    if (!in_view(t)) continue;
    const int x = static_cast<int>(x_of(t));
    const int y = static_cast<int>(y_of(t));
    p.setPen(QPen(fake, 1));
    p.drawLine(x, y, x, y - 8);
    p.drawText(x - 4, y - 10, QStringLiteral("⚡"));
  }
  for (const WaveCut& c : run_.cuts()) {
    if (!in_view(c.sample)) continue;
    const QColor col(c.cls == CutClass::Good   ? s.GOOD
                     : c.cls == CutClass::Near ? s.NEAR
                     : c.cls == CutClass::Bad  ? s.BAD
                                               : s.CUT_FAKE);
    const int x = static_cast<int>(x_of(c.sample));
    p.setPen(QPen(col, 1, Qt::DotLine));
    p.drawLine(x, 0, x, height());
    p.setPen(col);
    p.drawText(x - 4, 22, QStringLiteral("✂"));
  }
  // Drawn after the wave and the marks so that it stays on top of them.
  paint_cut_line(p, true);

  if (phase == WavePhase::Running) {
    // Progress is a share of the width: 0.5 on 800 pixels fills 400.
    p.fillRect(QRectF(0, 0, w * run_.progress(), 3), kit::tone_color(Tone::Orange));
  } else {
    // Darkens the finished wave, which stays visible behind the score.
    p.fillRect(rect(), QColor(0, 0, 0, 130));
    p.setPen(kit::tone_color(wave_score_tone(run_.score())));
    p.setFont(paint_font(18, true));
    p.drawText(rect(), Qt::AlignCenter, tq("remix_wavecut_score", {{"score", run_.score()}}));
  }
}

}  // namespace mv
