/*
 * Packs a set of user files into one zip archive and brings them back from one. Writing goes from
 * backup_plan, which lists the sources that exist, to write_backup, which builds the archive under
 * a temporary name and renames it. Restoring has two stages: read_backup inflates and checks the
 * entries it knows into staged files beside their targets, and restore_backup then renames them
 * into place, so a refusal while reading leaves the targets as they were. A staged file deletes
 * itself unless it was placed, so the contents from read_backup must live until restore_backup has
 * run. The optional JobControl takes progress out and brings cancellation in.
 */
#include "systems/save/backup_archive.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <optional>
#include <set>

#include "base/background_job.h"
#include "base/background_writes.h"
#include "base/json_bounds.h"
#include "base/json_io.h"
#include "base/lang.h"
#include "base/paths.h"
#include "systems/music/catalog.h"
#include "systems/music/catalog_read.h"

namespace mv {

namespace {

constexpr int64_t kMb = 1048576;

// Without `follow_links` a link is looked at as itself and so never counts as regular. A path that
// cannot be examined gives false.
bool is_regular(const std::string& path, bool follow_links) {
  struct stat st {};
  const int rc = follow_links ? ::stat(path.c_str(), &st) : ::lstat(path.c_str(), &st);
  return rc == 0 && S_ISREG(st.st_mode);
}

// Follows links, so it measures the file behind one. 0 also stands for a file that cannot be
// examined.
int64_t file_size(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? static_cast<int64_t>(st.st_size) : 0;
}

// A name that cannot leave its folder: not empty, no backslash, not absolute (nor a
// drive), no ".." among its parts.
bool is_safe_entry_name(const std::string& name) {
  if (name.empty() || name.front() == '/' || name.find('\\') != std::string::npos) return false;
  // C path functions stop at a NUL, so the name checked here would differ from the one opened.
  if (name.find('\0') != std::string::npos) return false;
  if (name.size() >= 2 && name[1] == ':') return false;
  size_t at = 0;
  // Whole parts are compared: "a/../b" is refused at its second part, while "a..b" passes. The
  // `<=` lets a trailing slash end in one last empty part, where no further slash is found and the
  // loop stops.
  while (at <= name.size()) {
    const size_t slash = name.find('/', at);
    const std::string part = name.substr(at, slash == std::string::npos ? std::string::npos : slash - at);
    if (part == "..") return false;
    if (slash == std::string::npos) break;
    at = slash + 1;
  }
  return true;
}

// The error object owns the text, so it is copied into `s` before zip_error_fini releases it.
std::string zip_error_text(int code) {
  zip_error_t e;
  zip_error_init_with_code(&e, code);
  std::string s = zip_error_strerror(&e);
  zip_error_fini(&e);
  return s;
}

BackupResult failed(std::string error) {
  BackupResult r;
  r.error = std::move(error);
  return r;
}

BackupContents refused(std::string error) {
  BackupContents c;
  c.error = std::move(error);
  return c;
}

// Writes all of `n` bytes; false with errno set.
bool write_all(int fd, const char* p, size_t n) {
  while (n > 0) {
    // write() may take fewer bytes than asked: of 10 bytes it may take 6, and the next round then
    // offers the remaining 4.
    const ssize_t w = ::write(fd, p, n);
    if (w < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += w;
    n -= static_cast<size_t>(w);
  }
  return true;
}

// Whether the file at `path` is one JSON text. The library's check builds no values
// and reads the file as a stream, so only the longest text of it is ever held, and the
// scan bounded that while the entry was inflated.
bool is_json_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  try {
    return Json::accept(in);
  } catch (const std::exception&) {
    return false;
  }
}

// A fresh name beside `target` for the archive being written.
std::string temp_name_beside(const std::string& target) {
  // The same folder means the same file system, without which the final rename() would fail.
  const QFileInfo info(QString::fromStdString(target));
  char hex[20];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(QRandomGenerator::global()->generate64()));
  return info.absolutePath().toStdString() + "/." + info.fileName().toStdString() + "." + hex + ".morvane-tmp";
}

}  // namespace

// The order matters: a name's index here is its rank in read_backup, so it sets the order in which
// files are restored as well as the order in which they are packed.
const std::vector<std::string>& backup_files() {
  static const std::vector<std::string> files{"custom_equipment.json", "custom_software.json",     "custom_clubs.json",
                                              "custom_events.json",    "custom_distributors.json", "custom_theme.json",
                                              "custom_venues.json",    "custom_styles.json"};
  return files;
}

// Year first and zero-padded, so the names sort by day. Two backups of one day share a name.
std::string backup_file_name(const QDate& day) {
  return "morvane_backup_" + day.toString("yyyy-MM-dd").toStdString() + ".zip";
}

BackupPaths backup_paths() { return {userdata_dir(), CATALOG_PATH(), user_assets_dir()}; }

// Both directions ask this: backup_plan when choosing assets to pack, read_backup when accepting
// them.
bool is_backup_asset_name(const std::string& file_name) { return find_asset_slot(file_name) != nullptr; }

// `bytes` is the caller's cap for one entry; limits not set here keep their defaults. The theme
// entry is held to the same bounds as the lists.
JsonLimits backup_list_limits(int64_t bytes) {
  JsonLimits limits;
  limits.max_bytes = bytes;
  limits.max_depth = 32;
  limits.max_array_items = 100000;
  return limits;
}

// Sources that do not exist are left out without an error, so the plan may be empty, which
// write_backup refuses.
std::vector<BackupEntry> backup_plan(const BackupPaths& paths) {
  std::vector<BackupEntry> plan;
  for (const std::string& name : backup_files()) {
    const std::string path = paths.userdata_dir + "/" + name;
    if (is_regular(path, true)) plan.push_back({name, path, file_size(path)});
  }
  if (const std::string theme = paths.userdata_dir + "/" + kBackupThemeEntry; is_regular(theme, true))
    plan.push_back({kBackupThemeEntry, theme, file_size(theme)});
  if (is_regular(paths.catalog_path, true))
    plan.push_back({kBackupCatalogEntry, paths.catalog_path, file_size(paths.catalog_path)});
  const QStringList names =
      QDir(QString::fromStdString(paths.assets_dir)).entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
  for (const QString& n : names) {
    const std::string name = n.toStdString();
    const std::string path = paths.assets_dir + "/" + name;
    // Unlike the lists above, an asset that is a link is skipped rather than followed.
    if (!is_backup_asset_name(name) || !is_regular(path, false)) continue;
    plan.push_back({kBackupAssetPrefix + name, path, file_size(path)});
  }
  return plan;
}

// Adds the sizes noted when the plan was made, before compression.
int64_t backup_bytes(const std::vector<BackupEntry>& plan) {
  int64_t n = 0;
  for (const BackupEntry& e : plan) n += e.size;
  return n;
}

double size_in_mb(int64_t bytes) { return static_cast<double>(bytes) / kMb; }

// Both bounds are exclusive: exactly 15 MB is still fine and exactly 50 MB only large. The higher
// bound must be tested first, or 60 MB would come out as large.
SizeVerdict size_verdict(int64_t bytes) {
  if (bytes > 50 * kMb) return SizeVerdict::too_large;
  if (bytes > 15 * kMb) return SizeVerdict::large;
  return SizeVerdict::fine;
}

// libzip only notes the entries as they are added; the sources are read and compressed inside
// zip_close. An unreadable source may therefore show up only there, and progress and cancellation
// have to be hooked in before it.
BackupResult write_backup(const std::string& zip_path, const std::vector<BackupEntry>& plan, JobControl* control) {
  if (plan.empty()) return failed(t("ed_backup_err_empty"));
  const std::string tmp = temp_name_beside(zip_path);
  int code = 0;
  // ZIP_EXCL makes this fail if the temporary name already exists, so no other file is ever
  // overwritten.
  zip_t* za = zip_open(tmp.c_str(), ZIP_CREATE | ZIP_EXCL, &code);
  if (!za) return failed(t("ed_backup_err_create", {{"why", zip_error_text(code)}}));
  BackupResult r;
  for (const BackupEntry& e : plan) {
    zip_source_t* src = zip_source_file(za, e.source.c_str(), 0, -1);
    zip_int64_t idx = src ? zip_file_add(za, e.name.c_str(), src, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) : -1;
    if (idx < 0) {
      // zip_file_add takes over the source only when it succeeds; after a failure it still has to
      // be freed here.
      if (src) zip_source_free(src);
      // The message belongs to the archive, so it is copied before zip_discard destroys it.
      const std::string why = zip_strerror(za);
      zip_discard(za);
      return failed(t("ed_backup_err_create", {{"why", e.name + ": " + why}}));
    }
    zip_set_file_compression(za, static_cast<zip_uint64_t>(idx), ZIP_CM_DEFLATE, 0);
    r.items.push_back(e.name);
  }
  if (control) {
    // libzip reports a fraction from 0 to 1, at steps of about one percent; 0.5 becomes 50 of 100.
    zip_register_progress_callback_with_state(
        za, 0.01, [](zip_t*, double done, void* ud) { static_cast<JobControl*>(ud)->report(int64_t(done * 100), 100); },
        nullptr, control);
    // A nonzero answer makes zip_close fail, so a cancel arrives through the error branch below.
    zip_register_cancel_callback_with_state(
        za, [](zip_t*, void* ud) { return static_cast<JobControl*>(ud)->cancelled() ? 1 : 0; }, nullptr, control);
  }
  // A failed zip_close leaves the archive open, so it must still be discarded.
  if (zip_close(za) != 0) {
    const std::string why = zip_strerror(za);
    zip_discard(za);
    ::unlink(tmp.c_str());
    // Cancelling and a real error both end up here; the control tells them apart, and a cancel
    // carries no error text.
    if (control && control->cancelled()) {
      BackupResult c;
      c.cancelled = true;
      return c;
    }
    return failed(t("ed_backup_err_create", {{"why", why}}));
  }
  // The finished archive takes the place of whatever was at the path (a link there
  // is replaced, not written through).
  if (::rename(tmp.c_str(), zip_path.c_str()) != 0) {
    ::unlink(tmp.c_str());
    return failed(t("ed_backup_err_create", {{"why", zip_path}}));
  }
  r.ok = true;
  return r;
}

// An empty path means the file was placed and now belongs to its target, so nothing is removed.
StagedFile::~StagedFile() {
  if (!path_.empty()) ::unlink(path_.c_str());
}

// Puts the staged file at `target` in a fixed order: permissions, flush of the content, rename,
// flush of the folder. Up to the rename a failure leaves the target as it was, and the destructor
// still removes the staged file. `error` may be null.
bool StagedFile::place(const std::string& target, std::string* error) {
  auto fail = [error](std::string why) {
    if (error) *error = std::move(why);
    return false;
  };
  if (path_.empty()) return fail("nothing to place at " + target);
  // A newer content never goes under an older one still on its way.
  if (background_writes_on()) finish_background_writes(target);
  struct stat old {};
  // Only a regular file passes its permissions on; for a link or a missing target the staged file
  // keeps its own.
  const bool keep_mode = ::lstat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode);
  const int fd = ::open(path_.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return fail("cannot open " + path_ + ": " + std::strerror(errno));
  // The mask drops the file type and keeps the permission bits: 0100640 becomes 0640.
  if (keep_mode && ::fchmod(fd, old.st_mode & 07777) != 0) {
    // close() may change errno, so it is saved first.
    const int err = errno;
    ::close(fd);
    return fail("cannot set the permissions of " + path_ + ": " + std::strerror(err));
  }
  // The content must reach the disk before the rename, or a power cut could leave the target's
  // name on an incomplete file.
  if (::fsync(fd) != 0) {
    const int err = errno;
    ::close(fd);
    return fail("cannot flush " + path_ + ": " + std::strerror(err));
  }
  ::close(fd);
  // rename() replaces the name itself: a link there is replaced, its target untouched.
  if (::rename(path_.c_str(), target.c_str()) != 0)
    return fail("cannot replace " + target + ": " + std::strerror(errno));
  // Disarms the destructor, and makes a second place() fail instead of renaming a file that is
  // gone.
  path_.clear();
  // The new name lasts a power cut only once the folder itself is flushed.
  const std::string dir = QFileInfo(QString::fromStdString(target)).absolutePath().toStdString();
  const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // The file is already in place, so a folder that cannot be opened does not make the call fail.
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return true;
}

// Lists, theme and catalog count as known, assets do not: an archive holding only assets gives
// false.
bool BackupContents::has_known() const {
  return std::any_of(files.begin(), files.end(), [](const RestoreFile& f) { return f.known; });
}

// Each refusal or cancel returns a fresh value without files, and the staged files made so far are
// deleted as `found` and `f` go out of scope. Entries that are not recognised are skipped, so `ok`
// can come with an empty file list.
BackupContents read_backup(const std::string& zip_path, const BackupPaths& paths, const BackupLimits& limits,
                           JobControl* control) {
  std::string open_error;
  const int fd = open_regular_file(zip_path, &open_error);
  if (fd < 0) return refused(t("ed_backup_err_open", {{"why", open_error}}));
  int code = 0;
  zip_t* za = zip_fdopen(fd, ZIP_RDONLY | ZIP_CHECKCONS, &code);
  // On failure the descriptor still belongs to the caller; on success the archive owns it and
  // closes it.
  if (!za) {
    ::close(fd);
    if (code == ZIP_ER_NOZIP) return refused(t("ed_backup_err_not_zip"));
    return refused(t("ed_backup_err_open", {{"why", zip_error_text(code)}}));
  }
  struct Closer {
    zip_t* za;
    ~Closer() { zip_discard(za); }
  } closer{za};

  const std::vector<std::string>& lists = backup_files();
  const zip_int64_t count = zip_get_num_entries(za, 0);
  // Counted before a single entry is read: thousands of entries are no backup.
  if (count < 0 || count > limits.max_entries)
    return refused(t("ed_backup_err_entries", {{"n", std::max<int64_t>(count, 0)}, {"max", limits.max_entries}}));
  std::set<std::string> seen;
  int64_t total = 0;
  BackupContents out;
  auto cancelled = [] {
    BackupContents c;
    c.cancelled = true;
    return c;
  };
  // Lists first in their order, then the catalog, then the assets, whatever the order
  // of the archive. Their files leave again with this list on any refusal.
  std::vector<std::pair<int, RestoreFile>> found;
  // The one buffer entries are inflated through.
  const int64_t chunk_bytes = std::max<int64_t>(limits.chunk_bytes, 1);
  const std::unique_ptr<char[]> chunk(new char[static_cast<size_t>(chunk_bytes)]);
  for (zip_int64_t i = 0; i < count; ++i) {
    if (control && control->cancelled()) return cancelled();
    const char* raw = zip_get_name(za, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS);
    if (!raw) return refused(t("ed_backup_err_read", {{"name", "#" + std::to_string(i)}}));
    const std::string name = raw;
    // Skipped before the name check, because no folder is ever made from such an entry.
    if (!name.empty() && name.back() == '/') continue;  // a folder
    if (!is_safe_entry_name(name)) return refused(t("ed_backup_err_name", {{"name", name}}));

    // The rank sets the restore order: the eight lists get 0 to 7, the theme 8, the catalog 9 and
    // all assets 10.
    int rank = -1;
    int64_t cap = 0;
    std::optional<JsonLimits> json;
    int64_t max_values = kBackupListMaxValues;
    int64_t max_text = JsonLimits::kNoLimit;
    const AssetSlot* slot = nullptr;
    RestoreFile f;
    if (auto it = std::find(lists.begin(), lists.end(), name); it != lists.end()) {
      rank = static_cast<int>(it - lists.begin());
      cap = limits.list_bytes;
      json = backup_list_limits(cap);
      f.target = paths.userdata_dir + "/" + name;
    } else if (name == kBackupThemeEntry) {
      rank = static_cast<int>(lists.size());
      cap = limits.list_bytes;
      json = backup_list_limits(cap);
      f.target = paths.userdata_dir + "/" + name;
    } else if (name == kBackupCatalogEntry) {
      rank = static_cast<int>(lists.size()) + 1;
      cap = limits.catalog_bytes;
      json = catalog_file_limits();
      json->max_bytes = cap;
      f.target = paths.catalog_path;
    } else if (name.starts_with(kBackupAssetPrefix) && is_backup_asset_name(name.substr(strlen(kBackupAssetPrefix)))) {
      const std::string file = name.substr(strlen(kBackupAssetPrefix));
      slot = find_asset_slot(file);
      rank = static_cast<int>(lists.size()) + 2;
      cap = slot->kind == AssetKind::Picture ? limits.picture_bytes : limits.asset_bytes;
      f.target = paths.assets_dir + "/" + file;
    } else {
      continue;  // not ours
    }
    // Only the JSON kinds have limits set, so their presence separates lists, theme and catalog
    // from assets.
    f.known = json.has_value();
    f.item = f.known ? name : "asset: " + name.substr(strlen(kBackupAssetPrefix));
    // Two entries of one name would be staged for the same target. Only recognised names are
    // recorded.
    if (!seen.insert(name).second) return refused(t("ed_backup_err_twice", {{"name", name}}));

    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(za, static_cast<zip_uint64_t>(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE))
      return refused(t("ed_backup_err_read", {{"name", name}}));
    // Compared unsigned: a huge declared size would turn negative in a signed cast and slip under
    // the cap.
    if (st.size > static_cast<zip_uint64_t>(cap)) return refused(t("ed_backup_err_size", {{"name", name}}));
    // `total` holds the entries accepted so far, so the sum is refused before this one is
    // inflated: with a limit of 100 and 70 taken, a 40 fails.
    if (total + static_cast<int64_t>(st.size) > limits.total_bytes) return refused(t("ed_backup_err_total"));
    // The header's size is the bound: inflating stops there, and one byte more than it
    // declared refuses the entry.
    const int64_t declared = static_cast<int64_t>(st.size);
    zip_file_t* zf = zip_fopen_index(za, static_cast<zip_uint64_t>(i), 0);
    if (!zf) return refused(t("ed_backup_err_read", {{"name", name}}));
    struct FileCloser {
      zip_file_t* zf;
      ~FileCloser() { zip_fclose(zf); }
    } file_closer{zf};

    // The entry goes piece by piece into a fresh file beside its target (made
    // exclusively, never through a link), which leaves again with the contents unless
    // the restore puts it in place.
    const QString folder = QFileInfo(QString::fromStdString(f.target)).absolutePath();
    if (!QDir().mkpath(folder))
      return refused(
          t("ed_backup_err_write", {{"name", f.item}, {"why", "cannot create folder " + folder.toStdString()}}));
    std::string tmp, why;
    const int fd = create_temp_beside(f.target, tmp, &why);
    if (fd < 0) return refused(t("ed_backup_err_write", {{"name", f.item}, {"why", why}}));
    // From here the staged file owns the temporary path and deletes it on any early return.
    f.staged = std::make_shared<StagedFile>(tmp);
    struct FdCloser {
      int fd;
      ~FdCloser() {
        if (fd >= 0) ::close(fd);
      }
    } fd_closer{fd};
    // Reads errno, so it must be called straight after the failed call.
    auto write_failed = [&] {
      return refused(t("ed_backup_err_write", {{"name", f.item}, {"why", tmp + ": " + std::strerror(errno)}}));
    };

    std::optional<JsonBoundsScan> bounds;
    std::optional<CatalogBoundsCheck> catalog_bounds;  // the catalog: as every start reads it
    if (name == kBackupCatalogEntry)
      catalog_bounds.emplace(*json);
    else if (json)
      bounds.emplace(*json, max_values, nullptr, max_text);
    // A picture is checked by the image reader from its bytes, held within its cap.
    const bool picture = slot && slot->kind == AssetKind::Picture;
    std::string held;
    // Reserves at most 1 MiB ahead, so a large declared size alone does not claim that memory; the
    // string grows as bytes really arrive.
    if (picture) held.reserve(static_cast<size_t>(std::min<int64_t>(declared, int64_t{1} << 20)));
    // With 150 bytes declared and a buffer of 64, the reads ask for 64, 64 and 22, then one more
    // byte is tried to prove that the entry ends there.
    for (;;) {
      const int64_t left = declared - f.size;
      if (left == 0) {
        char more = 0;
        // Reading up to the end is also what makes libzip compare the checksum, so a negative
        // result covers damaged content too.
        const zip_int64_t extra = zip_fread(zf, &more, 1);
        if (extra < 0) return refused(t("ed_backup_err_read", {{"name", name}}));
        if (extra > 0) return refused(t("ed_backup_err_size", {{"name", name}}));
        break;
      }
      const zip_int64_t n = zip_fread(zf, chunk.get(), static_cast<zip_uint64_t>(std::min(left, chunk_bytes)));
      if (n < 0) return refused(t("ed_backup_err_read", {{"name", name}}));
      if (n == 0) break;  // shorter than declared: the check of its sum tells
      const std::string_view piece(chunk.get(), static_cast<size_t>(n));
      // Each piece is scanned before it is written, so a text over the limits stops at once
      // instead of filling the disk.
      if (bounds && !bounds->feed(piece))
        return refused(t(bounds->text_too_long() ? "ed_backup_err_text" : "ed_backup_err_json", {{"name", name}}));
      // `max` is the catalog bound in MiB, rounded up: 1.5 MiB would be shown as 2.
      if (catalog_bounds && !catalog_bounds->feed(piece))
        return refused(t(catalog_bounds->text_too_long()             ? "ed_backup_err_text"
                         : catalog_bounds->too_much_besides_covers() ? "ed_backup_err_catalog_text"
                                                                     : "ed_backup_err_json",
                         {{"name", name}, {"max", (kCatalogMaxValueBytes + (int64_t{1} << 20) - 1) >> 20}}));
      if (!write_all(fd, piece.data(), piece.size())) return write_failed();
      if (picture) held.append(piece);
      f.size += n;
      if (control && control->cancelled()) return cancelled();
    }
    if (f.size != declared) return refused(t("ed_backup_err_read", {{"name", name}}));
    // Cleared before the explicit close, so the guard does not close the same number again. The
    // close is checked because it can report a late write error.
    fd_closer.fd = -1;
    if (::close(fd) != 0) return write_failed();
    total += declared;
    // Asked once the last piece has been fed, since the verdict concerns the whole catalog.
    if (catalog_bounds && !catalog_bounds->within())
      return refused(t(catalog_bounds->too_much_besides_covers() ? "ed_backup_err_catalog_text" : "ed_backup_err_json",
                       {{"name", name}, {"max", (kCatalogMaxValueBytes + (int64_t{1} << 20) - 1) >> 20}}));
    if (json) {
      // The bounds scan limits sizes and depth; this pass over the closed file checks that it is
      // one complete JSON text.
      if (!is_json_file(tmp)) return refused(t("ed_backup_err_json", {{"name", name}}));
    } else if (picture) {
      if (const AssetOpResult pic = check_picture_bytes(held, name); !pic.ok)
        return refused(t("ed_backup_err_picture", {{"name", name}, {"why", pic.error}}));
    }
    // Counts positions in the archive, and skipped entries report nothing, so the count may jump.
    if (control) control->report(i + 1, count);
    found.emplace_back(rank, std::move(f));
  }
  // Stable, so assets, which share one rank, keep the order of the archive.
  std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (auto& [rank, f] : found) out.files.push_back(std::move(f));
  out.ok = true;
  return out;
}

// Places the files one at a time. A cancel between two files keeps those already placed, and
// `items` names them. The contents can be used once, because placing a file empties its staged
// path.
BackupResult restore_backup(const BackupContents& contents, JobControl* control) {
  BackupResult r;
  int64_t n = 0;
  for (const RestoreFile& f : contents.files) {
    if (control && control->cancelled()) {
      r.cancelled = true;
      return r;
    }
    // Stands when an entry has no staged file; otherwise place() overwrites it with its own
    // reason.
    std::string why = "nothing read";
    if (!f.staged || !f.staged->place(f.target, &why))
      return failed(t("ed_backup_err_write", {{"name", f.item}, {"why", why}}));
    // Whatever was cached came from the catalog file just replaced, so it is dropped at once, even
    // if a later file fails.
    if (f.item == kBackupCatalogEntry) forget_catalog_cache();
    r.items.push_back(f.item);
    if (control) control->report(++n, static_cast<int64_t>(contents.files.size()));
  }
  r.ok = true;
  return r;
}

}  // namespace mv
