#include "systems/music/catalog.h"

#include <sys/stat.h>

#include <QDate>
#include <algorithm>
#include <array>
#include <cmath>
#include <mutex>
#include <set>
#include <type_traits>

#include "base/file_cache.h"
#include "base/lang.h"
#include "base/paths.h"
#include "base/rng.h"
#include "base/text.h"
#include "data/entry_ranges.h"
#include "data/user_content.h"
#include "systems/music/catalog_read.h"

namespace mv {

namespace {

// The catalog is always replaced by a rename, so its stamp (base/file_cache.h)
// changes with every write even within one clock tick.

// One parse of the file with what the queries need ready-made.
struct Parsed {
  std::shared_ptr<const MusicCatalog> catalog;  // nullptr: no readable catalog
  bool unreadable = false;                      // a file is there that is no usable catalog
  CatalogLowered lowered;                       // title, artist, style in lower case
  std::vector<std::string> genres;              // get_catalog_genres
  // A file refused by a bound of the whole (catalog_refusal).
  CatalogFileRead::Oversize oversize = CatalogFileRead::Oversize::none;
  int64_t file_bytes = 0;
};

struct Cache {
  std::string path;
  FileStamp stamp;
  std::shared_ptr<const Parsed> parsed;
  uint64_t pin = 0;  // the file pin during which the file was last looked at
};

std::mutex g_cache_mu;
Cache g_cache;          // guarded by g_cache_mu
std::mutex g_parse_mu;  // held while the file is parsed

std::shared_ptr<const Parsed> build_parsed(std::optional<MusicCatalog> cat, const CatalogFileRead& read) {
  auto p = std::make_shared<Parsed>();
  p->unreadable = !read.file.missing() && !cat;
  p->oversize = read.oversize;
  if (read.oversize != CatalogFileRead::Oversize::none) p->file_bytes = read.file_bytes;
  if (!cat) return p;
  p->lowered.reserve(cat->entries.size());
  std::set<std::string> genres;
  for (const LibraryEntry& e : cat->entries) {
    p->lowered.push_back({to_lower(e.title), to_lower(e.artist), to_lower(e.style)});
    std::string g = trim(!e.style.empty() ? e.style : e.genre);
    if (!g.empty()) genres.insert(std::move(g));
  }
  // std::string orders by unsigned bytes, which for UTF-8 is character-code order.
  p->genres.assign(genres.begin(), genres.end());
  p->catalog = std::make_shared<const MusicCatalog>(std::move(*cat));
  return p;
}

std::shared_ptr<const Parsed> parsed_catalog() {
  const uint64_t pin = file_pin_number();
  {
    std::lock_guard<std::mutex> lock(g_cache_mu);
    if (pin != 0 && g_cache.parsed && g_cache.pin == pin) return g_cache.parsed;
  }
  // One parse at a time: a reader that needs the catalog while another thread parses
  // it waits for that parse instead of making a second. The cache's own lock is held
  // only for a look, so catalog_ready() answers at once during a parse.
  std::lock_guard<std::mutex> parsing(g_parse_mu);
  const std::string path = CATALOG_PATH();
  auto st = file_stamp(path);
  {
    std::lock_guard<std::mutex> lock(g_cache_mu);
    if (!st) {
      // No catalog: an empty one, kept only for the running pin.
      g_cache = {};
      g_cache.parsed = std::make_shared<const Parsed>();
      g_cache.pin = pin;
      return g_cache.parsed;
    }
    if (g_cache.parsed && g_cache.path == path && g_cache.stamp == *st) {
      g_cache.pin = pin;
      return g_cache.parsed;
    }
  }
  CatalogFileRead read = read_catalog_file(path, catalog_file_limits());
  std::optional<MusicCatalog> cat;
  if (read.file.ok()) cat = catalog_from_json(std::move(read.file.value));
  if (cat)
    for (CatalogFileRead::Cover& cover : read.covers)
      if (cover.entry < cat->entries.size()) cat->entries[cover.entry].cover_b64 = std::move(cover.text);
  auto parsed = build_parsed(std::move(cat), read);
  std::lock_guard<std::mutex> lock(g_cache_mu);
  g_cache.path = path;
  g_cache.stamp = *st;
  g_cache.parsed = std::move(parsed);
  g_cache.pin = pin;
  return g_cache.parsed;
}

std::optional<int64_t> take_whole(const Json& v) {
  if (v.is_number_integer()) return v.get<int64_t>();
  if (v.is_number_float()) {
    double x = v.get<double>();
    if (std::isfinite(x) && std::fabs(x) < 9.0e18) return static_cast<int64_t>(std::trunc(x));
  }
  return std::nullopt;
}

}  // namespace

std::string CATALOG_PATH() { return home_path(".morvane_catalog.json"); }

JsonLimits catalog_file_limits() {
  JsonLimits limits;
  // The bytes alone do not bound the work: a few megabytes of empty lists are
  // millions of values, which froze the start while they were built. An entry holds
  // about thirty values; a catalog of a hundred thousand entries keeps these bounds
  // (kCatalogMaxValues, catalog_read.h), one of millions of empty lists is refused by
  // the first scan.
  limits.max_bytes = kCatalogMaxBytes;
  limits.max_array_items = kCatalogMaxEntries;
  limits.max_depth = 32;
  return limits;
}

namespace {

template <class J>
std::optional<MusicCatalog> catalog_from(J& j) {
  constexpr bool kMove = !std::is_const_v<J>;
  // Every number of an entry is held to its range here, where the file comes in,
  // so no reader (the rivals' purchases, the charts, the sets) meets a negative
  // price or a tempo of a million.
  auto take_entry = [](auto& e) {
    LibraryEntry entry;
    if constexpr (kMove)
      entry = library_entry_from_json(std::move(e));
    else
      entry = library_entry_from_json(e);
    hold_entry_ranges(entry);
    return entry;
  };
  MusicCatalog c;
  if (j.is_array()) {
    c.source = "local_scan";
    c.scan_dir = "?";
    c.total_found = static_cast<int64_t>(j.size());
    c.bpm_from_tag = 0;
    c.bpm_estimated = 0;
    c.skipped = 0;
    for (auto& e : j)
      if (e.is_object()) c.entries.push_back(take_entry(e));
    c.scanned_at = "?";
    return c;
  }
  if (!j.is_object()) return std::nullopt;
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string& k = it.key();
    auto& v = it.value();
    bool taken = true;
    auto text = [&](std::optional<std::string>& field) {
      if (v.is_string())
        field = v.template get<std::string>();
      else
        taken = false;
    };
    auto whole = [&](std::optional<int64_t>& field) {
      field = take_whole(v);
      taken = field.has_value();
    };
    if (k == "source")
      text(c.source);
    else if (k == "scan_dir")
      text(c.scan_dir);
    else if (k == "total_files")
      whole(c.total_files);
    else if (k == "total_found")
      whole(c.total_found);
    else if (k == "bpm_from_tag")
      whole(c.bpm_from_tag);
    else if (k == "bpm_estimated")
      whole(c.bpm_estimated);
    else if (k == "skipped")
      whole(c.skipped);
    else if (k == "scanned_at")
      text(c.scanned_at);
    else if (k == "edited_at")
      text(c.edited_at);
    else if (k == "entries" && v.is_array()) {
      c.entries.reserve(v.size());
      for (auto& e : v)
        if (e.is_object()) c.entries.push_back(take_entry(e));
    } else {
      taken = false;
    }
    // Unknown keys and known keys of the wrong type are passed on untouched.
    if (!taken) c.extra[k] = v;
  }
  return c;
}

}  // namespace

std::optional<MusicCatalog> catalog_from_json(const Json& j) { return catalog_from(j); }
std::optional<MusicCatalog> catalog_from_json(Json&& j) { return catalog_from(j); }

Json catalog_to_json(const MusicCatalog& c) {
  Json j = Json::object();
  if (c.source) j["source"] = *c.source;
  if (c.scan_dir) j["scan_dir"] = *c.scan_dir;
  if (c.total_files) j["total_files"] = *c.total_files;
  if (c.total_found) j["total_found"] = *c.total_found;
  if (c.bpm_from_tag) j["bpm_from_tag"] = *c.bpm_from_tag;
  if (c.bpm_estimated) j["bpm_estimated"] = *c.bpm_estimated;
  if (c.skipped) j["skipped"] = *c.skipped;
  Json entries = Json::array();
  for (const LibraryEntry& e : c.entries) entries.push_back(library_entry_to_json(e));
  j["entries"] = std::move(entries);
  if (c.extra.is_object())
    for (auto it = c.extra.begin(); it != c.extra.end(); ++it)
      if (!j.contains(it.key()) && it.key() != "scanned_at" && it.key() != "edited_at") j[it.key()] = it.value();
  if (c.scanned_at) j["scanned_at"] = *c.scanned_at;
  if (c.edited_at) j["edited_at"] = *c.edited_at;
  return j;
}

namespace {

// Megabytes of 1048576 bytes, rounded up, for the player's messages.
int64_t whole_mb(int64_t bytes) { return (bytes + (int64_t{1} << 20) - 1) >> 20; }

std::string too_large_text(const std::string& path, int64_t bytes) {
  return t("catalog_too_large", {{"path", path}, {"size", whole_mb(bytes)}, {"max", whole_mb(kCatalogMaxBytes)}});
}

std::string too_much_text(const std::string& path) {
  return t("catalog_too_much_text", {{"path", path}, {"max", whole_mb(kCatalogMaxValueBytes)}});
}

// The bytes of an entry's texts: less than the entry takes written, never more.
int64_t text_bytes(const LibraryEntry& e) {
  size_t n = e.title.size() + e.artist.size() + e.label.size() + e.year.size() + e.style.size() + e.key.size() +
             e.genre.size() + e.catno.size() + e.thumb.size() + e.cover_b64.size() + e.id.size() + e.track_type.size() +
             e.original_artist.size();
  if (e.country) n += e.country->size();
  return static_cast<int64_t>(n);
}

}  // namespace

bool write_catalog(const MusicCatalog& catalog, std::string* error) {
  const std::string path = CATALOG_PATH();
  // A catalog the reader would refuse is not written: the next start would go without
  // it. The texts alone tell a far too large one before it is turned into a document.
  int64_t texts = 0;
  for (const LibraryEntry& e : catalog.entries) texts += text_bytes(e);
  if (texts > kCatalogMaxBytes) {
    if (error) *error = too_large_text(path, texts);
    return false;
  }
  const std::string text = dump_json(catalog_to_json(catalog), JsonWriteOptions{2, false});
  if (static_cast<int64_t>(text.size()) > kCatalogMaxBytes) {
    if (error) *error = too_large_text(path, static_cast<int64_t>(text.size()));
    return false;
  }
  if (CatalogBoundsCheck check(catalog_file_limits()); !check.feed(text) || !check.within()) {
    if (error)
      *error = check.too_much_besides_covers() ? too_much_text(path) : "the catalog is beyond its bounds: " + path;
    return false;
  }
  // A catalog file that could not be read may still be the player's only copy of
  // hand-made entries: it is kept aside before the new one takes its place.
  if (parsed_catalog()->unreadable && !keep_broken_aside(path)) {
    if (error) *error = "cannot keep the unreadable catalog aside: " + path;
    forget_catalog_cache();
    return false;
  }
  bool ok = write_file_atomic(path, text, error);
  // Whatever happened, the next reader looks at the file afresh.
  forget_catalog_cache();
  return ok;
}

bool save_catalog(MusicCatalog& result, std::string* error) {
  result.scanned_at = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")).toStdString();
  for (LibraryEntry& e : result.entries) {
    e._file_path.clear();
    e._has_local_cover = false;
  }
  return write_catalog(result, error);
}

std::shared_ptr<const MusicCatalog> load_catalog() { return parsed_catalog()->catalog; }

bool catalog_ready() {
  const std::string path = CATALOG_PATH();
  const auto st = file_stamp(path);
  std::lock_guard<std::mutex> lock(g_cache_mu);
  if (!st) return true;  // no file: nothing to parse
  return g_cache.parsed && g_cache.path == path && g_cache.stamp == *st;
}

std::string catalog_refusal() {
  const std::string path = CATALOG_PATH();
  {
    std::lock_guard<std::mutex> lock(g_cache_mu);
    const std::shared_ptr<const Parsed> p = g_cache.parsed;
    if (!p || g_cache.path != path) return {};
    switch (p->oversize) {
      case CatalogFileRead::Oversize::file:
        return too_large_text(path, p->file_bytes);
      case CatalogFileRead::Oversize::besides_covers:
        return too_much_text(path);
      case CatalogFileRead::Oversize::none:
        break;
    }
  }
  return {};
}

bool catalog_exists() {
  struct stat st {};
  return ::stat(CATALOG_PATH().c_str(), &st) == 0;
}

std::optional<CatalogInfo> catalog_info() {
  auto cat = load_catalog();
  if (!cat) return std::nullopt;
  CatalogInfo info;
  info.total = cat->total_found.value_or(static_cast<int64_t>(cat->entries.size()));
  info.scanned_at = cat->scanned_at.value_or("?");
  info.scan_dir = cat->scan_dir.value_or("?");
  info.bpm_tags = cat->bpm_from_tag.value_or(0);
  info.bpm_est = cat->bpm_estimated.value_or(0);
  return info;
}

std::vector<std::string> get_catalog_genres() { return parsed_catalog()->genres; }

std::vector<std::string> get_all_genres() { return merge_known_genres(get_catalog_genres()); }

namespace {

std::vector<size_t> matches_of(const Parsed& p, const std::string& query, const std::string& style) {
  const std::string q = to_lower(query);
  const bool by_style = !style.empty() && style != "Alle Styles";
  const std::string s = by_style ? to_lower(style) : std::string();
  std::vector<size_t> keep;
  for (size_t i = 0; i < p.lowered.size(); ++i) {
    const auto& low = p.lowered[i];
    if (!q.empty() && low[0].find(q) == std::string::npos && low[1].find(q) == std::string::npos &&
        low[2].find(q) == std::string::npos)
      continue;
    if (by_style && low[2].find(s) == std::string::npos) continue;
    keep.push_back(i);
  }
  return keep;
}

}  // namespace

std::vector<size_t> get_catalog_matches(const std::string& query, const std::string& style,
                                        std::shared_ptr<const MusicCatalog>* catalog,
                                        std::shared_ptr<const CatalogLowered>* lowered) {
  auto p = parsed_catalog();
  if (catalog) *catalog = p->catalog;
  if (lowered) *lowered = std::shared_ptr<const CatalogLowered>(p, &p->lowered);
  if (!p->catalog) return {};
  return matches_of(*p, query, style);
}

std::vector<LibraryEntry> get_catalog_tracks(int count, const std::string& query, const std::string& style) {
  auto p = parsed_catalog();
  if (!p->catalog || p->catalog->entries.empty() || count <= 0) return {};
  std::vector<size_t> keep = matches_of(*p, query, style);
  if (keep.size() > static_cast<size_t>(count)) keep = rng().sample(keep, static_cast<size_t>(count));

  std::vector<LibraryEntry> out;
  out.reserve(keep.size());
  for (size_t i : keep) {
    out.push_back(p->catalog->entries[i]);
    out.back()._has_local_cover = false;
  }
  return out;
}

void forget_catalog_cache() {
  std::lock_guard<std::mutex> lock(g_cache_mu);
  g_cache = {};
}

}  // namespace mv
