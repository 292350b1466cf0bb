#include "app/startup.h"

#include <QApplication>
#include <QImageReader>
#include <QScreen>
#include <algorithm>
#include <cstdio>

#include "app/pictures.h"
#include "app/qt_language.h"
#include "app/styles.h"
#include "base/lang.h"
#include "base/text.h"

namespace mv {

void prepare_process_environment() {
  qputenv("QT_IMAGEIO_MAXALLOC", QByteArray::number(kImageAllocLimitMb));
  qputenv("QT_ACCESSIBILITY", "0");
}

double screen_scale_for_width(int w) {
  if (w >= 2560) return 1.4;
  if (w >= 1920) return 1.2;
  if (w >= 1440) return 1.1;
  return 1.0;
}

int app_font_pixel_size(double factor) { return static_cast<int>(whole(13 * factor)); }

QRect main_window_geometry(const QRect& a) {
  const int w = std::max(1024, std::min(static_cast<int>(whole(0.9 * a.width())), 1800));
  const int h = std::max(700, std::min(static_cast<int>(whole(0.88 * a.height())), 1200));
  const int x = a.x() + (a.width() - w) / 2;  // integer division cuts toward zero
  const int y = a.y() + (a.height() - h) / 2;
  return QRect(x, y, w, h);
}

double configure_application(QApplication& app) {
  QImageReader::setAllocationLimit(kImageAllocLimitMb);
  install_font_substitutions();
  QRect avail(0, 0, 1280, 800);
  if (QScreen* screen = QGuiApplication::primaryScreen()) avail = screen->availableGeometry();
  const double factor = screen_scale_for_width(avail.width());
  // On top of the theme's text size, which the theme file set before.
  set_screen_factor(factor);
  std::printf("[Scale] Bildschirm: %d×%d → Faktor: %s\n", avail.width(), avail.height(), float_repr(factor).c_str());
  std::fflush(stdout);
  QFont f(font_family());
  f.setPixelSize(app_font_pixel_size(scale_factor()));
  QApplication::setFont(f);
  freeze_screen_palette();
  app.setStyleSheet(app_style_sheet());
  apply_qt_language(get_current_language());
  return factor;
}

}  // namespace mv
