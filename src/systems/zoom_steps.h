#pragma once
// A zoom factor kept in whole hundredths, so that steps add up exactly: seven wheel
// steps from 0.5 are 1.55, never 1.5499999, and ten steps of 0.15 reach 2.0 and pass
// a "from 2.0" test. What a page shows of the zoom ("100%") and how wheel turns
// become steps live here too.
#include <algorithm>
#include <string>

namespace mv {

// The bounds and steps of one zoomable view, all in hundredths.
struct ZoomScale {
  int min = 25;
  int max = 400;
  int start = 50;
  int button_step = 25;
  int wheel_step = 15;
};

class Zoom {
 public:
  explicit constexpr Zoom(ZoomScale scale = {}) : scale_(scale), hundredths_(scale.start) {}
  // At `hundredths`, held to the scale's bounds.
  constexpr Zoom(ZoomScale scale, int hundredths)
      : scale_(scale), hundredths_(std::clamp(hundredths, scale.min, scale.max)) {}

  constexpr int hundredths() const { return hundredths_; }
  constexpr double factor() const { return hundredths_ / 100.0; }
  constexpr const ZoomScale& scale() const { return scale_; }
  // Whether the zoom is at least `hundredths` (2.0 is 200).
  constexpr bool at_least(int hundredths) const { return hundredths_ >= hundredths; }

  // Moves the zoom by `delta` hundredths, held to the scale's bounds; whether it changed.
  constexpr bool step(int delta) {
    const int next = std::clamp(hundredths_ + delta, scale_.min, scale_.max);
    const bool changed = next != hundredths_;
    hundredths_ = next;
    return changed;
  }
  // One button step in (+) or out (-).
  constexpr bool button(bool in) { return step(in ? scale_.button_step : -scale_.button_step); }
  // `steps` wheel steps, in for a positive count.
  constexpr bool wheel(int steps) { return step(steps * scale_.wheel_step); }

  // `v` (a length at zoom 1) at this zoom, the fraction dropped: int(v × zoom).
  constexpr int scaled(int v) const { return v * hundredths_ / 100; }

 private:
  ZoomScale scale_;
  int hundredths_;
};

// The world map's zoom: from 0.5, buttons ±0.25, a wheel step ±0.15, within 0.25..4.0.
inline constexpr ZoomScale MAP_ZOOM{25, 400, 50, 25, 15};

// The zoom label of the world map: the zoom × 200 as a whole number and "%" (the map
// opens at 0.5, shown as "100%").
inline std::string map_zoom_label(const Zoom& z) { return std::to_string(z.hundredths() * 2) + "%"; }

// Angle units of one wheel notch (Qt's eighths of a degree: 15 degrees).
inline constexpr int WHEEL_NOTCH = 120;

// Turns wheel deltas into whole steps: a notched wheel gives 120 per event, a touchpad
// or a fine wheel many small deltas that add up to a step. A turn the other way drops
// what was gathered in the old direction; a delta of 0 is no step.
class WheelSteps {
 public:
  // The steps this delta completes (negative: out).
  int add(int angle_delta) {
    if (angle_delta == 0) return 0;
    if ((angle_delta > 0) != (rest_ > 0) && rest_ != 0) rest_ = 0;
    rest_ += angle_delta;
    const int steps = rest_ / WHEEL_NOTCH;
    rest_ -= steps * WHEEL_NOTCH;
    return steps;
  }
  void reset() { rest_ = 0; }
  int rest() const { return rest_; }

 private:
  int rest_ = 0;
};

}  // namespace mv
