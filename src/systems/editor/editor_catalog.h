#pragma once
// The content editor's music catalog: the editor reads the catalog file once, lets the
// player search, edit, add and delete entries in memory, and writes the whole catalog
// back on Save. Everything here works without a window; the editor page only lays out
// and calls these.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/json_io.h"
#include "data/library_entry.h"
#include "systems/common/read_mark.h"
#include "systems/music/catalog.h"

namespace mv {

// The columns of the editor's catalog table, in their order.
enum class CatalogColumn { title, artist, style, bpm, year, label, hype, price };
inline constexpr int kCatalogColumnCount = 8;
// The heading key of a column ("ed_col_titel" ...).
const char* catalog_column_key(CatalogColumn c);

// The catalog as the editor holds it: the entries of the file, and what became of the
// read. A missing file and one that cannot be read (beyond its bounds, broken JSON, no
// catalog shape) both give no entries; only `unreadable` tells them apart.
struct EditorCatalog {
  std::vector<LibraryEntry> entries;
  JsonFileState state = JsonFileState::missing;
  ReadMark mark;  // the file as it was read, for the save's check
};

// Reads the catalog file within the catalog's bounds: a map gives its `entries` list (none
// when it has no list there), a bare list gives itself; entries that are not maps are left
// out, and every entry's numbers are held to their ranges.
EditorCatalog read_editor_catalog();

// Indices of the entries shown for a search text, in catalog order: all of them for an
// empty text, else those whose title or artist contains it, without regard to case.
std::vector<size_t> shown_entries(const std::vector<LibraryEntry>& entries, std::string_view search);

// The titles and artists in lower case, by entry, so that a keystroke in the search
// field does not lower ten thousand texts again.
struct CatalogSearchTexts {
  std::vector<std::string> titles, artists;
};
CatalogSearchTexts catalog_search_texts(const std::vector<LibraryEntry>& entries);
// The same as shown_entries, over the lowered texts.
std::vector<size_t> shown_entries(const CatalogSearchTexts& texts, std::string_view search);

// The loading window's progress while a table of `rows` rows is filled: after row r
// (from 0) when r is a multiple of 50 or the last row, 10 + whole(r / rows * 85) percent.
// 120 rows report 10, 45, 80 and 94; no rows report nothing.
struct FillProgress {
  int percent = 0;
  size_t shown = 0;  // rows filled so far (r + 1)
};
std::vector<FillProgress> fill_progress(size_t rows);

// The text a cell shows: texts as stored (empty when missing), the tempo as the stored
// number's text ("135.0"; "0" when missing), hype and price with two decimals ("0.00"
// when missing).
std::string catalog_cell_text(const LibraryEntry& e, CatalogColumn c);

// A cell's text read as a number: a plain decimal number with a point or a comma,
// surrounding blanks allowed. Nothing for any other text, and for NaN and infinite values.
std::optional<double> read_cell_number(std::string_view text);

// A new track id: the first eight hex digits of the MD5 of a random number's text,
// drawn from the game's generator. Not checked against the ids already there.
std::string new_track_id();
// A blank track: the title given, artist "Unknown", style "Techno", 135.0 BPM, the year
// given, no label, hype 0.6 to 1.0 and price 7.99 to 19.99 (two decimals), a new id.
LibraryEntry new_catalog_track(const std::string& title, int year);
// A random track: title, artist, style and label drawn from fixed lists (`self_release`
// is the label text for a release of one's own), 128 to 145 BPM (one decimal), a year
// from 2018 to `year`, hype 0.5 to 1.0 and price 7.99 to 24.99 (two decimals), a new id.
LibraryEntry random_catalog_track(const std::string& self_release, int year);
// The texts a random track draws from.
const std::vector<std::string>& random_track_styles();
const std::vector<std::string>& random_track_artists();
const std::vector<std::string>& random_track_titles();

// Removes the entries shown in the given table rows (rows outside the table are
// ignored, a row named twice removes its entry once); an entry not shown is never
// removed. Returns how many were removed.
size_t delete_shown_rows(std::vector<LibraryEntry>& entries, const std::vector<size_t>& shown,
                         const std::vector<int>& rows);

// A cell the player changed and has not saved yet: table row, column, typed text.
struct CellEdit {
  size_t row = 0;
  CatalogColumn column = CatalogColumn::title;
  std::string text;
};

// A typed number cell that a save passed over because it does not read as a number:
// its table row (from 0), column, the typed text and the title of the row's entry.
struct IgnoredCell {
  size_t row = 0;
  CatalogColumn column = CatalogColumn::price;
  std::string text;
  std::string title;
  bool operator==(const IgnoredCell&) const = default;
};

// Takes the table into the catalog before a save. Edited text cells replace the field.
// An edited number cell replaces the field when it reads as a finite number (held to
// the field's range) and leaves it as it was otherwise; such cells come back, in table
// order, so the player learns which typed value was not taken. Every shown entry's
// hype and price are rounded to two decimals, as the table shows them, when not
// edited; a number the entry lacks stays missing unless its cell was edited. Entries
// not shown are not touched.
std::vector<IgnoredCell> table_to_catalog(std::vector<LibraryEntry>& entries, const std::vector<size_t>& shown,
                                          const std::vector<CellEdit>& edits);

// The lines that tell the player which cells a save passed over, in the current
// language: a heading with their number, then one line per cell (the row as the table
// counts it, from 1, the entry's title, the column's heading and the typed text), at
// most `max_lines` of them and a last line with how many more there are. Empty when
// no cell was passed over.
std::string ignored_cells_note(const std::vector<IgnoredCell>& cells, size_t max_lines = 8);

// The catalog file as the editor writes it: the file's map as it is on disk now with
// its other keys unchanged, and `entries`, `total_found` (their number), `source` (kept
// when present, else "catalog_editor") and `edited_at` (`today`). A missing file, a
// bare list or a file that cannot be read starts from an empty map, so the file then
// holds exactly these four keys.
MusicCatalog editor_catalog_file(std::vector<LibraryEntry> entries, const std::string& today);

// Writes the catalog through the catalog's atomic writer, which keeps a file that could
// not be read aside first (as "<file>.broken"); the game's readers see the new file at
// once. False with a reason when the write fails; the old file then stays.
[[nodiscard]] bool save_editor_catalog(const std::vector<LibraryEntry>& entries, const std::string& today,
                                       std::string* error = nullptr);

// What a checked save came to.
enum class CheckedSave { saved, changed_on_disk, failed };
// Saves as save_editor_catalog does, unless the file changed since `mark` was taken
// (another copy of the game scanned or saved meanwhile) and `overwrite` is false: then
// nothing is written and changed_on_disk comes back, for the page to ask. After a save
// `mark` is the new file's.
CheckedSave save_editor_catalog_checked(const std::vector<LibraryEntry>& entries, const std::string& today,
                                        ReadMark& mark, bool overwrite, std::string* error = nullptr);

// Today's local date as "YYYY-MM-DD", and the current year.
std::string editor_today();
int editor_current_year();

}  // namespace mv
