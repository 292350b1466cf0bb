/*
 * Turns slider moves and button presses into calls on the music controls, and a language code into
 * a stored choice. No state is kept here; the button functions act first and then read the
 * controls back for their result.
 */
#include "systems/save/settings_rules.h"

#include <algorithm>
#include <cmath>

#include "base/lang.h"

namespace mv {

int volume_percent(double volume) {
  // Infinity also gives 0, not 100; NaN would pass through the clamp.
  if (!std::isfinite(volume)) return 0;
  return static_cast<int>(std::lround(std::clamp(volume, 0.0, 1.0) * 100.0));
}

int volume_slider_value(const MusicControls& music) {
  return music.music_muted() ? 0 : volume_percent(music.music_volume());
}

void apply_volume_slider(MusicControls& music, int value) {
  value = std::clamp(value, 0, 100);
  // The mute state goes first: a volume is remembered only while unmuted, so 0 keeps the old one
  // for the next unmute.
  music.set_music_muted(value == 0);
  music.set_music_volume(value / 100.0);
}

int press_mute_button(MusicControls& music) {
  music.toggle_music();
  if (music.music_muted()) return 0;
  const int pct = volume_percent(music.music_volume());
  // A remembered 0.004 rounds to 0; the fallback is returned, not stored here.
  return pct == 0 ? kUnmuteFallbackPercent : pct;
}

size_t press_library_music_button(MusicControls& music) {
  if (music.library_track_count() > 0)
    music.clear_library_tracks();
  else
    music.load_library_tracks();
  return music.library_track_count();
}

const char* mute_button_key(bool muted) { return muted ? "settings_mute_on" : "settings_mute_off"; }
const char* library_button_key(bool mix_on) {
  return mix_on ? "settings_library_music_on" : "settings_library_music_off";
}
const char* library_hint_key(bool mix_on) {
  return mix_on ? "settings_library_music_hint_on" : "settings_library_music_hint_off";
}

ActionResult change_language(const std::string& code) {
  if (!is_known_language(code)) return ActionResult::failure("settings_lang_unknown", {{"code", code}});
  if (code != get_current_language()) save_language(code);
  return ActionResult::success("msg_lang_changed_de").with_tone(Tone::Cyan);
}

}  // namespace mv
