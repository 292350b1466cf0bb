/*
 * Works out everything the music catalog page shows and saves, on plain vectors and without a
 * window. Reading takes a copy of the shared catalog, a search turns it into a list of entry
 * indices, and deleting and saving edits go through that list, where the table row is the position
 * and the value is the entry's index. The list and the lowered search texts hold only for the
 * entries they were built from, so build both again after adding, deleting or renaming. A save
 * runs table_to_catalog first and then the checked save, which compares the file with the mark
 * from the read.
 */
#include "systems/editor/editor_catalog.h"

#include <QDate>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "base/lang.h"
#include "base/paths.h"
#include "base/rng.h"
#include "base/text.h"
#include "data/entry_ranges.h"
#include "systems/music/catalog.h"

namespace mv {

namespace {

// Rows between two progress points. With 120 rows the points fall on rows 0, 50, 100 and 119.
constexpr int kProgressEvery = 50;

// Two decimals, the precision catalog_cell_text prints for hype and price.
double round2(double x) { return round_half_even(x, 2); }

// Whether the file's first non-blank byte opens a map: tells a catalog map from a bare
// list without parsing the file again (the catalog's own reader turns a list into a map).
bool file_opens_a_map(const std::string& path) {
  std::string error;
  const int fd = open_regular_file(path, &error);
  if (fd < 0) return false;
  FILE* f = fdopen(fd, "rb");
  if (!f) return false;
  bool is_map = false;
  for (int c = std::fgetc(f); c != EOF; c = std::fgetc(f)) {
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r') continue;
    // A UTF-8 byte order mark before the document.
    if (c == 0xEF || c == 0xBB || c == 0xBF) continue;
    // The first byte that is neither blank nor part of the mark decides. A list's "[" gives false,
    // and an empty file never gets here and stays false.
    is_map = c == '{';
    break;
  }
  std::fclose(f);
  return is_map;
}

}  // namespace

const char* catalog_column_key(CatalogColumn c) {
  switch (c) {
    case CatalogColumn::title:
      return "ed_col_titel";
    case CatalogColumn::artist:
      return "ed_col_artist";
    case CatalogColumn::style:
      return "ed_col_style";
    case CatalogColumn::bpm:
      return "ed_col_bpm";
    case CatalogColumn::year:
      return "ed_col_year";
    case CatalogColumn::label:
      return "ed_col_label";
    case CatalogColumn::hype:
      return "ed_col_hype";
    case CatalogColumn::price:
      return "ed_col_price";
  }
  // Reached only by a value outside the enumerators, since each column returns its key above.
  return "";
}

EditorCatalog read_editor_catalog() {
  EditorCatalog out;
  // Marked before the load: a write that lands between the two steps then counts as a change at
  // the next save instead of going unnoticed.
  out.mark = mark_read(CATALOG_PATH());
  // The shared reader bounds the file before parsing and holds every entry to its ranges;
  // the editor takes a copy it may change.
  if (std::shared_ptr<const MusicCatalog> cat = load_catalog()) {
    out.entries = cat->entries;
    out.state = JsonFileState::ok;
  } else {
    // The loader gives the same null for both failures, so the file's existence tells them apart.
    out.state = catalog_exists() ? JsonFileState::unreadable : JsonFileState::missing;
  }
  return out;
}

// Lowers every title and artist on each call, which suits a single search; a search field keeps
// the lowered texts and calls the other overload.
std::vector<size_t> shown_entries(const std::vector<LibraryEntry>& entries, std::string_view search) {
  return shown_entries(catalog_search_texts(entries), search);
}

// Both vectors run parallel to the entries, so position i in each belongs to entry i. They do not
// follow later changes to the entries.
CatalogSearchTexts catalog_search_texts(const std::vector<LibraryEntry>& entries) {
  CatalogSearchTexts texts;
  texts.titles.reserve(entries.size());
  texts.artists.reserve(entries.size());
  for (const LibraryEntry& e : entries) {
    texts.titles.push_back(to_lower(e.title));
    texts.artists.push_back(to_lower(e.artist));
  }
  return texts;
}

std::vector<size_t> shown_entries(const CatalogSearchTexts& texts, std::string_view search) {
  std::vector<size_t> shown;
  // The shorter length bounds the loop, so vectors of unequal length are not read past their end.
  const size_t n = std::min(texts.titles.size(), texts.artists.size());
  shown.reserve(n);
  // Lowered by the same function as the texts, or the two would not match. The search is not
  // trimmed: a single blank looks for a blank.
  const std::string needle = to_lower(search);
  for (size_t i = 0; i < n; ++i)
    if (needle.empty() || texts.titles[i].find(needle) != std::string::npos ||
        texts.artists[i].find(needle) != std::string::npos)
      shown.push_back(i);
  return shown;
}

std::vector<FillProgress> fill_progress(size_t rows) {
  std::vector<FillProgress> points;
  for (size_t r = 0; r < rows; ++r) {
    // The last row always reports, even between two multiples of 50, so the count shown ends at
    // the number of rows. A table of one row reports once, with 10 percent.
    if (r % kProgressEvery != 0 && r + 1 != rows) continue;
    // The share uses r and not r + 1, so the result stays below 95: the last of 120 rows gives 119
    // / 120 * 85 = 84.29, thus 94. No division by zero can happen, as the loop does not run for
    // zero rows.
    const double share = static_cast<double>(r) / static_cast<double>(rows);
    points.push_back({10 + static_cast<int>(whole(share * 85.0)), r + 1});
  }
  return points;
}

std::string catalog_cell_text(const LibraryEntry& e, CatalogColumn c) {
  switch (c) {
    case CatalogColumn::title:
      return e.title;
    case CatalogColumn::artist:
      return e.artist;
    case CatalogColumn::style:
      return e.style;
    case CatalogColumn::bpm:
      // The tempo is shown in full, not cut to two decimals, which is why table_to_catalog has no
      // rounding step for it.
      return e.bpm ? float_repr(*e.bpm) : "0";
    case CatalogColumn::year:
      return e.year;
    case CatalogColumn::label:
      return e.label;
    case CatalogColumn::hype:
      return fixed(e.hype.value_or(0.0), 2);
    case CatalogColumn::price:
      return fixed(e.price.value_or(0.0), 2);
  }
  return {};
}

std::optional<double> read_cell_number(std::string_view text) {
  // A German player types a decimal comma ("12,99"), as the gear pages take it.
  const std::string s = replace_all(trim(text), ",", ".");
  if (s.empty()) return std::nullopt;
  const char* first = s.data();
  if (*first == '+') ++first;  // "+1.5" reads as a number, as a typed sign may
  double value = 0.0;
  // A text with two separators fails here: "1,299.50" has become "1.299.50", and reading stops at
  // the second point, short of the end. Letters or a currency sign after the number fail the same
  // way.
  auto [end, ec] = std::from_chars(first, s.data() + s.size(), value);
  // from_chars reads "nan" and "inf" too: a number must be finite.
  if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

// Takes one number from the shared generator, so every new id also moves on what later draws
// return.
std::string new_track_id() { return md5_hex(float_repr(rng().random())).substr(0, 8); }

LibraryEntry new_catalog_track(const std::string& title, int year) {
  LibraryEntry e;
  e.title = title;
  e.artist = "Unknown";
  e.style = "Techno";
  e.bpm = 135.0;
  e.year = std::to_string(year);
  e.label = "";
  // Hype, price and id are drawn in this order; another order would give other tracks from the
  // same generator state.
  e.hype = round2(rng().uniform(0.6, 1.0));
  e.price = round2(rng().uniform(7.99, 19.99));
  e.id = new_track_id();
  e.keep_key("label");  // written as an empty text, as a new track has no label yet
  return e;
}

const std::vector<std::string>& random_track_styles() {
  // Built on the first call and kept, so the returned reference stays valid. The texts here are
  // what a random track can get, and adding one changes what a given generator state picks.
  static const std::vector<std::string> styles{"Techno",      "Detroit Techno", "Minimal Techno", "Industrial",
                                               "Acid Techno", "Dub Techno",     "Hard Techno",    "EBM",
                                               "Electro",     "Ambient Techno", "Dark Techno",    "Melodic Techno",
                                               "House",       "Deep House",     "Tech House",     "Schranz"};
  return styles;
}

const std::vector<std::string>& random_track_artists() {
  static const std::vector<std::string> artists{"PHASE ELEMENT", "VOID SYSTEM",    "DARK CIRCUIT", "NEURAL GRID",
                                                "IRON LOOP",     "BASS STRUCTURE", "KLANG UNIT",   "SIGNAL CHAIN"};
  return artists;
}

const std::vector<std::string>& random_track_titles() {
  static const std::vector<std::string> titles{"PHASE SHIFT", "VOID SEQUENCE", "CARBON LOOP", "DARK MATTER",
                                               "NEURAL PATH", "GRID SYSTEM",   "SIGNAL DROP", "IRON WAVE"};
  return titles;
}

LibraryEntry random_catalog_track(const std::string& self_release, int year) {
  Rng& r = rng();
  LibraryEntry e;
  e.title = r.choice(random_track_titles());
  e.artist = r.choice(random_track_artists());
  e.style = r.choice(random_track_styles());
  e.bpm = round_half_even(r.uniform(128.0, 145.0), 1);
  // The upper bound never falls below 2018, so a clock set to an earlier year still gives a valid
  // range.
  e.year = std::to_string(r.randint(2018, std::max(2018, year)));
  // The last choice is a track without a label; keep_key below has the label written even then.
  const std::vector<std::string> labels{self_release, "Techno Underground", "Deep Vault", ""};
  e.label = r.choice(labels);
  e.keep_key("label");
  e.hype = round2(r.uniform(0.5, 1.0));
  e.price = round2(r.uniform(7.99, 24.99));
  e.id = new_track_id();
  return e;
}

size_t delete_shown_rows(std::vector<LibraryEntry>& entries, const std::vector<size_t>& shown,
                         const std::vector<int>& rows) {
  // Rows are first marked by entry index and removed together afterwards, because removing them
  // one by one would shift the indices that shown still holds. With shown {2, 5, 7} and rows {1,
  // 1, 9} only entry 5 goes and the result is 1.
  std::vector<bool> doomed(entries.size(), false);
  size_t count = 0;
  for (int row : rows) {
    // The sign is tested before the cast, since -1 as a size would become a huge number.
    if (row < 0 || static_cast<size_t>(row) >= shown.size()) continue;
    const size_t index = shown[static_cast<size_t>(row)];
    // An entry already marked is not counted again, so count equals the number of entries removed.
    if (index >= entries.size() || doomed[index]) continue;
    doomed[index] = true;
    ++count;
  }
  if (count == 0) return 0;
  size_t i = 0;
  // The predicate ignores its argument and counts along, relying on the entries being visited
  // front to back. The counter is captured by reference, so a copied predicate goes on from the
  // same position.
  std::erase_if(entries, [&](const LibraryEntry&) { return doomed[i++]; });
  return count;
}

std::vector<IgnoredCell> table_to_catalog(std::vector<LibraryEntry>& entries, const std::vector<size_t>& shown,
                                          const std::vector<CellEdit>& edits) {
  std::vector<IgnoredCell> ignored;
  // Which number cells of each shown row the player changed: those take the typed value
  // (or stay, when it is no number) and are not rounded again.
  std::vector<uint8_t> typed(shown.size(), 0);
  // One bit per column, by its place in the enum: bpm is 8, hype 64 and price 128. Eight columns
  // just fill the byte, so a ninth would need a wider type.
  auto bit = [](CatalogColumn c) { return static_cast<uint8_t>(1u << static_cast<int>(c)); };
  // Edits apply in the order given, so the last one for a cell wins: "abc" and then "12,5" in a
  // price cell leave 12.5 and no ignored cell.
  for (const CellEdit& edit : edits) {
    if (edit.row >= shown.size() || shown[edit.row] >= entries.size()) continue;
    LibraryEntry& e = entries[shown[edit.row]];
    // The text is taken as typed, without trimming, and its key is kept so that an emptied cell is
    // still written as an empty text.
    auto set_text = [&](std::string& field, const char* key) {
      field = edit.text;
      e.keep_key(key);
    };
    auto set_number = [&](std::optional<double>& field) {
      // Set before the text is read, so a cell whose text is no number also keeps its old value
      // unrounded.
      typed[edit.row] |= bit(edit.column);
      // A later edit of the same cell stands for it.
      std::erase_if(ignored, [&](const IgnoredCell& c) { return c.row == edit.row && c.column == edit.column; });
      if (std::optional<double> v = read_cell_number(edit.text))
        field = *v;
      else
        ignored.push_back({edit.row, edit.column, edit.text, {}});
    };
    switch (edit.column) {
      case CatalogColumn::title:
        set_text(e.title, "title");
        break;
      case CatalogColumn::artist:
        set_text(e.artist, "artist");
        break;
      case CatalogColumn::style:
        set_text(e.style, "style");
        break;
      case CatalogColumn::year:
        set_text(e.year, "year");
        break;
      case CatalogColumn::label:
        set_text(e.label, "label");
        break;
      case CatalogColumn::bpm:
        set_number(e.bpm);
        break;
      case CatalogColumn::hype:
        set_number(e.hype);
        break;
      case CatalogColumn::price:
        set_number(e.price);
        break;
    }
  }
  // Covers every shown row, edited or not: an untouched hype of 0.876 becomes 0.88.
  for (size_t row = 0; row < shown.size(); ++row) {
    if (shown[row] >= entries.size()) continue;
    LibraryEntry& e = entries[shown[row]];
    // The table shows hype and price with two decimals; a save keeps what it showed.
    if (e.hype && !(typed[row] & bit(CatalogColumn::hype))) e.hype = round2(*e.hype);
    if (e.price && !(typed[row] & bit(CatalogColumn::price))) e.price = round2(*e.price);
    // Runs after all edits of the row are in, and only for rows with an edited number cell; edits
    // of text cells set no bit.
    if (typed[row]) hold_entry_ranges(e);
  }
  // Named by the title the row shows after the save.
  for (IgnoredCell& c : ignored) c.title = entries[shown[c.row]].title;
  // Turns the order of typing into table order, top to bottom and left to right. A cell occurs at
  // most once, as set_number drops its earlier entry.
  std::stable_sort(ignored.begin(), ignored.end(), [](const IgnoredCell& a, const IgnoredCell& b) {
    return a.row != b.row ? a.row < b.row : static_cast<int>(a.column) < static_cast<int>(b.column);
  });
  return ignored;
}

std::string ignored_cells_note(const std::vector<IgnoredCell>& cells, size_t max_lines) {
  if (cells.empty()) return {};
  // The typed text and the title are cut, so a pasted novel cannot stretch the box.
  constexpr size_t kValueChars = 40;
  std::string out = t("ed_music_ignored", {{"n", static_cast<int64_t>(cells.size())}});
  // With eleven cells and the limit of eight, the heading says 11, eight cells are listed and the
  // last line says 3.
  const size_t listed = std::min(cells.size(), max_lines);
  for (size_t i = 0; i < listed; ++i) {
    const IgnoredCell& c = cells[i];
    out += "\n" +
           t("ed_music_ignored_cell", {{"row", static_cast<int64_t>(c.row + 1)},
                                       {"title", c.title.empty() ? std::string("?") : utf8_elide(c.title, kValueChars)},
                                       {"column", t(catalog_column_key(c.column))},
                                       {"value", utf8_elide(c.text, kValueChars)}});
  }
  if (cells.size() > listed)
    out += "\n" + t("ed_music_ignored_more", {{"n", static_cast<int64_t>(cells.size() - listed)}});
  return out;
}

MusicCatalog editor_catalog_file(std::vector<LibraryEntry> entries, const std::string& today) {
  MusicCatalog out;
  // The other keys of the file on disk now (scan folder, date, counters, unknown keys).
  // A bare list or an unreadable file starts from an empty map.
  const std::string path = CATALOG_PATH();
  // The loader returns a catalog for a bare list as well, so the file's first byte has to confirm
  // that there is a map whose keys can be carried over. The entries on disk are not taken: the
  // editor's list replaces them whole.
  if (std::shared_ptr<const MusicCatalog> disk = load_catalog(); disk && file_opens_a_map(path)) {
    out.source = disk->source;
    out.scan_dir = disk->scan_dir;
    out.total_files = disk->total_files;
    out.bpm_from_tag = disk->bpm_from_tag;
    out.bpm_estimated = disk->bpm_estimated;
    out.skipped = disk->skipped;
    out.extra = disk->extra;
    out.scanned_at = disk->scanned_at;
  }
  // Counted before the move on the next line, which empties the vector.
  out.total_found = static_cast<int64_t>(entries.size());
  out.entries = std::move(entries);
  if (!out.source) out.source = "catalog_editor";
  out.edited_at = today;
  return out;
}

bool save_editor_catalog(const std::vector<LibraryEntry>& entries, const std::string& today, std::string* error) {
  return write_catalog(editor_catalog_file(entries, today), error);
}

CheckedSave save_editor_catalog_checked(const std::vector<LibraryEntry>& entries, const std::string& today,
                                        ReadMark& mark, bool overwrite, std::string* error) {
  // With overwrite set the mark is not even compared, which is how the page saves after the player
  // has agreed.
  if (!overwrite && changed_since_read(mark)) return CheckedSave::changed_on_disk;
  // A failed write leaves the mark alone, so another try is still checked against the original
  // read.
  if (!save_editor_catalog(entries, today, error)) return CheckedSave::failed;
  note_own_write(CATALOG_PATH());
  // Without a fresh mark the next save would take this very write for somebody else's change.
  mark = mark_read(CATALOG_PATH());
  return CheckedSave::saved;
}

// The fixed pattern gives the same text in every locale, so the date in the file does not depend
// on the player's system.
std::string editor_today() { return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")).toStdString(); }

int editor_current_year() { return QDate::currentDate().year(); }

}  // namespace mv
