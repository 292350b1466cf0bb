#include "systems/editor/asset_slots.h"

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImageReader>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <set>

#include "base/format.h"
#include "base/json_bounds.h"
#include "base/json_io.h"
#include "base/lang.h"
#include "base/paths.h"
#include "base/text.h"

namespace mv {

namespace fs = std::filesystem;

namespace {

bool is_regular(const std::string& path) {
  std::error_code ec;
  return !path.empty() && fs::is_regular_file(path, ec);
}

AssetOpResult failed(std::string why) { return {false, std::move(why)}; }

std::optional<std::string>& converter_override() {
  static std::optional<std::string> o;
  return o;
}

std::mutex& claims_mutex() {
  static std::mutex m;
  return m;
}
std::set<std::string>& claims() {
  static std::set<std::string> s;
  return s;
}

// ffmpeg reads a name with a colon as a protocol ("concat:", "http:"); the file
// protocol and an absolute path keep every name a plain file.
std::string file_url(const std::string& path) {
  std::error_code ec;
  const fs::path abs = fs::absolute(path, ec);
  return "file:" + (ec ? path : abs.string());
}

// "HH:MM:SS.xx" after `tag` in ffmpeg's output, in seconds; the last one when `last`.
std::optional<double> time_after(const QString& text, const QString& tag, bool last) {
  thread_local const QRegularExpression re(R"((\d+):(\d\d):(\d\d(?:\.\d+)?))");
  const qsizetype at = last ? text.lastIndexOf(tag) : text.indexOf(tag);
  if (at < 0) return std::nullopt;
  const auto m =
      re.match(text, at + tag.size(), QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption);
  if (!m.hasMatch()) return std::nullopt;
  return m.captured(1).toDouble() * 3600 + m.captured(2).toDouble() * 60 + m.captured(3).toDouble();
}

struct RunResult {
  bool started = false;
  bool finished = false;  // ended on its own (not killed)
  bool timed_out = false;
  bool cancelled = false;
  int exit_code = -1;
  std::string error_output;
  std::string start_error;
};

// Runs the program with its argument list, no shell, on this thread; stops it when
// `cancel` is set or the time is up. `on_output` sees ffmpeg's error output so far.
// `pass_fd` (>= 0) is an open file the child inherits under the same number.
RunResult run_child(const std::string& program, const std::vector<std::string>& args, const std::atomic<bool>& cancel,
                    int timeout_ms, const std::function<void(const QString&)>& on_output = {}, int pass_fd = -1) {
  RunResult r;
  QProcess p;
  QStringList list;
  for (const std::string& a : args) list << QString::fromStdString(a);
  p.setProcessChannelMode(QProcess::SeparateChannels);
  p.setStandardOutputFile(QProcess::nullDevice());
  // The child ends with the game: a killed game must not leave ffmpeg writing on.
  // The signal comes when the thread that started it ends, and this thread waits for
  // the child. A game that died before the child got this far ends it at once.
  const pid_t parent = ::getpid();
  p.setChildProcessModifier([parent, pass_fd] {
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (::getppid() != parent) ::_exit(127);
    // Only the child's copy loses close-on-exec: no other program the game starts
    // meanwhile gets the file.
    if (pass_fd >= 0) ::fcntl(pass_fd, F_SETFD, 0);
  });
  p.start(QString::fromStdString(program), list, QIODevice::ReadWrite);
  if (!p.waitForStarted(10000)) {
    r.start_error = p.errorString().toStdString();
    return r;
  }
  r.started = true;
  p.closeWriteChannel();  // ffmpeg reads no keys from us
  QByteArray err;
  QElapsedTimer clock;
  clock.start();
  while (!p.waitForFinished(100)) {
    err += p.readAllStandardError();
    // Only the tail is ever shown; keep the buffer small on long runs.
    if (err.size() > 65536) err = err.right(32768);
    if (on_output) on_output(QString::fromUtf8(err.right(4096)));
    if (cancel.load()) {
      r.cancelled = true;
    } else if (clock.elapsed() > timeout_ms) {
      r.timed_out = true;
    } else if (p.state() != QProcess::NotRunning) {
      continue;
    } else {
      break;
    }
    p.kill();
    p.waitForFinished(5000);
    return r;
  }
  err += p.readAllStandardError();
  r.finished = p.exitStatus() == QProcess::NormalExit;
  r.exit_code = p.exitCode();
  r.error_output = err.toStdString();
  return r;
}

void remove_quietly(const std::string& path) {
  std::error_code ec;
  fs::remove(path, ec);
}

}  // namespace

const std::vector<AssetSlot>& asset_slots() {
  static const std::vector<AssetSlot> table = [] {
    std::vector<AssetSlot> v;
    for (int i = 0; i < 5; ++i)
      v.push_back(
          {"studio_" + std::to_string(i) + ".png", AssetKind::Picture, i,
           i < 2 ? "asset_studio_" + std::to_string(i) + "_title" : "ed_asset_studio_" + std::to_string(i) + "_title",
           i < 2 ? "asset_studio_" + std::to_string(i) + "_desc" : "ed_asset_studio_" + std::to_string(i) + "_desc"});
    for (int i = 0; i < 5; ++i)
      v.push_back({"venue_" + std::to_string(i) + ".mp4", AssetKind::Video, i,
                   "asset_venue_" + std::to_string(i) + "_title",
                   i == 0 ? "asset_venue_0_desc" : "ed_asset_venue_" + std::to_string(i) + "_desc"});
    return v;
  }();
  return table;
}

const AssetSlot* find_asset_slot(const std::string& file) {
  for (const AssetSlot& s : asset_slots())
    if (s.file == file) return &s;
  return nullptr;
}

std::string user_asset_path(const std::string& file, const std::string& user_dir) {
  return (fs::path(user_dir) / file).string();
}

std::string shown_asset_path(const std::string& file, const std::string& user_dir, const std::string& assets_dir) {
  if (!user_dir.empty()) {
    const std::string own = user_asset_path(file, user_dir);
    if (is_regular(own)) return own;
  }
  const std::string shipped = (fs::path(assets_dir) / file).string();
  return is_regular(shipped) ? shipped : std::string{};
}

double size_mb(int64_t bytes) { return static_cast<double>(bytes) / 1048576.0; }

std::string size_mb_text(int64_t bytes) { return fmt_decimal(size_mb(bytes), 1); }

std::string size_text(int64_t bytes) {
  if (bytes >= 1048576) return size_mb_text(bytes) + " MB";
  const int64_t kb = bytes <= 0 ? 0 : std::max<int64_t>(1, (bytes + 512) / 1024);
  return fmt_count(kb) + " KB";
}

std::string video_size_verdict_key(int64_t bytes) {
  if (bytes > VIDEO_TOO_BIG_BYTES) return "ed_asset_too_big";
  if (bytes > VIDEO_ADVISE_BYTES) return "ed_asset_convert_advised";
  return "asset_optimized";
}

bool asks_to_convert(int64_t bytes, bool has_converter) { return has_converter && bytes > VIDEO_ADVISE_BYTES; }

// ---- converter

void set_converter_override(std::optional<std::string> path) { converter_override() = std::move(path); }

std::optional<Converter> find_converter() {
  if (const auto& o = converter_override()) {
    if (o->empty()) return std::nullopt;
    return Converter{*o, "ed_asset_ffmpeg_system"};
  }
  const QString found = QStandardPaths::findExecutable("ffmpeg");
  if (!found.isEmpty()) return Converter{found.toStdString(), "ed_asset_ffmpeg_system"};
  const std::string shipped = (fs::path(program_dir()) / "ffmpeg").string();
  if (is_regular(shipped) && ::access(shipped.c_str(), X_OK) == 0) return Converter{shipped, "ed_asset_ffmpeg_program"};
  return std::nullopt;
}

std::string old_converting_path(const std::string& target) { return target + ".converting.mp4"; }

std::string inherited_file_path(int fd) { return "/dev/fd/" + std::to_string(fd); }

std::vector<std::string> convert_args(const std::string& source, const std::string& temp_out) {
  // "-y" leads: after the output name ffmpeg may ignore it as a trailing option.
  std::vector<std::string> args{"-y",
                                "-i",
                                file_url(source),
                                "-vf",
                                "scale=1280:720:force_original_aspect_ratio=increase,crop=1280:720",
                                "-c:v",
                                "libx264",
                                "-preset",
                                "fast",
                                "-crf",
                                "26",
                                "-maxrate",
                                "4M",
                                "-bufsize",
                                "8M",
                                "-an",
                                "-map_metadata",
                                "-1",
                                "-map",
                                "0:v:0",
                                "-movflags",
                                "+faststart",
                                "-f",
                                "mp4",
                                file_url(temp_out)};
  // No banner, and each message line tagged with its level: a failure's reason stands
  // out from the statistics printed after it.
  args.insert(args.begin() + 1, {"-hide_banner", "-loglevel", "level+info"});
  return args;
}

std::vector<std::string> thumbnail_args(const std::string& video, const std::string& temp_jpg) {
  // The output's name tells ffmpeg nothing (an open file passed by number): the picture
  // is named as one JPEG frame, written once.
  return {"-y",
          "-i",
          file_url(video),
          "-ss",
          "00:00:02",
          "-vframes",
          "1",
          "-vf",
          "scale=120:68:force_original_aspect_ratio=increase,crop=120:68",
          "-q:v",
          "3",
          "-f",
          "image2",
          "-update",
          "1",
          file_url(temp_jpg)};
}

std::string last_chars(const std::string& bytes, size_t n) {
  // Decode, dropping what is no UTF-8, then count characters (code points).
  std::u32string chars;
  size_t i = 0;
  while (i < bytes.size()) {
    const auto c = static_cast<unsigned char>(bytes[i]);
    int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (len == 0 || i + len > bytes.size()) {
      ++i;
      continue;
    }
    char32_t cp = len == 1 ? c : c & (0xFF >> (len + 1));
    bool ok = true;
    for (int k = 1; k < len; ++k) {
      const auto cc = static_cast<unsigned char>(bytes[i + k]);
      if ((cc >> 6) != 2) {
        ok = false;
        break;
      }
      cp = (cp << 6) | (cc & 0x3F);
    }
    if (!ok) {
      ++i;
      continue;
    }
    chars.push_back(cp);
    i += len;
  }
  if (chars.size() > n) chars.erase(0, chars.size() - n);
  std::string out;
  for (char32_t cp : chars) append_utf8(out, cp);
  return out;
}

// ---- the player's files

AssetOpResult copy_file_atomic(const std::string& source, const std::string& target) {
  std::string why;
  const int in = open_regular_file(source, &why);
  if (in < 0) return failed(why);
  struct stat st {};
  ::fstat(in, &st);
  const fs::path tp(target);
  std::error_code ec;
  fs::create_directories(tp.parent_path(), ec);
  std::string tmp;
  int out = -1;
  for (int attempt = 0; attempt < 100 && out < 0; ++attempt) {
    char suffix[32];
    std::snprintf(suffix, sizeof suffix, ".%016llx",
                  static_cast<unsigned long long>(QRandomGenerator::global()->generate64()));
    tmp = (tp.parent_path() / ("." + tp.filename().string() + suffix + ".morvane-tmp")).string();
    out = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (out < 0 && errno != EEXIST) break;
  }
  if (out < 0) {
    ::close(in);
    return failed("cannot create a file in " + tp.parent_path().string() + ": " + std::strerror(errno));
  }
  auto abandon = [&](const std::string& reason) {
    ::close(in);
    if (out >= 0) ::close(out);
    ::unlink(tmp.c_str());
    return failed(reason);
  };
  char buf[1 << 16];
  for (;;) {
    const ssize_t n = ::read(in, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return abandon("cannot read " + source + ": " + std::strerror(errno));
    if (n == 0) break;
    ssize_t done = 0;
    while (done < n) {
      const ssize_t w = ::write(out, buf + done, static_cast<size_t>(n - done));
      if (w < 0 && errno == EINTR) continue;
      if (w < 0) return abandon("cannot write " + tmp + ": " + std::strerror(errno));
      done += w;
    }
  }
  // The copy keeps the source's times, as a file manager's copy does.
  const struct timespec times[2] = {st.st_atim, st.st_mtim};
  ::futimens(out, times);
  if (::fsync(out) != 0) return abandon("cannot flush " + tmp + ": " + std::strerror(errno));
  const int closing = out;
  out = -1;
  if (::close(closing) != 0) return abandon("cannot write " + tmp + ": " + std::strerror(errno));
  ::close(in);
  if (::rename(tmp.c_str(), target.c_str()) != 0) {
    const std::string reason = "cannot replace " + target + ": " + std::strerror(errno);
    ::unlink(tmp.c_str());
    return failed(reason);
  }
  return {true, {}};
}

AssetOpResult check_picture_bytes(const std::string& bytes, const std::string& name) {
  if (static_cast<int64_t>(bytes.size()) > PICTURE_MAX_BYTES)
    return failed("the picture is larger than " + size_mb_text(PICTURE_MAX_BYTES) + " MB");
  QByteArray data = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  const QSize size = reader.size();
  if (!reader.canRead() || !size.isValid()) return failed("not a readable picture: " + name);
  if (size.width() > PICTURE_MAX_SIDE || size.height() > PICTURE_MAX_SIDE)
    return failed("the picture is larger than " + std::to_string(PICTURE_MAX_SIDE) + " pixels a side");
  if (int64_t{size.width()} * size.height() > PICTURE_MAX_PIXELS)
    return failed("the picture has more than " + fmt_count(PICTURE_MAX_PIXELS) + " pixels");
  const QImage img = reader.read();
  if (img.isNull()) return failed("not a readable picture: " + name);
  return {true, {}};
}

AssetOpResult import_picture(const std::string& source, const AssetSlot& slot, const std::string& user_dir) {
  if (slot.kind != AssetKind::Picture) return failed("not a picture slot");
  const QFileInfo info(QString::fromStdString(source));
  if (!info.isFile()) return failed("not a file: " + source);
  if (info.size() > PICTURE_MAX_BYTES)
    return failed("the picture is larger than " + size_mb_text(PICTURE_MAX_BYTES) + " MB");
  // Read once into memory, check that copy and write that copy: what is checked is
  // what is stored.
  std::string bytes;
  if (!read_file(source, bytes)) return failed("cannot read " + source);
  if (AssetOpResult checked = check_picture_bytes(bytes, info.fileName().toStdString()); !checked.ok) return checked;
  std::string error;
  const std::string target = user_asset_path(slot.file, user_dir);
  if (!write_file_atomic(target, bytes, &error)) return failed(error);
  // The copy keeps the source's modification time.
  struct stat st {};
  if (::stat(source.c_str(), &st) == 0) {
    const struct timespec times[2] = {{0, UTIME_OMIT}, st.st_mtim};
    ::utimensat(AT_FDCWD, target.c_str(), times, AT_SYMLINK_NOFOLLOW);
  }
  return {true, {}};
}

AssetOpResult import_video_copy(const std::string& source, const AssetSlot& slot, const std::string& user_dir) {
  if (slot.kind != AssetKind::Video) return failed("not a video slot");
  return copy_file_atomic(source, user_asset_path(slot.file, user_dir));
}

AssetOpResult delete_user_asset(const AssetSlot& slot, const std::string& user_dir) {
  const std::string path = user_asset_path(slot.file, user_dir);
  std::error_code ec;
  const auto st = fs::symlink_status(path, ec);
  if (ec || st.type() == fs::file_type::not_found) return {true, {}};
  if (st.type() == fs::file_type::directory) return failed("not a file: " + path);
  if (!fs::remove(path, ec) || ec) return failed(ec ? ec.message() : "cannot remove " + path);
  return {true, {}};
}

// ---- child processes

bool claim_asset_slot(const std::string& file) {
  std::lock_guard<std::mutex> lock(claims_mutex());
  return claims().insert(file).second;
}

void release_asset_slot(const std::string& file) {
  std::lock_guard<std::mutex> lock(claims_mutex());
  claims().erase(file);
}

bool asset_slot_busy(const std::string& file) {
  std::lock_guard<std::mutex> lock(claims_mutex());
  return claims().count(file) > 0;
}

namespace {

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

// A line's level tag ("[error] ", after an optional "[context @ 0x...] ") and the text
// after it; no tag: empty level, the whole line.
std::pair<std::string_view, std::string_view> split_level(std::string_view line) {
  if (line.starts_with('[')) {
    const size_t close = line.find("] ");
    if (close != std::string_view::npos && line.substr(0, close).find(" @ ") != std::string_view::npos)
      line = trimmed(line.substr(close + 2));
  }
  for (std::string_view level : {"panic", "fatal", "error", "warning", "info", "verbose", "debug", "trace"}) {
    const std::string tag = "[" + std::string(level) + "]";
    if (line.starts_with(tag)) return {level, trimmed(line.substr(tag.size()))};
  }
  return {{}, line};
}

// ffmpeg's running figures ("frame= 25 fps= ... time=00:00:01.00 ...") and its closing
// sums: what it did, never why it stopped.
bool is_statistics(std::string_view line) {
  return (line.find("time=") != std::string_view::npos &&
          (line.starts_with("frame=") || line.starts_with("size=") || line.find("Lsize=") != std::string_view::npos)) ||
         (line.starts_with("video:") && line.find("muxing overhead") != std::string_view::npos) ||
         line.starts_with("Last message repeated") || line == "Conversion failed!";
}

}  // namespace

std::string converter_failure_reason(const std::string& output, int exit_code) {
  std::vector<std::string_view> lines;
  std::string_view rest = output;
  while (!rest.empty()) {
    const size_t end = rest.find_first_of("\r\n");
    const std::string_view line = trimmed(rest.substr(0, end));
    if (!line.empty()) lines.push_back(line);
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
  // The last line at an error level, else the last warning, else (a converter without
  // level tags) the last line that is no statistics.
  std::string_view warning, plain;
  for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
    const auto [level, text] = split_level(*it);
    if (text.empty()) continue;
    if (level == "error" || level == "fatal" || level == "panic")
      return last_chars(std::string(text), CONVERT_ERROR_CHARS);
    if (level == "warning" && warning.empty()) warning = text;
    if (level.empty() && plain.empty() && !is_statistics(text)) plain = text;
  }
  const std::string_view reason = !warning.empty() ? warning : plain;
  return last_chars(reason.empty() ? "ffmpeg exit " + std::to_string(exit_code) : std::string(reason),
                    CONVERT_ERROR_CHARS);
}

ConvertOutcome run_conversion(const std::string& ffmpeg, const std::string& source, const std::string& target,
                              const std::atomic<bool>& cancel, const std::function<void(int)>& progress,
                              int timeout_ms) {
  ConvertOutcome out;
  std::error_code ec;
  fs::create_directories(fs::path(target).parent_path(), ec);
  // The output's file is made here, fresh and exclusively (never through a link at its
  // name), and stays open: ffmpeg gets the open file itself (/dev/fd/N), not its name,
  // so whatever is put at that name meanwhile is never written. The file takes the
  // target's place only while the name still holds it.
  std::string tmp, why;
  const int fd = create_temp_beside(target, tmp, &why);
  if (fd < 0) {
    out.error = last_chars(why, CONVERT_ERROR_CHARS);
    return out;
  }
  struct stat made {};
  ::fstat(fd, &made);
  auto name_still_ours = [&] {
    struct stat now {};
    return ::lstat(tmp.c_str(), &now) == 0 && S_ISREG(now.st_mode) && now.st_ino == made.st_ino &&
           now.st_dev == made.st_dev;
  };
  auto written = [&] {
    struct stat now {};
    return ::fstat(fd, &now) == 0 && now.st_size > 0;
  };
  std::optional<double> duration;
  int last_percent = -1;
  auto on_output = [&](const QString& text) {
    if (!progress) return;
    if (!duration) duration = time_after(text, "Duration: ", false);
    if (!duration || *duration <= 0) return;
    const auto at = time_after(text, "time=", true);
    if (!at) return;
    const int percent = std::clamp(static_cast<int>(*at / *duration * 100.0), 0, 100);
    if (percent != last_percent) progress(last_percent = percent);
  };
  const std::string out_path = inherited_file_path(fd);
  const RunResult r = run_child(ffmpeg, convert_args(source, out_path), cancel, timeout_ms, on_output, fd);
  if (r.cancelled) {
    out.cancelled = true;
    out.error = t("ed_asset_cancelled");
  } else if (r.timed_out) {
    out.error = t("ed_asset_timeout");
  } else if (!r.started) {
    out.error = last_chars(r.start_error, CONVERT_ERROR_CHARS);
  } else if (!r.finished || r.exit_code != 0) {
    // The reason names the files by their names, not by the paths ffmpeg was given.
    std::string text = r.error_output;
    for (const auto& [from, to] : {std::pair{file_url(source), fs::path(source).filename().string()},
                                   std::pair{file_url(out_path), fs::path(target).filename().string()}}) {
      for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    }
    out.error = converter_failure_reason(text, r.exit_code);
  } else if (!name_still_ours()) {
    out.error = last_chars(t("ed_asset_convert_replaced"), CONVERT_ERROR_CHARS);
  } else if (!written()) {
    out.error = last_chars(t("ed_asset_convert_empty"), CONVERT_ERROR_CHARS);
  } else if (::rename(tmp.c_str(), target.c_str()) == 0) {
    // rename() puts the new file in the target's place in one step: there is never a
    // moment without a target.
    ::close(fd);
    out.success = true;
    out.bytes = static_cast<int64_t>(fs::file_size(target, ec));
    return out;
  } else {
    out.error = last_chars(std::string("cannot replace the target: ") + std::strerror(errno), CONVERT_ERROR_CHARS);
  }
  ::close(fd);
  // Whatever is at the temporary name goes: removing a link never touches its target.
  remove_quietly(tmp);
  return out;
}

std::optional<std::string> run_thumbnail(const std::string& ffmpeg, const std::string& video,
                                         const std::atomic<bool>& cancel, int timeout_ms) {
  // A fresh file in the temporary folder, made exclusively (never through a link at its
  // name; where the system can, without a name at all) and kept open: ffmpeg writes into
  // the open file (/dev/fd/N) and the picture is read back from it, so a link put at
  // the name meanwhile is neither written through nor read. The object removes the file
  // when it goes, whatever ffmpeg did.
  QTemporaryFile tmp(QDir::tempPath() + "/morvane_thumb_XXXXXX.jpg");
  if (!tmp.open()) return std::nullopt;
  const int fd = tmp.handle();
  const RunResult r = run_child(ffmpeg, thumbnail_args(video, inherited_file_path(fd)), cancel, timeout_ms, {}, fd);
  if (!r.finished || r.exit_code != 0) return std::nullopt;
  // A thumbnail of 120 x 68 pixels is a few kilobytes; anything larger is no thumbnail.
  constexpr int64_t kMaxThumbnailBytes = 4LL * 1048576;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size <= 0 || st.st_size > kMaxThumbnailBytes)
    return std::nullopt;
  std::string bytes(static_cast<size_t>(st.st_size), '\0');
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::pread(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  if (done == 0) return std::nullopt;
  bytes.resize(done);
  return bytes;
}

}  // namespace mv
