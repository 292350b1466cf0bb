#pragma once
// The rules behind the settings page: background-music volume, mute and library mix,
// and the language switch. The page only lays out and calls these; the music itself is
// reached through MusicControls, which the window's music player implements and tests
// replace with a stand-in.
#include <cstddef>
#include <string>

#include "systems/action_result.h"

namespace mv {

// What the settings page may do with the background music.
class MusicControls {
 public:
  virtual ~MusicControls() = default;
  // The remembered volume, 0..1 (kept while muted).
  virtual double music_volume() const = 0;
  virtual bool music_muted() const = 0;
  // Marks the music muted or not without touching the remembered volume.
  virtual void set_music_muted(bool muted) = 0;
  // Unless muted, remembers the volume (clamped to 0..1); the output follows in every case.
  virtual void set_music_volume(double volume) = 0;
  // Mutes, or unmutes back to the volume remembered at the mute.
  virtual void toggle_music() = 0;
  // The player's own scanned files in the mix (0: the mix is off).
  virtual size_t library_track_count() const = 0;
  virtual void load_library_tracks() = 0;
  virtual void clear_library_tracks() = 0;
};

// The slider value that stands for a volume: a whole percentage, rounded (0.289 gives 29),
// held to 0..100; a value that is no number gives 0.
int volume_percent(double volume);

// The volume slider as the page opens: 0 while muted, else the rounded volume.
int volume_slider_value(const MusicControls& music);

// The slider was moved to `value` (held to 0..100): 0 mutes, anything else unmutes and
// sets the volume to value / 100.
void apply_volume_slider(MusicControls& music, int value);

// The mute button: mutes or unmutes and returns where the slider goes: 0 when muted,
// else the volume, or 35 when that would be 0 (an unmuted slider never sits at 0).
int press_mute_button(MusicControls& music);
inline constexpr int kUnmuteFallbackPercent = 35;

// The library-music button: a running mix is switched off; otherwise the scanned
// folder's files are collected anew (the mix stays off when there are none).
// Returns the number of files in the mix afterwards.
size_t press_library_music_button(MusicControls& music);

// Texts of the controls by state (translation keys; the library texts take {n}).
const char* mute_button_key(bool muted);
const char* library_button_key(bool mix_on);
const char* library_hint_key(bool mix_on);

// Switches the interface language and stores the choice. A code that is not one of
// LANGUAGES changes nothing (failure "settings_lang_unknown"); choosing the language
// in force is a success that changes nothing. The message ("msg_lang_changed_de") is
// looked up when shown, so it comes in the new language; it shows in CYAN.
ActionResult change_language(const std::string& code);

}  // namespace mv
