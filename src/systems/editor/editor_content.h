#pragma once
// The rules behind the editor's gear, software, clubs and random-events pages: new
// rows with their defaults, the columns the tables show and how a typed cell enters
// a row, the club row built from the add form, the event effect summary, the checks
// before a save and the saves themselves. The pages only lay these out.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/json_io.h"
#include "systems/common/read_mark.h"

namespace mv {

// The user-content files these pages write.
inline constexpr const char* EQUIPMENT_FILE = "custom_equipment.json";
inline constexpr const char* SOFTWARE_FILE = "custom_software.json";
inline constexpr const char* CLUBS_FILE = "custom_clubs.json";
inline constexpr const char* EVENTS_FILE = "custom_events.json";

// ---------------------------------------------------------------- reading

// A page's list as read when the page is built. `unreadable` is set when a file is
// there that could not be read as a list: the page then starts empty and refuses to
// save over it (see check_file_writable).
struct EditorList {
  Json rows = Json::array();
  bool unreadable = false;
  ReadMark mark;  // the file as it was read, for the save's check
};
EditorList read_editor_list(const std::string& filename);
// The gear rows of one category ("dj" or "prod") of a gear list.
Json gear_rows_of(const Json& all, const std::string& cat);

// ---------------------------------------------------------------- new rows

// New rows are numbered n = rows + 1; when that id is taken (a row was deleted in
// between) the number counts on until it is free.
Json new_gear_row(const Json& rows, const std::string& cat);
Json new_software_row(const Json& rows);
Json new_event_row(const Json& rows);

// ---------------------------------------------------------------- columns

// How a table cell shows and takes its value.
enum class CellKind {
  Text,      // a text, edited in place
  Number,    // a finite number, edited in place; a missing value shows `fallback`
  Choice,    // one of `options`, chosen in place
  ReadOnly,  // shown only (computed by `show`)
};

struct EditorColumn {
  std::string key;     // the row's key (none for a computed column)
  std::string header;  // the header text, translated
  CellKind kind = CellKind::Text;
  double fallback = 0;                               // Number: what a missing value shows (never written)
  std::vector<std::string> options;                  // Choice
  bool stretch = false;                              // takes the spare width
  std::function<std::string(const Json& row)> show;  // ReadOnly, and Choice's shown value
  // Text: the language variants the game shows before the key itself ("name_de",
  // "name_en"); a typed text that changes the cell is written into them too.
  std::vector<std::string> variants;
};

// The custom tables' columns.
std::vector<EditorColumn> gear_columns();
std::vector<EditorColumn> software_columns();
std::vector<EditorColumn> event_columns();
std::vector<EditorColumn> club_columns();

// The text a cell shows: numbers as stored with the decimals they need (0.004 stays
// 0.004), a missing number as the column's fallback.
std::string cell_text(const Json& row, const EditorColumn& col);
// Enters a typed text into the row. A text cell that changes also sets the column's
// language variants, so the game shows what was typed in either language; an
// unchanged text leaves them (a German and an English name from the field dialog
// stay apart). A number cell takes only a finite number (a
// decimal comma counts as a point); anything else (NaN, inf, "abc") is refused and
// the row stays unchanged. A choice cell takes only one of its options. False when
// refused or when the column is read-only.
bool set_cell(Json& row, const EditorColumn& col, const std::string& text);
// A finite number read from a typed text; none for anything else.
std::optional<double> finite_number(const std::string& text);
// A number with the decimals it needs (at most 6), without trailing zeros.
std::string number_text(double v);

// ---------------------------------------------------------------- field edit dialog

// One field of the field edit dialog, as the page hands it on.
struct FormField {
  std::string key;
  std::string caption;  // translated
  std::string kind = "str";
  std::vector<std::string> options;
  std::optional<double> min, max;
  std::optional<int> decimals;
  std::optional<double> fallback;
};
std::vector<FormField> gear_form_fields();
std::vector<FormField> software_form_fields();
std::vector<FormField> event_form_fields();
std::vector<FormField> club_form_fields(const std::vector<std::string>& all_styles);
// A translated caption without its trailing colons ("Name (DE):" -> "Name (DE)").
std::string caption_without_colon(const std::string& key);

// After the dialog's OK on a club row: the names follow `club_name`, `fee_base`
// follows `base_fee`, and `max_fee` becomes the whole part of 1.5 × the fee again, so
// that a raised fee keeps the residency's highest fee above it.
void finish_club_edit(Json& row);

// ---------------------------------------------------------------- clubs

// The add form of the clubs page.
struct ClubForm {
  std::string city_id;
  std::string id;  // as typed
  std::string name;
  int capacity = 500;
  int min_rep = 20;
  int min_stage = 0;
  int fee = 300;
  std::string desc;
  std::vector<std::string> styles;  // none: "Techno"
};
// The id as stored: trimmed, in lower case, every blank "_" ("  Night Owl " ->
// "night_owl").
std::string club_id_of(const std::string& typed);
// The club row the form makes (keys in the file's order); "My Club" for a blank name,
// max_fee the whole part of 1.5 × fee, ["Techno"] without styles.
Json club_row_from_form(const ClubForm& form);
// Adds the row; a row with the same id (in any city) is replaced in place. Returns
// the row's index.
size_t put_club_row(Json& rows, Json row);
// A world city's label, "Name (CC)"; the id itself for an unknown city.
std::string city_label(const std::string& city_id);

// ---------------------------------------------------------------- events

// The effect summary: money, fans and reputation when present and not zero, each as
// its whole part with its sign ("+250€", "-200 Fans", "+3 Ruf"), joined by two
// blanks; "–" when there is none.
std::string event_effect_summary(const Json& row);
// The type an event row shows and saves: its own when one of "good", "bad",
// "neutral"; "neutral" when missing; "good" for any other value.
std::string event_type_of(const Json& row);

// ---------------------------------------------------------------- checks and saves

// What a check or a save came to: `message` is the translated text to show.
struct EditorOutcome {
  bool ok = false;
  std::string message;
};

// Refuses to write over a file that is there but could not be read as a list (the
// player's rows in it would be lost).
EditorOutcome check_file_writable(const std::string& filename);
// Empty and repeated ids are refused with a message naming them.
EditorOutcome check_ids(const Json& rows);
// Clubs: the id checks, and every city must be a world city.
EditorOutcome check_clubs(const Json& rows);

// The gear list as written: the file's rows of the other category, in their order,
// then the page's rows, each with `cat` set and missing language names and
// descriptions filled from `name` and `desc`.
Json gear_file_rows(const Json& file_rows, const std::string& cat, const Json& page_rows);
// The saves: each checks the file and the rows first, writes atomically, and says
// what came of it. The clubs' save marks every row as the user's.
EditorOutcome save_gear(const std::string& cat, Json& page_rows);
EditorOutcome save_software(const Json& rows);
EditorOutcome save_events(Json& rows);
EditorOutcome save_clubs(Json& rows);

// The category's label ("DJ-Equipment" / "Produktions-Equipment").
std::string gear_label(const std::string& cat);

// ---------------------------------------------------------------- built-in tables

// The read-only tables of the built-in items, as cell texts.
std::vector<std::vector<std::string>> builtin_gear_cells(const std::string& cat);
std::vector<std::vector<std::string>> builtin_software_cells();
// Id, text, type ("neutral" when missing), probability with two decimals.
std::vector<std::vector<std::string>> builtin_event_cells();

}  // namespace mv
