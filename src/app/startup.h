#pragma once
// The start-up steps that do not belong to the window: process environment, screen
// scale, application font and style sheet, window size.
#include <QRect>

class QApplication;

namespace mv {

// Before anything touches Qt: a bounded allocation limit for image readers and no
// accessibility bridge.
void prepare_process_environment();

// Scale factor from the width of the available screen: 2560 and more 1.4, 1920 and
// more 1.2, 1440 and more 1.1, else 1.0.
double screen_scale_for_width(int available_width);
// The application font's pixel size: 13 times the factor, cut to a whole number.
int app_font_pixel_size(double factor);
// 90 % of the available width and 88 % of the height, clamped to 1024..1800 by
// 700..1200, centred on the available area (halves cut to whole pixels).
QRect main_window_geometry(const QRect& available);

// After the application object exists: image limit, font substitutions, the screen
// factor from the primary screen (printed as "[Scale] ..."), the application font, the
// application style sheet and the screens' palette. Returns the factor.
double configure_application(QApplication& app);

}  // namespace mv
