#include "pages/common/bg_widget.h"

#include <QPainter>

#include "base/paths.h"
#include "ui/pictures.h"
#include "ui/qstr.h"
#include "ui_shell/styles.h"

namespace mv {

namespace {
struct BgCache {
  QPixmap original;
  QPixmap scaled;
  QSize scaled_for;
  int scale_count = 0;
  // The scaled picture placed on a page of `scaled_for` under the overlay, opaque,
  // so a page paints its background as one plain copy instead of two blends.
  QPixmap shaded;
  QString shaded_bg;  // the BG shade it was made with (a theme may change it)
};
BgCache& cache() {
  static BgCache c;
  return c;
}
}  // namespace

// Every paint covers the whole page (the picture or plain BG), so the page is opaque:
// a switch or a repaint of the page never paints the window and its stack beneath it.
BgWidget::BgWidget(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }

const QPixmap* _get_bg_pixmap() {
  BgCache& c = cache();
  if (c.original.isNull()) {
    const QImage img = load_picture_checked(qs(asset_path("game_bg.png")));
    if (img.isNull()) return nullptr;
    c.original = QPixmap::fromImage(img);
  }
  return &c.original;
}

const QPixmap& scaled_bg_pixmap(QSize page) {
  BgCache& c = cache();
  const QPixmap* pic = _get_bg_pixmap();
  if (!pic) {
    static const QPixmap none;
    return none;
  }
  if (c.scaled.isNull() || c.scaled_for != page) {
    c.scaled = pic->scaled(page, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    c.scaled_for = page;
    c.shaded = QPixmap();
    ++c.scale_count;
  }
  return c.scaled;
}

int bg_scale_count() { return cache().scale_count; }

void reset_bg_pixmap() { cache() = BgCache{}; }

void BgWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QPixmap& pic = scaled_bg_pixmap(size());
  if (pic.isNull()) {
    p.fillRect(rect(), QColor(colors().BG));
    return;
  }
  BgCache& c = cache();
  QPixmap& shaded = c.shaded;
  if (shaded.isNull() || c.shaded_bg != colors().BG) {
    c.shaded_bg = colors().BG;
    shaded = QPixmap(size());
    shaded.fill(QColor(colors().BG));
    QPainter s(&shaded);
    const QRect r = bg_cover_rect(_get_bg_pixmap()->size(), size());
    s.drawPixmap(r.topLeft(), pic);
    QColor overlay(colors().BG);
    overlay.setAlpha(60);
    s.fillRect(shaded.rect(), overlay);
  }
  p.drawPixmap(0, 0, shaded);
}

}  // namespace mv
