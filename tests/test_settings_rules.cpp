// The settings rules: volume slider, mute button, library mix and the language switch,
// against a stand-in for the background music that behaves like the game's player.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "base/lang.h"
#include "fake_music.h"
#include "systems/common/finance.h"
#include "systems/save/settings_rules.h"
#include "test_support.h"

namespace {

class SettingsRulesTest : public mvtest::CoreTest {};

TEST_F(SettingsRulesTest, VolumePercentRoundsAndStaysInRange) {
  struct Case {
    double volume;
    int percent;
  } cases[] = {{0.29, 29},
               {0.289, 29},
               {0.284, 28},
               {0.0, 0},
               {1.0, 100},
               {1.7, 100},
               {-0.2, 0},
               {0.355, 36},
               {0.005, 1},
               {std::nan(""), 0},
               {std::numeric_limits<double>::infinity(), 0}};
  for (const Case& c : cases) EXPECT_EQ(mv::volume_percent(c.volume), c.percent) << c.volume;
}

TEST_F(SettingsRulesTest, SliderOpensAtZeroWhenMutedAndAtTheVolumeOtherwise) {
  mvtest::FakeMusic m;
  m.volume = 0.29;
  EXPECT_EQ(mv::volume_slider_value(m), 29);
  m.muted = true;
  EXPECT_EQ(mv::volume_slider_value(m), 0);
}

TEST_F(SettingsRulesTest, SliderToZeroMutesAndUpAgainUnmutes) {
  mvtest::FakeMusic m;
  m.volume = 0.6;
  mv::apply_volume_slider(m, 0);
  EXPECT_TRUE(m.muted);
  EXPECT_EQ(m.output, 0.0);
  EXPECT_DOUBLE_EQ(m.volume, 0.6);  // kept for the mute button
  mv::apply_volume_slider(m, 42);
  EXPECT_FALSE(m.muted);
  EXPECT_DOUBLE_EQ(m.volume, 0.42);
  mv::apply_volume_slider(m, 250);  // held to the slider's range
  EXPECT_DOUBLE_EQ(m.volume, 1.0);
}

TEST_F(SettingsRulesTest, MuteButtonMovesTheSliderAndNeverUnmutesToZero) {
  mvtest::FakeMusic m;
  m.volume = 0.5;
  EXPECT_EQ(mv::press_mute_button(m), 0);
  EXPECT_TRUE(m.muted);
  EXPECT_EQ(mv::press_mute_button(m), 50);
  EXPECT_FALSE(m.muted);

  // The slider muted the music at 0: the button brings back the volume before it.
  mv::apply_volume_slider(m, 0);
  EXPECT_EQ(mv::press_mute_button(m), 50);

  // A player whose stored volume is 0 after unmuting: the slider goes to 35.
  struct StuckAtZero : mvtest::FakeMusic {
    void toggle_music() override {
      muted = !muted;
      volume = 0.0;
    }
  } stuck;
  stuck.muted = true;
  stuck.volume = 0.0;
  EXPECT_EQ(mv::press_mute_button(stuck), mv::kUnmuteFallbackPercent);
  EXPECT_FALSE(stuck.muted);
}

TEST_F(SettingsRulesTest, LibraryButtonSwitchesTheMixOnAndOff) {
  mvtest::FakeMusic m;
  m.folder_files = 12;
  EXPECT_EQ(mv::press_library_music_button(m), 12u);
  EXPECT_EQ(m.loads, 1);
  EXPECT_EQ(mv::press_library_music_button(m), 0u);
  EXPECT_EQ(m.loads, 1);  // switching off collects nothing

  // An empty folder leaves the mix off after a fresh look.
  mvtest::FakeMusic empty;
  EXPECT_EQ(mv::press_library_music_button(empty), 0u);
  EXPECT_EQ(empty.loads, 1);
  EXPECT_STREQ(mv::library_button_key(false), "settings_library_music_off");
  EXPECT_STREQ(mv::library_hint_key(true), "settings_library_music_hint_on");
}

TEST_F(SettingsRulesTest, LanguageSwitchIsStoredAndAnsweredInTheNewLanguage) {
  ASSERT_EQ(mv::get_current_language(), "de");
  mv::ActionResult r = mv::change_language("en");
  EXPECT_TRUE(r.ok);
  EXPECT_EQ(mv::get_current_language(), "en");
  EXPECT_EQ(mv::_load_pref(), "en");
  EXPECT_EQ(r.text(), mv::t("msg_lang_changed_de"));
  EXPECT_EQ(r.text(), "Language changed: English");
  EXPECT_EQ(mv::fmt_count(12345), "12,345");

  for (const char* bad : {"xx", "", "../de", "EN"}) {
    mv::ActionResult no = mv::change_language(bad);
    EXPECT_FALSE(no.ok) << bad;
    EXPECT_EQ(no.key, "settings_lang_unknown");
    EXPECT_EQ(mv::get_current_language(), "en") << bad;
  }
  EXPECT_TRUE(mv::change_language("de").ok);
  EXPECT_EQ(mv::_load_pref(), "de");
  EXPECT_EQ(mv::fmt_count(12345), "12.345");
}

}  // namespace
