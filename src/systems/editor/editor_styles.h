#pragma once
// The rules of the editor's styles page, without a window: the rows of
// custom_styles.json in both of its forms, adding a style, editing a cell, and saving
// (the file plus the tempo table, so the new ranges count at once).
#include <string>
#include <vector>

#include "base/json_io.h"
#include "systems/common/read_mark.h"

namespace mv {

inline constexpr int kStyleDefaultLo = 125;
inline constexpr int kStyleDefaultHi = 145;

// The page's rows as read from custom_styles.json, in file order: a text becomes a
// row with that name and the default range, a map is taken with all its keys,
// anything else is skipped. A missing file gives no rows; a file that is there but
// cannot be read (broken, or no list) gives no rows and `unreadable`, and the next
// save keeps it aside before it writes.
struct StyleRows {
  std::vector<Json> rows;
  bool unreadable = false;
  ReadMark mark;  // the file as it was read, for the save's check
};
StyleRows read_style_rows();

// What a table cell shows for a row.
int style_lo(const Json& row);  // `bpm_lo`, 125 when missing
int style_hi(const Json& row);  // `bpm_hi`, 145 when missing
std::string style_name(const Json& row);
std::string style_alias_text(const Json& row);  // the `aliases` text, empty when missing
// The aliases of a row: its text split at commas, each trimmed, empty ones left out.
std::vector<std::string> style_aliases(const Json& row);

// Adding a style from the form.
enum class AddStyle { Added, EmptyName, Taken };
// Appends {name, bpm_lo, bpm_hi, aliases}: the name and the aliases trimmed, a
// reversed range put in order. Refused for an empty name and for a name that equals,
// with case, a row's name or one of `builtin`.
AddStyle add_style(std::vector<Json>& rows, const std::string& name, int lo, int hi, const std::string& aliases,
                   const std::vector<std::string>& builtin);

// The table's columns.
enum class StyleColumn { Name = 0, Lo = 1, Hi = 2, Aliases = 3 };
// Takes a typed cell into the row: the name and the aliases trimmed, a tempo as a
// whole number from 1 to 999. False (the row unchanged) for a tempo that is no such
// number: a fraction, NaN, an infinity, a text.
bool set_style_cell(Json& row, StyleColumn column, const std::string& text);

// Saving: the rows with every reversed range put in order are written to
// custom_styles.json (through the atomic writer, an unreadable file kept aside
// first); then each row's name and aliases are entered into the tempo table with its
// range, row by row, stopping at a row without a name or a range. On a failed write
// the tempo table is left alone and false is returned; the rows are put in order
// either way.
bool save_style_rows(std::vector<Json>& rows);

// A built-in style as the page's grid shows it.
struct BuiltinStyleCard {
  std::string name;
  int lo = kStyleDefaultLo, hi = kStyleDefaultHi;  // from the tempo table, 125-145 without a row
};
// The built-in styles in their sorted order with their present ranges.
std::vector<BuiltinStyleCard> builtin_style_cards();

}  // namespace mv
