#pragma once
// What interrupted writes leave behind. Every file the game writes goes through a
// fresh temporary file beside its target (".<name>.<16 hex digits>.morvane-tmp"); a
// game killed during a write leaves that file in the target's folder. The start
// clears every folder the game writes into, not only the save folder.
#include <cstdint>
#include <string>
#include <vector>

namespace mv {

// ~/.morvanedyn: the highscores and the cover token's configuration.
std::string game_home_folder();
// ~/.morvanedyn/covers: the fetched covers.
std::string cover_cache_folder();

// Every folder the game writes files into: the home folder (catalog, settings), the
// user-data folder (content lists, theme, language), the user's assets folder
// (pictures, videos, conversions), the save folder, the game's home folder
// (highscores) and the covers.
std::vector<std::string> written_folders();

// Removes, in every written folder, the temporary files of writes not touched for
// `min_age_seconds` (a write still running in another copy of the game keeps its
// file), and in the assets folder the conversion outputs an earlier version named
// "<slot>.converting.mp4". Returns how many files were removed.
int remove_interrupted_writes(int64_t min_age_seconds = 60);

}  // namespace mv
