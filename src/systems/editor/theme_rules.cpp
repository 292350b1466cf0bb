/*
 * Checks and normalises theme values on their way between the page's fields, a stored theme and an
 * exchange file. The group table is the single source of the colour keys: the flat key list is
 * built from it, and collecting, showing and importing all walk that list. Saving drops a bad
 * colour, while showing replaces it with a default, so the page has a value for each key. An
 * import is first tested for being a theme at all and then goes through the same path as a stored
 * one.
 */
#include "systems/editor/theme_rules.h"

#include <QDate>
#include <QString>
#include <algorithm>
#include <cctype>
#include <cmath>

#include "base/ascii_case.h"
#include "base/lang.h"

namespace mv {

const std::vector<ThemeGroup>& theme_groups() {
  static const std::vector<ThemeGroup> groups{
      {"ed_ui_bg_panels",
       {{"BG", "ed_ui_main_bg"},
        {"BG2", "ed_ui_sec_bg"},
        {"PANEL", "ed_ui_panel_bg"},
        {"PANEL2", "ed_ui_panel_dark"},
        {"BORDER", "ed_ui_border"}}},
      {"ed_ui_accent",
       {{"ORANGE", "ed_ui_orange"},
        {"CYAN", "ed_ui_cyan"},
        {"YELLOW", "ed_ui_yellow"},
        {"GREEN", "ed_ui_green"},
        {"RED", "ed_ui_red"},
        {"PURPLE", "ed_ui_purple"},
        {"PINK", "ed_ui_pink"}}},
      {"ed_ui_text",
       {{"WHITE", "ed_ui_white"},
        {"GRAY", "ed_ui_gray_dark"},
        {"GRAY2", "ed_ui_gray_mid"},
        {"GRAY3", "ed_ui_gray_light"}}},
  };
  return groups;
}

const std::vector<std::string>& theme_color_keys() {
  // Flattened once, on the first call, and kept for the run; a colour added to a group therefore
  // reaches the key check, the collected theme and the page values without further edits.
  static const std::vector<std::string> keys = [] {
    std::vector<std::string> k;
    for (const ThemeGroup& g : theme_groups())
      for (const ThemeColorKey& c : g.colors) k.emplace_back(c.key);
    return k;
  }();
  return keys;
}

bool is_theme_key(const std::string& key) {
  const auto& k = theme_color_keys();
  return key == "font_family" || key == "font_size" || std::find(k.begin(), k.end(), key) != k.end();
}

std::optional<std::string> theme_color(const std::string& text) {
  std::string s = QString::fromStdString(text).trimmed().toStdString();
  // The mark is added before the length test, so "fa4c29" and "#fa4c29" both reach it with seven
  // bytes.
  if (s.empty() || s.front() != '#') s.insert(s.begin(), '#');
  if (s.size() != 7) return std::nullopt;
  for (size_t i = 1; i < s.size(); ++i) {
    // The cast matters because isxdigit is undefined for negative values, which bytes of non-ASCII
    // text can be where char is signed.
    if (!std::isxdigit(static_cast<unsigned char>(s[i]))) return std::nullopt;
    s[i] = ascii_upper_char(s[i]);
  }
  return s;
}

bool is_safe_font_family(const std::string& family) {
  const QString f = QString::fromStdString(family);
  if (f.isEmpty() || f.size() > 64 || f.trimmed() != f) return false;
  // Quotes, semicolons and braces are not on this list, since they have a meaning of their own in
  // a style sheet. Letters of any script pass.
  return std::all_of(f.begin(), f.end(), [](QChar ch) {
    return ch.isLetterOrNumber() || ch == ' ' || ch == '-' || ch == '_' || ch == '.' || ch == '&';
  });
}

std::string theme_family(const std::string& family) {
  return is_safe_font_family(family) ? family : kThemeDefaultFamily;
}

int theme_font_size(const Json& value) {
  if (!value.is_number()) return kThemeDefaultSize;
  const double v = value.get<double>();
  // Must come before the clamp: NaN compares false with both bounds and would pass through it into
  // lround.
  if (!std::isfinite(v)) return kThemeDefaultSize;
  // Halves round away from zero, so 12.5 gives 13, while 30 is held to 18.
  return static_cast<int>(std::lround(std::clamp(v, double(kThemeFontSizeMin), double(kThemeFontSizeMax))));
}

// Differs from theme_font_size in the last step: 12.5 stays 12.5 here.
double theme_file_font_size(const Json& value) {
  if (!value.is_number()) return kThemeDefaultSize;
  const double v = value.get<double>();
  if (!std::isfinite(v)) return kThemeDefaultSize;
  return std::clamp(v, double(kThemeFontSizeMin), double(kThemeFontSizeMax));
}

Json collect_theme(const std::map<std::string, std::string>& fields, const std::string& family, int size) {
  Json theme = Json::object();
  for (const std::string& key : theme_color_keys()) {
    auto it = fields.find(key);
    if (it == fields.end()) continue;
    if (auto c = theme_color(it->second)) theme[key] = *c;
  }
  theme["font_family"] = theme_family(family);
  // Wrapped in Json so that the page's number passes the same limits as a stored one.
  theme["font_size"] = theme_font_size(Json(size));
  return theme;
}

std::string theme_default_color(const Json& defaults, const std::string& key) {
  std::optional<std::string> c;
  // The type and presence tests come first because a const Json must not be indexed with a key it
  // lacks.
  if (defaults.is_object() && defaults.contains(key) && defaults[key].is_string())
    c = theme_color(defaults[key].get<std::string>());
  return c.value_or("#FFFFFF");
}

Json theme_page_values(const Json& theme, const Json& defaults) {
  Json out = Json::object();
  for (const std::string& key : theme_color_keys()) {
    std::optional<std::string> c;
    if (theme.is_object() && theme.contains(key) && theme[key].is_string())
      c = theme_color(theme[key].get<std::string>());
    // Two fallbacks in a row: a bad theme colour takes the default, and a bad default takes white.
    out[key] = c ? *c : theme_default_color(defaults, key);
  }
  const std::string fam = theme.is_object() ? jstr(theme, "font_family", kThemeDefaultFamily) : kThemeDefaultFamily;
  out["font_family"] = theme_family(fam);
  // A missing size is passed on as a null Json, which is no number and so yields the default size.
  out["font_size"] = theme_font_size(theme.is_object() && theme.contains("font_size") ? theme["font_size"] : Json());
  return out;
}

Json theme_export_file(const Json& theme, const std::string& name, const QDate& day) {
  Json out = Json::object();
  out["_meta"] = Json{{"name", name},
                      {"version", "3.3.0"},
                      {"created", day.toString("yyyy-MM-dd").toStdString()},
                      {"game", "MORVANEDYN DJ Simulator"}};
  for (auto it = theme.begin(); it != theme.end(); ++it)
    if (it.key() != "_meta") out[it.key()] = it.value();
  return out;
}

std::string theme_export_path(const std::string& chosen) {
  // The ending is compared without case, so "neon.JSON" stays as it is and "neon" becomes
  // "neon.json".
  return QString::fromStdString(chosen).endsWith(".json", Qt::CaseInsensitive) ? chosen : chosen + ".json";
}

ThemeImport read_theme_import(const Json& doc, const Json& defaults) {
  ThemeImport r;
  if (!doc.is_object()) {
    r.error_title = t("ed_dlg_error");
    r.error = t("ed_import_failed") + "\n" + t("ed_theme_not_object");
    return r;
  }
  bool any = false;
  // One known key is enough and its value is not looked at: {"BG": 5} is accepted, and BG then
  // shows its default.
  for (auto it = doc.begin(); it != doc.end(); ++it) any = any || (it.key() != "_meta" && is_theme_key(it.key()));
  if (!any) {
    r.error_title = t("ed_theme_invalid_title");
    r.error = t("ed_theme_invalid_text");
    return r;
  }
  // Copies known keys alone, so unknown ones in the document do not reach the page.
  r.values = theme_page_values(doc, defaults);
  r.ok = true;
  return r;
}

}  // namespace mv
