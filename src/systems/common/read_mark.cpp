/*
 * Tells outside changes to a file from this program's own saves by comparing file stamps. An
 * editor marks the file before reading it, asks before saving, and notes its own write after
 * saving; the noted stamps live in one map shared by all callers.
 */
#include "systems/common/read_mark.h"

#include <map>
#include <mutex>

namespace mv {

namespace {

std::mutex& own_mutex() {
  static std::mutex m;
  return m;
}
// The stamp each file had after this program's last checked save of it.
std::map<std::string, FileStamp>& own_writes() {
  // Hold own_mutex() for every use of this map.
  static std::map<std::string, FileStamp> m;
  return m;
}

}  // namespace

ReadMark mark_read(const std::string& path) { return {path, file_stamp(path), true}; }

bool changed_since_read(const ReadMark& mark) {
  if (!mark.taken) return false;
  const std::optional<FileStamp> now = file_stamp(mark.path);
  // Two missing stamps also compare equal: a file absent then and now is unchanged.
  if (now == mark.stamp) return false;
  // The file was there when marked and is gone now.
  if (!now) return true;
  std::lock_guard<std::mutex> lock(own_mutex());
  const auto it = own_writes().find(mark.path);
  return it == own_writes().end() || it->second != *now;
}

void note_own_write(const std::string& path) {
  // The stamp is taken before locking, so the mutex is not held during file access.
  const std::optional<FileStamp> now = file_stamp(path);
  std::lock_guard<std::mutex> lock(own_mutex());
  if (now)
    own_writes()[path] = *now;
  else
    own_writes().erase(path);
}

}  // namespace mv
