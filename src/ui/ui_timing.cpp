#include "ui/ui_timing.h"

#include <cmath>

namespace mv {

namespace {
double g_scale = 1.0;
}

void set_ui_time_scale(double factor) { g_scale = factor < 0 ? 0.0 : factor; }
double ui_time_scale() { return g_scale; }
int ui_ms(int ms) { return static_cast<int>(std::lround(ms * g_scale)); }

}  // namespace mv
