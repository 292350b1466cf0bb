/*
 * Finds the folders for shipped assets, user data and the player's home, and builds file paths
 * inside them. The program folder is the root: the assets lie beside the executable or in the
 * source tree, and the user data lies beside it or, when packaged, in the home folder. Asking for
 * the user-data folder also creates it and, when packaged, copies missing default files into it.
 * Overrides are read on each call, so they take effect at once.
 */
#include "base/paths.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <cstdlib>
#include <mutex>

#include "source_dir.h"

namespace mv {

namespace {
std::string g_userdata_override;
std::string g_program_override;
bool g_seeded = false;

// Makes a folder unless it is there: the user-data folder is asked for by every
// lookup of a user file, and making a path costs far more than looking at it.
void ensure_dir(const std::string& dir) {
  struct stat st {};
  if (::stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return;
  QDir().mkpath(QString::fromStdString(dir));
}

// An empty second part gives the folder itself without a trailing slash, which userdata_path
// relies on for its default argument.
std::string join(const std::string& a, const std::string& b) {
  if (b.empty()) return a;
  if (!a.empty() && a.back() == '/') return a + b;
  return a + "/" + b;
}
}  // namespace

std::string program_dir() {
  // Tested before the cached folder below, so an override works even after the first call, and
  // setting it to "" brings the real folder back.
  if (!g_program_override.empty()) return g_program_override;
  static const std::string dir = [] {
    char buf[4096];
    ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return QDir::currentPath().toStdString();
    // readlink writes no end mark; the buffer was offered one byte short to leave room for it.
    buf[n] = 0;
    return QFileInfo(QString::fromUtf8(buf)).absolutePath().toStdString();
  }();
  return dir;
}

std::string assets_dir() {
  std::string beside = join(program_dir(), "assets");
  if (QFileInfo(QString::fromStdString(beside)).isDir()) return beside;
  return std::string(MORVANE_SOURCE_DIR) + "/assets";
}

std::string asset_path(const std::string& relative) { return join(assets_dir(), relative); }

std::string home_dir() {
  const char* h = std::getenv("HOME");
  if (h && *h) return h;
  return QDir::homePath().toStdString();
}

std::string home_path(const std::string& name) { return join(home_dir(), name); }

bool is_frozen() {
#ifdef MORVANE_PACKAGED
  return true;
#else
  return false;
#endif
}

std::string bundle_userdata_dir() { return join(program_dir(), "userdata"); }

void seed_defaults(const std::string& target) {
  if (g_seeded) return;
  // Set before any work, so later calls do nothing, even for another target or when there was no
  // source folder.
  g_seeded = true;
  QDir src(QString::fromStdString(bundle_userdata_dir()));
  if (!src.exists()) return;
  const auto entries = src.entryInfoList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
  for (const QFileInfo& fi : entries) {
    if (!fi.isFile()) continue;
    QString dst = QString::fromStdString(join(target, fi.fileName().toStdString()));
    // A file the player already has is never overwritten.
    if (QFileInfo::exists(dst)) continue;
    if (!QFile::copy(fi.absoluteFilePath(), dst)) continue;
    // Keep the shipped timestamps, as a plain copy2 would.
    QFile out(dst);
    if (out.open(QIODevice::ReadWrite)) {
      out.setFileTime(fi.lastModified(), QFileDevice::FileModificationTime);
      out.close();
    }
  }
}

std::string userdata_dir() {
  if (!g_userdata_override.empty()) {
    ensure_dir(g_userdata_override);
    return g_userdata_override;
  }
  if (is_frozen()) {
    std::string dir = home_path(".morvane_userdata");
    ensure_dir(dir);
    seed_defaults(dir);
    return dir;
  }
  std::string dir = join(program_dir(), "userdata");
  ensure_dir(dir);
  return dir;
}

std::string userdata_path(const std::string& filename) { return join(userdata_dir(), filename); }

std::string user_assets_dir() { return userdata_path("assets"); }

void set_userdata_dir_override(const std::string& dir) { g_userdata_override = dir; }
void set_program_dir_override(const std::string& dir) { g_program_override = dir; }
void reset_seed_flag_for_tests() { g_seeded = false; }

}  // namespace mv
