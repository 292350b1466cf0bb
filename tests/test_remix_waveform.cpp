// The remix page's waveform mini-game without a window: the waveform's geometry by
// tempo, the classes of a cut, the score of a run, and a run fed by the time that
// passed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "data/remix_offer.h"
#include "systems/music/remix_view.h"
#include "systems/music/remix_waveform.h"

using namespace mv;

namespace {

RemixOffer offer_of(const std::string& track, const std::string& style, double bpm) {
  RemixOffer o;
  o.track_name = track;
  o.style = style;
  o.orig_bpm = bpm;
  return o;
}

// Scrolls a run until the transient stands under the cut line (within one step).
void scroll_to(WaveRun& run, double sample) {
  while (run.run_phase() == WavePhase::Running && run.scroll() + WAVE_CUT_OFFSET + run.wave().speed <= sample)
    run.advance(WAVE_TICK_MS);
}

// A started run past its countdown.
WaveRun running_run(double bpm = 128, uint64_t seed = 7) {
  WaveRun run(make_waveform(bpm, seed));
  run.start();
  run.advance(3 * WAVE_COUNTDOWN_MS);
  return run;
}

TEST(RemixWaveform, ScoreOfARun) {
  struct Case {
    int good, near, bad, fake, score;
  };
  for (const Case c : {
           Case{14, 0, 0, 0, 100},  // 100 + 10 for all good, clamped
           Case{14, 0, 1, 0, 100},  // 100 - 8 + 10 = 102, clamped
           Case{7, 7, 0, 0, 77},    // int((700 + 385) / 14)
           Case{10, 0, 0, 2, 35},   // int(1000 / 14) - 36
           Case{13, 0, 0, 0, 92},   // no bonus short of every transient
           Case{15, 0, 0, 0, 100},  // a transient cut twice: more than all, no bonus, clamped
           Case{0, 0, 3, 0, 0},     // never below 0
           Case{0, 0, 0, 0, 0},
       }) {
    SCOPED_TRACE(std::to_string(c.good) + "/" + std::to_string(c.near) + "/" + std::to_string(c.bad) + "/" +
                 std::to_string(c.fake));
    EXPECT_EQ(wave_score(CutCounts{c.good, c.near, c.bad, c.fake}), c.score);
  }
  EXPECT_EQ(wave_score(CutCounts{3, 0, 0, 0}, 0), 0);  // no transients: nothing to earn, no division
}

TEST(RemixWaveform, ClassOfACutByDistanceAndWidth) {
  struct Case {
    int real_px, fake_px;
    double width;
    CutClass cls;
  };
  for (const Case c : {
           Case{0, WAVE_NONE_PX, 900, CutClass::Good},
           Case{20, WAVE_NONE_PX, 900, CutClass::Good},
           Case{21, WAVE_NONE_PX, 900, CutClass::Near},
           Case{44, WAVE_NONE_PX, 900, CutClass::Near},
           Case{45, WAVE_NONE_PX, 900, CutClass::Bad},
           Case{WAVE_NONE_PX, WAVE_NONE_PX, 900, CutClass::Bad},
           Case{30, 25, 900, CutClass::Fake},  // the fake one nearer and within 30 px
           Case{30, 31, 900, CutClass::Near},  // the fake one too far: rated by the real one
           Case{5, 5, 900, CutClass::Good},    // as near as the real one is no fake
           Case{60, 29, 900, CutClass::Fake},
           Case{60, 30, 900, CutClass::Bad},
           // The limits follow the canvas width.
           Case{40, WAVE_NONE_PX, 1800, CutClass::Good},
           Case{41, WAVE_NONE_PX, 1800, CutClass::Near},
           Case{88, WAVE_NONE_PX, 1800, CutClass::Near},
           Case{80, 59, 1800, CutClass::Fake},
           Case{10, WAVE_NONE_PX, 450, CutClass::Good},
           Case{11, WAVE_NONE_PX, 450, CutClass::Near},
           Case{23, WAVE_NONE_PX, 450, CutClass::Bad},
           // A width that is no size falls back to the reference limits.
           Case{20, WAVE_NONE_PX, 0, CutClass::Good},
           Case{21, WAVE_NONE_PX, std::numeric_limits<double>::quiet_NaN(), CutClass::Near},
       }) {
    SCOPED_TRACE(std::to_string(c.real_px) + " " + std::to_string(c.fake_px) + " @" + std::to_string(c.width));
    EXPECT_EQ(classify_cut(c.real_px, c.fake_px, c.width), c.cls);
  }
}

TEST(RemixWaveform, SpeedAndSpacingByTempo) {
  struct Case {
    double bpm, speed;
    int spacing;
  };
  for (const Case c : {
           Case{128, 4.0, 60},
           Case{100, 100.0 / 60 * 2.2, 76},
           Case{110, 4.0, 69},  // every club tempo from about 110 up scrolls at the top speed
           Case{30, 1.2, 256},  // the slowest scroll
           Case{300, 4.0, 25},
           Case{1000, 4.0, 24},  // the spacing's floor
           // No usable tempo is taken as 128 rather than dividing by it.
           Case{0, 4.0, 60},
           Case{-90, 4.0, 60},
           Case{std::numeric_limits<double>::quiet_NaN(), 4.0, 60},
           Case{std::numeric_limits<double>::infinity(), 4.0, 60},
       }) {
    SCOPED_TRACE(c.bpm);
    EXPECT_NEAR(wave_scroll_speed(c.bpm), c.speed, 1e-9);
    EXPECT_EQ(wave_min_spacing(c.bpm), c.spacing);
    const Waveform w = make_waveform(c.bpm, 99);
    EXPECT_EQ(w.lead, static_cast<int>(120 * c.speed));
    EXPECT_EQ(static_cast<int>(w.samples.size()), w.lead + 200 + 14 * c.spacing + 40 + 400 + 40);
    EXPECT_EQ(static_cast<int>(w.real.size()), WAVE_REAL_TRANSIENTS);
    EXPECT_GT(w.end_position(), 0);
  }
  EXPECT_NEAR(wave_scroll_speed(100), 3.67, 0.005);
  EXPECT_EQ(wave_lead_samples(128), 480);
}

TEST(RemixWaveform, TheWaveformFollowsItsRules) {
  for (const double bpm : {100.0, 128.0, 174.0}) {
    SCOPED_TRACE(bpm);
    for (uint64_t seed = 1; seed <= 20; ++seed) {
      const Waveform w = make_waveform(bpm, seed);
      for (size_t i = 0; i < w.real.size(); ++i) {
        const int planned = w.lead + 5 + static_cast<int>(i) * w.spacing;
        EXPECT_LE(std::abs(w.real[i] - planned), 4);
      }
      EXPECT_LE(w.fake.size(), w.real.size() - 1);
      for (int f : w.fake) {
        EXPECT_EQ(std::count(w.real.begin(), w.real.end(), f), 0);
        // Half a spacing after some real transient, give or take 5.
        EXPECT_TRUE(std::any_of(w.real.begin(), w.real.end() - 1,
                                [&](int r) { return std::abs(f - (r + w.spacing / 2)) <= 5; }));
      }
      EXPECT_TRUE(std::all_of(w.samples.begin(), w.samples.end(), [](double s) { return s >= -1 && s <= 1; }));
      // A real transient stands out of the noise.
      EXPECT_GT(w.samples[static_cast<size_t>(w.real[0])], 0.45);
    }
  }
}

TEST(RemixWaveform, TheSameOfferGivesTheSameWaveform) {
  const Waveform a = make_waveform(offer_of("Pulse", "Techno", 128));
  const Waveform b = make_waveform(offer_of("Pulse", "Techno", 128));
  EXPECT_EQ(a.real, b.real);
  EXPECT_EQ(a.fake, b.fake);
  EXPECT_EQ(a.samples, b.samples);
  const Waveform other = make_waveform(offer_of("Pulse", "House", 128));
  EXPECT_NE(a.samples, other.samples);
}

TEST(RemixWaveform, TheFirstTransientAppearsJustRightOfTheCutLine) {
  for (const double bpm : {100.0, 128.0}) {
    WaveRun run = running_run(bpm);
    EXPECT_TRUE(run.in_lead_in());
    while (run.in_lead_in()) run.advance(1);
    const int gap = run.wave().real[0] - run.sample_at_cut();
    EXPECT_GE(gap, 0);
    EXPECT_LE(gap, 10);
  }
}

TEST(RemixWaveform, ARunWaitsCountsDownScrollsAndEndsOnce) {
  WaveRun run(make_waveform(128, 3));
  EXPECT_EQ(run.run_phase(), WavePhase::Countdown);
  EXPECT_FALSE(run.advance(10000));  // nothing moves before START
  EXPECT_EQ(run.countdown(), 3);
  EXPECT_FALSE(run.cut(900));

  run.start();
  EXPECT_FALSE(run.advance(899));
  EXPECT_EQ(run.countdown(), 3);
  run.advance(1);
  EXPECT_EQ(run.countdown(), 2);
  run.advance(1800);
  EXPECT_EQ(run.countdown(), 0);
  EXPECT_EQ(run.run_phase(), WavePhase::Running);
  EXPECT_DOUBLE_EQ(run.scroll(), 0);

  // The scroll follows the time that passed, however it is cut into steps.
  WaveRun twin = run;
  for (int i = 0; i < 30; ++i) run.advance(WAVE_TICK_MS);
  twin.advance(30 * WAVE_TICK_MS);
  EXPECT_NEAR(run.scroll(), twin.scroll(), 1e-9);
  EXPECT_NEAR(run.scroll(), 30 * 4.0, 1e-9);
  EXPECT_FALSE(run.advance(-50));
  EXPECT_FALSE(run.advance(std::numeric_limits<double>::quiet_NaN()));
  EXPECT_NEAR(run.scroll(), 120, 1e-9);

  int endings = 0;
  for (int i = 0; i < 2000; ++i) endings += run.advance(WAVE_TICK_MS) ? 1 : 0;
  EXPECT_EQ(endings, 1);
  EXPECT_EQ(run.run_phase(), WavePhase::Done);
  EXPECT_DOUBLE_EQ(run.progress(), 1.0);
  EXPECT_FALSE(run.cut(900));  // no cuts after the end
}

TEST(RemixWaveform, CutsAreRatedOneByOneAndAStartAgainReplacesTheScore) {
  WaveRun run = running_run();
  // A cut during the lead-in finds no transient near: bad.
  EXPECT_EQ(run.cut(900), CutClass::Bad);
  const Waveform w = run.wave();
  for (const int t : w.real) {
    scroll_to(run, t);
    // Twice on the same transient: each cut counts.
    EXPECT_EQ(run.cut(900), CutClass::Good);
    if (t == w.real.front()) {
      EXPECT_EQ(run.cut(900), CutClass::Good);
    }
    EXPECT_TRUE(run.transient_hit(t));
  }
  while (!run.advance(WAVE_TICK_MS)) {
  }
  const CutCounts c = run.counts();
  EXPECT_EQ(c.good, 15);
  EXPECT_EQ(c.bad, 1);
  EXPECT_EQ(c.cuts(), 16);
  EXPECT_EQ(run.score(), wave_score(c));
  EXPECT_EQ(run.score(), 99);  // int(1500 / 14) - 8: no bonus for 15 of 14

  run.start();
  EXPECT_EQ(run.score(), 0);
  EXPECT_TRUE(run.cuts().empty());
  EXPECT_EQ(run.run_phase(), WavePhase::Countdown);
  EXPECT_EQ(run.countdown(), 3);
  run.advance(3 * WAVE_COUNTDOWN_MS);
  while (!run.advance(WAVE_TICK_MS)) {
  }
  EXPECT_EQ(run.score(), 0);  // no cuts this time
}

TEST(RemixWaveform, APixelPositionFollowsTheCanvasWidth) {
  WaveRun run = running_run();
  run.advance(10 * WAVE_TICK_MS);  // scroll 40
  EXPECT_EQ(run.sample_at_cut(), 240);
  EXPECT_EQ(run.sample_to_px(240, 900), 450);
  EXPECT_EQ(run.sample_to_px(240, 1800), 900);
  EXPECT_EQ(run.sample_to_px(40, 900), 0);
  EXPECT_EQ(run.sample_to_px(440, 900), 900);
}

TEST(RemixWaveform, TonesAndHintsByValue) {
  struct ScoreCase {
    int score;
    Tone tone;
  };
  for (const ScoreCase c : {ScoreCase{100, Tone::Green}, ScoreCase{70, Tone::Green}, ScoreCase{69, Tone::Yellow},
                            ScoreCase{40, Tone::Yellow}, ScoreCase{39, Tone::Red}, ScoreCase{0, Tone::Red}})
    EXPECT_EQ(wave_score_tone(c.score), c.tone) << c.score;
  struct HitCase {
    int hits;
    Tone tone;
  };
  // 70 % of 14 is 9.8: ten hits are needed.
  for (const HitCase c :
       {HitCase{10, Tone::Green}, HitCase{9, Tone::Yellow}, HitCase{1, Tone::Yellow}, HitCase{0, Tone::Gray3}})
    EXPECT_EQ(wave_hits_tone(c.hits), c.tone) << c.hits;
  struct SpeedCase {
    double bpm;
    const char* key;
    Tone tone;
  };
  for (const SpeedCase c : {SpeedCase{100, "remix_wavecut_speed_slow", Tone::Green},
                            SpeedCase{128, "remix_wavecut_speed_slow", Tone::Green},
                            SpeedCase{129, "remix_wavecut_speed_mid", Tone::Yellow},
                            SpeedCase{140, "remix_wavecut_speed_mid", Tone::Yellow},
                            SpeedCase{141, "remix_wavecut_speed_fast", Tone::Red}}) {
    EXPECT_STREQ(wave_speed_hint(c.bpm).key, c.key) << c.bpm;
    EXPECT_EQ(wave_speed_hint(c.bpm).tone, c.tone) << c.bpm;
  }
}

TEST(RemixView, StreamsAndGradesOfTheFinishedList) {
  struct Case {
    int64_t streams;
    const char* text;
  };
  for (const Case c : {Case{0, ""}, Case{500, ""}, Case{501, "501▶"}, Case{999, "999▶"}, Case{1000, "1k▶"},
                       Case{1500, "1k▶"}, Case{25999, "25k▶"}})
    EXPECT_EQ(remix_streams_text(c.streams), c.text) << c.streams;
  EXPECT_FALSE(remix_grade_tone("S"));
  EXPECT_EQ(remix_grade_tone("A"), Tone::Green);
  EXPECT_EQ(remix_grade_tone("B"), Tone::Cyan);
  EXPECT_EQ(remix_grade_tone("C"), Tone::Yellow);
  EXPECT_EQ(remix_grade_tone("D"), Tone::Red);
  EXPECT_EQ(remix_grade_tone("?"), Tone::White);
}

}  // namespace
