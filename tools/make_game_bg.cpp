// Draws the shared page background assets/game_bg.png: a dark club room with light
// beams from the ceiling, soft glows and a perspective floor grid.
// Built and run by make_game_bg.sh.
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cstdio>

// Paints a fixed 1920 by 1080 picture in layers, back to front, and saves it as a PNG at the path
// in the first argument. The order matters: the opaque floor goes on after the glows and beams and
// hides whatever of them reaches below the horizon. The exit code is 2 without a path, 1 when
// saving fails and 0 otherwise.
int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: make_game_bg OUT.png\n");
    return 2;
  }
  const int W = 1920, H = 1080;
  QImage img(W, H, QImage::Format_RGB32);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);

  QLinearGradient sky(0, 0, 0, H);
  sky.setColorAt(0.0, QColor(8, 6, 22));
  sky.setColorAt(0.55, QColor(14, 8, 30));
  sky.setColorAt(1.0, QColor(4, 4, 10));
  // A new QImage holds undefined pixels, so this opaque fill must cover the whole image before
  // anything translucent is blended in.
  p.fillRect(img.rect(), sky);

  // Soft glows behind the stage.
  struct Glow {
    // The centre is a fraction of width and height, the radius is in pixels.
    double x, y, r;
    QColor c;
  };
  const Glow glows[] = {{0.50, 0.52, 620, QColor(250, 76, 41, 55)},
                        {0.18, 0.40, 460, QColor(0, 220, 200, 40)},
                        {0.84, 0.38, 500, QColor(160, 80, 220, 50)}};
  for (const Glow& g : glows) {
    QRadialGradient rg(QPointF(g.x * W, g.y * H), g.r);
    rg.setColorAt(0.0, g.c);
    rg.setColorAt(1.0, QColor(g.c.red(), g.c.green(), g.c.blue(), 0));
    p.fillRect(img.rect(), rg);
  }

  // Light beams fanning down from the ceiling rig.
  p.setCompositionMode(QPainter::CompositionMode_Plus);
  const QColor beam_colors[] = {QColor(250, 76, 41), QColor(0, 220, 200), QColor(160, 80, 220), QColor(255, 220, 60)};
  for (int i = 0; i < 9; ++i) {
    const double top_x = W * (0.12 + 0.095 * i);
    // Feet are spaced wider than tops, so the beams fan out: beam 0 runs from x 230.4 to -268.8,
    // beam 4 straight down at 960.
    const double bottom_x = W * (0.5 + (i - 4) * 0.16);
    QPainterPath beam;
    beam.moveTo(top_x - 6, 0);
    beam.lineTo(top_x + 6, 0);
    beam.lineTo(bottom_x + 90, H * 0.78);
    beam.lineTo(bottom_x - 90, H * 0.78);
    beam.closeSubpath();
    QColor c = beam_colors[i % 4];
    QLinearGradient lg(0, 0, 0, H * 0.78);
    lg.setColorAt(0.0, QColor(c.red(), c.green(), c.blue(), 30));
    lg.setColorAt(1.0, QColor(c.red(), c.green(), c.blue(), 0));
    p.fillPath(beam, lg);
  }
  p.setCompositionMode(QPainter::CompositionMode_SourceOver);

  // Floor: a grid running to the horizon.
  const double horizon = H * 0.66;
  QLinearGradient floor(0, horizon, 0, H);
  floor.setColorAt(0.0, QColor(10, 6, 20));
  floor.setColorAt(1.0, QColor(2, 2, 6));
  p.fillRect(QRectF(0, horizon, W, H - horizon), floor);
  QPen grid(QColor(250, 76, 41, 70));
  grid.setWidthF(1.2);
  p.setPen(grid);
  for (int i = -24; i <= 24; ++i) p.drawLine(QPointF(W / 2.0 + i * 28, horizon), QPointF(W / 2.0 + i * 200, H));
  for (int k = 1; k <= 12; ++k) {
    const double t = k / 12.0;
    // Squaring t crowds the lines towards the horizon: the first lies about 2.5 pixels below it,
    // the twelfth on the bottom edge.
    const double y = horizon + (H - horizon) * t * t;
    p.drawLine(QPointF(0, y), QPointF(W, y));
  }
  QPen line(QColor(250, 76, 41, 150));
  line.setWidthF(2.0);
  p.setPen(line);
  p.drawLine(QPointF(0, horizon), QPointF(W, horizon));
  p.end();
  return img.save(QString::fromLocal8Bit(argv[1]), "PNG", 9) ? 0 : 1;
}
