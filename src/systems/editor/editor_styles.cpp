/*
 * Turns the styles list on disk into editable rows and back, and feeds the tempo ranges into the
 * running game. Rows stay raw Json between the steps, so keys this code does not know survive an
 * edit and a save. The rows come from read_style_rows, are changed by add_style and
 * set_style_cell, and end in save_style_rows, which writes the file before it touches the tempo
 * table. The small accessors supply the default range for rows that lack one.
 */
#include "systems/editor/editor_styles.h"

#include <algorithm>
#include <charconv>

#include "base/console.h"
#include "base/paths.h"
#include "base/text.h"
#include "data/styles.h"
#include "data/tables.h"
#include "data/user_content.h"

namespace mv {

namespace {

constexpr const char* kFile = "custom_styles.json";

// A whole tempo from a typed text; none for anything else.
std::optional<int> tempo_of(const std::string& text) {
  const std::string t = trim(text);
  int v = 0;
  const char* end = t.data() + t.size();
  auto [ptr, ec] = std::from_chars(t.data(), end, v);
  // from_chars stops at the first character it cannot use, so "128.5" leaves ptr at the dot and is
  // refused, and a number too large for int sets ec.
  if (t.empty() || ec != std::errc() || ptr != end) return std::nullopt;
  if (v < user_range::MIN_BPM || v > user_range::MAX_BPM) return std::nullopt;
  return v;
}

// style_lo and style_hi hide a missing tempo behind a default; saving needs this test to tell a
// stored range from a filled-in one.
bool has_whole(const Json& row, const char* key) { return row.is_object() && jhas_number(row, key); }

}  // namespace

StyleRows read_style_rows() {
  StyleRows out;
  // Taken before the read, so a write landing between the two leaves a mark older than the rows,
  // not newer.
  out.mark = mark_read(userdata_path(kFile));
  const JsonFileRead file = read_json_file_checked(userdata_path(kFile));
  if (file.missing()) return out;
  if (!file.ok() || !file.value.is_array()) {
    out.unreadable = true;
    return out;
  }
  for (const Json& item : file.value) {
    if (item.is_string()) {
      out.rows.push_back(
          Json{{"name", item.get<std::string>()}, {"bpm_lo", kStyleDefaultLo}, {"bpm_hi", kStyleDefaultHi}});
    } else if (item.is_object()) {
      out.rows.push_back(item);
    }
  }
  return out;
}

int style_lo(const Json& row) { return static_cast<int>(jint(row, "bpm_lo", kStyleDefaultLo)); }
int style_hi(const Json& row) { return static_cast<int>(jint(row, "bpm_hi", kStyleDefaultHi)); }
std::string style_name(const Json& row) { return jstr(row, "name"); }
std::string style_alias_text(const Json& row) { return jstr(row, "aliases"); }

std::vector<std::string> style_aliases(const Json& row) {
  std::vector<std::string> out;
  for (const std::string& a : split(style_alias_text(row), ',')) {
    std::string alias = trim(a);
    if (!alias.empty()) out.push_back(std::move(alias));
  }
  return out;
}

AddStyle add_style(std::vector<Json>& rows, const std::string& name, int lo, int hi, const std::string& aliases,
                   const std::vector<std::string>& builtin) {
  const std::string n = trim(name);
  if (n.empty()) return AddStyle::EmptyName;
  if (std::find(builtin.begin(), builtin.end(), n) != builtin.end()) return AddStyle::Taken;
  for (const Json& r : rows)
    if (style_name(r) == n) return AddStyle::Taken;
  // A range typed as 150 to 120 is stored as 120 to 150.
  if (lo > hi) std::swap(lo, hi);
  rows.push_back(Json{{"name", n}, {"bpm_lo", lo}, {"bpm_hi", hi}, {"aliases", trim(aliases)}});
  return AddStyle::Added;
}

bool set_style_cell(Json& row, StyleColumn column, const std::string& text) {
  if (!row.is_object()) return false;
  switch (column) {
    case StyleColumn::Name:
      row["name"] = trim(text);
      return true;
    case StyleColumn::Aliases:
      row["aliases"] = trim(text);
      return true;
    case StyleColumn::Lo:
    case StyleColumn::Hi: {
      const std::optional<int> v = tempo_of(text);
      // Returning before the assignment keeps the old tempo in the row when the typed one is
      // refused.
      if (!v) return false;
      row[column == StyleColumn::Lo ? "bpm_lo" : "bpm_hi"] = *v;
      return true;
    }
  }
  return false;
}

bool save_style_rows(std::vector<Json>& rows) {
  for (Json& r : rows) {
    // Both ends must be stored: a row with just bpm_lo 150 would otherwise look reversed against
    // the default 145 and gain a range it never had.
    if (has_whole(r, "bpm_lo") && has_whole(r, "bpm_hi") && style_lo(r) > style_hi(r)) {
      // Both values are read before either is written, or the second write would copy the first.
      const int lo = style_lo(r), hi = style_hi(r);
      r["bpm_lo"] = hi;
      r["bpm_hi"] = lo;
    }
  }
  Json list = Json::array();
  for (const Json& r : rows) list.push_back(r);
  if (!save_custom(kFile, list)) {
    console_line(log_editor(), "[Editor] custom_styles.json could not be written");
    return false;
  }
  for (const Json& r : rows) {
    const std::string name = style_name(r);
    if (name.empty() || !has_whole(r, "bpm_lo") || !has_whole(r, "bpm_hi")) break;
    const double lo = style_lo(r), hi = style_hi(r);
    set_style_bpm(name, lo, hi);
    for (const std::string& alias : style_aliases(r)) set_style_bpm(alias, lo, hi);
  }
  return true;
}

std::vector<BuiltinStyleCard> builtin_style_cards() {
  std::vector<BuiltinStyleCard> out;
  for (const std::string& g : GENRES()) {
    BuiltinStyleCard c;
    c.name = g;
    // Without a tempo table entry the card keeps the default range it was built with.
    if (const auto range = style_bpm(g)) {
      c.lo = static_cast<int>(whole(range->first));
      c.hi = static_cast<int>(whole(range->second));
    }
    out.push_back(std::move(c));
  }
  return out;
}

}  // namespace mv
