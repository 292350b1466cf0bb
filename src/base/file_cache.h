#pragma once
// A value built from one file, kept until the file changes. The user's content
// files are read by many lookups in every week; each is parsed once per change,
// as the music catalog is.
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

namespace mv {

// What tells one version of a file from the next: its modification time, size and
// inode (a write by rename gives a new inode even within one clock tick). None when
// the file is not there.
struct FileStamp {
  int64_t mtime_ns = 0;
  int64_t size = -1;
  uint64_t inode = 0;
  bool operator==(const FileStamp&) const = default;
};
std::optional<FileStamp> file_stamp(const std::string& path);

// Whether a file of this stamp may still change without its stamp changing: the
// file system's clock moves in steps (milliseconds, up to seconds on some), so a
// second write of the same size within one step leaves the stamp as it was. A file
// modified less than two seconds before `now_ns` (or in the future) is not trusted.
bool stamp_unsettled(const FileStamp& stamp, int64_t now_ns);
// The wall clock in nanoseconds, the clock file times are taken from.
int64_t wall_clock_ns();

// While a FilePin is held on a thread (a weekly step holds one), a value that was
// checked against its file during the pin is handed out again without looking at
// the file: the step sees one version of every user file and does not read each
// file's stamp for every lookup. Pins nest; the outermost one counts.
class FilePin {
 public:
  FilePin();
  ~FilePin();
  FilePin(const FilePin&) = delete;
  FilePin& operator=(const FilePin&) = delete;
};
// The number of the pin held on this thread, 0 when none is.
uint64_t file_pin_number();

// Holds the value built from the file at a path. get() hands out the value built
// before while the file (or its absence) is unchanged and the path the same, and
// builds it afresh otherwise; a file that was modified only just before it was read
// is read again at the next call, until its stamp has settled. Safe to use from
// several threads; the build runs under the holder's lock.
template <class T>
class PerFileValue {
 public:
  // The path is made by `path_of`: during a pin it is not even made when the value
  // was already looked at (a holder serves one file, whose folder does not move
  // during a pin).
  template <class PathOf, class Build>
  std::shared_ptr<const T> get(PathOf&& path_of, Build&& build) {
    const uint64_t pin = file_pin_number();
    if (pin != 0) {
      std::lock_guard<std::mutex> lock(mu_);
      if (value_ && pin_ == pin) return value_;
    }
    const std::string path = path_of();
    // The stamp is taken before the file is read: a change while it is read gives
    // a new stamp at the next call, so the newer content is read then.
    const int64_t now = wall_clock_ns();
    const std::optional<FileStamp> stamp = file_stamp(path);
    std::lock_guard<std::mutex> lock(mu_);
    if (value_ && !unsettled_ && path_ == path && stamp_ == stamp) {
      pin_ = pin;
      return value_;
    }
    value_ = std::make_shared<const T>(std::forward<Build>(build)());
    path_ = path;
    stamp_ = stamp;
    unsettled_ = stamp && stamp_unsettled(*stamp, now);
    pin_ = pin;
    return value_;
  }

 private:
  std::mutex mu_;
  std::string path_;
  std::optional<FileStamp> stamp_;
  bool unsettled_ = false;
  uint64_t pin_ = 0;  // the pin during which the file was last looked at
  std::shared_ptr<const T> value_;
};

}  // namespace mv
