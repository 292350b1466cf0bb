/*
 * Turns entries of a JSON row into the starting values of form inputs, and input values back into
 * JSON. Reads go through one lookup that treats a missing key and a non-object row alike, so each
 * kind can fall back to its own default. Numeric fields need their range built first, because
 * reading and writing both use it to clamp and round. Nothing is kept between calls; the row is
 * the only thing changed, and only by the language write.
 */
#include "systems/editor/editor_fields.h"

#include <algorithm>
#include <cmath>

#include "base/text.h"

namespace mv {

namespace {

bool is_whole_kind(const std::string& kind) { return kind == "int" || kind == "sint"; }

// The pointer refers into `row`, so it holds only while the row is not changed. A stored null
// gives a non-null pointer, unlike a missing key.
const Json* value_at(const Json& row, const std::string& key) {
  if (!row.is_object()) return nullptr;
  auto it = row.find(key);
  return it == row.end() ? nullptr : &*it;
}

std::optional<std::string> text_at(const Json& row, const std::string& key) {
  const Json* v = value_at(row, key);
  if (v && v->is_string()) return v->get<std::string>();
  return std::nullopt;
}

// The value held to the range and given its decimals.
double fit(double x, const NumberRange& r) {
  x = std::clamp(x, r.lo, r.hi);
  // Rounding can step back over a bound, hence the second clamp: with lo 0.124 and two decimals,
  // 0.124 rounds to 0.12 and is lifted to 0.124 again.
  return r.decimals > 0 ? std::clamp(round_half_even(x, r.decimals), r.lo, r.hi) : static_cast<double>(whole(x));
}

}  // namespace

bool is_number_kind(const std::string& kind) { return kind == "float" || is_whole_kind(kind); }

NumberRange number_range(const std::string& kind, std::optional<double> min, std::optional<double> max,
                         std::optional<int> decimals, std::optional<double> fallback) {
  NumberRange r;
  if (kind == "float") {
    r.hi = 999999;
    r.decimals = 2;
  } else if (kind == "sint") {
    r.lo = -99999;
    r.hi = 99999;
  } else {
    r.hi = 99999;
  }
  if (min && std::isfinite(*min)) r.lo = *min;
  if (max && std::isfinite(*max)) r.hi = *max;
  // A single bound can also cause the swap: "int" with only min 200000 becomes 99999..200000.
  if (r.lo > r.hi) std::swap(r.lo, r.hi);
  if (is_whole_kind(kind)) {
    r.decimals = 0;
  } else if (decimals) {
    r.decimals = std::clamp(*decimals, 0, 6);
  }
  // Comes last because `fit` needs the final bounds and decimals.
  r.fallback = fit(fallback && std::isfinite(*fallback) ? *fallback : 0.0, r);
  return r;
}

double number_start(const Json& row, const std::string& key, const NumberRange& range) {
  const Json* v = value_at(row, key);
  if (!v || v->is_boolean()) return range.fallback;
  // NAN as the default keeps an unreadable entry apart from a real 0.
  const double x = to_number(*v, NAN);
  return std::isfinite(x) ? fit(x, range) : range.fallback;
}

Json number_value(double value, const NumberRange& range) {
  const double x = std::isfinite(value) ? fit(value, range) : range.fallback;
  if (range.decimals == 0) return Json(whole(x));
  return Json(x);
}

std::pair<std::string, std::string> lang_start(const Json& row, const std::string& key) {
  const std::string plain = text_at(row, key).value_or("");
  // An empty variant is still a text, so it stays empty; only a missing or non-text one takes the
  // plain value.
  return {text_at(row, key + "_de").value_or(plain), text_at(row, key + "_en").value_or(plain)};
}

void write_lang(Json& row, const std::string& key, const std::string& de, const std::string& en) {
  row[key + "_de"] = de;
  row[key + "_en"] = en;
  row[key] = de;
}

std::string english_after_german(const std::string& de, const std::string& en) { return en.empty() ? de : en; }

std::string select_start(const Json& row, const std::string& key, const std::vector<std::string>& options) {
  if (options.empty()) return {};
  if (std::optional<std::string> v = text_at(row, key);
      v && std::find(options.begin(), options.end(), *v) != options.end())
    return *v;
  return options.front();
}

std::vector<std::string> multiselect_start(const Json& row, const std::string& key) {
  const Json* v = value_at(row, key);
  if (!v) return {};
  Json list;
  if (v->is_array()) {
    list = *v;
  } else if (v->is_string()) {
    const std::string text = v->get<std::string>();
    if (text.empty()) return {};
    list = parse_json(text);
    // Plain text such as House, or a non-list such as 42, becomes a single entry.
    if (!list.is_array()) return {text};
  } else {
    return {};
  }
  std::vector<std::string> out;
  for (const Json& e : list)
    if (e.is_string()) out.push_back(e.get<std::string>());
  return out;
}

std::string text_start(const Json& row, const std::string& key) {
  const Json* v = value_at(row, key);
  if (!v || v->is_null()) return {};
  if (v->is_string()) return v->get<std::string>();
  return v->dump();
}

}  // namespace mv
