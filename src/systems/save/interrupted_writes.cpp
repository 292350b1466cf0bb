/*
 * Clears leftover temporary files in two passes, first by the writers' temporary names in each
 * written folder, then by the old conversion name of each video slot; both share one age limit and
 * one count.
 */
#include "systems/save/interrupted_writes.h"

#include <sys/stat.h>
#include <unistd.h>

#include <ctime>

#include "base/console.h"
#include "base/json_io.h"
#include "base/paths.h"
#include "systems/editor/asset_slots.h"
#include "systems/music/catalog.h"
#include "systems/save/save_files.h"

namespace mv {

std::string game_home_folder() { return home_path(".morvanedyn"); }

std::string cover_cache_folder() { return game_home_folder() + "/covers"; }

std::vector<std::string> written_folders() {
  return {home_dir(), userdata_dir(), user_assets_dir(), SAVE_DIR(), game_home_folder(), cover_cache_folder()};
}

int remove_interrupted_writes(int64_t min_age_seconds) {
  int removed = 0;
  for (const std::string& dir : written_folders()) removed += remove_stale_temp_files(dir, min_age_seconds);
  const time_t now = ::time(nullptr);
  for (const AssetSlot& slot : asset_slots()) {
    if (slot.kind != AssetKind::Video) continue;
    const std::string old = old_converting_path(user_asset_path(slot.file, user_assets_dir()));
    struct stat st {};
    // lstat looks at the name itself, so a link is never followed and stays. With a minimum of 60,
    // a file modified 59 seconds ago is kept and one of 60 goes.
    if (::lstat(old.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || now - st.st_mtime < min_age_seconds) continue;
    // A file that cannot be removed is neither logged nor counted.
    if (::unlink(old.c_str()) != 0) continue;
    console_line(log_files(), "[Json] " + old + " left by an interrupted conversion — removed");
    ++removed;
  }
  return removed;
}

}  // namespace mv
