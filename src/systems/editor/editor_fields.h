#pragma once
// The field kinds of the editor's field edit dialog, without a window: what each
// kind's input starts from, given a row of a user-content list, and what OK writes
// back into the row. The dialog only lays the inputs out and calls these.
//
// Kinds: "lang" (a German and an English text), "float", "int", "sint" (numbers held
// to a range), "select" (one of the options), "multiselect" (a list of styles) and
// "str" (any other kind: a text written as typed).
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/json_io.h"

namespace mv {

// The range of a numeric field, its decimals and the value a missing or unreadable
// entry starts from.
struct NumberRange {
  double lo = 0, hi = 0;
  int decimals = 0;
  double fallback = 0;
};

// Whether the kind is one of the numeric kinds ("float", "int", "sint").
bool is_number_kind(const std::string& kind);

// The range of a numeric kind with a field's own bounds laid over the kind's: "float"
// 0..999999 with two decimals, "int" 0..99999, "sint" -99999..99999, each starting at
// 0. Bounds given the wrong way round are put in order; the fallback is held to the
// range. Whole kinds have no decimals.
NumberRange number_range(const std::string& kind, std::optional<double> min = std::nullopt,
                         std::optional<double> max = std::nullopt, std::optional<int> decimals = std::nullopt,
                         std::optional<double> fallback = std::nullopt);

// The value a numeric input starts at: the row's value (numbers and numeric texts)
// held to the range and given the range's decimals (whole kinds cut toward zero); the
// fallback when the key is missing or holds no finite number.
double number_start(const Json& row, const std::string& key, const NumberRange& range);

// What OK writes for a numeric input showing `value`: held to the range and rounded
// to its decimals (a half to the even one), a whole number for whole kinds.
Json number_value(double value, const NumberRange& range);

// "lang": the German and the English text an input pair starts with: `<key>_de` (or
// `<key>`) and `<key>_en` (or `<key>`), empty when neither is a text.
std::pair<std::string, std::string> lang_start(const Json& row, const std::string& key);
// "lang": writes `<key>_de`, `<key>_en` and `<key>` (the German text) into the row.
void write_lang(Json& row, const std::string& key, const std::string& de, const std::string& en);
// The English text once the German one has been edited: the German text when the
// English one is empty, else the English text as it stands.
std::string english_after_german(const std::string& de, const std::string& en);

// "select": the row's value when it is one of the options, else the first option
// (empty without options).
std::string select_start(const Json& row, const std::string& key, const std::vector<std::string>& options);

// "multiselect": the chosen values a row gives. A list gives its texts; a text is
// read as a JSON list, and a text that is no such list counts as one value (an empty
// text as none); anything else gives none.
std::vector<std::string> multiselect_start(const Json& row, const std::string& key);

// "str" and any other kind: the row's value as text (a number as written, empty when
// missing or null).
std::string text_start(const Json& row, const std::string& key);

}  // namespace mv
