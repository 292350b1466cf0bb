// Draws the start menu's pictures into an assets folder:
//   bg_frames/frame_001.jpg .. frame_075.jpg  a seamless 5-second loop: a club stage
//                                             with sweeping light beams, a pulsing
//                                             equaliser and a moving floor grid
//   startscreen_bg.jpg                        one still of the same scene, larger
//   startscreen_logo.png                      the logo on a transparent background
// Built and run by make_menu_assets.sh.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>
#include <cstdio>

namespace {

// Paints the menu pictures in code, with no input images. main creates the frames folder, then
// calls draw_scene once per video frame at a rising phase and once more at a larger size for the
// still, and finishes with draw_logo. draw_scene depends on nothing but its size and phase, so
// frames can be drawn in any order. It paints from back to front: sky, glows, beams, floor,
// equaliser, crowd. Positions follow W and H, which lets one routine serve both sizes. The first
// folder or picture that cannot be written ends the run with exit code 1.
constexpr int kFrames = 75;
constexpr double kPi = 3.14159265358979323846;

// One picture of the scene at loop phase t (0..1; 1 equals 0).
QImage draw_scene(int W, int H, double t) {
  QImage img(W, H, QImage::Format_RGB32);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  const double a = 2 * kPi * t;

  QLinearGradient sky(0, 0, 0, H);
  sky.setColorAt(0.0, QColor(6, 5, 18));
  sky.setColorAt(0.6, QColor(16, 8, 34));
  sky.setColorAt(1.0, QColor(3, 3, 9));
  p.fillRect(img.rect(), sky);

  // Breathing glows behind the stage.
  struct Glow {
    double x, y, r, phase;
    QColor c;
  };
  const Glow glows[] = {{0.50, 0.55, 0.55, 0.0, QColor(250, 76, 41, 70)},
                        {0.15, 0.42, 0.40, 1.7, QColor(0, 220, 200, 50)},
                        {0.86, 0.40, 0.42, 3.4, QColor(170, 80, 230, 60)}};
  for (const Glow& g : glows) {
    // The pulse runs from 0.6 to 1.0 and scales both radius and alpha, so the first glow's alpha
    // moves between 42 and 70.
    const double pulse = 0.8 + 0.2 * std::sin(a + g.phase);
    QRadialGradient rg(QPointF(g.x * W, g.y * H), g.r * W * pulse);
    QColor c = g.c;
    c.setAlpha(int(g.c.alpha() * pulse));
    rg.setColorAt(0.0, c);
    rg.setColorAt(1.0, QColor(c.red(), c.green(), c.blue(), 0));
    p.fillRect(img.rect(), rg);
  }

  // Light beams from the ceiling, swinging on whole turns of the loop.
  p.setCompositionMode(QPainter::CompositionMode_Plus);
  const QColor beam_colors[] = {QColor(250, 76, 41), QColor(0, 200, 220), QColor(190, 90, 240), QColor(255, 200, 60)};
  for (int i = 0; i < 6; ++i) {
    const double x0 = W * (0.12 + 0.152 * i);
    // Odd beams swing once per loop and even ones twice. The factor on a must stay a whole number,
    // or the last frame would not lead back into the first.
    const double swing = 0.35 * std::sin(a * (i % 2 ? 1 : 2) + i * 1.3);
    const double x1 = x0 + std::tan(swing) * H;
    QPainterPath beam;
    beam.moveTo(x0 - 4, 0);
    beam.lineTo(x0 + 4, 0);
    beam.lineTo(x1 + W * 0.07, H * 0.95);
    beam.lineTo(x1 - W * 0.07, H * 0.95);
    beam.closeSubpath();
    QColor c = beam_colors[i % 4];
    QLinearGradient lg(x0, 0, x1, H);
    c.setAlpha(60);
    lg.setColorAt(0.0, c);
    c.setAlpha(0);
    lg.setColorAt(1.0, c);
    p.fillPath(beam, lg);
  }
  // Plus mode made crossing beams add their light. It has to end here, because the nearly black
  // crowd would only brighten the picture and vanish.
  p.setCompositionMode(QPainter::CompositionMode_SourceOver);

  // Floor grid moving towards the viewer.
  const double horizon = H * 0.68;
  p.setPen(QPen(QColor(250, 76, 41, 70), std::max(1.0, W / 640.0)));
  for (int i = -12; i <= 12; ++i) {
    // The lines stand ten times closer at the horizon (0.012 W) than at the bottom edge (0.12 W),
    // which gives the perspective.
    const double xb = W / 2.0 + i * W * 0.12;
    p.drawLine(QPointF(W / 2.0 + i * W * 0.012, horizon), QPointF(xb, H));
  }
  for (int k = 0; k < 10; ++k) {
    const double d = std::fmod(k + t * 1.0, 10.0) / 10.0;  // 0 at the horizon, 1 at the front
    const double y = horizon + (H - horizon) * d * d;
    QColor c(250, 76, 41, int(20 + 80 * d));
    p.setPen(QPen(c, std::max(1.0, W / 900.0)));
    p.drawLine(QPointF(0, y), QPointF(W, y));
  }

  // Equaliser on the stage edge.
  const int bars = 48;
  const double bw = W / double(bars);
  for (int i = 0; i < bars; ++i) {
    // The product of sine and cosine stays within 1 in size, so level lies between 0.25 and 1 and
    // no bar disappears. Whole multiples of a keep the loop closed.
    const double level =
        0.25 + 0.75 * std::pow(std::fabs(std::sin(a * (1 + i % 3) + i * 0.7) * std::cos(a * 2 + i * 0.31)), 0.8);
    const double h = H * 0.16 * level;
    QLinearGradient lg(0, horizon - h, 0, horizon);
    lg.setColorAt(0.0, QColor(0, 220, 200, 150));
    lg.setColorAt(1.0, QColor(250, 76, 41, 200));
    p.fillRect(QRectF(i * bw + bw * 0.18, horizon - h, bw * 0.64, h), lg);
  }

  // Crowd silhouettes in front.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(2, 2, 6));
  for (int i = 0; i < 26; ++i) {
    const double x = W * (i + 0.5) / 26.0;
    const double bob = std::sin(a * 2 + i * 1.9) * H * 0.012;
    const double r = H * (0.045 + 0.012 * ((i * 7) % 3));
    const double y = H * 0.93 + bob;
    p.drawEllipse(QPointF(x, y - r * 1.2), r * 0.55, r * 0.62);
    // The body is a full H tall, so its lower rounded corners fall outside the picture.
    p.drawRoundedRect(QRectF(x - r * 0.95, y - r * 0.55, r * 1.9, H), r * 0.5, r * 0.5);
  }
  return img;
}

QImage draw_logo() {
  const int W = 1280, H = 215;
  QImage img(W, H, QImage::Format_ARGB32_Premultiplied);
  // A new QImage holds undefined pixels, so it must be cleared before anything is painted on it.
  img.fill(Qt::transparent);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  QFont f("DejaVu Sans Mono");
  f.setBold(true);
  f.setPixelSize(150);
  f.setLetterSpacing(QFont::AbsoluteSpacing, 6);
  QPainterPath text;
  text.addText(0, 0, f, "MORVANEDYN");
  const QRectF br = text.boundingRect();
  // addText puts the baseline at y = 0, so the bounds start above zero. Subtracting br.x() and
  // br.y() centres the ink itself and sets its top at y = 20. br keeps the old position, so below
  // only its height is used.
  text.translate((W - br.width()) / 2 - br.x(), 20 - br.y());
  // Glow: the outline drawn wide and faint a few times.
  for (int i = 6; i >= 1; --i) {
    // Pen widths fall from 36 to 6, so the faint layers pile up towards the letters. The widest
    // reaches 18 pixels out, which just fits the 20 pixels left above the text.
    p.setPen(QPen(QColor(250, 76, 41, 14), i * 6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(text);
  }
  QLinearGradient lg(0, 20, 0, 20 + br.height());
  lg.setColorAt(0.0, QColor(255, 140, 90));
  lg.setColorAt(1.0, QColor(250, 60, 30));
  p.setPen(Qt::NoPen);
  p.fillPath(text, lg);
  QFont s("DejaVu Sans Mono");
  s.setPixelSize(34);
  s.setLetterSpacing(QFont::AbsoluteSpacing, 18);
  p.setFont(s);
  p.setPen(QColor(0, 220, 200));
  p.drawText(QRect(0, 20 + int(br.height()) + 16, W, 50), Qt::AlignCenter, "DJ SIMULATOR");
  return img;
}

}  // namespace

int main(int argc, char** argv) {
  // Fonts and text painting need a QGuiApplication to exist first.
  QGuiApplication app(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: make_menu_assets ASSETS_DIR\n");
    return 2;
  }
  QDir out(QString::fromLocal8Bit(argv[1]));
  if (!out.mkpath("bg_frames")) return 1;
  for (int i = 0; i < kFrames; ++i) {
    const QString name = out.filePath(QString("bg_frames/frame_%1.jpg").arg(i + 1, 3, 10, QChar('0')));
    // The phase stops at 74/75, because a frame at 1 would repeat the first one and make the loop
    // stutter.
    if (!draw_scene(640, 360, double(i) / kFrames).save(name, "JPG", 78)) return 1;
  }
  if (!draw_scene(1920, 1080, 0.0).save(out.filePath("startscreen_bg.jpg"), "JPG", 85)) return 1;
  if (!draw_logo().save(out.filePath("startscreen_logo.png"), "PNG")) return 1;
  return 0;
}
