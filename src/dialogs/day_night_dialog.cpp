/*
 * Plays a short timed animation and holds the caller until it is over. play() starts a repeating
 * timer and enters the dialog's own event loop; each timeout calls step(), which shows one frame
 * and moves the bar, or ends the loop when the frames are used up. The shared state is tick_, the
 * index of the next frame. Only step() quits the loop, so hiding the dialog does not release the
 * caller.
 */
#include "dialogs/day_night_dialog.h"

#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>

#include "dialogs/week_look.h"
#include "ui/picture_text.h"
#include "ui/qstr.h"
#include "ui/ui_timing.h"
#include "ui_shell/styles.h"
#include "ui_shell/widgets.h"

namespace mv {

namespace {

// The frame's symbol: a colour emoji, drawn through its picture (made once per run),
// at a size that does not depend on the symbol. As a plain label every frame measured
// and drew the emoji anew, each time decoding its picture.
class FrameLabel : public QLabel {
 public:
  using QLabel::QLabel;
  QSize sizeHint() const override { return {sc(48), sc(46)}; }
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    const QFont f = font();
    // The advance width centres the symbol across the label: in a label 48 wide, an advance of 40
    // starts at (48 - 40) / 2 = 4.
    const PaintedText t{text(), palette().color(QPalette::WindowText), f, cached_advance(f, text())};
    draw_text_picture(p, t, (width() - t.width) / 2, height() / 2);
  }
};

}  // namespace

const QStringList& DayNightDialog::frames() {
  // step() indexes this list with every tick below kFrames, so the list and that constant must
  // change together.
  static const QStringList f = {"☀️", "🌤", "⛅", "🌙", "⛅", "🌤", "☀️"};
  return f;
}

DayNightDialog::DayNightDialog(const std::string& title_text, QWidget* parent) : QDialog(parent) {
  const Palette& c = colors();
  setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
  setWindowModality(Qt::ApplicationModal);
  setFixedSize(320, 120);
  setObjectName("day_night");
  setAttribute(Qt::WA_StyledBackground, true);
  setStyleSheet(QString("QDialog#day_night { background: %1; border: 1px solid %2; "
                        "border-radius: 8px; }"
                        "QProgressBar { background: %3; border: none; border-radius: 2px; }"
                        "QProgressBar::chunk { background: %4; border-radius: 2px; }"
                        "QLabel#day_night_icon { font-size: 38px; background: transparent; }")
                    .arg(c.BG2, c.BORDER, c.PANEL2, c.ORANGE));
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(16, 16, 16, 16);
  lay->setSpacing(8);
  auto* title = kit::text(qs(title_text), kit::TextStyle::Section, Tone::Orange);
  title->setAlignment(Qt::AlignCenter);
  lay->addWidget(title);
  icon_lbl = new FrameLabel(frames().front());
  icon_lbl->setObjectName("day_night_icon");
  icon_lbl->setAlignment(Qt::AlignCenter);
  lay->addWidget(icon_lbl);
  bar = new QProgressBar;
  bar->setRange(0, 100);
  bar->setValue(0);
  bar->setTextVisible(false);
  bar->setFixedHeight(4);
  lay->addWidget(bar);

  timer_ = new QTimer(this);
  timer_->setInterval(ui_ms(kFrameMs));
  connect(timer_, &QTimer::timeout, this, &DayNightDialog::step);
  center_over(this, parent);
}

void DayNightDialog::step() {
  if (tick_ < kFrames) {
    icon_lbl->setText(frames()[tick_]);
    // Multiplying before the whole-number division keeps the steps: tick 1 gives 100 / 6 = 16,
    // tick 3 gives 50 and tick 6 gives 100.
    bar->setValue(100 * tick_ / (kFrames - 1));
    ++tick_;
    return;
  }
  timer_->stop();
  hide();
  loop_.quit();
}

void DayNightDialog::play() {
  tick_ = 0;
  show();
  raise();
  // Tick i shows frame i; the eighth tick ends the animation.
  timer_->start();
  // Blocks here while events are still handled, which is what lets the timer fire.
  loop_.exec();
}

// Leaves the timer and the loop alone; the later hide() in step() then finds the dialog already
// hidden.
void DayNightDialog::reject() { hide(); }

}  // namespace mv
