/*
 * Backs the editor pages for gear, software, events and clubs, whose entries stay JSON rows while
 * they are edited. A list is read from the user's file, its cells are shown and changed through
 * column descriptions (cell_text and set_cell) or through form fields, and a save function checks
 * and writes it. Every save goes through the same steps: the file on disk must be absent or a
 * readable list, the ids must be present and unique, and only then is anything written. Problems
 * come back as translated messages in an EditorOutcome. Numbers typed by the player and numbers
 * stored as text share one reader, finite_number.
 */
#include "systems/editor/editor_content.h"

#include <charconv>
#include <cmath>
#include <map>
#include <set>

#include "base/console.h"
#include "base/lang.h"
#include "base/paths.h"
#include "base/text.h"
#include "data/tables.h"
#include "data/user_content.h"
#include "data/world.h"

namespace mv {

namespace {

// Null for a row that is no object, for an absent key and for the empty key that computed columns
// carry. The pointer leads into the row and holds only until the row changes.
const Json* value_at(const Json& row, const std::string& key) {
  if (!row.is_object() || key.empty()) return nullptr;
  auto it = row.find(key);
  return it == row.end() ? nullptr : &*it;
}

// A value that is no string counts as empty. An id written as the number 5 is thus no id, and
// check_ids refuses the list.
std::string text_at(const Json& row, const std::string& key) {
  const Json* v = value_at(row, key);
  return v && v->is_string() ? v->get<std::string>() : std::string();
}

// Also takes a number stored as text, so "12,5" in a file written by hand reads as 12.5. Null,
// true and false, lists and values that are not finite give nothing, and the caller's fallback
// steps in.
std::optional<double> number_at(const Json& row, const std::string& key) {
  const Json* v = value_at(row, key);
  if (!v) return std::nullopt;
  if (v->is_number()) {
    const double x = v->get<double>();
    if (std::isfinite(x)) return x;
    return std::nullopt;
  }
  if (v->is_string()) return finite_number(v->get<std::string>());
  return std::nullopt;
}

// A row without a text id compares as empty and so never blocks a generated id, which always has a
// prefix.
bool id_taken(const Json& rows, const std::string& id) {
  for (const Json& r : rows)
    if (text_at(r, "id") == id) return true;
  return false;
}

// "<prefix><n>" with n = rows + 1, counting on while that id is taken.
std::string fresh_id(const Json& rows, const std::string& prefix, int64_t* n_out) {
  // Three rows with the ids custom_sw_1, custom_sw_2 and custom_sw_4 start the count at 4, which
  // is taken, and get 5. The number also goes back to the caller, so the new row's name and id
  // agree.
  int64_t n = static_cast<int64_t>(rows.size()) + 1;
  while (id_taken(rows, prefix + std::to_string(n))) ++n;
  *n_out = n;
  return prefix + std::to_string(n);
}

// The fallback is what a number cell shows when its row lacks the key or holds no number there;
// showing it does not write it into the row.
EditorColumn column(std::string key, std::string header, CellKind kind, bool stretch = false, double fallback = 0) {
  EditorColumn c;
  c.key = std::move(key);
  c.header = std::move(header);
  c.kind = kind;
  c.stretch = stretch;
  c.fallback = fallback;
  return c;
}

FormField form(std::string key, std::string caption, std::string kind) {
  FormField f;
  f.key = std::move(key);
  f.caption = std::move(caption);
  f.kind = std::move(kind);
  return f;
}

FormField number_form(std::string key, std::string caption, std::string kind, double lo, double hi, int decimals,
                      double fallback) {
  FormField f = form(std::move(key), std::move(caption), std::move(kind));
  f.min = lo;
  f.max = hi;
  // Decimals apply to the "float" kind alone; for the whole-number kinds the argument is ignored
  // and the field keeps its default.
  if (f.kind == "float") f.decimals = decimals;
  f.fallback = fallback;
  return f;
}

// Only the plus has to be added, since to_string already writes the minus.
std::string signed_whole(int64_t v) { return (v >= 0 ? "+" : "") + std::to_string(v); }

EditorOutcome refused(std::string message) { return {false, std::move(message)}; }

// A failure goes to the console with the file's name and to the page as a message. Success carries
// no text, as the save functions add their own with the number of rows.
EditorOutcome write_list(const std::string& filename, const Json& rows) {
  if (save_custom(filename, rows)) return {true, {}};
  console_line(log_editor(), "[Editor] " + std::string(filename) + " could not be written");
  return refused(t("ed_err_write", {{"file", filename}}));
}

}  // namespace

// ---------------------------------------------------------------- reading

EditorList read_editor_list(const std::string& filename) {
  EditorList out;
  // Taken before the file is read, so that a write in between shows up later as a difference from
  // the mark.
  out.mark = mark_read(userdata_path(filename));
  const JsonFileRead file = read_json_file_checked(userdata_path(filename), {}, Json::array());
  // Three cases: a list gives its rows, a missing file gives no rows and is no error, and
  // everything else is marked unreadable, including valid JSON that is not a list.
  if (file.ok() && file.value.is_array())
    out.rows = file.value;
  else if (!file.missing())
    out.unreadable = true;
  return out;
}

// Copies the rows of one category out of the list both gear pages share. Rows of another category,
// or of none, do not appear here; gear_file_rows takes them over from the file at the next save.
Json gear_rows_of(const Json& all, const std::string& cat) {
  Json out = Json::array();
  if (!all.is_array()) return out;
  for (const Json& r : all)
    if (r.is_object() && text_at(r, "cat") == cat) out.push_back(r);
  return out;
}

// ---------------------------------------------------------------- new rows

Json new_gear_row(const Json& rows, const std::string& cat) {
  // Filled in by fresh_id and used again in the name. The category is part of the prefix, so the
  // first device of an empty "dj" list becomes custom_dj_1.
  int64_t n = 0;
  const std::string id = fresh_id(rows, "custom_" + cat + "_", &n);
  return Json{{"id", id},       {"name", t("ed_new_device", {{"n", n}})}, {"cat", cat}, {"price", 500},
              {"quality", 0.5}, {"desc", t("ed_clubs_desc_ph")}};
}

Json new_software_row(const Json& rows) {
  int64_t n = 0;
  const std::string id = fresh_id(rows, "custom_sw_", &n);
  // The row gets its crash_risk here because neither software_columns nor software_form_fields
  // offers one to edit.
  return Json{{"id", id},
              {"name", t("ed_sw_new_name", {{"n", n}})},
              {"monthly", 0},
              {"onetime", 99},
              {"prod_quality", 0.1},
              {"dj_quality", 0.0},
              {"crash_risk", 0.0},
              {"desc", t("ed_clubs_desc_ph")}};
}

Json new_event_row(const Json& rows) {
  int64_t n = 0;
  const std::string id = fresh_id(rows, "custom_event_", &n);
  // A chance of 0.03 is also the fallback in event_columns and event_form_fields, so a row without
  // prob looks the same as a new one.
  return Json{{"id", id},          {"text", t("ed_ev_new", {{"n", n}})},
              {"type", "neutral"}, {"prob", 0.03},
              {"money", 0},        {"fans", 0},
              {"reputation", 0}};
}

// ---------------------------------------------------------------- columns

// A text column whose key the game reads through its German and English variants.
EditorColumn language_column(const std::string& key, std::string header) {
  EditorColumn c = column(key, std::move(header), CellKind::Text, true);
  // set_cell writes a changed text to the key and to both variants; otherwise the game would go on
  // showing the old text in one language or both.
  c.variants = {key + "_de", key + "_en"};
  return c;
}

// The headings are translated when the columns are built, so a change of language needs a new
// call.
std::vector<EditorColumn> gear_columns() {
  return {column("id", t("ed_col_id"), CellKind::Text), language_column("name", t("ed_col_name")),
          column("price", t("ed_col_price"), CellKind::Number),
          column("quality", t("ed_col_quality") + " (0-1)", CellKind::Number),
          language_column("desc", t("ed_col_desc"))};
}

std::vector<EditorColumn> software_columns() {
  return {column("id", t("ed_col_id"), CellKind::Text),
          language_column("name", t("ed_col_name")),
          column("monthly", t("ed_sw_col_monthly"), CellKind::Number),
          column("onetime", t("ed_col_onetime"), CellKind::Number),
          column("prod_quality", "Prod+", CellKind::Number),
          column("dj_quality", "DJ+", CellKind::Number),
          language_column("desc", t("ed_clubs_desc_ph"))};
}

std::vector<EditorColumn> event_columns() {
  EditorColumn type = column("type", t("ed_col_type"), CellKind::Choice);
  type.options = {"good", "bad", "neutral"};
  // A row without a type, or with an unknown one, shows the type that event_type_of settles on,
  // which is also what save_events writes.
  type.show = [](const Json& row) { return event_type_of(row); };
  // The empty key marks a computed column: the text comes from show, and set_cell refuses to write
  // to it.
  EditorColumn effect = column("", t("ed_col_effect"), CellKind::ReadOnly);
  effect.show = [](const Json& row) { return event_effect_summary(row); };
  return {column("id", t("ed_col_id"), CellKind::Text), column("text", t("ed_col_text_shown"), CellKind::Text, true),
          std::move(type), column("prob", t("ed_ev_col_prob"), CellKind::Number, false, 0.03), std::move(effect)};
}

std::vector<EditorColumn> club_columns() {
  // Every club column is built through this helper, so no club cell can be edited in the table; a
  // club changes through its form.
  auto shown = [](std::string header, bool stretch, std::function<std::string(const Json&)> show) {
    EditorColumn c = column("", std::move(header), CellKind::ReadOnly, stretch);
    c.show = std::move(show);
    return c;
  };
  // Captures the key as a pointer, which is fine for the string literals passed below but would
  // dangle for a temporary string. A number with a fraction is shown with it, as number_text
  // decides the form.
  auto whole_or = [](const char* key, double def) {
    return [key, def](const Json& row) { return number_text(number_at(row, key).value_or(def)); };
  };
  return {
      shown(t("ed_col_city"), false, [](const Json& row) { return city_label(text_at(row, "city_id")); }),
      shown(t("ed_col_club_id"), false, [](const Json& row) { return text_at(row, "id"); }),
      shown(t("ed_col_name"), true, [](const Json& row) { return text_at(row, "name"); }),
      shown(t("ed_col_capacity"), false, whole_or("capacity", 500)),
      shown(t("ed_col_min_rep"), false, whole_or("min_rep", 20)),
      shown(t("ed_col_min_stage"), false, whole_or("min_stage", 1)),
      shown(t("ed_col_fee_base"), false,
            [](const Json& row) {
              // The fee stands under two keys: base_fee is the one the form edits, fee_base its
              // copy. The first that holds a number counts, and 300 stands in when neither does.
              return number_text(number_at(row, "base_fee").value_or(number_at(row, "fee_base").value_or(300)));
            }),
      shown(t("ed_col_styles"), true,
            [](const Json& row) {
              // A row without a styles list shows "Techno", while an empty list shows an empty
              // cell. Elements that are no strings are passed over without leaving a stray comma.
              const Json* s = value_at(row, "styles");
              if (!s || !s->is_array()) return std::string("Techno");
              std::string out;
              for (const Json& e : *s) {
                if (!e.is_string()) continue;
                if (!out.empty()) out += ", ";
                out += e.get<std::string>();
              }
              return out;
            }),
      shown(t("ed_col_desc"), false, [](const Json& row) { return text_at(row, "desc"); }),
  };
}

std::optional<double> finite_number(const std::string& text) {
  std::string s = replace_all(trim(text), ",", ".");
  // from_chars takes no leading plus, so it is removed first; a plus on its own leaves an empty
  // text, which is no number.
  if (!s.empty() && s.front() == '+') s.erase(0, 1);
  if (s.empty()) return std::nullopt;
  double v = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // The whole text has to be used up. "1.299,50" has become "1.299.50" and is refused rather than
  // read as 1.299, and so is "12 km".
  if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

std::string number_text(double v) {
  // Neither NaN nor infinity can be cast to a whole number, so both stop here.
  if (!std::isfinite(v)) return "0";
  // The limit keeps the cast well inside 64 bits and in the range where a double holds every whole
  // number exactly. 500.0 gives "500".
  if (v == std::trunc(v) && std::fabs(v) < 1e15) return std::to_string(static_cast<int64_t>(v));
  // Six decimals, then the trailing zeros go: 0.5 passes through "0.500000" to "0.5". The point
  // stops the loop, so zeros of the whole part stay.
  std::string s = fixed(v, 6);
  while (!s.empty() && s.back() == '0') s.pop_back();
  if (!s.empty() && s.back() == '.') s.pop_back();
  // A tiny negative such as -0.0000001 is cut down to "-0" by the steps above and shows as plain
  // zero.
  return s == "-0" ? "0" : s;
}

std::string cell_text(const Json& row, const EditorColumn& col) {
  // A show function comes before the kind, so a choice column that has one displays its result and
  // not the stored text.
  if (col.show) return col.show(row);
  switch (col.kind) {
    case CellKind::Number:
      return number_text(number_at(row, col.key).value_or(col.fallback));
    default:
      return text_at(row, col.key);
  }
}

// Returns whether the row now holds the typed text. On false the row is unchanged, so the page can
// put the old cell text back.
bool set_cell(Json& row, const EditorColumn& col, const std::string& text) {
  if (!row.is_object() || col.key.empty()) return false;
  switch (col.kind) {
    case CellKind::Text:
      // Leaving a cell without changing it must not touch the variants, or a row with different
      // German and English texts would lose one of them. The key has to exist for this: an empty
      // text for an absent key is still written.
      if (row.contains(col.key) && text_at(row, col.key) == text) return true;
      row[col.key] = text;
      for (const std::string& v : col.variants) row[v] = text;
      return true;
    case CellKind::Number: {
      const std::optional<double> v = finite_number(text);
      if (!v) return false;
      // Whole numbers stay whole in the file ("500", not "500.0").
      if (*v == std::trunc(*v) && std::fabs(*v) < 1e15)
        row[col.key] = static_cast<int64_t>(*v);
      else
        row[col.key] = *v;
      return true;
    }
    // Only an exact match with one of the options is stored, so a different spelling or case is
    // refused.
    case CellKind::Choice:
      for (const auto& o : col.options)
        if (o == text) {
          row[col.key] = text;
          return true;
        }
      return false;
    case CellKind::ReadOnly:
      return false;
  }
  return false;
}

// ---------------------------------------------------------------- field edit dialog

std::string caption_without_colon(const std::string& key) {
  // Some translations are labels that end in a colon; "Name: " becomes "Name". Colons and blanks
  // come off the end in any order, and those inside the text stay.
  std::string s = t(key);
  while (!s.empty() && (s.back() == ':' || s.back() == ' ')) s.pop_back();
  return s;
}

// The "lang" fields stand for texts kept per language, whereas the table's cells write one text to
// both languages.
std::vector<FormField> gear_form_fields() {
  return {form("id", t("ed_field_id"), "str"), form("name", caption_without_colon("ed_field_name_de"), "lang"),
          number_form("price", t("ed_field_price"), "float", 0, user_range::MAX_EUROS, 2, 0),
          number_form("quality", t("ed_field_quality"), "float", 0, 1, 3, 0),
          form("desc", caption_without_colon("ed_field_desc_de"), "lang")};
}

std::vector<FormField> software_form_fields() {
  return {form("id", t("ed_field_id"), "str"), form("name", caption_without_colon("ed_field_name_de"), "lang"),
          number_form("monthly", t("ed_field_monthly"), "float", 0, user_range::MAX_EUROS, 2, 0),
          number_form("onetime", t("ed_field_onetime"), "float", 0, user_range::MAX_EUROS, 2, 0),
          // The bonuses carry a sign: the free DAW's production bonus is negative.
          number_form("prod_quality", "Prod+", "float", -1, 1, 2, 0),
          number_form("dj_quality", "DJ+", "float", -1, 1, 2, 0),
          form("desc", caption_without_colon("ed_field_desc_de"), "lang")};
}

std::vector<FormField> event_form_fields() {
  FormField type = form("type", "type", "select");
  // The same three values stand in event_columns and event_type_of and have to stay in step: a
  // type added only here would be turned into "good" on save.
  type.options = {"good", "bad", "neutral"};
  // Effects run from minus to plus this bound, since an event can cost money, fans or reputation
  // as well as bring them.
  const double eff = static_cast<double>(user_range::MAX_EVENT_EFFECT);
  // A weekly chance may be as small as 0.004: three decimals.
  return {form("id", t("ed_field_id"), "str"),
          form("text", caption_without_colon("ed_field_text"), "lang"),
          std::move(type),
          number_form("prob", t("ed_field_prob"), "float", 0, 1, 3, 0.03),
          number_form("money", caption_without_colon("ed_field_money"), "sint", -eff, eff, 0, 0),
          number_form("fans", caption_without_colon("ed_field_fans"), "sint", -eff, eff, 0, 0),
          number_form("reputation", caption_without_colon("ed_field_rep"), "sint", -eff, eff, 0, 0)};
}

std::vector<FormField> club_form_fields(const std::vector<std::string>& all_styles) {
  FormField styles = form("styles", "styles", "multiselect");
  styles.options = all_styles;
  // The fallbacks 500, 20, 1 and 300 match those in club_columns, so a row without these keys
  // shows the same values in the table and in the form.
  return {
      form("id", t("ed_field_id"), "str"),
      form("city_id", t("ed_field_city"), "str"),
      form("club_name", caption_without_colon("ed_field_name_de"), "lang"),
      number_form("capacity", t("ed_field_capacity"), "int", 0, static_cast<double>(user_range::MAX_CAPACITY), 0, 500),
      number_form("min_rep", t("ed_field_min_rep"), "int", 0, 100, 0, 20),
      number_form("min_stage", t("ed_field_min_stage"), "int", 0, static_cast<double>(user_range::MAX_STAGE), 0, 1),
      number_form("base_fee", t("ed_field_fee"), "float", 0, user_range::MAX_EUROS, 2, 300),
      std::move(styles),
      form("desc", caption_without_colon("ed_field_desc_de"), "lang")};
}

// Brings the copies in a club row back in line after the form has written its own keys. Without it
// the table would go on showing the old name, because club_columns reads name.
void finish_club_edit(Json& row) {
  if (!row.is_object()) return;
  const std::string name = text_at(row, "club_name");
  row["name"] = name;
  row["name_de"] = name;
  // The English name comes from the form's second language text and becomes empty when the row has
  // none.
  row["name_en"] = text_at(row, "club_name_en");
  // Without a readable base_fee the other two fee keys stay as they are. A fee of 300 gives a
  // max_fee of 450.
  if (std::optional<double> fee = number_at(row, "base_fee")) {
    row["fee_base"] = *fee;
    row["max_fee"] = whole(*fee * 1.5);
  }
}

// ---------------------------------------------------------------- clubs

std::string club_id_of(const std::string& typed) { return replace_all(to_lower(trim(typed)), " ", "_"); }

Json club_row_from_form(const ClubForm& f) {
  // A name of nothing but blanks counts as none and gets the default.
  std::string name = trim(f.name);
  if (name.empty()) name = "My Club";
  const std::string desc = trim(f.desc);
  Json styles = Json::array();
  for (const auto& s : f.styles) styles.push_back(s);
  // A new club has at least one style, the same one club_columns shows for a row without a list.
  if (styles.empty()) styles.push_back("Techno");
  // Name and fee are written under each key that club_columns, club_form_fields and
  // finish_club_edit use, so a new row is complete without a call to finish_club_edit. The tempo
  // range, prestige and personality are fixed starting values, as the form has no fields for them.
  return Json{{"city_id", f.city_id},
              {"id", club_id_of(f.id)},
              {"name", name},
              {"name_de", name},
              {"name_en", name},
              {"club_name", name},
              {"capacity", f.capacity},
              {"min_rep", f.min_rep},
              {"min_stage", f.min_stage},
              {"base_fee", f.fee},
              {"max_fee", whole(f.fee * 1.5)},
              {"fee_base", f.fee},
              {"desc", desc},
              {"desc_de", desc},
              {"desc_en", desc},
              {"styles", styles},
              {"bpm_range", Json::array({125, 145})},
              {"prestige", 1},
              {"personality", "fair"},
              {"_custom", true}};
}

size_t put_club_row(Json& rows, Json row) {
  if (!rows.is_array()) rows = Json::array();
  // Read before the row is moved from, since the comparisons below need it.
  const std::string id = text_at(row, "id");
  for (size_t i = 0; i < rows.size(); ++i)
    if (text_at(rows[i], "id") == id) {
      // A club with the same id is replaced whole and in its place: its position in the table
      // stays, and keys that only the old row had are gone.
      rows[i] = std::move(row);
      return i;
    }
  rows.push_back(std::move(row));
  return rows.size() - 1;
}

// An unknown city shows its bare id, so the player can see which one check_clubs will refuse.
std::string city_label(const std::string& city_id) {
  const CityRow* c = find_city(city_id);
  return c ? c->name + " (" + c->country + ")" : city_id;
}

// ---------------------------------------------------------------- events

std::string event_effect_summary(const Json& row) {
  // The order here is the order in the cell. Money 500 and fans -20 read "+500€", two blanks, then
  // "-20" and the word for fans.
  const std::pair<const char*, std::string> parts[] = {
      {"money", "€"}, {"fans", " " + t("ed_ev_fans_word")}, {"reputation", " " + t("ed_ev_rep_word")}};
  std::string out;
  for (const auto& [key, unit] : parts) {
    const std::optional<double> v = number_at(row, key);
    if (!v) continue;
    const int64_t w = whole(*v);
    // Tested after the conversion to a whole number, so an effect of 0.4 is left out rather than
    // shown as "+0".
    if (w == 0) continue;
    if (!out.empty()) out += "  ";
    out += signed_whole(w) + unit;
  }
  return out.empty() ? "–" : out;
}

// An absent type and a wrong one differ: no key gives "neutral", while an unknown word or a value
// that is no string gives "good".
std::string event_type_of(const Json& row) {
  const Json* v = value_at(row, "type");
  if (!v) return "neutral";
  const std::string type = v->is_string() ? v->get<std::string>() : std::string();
  if (type == "good" || type == "bad" || type == "neutral") return type;
  return "good";
}

// ---------------------------------------------------------------- checks and saves

EditorOutcome check_file_writable(const std::string& filename) {
  // This looks at the content, not at access rights. A file that exists but is no readable list is
  // refused, because a save would replace it with the page's rows and lose what it held.
  const JsonFileRead file = read_json_file_checked(userdata_path(filename));
  if (file.missing() || (file.ok() && file.value.is_array())) return {true, {}};
  return refused(t("ed_err_unreadable", {{"file", filename}}));
}

EditorOutcome check_ids(const Json& rows) {
  std::set<std::string> seen, repeated;
  int empty = 0;
  for (const Json& r : rows) {
    // Ids are compared without surrounding blanks, so "a" and "a " count as the same. A row that
    // is no object has no id and counts as empty.
    const std::string id = trim(text_at(r, "id"));
    if (id.empty()) {
      ++empty;
      continue;
    }
    if (!seen.insert(id).second) repeated.insert(id);
  }
  // Missing ids are reported first, by number; repeated ones only once every row has an id, each
  // named once however often it occurs.
  if (empty > 0) return refused(t("ed_err_empty_id", {{"n", empty}}));
  if (!repeated.empty()) {
    std::string ids;
    for (const auto& id : repeated) ids += (ids.empty() ? "" : ", ") + id;
    return refused(t("ed_err_dup_id", {{"ids", ids}}));
  }
  return {true, {}};
}

EditorOutcome check_clubs(const Json& rows) {
  EditorOutcome ids = check_ids(rows);
  if (!ids.ok) return ids;
  std::set<std::string> unknown;
  for (const Json& r : rows) {
    const std::string city = text_at(r, "city_id");
    // An empty city is listed as a pair of quotation marks, as it would otherwise leave a gap in
    // the message.
    if (!find_city(city)) unknown.insert(city.empty() ? "\"\"" : city);
  }
  if (!unknown.empty()) {
    std::string cities;
    for (const auto& c : unknown) cities += (cities.empty() ? "" : ", ") + c;
    return refused(t("ed_err_unknown_city", {{"cities", cities}}));
  }
  return {true, {}};
}

// Builds the complete file for a save of one category. With A of "dj" and B of "prod" in the file,
// saving the "dj" page with only C gives B, C: the page's rows replace all of their category, and
// other rows keep their order in front.
Json gear_file_rows(const Json& file_rows, const std::string& cat, const Json& page_rows) {
  Json out = Json::array();
  if (file_rows.is_array())
    for (const Json& r : file_rows)
      if (!r.is_object() || text_at(r, "cat") != cat) out.push_back(r);
  // Each row is a copy, so the caller's rows do not change until save_gear hands back the result.
  for (Json r : page_rows) {
    if (!r.is_object()) continue;
    for (const char* base : {"name", "desc"}) {
      const std::string value = text_at(r, base);
      for (const char* lang : {"_de", "_en"}) {
        const std::string key = std::string(base) + lang;
        // Only missing variants are filled in; a translation that is already there stays.
        if (!r.contains(key)) r[key] = value;
      }
    }
    r["cat"] = cat;
    out.push_back(std::move(r));
  }
  return out;
}

EditorOutcome save_gear(const std::string& cat, Json& page_rows) {
  if (EditorOutcome w = check_file_writable(EQUIPMENT_FILE); !w.ok) return w;
  // The page's rows are checked before the merge as well, because gear_file_rows drops rows that
  // are no objects, while here they are refused as rows without an id.
  if (EditorOutcome ids = check_ids(page_rows); !ids.ok) return ids;
  // The file is read again at this point, so rows the other gear page has saved since this one was
  // opened are kept.
  const Json all = gear_file_rows(load_custom(EQUIPMENT_FILE), cat, page_rows);
  // The other category's rows share the file: an id may not stand in both.
  if (EditorOutcome ids = check_ids(all); !ids.ok) return ids;
  if (EditorOutcome w = write_list(EQUIPMENT_FILE, all); !w.ok) return w;
  // The page goes on with the rows as written, including the language variants the merge added.
  page_rows = gear_rows_of(all, cat);
  return {true, t("ed_eq_saved", {{"n", static_cast<int64_t>(page_rows.size())}, {"label", gear_label(cat)}})};
}

EditorOutcome save_software(const Json& rows) {
  if (EditorOutcome w = check_file_writable(SOFTWARE_FILE); !w.ok) return w;
  if (EditorOutcome ids = check_ids(rows); !ids.ok) return ids;
  if (EditorOutcome w = write_list(SOFTWARE_FILE, rows); !w.ok) return w;
  return {true, t("ed_sw_saved", {{"n", static_cast<int64_t>(rows.size())}})};
}

EditorOutcome save_events(Json& rows) {
  if (EditorOutcome w = check_file_writable(EVENTS_FILE); !w.ok) return w;
  if (EditorOutcome ids = check_ids(rows); !ids.ok) return ids;
  // The types are settled on a copy, so a failed write leaves the page's rows as they were.
  Json out = rows;
  for (Json& r : out)
    if (r.is_object()) r["type"] = event_type_of(r);
  if (EditorOutcome w = write_list(EVENTS_FILE, out); !w.ok) return w;
  rows = std::move(out);
  return {true, t("ed_ev_saved", {{"n", static_cast<int64_t>(rows.size())}})};
}

EditorOutcome save_clubs(Json& rows) {
  if (EditorOutcome w = check_file_writable(CLUBS_FILE); !w.ok) return w;
  // Clubs need a known city on top of the id check, so a club whose city find_city does not know
  // never reaches the file.
  if (EditorOutcome c = check_clubs(rows); !c.ok) return c;
  std::vector<CustomClub> clubs;
  for (Json& r : rows) {
    if (!r.is_object()) continue;
    r["_custom"] = true;
    // The rows pass through the typed club structure on their way to the file, unlike the other
    // lists, which are written as JSON rows.
    clubs.push_back(custom_club_from_json(r));
  }
  // Clubs have their own writer, so the log line and the message that write_list gives elsewhere
  // are repeated here.
  if (!save_custom_clubs(clubs)) {
    console_line(log_editor(), std::string("[Editor] ") + CLUBS_FILE + " could not be written");
    return refused(t("ed_err_write", {{"file", CLUBS_FILE}}));
  }
  return {true, t("ed_clubs_saved", {{"n", static_cast<int64_t>(clubs.size())}})};
}

// Every category other than "dj" gets the production label.
std::string gear_label(const std::string& cat) { return t(cat == "dj" ? "ed_eq_dj_label" : "ed_eq_prod_label"); }

// ---------------------------------------------------------------- built-in tables

std::vector<std::vector<std::string>> builtin_gear_cells(const std::string& cat) {
  // Each row's cells follow gear_columns: id, name, price, quality, description. A change to the
  // order there has to be made here too.
  std::vector<std::vector<std::string>> out;
  for (const EquipmentRow& e : EQUIPMENT_CATALOG())
    if (e.cat == cat) out.push_back({e.id, loc_name(e), number_text(e.price), fixed(e.quality, 2), loc_desc(e)});
  return out;
}

std::vector<std::vector<std::string>> builtin_software_cells() {
  // Zero counts as positive and shows as "+0.00"; a negative value brings its own minus.
  auto bonus = [](double v) { return (v >= 0 ? "+" : "") + fixed(v, 2); };
  // Six cells per row, in the order of software_columns but without its last column, the
  // description.
  std::vector<std::vector<std::string>> out;
  for (const SoftwareRow& s : SOFTWARE_CATALOG())
    out.push_back({s.id, loc_name(s), fixed(s.monthly, 2) + "€", fixed(s.onetime, 2) + "€", bonus(s.prod_quality),
                   bonus(s.dj_quality)});
  return out;
}

std::vector<std::vector<std::string>> builtin_event_cells() {
  // Id, text, type and chance, as event_columns has them, without the effect. A translation key
  // takes precedence over the event's plain text, and an empty type shows as "neutral".
  std::vector<std::vector<std::string>> out;
  for (const RandomEventRow& e : RANDOM_EVENTS())
    out.push_back(
        {e.id, e.text_key.empty() ? e.text : t(e.text_key), e.type.empty() ? "neutral" : e.type, fixed(e.prob, 2)});
  return out;
}

}  // namespace mv
