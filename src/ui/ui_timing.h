#pragma once
// Every delay of the interface (status line, toasts, tutorial, drop-down lists, start
// menu) passes through one factor, so widget tests run them in a few milliseconds
// instead of seconds. The program keeps the factor at 1.
namespace mv {

// Sets the factor (values below 0 count as 0).
void set_ui_time_scale(double factor);
double ui_time_scale();
// A delay in milliseconds times the factor, rounded to whole milliseconds.
int ui_ms(int ms);

}  // namespace mv
