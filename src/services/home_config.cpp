/*
 * Reads and writes the small files beside the saves and formats crash log entries. The two JSON
 * files are changed as a whole: keep_aside_if_unreadable looks at the old file first, then the
 * object is read, changed and written back, so keys this code does not know survive. The crash log
 * is only appended to.
 */
#include "services/home_config.h"

#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <ctime>

#include "base/paths.h"

namespace mv {

std::string home_config_path() { return home_path(".morvane_config.json"); }

bool home_config_flag(const std::string& key) {
  const Json cfg = read_json_file(home_config_path(), Json::object());
  return cfg.is_object() && jbool(cfg, key.c_str(), false);
}

// The merge goes one level deep: {"a":{"x":1}} updated with {"a":{"y":2}} ends as {"a":{"y":2}}.
bool update_home_config(const Json& keys) {
  const std::string path = home_config_path();
  // A file that cannot be read is kept aside, never overwritten: what it held stays.
  if (!keep_aside_if_unreadable(path, {}, [](const Json& j) { return j.is_object(); })) return false;
  Json cfg = read_json_file(path, Json::object());
  if (!cfg.is_object()) cfg = Json::object();
  if (keys.is_object())
    for (auto it = keys.begin(); it != keys.end(); ++it) cfg[it.key()] = it.value();
  return write_json_file(path, cfg);
}

std::string display_settings_path() { return userdata_path("settings.json"); }

bool read_fullscreen_setting() {
  const Json s = read_json_file(display_settings_path(), Json());
  return s.is_object() && jbool(s, "fullscreen", false);
}

bool write_fullscreen_setting(bool fullscreen) {
  const std::string path = display_settings_path();  // creates the user-data directory
  // Has to come before the read: the fallback there is an empty object, and writing that back
  // would lose the other settings.
  if (!keep_aside_if_unreadable(path, {}, [](const Json& j) { return j.is_object(); })) return false;
  Json s = read_json_file(path, Json::object());
  if (!s.is_object()) s = Json::object();
  s["fullscreen"] = fullscreen;
  JsonWriteOptions opt;
  opt.indent = -1;
  opt.ensure_ascii = true;
  return write_json_file(path, s, opt);
}

std::string crash_log_path() { return home_path("morvanedyn_crash.log"); }

std::string crash_entry_header(std::chrono::system_clock::time_point when) {
  using namespace std::chrono;
  const auto secs = time_point_cast<seconds>(when);
  const auto micros = duration_cast<microseconds>(when - secs).count();
  const std::time_t tt = system_clock::to_time_t(secs);
  std::tm tm{};
  localtime_r(&tt, &tm);
  char buf[64];
  std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &tm);
  std::string out = "\n=== CRASH ";
  out += buf;
  if (micros > 0) {
    char frac[32];
    // Padded to six digits: 42 microseconds give ".000042", where an unpadded ".42" would read as
    // 420000.
    std::snprintf(frac, sizeof frac, ".%06lld", static_cast<long long>(micros));
    out += frac;
  }
  out += " ===\n";
  return out;
}

bool append_crash_entry(const std::string& trace) {
  QFile f(QString::fromStdString(crash_log_path()));
  if (!f.open(QIODevice::WriteOnly | QIODevice::Append)) return false;
  std::string entry = crash_entry_header(std::chrono::system_clock::now()) + trace;
  // The header starts with a line break, so a closed last line leaves a blank line between
  // entries.
  if (entry.empty() || entry.back() != '\n') entry += '\n';
  const qint64 n = f.write(entry.data(), static_cast<qint64>(entry.size()));
  // A short write counts as a failure too.
  return n == static_cast<qint64>(entry.size());
}

}  // namespace mv
