// Camelot harmony: key tags, derived keys, key fits, set harmony, key badge
// texts and the studio's key choices.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <stdexcept>

#include "base/rng.h"
#include "base/text.h"
#include "data/library_entry.h"
#include "data/player.h"
#include "systems/music/harmony.h"
#include "test_support.h"

using namespace mv;

// The expected descriptions and warnings are German although no test here loads a language, so
// they depend on the language in force when a test starts.
class HarmonyTest : public mvtest::CoreTest {};

// Blanks and letter case are ignored, and an unreadable tag gives an empty text. The short and the
// long forms do not accept the same spellings: "Gbm" reads as 11A, but "Gb min" is not read at
// all. One form therefore can't simply be rewritten into the other before the lookup.
TEST_F(HarmonyTest, NormalizeKeyReadsEveryNotation) {
  const std::vector<std::pair<std::string, std::string>> cases = {// codes, any case, with blanks
                                                                  {"8a", "8A"},
                                                                  {" 12b ", "12B"},
                                                                  {"1A", "1A"},
                                                                  // short minor / major forms, sharps and flats
                                                                  {"Am", "8A"},
                                                                  {"g#m", "1A"},
                                                                  {"D#m", "2A"},
                                                                  {"a#m", "3A"},
                                                                  {"Gbm", "11A"},
                                                                  {"C#m", "12A"},
                                                                  {"F#", "2B"},
                                                                  {"Gb", "2B"},
                                                                  {"c#", "3B"},
                                                                  {"G#", "4B"},
                                                                  {"d#", "5B"},
                                                                  {"A#", "6B"},
                                                                  {"E", "12B"},
                                                                  // "x min" / "x maj" and the key names of the wheel
                                                                  {"A min", "8A"},
                                                                  {"a min", "8A"},
                                                                  {"Ab min", "1A"},
                                                                  {"B maj", "1B"},
                                                                  {"F# min", "11A"},
                                                                  {"Db min", "12A"},
                                                                  {"E maj", "12B"},
                                                                  {"F# maj", "2B"},
                                                                  {"D maj", "10B"},
                                                                  // unreadable
                                                                  {"", ""},
                                                                  {"   ", ""},
                                                                  {"Gb min", ""},
                                                                  {"A minor", ""},
                                                                  {"13A", ""},
                                                                  {"8C", ""},
                                                                  {"H", ""}};
  for (const auto& [raw, code] : cases) EXPECT_EQ(normalize_key(raw), code) << "tag '" << raw << "'";
}

TEST_F(HarmonyTest, EveryKeyNameReadsBackToItsCode) {
  // The wheel: 1A, 1B, ... 12A, 12B, each once.
  std::vector<std::string> wheel;
  // Builds the expected order independently of the table: the number runs outside and the letter
  // inside, so each minor key stands directly before the major key of the same number.
  for (int n = 1; n <= 12; ++n)
    for (const char* letter : {"A", "B"}) wheel.push_back(std::to_string(n) + letter);
  std::vector<std::string> codes;
  for (const auto& k : CAMELOT()) codes.push_back(k.code);
  EXPECT_EQ(codes, wheel);
  for (const auto& k : CAMELOT()) {
    // Names and codes both have to survive normalize_key, since a track's tag may hold either. A
    // name changed in the table without the reader following would fail here.
    EXPECT_EQ(normalize_key(k.name), k.code);
    EXPECT_EQ(normalize_key(k.code), k.code);
    EXPECT_EQ(camelot_key_name(k.code), k.name);
  }
}

// The sources are tried in order: the key tag, then musical_key, then a key derived from id and
// title. A derived key depends only on these texts and the style, so the same track gets the same
// key each time without it being stored.
TEST_F(HarmonyTest, TrackKeyComesFromItsTagOrFromItsIdAndTitle) {
  struct Case {
    Json track;
    std::string key;
  };
  // In the derived cases the first eight hex digits of the MD5, taken as a number, pick from the
  // style's pool by remainder. Lower-case "techno" has no pool of its own and falls to the five
  // keys 7A, 8A, 9A, 8B, 9B: 2416005272 leaves 2 by 5, and index 2 is 9A.
  const std::vector<Case> cases = {
      {{{"key", "Am"}, {"style", "House"}}, "8A"},
      {{{"musical_key", "5b"}, {"title", "abc"}}, "5B"},
      {{{"key", "8B"}, {"musical_key", "1A"}}, "8B"},
      // an unreadable tag falls to the derived key, not to musical_key
      {{{"key", "Gb min"}, {"musical_key", "1A"}, {"title", "abc"}, {"style", "Techno"}}, "8A"},
      // md5("abc") starts 90015098 = 2416005272, which leaves 2 by 5 and 0 by 4
      {{{"id", ""}, {"title", "abc"}, {"style", "Techno"}}, "8A"},
      {{{"title", "abc"}, {"style", "Nu Disco"}}, "9A"},
      {{{"title", "abc"}, {"style", "techno"}}, "9A"},  // style names are compared exactly
      {{{"title", "abc"}, {"genre", "House"}}, "8B"},
      {{{"title", "abc"}}, "7A"},                                   // no style: the "Electronic" pool
      {{{"id", "ab"}, {"title", "c"}, {"style", "Techno"}}, "8A"},  // id and title are joined
  };
  for (const auto& c : cases) EXPECT_EQ(get_key_for_track(c.track), c.key) << c.track.dump();

  // The record climbs through the same sources one by one: first only title and style, which
  // derive 8A, then a musical_key in its extra data, then the key field, which wins over both.
  LibraryEntry e;
  e.title = "abc";
  e.style = "Techno";
  EXPECT_EQ(get_key_for_track(e), "8A");
  e.extra["musical_key"] = "Em";
  EXPECT_EQ(get_key_for_track(e), "9A");
  e.key = "C";
  EXPECT_EQ(get_key_for_track(e), "8B");
}

// Takes Camelot codes only. "Am" is a valid tag but counts as unreadable here, so tags must pass
// through normalize_key first. Unreadable or missing keys give the neutral 0.5 instead of a clash.
TEST_F(HarmonyTest, FitOfTwoKeys) {
  struct Case {
    std::string a, b;
    double fit;
  };
  // Equal keys give 1.0, the same number with the other letter 0.8, and numbers one apart 0.9 even
  // when the letters differ, as with 5A and 6B. The wheel closes, so 12 and 1 are neighbours.
  // Other readable pairs get 0.1, and swapping the two keys changes nothing.
  const std::vector<Case> cases = {
      {"8A", "8A", 1.0},  {"8a", " 8A ", 1.0}, {"8A", "8B", 0.8},  {"5A", "6B", 0.9}, {"6B", "5A", 0.9},
      {"12A", "1A", 0.9}, {"1B", "12A", 0.9},  {"8A", "10A", 0.1}, {"8A", "2B", 0.1}, {"", "8A", 0.5},
      {"8A", "", 0.5},    {"13A", "8A", 0.5},  {"8A", "Am", 0.5},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(camelot_score(c.a, c.b), c.fit) << c.a << " / " << c.b;
}

// The score is the mean fit of each track with the next, rounded to three decimals. Fewer than two
// tracks have no transition and score the neutral 0.5. The praise line appears at 0.85 but not at
// 0.8, and the warning counts the transitions that clash; both can show for the same set.
TEST_F(HarmonyTest, SetHarmonyScoreAndTexts) {
  struct Case {
    std::vector<std::string> keys;
    double score;
    std::vector<std::string> texts;
  };
  const std::vector<std::string> nine_equal_one_clash = {"8A", "8A", "8A", "8A", "8A", "8A", "8A", "8A", "8A", "2B"};
  // For the ten-track set, eight equal transitions and one clash give (8 x 1.0 + 0.1) / 9 = 0.9.
  // The set from 8A to 1A gives (0.8 + 1.0 + 0.9 + 0.1) / 4 = 0.7, one clash and no praise. An
  // empty key makes two transitions of 0.5, which lowers the score without counting as a clash.
  const std::vector<Case> cases = {
      {{}, 0.5, {}},
      {{"8A"}, 0.5, {}},
      {nine_equal_one_clash,
       0.9,
       {"✓ Harmonisch kohärentes Set (90%)", "1 harmonisch problematischer Übergang im Set"}},
      {{"8A", "8B", "9B"}, 0.85, {"✓ Harmonisch kohärentes Set (85%)"}},
      {{"8A", "8A", "8A", "8A", "8A", "8A", "9A", "3B"},  // 6.0 / 7 = 0.857 shows as 86 %
       0.857,
       {"✓ Harmonisch kohärentes Set (86%)", "1 harmonisch problematischer Übergang im Set"}},
      {{"8A", "8B", "8B", "9B", "1A"}, 0.7, {"1 harmonisch problematischer Übergang im Set"}},
      {{"8A", "2B", "8A", "8B"}, 0.333, {"2 harmonisch problematische Übergänge im Set"}},
      {{"8A", "8B", "8A"}, 0.8, {}},
      {{"8A", "", "8A"}, 0.5, {}},
  };
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(set_harmony_score_of_keys(c.keys), c.score) << testing::PrintToString(c.keys);
    EXPECT_EQ(set_harmony_warnings_of_keys(c.keys), c.texts) << testing::PrintToString(c.keys);
  }

  // Records and track maps take their keys as a single track does.
  std::vector<LibraryEntry> records(2);
  // Am and C become 8A and 8B, the same number with different letters, hence 0.8. The maps below
  // hold 8A and Em, which is 9A, a neighbour worth 0.9.
  records[0].key = "Am";
  records[1].key = "C";
  EXPECT_DOUBLE_EQ(set_harmony_score(records), 0.8);
  const Json maps = Json::array({{{"key", "8A"}}, {{"key", "Em"}}});
  EXPECT_DOUBLE_EQ(set_harmony_score(maps), 0.9);
  EXPECT_EQ(set_harmony_warnings(maps), std::vector<std::string>{"✓ Harmonisch kohärentes Set (90%)"});
}

// The order is part of the result: the key itself, the other letter, then one number down and one
// up. From 1B the step down leads to 12B, not to number 0. An unreadable key gives an empty list.
TEST_F(HarmonyTest, CompatibleKeysWrapAroundTheWheel) {
  using V = std::vector<std::string>;
  EXPECT_EQ(get_compatible_keys("12A"), (V{"12A", "12B", "11A", "1A"}));
  EXPECT_EQ(get_compatible_keys("1b"), (V{"1B", "1A", "12B", "2B"}));
  EXPECT_EQ(get_compatible_keys("8A"), (V{"8A", "8B", "7A", "9A"}));
  EXPECT_TRUE(get_compatible_keys("").empty());
  EXPECT_TRUE(get_compatible_keys("0A").empty());
}

// Below 30 the player reads only the mood, from 30 also the key's name, and from 60 the code in
// front. Skill 90 reports the level "full" but shows the same label as 60. An unreadable key stays
// "?" at any skill tested.
TEST_F(HarmonyTest, KeyLabelGrowsWithSkill) {
  struct Case {
    std::string key;
    int skill;
    std::string label;
  };
  const std::vector<Case> cases = {
      {"8B", 0, "warm / emotional"},
      {"8B", 29, "warm / emotional"},
      {"8B", 30, "warm / emotional (C maj)"},
      {"8B", 60, "8B – C maj (warm / emotional)"},
      {"8b", 90, "8B – C maj (warm / emotional)"},
      {"1B", 0, "hell / euphorisch"},
      {"11B", 0, "hell / euphorisch"},
      {"2B", 0, "schwelgend / melodisch"},
      {"7B", 0, "schwelgend / melodisch"},
      {"5A", 0, "dunkel / hypnotisch"},
      {"7A", 30, "dunkel / hypnotisch (D min)"},
      {"10A", 0, "energetisch / treibend"},
      {"4A", 0, "klar / strukturiert"},
      {"11A", 0, "klar / strukturiert"},
      {"X", 60, "?"},
      {"", 0, "?"},
  };
  for (const auto& c : cases) EXPECT_EQ(key_label(c.key, c.skill), c.label) << c.key << " @ " << c.skill;

  // Each threshold is checked from both sides, so a comparison that is off by one shows at 29, 59
  // or 89.
  const std::vector<std::pair<int, std::string>> levels = {{0, "none"},     {29, "none"},    {30, "char"}, {59, "char"},
                                                           {60, "camelot"}, {89, "camelot"}, {90, "full"}};
  for (const auto& [skill, level] : levels) EXPECT_EQ(skill_visibility(skill), level) << skill;
}

// Two things decide the badge. DJ skill 30 or the harmonic mix skill is enough for the code, but a
// description needs both. From 30 to 59 with the skill, the description and name replace the code
// in the text, so at 45 the badge no longer reads 8A.
TEST_F(HarmonyTest, KeyBadgeDetailGrowsWithDjSkillAndTheHarmonicMixSkill) {
  struct Case {
    const char* tag;
    int dj_skill;
    bool harmonic_mix;
    const char* text;  // nullptr: no badge
    bool minor;
  };
  const Case cases[] = {
      {"8a", 30, false, "8A", true},  // the code alone from DJ skill 30
      {"8a", 29, false, nullptr, false},
      {"8a", 29, true, "8A", true},  // the skill shows the code below 30 too
      {"8a", 45, true, "energetisch / treibend (A min)", true},
      {"8A", 60, true, "8A – A min (energetisch / treibend)", true},
      {"12B", 90, false, "12B", false},  // without the skill no description at any level
      {"Am", 30, false, "8A", true},
  };
  for (const Case& c : cases) {
    LibraryEntry track;
    track.key = c.tag;
    const auto badge = key_badge_text(track, {c.dj_skill, c.harmonic_mix});
    // Has to stop the test on a mismatch, because the lines below read the badge's contents.
    ASSERT_EQ(badge.has_value(), c.text != nullptr) << c.tag << " @ " << c.dj_skill;
    if (!badge) continue;
    EXPECT_EQ(badge->text, c.text) << c.tag << " @ " << c.dj_skill;
    EXPECT_EQ(badge->minor, c.minor) << c.tag;
    // The code is kept beside the text whatever the text shows, so it can be used even where the
    // player reads only a description.
    EXPECT_EQ(badge->code, to_upper(normalize_key(c.tag)));
  }

  // What the player can read: the DJ skill's whole part, the skill from the tree.
  Player p("ANNA", "#FA4C29");
  // Rounding would lift 29.99 to 30 and show the code too early; only the whole part counts.
  p.skill_djing = 29.99;
  EXPECT_EQ(key_badge_skill(p).dj_skill, 29);
  EXPECT_FALSE(key_badge_skill(p).harmonic_mix);
  p.skill_tree_unlocked = {"beat_matching", "harmonic_mix"};
  EXPECT_TRUE(key_badge_skill(p).harmonic_mix);
  LibraryEntry track;
  track.key = "8B";
  EXPECT_EQ(key_badge_text(track, key_badge_skill(p))->text, "8B");  // 29 with the skill: the code
}

// The widest badge at a skill is at least as long as every key's badge there, and is
// itself a badge text; no badge shows, no width.
TEST_F(HarmonyTest, WidestKeyBadgeCoversEveryKeyAtItsSkill) {
  // These cover the stages of the badge: none at all, the code alone, the description with the
  // name, and the full text with the code.
  const KeyBadgeSkill skills[] = {{29, false}, {30, false}, {45, true}, {60, true}};
  for (const KeyBadgeSkill skill : skills) {
    const std::string widest = widest_key_badge_text(skill);
    bool found = false;
    for (int n = 1; n <= 12; ++n)
      for (const char* mode : {"A", "B"}) {
        LibraryEntry track;
        track.key = std::to_string(n) + mode;
        const auto badge = key_badge_text(track, skill);
        ASSERT_EQ(badge.has_value(), !widest.empty()) << skill.dj_skill;
        if (!badge) continue;
        // Lengths are counted in characters, not bytes. The dash in the full text takes three
        // bytes in UTF-8 but only one place on screen.
        EXPECT_LE(utf8_length(badge->text), utf8_length(widest)) << badge->text;
        // Without this check an overlong made-up text would pass the length test. The widest text
        // must be one that some key really shows.
        found = found || badge->text == widest;
      }
    EXPECT_EQ(found, !widest.empty()) << skill.dj_skill;
  }
}

// A choice decides two things: the fixed changes to quality and hype, and the pool the key is
// drawn from. An unknown genre uses the fallback pool, and an unknown choice leaves quality and
// hype alone and draws from the track's own genre.
TEST_F(HarmonyTest, KeyChoiceEffects) {
  struct Case {
    std::string choice;
    std::string genre;
    TrendGenreQuery trend;
    double quality;
    double hype;
    std::vector<std::string> pool;
  };
  const std::vector<std::string> techno = genre_key_pool("Techno");
  const std::vector<std::string> trance = genre_key_pool("Trance");
  const std::vector<std::string> fallback = {"7A", "8A", "9A", "8B", "9B"};
  const TrendGenreQuery trance_trend = [] { return std::string("Trance"); };
  // A query that throws is not the same as having none. The error must not reach the caller, and
  // the key then comes from the fallback pool instead of the track's genre.
  const TrendGenreQuery broken = []() -> std::string { throw std::runtime_error("no market"); };
  const std::vector<Case> cases = {
      {"random", "Techno", {}, 0.0, 0.0, techno},
      {"genre_fit", "Techno", {}, 0.04, 0.02, techno},
      {"genre_fit", "Polka", {}, 0.04, 0.02, fallback},
      {"trend", "Techno", trance_trend, 0.02, 0.05, trance},
      {"trend", "Techno", {}, 0.02, 0.05, techno},  // no market: the track's own genre
      {"trend", "Techno", broken, 0.02, 0.05, fallback},
      {"whatever", "Trance", trance_trend, 0.0, 0.0, trance},  // unknown choices count as random
  };
  for (const auto& c : cases) {
    std::set<std::string> seen;
    // Two hundred draws are enough to see the whole pool. With five keys drawn evenly, the chance
    // of missing a given one is 0.8 to the power of 200, about 4e-20. The comparison below also
    // fails if a key from outside the pool turns up.
    for (int i = 0; i < 200; ++i) {
      const KeyChoiceResult r = apply_key_choice(c.choice, c.genre, c.trend);
      EXPECT_DOUBLE_EQ(r.quality, c.quality) << c.choice;
      EXPECT_DOUBLE_EQ(r.hype, c.hype) << c.choice;
      seen.insert(r.key);
    }
    EXPECT_EQ(seen, std::set<std::string>(c.pool.begin(), c.pool.end())) << c.choice << " " << c.genre;
  }

  const std::vector<std::string>& house = genre_key_pool("House");
  int lucky = 0;
  const int uses = 4000;
  for (int i = 0; i < uses; ++i) {
    const KeyChoiceResult r = apply_key_choice("experimental", "House");
    EXPECT_DOUBLE_EQ(r.quality, 0.0);
    // Only these two outcomes exist. At four wins in ten the mean is 0.4 x 0.1 - 0.6 x 0.08 =
    // -0.008, so the experiment costs a little hype on average.
    ASSERT_TRUE(r.hype == 0.1 || r.hype == -0.08) << r.hype;
    lucky += r.hype > 0 ? 1 : 0;
    EXPECT_TRUE(std::find(house.begin(), house.end(), r.key) != house.end()) << r.key;
  }
  // For 4000 draws at 0.4 the standard deviation of the share is about 0.008, so the allowed 0.03
  // is nearly four of them and chance failures stay rare.
  EXPECT_NEAR(static_cast<double>(lucky) / uses, 0.4, 0.03);

  // The studio's table: minimum skills and the experimental row without a fixed hype.
  const auto& rows = KEY_CHOICE_EFFECTS();
  // Rows are read by position below, so the count is checked first and a reordered table fails
  // here. The empty hype in the last row marks a value drawn at each use.
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[1].id, "genre_fit");
  EXPECT_EQ(rows[1].min_skill, 30);
  EXPECT_EQ(rows[3].min_skill, 60);
  EXPECT_FALSE(rows[3].hype.has_value());
}

// An empty style is treated as Techno here, unlike an unknown genre in apply_key_choice, which
// gets the fallback pool.
TEST_F(HarmonyTest, TrackKeyChoiceFallsBackToTechno) {
  const auto in_pool = [](const std::string& style, const std::string& key) {
    const auto& pool = genre_key_pool(style);
    return std::find(pool.begin(), pool.end(), key) != pool.end();
  };
  for (int i = 0; i < 50; ++i) {
    const KeyChoiceResult trance = apply_key_choice_to_track("Trance", "genre_fit", 45);
    EXPECT_DOUBLE_EQ(trance.quality, 0.04);
    EXPECT_DOUBLE_EQ(trance.hype, 0.02);
    EXPECT_TRUE(in_pool("Trance", trance.key)) << trance.key;
    EXPECT_TRUE(in_pool("Techno", apply_key_choice_to_track("", "random", 0).key));
  }
  // The cast selects the overload for a track pointer. Even with no track to change, the call must
  // not fail and still returns the effects of the choice.
  const KeyChoiceChange none = apply_key_choice_to_track(static_cast<Track*>(nullptr), "trend", 0);
  EXPECT_DOUBLE_EQ(none.quality, 0.02);
  EXPECT_DOUBLE_EQ(none.hype, 0.05);
}
