// Shared pieces of the save files: the folder, the names, the value sanitiser,
// the cleaning of record lists and the repair of loaded records.
#include <QDir>
#include <QFileInfo>
#include <QString>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <map>
#include <string_view>

#include "base/lang.h"
#include "base/names_by_length.h"
#include "base/paths.h"
#include "base/rng.h"
#include "base/text.h"
#include "data/entry_ranges.h"
#include "data/library_entry_saved.h"
#include "data/styles.h"
#include "systems/save/save_files.h"
#include "systems/save/save_internal.h"

namespace mv {

// ---------------------------------------------------------------- folder and names

std::string SAVE_DIR() { return home_path(".morvane_saves"); }

namespace {
// Megabytes as the messages show them, rounded up so a file just over the limit
// never reads as the limit itself.
int64_t megabytes(int64_t bytes) { return (std::max<int64_t>(0, bytes) + (int64_t{1} << 20) - 1) >> 20; }
}  // namespace

std::string load_failure_text(const std::string& path, SaveFault fault) {
  const QFileInfo info(QString::fromStdString(path));
  const std::string name = info.completeBaseName().toStdString();
  const std::string shown = utf8_left(name.empty() ? std::string("?") : name, 60);
  if (fault == SaveFault::TooLarge)
    return t("load_failed_too_large",
             {{"name", shown}, {"size", megabytes(info.size())}, {"max", megabytes(SAVE_FILE_MAX_BYTES)}});
  if (fault == SaveFault::Missing) return t("load_failed_missing", {{"name", shown}});
  return t(fault == SaveFault::Unreadable ? "load_failed_unreadable" : "load_failed_damaged", {{"name", shown}});
}

std::string save_too_large_text(const std::string& path, int64_t size) {
  return t("save_err_too_large", {{"path", path}, {"size", megabytes(size)}, {"max", megabytes(SAVE_FILE_MAX_BYTES)}});
}

void ensure_save_dir() {
  const QString dir = QString::fromStdString(SAVE_DIR());
  if (QFileInfo(dir).isDir()) return;
  // Only the folder itself is made: a missing home folder is an error, not
  // something to build.
  if (!QDir().mkdir(dir) && !QFileInfo(dir).isDir()) throw SaveError(t("save_err_folder", {{"path", SAVE_DIR()}}));
}

const std::vector<std::string>& TRACK_FIELDS() {
  static const std::vector<std::string> keys = {"id",    "bpm",    "have",   "hype",    "want",      "year",
                                                "catno", "genre",  "label",  "price",   "style",     "thumb",
                                                "title", "artist", "energy", "country", "cover_b64", "week_bought"};
  return keys;
}

std::string default_save_name() { return "Spielstand_" + save_detail::local_time("%Y%m%d_%H%M%S"); }

bool is_autosave_name(const std::string& name) { return starts_with(name, "AUTOSAVE"); }

std::string autosave_slot_name(int current_week) {
  const int slot = (((current_week - 1) % 10) + 10) % 10;
  char buf[16];
  std::snprintf(buf, sizeof buf, "AUTOSAVE_%02d", slot);
  return buf;
}

namespace {
// The longest start of `s` within `max_bytes` bytes that ends between two characters.
std::string utf8_left_bytes(std::string_view s, size_t max_bytes) {
  if (s.size() <= max_bytes) return std::string(s);
  size_t cut = max_bytes;
  while (cut > 0 && (static_cast<unsigned char>(s[cut]) & 0xC0) == 0x80) --cut;  // inside a character
  return std::string(s.substr(0, cut));
}
}  // namespace

std::string player_save_name(const std::string& player_name, int week) {
  const std::string suffix = "_W" + std::to_string(week);
  std::string base = player_name.empty() ? std::string("Spielstand") : player_name;
  base = utf8_left(base, 40 > utf8_length(suffix) ? 40 - utf8_length(suffix) : 0);
  base = utf8_left_bytes(base, kSaveNameMaxBytes - suffix.size());
  return base + suffix;
}

std::string clean_save_name(const std::string& name) {
  const QString in = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
  QString out;
  out.reserve(in.size());
  // Whole code points, so letters outside the basic plane stay letters.
  for (char32_t c : in.toUcs4()) {
    const bool keep = QChar::isLetterOrNumber(c) || c == U'_' || c == U'-' || c == U'.' || c == U' ';
    if (keep)
      out.append(QString::fromUcs4(&c, 1));
    else
      out.append(QLatin1Char('_'));
  }
  out = out.trimmed();
  // A leading dot would hide the file or, as "..", point out of the folder.
  while (!out.isEmpty() && (out.front() == QLatin1Char('.') || out.front() == QLatin1Char(' '))) out.remove(0, 1);
  out = out.trimmed();
  if (out.isEmpty()) return default_save_name();
  // "language.json" is the one file of the folder that is no save: the list skips it
  // and delete refuses it, so a save must never take that name.
  if (out.compare(QLatin1String("language"), Qt::CaseInsensitive) == 0) out.append(QLatin1Char('_'));
  // A file name holds 255 bytes: a long name of umlauts would make every save fail.
  return trim(utf8_left_bytes(out.toStdString(), kSaveNameMaxBytes));
}

bool delete_save(const std::string& path_or_name, std::string* error) {
  auto fail = [&](const std::string& msg) {
    if (error) *error = msg;
    return false;
  };
  const QString dir = QString::fromStdString(SAVE_DIR());
  const QString given = QString::fromStdString(path_or_name);
  // A bare file name means a file of the save folder.
  const QFileInfo info(given.contains(QLatin1Char('/')) ? given : dir + QLatin1Char('/') + given);
  const QString file_name = info.fileName();
  if (file_name.isEmpty() || file_name.startsWith(QLatin1Char('.')) || !file_name.endsWith(QLatin1String(".json")) ||
      file_name == QLatin1String("language.json"))
    return fail(t("save_err_delete_refused", {{"name", path_or_name}}));
  // The file's own folder, with links and "." / ".." resolved, must be the save folder.
  const QString parent = QFileInfo(info.absolutePath()).canonicalFilePath();
  const QString saves = QFileInfo(dir).canonicalFilePath();
  if (parent.isEmpty() || saves.isEmpty() || parent != saves)
    return fail(t("save_err_delete_refused", {{"name", path_or_name}}));
  const QString target = saves + QLatin1Char('/') + file_name;
  const QFileInfo target_info(target);
  if (!target_info.exists() && !target_info.isSymLink()) return fail(t("save_err_not_found", {{"name", path_or_name}}));
  if (target_info.isDir()) return fail(t("save_err_delete_refused", {{"name", path_or_name}}));
  // A link is removed itself; what it points to is never touched.
  if (!QFile::remove(target)) return fail(t("save_err_delete_failed", {{"name", path_or_name}}));
  return true;
}

namespace save_detail {

// ---------------------------------------------------------------- values

Json safe(const Json& value, int depth) {
  if (depth > SAFE_MAX_DEPTH) return Json();
  switch (value.type()) {
    case Json::value_t::array: {
      Json out = Json::array();
      for (const auto& v : value) out.push_back(safe(v, depth + 1));
      return out;
    }
    case Json::value_t::object: {
      Json out = Json::object();
      for (auto it = value.begin(); it != value.end(); ++it) out[it.key()] = safe(it.value(), depth + 1);
      return out;
    }
    case Json::value_t::binary:
    case Json::value_t::discarded:
      return Json();
    default:
      return value;
  }
}

bool safe_as_is(const Json& value, int depth) {
  if (depth > SAFE_MAX_DEPTH) return false;
  switch (value.type()) {
    case Json::value_t::array:
    case Json::value_t::object:
      for (const auto& v : value)
        if (!safe_as_is(v, depth + 1)) return false;
      return true;
    case Json::value_t::binary:
    case Json::value_t::discarded:
      return false;
    default:
      return true;
  }
}

Json safe(Json&& value, int depth) {
  if (safe_as_is(value, depth)) return std::move(value);
  return safe(static_cast<const Json&>(value), depth);
}

const std::vector<std::string>& DETAIL_FIELDS() {
  static const std::vector<std::string> keys = {"key", "quality", "track_type", "original_artist"};
  return keys;
}

namespace {
// Asked for every key of every library record a save writes or reads.
bool kept_key(std::string_view k, bool with_details) {
  static const NamesByLength base(TRACK_FIELDS());
  static const NamesByLength more(DETAIL_FIELDS());
  return base.has(k) || (with_details && more.has(k));
}
}  // namespace

Json clean_record(const Json& record, bool with_details) {
  Json out = Json::object();
  if (!record.is_object()) return out;
  for (auto it = record.begin(); it != record.end(); ++it)
    if (saved_scalar(it.value()) && kept_key(it.key(), with_details)) out[it.key()] = it.value();
  return out;
}

const EntryKeyFilter& saved_keys(bool with_details) {
  static const EntryKeyFilter base = [](std::string_view k) { return kept_key(k, false); };
  static const EntryKeyFilter details = [](std::string_view k) { return kept_key(k, true); };
  return with_details ? details : base;
}

Json clean_entry(const LibraryEntry& entry, bool with_details) {
  // Written with the texts a load would fill in, so that a loaded game saves the
  // same document again. Most records have them all and are not copied.
  if (needs_text_fill(entry)) {
    LibraryEntry filled = entry;
    fill_record_texts(filled);
    return library_entry_to_json_kept(filled, saved_keys(with_details));
  }
  return library_entry_to_json_kept(entry, saved_keys(with_details));
}

LibraryEntry saved_entry_from_json(const Json& record, bool with_details) {
  return library_entry_from_json_kept(record, saved_keys(with_details));
}

Json clean_tracks(const Json& list, bool with_details) {
  Json out = Json::array();
  if (!list.is_array()) return out;
  for (const auto& e : list)
    if (e.is_object()) out.push_back(clean_record(e, with_details));
  return out;
}

Json clean_mixtape(const Json& m) {
  Json out = Json::object();
  if (!m.is_object()) return out;
  out["name"] = m.contains("name") && m["name"].is_string() ? m["name"] : Json("?");
  out["week"] = m.contains("week") && m["week"].is_number() ? m["week"] : Json(0);
  out["quality"] = m.contains("quality") && m["quality"].is_object() ? safe(m["quality"], 2) : Json::object();
  out["tracklist"] = clean_tracks(m.contains("tracklist") ? m["tracklist"] : Json());
  return out;
}

// ---------------------------------------------------------------- record repair

namespace {
bool lacks(const std::optional<double>& v) { return !v || *v == 0.0; }
}  // namespace

bool needs_text_fill(const LibraryEntry& e) {
  for (const char* k : {"title", "artist", "style", "genre", "label", "year", "cover_b64"})
    if (!e.has_key(k)) return true;
  return !e.week_bought || *e.week_bought == 0;
}

void fill_record_texts(LibraryEntry& e) {
  if (!e.week_bought || *e.week_bought == 0) e.week_bought = 1;
  auto fill = [&](const char* key, std::string& field, const std::string& value) {
    if (e.has_key(key)) return;
    field = value;
    e.keep_key(key);
  };
  fill("title", e.title, "Unbekannt");
  fill("artist", e.artist, "Unknown");
  fill("style", e.style, e.has_key("genre") ? e.genre : std::string("Techno"));
  fill("genre", e.genre, e.style);
  fill("label", e.label, "");
  fill("year", e.year, "");
  fill("cover_b64", e.cover_b64, "");
}

void repair_library_entry(LibraryEntry& e) {
  const std::string style_now = e.style.empty() ? std::string("Techno") : e.style;
  const StyleFeel feel = style_feel(style_now);
  // A negative tempo, energy or hype is no value at all: it is drawn now, as a missing
  // one is, rather than held to 0 and drawn at the next load.
  for (std::optional<double>* v : {&e.bpm, &e.energy, &e.hype})
    if (*v && !(**v >= 0)) v->reset();
  if (lacks(e.bpm)) e.bpm = round_half_even(rng().uniform(feel.bpm_lo, feel.bpm_hi), 1);
  if (lacks(e.energy)) {
    const double hype = e.hype.value_or(0.5);
    e.energy = round_half_even(std::min(1.0, feel.energy_base + hype * 0.2 + rng().uniform(-0.1, 0.1)), 2);
  }
  if (lacks(e.hype)) e.hype = round_half_even(rng().uniform(0.4, 0.8), 2);
  // A price of 0 is a record the player got for free (a promo), not a missing price.
  if (!e.price || *e.price < 0) e.price = round_half_even(rng().uniform(7.99, 19.99), 2);
  // A tampered file cannot push hype, energy, tempo or price outside their ranges.
  hold_entry_ranges(e);
  fill_record_texts(e);
}

// ---------------------------------------------------------------- reading values

const Json* find_key(const Json& obj, const char* key) {
  if (!obj.is_object()) return nullptr;
  // A record's keys are read in the order a save writes them, so the look starts
  // after the key found last in the same map and goes round once: nearly every
  // key is the first one looked at. A map's keys are unique, so where the look
  // starts never changes what it finds; the library's own look compares the key
  // with every member before it, each time measuring both texts.
  thread_local const Json* last_map = nullptr;
  thread_local size_t next = 0;
  const auto& map = obj.get_ref<const Json::object_t&>();
  const auto* members = map.data();
  const size_t n = map.size();
  if (&obj != last_map || next >= n) next = 0;
  const std::string_view wanted(key);
  for (size_t k = 0, i = next; k < n; ++k, i = i + 1 == n ? 0 : i + 1) {
    const std::string& have = members[i].first;
    if (have.size() == wanted.size() && std::string_view(have) == wanted) {
      last_map = &obj;
      next = i + 1;
      return &members[i].second;
    }
  }
  return nullptr;
}

void missing(const std::string& where) { throw SaveError(t("save_err_missing", {{"key", where}})); }
void wrong_type(const std::string& where) { throw SaveError(t("save_err_wrong_type", {{"key", where}})); }

const Json& required(const Json& obj, const char* key, const std::string& where) {
  const Json* v = find_key(obj, key);
  if (!v) missing(where);
  return *v;
}

std::string required_str(const Json& obj, const char* key, const std::string& where) {
  const Json& v = required(obj, key, where);
  if (!v.is_string()) wrong_type(where);
  return v.get<std::string>();
}

double required_num(const Json& obj, const char* key, const std::string& where) {
  const Json& v = required(obj, key, where);
  if (!v.is_number()) wrong_type(where);
  const double x = v.get<double>();
  if (!std::isfinite(x)) wrong_type(where);
  return x;
}

int64_t required_int(const Json& obj, const char* key, const std::string& where, int64_t lo, int64_t hi) {
  const Json& v = required(obj, key, where);
  if (!v.is_number()) wrong_type(where);
  return clamp_int(obj, key, lo, lo, hi);
}

bool required_bool(const Json& obj, const char* key, const std::string& where) {
  const Json& v = required(obj, key, where);
  if (!v.is_boolean()) wrong_type(where);
  return v.get<bool>();
}

std::vector<std::string> string_list(const Json& v) {
  std::vector<std::string> out;
  if (v.is_array())
    for (const auto& e : v)
      if (e.is_string()) out.push_back(e.get<std::string>());
  return out;
}

std::set<std::string> string_set(const Json* v) {
  std::set<std::string> out;
  if (v && v->is_array())
    for (const auto& e : *v)
      if (e.is_string()) out.insert(e.get<std::string>());
  return out;
}

WeekPlan read_week_plan(const Json& v) {
  WeekPlan p = week_plan_from_json(v);
  for (int* h : {&p.djing, &p.production, &p.networking, &p.social, &p.business, &p.rest}) *h = std::clamp(*h, 0, 168);
  return p;
}

// ---------------------------------------------------------------- writing values

Json set_list(const std::set<std::string>& s) { return Json(std::vector<std::string>(s.begin(), s.end())); }

// ---------------------------------------------------------------- numbers and time

int64_t clamp_value(const Json& v, int64_t def, int64_t lo, int64_t hi) {
  if (!v.is_number()) return def;
  if (v.is_number_unsigned()) {
    const uint64_t u = v.get<uint64_t>();
    return u > static_cast<uint64_t>(hi) ? hi : std::max<int64_t>(lo, static_cast<int64_t>(u));
  }
  if (v.is_number_integer()) return std::clamp<int64_t>(v.get<int64_t>(), lo, hi);
  const double x = v.get<double>();
  if (!std::isfinite(x)) return def;
  if (x <= static_cast<double>(lo)) return lo;
  if (x >= static_cast<double>(hi)) return hi;
  return static_cast<int64_t>(std::trunc(x));
}

int64_t clamp_int(const Json& obj, const char* key, int64_t def, int64_t lo, int64_t hi) {
  const Json* v = find_key(obj, key);
  return v ? clamp_value(*v, def, lo, hi) : def;
}

std::string local_time(const char* format) {
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  char buf[64];
  const size_t n = std::strftime(buf, sizeof buf, format, &tm);
  return std::string(buf, n);
}

std::string local_iso_now() {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const std::time_t secs = system_clock::to_time_t(now);
  const auto micros = duration_cast<microseconds>(now.time_since_epoch()).count() % 1000000;
  std::tm tm{};
  localtime_r(&secs, &tm);
  char buf[64];
  const size_t n = std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%S", &tm);
  char frac[16];
  std::snprintf(frac, sizeof frac, ".%06lld", static_cast<long long>(micros < 0 ? micros + 1000000 : micros));
  return std::string(buf, n) + frac;
}

}  // namespace save_detail
}  // namespace mv
