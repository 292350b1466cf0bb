#include "ui_shell/startup.h"

#include <QApplication>
#include <QImageReader>
#include <QScreen>
#include <QWidget>
#include <algorithm>

#include "base/console.h"
#include "base/lang.h"
#include "base/text.h"
#include "ui/pictures.h"
#include "ui_shell/qt_language.h"
#include "ui_shell/styles.h"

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

QRect main_window_geometry(const QRect& a, const QMargins& frame) {
  // The preferred size, then never more than the screen: a window taller than the
  // screen hides its top bar and footer, and with them END WEEK, Save and the menu.
  const QSize preferred(std::max(kWindowMinimum.width(), std::min(static_cast<int>(whole(0.9 * a.width())), 1800)),
                        std::max(kWindowMinimum.height(), std::min(static_cast<int>(whole(0.88 * a.height())), 1200)));
  const QRect inner = a.marginsRemoved(frame);
  const QSize size = preferred.boundedTo(inner.size().expandedTo(QSize(1, 1)));
  const int x = inner.x() + (inner.width() - size.width()) / 2;  // integer division cuts toward zero
  const int y = inner.y() + (inner.height() - size.height()) / 2;
  return QRect(QPoint(std::max(inner.x(), x), std::max(inner.y(), y)), size);
}

QSize main_window_minimum(const QRect& available, const QMargins& frame) {
  return kWindowMinimum.boundedTo(available.marginsRemoved(frame).size().expandedTo(QSize(1, 1)));
}

namespace {
// The frame around `w`'s window as shown; none while it is hidden, in full screen, or
// where the window system reports no frame (yet).
std::optional<QMargins> shown_frame(const QWidget* w) {
  const QWidget* top = w ? w->window() : nullptr;
  if (!top || !top->isVisible() || top->isFullScreen()) return std::nullopt;
  const QRect outer = top->frameGeometry(), inner = top->geometry();
  if (outer == inner) return std::nullopt;
  return QMargins(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                  outer.bottom() - inner.bottom());
}
}  // namespace

QMargins window_frame_margins(const QWidget* widget) {
  if (const std::optional<QMargins> own = shown_frame(widget)) return *own;
  if (widget && widget->parentWidget())
    if (const std::optional<QMargins> over = shown_frame(widget->parentWidget())) return *over;
  return kCommonWindowFrame;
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
  console_line(log_start(), "[Scale] Bildschirm: " + std::to_string(avail.width()) + "×" +
                                std::to_string(avail.height()) + " → Faktor: " + float_repr(factor));
  QFont f(font_family());
  f.setPixelSize(app_font_pixel_size(scale_factor()));
  QApplication::setFont(f);
  freeze_screen_palette();
  app.setStyleSheet(app_style_sheet());
  apply_qt_language(get_current_language());
  return factor;
}

}  // namespace mv
