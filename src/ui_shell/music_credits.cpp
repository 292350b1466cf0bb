/*
 * Builds the song list on the first call and hands out the same unchanging list by reference ever
 * after.
 */
#include "ui_shell/music_credits.h"

namespace mv {

const std::vector<ShippedSong>& shipped_songs() {
  static const std::vector<ShippedSong> songs = {
      {"neon_tides.mp3", "Neon Tides", SHIPPED_MUSIC_ARTIST},
      {"midnight_grid.mp3", "Midnight Grid", SHIPPED_MUSIC_ARTIST},
      {"lowlight_drift.mp3", "Lowlight Drift", SHIPPED_MUSIC_ARTIST},
  };
  return songs;
}

}  // namespace mv
