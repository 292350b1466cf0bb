#pragma once
// The rules of the editor's theme page: the sixteen colour keys in their three groups,
// how a typed colour, a font family and a size are checked before they reach a style
// sheet, the theme collected from the page, and the exchange file other players load.
// The game's default theme is passed in (it belongs to the interface's theme store).
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/json_io.h"

class QDate;

namespace mv {

struct ThemeColorKey {
  const char* key;       // "BG", "ORANGE", ...
  const char* name_key;  // its name; the description is name_key + "_desc"
};
struct ThemeGroup {
  const char* title_key;
  std::vector<ThemeColorKey> colors;
};
// The backgrounds, the accents and the texts, in page order.
const std::vector<ThemeGroup>& theme_groups();
// The sixteen colour keys in page order.
const std::vector<std::string>& theme_color_keys();
// Whether `key` is a colour key, "font_family" or "font_size".
bool is_theme_key(const std::string& key);

// The base text size a theme may hold, on the page and in the stored theme file alike.
inline constexpr int kThemeFontSizeMin = 10;
inline constexpr int kThemeFontSizeMax = 18;
inline constexpr int kThemeDefaultSize = 13;
inline constexpr const char* kThemeDefaultFamily = "Courier New";

// A typed colour as the theme keeps it: trimmed, "#" put in front when missing, upper
// case; none unless it is "#" and six hexadecimal digits ("fa4c29" gives "#FA4C29",
// "#FA4C2" and "#GGGGGG" give none).
std::optional<std::string> theme_color(const std::string& text);
// A font family a style sheet can hold: letters, digits, blanks and - _ . &, 1..64
// characters, no blank at its ends.
bool is_safe_font_family(const std::string& family);
// The family, or the default when it is not safe.
std::string theme_family(const std::string& family);
// A size held to 10..18; a value that is no finite number gives 13.
int theme_font_size(const Json& value);
// A stored theme file's size as the game applies it: held to 10..18, a fraction kept;
// 13 when it is no finite number.
double theme_file_font_size(const Json& value);

// The theme of the page's fields: each colour key whose field holds a colour (see
// theme_color; others are left out, so the game uses their defaults), then the family
// and the size, both checked.
Json collect_theme(const std::map<std::string, std::string>& fields, const std::string& family, int size);

// The values the page shows for a stored theme or an imported file: each colour from
// `theme` when it is one, else its default, else "#FFFFFF"; the family when safe, else
// "Courier New"; the size held to 10..18, 13 when missing.
Json theme_page_values(const Json& theme, const Json& defaults);
// The default of one colour key in `defaults`, checked as theme_color does; "#FFFFFF"
// when it has none.
std::string theme_default_color(const Json& defaults, const std::string& key);

// The exchange file: `_meta` (name, version, day of export, game) before the theme.
Json theme_export_file(const Json& theme, const std::string& name, const QDate& day);
// The chosen path with ".json" added when it does not end so.
std::string theme_export_path(const std::string& chosen);

// An imported exchange file: its `_meta` is dropped; a document that is not an object
// or holds no theme key is refused (the translated reason in `error`); otherwise the
// page's values (theme_page_values).
struct ThemeImport {
  bool ok = false;
  std::string error_title;  // translated
  std::string error;        // translated
  Json values;
};
ThemeImport read_theme_import(const Json& doc, const Json& defaults);

}  // namespace mv
