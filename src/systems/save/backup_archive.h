#pragma once
// The player's own content as one ZIP archive: the user-content lists of the
// user-data directory, the music catalog and the user's own studio pictures and venue
// videos. Writing and reading are plain functions that the editor runs on its
// background job; they touch no widget and take a JobControl for progress and cancel.
//
// An archive is read and checked whole before a single file is replaced: entry names
// are plain (no "..", no backslash, not absolute, not empty), every entry keeps its
// size cap, the lists and the catalog are JSON within their bounds. Each entry is
// inflated piece by piece into a fresh temporary file beside its target, so a video of
// hundreds of megabytes never sits in memory; only once every entry passed are those
// files renamed into place, never through a link. The cover token's configuration
// lives in the home folder under another name and never travels.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/json_io.h"
#include "systems/editor/asset_slots.h"
#include "systems/music/catalog_read.h"

class QDate;

namespace mv {

class JobControl;

// The user-content files a backup carries, in archive order.
const std::vector<std::string>& backup_files();
// The colour theme of the interface, carried after the lists under its own name.
inline constexpr const char* kBackupThemeEntry = "ui_theme.json";
// The catalog's entry name and the folder prefix of the asset entries.
inline constexpr const char* kBackupCatalogEntry = "morvane_catalog.json";
inline constexpr const char* kBackupAssetPrefix = "assets/ingame/";

// "morvane_backup_YYYY-MM-DD.zip" for the day of export.
std::string backup_file_name(const QDate& day);

// Where the backed-up files live.
struct BackupPaths {
  std::string userdata_dir;  // the user-content lists
  std::string catalog_path;  // the music catalog
  std::string assets_dir;    // the user's own pictures and videos
};
// The game's own places: the user-data directory, the catalog in the home folder and
// user_assets_dir() (never the program's assets).
BackupPaths backup_paths();

// Whether a file of the assets folder travels: the name of a picture or video slot
// (a temporary file of a write or a conversion never does).
bool is_backup_asset_name(const std::string& file_name);

// One file an export carries.
struct BackupEntry {
  std::string name;    // the entry name in the archive
  std::string source;  // the file it is read from
  int64_t size = 0;
};
// What an export carries, in archive order: the user-content files that exist, the
// theme when it exists, the catalog when it exists, then the pictures and videos directly in the assets folder
// (sorted by name; links, folders and other files stay out).
std::vector<BackupEntry> backup_plan(const BackupPaths& paths);
int64_t backup_bytes(const std::vector<BackupEntry>& plan);

// Sizes in MB of 1048576 bytes.
double size_in_mb(int64_t bytes);
// How large a backup is: up to 15 MB it goes without a question; above it the export
// asks first, above 50 MB with the warning that it is too large.
enum class SizeVerdict { fine, large, too_large };
SizeVerdict size_verdict(int64_t bytes);

// The end of an export or an import: the names carried (the entries on export, the
// restored items on import), or a translated error.
struct BackupResult {
  bool ok = false;
  bool cancelled = false;
  std::string error;
  std::vector<std::string> items;
};

// Writes the archive of `plan` (entries deflated) to `zip_path`: into a temporary
// file beside it first, renamed over the target only when the archive is complete, so
// a failed, cancelled or empty export leaves a file already at the path as it was. An
// empty plan writes nothing. `control` (may be null) gets progress and is asked about
// cancelling.
BackupResult write_backup(const std::string& zip_path, const std::vector<BackupEntry>& plan,
                          JobControl* control = nullptr);

// Caps of an import. An entry is inflated only as far as the smaller of its cap and
// the size its header declares, and a list or the catalog is held to its JSON bounds
// (the catalog also to the length of each text, as every start reads it) while it is
// inflated, so a hostile archive is refused before it fills the memory or the disk.
struct BackupLimits {
  int64_t list_bytes = int64_t{64} << 20;              // each user-content list
  int64_t catalog_bytes = kCatalogMaxBytes;            // the catalog, as every start reads it
  int64_t picture_bytes = int64_t{PICTURE_MAX_BYTES};  // each picture, as the assets page takes it
  int64_t asset_bytes = int64_t{256} << 20;            // each video
  int64_t total_bytes = int64_t{1} << 30;              // everything restored together
  int64_t max_entries = 256;                           // entries of the archive, folders included
  // Inflated at a time into the entry's temporary file: with a picture being checked,
  // the most of an entry that is ever held.
  int64_t chunk_bytes = int64_t{1} << 20;
};
// The JSON bounds of a user-content list or the theme within `bytes`, and the most
// values such a list holds in all.
JsonLimits backup_list_limits(int64_t bytes);
inline constexpr int64_t kBackupListMaxValues = 2000000;

// An entry inflated and checked, waiting beside its target under the writers' own
// temporary name (".<name>.<16 hex digits>.morvane-tmp") until the restore renames it
// into place. When the last holder lets go of one still waiting (an import refused,
// cancelled or declined), the file goes with it.
class StagedFile {
 public:
  explicit StagedFile(std::string path) : path_(std::move(path)) {}
  ~StagedFile();
  StagedFile(const StagedFile&) = delete;
  StagedFile& operator=(const StagedFile&) = delete;
  // Empty once the file took its target's place.
  const std::string& path() const { return path_; }
  // Flushes the file and renames it over `target` (a link there is replaced, not
  // written through); it takes the permissions of a regular file it replaces. False
  // with a reason in `error`; the file then stays waiting.
  bool place(const std::string& target, std::string* error);

 private:
  std::string path_;
};

// One file an import restores.
struct RestoreFile {
  std::string item;                    // its name in the closing message ("asset: " + name for assets)
  std::string target;                  // the path it replaces
  std::shared_ptr<StagedFile> staged;  // its checked bytes, beside the target
  int64_t size = 0;                    // bytes
  bool known = false;                  // a user-content list or the catalog (not an asset)
};
struct BackupContents {
  bool ok = false;
  bool cancelled = false;
  std::string error;  // translated
  std::vector<RestoreFile> files;
  // Whether a user-content list or the catalog is among the files.
  bool has_known() const;
};

// Reads and checks a whole archive without replacing anything (each entry waits in its
// temporary file beside its target; the folders of the targets are made when
// missing): a file that is no ZIP,
// more entries than allowed, an unsafe or twice-present name, an entry beyond its cap
// or longer than its header says, an unreadable entry, a list or catalog that is not
// JSON within its bounds, a catalog text longer than a catalog takes, a catalog with
// more bytes besides its covers than a catalog holds, or a picture the
// image reader does not take within the assets page's bounds ends the read with an
// error, and nothing of it is left behind; directory entries and unknown names are
// skipped. The targets are taken from `paths`.
BackupContents read_backup(const std::string& zip_path, const BackupPaths& paths, const BackupLimits& limits = {},
                           JobControl* control = nullptr);

// Puts the checked files in place, each atomically; stops at the first failure (files
// placed before it stay placed). Items as the closing message lists them.
BackupResult restore_backup(const BackupContents& contents, JobControl* control = nullptr);

}  // namespace mv
