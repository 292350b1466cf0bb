#include "app/startup.h"

#include <QApplication>
#include <QImageReader>
#include <QScreen>
#include <QWidget>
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
  // The preferred size, then never more than the screen: a window taller than the
  // screen hides its top bar and footer, and with them END WEEK, Save and the menu.
  const QSize preferred(std::max(kWindowMinimum.width(), std::min(static_cast<int>(whole(0.9 * a.width())), 1800)),
                        std::max(kWindowMinimum.height(), std::min(static_cast<int>(whole(0.88 * a.height())), 1200)));
  const QSize size = preferred.boundedTo(a.size().expandedTo(QSize(1, 1)));
  const int x = a.x() + (a.width() - size.width()) / 2;  // integer division cuts toward zero
  const int y = a.y() + (a.height() - size.height()) / 2;
  return QRect(QPoint(std::max(a.x(), x), std::max(a.y(), y)), size);
}

QSize main_window_minimum(const QRect& available) {
  return kWindowMinimum.boundedTo(available.size().expandedTo(QSize(1, 1)));
}

QRect screen_available_area(const QWidget* anchor) {
  if (const std::optional<QRect>& forced = available_area_override()) return *forced;
  QScreen* screen = anchor ? anchor->screen() : nullptr;
  if (!screen) screen = QGuiApplication::primaryScreen();
  return screen ? screen->availableGeometry() : QRect(0, 0, 1280, 800);
}

std::optional<QRect>& available_area_override() {
  static std::optional<QRect> area;
  return area;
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
