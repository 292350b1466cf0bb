#pragma once
// The game's own background songs (made by tools/make_music.sh) and who made them:
// the credits list them and the now-playing popup names their artist when a song's
// tags name none.
#include <string>
#include <vector>

namespace mv {

// The artist of the shipped songs.
inline constexpr const char* SHIPPED_MUSIC_ARTIST = "Morvane team";

struct ShippedSong {
  std::string file;   // inside assets/music
  std::string title;  // as tagged in the file
  std::string artist;
};

// The shipped songs in the order the credits list them.
const std::vector<ShippedSong>& shipped_songs();

}  // namespace mv
