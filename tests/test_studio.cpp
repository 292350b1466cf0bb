// The studio mini-game's rules: set-up, the three play phases, incidents, the
// decisions and the finish step, all without a window.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "base/paths.h"
#include "base/rng.h"
#include "base/text.h"
#include "data/player.h"
#include "systems/game_state.h"
#include "systems/music/market.h"
#include "systems/music/studio.h"
#include "systems/music/studio_actions.h"
#include "test_support.h"

using namespace mv;

namespace {

// Walks through the studio's rules in the order of a production. setup_for puts genre and style on
// the player, and studio_setup turns game and player into a StudioSetup with DAW, gear and style.
// The beat, melody and mix phases each add a gain to a running quality, incidents shift it, and
// finish_production combines it with the decisions into a track and a library record. Each test
// starts in week 12 with 1000 euros. A StudioSetup keeps what it read, so it is taken again after
// the player's software or gear changes.
class StudioTest : public mvtest::CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    gs = std::make_unique<GameState>();
    gs->current_week = 12;
    player = std::make_unique<Player>("Testa", "#FA4C29");
    player->money = 1000;
  }
  StudioSetup setup_for(const std::string& genre, const std::string& style = "standard") {
    player->rt.prod_genre = genre;
    player->rt.prod_style = style;
    return studio_setup(*gs, *player);
  }
  std::unique_ptr<GameState> gs;
  std::unique_ptr<Player> player;
};

// The owned software with the highest production quality becomes the DAW. Only when none of it has
// such a quality does the pirated DAW step in, and it is reported with an empty id.
TEST_F(StudioTest, DawInUseAndPiratedFallback) {
  struct Case {
    std::vector<std::string> software;
    std::string id;
    double quality;
    bool pirated;
  };
  const Case cases[] = {
      {{"pirated_daw"}, "", PIRATED_DAW_QUALITY, true},
      {{"pirated_daw", "serato"}, "", PIRATED_DAW_QUALITY, true},  // no production quality: no DAW
      {{"pirated_daw", "splice"}, "splice", 0.2, false},           // the sample service counts alone
      {{"ableton_intro", "splice"}, "ableton_intro", 0.4, false},
      // Both studio DAWs: the better one counts, as in the player's production quality.
      {{"ableton_intro", "ableton_suite"}, "ableton_suite", 0.85, false},
  };
  for (const Case& c : cases) {
    player->software = c.software;
    const StudioDaw daw = studio_daw(*player);
    EXPECT_EQ(daw.id, c.id) << c.software.back();
    EXPECT_DOUBLE_EQ(daw.quality, c.quality);
    EXPECT_EQ(daw.pirated, c.pirated);
    if (c.pirated) {
      EXPECT_DOUBLE_EQ(daw.crash_chance, 0.5);  // the studio's own rule, not the table's 0.15
      EXPECT_DOUBLE_EQ(daw.shown_crash_risk, 0.15);
    }
  }
}

// A numeric risk in the row serves both as the shown figure and as the real chance. Without one
// the two part ways: 0.15 is shown, 0.5 is used.
TEST_F(StudioTest, ADawsCrashRiskOfZeroIsKeptAndAMissingOneTakesTheDefaults) {
  write_text(userdata_path("custom_software.json"), R"([
    {"id": "daw_plain", "name": "PLAIN DAW", "prod_quality": 0.9},
    {"id": "daw_safe", "name": "SAFE DAW", "prod_quality": 0.9, "crash_risk": 0.0},
    {"id": "daw_shaky", "name": "SHAKY DAW", "prod_quality": 0.9, "crash_risk": 0.3},
    {"id": "daw_odd", "name": "ODD DAW", "prod_quality": 0.9, "crash_risk": "often"}
  ])");
  struct Case {
    const char* software;
    double shown, chance;
  };
  const Case cases[] = {
      {"daw_plain", 0.15, 0.5},                             // no risk in the row: the defaults
      {"daw_safe", 0.0, 0.0},                               // a risk of 0.0 is no risk, not a missing one
      {"daw_shaky", 0.3, 0.3},     {"daw_odd", 0.15, 0.5},  // not a number: as missing
      {"ableton_intro", 0.0, 0.0},                          // the built-in DAWs carry 0.0
  };
  for (const Case& c : cases) {
    // The pirated DAW is owned as well, so each case also proves that a DAW with a production
    // quality is chosen ahead of it.
    player->software = {"pirated_daw", c.software};
    const StudioDaw daw = studio_daw(*player);
    // Stops here on a wrong pick, because the risks below would then belong to another DAW.
    ASSERT_EQ(daw.id, c.software);
    EXPECT_DOUBLE_EQ(daw.shown_crash_risk, c.shown) << c.software;
    EXPECT_DOUBLE_EQ(daw.crash_chance, c.chance) << c.software;
  }
}

TEST_F(StudioTest, GearBonusCountsPartsOfIds) {
  EXPECT_DOUBLE_EQ(studio_gear_bonus({}), 0.0);
  EXPECT_NEAR(studio_gear_bonus({"synth", "monitors", "interface", "sampler", "studio_full"}), 0.20, 1e-12);
  // One id can earn several bonuses: these two ids bring four amounts, 0.36 in all, while the five
  // ids above reach only 0.20.
  EXPECT_NEAR(studio_gear_bonus({"drum_synth", "audio_monitor"}), 0.12 + 0.10 + 0.08 + 0.06, 1e-12);
}

TEST_F(StudioTest, GenreFromChoiceTrendOrAnyKnownGenre) {
  player->rt.prod_genre = "House";
  EXPECT_EQ(studio_genre(*gs, *player), "House");
  // The player's own choice comes before the trend, so it has to be cleared before the two
  // fallbacks can show.
  player->rt.prod_genre.reset();
  EXPECT_FALSE(studio_genre(*gs, *player).empty());  // no market: some known genre
  gs->market = reset_market();
  EXPECT_EQ(studio_genre(*gs, *player), gs->market->get_trending_genre().first);
}

TEST_F(StudioTest, StartFailsOnlyUnderThePiratedFallback) {
  StudioSetup s = setup_for("Techno");
  int failures = 0;
  for (int i = 0; i < 2000; ++i) failures += draw_start_failure(s) ? 1 : 0;
  // The generator decides each start, so the share is compared with a margin. For 2000 draws at
  // 0.3 the standard deviation is about 0.01, which makes 0.04 roughly four of them.
  EXPECT_NEAR(failures / 2000.0, 0.3, 0.04);
  player->software = {"ableton_intro"};
  s = setup_for("Techno");
  for (int i = 0; i < 500; ++i) ASSERT_FALSE(draw_start_failure(s));
  // Spends the week without a result: the current week, 12 from the set-up, is recorded as done,
  // but no track is added.
  use_up_production_week(*gs, *player);
  EXPECT_EQ(player->prod_done_week, 12);
  EXPECT_TRUE(player->tracks.empty());
}

// The grades are centred on 50: up to 15 away rates 1.0, up to 30 away rates 0.6, and anything
// farther 0.2. So 65 is still perfect, 66 is good and 81 is a miss.
TEST_F(StudioTest, BeatGradesIncludeTheirBounds) {
  const std::pair<int, double> cases[] = {{35, 1.0}, {50, 1.0}, {65, 1.0}, {34, 0.6}, {66, 0.6}, {20, 0.6},
                                          {80, 0.6}, {19, 0.2}, {81, 0.2}, {0, 0.2},  {100, 0.2}};
  for (const auto& [value, rating] : cases) EXPECT_DOUBLE_EQ(beat_rating(beat_grade(value)), rating) << value;
  EXPECT_STREQ(beat_grade_key(beat_grade(65)), "studio_beat_perfect");
  EXPECT_STREQ(beat_grade_key(beat_grade(80)), "studio_beat_good");
  EXPECT_STREQ(beat_grade_key(beat_grade(81)), "studio_beat_miss");
}

TEST_F(StudioTest, BeatBarTurnsAtBothEnds) {
  BeatBar bar;
  // The bar moves 4 per tick, so 25 ticks take it from 0 to 100. The direction flips on the tick
  // that reaches the end, so the next tick already moves back and no tick is spent standing still.
  for (int i = 0; i < 25; ++i) bar.tick();
  EXPECT_EQ(bar.value, 100);
  EXPECT_EQ(bar.direction, -1);
  for (int i = 0; i < 25; ++i) bar.tick();
  EXPECT_EQ(bar.value, 0);
  EXPECT_EQ(bar.direction, 1);
  bar.tick();
  EXPECT_EQ(bar.value, 4);
}

TEST_F(StudioTest, BeatGainFromThreeClicks) {
  EXPECT_DOUBLE_EQ(beat_gain({1.0, 1.0, 1.0}, 0.0), 0.25);
  EXPECT_NEAR(beat_gain({1.0, 1.0, 1.0}, 0.2), 0.30, 1e-12);
  EXPECT_NEAR(beat_gain({1.0, 0.6, 0.2}, 0.0), 0.6 * 0.25, 1e-12);
  EXPECT_DOUBLE_EQ(beat_gain({}, 0.5), 0.0);
}

TEST_F(StudioTest, MelodyLengthBySkill) {
  const std::pair<double, int> cases[] = {{0, 4},    {19.9, 4}, {20, 5}, {39.99, 5}, {40, 6},
                                          {59.9, 6}, {60, 7},   {99, 7}, {100, 7},   {-5, 4}};
  for (const auto& [skill, n] : cases) EXPECT_EQ(melody_length(skill), n) << skill;
  const auto seq = draw_melody(7);
  ASSERT_EQ(seq.size(), 7u);
  for (const auto& note : seq)
    EXPECT_NE(std::find(MELODY_NOTES().begin(), MELODY_NOTES().end(), note), MELODY_NOTES().end());
}

TEST_F(StudioTest, MelodyRatesByPosition) {
  const std::vector<std::string> seq = {"C", "D", "E", "G"};
  EXPECT_EQ(melody_correct(seq, {"C", "D", "E", "G"}), 4);
  EXPECT_EQ(melody_correct(seq, {"D", "D", "E", "A"}), 2);  // a wrong first note does not shift the rest
  // The share of right notes is worth up to 0.3 before the gear bonus: 2 of 4 with a bonus of 0.2
  // gives 0.5 * 0.3 * 1.2 = 0.18. An empty melody gives 0.
  EXPECT_DOUBLE_EQ(melody_gain(4, 4, 0.0), 0.3);
  EXPECT_NEAR(melody_gain(2, 4, 0.2), 0.5 * 0.3 * 1.2, 1e-12);
  EXPECT_DOUBLE_EQ(melody_gain(0, 0, 0.0), 0.0);

  // What the phase says: all right, more than half right, or not.
  const std::tuple<int, int, const char*> verdicts[] = {{7, 7, "set_score_perfekt"},
                                                        {5, 7, "studio_seq_correct"},
                                                        {2, 4, "wavecut_hit_bad"},  // half is not more than half
                                                        {3, 4, "studio_seq_correct"},
                                                        {0, 0, "wavecut_hit_bad"}};
  for (const auto& [correct, n, key] : verdicts)
    EXPECT_STREQ(melody_verdict_key(correct, n), key) << correct << "/" << n;
}

TEST_F(StudioTest, MixingZoneAndScore) {
  // A band is in its zone up to 8 away from the target on either side, the bounds included.
  EXPECT_TRUE(band_in_zone(58, 50));
  EXPECT_TRUE(band_in_zone(42, 50));
  EXPECT_FALSE(band_in_zone(59, 50));
  EXPECT_FALSE(band_in_zone(41, 50));
  EXPECT_NEAR(mix_score(0.3, 0.0, 5), 0.45, 1e-12);
  EXPECT_DOUBLE_EQ(mix_score(1.0, 1.0, 5), 1.0);  // capped
  const auto bands = draw_mix_bands();
  ASSERT_EQ(bands.size(), 5u);
  EXPECT_EQ(bands.front().name, "SUB");
  EXPECT_EQ(bands.back().name, "AIR");
  // Targets from 38 to 62 with a tolerance of 8 keep every accepted setting between 30 and 70,
  // inside the range the sliders start in.
  for (const auto& b : bands) {
    EXPECT_GE(b.start, 5);
    EXPECT_LE(b.start, 95);
    EXPECT_GE(b.target, 38);
    EXPECT_LE(b.target, 62);
  }
}

TEST_F(StudioTest, PiratedPerfectPlayReaches07075) {
  const StudioSetup s = setup_for("Techno");
  ASSERT_TRUE(s.daw.pirated);
  // The length is passed both as the right notes and as the total, so the expected sum does not
  // depend on the player's skill.
  const int n = melody_length(player->skill_production);
  const double running =
      beat_gain({1.0, 1.0, 1.0}, s.gear_bonus) + melody_gain(n, n, s.gear_bonus) + mix_gain(s.daw.quality, 0.0, 5);
  EXPECT_NEAR(running, 0.7075, 1e-12);
}

TEST_F(StudioTest, IncidentsFollowTheirConditions) {
  StudioSetup s = setup_for("Techno");
  // Changes only this copy of the set-up, not the player, to rule out failing equipment.
  s.gear_count = 0;
  std::map<std::string, int> seen;
  for (int i = 0; i < 4000; ++i)
    if (auto inc = draw_incident(s)) ++seen[inc->id];
  EXPECT_GT(seen["crash"], 1000);  // the pirated DAW crashes about every other time
  // count() looks an id up without adding it; reading seen["equip_fail"] here would create the
  // entry.
  EXPECT_EQ(seen.count("equip_fail"), 0u);
  player->software = {"ableton_suite"};
  player->prod_equipment = {"synth"};
  // Software and gear have changed, so the set-up is taken again. Genre and style are still on the
  // player from setup_for.
  s = studio_setup(*gs, *player);
  // The crashes tallied under the pirated DAW would otherwise fail the check below.
  seen.clear();
  for (int i = 0; i < 4000; ++i)
    if (auto inc = draw_incident(s)) ++seen[inc->id];
  EXPECT_EQ(seen.count("crash"), 0u);
  EXPECT_GT(seen["equip_fail"], 0);
}

TEST_F(StudioTest, IncidentsClampTheRunningQuality) {
  EXPECT_DOUBLE_EQ(apply_incident(0.95, 0.20), 1.0);
  EXPECT_DOUBLE_EQ(apply_incident(0.1, -0.15), 0.0);
  // The change is added before the clamp: 1.3 - 0.03 = 1.27 becomes 1.0, where clamping first
  // would leave 0.97.
  EXPECT_DOUBLE_EQ(apply_incident(1.3, -0.03), 1.0);  // phases may overshoot; an incident clamps
}

TEST_F(StudioTest, DecisionPreviewAndCosts) {
  StudioDecisions d;  // first options: original, minimal, self
  DecisionSums s = decision_sums(d);
  EXPECT_NEAR(s.quality, 0.08 + 0.05 - 0.03, 1e-12);
  EXPECT_NEAR(s.hype, -0.05, 1e-12);
  EXPECT_DOUBLE_EQ(s.cost, 0.0);
  d.master = 1;
  // The preview adds the decisions to the running quality, so 0.95 + 0.23 = 1.18 is shown as 1.0.
  // Hype starts from 0.7, and the cost is negative because it is money leaving the player.
  s = decision_preview(0.95, d);
  EXPECT_DOUBLE_EQ(s.quality, 1.0);
  EXPECT_NEAR(s.hype, 0.7 + 0.0 - 0.05 + 0.05, 1e-12);
  EXPECT_DOUBLE_EQ(s.cost, -50.0);
  // With a running quality of 0.0 the preview still shows 0.1, above the 0.05 that final_quality
  // can go down to.
  EXPECT_DOUBLE_EQ(decision_preview(0.0, StudioDecisions{1, 1, 0, "random"}).quality, 0.1);
  d.sample = 99;  // out of range counts as the first option
  EXPECT_NEAR(decision_sums(d).quality, 0.08 + 0.05 + 0.10, 1e-12);
}

TEST_F(StudioTest, KeyChoicesOfferedBySkill) {
  // Collects the ids in the order they are offered, so the checks below cover the order as well as
  // the skill bounds of 30 and 60.
  auto ids = [](double skill) {
    std::vector<std::string> out;
    for (const auto& e : offered_key_choices(skill)) out.push_back(e.id);
    return out;
  };
  EXPECT_EQ(ids(29), (std::vector<std::string>{"random", "trend"}));
  EXPECT_EQ(ids(30), (std::vector<std::string>{"random", "genre_fit", "trend"}));
  EXPECT_EQ(ids(60), (std::vector<std::string>{"random", "genre_fit", "trend", "experimental"}));
  // The texts are taken from the whole table and not from the list offered by skill, so all four
  // choices are covered.
  std::vector<std::string> labels;
  for (const auto& e : KEY_CHOICE_EFFECTS()) labels.push_back(key_choice_effect_text(e));
  EXPECT_EQ(labels, (std::vector<std::string>{"(Q:0%  Hype:0%)", "(Q:+4%  Hype:+2%)", "(Q:+2%  Hype:+5%)",
                                              "(Q:0%  Hype:±10%)"}));
}

TEST_F(StudioTest, FinalQualitySteps) {
  // Nothing at all still makes a track of 0.05, before and after the decisions.
  EXPECT_DOUBLE_EQ(final_quality(0.0, 0.0, "standard", 1.0, 0.0, 0.0, 0.0), 0.05);
  // The floor has to hold again after the decisions: 0.05 - 0.11 would be negative, and the result
  // returns to 0.05.
  EXPECT_DOUBLE_EQ(final_quality(0.0, 0.0, "standard", 1.0, 0.0, -0.11, 0.0), 0.05);
  EXPECT_NEAR(final_quality(0.5, 0.5, "standard", 1.0, 0.0, 0.1, 0.04), 0.64, 1e-12);
  EXPECT_NEAR(final_quality(0.5, 0.5, "commercial", 1.0, 0.0, 0.0, 0.0), 0.55, 1e-12);
  EXPECT_DOUBLE_EQ(final_quality(1.0, 1.0, "commercial", 1.0, 0.0, 0.0, 0.0), 1.0);
  // An experimental factor above 1 overshoots until the skill bonus step caps it.
  EXPECT_DOUBLE_EQ(final_quality(0.9, 0.9, "experimental", 1.4, 0.0, -0.1, 0.0), 0.9);
  // The factor multiplies before the bonus is added: 0.5 * 0.8 + 0.05 = 0.45. In the case above,
  // 0.9 * 1.4 = 1.26 is cut to 1.0 first, and only then does -0.1 bring it to 0.9.
  EXPECT_NEAR(final_quality(0.5, 0.5, "experimental", 0.8, 0.05, 0.0, 0.0), 0.45, 1e-12);
}

TEST_F(StudioTest, FinalHypeCappedAndFlooredAtZero) {
  // A first argument of 0.5 counts as 0.40 of hype: 0.40 + 0.05 + 0.02 = 0.47. With no trend
  // nothing is added for it, while the next case reaches 0.40 + 0.20 = 0.60.
  EXPECT_NEAR(final_hype(0.5, 0.0, 0.05, 0.02, std::nullopt), 0.47, 1e-12);
  EXPECT_NEAR(final_hype(0.5, 0.0, 0.0, 0.0, 0.8), 0.6, 1e-12);  // trend popularity 0.8 adds 0.2
  EXPECT_DOUBLE_EQ(final_hype(1.0, 0.2, 0.1, 0.1, 0.8), 1.0);
  EXPECT_DOUBLE_EQ(final_hype(0.05, 0.0, -0.05 - 0.03, -0.08, std::nullopt), 0.0);
}

TEST_F(StudioTest, FinishRefusesWhatCannotBePaidAndChangesNothing) {
  player->money = 40;
  const StudioSetup s = setup_for("Acid");
  StudioDecisions d;
  d.master = 1;  // studio mastering, 50 euros
  EXPECT_EQ(can_finish_production(*gs, *player, d).key, "shop_no_money");
  // finish_production repeats the money check itself and must do so before it touches anything:
  // after a refusal the tracks, the library, the money and the week are all as before.
  ProductionOutcome out = finish_production(*gs, *player, s, 0.5, d);
  EXPECT_FALSE(out.result.ok);
  EXPECT_EQ(out.result.key, "shop_no_money");
  EXPECT_TRUE(player->tracks.empty());
  EXPECT_TRUE(player->music_library.empty());
  EXPECT_DOUBLE_EQ(player->money, 40.0);
  EXPECT_FALSE(player->prod_done_week.has_value());

  d.master = 0;  // mastering it oneself costs nothing
  EXPECT_TRUE(can_finish_production(*gs, *player, d).ok);
  // The refusal did not use up the week, so the same set-up and running quality can be finished
  // with a cheaper choice.
  out = finish_production(*gs, *player, s, 0.5, d);
  ASSERT_TRUE(out.result.ok);
  EXPECT_DOUBLE_EQ(player->money, 40.0);
  ASSERT_EQ(player->tracks.size(), 1u);
}

TEST_F(StudioTest, FinishMakesTrackAndRecordWithOneKey) {
  gs->current_week = 60;
  player->skill_production = 50;
  player->burnout_risk = 99;
  const StudioSetup s = setup_for("Acid", "Experimental");
  // The set-up turns the style to lower case, the form final_quality is given and the track and
  // record store.
  EXPECT_EQ(s.style, "experimental");
  StudioDecisions d;
  d.master = 2;  // online mastering, 20 euros
  d.key_choice = "genre_fit";
  const ProductionOutcome out = finish_production(*gs, *player, s, 0.6, d);
  ASSERT_TRUE(out.result.ok);
  ASSERT_NE(out.track, nullptr);
  const Track& tr = *out.track;
  EXPECT_EQ(tr.genre, "Acid");
  EXPECT_EQ(tr.owner, "Testa");
  EXPECT_EQ(tr.week_created, 60);
  EXPECT_FALSE(tr.released);
  EXPECT_EQ(tr.style, "experimental");
  ASSERT_TRUE(tr.key.has_value());
  EXPECT_TRUE(is_camelot_code(*tr.key));
  EXPECT_GE(tr.quality, 0.05);
  EXPECT_LE(tr.quality, 1.0);
  EXPECT_GE(tr.hype, 0.0);
  EXPECT_DOUBLE_EQ(player->money, 980.0);
  EXPECT_EQ(player->prod_done_week, 60);
  EXPECT_TRUE(player->rt.prod_done_this_week);
  EXPECT_EQ(player->burnout_risk, 100);
  // A finish teaches between 0.3 and 1.2 points of production skill, here on top of 50.
  EXPECT_GE(player->skill_production, 50.3);
  EXPECT_LE(player->skill_production, 51.2);

  ASSERT_EQ(player->music_library.size(), 1u);
  const LibraryEntry& e = player->music_library.back();
  EXPECT_EQ(e.title, tr.title);
  EXPECT_EQ(e.artist, "Testa");
  EXPECT_EQ(e.style, "experimental");
  EXPECT_EQ(e.key, *tr.key);
  EXPECT_EQ(e.track_type, "own_production");
  // Week 60 lies in the second year of 52 weeks, and the record keeps the year as text.
  EXPECT_EQ(e.year, "2");
  // The price is present and zero. A record without any price would cost 1.99 in the store.
  EXPECT_DOUBLE_EQ(*e.price, 0.0);
  EXPECT_GE(*e.bpm, 125.0);
  EXPECT_LE(*e.bpm, 145.0);
  // The tempo lies in the range for Acid and is already rounded to one decimal, so rounding it
  // again changes nothing.
  EXPECT_DOUBLE_EQ(*e.bpm, round_half_even(*e.bpm, 1));
  EXPECT_NEAR(*e.energy, std::min(1.0, tr.hype * 0.9 + 0.1), 1e-12);
  // Compares addresses: the record must refer to the very track that was made, not to a copy of
  // it.
  EXPECT_EQ(e._track_ref, out.track);
  const Json j = library_entry_to_json(e);
  // at() fails on a missing key, so both fields have to be saved even when they are empty.
  EXPECT_EQ(j.at("label"), "");
  EXPECT_EQ(j.at("cover_b64"), "");
}

TEST_F(StudioTest, FinalQualityNeverBelowFloorInAWholeFinish) {
  player->skill_production = 0;
  player->software = {};
  // Repeated because the finish draws at random, with both styles in turn. All 50 finishes fall in
  // week 12 and must succeed, so finish_production does not itself limit the player to one a week.
  for (int i = 0; i < 50; ++i) {
    const StudioSetup s = setup_for("Techno", i % 2 ? "experimental" : "standard");
    StudioDecisions d{1, 1, 0, "random"};
    const ProductionOutcome out = finish_production(*gs, *player, s, 0.0, d);
    ASSERT_TRUE(out.result.ok);
    EXPECT_GE(out.quality, 0.05);
    EXPECT_GE(out.hype, 0.0);
  }
}

TEST_F(StudioTest, NamingTrimsCutsAndFallsBack) {
  const StudioSetup s = setup_for("Techno");
  Track* tr = finish_production(*gs, *player, s, 0.5, {}).track;
  ASSERT_NE(tr, nullptr);
  const std::string default_title = tr->title;
  // A name of blanks only is empty once trimmed, and the title made at the finish stays.
  name_produced_track(*gs, *player, *tr, "   ");
  EXPECT_EQ(tr->title, default_title);
  const std::string long_name(70, 'x');
  // Blanks are trimmed before the cut to 60 characters; cutting first would leave only 58 of the
  // letters.
  name_produced_track(*gs, *player, *tr, "  " + long_name);
  EXPECT_EQ(tr->title, std::string(60, 'x'));
  const ActionResult r = name_produced_track(*gs, *player, *tr, "  Nachtschicht  ");
  EXPECT_EQ(tr->title, "Nachtschicht");
  // The new name goes to the library record as well as to the track, so the two titles stay equal.
  EXPECT_EQ(player->music_library.back().title, "Nachtschicht");
  EXPECT_EQ(r.key, "msg_track_produced");
}

TEST_F(StudioTest, OwnProductionTempoRanges) {
  EXPECT_EQ(own_production_bpm_range("Acid"), (std::pair<double, double>{125, 145}));
  EXPECT_EQ(own_production_bpm_range("Deep House"), (std::pair<double, double>{118, 125}));
  EXPECT_EQ(own_production_bpm_range("Trance"), (std::pair<double, double>{120, 150}));
  EXPECT_EQ(quality_grade_key(0.86), "studio_quality_label");
  // A quality of exactly 0.85 falls in the lower of the two grades, unlike the beat grades, where
  // a bound counts for the better one.
  EXPECT_EQ(quality_grade_key(0.85), "studio_quality_top");
  EXPECT_EQ(quality_grade_key(0.5), "studio_quality_mediocre");
}

}  // namespace
