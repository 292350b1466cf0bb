#pragma once
// The rules of the waveform mini-game of the remix page: a waveform of the offer's
// track scrolls past a cut line, and the player cuts on its real transients while
// sparing the fake ones. The run's score enters the remix's rating. The page's
// canvas only shows these rules and feeds them the time that passed and the clicks;
// nothing here needs a window.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/tone.h"

namespace mv {

struct RemixOffer;

inline constexpr int WAVE_HEIGHT = 130;                // canvas height in px; the centre line at 65
inline constexpr int WAVE_VISIBLE = 400;               // samples across the canvas
inline constexpr int WAVE_CUT_OFFSET = 200;            // the cut line, in samples from the scroll position
inline constexpr int WAVE_REAL_TRANSIENTS = 14;        // real transients per waveform
inline constexpr double WAVE_TOLERANCE = 20.0;         // px of a good cut at the reference width
inline constexpr double WAVE_REFERENCE_WIDTH = 900.0;  // the canvas width the pixel tolerances are meant for
inline constexpr int WAVE_TICK_MS = 33;                // one scroll step's worth of time
inline constexpr int WAVE_COUNTDOWN_MS = 900;          // one step of the countdown
inline constexpr int WAVE_COUNTDOWN_FROM = 3;
inline constexpr int WAVE_NONE_PX = 9999;  // the distance when there is no transient of a kind

// The tempo the waveform is built for: an offer's tempo, or 128 when it is not a
// positive number (the spacing divides by it).
double wave_tempo(double bpm);
// Samples per scroll step: min(4.0, max(1.2, bpm / 60 x 2.2)).
double wave_scroll_speed(double bpm);
// Samples ahead of the first transient: int(120 x the scroll speed).
int wave_lead_samples(double bpm);
// Samples between two real transients: max(24, int(60 / (bpm / 128))).
int wave_min_spacing(double bpm);
// The waveform's length in samples.
int wave_sample_count(double bpm);

// One waveform: its transients (sample positions, ascending) and samples (-1..1).
struct Waveform {
  double bpm = 128.0;  // guarded (wave_tempo)
  double speed = 4.0;
  int lead = 0;
  int spacing = 60;
  std::vector<int> real;
  std::vector<int> fake;
  std::vector<double> samples;
  // The scroll position at which a run ends: the last real transient - 200 + 60.
  double end_position() const;
};

// The waveform for a tempo from a generator seeded with `seed`.
Waveform make_waveform(double bpm, uint64_t seed);
// The offer's waveform: seeded from its track name followed by its style, so every
// build of the page shows the same waveform for the same offer.
Waveform make_waveform(const RemixOffer& offer);

enum class CutClass { Good, Near, Bad, Fake };

// The class of a cut from the pixel distances of the nearest real and the nearest
// fake transient to the cut line (WAVE_NONE_PX when none), on a canvas `width` px
// wide. At the reference width: fake when the fake one is nearer and below 30 px,
// else good within 20 px, near within 44 px, else bad; the pixel limits grow and
// shrink with the width, so a wide canvas is no harder than a narrow one.
CutClass classify_cut(int real_px, int fake_px, double width);

// The counts of a run's cuts.
struct CutCounts {
  int good = 0, near = 0, bad = 0, fake = 0;
  int cuts() const { return good + near + bad + fake; }
  int hits() const { return good + near; }
};
// The score of a run: int((good x 100 + near x 55) / total) - 18 per fake - 8 per
// bad, + 10 when exactly every real transient was cut good, clamped to 0..100.
int wave_score(const CutCounts& counts, int total = WAVE_REAL_TRANSIENTS);
// The score's tone: GREEN from 70, YELLOW from 40, else RED.
Tone wave_score_tone(int score);
// The running line's tone: GREEN from 70 % of the transients hit, YELLOW with a hit, else GRAY3.
Tone wave_hits_tone(int hits, int total = WAVE_REAL_TRANSIENTS);

// The tempo hint under the decisions: its speed text and tone by tempo.
struct WaveSpeedHint {
  const char* key;
  Tone tone;
};
// Slow (GREEN) up to 128 BPM, middle (YELLOW) up to 140, fast (RED) above.
WaveSpeedHint wave_speed_hint(double bpm);

enum class WavePhase { Countdown, Running, Done };

struct WaveCut {
  int sample = 0;  // the sample under the cut line
  CutClass cls = CutClass::Bad;
};

// One page's run of the mini-game over a waveform. Before the first start it waits in
// the countdown phase showing 3. Time is fed in as it passes, so the run keeps its
// pace on a slow machine.
class WaveRun {
 public:
  explicit WaveRun(Waveform wave);

  // (Re)starts: cuts cleared, scroll position 0, countdown from 3, score 0.
  void start();
  // Lets `ms` of play pass: the countdown first (one step per 900 ms), then the
  // scroll (the scroll speed per 33 ms). Returns true when the run ended in this step.
  bool advance(double ms);
  // A click on a canvas `width` px wide: rated and kept while running; none otherwise.
  std::optional<CutClass> cut(double width);

  const Waveform& wave() const { return wave_; }
  WavePhase run_phase() const { return phase_; }
  bool started() const { return started_; }
  int countdown() const { return countdown_; }
  double scroll() const { return scroll_; }
  const std::vector<WaveCut>& cuts() const { return cuts_; }
  CutCounts counts() const;
  // The finished run's score; 0 before the first run ends and during a run.
  int score() const { return score_; }
  // The progress of the scroll, 0..1.
  double progress() const;
  // The sample under the cut line: int(scroll position + 200).
  int sample_at_cut() const;
  // The x of a sample on a canvas `width` px wide: int((sample - scroll) / 400 x width).
  int sample_to_px(double sample, double width) const;
  // Whether the waveform is still in its lead-in (the scroll below lead - 200): the
  // canvas shows "ready" instead of it.
  bool in_lead_in() const;
  // Whether a good or near cut lies within 40 samples of the real transient.
  bool transient_hit(int transient) const;

 private:
  void finish();

  Waveform wave_;
  WavePhase phase_ = WavePhase::Countdown;
  bool started_ = false;
  int countdown_ = WAVE_COUNTDOWN_FROM;
  double countdown_ms_ = 0.0;
  double scroll_ = 0.0;
  std::vector<WaveCut> cuts_;
  int score_ = 0;
};

}  // namespace mv
