/*
 * Supplies what PerFileValue decides by: file stamps, the wall clock and a per-thread pin number.
 */
#include "base/file_cache.h"

#include <sys/stat.h>

#include <atomic>
#include <ctime>

namespace mv {

std::optional<FileStamp> file_stamp(const std::string& path) {
  struct stat st {};
  // Any failure, such as a folder that may not be searched, counts as no file.
  if (::stat(path.c_str(), &st) != 0) return std::nullopt;
  FileStamp s;
  s.mtime_ns = static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
  s.size = static_cast<int64_t>(st.st_size);
  s.inode = static_cast<uint64_t>(st.st_ino);
  return s;
}

bool stamp_unsettled(const FileStamp& stamp, int64_t now_ns) {
  constexpr int64_t kSettleNs = 2'000'000'000;
  // At 10 s on the clock, a file modified at 8.5 s is unsettled, one at exactly 8 s is settled.
  return stamp.mtime_ns > now_ns - kSettleNs;
}

int64_t wall_clock_ns() {
  timespec ts{};
  ::clock_gettime(CLOCK_REALTIME, &ts);
  return static_cast<int64_t>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

namespace {
// Shared by all threads, so two pins never get the same number; the first is 1, as 0 means none.
std::atomic<uint64_t> g_last_pin{0};
thread_local int t_pin_depth = 0;
thread_local uint64_t t_pin = 0;
}  // namespace

FilePin::FilePin() {
  if (t_pin_depth++ == 0) t_pin = ++g_last_pin;
}

FilePin::~FilePin() {
  if (--t_pin_depth == 0) t_pin = 0;
}

uint64_t file_pin_number() { return t_pin; }

}  // namespace mv
