// The list of saves for the load and save dialogs. A save of a long game runs to
// megabytes, while a row needs four values from the head of the document, so each
// file is read with an event parser that stops as soon as it has them.
#include <sys/stat.h>
#include <unistd.h>

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <istream>
#include <streambuf>

#include "base/console.h"
#include "systems/save/save_files.h"
#include "systems/save/save_internal.h"

namespace mv {

namespace {

// Reads an open descriptor as a stream, at most `limit` bytes, and closes it at
// the end.
class FdReader : public std::streambuf {
 public:
  FdReader(int fd, int64_t limit) : fd_(fd), left_(limit) {}
  ~FdReader() override { ::close(fd_); }
  FdReader(const FdReader&) = delete;
  FdReader& operator=(const FdReader&) = delete;

 protected:
  int_type underflow() override {
    if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
    if (left_ <= 0) return traits_type::eof();
    ssize_t n = 0;
    do {
      n = ::read(fd_, buf_, static_cast<size_t>(std::min<int64_t>(left_, sizeof buf_)));
    } while (n < 0 && errno == EINTR);
    if (n <= 0) return traits_type::eof();
    left_ -= n;
    setg(buf_, buf_, buf_ + n);
    return traits_type::to_int_type(*gptr());
  }

 private:
  int fd_;
  int64_t left_;
  char buf_[1 << 14];
};

// Collects save_name, current_week, current_year and player_names from the top
// level of a document and stops once it has them all, or at `players`, which
// the game writes after them.
class HeadScan : public nlohmann::json_sax<Json> {
 public:
  bool is_object = false;
  bool stopped = false;  // stopped on purpose, not by an error
  bool failed = false;
  bool has_name = false, has_week = false, has_year = false, has_players = false;
  std::string name;
  bool name_is_text = false;  // save_name held a text
  int64_t week = 0;
  int64_t year = 1;
  std::vector<std::string> players;

  bool null() override { return value(Json()); }
  bool boolean(bool v) override { return value(Json(v)); }
  bool number_integer(number_integer_t v) override { return value(Json(v)); }
  bool number_unsigned(number_unsigned_t v) override { return value(Json(v)); }
  bool number_float(number_float_t v, const string_t&) override { return value(Json(v)); }
  bool string(string_t& v) override {
    if (depth_ == 2 && in_names_) {
      players.push_back(v);
      return true;
    }
    if (depth_ == 1 && key_ == "save_name") {
      has_name = true;
      name_is_text = true;
      name = v;
      return after_value();
    }
    return value(Json());
  }
  bool binary(binary_t&) override { return value(Json()); }
  bool start_object(std::size_t) override {
    if (depth_ == 0) is_object = true;
    if (depth_ == 1) mark_present();
    ++depth_;
    return true;
  }
  bool end_object() override {
    --depth_;
    return depth_ != 1 || after_value();
  }
  bool start_array(std::size_t) override {
    if (depth_ == 0) return stop_failed();
    if (depth_ == 1) {
      mark_present();
      in_names_ = key_ == "player_names";
      if (in_names_) players.clear();
    }
    ++depth_;
    return true;
  }
  bool end_array() override {
    --depth_;
    if (depth_ == 1) {
      in_names_ = false;
      return after_value();
    }
    return true;
  }
  bool key(string_t& k) override {
    if (depth_ != 1) return true;
    key_ = k;
    if (key_ == "players") {
      stopped = true;
      return false;
    }
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
    failed = true;
    return false;
  }

 private:
  int depth_ = 0;
  std::string key_;
  bool in_names_ = false;

  bool stop_failed() {
    failed = true;
    return false;
  }
  void mark_present() {
    if (key_ == "save_name") has_name = true;
    if (key_ == "current_week") has_week = true;
    if (key_ == "current_year") has_year = true;
    if (key_ == "player_names") has_players = true;
  }
  // A scalar: at the top it cannot be a save; at depth 1 it may be a value we show.
  bool value(const Json& v) {
    if (depth_ == 0) return stop_failed();
    if (depth_ != 1) return true;
    mark_present();
    if (key_ == "current_week" && v.is_number()) week = number(v, 0);
    if (key_ == "current_year" && v.is_number()) year = number(v, 1);
    return after_value();
  }
  static int64_t number(const Json& v, int64_t def) {
    if (v.is_number_integer() || v.is_number_unsigned()) {
      if (v.is_number_unsigned() && v.get<uint64_t>() > static_cast<uint64_t>(INT64_MAX)) return INT64_MAX;
      return v.get<int64_t>();
    }
    const double x = v.get<double>();
    if (!std::isfinite(x) || std::fabs(x) > 9.0e18) return def;
    return static_cast<int64_t>(std::trunc(x));
  }
  // After a top-level value: stop once every shown value has been seen.
  bool after_value() {
    if (has_name && has_week && has_year && has_players) {
      stopped = true;
      return false;
    }
    return true;
  }
};

}  // namespace

namespace save_detail {

bool read_save_head(std::istream& in, SaveHead& out) {
  HeadScan scan;
  try {
    Json::sax_parse(in, &scan);
  } catch (...) {
    return false;
  }
  if (scan.failed || !scan.is_object || !(scan.has_week || scan.has_name)) return false;
  out.has_name = scan.has_name;
  out.has_week = scan.has_week;
  out.name_is_text = scan.name_is_text;
  out.name = std::move(scan.name);
  out.week = scan.week;
  out.year = scan.year;
  out.players = std::move(scan.players);
  return true;
}

}  // namespace save_detail

std::vector<SaveSummary> list_saves() {
  try {
    ensure_save_dir();
  } catch (const SaveError&) {
    return {};  // no folder, no saves
  }
  QDir dir(QString::fromStdString(SAVE_DIR()));
  // Newest first.
  const QFileInfoList files =
      dir.entryInfoList({QStringLiteral("*.json")}, QDir::Files | QDir::CaseSensitive, QDir::Time);
  std::vector<SaveSummary> out;
  for (const QFileInfo& f : files) {
    if (f.fileName() == QLatin1String("language.json")) continue;
    // Only regular files: a named pipe (or a link to one) would never answer.
    const int fd = open_regular_file(f.absoluteFilePath().toStdString());
    if (fd < 0) continue;
    FdReader reader(fd, SAVE_FILE_MAX_BYTES);
    // A file larger than any save is not read at all: it could not be loaded, and
    // scanning it for its head would hold the window before the list shows.
    struct stat st {};
    if (::fstat(fd, &st) != 0 || st.st_size > SAVE_FILE_MAX_BYTES) {
      console_line(log_save(), "[Savegame] " + save_too_large_text(f.absoluteFilePath().toStdString(), st.st_size));
      continue;
    }
    std::istream in(&reader);
    save_detail::SaveHead head;
    if (!save_detail::read_save_head(in, head)) continue;
    SaveSummary s;
    s.path = f.absoluteFilePath().toStdString();
    // The file's own name: two files never share a row's name, and a save whose
    // inside is damaged is still found under the name it has on disk.
    s.name = f.completeBaseName().toStdString();
    s.week = head.week;
    s.year = head.year;
    s.players = std::move(head.players);
    s.date = f.lastModified().toLocalTime().toString(QStringLiteral("dd.MM.yyyy HH:mm")).toStdString();
    out.push_back(std::move(s));
  }
  return out;
}

}  // namespace mv
