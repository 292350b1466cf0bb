#include "base/json_io.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string_view>
#include <vector>

#include "base/background_writes.h"
#include "base/console.h"
#include "base/json_bounds.h"

namespace mv {

namespace {
// The ending of the atomic writer's temporary files: ".<name>.<16 hex digits>" and
// this. No other program names its files so, and no file of the player's is taken
// for one; only such files are ever removed as left over.
constexpr std::string_view TEMP_FILE_SUFFIX = ".morvane-tmp";
}  // namespace

bool read_file(const std::string& path, std::string& out) {
  QFile f(QString::fromStdString(path));
  if (!f.open(QIODevice::ReadOnly)) return false;
  QByteArray b = f.readAll();
  out.assign(b.constData(), static_cast<size_t>(b.size()));
  return true;
}

namespace {

std::string errno_text(int err) { return std::strerror(err); }

}  // namespace

int open_regular_file(const std::string& path, std::string* error) {
  // O_NONBLOCK: opening a named pipe would otherwise wait for a writer for ever.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    if (error) *error = "cannot read " + path + ": " + errno_text(errno);
    return -1;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    if (error) *error = "not a file: " + path;
    return -1;
  }
  return fd;
}

namespace {

// Reads at most `limit` + 1 bytes of an open descriptor, so a file that grows while
// it is read (or lies about its size) still cannot take more memory than allowed. The
// size the file gave is taken as a first guess, so a large file is read into one
// buffer without growing it step by step.
bool read_bounded(int fd, int64_t size_hint, int64_t limit, std::string& out, std::string& error) {
  const uint64_t cap = static_cast<uint64_t>(std::max<int64_t>(limit, 0)) + 1;
  out.resize(static_cast<size_t>(std::min<uint64_t>(cap, static_cast<uint64_t>(std::max<int64_t>(size_hint, 0)) + 1)));
  size_t have = 0;
  while (have < cap) {
    if (have == out.size()) out.resize(static_cast<size_t>(std::min<uint64_t>(cap, out.size() * 2 + 4096)));
    const ssize_t n = ::read(fd, out.data() + have, out.size() - have);
    if (n < 0) {
      if (errno == EINTR) continue;
      error = errno_text(errno);
      return false;
    }
    if (n == 0) break;
    have += static_cast<size_t>(n);
  }
  out.resize(have);
  return true;
}

}  // namespace

void report_ignored_json(const std::string& path, const std::string& reason) {
  console_line(log_files(), "[Json] " + path + ": " + reason + " — ignored");
}

bool JsonBoundsScan::refuse(std::string reason) {
  broken_ = true;
  why_ = std::move(reason);
  return false;
}

bool JsonBoundsScan::bound_outside(std::string_view run) {
  for (const char c : run) {
    switch (c) {
      case '{':
      case '[':
        if (stack_.size() >= static_cast<size_t>(std::max(limits_.max_depth, 0)))
          return refuse("nested deeper than " + std::to_string(limits_.max_depth) + " levels");
        if (++values_ > max_values_) return refuse("more than " + std::to_string(max_values_) + " values in all");
        stack_.push_back({c == '{', 0});
        break;
      case '}':
      case ']':
        if (!stack_.empty()) stack_.pop_back();
        break;
      case ',':
        if (++values_ > max_values_) return refuse("more than " + std::to_string(max_values_) + " values in all");
        if (!stack_.empty()) {
          Open& o = stack_.back();
          const int64_t limit = o.object ? limits_.max_object_members : limits_.max_array_items;
          if (++o.commas >= limit)
            return refuse(o.object ? "an object of more than " + std::to_string(limit) + " members"
                                   : "a list of more than " + std::to_string(limit) + " items");
        }
        break;
      default:
        break;
    }
  }
  return true;
}

bool JsonBoundsScan::take_text(const char* part, size_t n) {
  // Refused before the part is kept: a reader holds no more of a text than the bound.
  text_bytes_ += static_cast<int64_t>(n);
  if (max_text_bytes_ >= 0 && text_bytes_ > max_text_bytes_) {
    text_too_long_ = true;
    return refuse("a text longer than " + std::to_string(max_text_bytes_) + " bytes");
  }
  if (hook_) text_.append(part, n);
  size_t k = n;
  while (k > 0 && part[k - 1] == '\\') --k;
  backslashes_ = k == 0 ? backslashes_ + n : n - k;
  return true;
}

bool JsonBoundsScan::feed(std::string_view piece) {
  if (broken_ || ended_) return false;
  bytes_ += static_cast<int64_t>(piece.size());
  if (limits_.max_bytes >= 0 && bytes_ > limits_.max_bytes)
    return refuse("larger than " + std::to_string(limits_.max_bytes) + " bytes");
  const char* base = piece.data();
  const size_t n = piece.size();
  size_t i = 0;
  while (i < n) {
    if (in_string_) {
      // Up to the closing quote: the first one not escaped by an odd run of backslashes.
      const void* q = std::memchr(base + i, '"', n - i);
      if (!q) return take_text(base + i, n - i);
      const size_t at = static_cast<size_t>(static_cast<const char*>(q) - base);
      if (!take_text(base + i, at - i)) return false;
      i = at + 1;
      const bool escaped = backslashes_ % 2 == 1;
      backslashes_ = 0;
      if (escaped) {
        // The escaped quote is part of the text.
        if (!take_text("\"", 1)) return false;
        continue;
      }
      in_string_ = false;
      if (hook_ && !hook_->text(text_)) {
        ended_ = true;
        return false;
      }
      continue;
    }
    // Outside a text: up to the next quote.
    const void* q = std::memchr(base + i, '"', n - i);
    const size_t end = q ? static_cast<size_t>(static_cast<const char*>(q) - base) : n;
    const std::string_view run(base + i, end - i);
    if (!bound_outside(run)) return false;
    if (hook_ && !run.empty() && !hook_->outside(run)) {
      ended_ = true;
      return false;
    }
    i = end;
    if (i < n) {
      in_string_ = true;
      text_.clear();
      text_bytes_ = 0;
      ++i;
    }
  }
  return true;
}

bool json_within_bounds(std::string_view text, const JsonLimits& limits, int64_t max_values, std::string* why,
                        int64_t max_text_bytes) {
  JsonBoundsScan scan(limits, max_values, nullptr, max_text_bytes);
  if (scan.feed(text)) return true;
  if (why) *why = scan.why();
  return false;
}

bool json_within_limits(std::string_view text, const JsonLimits& limits, std::string* why) {
  return json_within_bounds(text, limits, JsonLimits::kNoLimit, why);
}

Json parse_json_bounded(std::string_view text, const JsonLimits& limits, const Json& fallback, std::string* error) {
  std::string why;
  if (!json_within_limits(text, limits, &why)) {
    if (error) *error = why;
    return fallback;
  }
  try {
    return Json::parse(text.begin(), text.end());
  } catch (const std::exception& e) {
    if (error) *error = e.what();
    return fallback;
  }
}

Json parse_json(const std::string& text, const Json& fallback, std::string* error) {
  return parse_json_bounded(text, JsonLimits{}, fallback, error);
}

JsonFileState read_file_within(const std::string& path, const JsonLimits& limits, std::string& text,
                               std::string& error) {
  text.clear();
  auto give_up = [&](JsonFileState state, std::string reason) {
    text.clear();
    error = std::move(reason);
    return state;
  };
  auto too_large = [&] {
    std::string why = "larger than " + std::to_string(limits.max_bytes) + " bytes";
    report_ignored_json(path, why);
    return give_up(JsonFileState::unreadable, why);
  };
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    const int err = errno;
    // A dangling link is no file either: there is nothing to read or to keep.
    if (err == ENOENT || err == ENOTDIR) return give_up(JsonFileState::missing, "no file " + path);
    return give_up(JsonFileState::unreadable, "cannot read " + path + ": " + errno_text(err));
  }
  if (!S_ISREG(st.st_mode)) return give_up(JsonFileState::unreadable, "not a file: " + path);
  if (limits.max_bytes >= 0 && st.st_size > limits.max_bytes) return too_large();
  std::string err;
  const int fd = open_regular_file(path, &err);
  if (fd < 0) return give_up(JsonFileState::unreadable, err);
  const bool ok = read_bounded(fd, static_cast<int64_t>(st.st_size), limits.max_bytes, text, err);
  ::close(fd);
  if (!ok) return give_up(JsonFileState::unreadable, "cannot read " + path + ": " + err);
  // The file grew between the look at its size and the read.
  if (limits.max_bytes >= 0 && static_cast<uint64_t>(text.size()) > static_cast<uint64_t>(limits.max_bytes))
    return too_large();
  return JsonFileState::ok;
}

JsonFileRead read_json_file_checked(const std::string& path, const JsonLimits& limits, const Json& fallback) {
  JsonFileRead r;
  auto give_up = [&](JsonFileState state, std::string reason) {
    r.state = state;
    r.error = std::move(reason);
    r.value = fallback;
    return std::move(r);
  };
  std::string text, error;
  if (const JsonFileState state = read_file_within(path, limits, text, error); state != JsonFileState::ok)
    return give_up(state, std::move(error));
  std::string why;
  if (!json_within_limits(text, limits, &why)) {
    report_ignored_json(path, why);
    return give_up(JsonFileState::unreadable, why);
  }
  try {
    r.value = Json::parse(text.begin(), text.end());
  } catch (const std::exception& e) {
    return give_up(JsonFileState::unreadable, e.what());
  }
  r.state = JsonFileState::ok;
  return r;
}

Json read_json_file_bounded(const std::string& path, const JsonLimits& limits, const Json& fallback,
                            std::string* error) {
  JsonFileRead r = read_json_file_checked(path, limits, fallback);
  if (!r.ok() && error) *error = r.error;
  return std::move(r.value);
}

Json read_json_file(const std::string& path, const Json& fallback, std::string* error) {
  return read_json_file_bounded(path, JsonLimits{}, fallback, error);
}

namespace {

// rename() that never replaces what is already at `to`.
int rename_no_replace(const std::string& from, const std::string& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return -1;
  // A file system without the flag: look before the rename. Only a name taken in the
  // instant between the two could be replaced, never one seen taken.
  struct stat st {};
  if (::lstat(to.c_str(), &st) == 0) {
    errno = EEXIST;
    return -1;
  }
  return ::rename(from.c_str(), to.c_str());
}

}  // namespace

bool keep_broken_aside(const std::string& path, std::string* moved_to) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return errno == ENOENT || errno == ENOTDIR;
  if (S_ISDIR(st.st_mode)) {
    // A folder in a file's place is nothing the game wrote; it is left alone and
    // the write that would replace it fails instead.
    console_line(log_files(), "[Json] " + path + " is a folder — not replaced");
    return false;
  }
  for (int n = 0; n < 1000; ++n) {
    const std::string target = path + ".broken" + (n == 0 ? std::string() : "." + std::to_string(n));
    if (rename_no_replace(path, target) == 0) {
      console_line(log_files(), "[Json] " + path + " could not be read — kept as " + target);
      if (moved_to) *moved_to = target;
      return true;
    }
    if (errno != EEXIST) break;
  }
  console_line(log_files(), "[Json] " + path + " could not be read and cannot be kept aside: " + errno_text(errno) +
                                " — not replaced");
  return false;
}

bool keep_aside_if_unreadable(const std::string& path, const JsonLimits& limits,
                              const std::function<bool(const Json&)>& usable) {
  const JsonFileRead r = read_json_file_checked(path, limits);
  if (r.missing()) return true;
  if (r.ok() && (!usable || usable(r.value))) return true;
  return keep_broken_aside(path);
}

std::string dump_json(const Json& j, const JsonWriteOptions& opt) {
  try {
    if (opt.indent >= 0) return j.dump(opt.indent, ' ', opt.ensure_ascii, Json::error_handler_t::replace);
    // Compact form: one space after each comma and colon (", " and ": ") outside strings.
    std::string compact = j.dump(-1, ' ', opt.ensure_ascii, Json::error_handler_t::replace);
    std::string out;
    out.reserve(compact.size() + compact.size() / 8);
    bool in_str = false, esc = false;
    for (char c : compact) {
      out += c;
      if (in_str) {
        if (esc)
          esc = false;
        else if (c == '\\')
          esc = true;
        else if (c == '"')
          in_str = false;
      } else if (c == '"') {
        in_str = true;
      } else if (c == ',' || c == ':') {
        out += ' ';
      }
    }
    return out;
  } catch (const std::exception&) {
    return "null";
  }
}

// The atomic write itself; write_file_atomic first lets a background write of the
// same file finish, the background writer calls this directly.
bool write_file_atomic_now(const std::string& path, const std::string& bytes, std::string* error) {
  auto fail = [error](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  QFileInfo info(QString::fromStdString(path));
  const QString folder = info.absolutePath();
  const std::string name = info.fileName().toStdString();
  if (name.empty() || name == "." || name == "..") return fail("not a file name: " + path);
  if (!QDir().mkpath(folder)) return fail("cannot create folder " + folder.toStdString());
  const std::string dir = folder.toStdString();
  const std::string target = dir + "/" + name;

  // The new file takes the permissions of the file it replaces; a link or a new
  // name gets the usual ones (the process's umask applies at creation).
  struct stat old {};
  const bool keep_mode = ::lstat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode);

  // A fresh name in the same folder, created exclusively: O_EXCL fails on anything
  // already there, a link included, so nothing is ever written through a link.
  std::string tmp;
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    char suffix[32];
    std::snprintf(suffix, sizeof suffix, ".%016llx",
                  static_cast<unsigned long long>(QRandomGenerator::global()->generate64()));
    tmp = dir + "/." + name + suffix + std::string(TEMP_FILE_SUFFIX);
    fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) return fail("cannot create " + tmp + ": " + errno_text(errno));
  }
  if (fd < 0) return fail("cannot create a temporary file in " + dir);

  auto abandon = [&](const std::string& why) {
    if (fd >= 0) ::close(fd);
    ::unlink(tmp.c_str());
    return fail(why);
  };
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return abandon("cannot write " + tmp + ": " + errno_text(errno));
    }
    done += static_cast<size_t>(n);
  }
  if (keep_mode && ::fchmod(fd, old.st_mode & 07777) != 0)
    return abandon("cannot set the permissions of " + tmp + ": " + errno_text(errno));
  if (::fsync(fd) != 0) return abandon("cannot flush " + tmp + ": " + errno_text(errno));
  const int fd_done = fd;
  fd = -1;
  if (::close(fd_done) != 0) return abandon("cannot write " + tmp + ": " + errno_text(errno));
  // rename() replaces the name itself: a link there is replaced, its target untouched.
  if (::rename(tmp.c_str(), target.c_str()) != 0) return abandon("cannot replace " + target + ": " + errno_text(errno));
  // The new name lasts a power cut only once the folder itself is flushed.
  const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return true;
}

namespace {

bool all_of_class(std::string_view s, int (*is_class)(int)) {
  return std::all_of(s.begin(), s.end(), [is_class](char c) { return is_class(static_cast<unsigned char>(c)) != 0; });
}

// The temporary names of write_file_atomic, and only those: a dot, the target's
// name, a dot, 16 hex digits and the writer's own ending.
bool is_own_temp_name(std::string_view n) {
  constexpr size_t kHex = 16;
  if (!n.ends_with(TEMP_FILE_SUFFIX) || n.front() != '.') return false;
  const std::string_view head = n.substr(0, n.size() - TEMP_FILE_SUFFIX.size());
  if (head.size() < 1 + 1 + 1 + kHex) return false;  // ".", a name, ".", the digits
  return all_of_class(head.substr(head.size() - kHex), ::isxdigit) && head[head.size() - kHex - 1] == '.';
}

}  // namespace

int create_temp_beside(const std::string& target, std::string& tmp_path, std::string* error) {
  const QFileInfo info(QString::fromStdString(target));
  const std::string dir = info.absolutePath().toStdString();
  const std::string name = info.fileName().toStdString();
  int last = EEXIST;
  for (int attempt = 0; attempt < 100; ++attempt) {
    char suffix[32];
    std::snprintf(suffix, sizeof suffix, ".%016llx",
                  static_cast<unsigned long long>(QRandomGenerator::global()->generate64()));
    tmp_path = dir + "/." + name + suffix + std::string(TEMP_FILE_SUFFIX);
    const int fd = ::open(tmp_path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd >= 0) return fd;
    last = errno;
    if (last != EEXIST) break;
  }
  if (error) *error = "cannot create a temporary file in " + dir + ": " + errno_text(last);
  tmp_path.clear();
  return -1;
}

int remove_stale_temp_files(const std::string& dir, int64_t min_age_seconds) {
  DIR* d = ::opendir(dir.c_str());
  if (!d) return 0;
  const time_t now = ::time(nullptr);
  int removed = 0;
  while (const dirent* e = ::readdir(d)) {
    const std::string_view name = e->d_name;
    if (!is_own_temp_name(name)) continue;
    struct stat st {};
    if (::fstatat(::dirfd(d), e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode)) continue;
    if (now - st.st_mtime < min_age_seconds) continue;  // a write may still be running
    if (::unlinkat(::dirfd(d), e->d_name, 0) != 0) continue;
    console_line(log_files(), "[Json] " + dir + "/" + e->d_name + " left by an interrupted write — removed");
    ++removed;
  }
  ::closedir(d);
  return removed;
}

bool write_file_atomic(const std::string& path, const std::string& bytes, std::string* error) {
  // A newer content never goes under an older one still on its way.
  if (background_writes_on()) finish_background_writes(path);
  return write_file_atomic_now(path, bytes, error);
}

bool write_json_file(const std::string& path, const Json& j, const JsonWriteOptions& opt, std::string* error) {
  if (WritesBehind::active() && background_writes_on()) {
    write_file_behind(path, dump_json(j, opt));
    return true;
  }
  return write_file_atomic(path, dump_json(j, opt), error);
}

bool write_json_file(const std::string& path, Json&& j, const JsonWriteOptions& opt, std::string* error) {
  if (WritesBehind::active() && background_writes_on()) {
    // Turned into text on the writer thread as well.
    auto doc = std::make_shared<Json>(std::move(j));
    write_file_behind(path, [doc, opt] { return dump_json(*doc, opt); });
    return true;
  }
  return write_file_atomic(path, dump_json(j, opt), error);
}

double to_number(const Json& v, double def) {
  double x = def;
  if (v.is_number()) {
    x = v.get<double>();
  } else if (v.is_string()) {
    // Read without the system locale: a German or Turkish system must not turn
    // "1499.5" into 0 because it expects a decimal comma. Leading blanks and a plus
    // sign are allowed, as before; nothing may follow the number.
    std::string_view s = v.get_ref<const std::string&>();
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    if (s.size() > 1 && s.front() == '+' && s[1] != '-') s.remove_prefix(1);
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), x);
    if (ec != std::errc() || end != s.data() + s.size()) return def;
  } else {
    return def;
  }
  return std::isfinite(x) ? x : def;
}

std::optional<std::string> jopt_str(const Json& obj, const char* key) {
  if (obj.is_object())
    if (auto it = obj.find(key); it != obj.end() && it->is_string()) return it->get<std::string>();
  return std::nullopt;
}

bool jhas_number(const Json& obj, const char* key) {
  if (!obj.is_object()) return false;
  auto it = obj.find(key);
  return it != obj.end() && it->is_number();
}

double jdouble(const Json& obj, const char* key, double def) {
  if (!obj.is_object()) return def;
  auto it = obj.find(key);
  if (it == obj.end() || !it->is_number()) return def;
  double x = it->get<double>();
  return std::isfinite(x) ? x : def;
}

int64_t jint(const Json& obj, const char* key, int64_t def) {
  if (!obj.is_object()) return def;
  auto it = obj.find(key);
  if (it == obj.end() || !it->is_number()) return def;
  // An unsigned number above the signed range is as unusable as an out-of-range float.
  if (it->is_number_unsigned())
    return it->get<uint64_t>() > static_cast<uint64_t>(INT64_MAX) ? def : static_cast<int64_t>(it->get<uint64_t>());
  if (it->is_number_integer()) return it->get<int64_t>();
  double x = it->get<double>();
  if (!std::isfinite(x) || std::fabs(x) > 9.0e18) return def;
  return static_cast<int64_t>(std::trunc(x));
}

bool jbool(const Json& obj, const char* key, bool def) {
  if (!obj.is_object()) return def;
  auto it = obj.find(key);
  if (it == obj.end() || !it->is_boolean()) return def;
  return it->get<bool>();
}

std::string jstr(const Json& obj, const char* key, const std::string& def) {
  if (!obj.is_object()) return def;
  auto it = obj.find(key);
  if (it == obj.end() || !it->is_string()) return def;
  return it->get<std::string>();
}

const Json& jobj(const Json& obj, const char* key) {
  static const Json empty = Json::object();
  if (!obj.is_object()) return empty;
  auto it = obj.find(key);
  if (it == obj.end() || !it->is_object()) return empty;
  return *it;
}

const Json& jarr(const Json& obj, const char* key) {
  static const Json empty = Json::array();
  if (!obj.is_object()) return empty;
  auto it = obj.find(key);
  if (it == obj.end() || !it->is_array()) return empty;
  return *it;
}

}  // namespace mv
