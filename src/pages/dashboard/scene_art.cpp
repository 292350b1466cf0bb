/*
 * Paints two procedural scenes, a studio and a club, and loads picture files, each result sized
 * SCENE_W by SCENE_H. The two painters build a QImage from back to front and write their captions
 * last, with a small seeded generator supplying the irregular details. Pixmap getters wrap them
 * and paint again when a slot is empty or its language differs from the current one. Picture files
 * take a separate path: look up, decode, scale, crop, store. The caches are function-local statics
 * without a lock and hold QPixmaps, so calls belong on the GUI thread.
 */
#include "pages/dashboard/scene_art.h"

#include <QFileInfo>
#include <QFont>
#include <QHash>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <algorithm>
#include <random>

#include "base/lang.h"
#include "pages/dashboard/dashboard_look.h"
#include "ui/palette.h"

namespace mv {

namespace {

// A small generator of the painter's own: the same draws on every machine for a seed.
class SceneRng {
 public:
  // Zero would stay zero through every shift and xor below, so a seed of 0 becomes 1.
  explicit SceneRng(uint32_t seed) : state_(seed ? seed : 1u) {}
  // A whole number from lo to hi, both included.
  int range(int lo, int hi) {
    // An xorshift step followed by a modulo; hi must not be below lo, since hi = lo - 1 would
    // divide by zero. With seed 42 the first state is 11355432, and range(4, 22) gives 4 +
    // 11355432 % 19 = 10.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return lo + static_cast<int>(state_ % static_cast<uint32_t>(hi - lo + 1));
  }

 private:
  uint32_t state_;
};

QColor qc(const QString& hex) { return QColor(hex); }

// Here y is the text's baseline, not its top. The font and pen stay changed on the painter
// afterwards.
void caption(QPainter& p, int x, int y, const QString& text, const QColor& color, int pt, bool bold) {
  QFont f(font_family());
  f.setPointSize(pt);
  f.setBold(bold);
  p.setFont(f);
  p.setPen(color);
  p.drawText(x, y, text);
}

}  // namespace

// Equipment is cumulative: each level keeps what the lower ones drew and adds its own, so the
// blocks below test with >= and their order decides what overlaps.
QImage paint_studio_placeholder(int level) {
  level = std::clamp(level, 0, 4);
  const DashboardShades& s = dashboard_shades();
  const int W = SCENE_W, H = SCENE_H;
  QImage img(W, H, QImage::Format_RGB32);
  QPainter p(&img);
  // A new QImage has undefined pixels; this gradient covers the whole frame before anything else
  // is drawn.
  QLinearGradient bg(0, 0, 0, H);
  bg.setColorAt(0, qc(s.STUDIO_TOP));
  bg.setColorAt(1, qc(s.STUDIO_BOTTOM));
  p.fillRect(0, 0, W, H, bg);
  p.fillRect(0, H - 40, W, 40, qc(s.STUDIO_FLOOR));
  p.setPen(qc(s.STUDIO_FLOOR_LINE));
  p.drawLine(0, H - 40, W, H - 40);
  p.setPen(Qt::NoPen);
  p.fillRect(200, H - 100, 300, 15, qc(s.DESK_TOP));
  p.fillRect(205, H - 85, 290, 45, qc(s.DESK_BODY));
  if (level >= 1) {
    p.fillRect(240, H - 95, 120, 10, qc(s.MIXER));
    p.fillRect(255, H - 98, 90, 5, qc(s.MIXER_TOP));
  }
  if (level >= 2) {
    for (int x : {170, 410}) {
      p.setPen(qc(s.SPEAKER_EDGE));
      p.setBrush(qc(s.SPEAKER));
      p.drawRect(x, H - 120, 25, 35);
      p.setPen(Qt::NoPen);
      p.setBrush(qc(s.CONE));
      p.drawEllipse(x + 5, H - 112, 15, 15);
    }
    p.setPen(qc(s.SCREEN_EDGE));
    p.setBrush(qc(s.SCREEN));
    p.drawRect(260, H - 130, 180, 30);
    // The fixed seed gives the same waveform on every repaint, for instance after a language
    // change.
    SceneRng rng(42);
    p.setPen(qc(s.WAVE));
    for (int i = 0; i <= 168; i += 3) {
      const int len = rng.range(4, 22);
      p.drawLine(265 + i, H - 115, 265 + i, H - 115 + len);
    }
    // Without this reset the round knobs of level 3 would get an outline in the wave colour.
    p.setPen(Qt::NoPen);
  }
  if (level >= 3) {
    p.fillRect(215, H - 103, 50, 8, qc(s.BAR));
    p.fillRect(315, H - 103, 50, 8, qc(s.BAR));
    p.fillRect(268, H - 105, 64, 12, qc(s.BLOCK));
    p.setBrush(qc(colors().ORANGE));
    for (int x : {280, 295, 310}) p.drawEllipse(x, H - 102, 6, 6);
  }
  if (level >= 4) {
    p.setPen(qc(s.KEYS_EDGE));
    p.setBrush(qc(s.KEYS_FRAME));
    p.drawRect(80, H - 115, 80, 25);
    p.setPen(Qt::NoPen);
    for (int k = 0; k < 12; ++k) {
      // Twelve keys make one octave, with the black ones at their semitone positions.
      const bool black = k == 1 || k == 3 || k == 6 || k == 8 || k == 10;
      p.fillRect(83 + 6 * k, H - 108, 5, 15, qc(black ? s.KEY_BLACK : s.KEY_WHITE));
    }
  }
  caption(p, 8, 18, QString::fromStdString(t("produktion_studio")), qc(colors().ORANGE), 9, true);
  // A four-cell gauge: level 3 gives three full blocks and one light one.
  const QString bar = QString(level, QChar(0x2588)) + QString(4 - level, QChar(0x2591));
  caption(p, W - 200, 18,
          QString::fromStdString(t("scene_studio_level", {{"bar", bar.toStdString()}, {"level", level}})),
          qc(colors().CYAN), 9, false);
  caption(p, W / 2 - 80, H - 8, QString::fromStdString(t("scene_own_picture_studio", {{"level", level}})),
          qc(s.CAPTION), 8, false);
  return img;
}

// The clamp keeps every five-entry table below in range, as stage indexes them directly.
QImage paint_venue_placeholder(int stage) {
  stage = std::clamp(stage, 0, 4);
  const DashboardShades& s = dashboard_shades();
  const int W = SCENE_W, H = SCENE_H;
  QImage img(W, H, QImage::Format_RGB32);
  img.fill(qc(s.SCENE_BG));
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  struct Light {
    // Kept as text rather than QColor because the gradient appends two digits to it.
    QString color;
    double x;
  };
  // The outer index is the stage, and each stage has one light more than the one before, from one
  // to five.
  const std::vector<std::vector<Light>> lights = {
      {{s.LIGHT_MAGENTA, W / 2.0}},
      {{s.LIGHT_MAGENTA, W / 2.0}, {s.LIGHT_BLUE, W / 4.0}},
      {{s.LIGHT_RED, W / 2.0}, {s.LIGHT_DEEP_BLUE, W / 4.0}, {s.LIGHT_GREEN, 3 * W / 4.0}},
      {{s.LIGHT_CRIMSON, W / 2.0}, {s.LIGHT_ROYAL, W / 5.0}, {s.LIGHT_LIME, 4 * W / 5.0}, {s.LIGHT_EMBER, W / 3.0}},
      {{s.LIGHT_SCARLET, W / 2.0},
       {s.LIGHT_AZURE, W / 6.0},
       {s.LIGHT_LEAF, 5 * W / 6.0},
       {s.LIGHT_FIRE, W / 4.0},
       {s.LIGHT_VIOLET, 3 * W / 4.0}},
  };
  for (const Light& l : lights[stage]) {
    QRadialGradient g(QPointF(l.x, 0), W / 2.0);
    g.setColorAt(0, qc(l.color));
    // "#RRGGBB" + "40" read as a colour name: Qt takes the first two digits as alpha.
    g.setColorAt(0.6, qc(l.color + "40"));
    // The gradient ends transparent at its radius of 350 and stays so beyond it, so filling the
    // whole frame keeps the earlier lights visible.
    g.setColorAt(1, Qt::transparent);
    p.fillRect(0, 0, W, H, g);
  }
  QLinearGradient floor(0, H - 50, 0, H);
  floor.setColorAt(0, qc(s.FLOOR_TOP));
  floor.setColorAt(1, qc(s.FLOOR_BOTTOM));
  p.fillRect(0, H - 50, W, 50, floor);
  const int widths[5] = {160, 220, 300, 380, W - 40};
  const int pw = widths[stage];
  const int px = (W - pw) / 2;
  p.fillRect(px, H - 90, pw, 10, qc(s.PLATFORM_STRIP));
  p.fillRect(px, H - 80, pw, 30, qc(s.PLATFORM_BODY));
  // A third of the platform, but at least 60: stage 0 would get 160 / 3 = 53 and is raised to 60,
  // while stage 4 gets 660 / 3 = 220.
  const int dw = std::max(60, pw / 3);
  p.setPen(qc(colors().CYAN));
  p.setBrush(qc(s.DJ_DESK));
  p.drawRect((W - dw) / 2, H - 100, dw, 12);
  p.setPen(Qt::NoPen);
  const int crowd[5] = {4, 8, 14, 20, 28};
  // Each stage has its own seed, from 13 for stage 0 to 41 for stage 4, so the crowds differ
  // between stages but not between repaints.
  SceneRng rng(static_cast<uint32_t>(stage * 7 + 13));
  for (int k = 0; k < crowd[stage]; ++k) {
    // The draws stay in separate statements because their order decides the picture; swapping them
    // or adding one would shift all later figures.
    const int x = rng.range(20, W - 20);
    const int y = H - rng.range(30, 55);
    const int w = rng.range(8, 14);
    p.setBrush(qc(s.CROWD[k % 5]));
    p.drawEllipse(x - w / 2, y - w, w, w);
    p.drawRect(x - w / 3, y, w, w + 4);
  }
  // These names are drawn as they stand, while the other captions go through t() and follow the
  // language.
  const char* names[5] = {"BEDROOM", "LOCAL", "REGIONAL", "NATIONAL", "GLOBAL"};
  const char* sizes[5] = {"10–30", "50–150", "200–800", "1.000–5.000", "10.000+"};
  caption(p, 8, 18, names[stage], qc(colors().ORANGE), 9, true);
  caption(p, W - 120, 18, QString::fromStdString(t("scene_crowd", {{"size", sizes[stage]}})), qc(colors().CYAN), 9,
          false);
  caption(p, W / 2 - 90, H - 8, QString::fromStdString(t("scene_own_picture_venue", {{"stage", stage}})), qc(s.CAPTION),
          8, false);
  return img;
}

QPixmap scene_picture(const QString& path) {
  struct Entry {
    qint64 size = -1;
    QDateTime modified;
    QPixmap pixmap;
  };
  // Keyed by path, with size and modification time checked on each hit; a changed file replaces
  // its entry instead of adding one.
  static QHash<QString, Entry> cache;
  const QFileInfo info(path);
  if (!info.isFile()) return {};
  auto it = cache.find(path);
  if (it != cache.end() && it->size == info.size() && it->modified == info.lastModified()) return it->pixmap;
  QImage img;
  // A broken file gives a null picture; the caller paints the placeholder then.
  if (!img.load(path) || img.isNull()) {
    // Dropping the old entry means a failed file is not remembered: the next call tries to decode
    // it again.
    cache.remove(path);
    return {};
  }
  // Expanding makes both sides at least as large as the frame, so the centred crop never reaches
  // outside the image. A 1400 by 700 file becomes 700 by 350, and the crop starts at y = (350 -
  // 230) / 2 = 60.
  const QImage scaled = img.scaled(SCENE_W, SCENE_H, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
  const QImage cut = scaled.copy((scaled.width() - SCENE_W) / 2, (scaled.height() - SCENE_H) / 2, SCENE_W, SCENE_H);
  Entry e{info.size(), info.lastModified(), QPixmap::fromImage(cut)};
  cache.insert(path, e);
  return e.pixmap;
}

// The reference points into a static slot that outlives the call, but a later call for the same
// level may repaint it; copy the pixmap to keep the old picture.
const QPixmap& studio_placeholder_pixmap(int level) {
  // The studio's caption follows the language: a switch of language paints anew.
  static QPixmap cache[5];
  // One language per slot: switching away and back repaints a level each time it is asked for
  // again.
  static std::string language[5];
  level = std::clamp(level, 0, 4);
  const std::string lang = get_current_language();
  if (cache[level].isNull() || language[level] != lang) {
    cache[level] = QPixmap::fromImage(paint_studio_placeholder(level));
    language[level] = lang;
  }
  return cache[level];
}

const QPixmap& venue_placeholder_pixmap(int stage) {
  // The club's captions follow the language too.
  static QPixmap cache[5];
  static std::string language[5];
  // Clamped before the slot is chosen, so an out-of-range stage shares the entry of the nearest
  // valid one: 7 uses slot 4.
  stage = std::clamp(stage, 0, 4);
  const std::string lang = get_current_language();
  if (cache[stage].isNull() || language[stage] != lang) {
    cache[stage] = QPixmap::fromImage(paint_venue_placeholder(stage));
    language[stage] = lang;
  }
  return cache[stage];
}

}  // namespace mv
