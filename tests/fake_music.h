#pragma once
// A stand-in for the background music behind the settings page.
#include <algorithm>
#include <cstddef>

#include "systems/save/settings_rules.h"

namespace mvtest {

// Keeps volume and mute the way the window's music player does: the volume is
// remembered only while not muted, unmuting brings back the volume of the mute
// moment (0.35 when that was 0).
class FakeMusic : public mv::MusicControls {
 public:
  double music_volume() const override { return volume; }
  bool music_muted() const override { return muted; }
  void set_music_muted(bool m) override {
    if (m && !muted) before_mute = volume;
    muted = m;
  }
  void set_music_volume(double v) override {
    if (!muted) volume = std::clamp(v, 0.0, 1.0);
    output = v;
  }
  void toggle_music() override {
    if (muted) {
      muted = false;
      volume = before_mute > 0 ? before_mute : 0.35;
      output = volume;
    } else {
      before_mute = volume;
      muted = true;
      output = 0;
    }
  }
  size_t library_track_count() const override { return library; }
  void load_library_tracks() override {
    ++loads;
    library = folder_files;
  }
  void clear_library_tracks() override { library = 0; }

  double volume = 0.35, before_mute = 0.35, output = 0.35;
  bool muted = false;
  size_t library = 0, folder_files = 0;
  int loads = 0;
};

}  // namespace mvtest
