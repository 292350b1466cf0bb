/*
 * Builds a seeded waveform of real and fake transients from a tempo, then runs a timed game over
 * it. The tempo sets scroll speed, lead-in and spacing, and all later geometry follows from these.
 * A run must be started, then time fed to advance() moves it through countdown and scrolling to
 * its end, while cut() measures pixel distances to the cut line and stores a class for each click.
 * The score is worked out from those stored cuts once, when the scroll reaches the end position.
 */
#include "systems/music/remix_waveform.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "base/rng.h"
#include "data/remix_offer.h"

namespace mv {

double wave_tempo(double bpm) { return std::isfinite(bpm) && bpm > 0.0 ? bpm : 128.0; }

// The cap is reached near 109 BPM (128 / 60 x 2.2 = 4.69, held to 4.0), so above that a higher
// tempo only packs the transients closer.
double wave_scroll_speed(double bpm) { return std::min(4.0, std::max(1.2, wave_tempo(bpm) / 60.0 * 2.2)); }

int wave_lead_samples(double bpm) { return static_cast<int>(120.0 * wave_scroll_speed(bpm)); }

int wave_min_spacing(double bpm) {
  // A very high tempo would give a spacing of 0; the floor keeps transients apart.
  return std::max(24, static_cast<int>(60.0 / (wave_tempo(bpm) / 128.0)));
}

int wave_sample_count(double bpm) {
  // At 128 BPM: 480 + 200 + (14 x 60 + 40) + 400 + 40 = 2000 samples, enough to fill the canvas
  // when the run ends.
  return wave_lead_samples(bpm) + WAVE_CUT_OFFSET + (WAVE_REAL_TRANSIENTS * wave_min_spacing(bpm) + 40) + WAVE_VISIBLE +
         40;
}

double Waveform::end_position() const {
  const int last = real.empty() ? lead : real.back();
  return static_cast<double>(last - WAVE_CUT_OFFSET + 60);
}

// All draws come from one generator in a fixed order: real transients, fakes, then samples. Adding
// or moving a draw changes the waveform that a seed gives.
Waveform make_waveform(double bpm, uint64_t seed) {
  LocalRng r(seed);
  Waveform w;
  w.bpm = wave_tempo(bpm);
  w.speed = wave_scroll_speed(w.bpm);
  w.lead = wave_lead_samples(w.bpm);
  w.spacing = wave_min_spacing(w.bpm);
  for (int i = 0; i < WAVE_REAL_TRANSIENTS; ++i)
    w.real.push_back(w.lead + 5 + i * w.spacing + static_cast<int>(r.randint(-4, 4)));
  for (size_t i = 0; i + 1 < w.real.size(); ++i) {
    if (r.random() >= 0.55) continue;
    const int at = w.real[i] + w.spacing / 2 + static_cast<int>(r.randint(-5, 5));
    // At the smallest spacing, 24, the shifted midpoint can land on the next real transient; such
    // a fake is dropped.
    if (std::find(w.real.begin(), w.real.end(), at) == w.real.end()) w.fake.push_back(at);
  }
  const int n = wave_sample_count(w.bpm);
  w.samples.reserve(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    double v = r.uniform(-0.1, 0.1) + 0.12 * std::sin(0.06 * i) * std::sin(0.17 * i);
    for (int t : w.real)
      if (i - t >= -2 && i - t < 22) v += std::exp(-0.22 * std::max(0, i - t)) * r.uniform(0.7, 1.0);
    // Fakes start at 0.28 to 0.46 against 0.7 to 1.0 for real ones and fade faster, which is what
    // tells them apart on screen.
    for (int t : w.fake)
      if (i - t >= 0 && i - t < 14) v += std::exp(-0.32 * (i - t)) * r.uniform(0.28, 0.46);
    w.samples.push_back(std::clamp(v, -1.0, 1.0));
  }
  return w;
}

Waveform make_waveform(const RemixOffer& offer) {
  return make_waveform(offer.orig_bpm, fnv1a(offer.track_name + offer.style));
}

CutClass classify_cut(int real_px, int fake_px, double width) {
  const double scale = std::isfinite(width) && width > 0.0 ? width / WAVE_REFERENCE_WIDTH : 1.0;
  const double tolerance = WAVE_TOLERANCE * scale;
  // On a tie the real transient wins. A nearer fake beyond its limit does not count as Fake; the
  // cut is then judged by the real distance.
  if (fake_px < real_px && fake_px < tolerance * 1.5) return CutClass::Fake;
  if (real_px <= tolerance) return CutClass::Good;
  if (real_px <= tolerance * 2.2) return CutClass::Near;
  return CutClass::Bad;
}

int wave_score(const CutCounts& c, int total) {
  const int base = total > 0 ? (c.good * 100 + c.near * 55) / total : 0;
  const int penalty = c.fake * 18 + c.bad * 8;
  // The clamp hides the bonus in a flawless run; it shows beside a penalty: 14 good and 1 fake
  // give 100 - 18 + 10 = 92.
  const int bonus = total > 0 && c.good == total ? 10 : 0;
  return std::clamp(base - penalty + bonus, 0, 100);
}

Tone wave_score_tone(int score) { return score >= 70 ? Tone::Green : score >= 40 ? Tone::Yellow : Tone::Red; }

Tone wave_hits_tone(int hits, int total) {
  if (hits >= 0.7 * total) return Tone::Green;
  return hits > 0 ? Tone::Yellow : Tone::Gray3;
}

WaveSpeedHint wave_speed_hint(double bpm) {
  if (bpm <= 128) return {"remix_wavecut_speed_slow", Tone::Green};
  if (bpm <= 140) return {"remix_wavecut_speed_mid", Tone::Yellow};
  return {"remix_wavecut_speed_fast", Tone::Red};
}

// ---------------------------------------------------------------- a run

WaveRun::WaveRun(Waveform wave) : wave_(std::move(wave)) {}

void WaveRun::start() {
  started_ = true;
  phase_ = WavePhase::Countdown;
  countdown_ = WAVE_COUNTDOWN_FROM;
  countdown_ms_ = 0.0;
  scroll_ = 0.0;
  cuts_.clear();
  score_ = 0;
}

bool WaveRun::advance(double ms) {
  if (!started_ || phase_ == WavePhase::Done || !std::isfinite(ms) || ms <= 0.0) return false;
  if (phase_ == WavePhase::Countdown) {
    countdown_ms_ += ms;
    // A long step may use up several counts: 3000 ms from the start takes 2700 for the countdown
    // and scrolls for the other 300.
    while (countdown_ > 0 && countdown_ms_ >= WAVE_COUNTDOWN_MS) {
      countdown_ms_ -= WAVE_COUNTDOWN_MS;
      --countdown_;
    }
    if (countdown_ > 0) return false;
    // What is left of the step after the countdown already scrolls.
    phase_ = WavePhase::Running;
    ms = countdown_ms_;
    countdown_ms_ = 0.0;
  }
  scroll_ += wave_.speed * ms / WAVE_TICK_MS;
  if (scroll_ < wave_.end_position()) return false;
  finish();
  // True is returned once per run, since the Done phase turns later calls away at the top.
  return true;
}

void WaveRun::finish() {
  phase_ = WavePhase::Done;
  score_ = wave_score(counts());
}

std::optional<CutClass> WaveRun::cut(double width) {
  if (phase_ != WavePhase::Running) return std::nullopt;
  // The cut line is 200 of 400 visible samples in, hence the middle of the canvas at any width.
  const int centre = static_cast<int>(width) / 2;
  const auto nearest = [&](const std::vector<int>& at) {
    int best = WAVE_NONE_PX;
    for (int t : at) best = std::min(best, std::abs(sample_to_px(t, width) - centre));
    return best;
  };
  const CutClass cls = classify_cut(nearest(wave_.real), nearest(wave_.fake), width);
  cuts_.push_back({sample_at_cut(), cls});
  return cls;
}

CutCounts WaveRun::counts() const {
  CutCounts c;
  for (const WaveCut& cut : cuts_) switch (cut.cls) {
      case CutClass::Good:
        ++c.good;
        break;
      case CutClass::Near:
        ++c.near;
        break;
      case CutClass::Bad:
        ++c.bad;
        break;
      case CutClass::Fake:
        ++c.fake;
        break;
    }
  return c;
}

double WaveRun::progress() const {
  const double end = wave_.end_position();
  return end > 0.0 ? std::clamp(scroll_ / end, 0.0, 1.0) : 1.0;
}

int WaveRun::sample_at_cut() const { return static_cast<int>(scroll_ + WAVE_CUT_OFFSET); }

int WaveRun::sample_to_px(double sample, double width) const {
  return static_cast<int>((sample - scroll_) / WAVE_VISIBLE * width);
}

// At 128 BPM this ends at scroll 280, just before the first transient, placed around sample 485,
// reaches the cut line at about 285.
bool WaveRun::in_lead_in() const { return static_cast<int>(scroll_) < wave_.lead - WAVE_CUT_OFFSET; }

bool WaveRun::transient_hit(int transient) const {
  return std::any_of(cuts_.begin(), cuts_.end(), [transient](const WaveCut& c) {
    // Cuts don't record which transient they met, so it is inferred from position. A near cut
    // reaches 44 px of 900, about 20 samples, well within the 40.
    return (c.cls == CutClass::Good || c.cls == CutClass::Near) && std::abs(c.sample - transient) <= 40;
  });
}

}  // namespace mv
