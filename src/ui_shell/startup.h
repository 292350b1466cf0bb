#pragma once
// The start-up steps that do not belong to the window: process environment, screen
// scale, application font and style sheet, window size.
#include <QMargins>
#include <QRect>
#include <QSize>
#include <optional>

class QApplication;
class QWidget;

namespace mv {

// Before anything touches Qt: a bounded allocation limit for image readers and no
// accessibility bridge.
void prepare_process_environment();

// Scale factor from the width of the available screen: 2560 and more 1.4, 1920 and
// more 1.2, 1440 and more 1.1, else 1.0.
double screen_scale_for_width(int available_width);
// The application font's pixel size: 13 times the factor, cut to a whole number.
int app_font_pixel_size(double factor);
// The smallest window the pages are laid out for; below it the page area scrolls.
inline constexpr QSize kWindowMinimum{1024, 700};
// 90 % of the available width and 88 % of the height, clamped to 1024..1800 by
// 700..1200 but never larger than the available area less the window's `frame`,
// centred on that (halves cut to whole pixels) and never placed outside it: the
// frame stays on the screen with the window.
QRect main_window_geometry(const QRect& available, const QMargins& frame = {});
// The window's minimum size: kWindowMinimum, but never larger than the available area
// less the window's `frame`.
QSize main_window_minimum(const QRect& available, const QMargins& frame = {});
// The frame the window system draws around `widget`'s window: as it is shown, or, while
// it is not, around the window it opens over; a common desktop's title bar and borders
// (kCommonWindowFrame) when neither shows one. A window placed on a screen keeps its
// frame on it too.
inline constexpr QMargins kCommonWindowFrame{4, 36, 4, 4};
QMargins window_frame_margins(const QWidget* widget);
// The available area of the screen that shows `anchor` (or of the primary screen),
// unless an area was forced (see available_area_override).
QRect screen_available_area(const QWidget* anchor = nullptr);
// An area that stands in for every screen's available area while set: how a check
// lays the window and the dialogs out as on a small screen without one.
std::optional<QRect>& available_area_override();

// After the application object exists: image limit, font substitutions, the screen
// factor from the primary screen (printed as "[Scale] ..."), the application font, the
// application style sheet and the screens' palette. Returns the factor.
double configure_application(QApplication& app);

}  // namespace mv
