#pragma once
// The background of every game page (part of the page kit): draws the shared background
// picture, scaled to cover the page (see bg_cover_rect), under a translucent dark
// overlay; plain BG while the picture is missing.
#include <QPixmap>
#include <QWidget>

namespace mv {

class BgWidget : public QWidget {
  Q_OBJECT
 public:
  explicit BgWidget(QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

// The shared page background, assets/game_bg.png, read once per run; null while the
// file is missing or cannot be decoded (the next call looks again).
const QPixmap* _get_bg_pixmap();
// The picture scaled for a page size. Pages share one cached copy per size (the last
// few sizes painted), so rebuilding a page, painting it again or painting a page and
// the inner page it holds in turn does not scale the picture again.
const QPixmap& scaled_bg_pixmap(QSize page);
// How often the picture has been scaled in this run (for checks of the cache).
int bg_scale_count();
// Forgets the picture and the cache, so the next paint reads the file again.
void reset_bg_pixmap();

}  // namespace mv
