#include "pages/common/bg_widget.h"

#include <QPainter>
#include <algorithm>
#include <vector>

#include "base/paths.h"
#include "ui/pictures.h"
#include "ui/qstr.h"
#include "ui_shell/styles.h"

namespace mv {

namespace {
// The picture prepared for one page size.
struct ScaledBg {
  QSize page;
  QPixmap scaled;
  // The scaled picture placed on a page of this size under the overlay, opaque, so a
  // page paints its background as one plain copy instead of two blends.
  QPixmap shaded;
  QString shaded_bg;  // the BG shade it was made with (a theme may change it)
};
// A few sizes are kept: a page and the inner page it holds (the studio's mixtape and
// remix pages) paint in turn, and one kept size would scale the picture at each paint.
constexpr size_t kSizesKept = 3;
struct BgCache {
  QPixmap original;
  std::vector<ScaledBg> sizes;  // the size painted last first
  int scale_count = 0;
};
BgCache& cache() {
  static BgCache c;
  return c;
}

// The prepared picture for `page`, made when the size is new (the size used longest
// ago is forgotten then); valid until the next call.
ScaledBg& scaled_for(const QPixmap& original, QSize page) {
  BgCache& c = cache();
  auto it = std::find_if(c.sizes.begin(), c.sizes.end(), [&](const ScaledBg& s) { return s.page == page; });
  if (it == c.sizes.end()) {
    if (c.sizes.size() >= kSizesKept) c.sizes.pop_back();
    c.sizes.insert(
        c.sizes.begin(),
        ScaledBg{page, original.scaled(page, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation), {}, {}});
    ++c.scale_count;
  } else if (it != c.sizes.begin()) {
    std::rotate(c.sizes.begin(), it, it + 1);
  }
  return c.sizes.front();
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
  const QPixmap* pic = _get_bg_pixmap();
  if (!pic) {
    static const QPixmap none;
    return none;
  }
  return scaled_for(*pic, page).scaled;
}

int bg_scale_count() { return cache().scale_count; }

void reset_bg_pixmap() { cache() = BgCache{}; }

void BgWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QPixmap* pic = _get_bg_pixmap();
  if (!pic) {
    p.fillRect(rect(), QColor(colors().BG));
    return;
  }
  ScaledBg& bg = scaled_for(*pic, size());
  if (bg.shaded.isNull() || bg.shaded_bg != colors().BG) {
    bg.shaded_bg = colors().BG;
    bg.shaded = QPixmap(size());
    bg.shaded.fill(QColor(colors().BG));
    QPainter s(&bg.shaded);
    const QRect r = bg_cover_rect(pic->size(), size());
    s.drawPixmap(r.topLeft(), bg.scaled);
    QColor overlay(colors().BG);
    overlay.setAlpha(60);
    s.fillRect(bg.shaded.rect(), overlay);
  }
  p.drawPixmap(0, 0, bg.shaded);
}

}  // namespace mv
