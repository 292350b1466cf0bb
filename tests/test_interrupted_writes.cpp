// What writes cut off by a killed game leave behind, cleared at the next start in every
// folder the game writes into.
#include <fcntl.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <ctime>
#include <string>
#include <vector>

#include "base/paths.h"
#include "systems/career/highscores.h"
#include "systems/editor/asset_slots.h"
#include "systems/music/catalog.h"
#include "systems/save/interrupted_writes.h"
#include "systems/save/save_files.h"
#include "test_support.h"

namespace {

class InterruptedWritesTest : public mvtest::CoreTest {
 protected:
  // A file at `path` last written `age` seconds ago.
  void put(const std::string& path, int64_t age) {
    write_text(path, "cut off");
    const timespec when{time(nullptr) - age, 0};
    const timespec times[2] = {when, when};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0);
  }
  static bool there(const std::string& path) { return QFile::exists(QString::fromStdString(path)); }
  static std::string dir_of(const std::string& path) {
    return QFileInfo(QString::fromStdString(path)).absolutePath().toStdString();
  }
};

TEST_F(InterruptedWritesTest, EveryFolderTheGameWritesIsClearedAtStart) {
  // Each folder a writer of the game uses: the catalog's, the user data's (lists, theme,
  // language), the assets', the saves', the highscores' and the covers'.
  const std::vector<std::string> folders = {
      dir_of(mv::CATALOG_PATH()),        mv::userdata_dir(),      mv::user_assets_dir(), mv::SAVE_DIR(),
      dir_of(mv::highscore_file_path()), mv::cover_cache_folder()};
  for (const std::string& dir : folders) {
    SCOPED_TRACE(dir);
    EXPECT_NE(std::find(mv::written_folders().begin(), mv::written_folders().end(), dir), mv::written_folders().end());
  }
  struct Case {
    std::string path;
    int64_t age;
    bool removed;
  };
  std::vector<Case> cases;
  for (const std::string& dir : folders) {
    cases.push_back({dir + "/.file.json.0123456789abcdef.morvane-tmp", 3600, true});  // a write cut off
    cases.push_back({dir + "/.file.json.fedcba9876543210.morvane-tmp", 0, false});    // a write still running
    cases.push_back({dir + "/file.json.morvane-tmp", 3600, false});                   // not a writer's name
  }
  const std::string venue = mv::user_asset_path("venue_2.mp4", mv::user_assets_dir());
  cases.push_back({mv::old_converting_path(venue), 3600, true});  // a conversion of an earlier version
  cases.push_back({venue, 3600, false});
  for (const Case& c : cases) put(c.path, c.age);

  EXPECT_EQ(mv::remove_interrupted_writes(), static_cast<int>(folders.size()) + 1);
  for (const Case& c : cases) EXPECT_EQ(there(c.path), !c.removed) << c.path;
}

}  // namespace
