/*
 * Turns track records into JSON maps and back without losing what it does not understand. One
 * ordered field table drives reading, writing and key look-up, and a field's position in it is
 * also its bit in kept_text_keys. Values that fit no typed member go to extra, and the writer adds
 * them after the known keys. Saves use the same reader and writer with a key filter, and
 * hold_entry_ranges separately bounds the typed members.
 */
#include "data/library_entry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <type_traits>
#include <vector>

#include "base/names_by_length.h"
#include "base/text.h"
#include "data/entry_ranges.h"
#include "data/library_entry_saved.h"
#include "data/saved_ranges.h"
#include "data/tables.h"

namespace mv {

namespace {

enum class Kind { Text, Real, Whole, OptText };

// Exactly one of the four member pointers is set, the one kind names; code must switch on kind
// before following any of them. The four helpers below keep the two in step.
struct EntryField {
  std::string_view name;
  Kind kind;
  std::string LibraryEntry::*text = nullptr;
  std::optional<double> LibraryEntry::*real = nullptr;
  std::optional<int64_t> LibraryEntry::*whole = nullptr;
  std::optional<std::string> LibraryEntry::*opt_text = nullptr;
};

constexpr EntryField T(std::string_view n, std::string LibraryEntry::*m) {
  return {n, Kind::Text, m, nullptr, nullptr, nullptr};
}
constexpr EntryField R(std::string_view n, std::optional<double> LibraryEntry::*m) {
  return {n, Kind::Real, nullptr, m, nullptr, nullptr};
}
constexpr EntryField W(std::string_view n, std::optional<int64_t> LibraryEntry::*m) {
  return {n, Kind::Whole, nullptr, nullptr, m, nullptr};
}
constexpr EntryField O(std::string_view n, std::optional<std::string> LibraryEntry::*m) {
  return {n, Kind::OptText, nullptr, nullptr, nullptr, m};
}

// The record's keys in the order they are written (a scan writes the first 17 in this order).
const std::array<EntryField, 22>& fields() {
  // Positions matter beyond the written order: 1u << position marks a text key in kept_text_keys.
  // That mask has 32 bits, so the table cannot grow past 32 entries without a wider one.
  static const std::array<EntryField, 22> f = {
      T("title", &LibraryEntry::title),
      T("artist", &LibraryEntry::artist),
      T("label", &LibraryEntry::label),
      T("year", &LibraryEntry::year),
      T("style", &LibraryEntry::style),
      T("key", &LibraryEntry::key),
      T("genre", &LibraryEntry::genre),
      R("bpm", &LibraryEntry::bpm),
      R("energy", &LibraryEntry::energy),
      R("hype", &LibraryEntry::hype),
      R("price", &LibraryEntry::price),
      T("catno", &LibraryEntry::catno),
      W("have", &LibraryEntry::have),
      W("want", &LibraryEntry::want),
      T("thumb", &LibraryEntry::thumb),
      T("cover_b64", &LibraryEntry::cover_b64),
      T("id", &LibraryEntry::id),
      W("week_bought", &LibraryEntry::week_bought),
      R("quality", &LibraryEntry::quality),
      T("track_type", &LibraryEntry::track_type),
      T("original_artist", &LibraryEntry::original_artist),
      O("country", &LibraryEntry::country),
  };
  return f;
}

// The names are added in table order, so the number found is also the position in fields(). For an
// unknown key the result is null and *index stays untouched.
const EntryField* find_field(std::string_view key, size_t* index = nullptr) {
  static const NamesByLength names = [] {
    NamesByLength out;
    for (const EntryField& f : fields()) out.add(f.name);
    return out;
  }();
  const int i = names.find(key);
  if (i < 0) return nullptr;
  if (index) *index = static_cast<size_t>(i);
  return &fields()[static_cast<size_t>(i)];
}

// These names are refused in reading, in writing and in has_key, so such a key cannot get in or
// out by way of extra.
bool is_runtime_key(std::string_view key) {
  return key == "_file_path" || key == "_local_cover" || key == "_track_ref";
}

bool field_is_set(const LibraryEntry& e, const EntryField& f, size_t index) {
  switch (f.kind) {
    case Kind::Text:
      // An empty text counts only when its bit is set. For label, at position 2, that is bit value
      // 4.
      return !(e.*f.text).empty() || (e.kept_text_keys & (1u << index)) != 0;
    case Kind::Real:
      // NaN and infinity count as not set, since JSON has no number for them.
      return (e.*f.real).has_value() && std::isfinite(*(e.*f.real));
    case Kind::Whole:
      return (e.*f.whole).has_value();
    case Kind::OptText:
      return (e.*f.opt_text).has_value();
  }
  return false;
}

}  // namespace

bool LibraryEntry::has_key(std::string_view key) const {
  size_t index = 0;
  // A known key is answered here without looking in extra. A year stored as a number therefore
  // sits in extra but still counts as absent.
  if (const EntryField* f = find_field(key, &index)) return field_is_set(*this, *f, index);
  if (is_runtime_key(key)) return false;
  return extra.is_object() && extra.contains(key);
}

void LibraryEntry::keep_key(std::string_view key) {
  size_t index = 0;
  const EntryField* f = find_field(key, &index);
  // An optional text such as country needs no bit, because an empty optional and an empty text
  // already differ.
  if (f && f->kind == Kind::Text) kept_text_keys |= (1u << index);
}

void LibraryEntry::keep_core_keys() {
  // Leaves out track_type and original_artist, which stay absent from the map unless they are
  // filled or kept by name.
  for (const char* k :
       {"title", "artist", "label", "year", "style", "key", "genre", "catno", "thumb", "cover_b64", "id"})
    keep_key(k);
}

bool saved_scalar(const Json& v) { return v.is_string() || v.is_number() || v.is_boolean() || v.is_null(); }

namespace {

// Shared by the copying and the moving reader: J is const Json or Json. Keys that
// `keep` (when given) refuses are skipped, and so are unknown keys of other than
// scalar values then.
template <class J>
LibraryEntry entry_from(J& j, const EntryKeyFilter* keep = nullptr) {
  // True when J is the non-const Json, which lets the reader empty the caller's value.
  constexpr bool kMove = !std::is_const_v<J>;
  LibraryEntry e;
  if (!j.is_object()) return e;
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string& k = it.key();
    auto& v = it.value();
    // Run-time keys never come from a file, even when someone wrote them there.
    if (is_runtime_key(k)) continue;
    // With a filter, the type test also covers known keys: a title holding an array is dropped
    // here instead of going to extra.
    if (keep && (!saved_scalar(v) || !(*keep)(k))) continue;
    size_t index = 0;
    const EntryField* f = find_field(k, &index);
    bool taken = false;
    if (f) {
      switch (f->kind) {
        case Kind::Text:
        case Kind::OptText:
          if (v.is_string()) {
            std::string text;
            if constexpr (kMove)
              text = std::move(v.template get_ref<std::string&>());
            else
              text = v.template get<std::string>();
            if (f->kind == Kind::Text) {
              e.*f->text = std::move(text);
              // Set for an empty text too, so that "label": "" is written again.
              e.kept_text_keys |= (1u << index);
            } else {
              e.*f->opt_text = std::move(text);
            }
            taken = true;
          }
          break;
        case Kind::Real:
          // Integers are accepted as well, so a bpm of 128 becomes 128.0.
          if (v.is_number()) {
            double x = v.template get<double>();
            if (std::isfinite(x)) {
              e.*f->real = x;
              taken = true;
            }
          }
          break;
        case Kind::Whole:
          if (v.is_number_integer()) {
            e.*f->whole = v.template get<int64_t>();
            taken = true;
          } else if (v.is_number_float()) {
            double x = v.template get<double>();
            // The limit lies below 2^63, about 9.22e18, so the cast is always defined. The
            // fraction is dropped towards zero: 12.9 gives 12 and -2.7 gives -2.
            if (std::isfinite(x) && std::fabs(x) < 9.0e18) {
              e.*f->whole = static_cast<int64_t>(std::trunc(x));
              taken = true;
            }
          }
          break;
      }
    }
    // Unknown keys and known keys of the wrong type are passed on untouched.
    if (!taken) {
      // Moving is fine here because a text is moved out above only when it is also marked taken.
      if constexpr (kMove)
        e.extra[k] = std::move(v);
      else
        e.extra[k] = v;
    }
  }
  return e;
}

}  // namespace

LibraryEntry library_entry_from_json(const Json& j) { return entry_from(j); }
// The named parameter j is an lvalue of type Json, so J becomes non-const and the moving branch is
// chosen without std::move.
LibraryEntry library_entry_from_json(Json&& j) { return entry_from(j); }

LibraryEntry library_entry_from_json_kept(const Json& j, const EntryKeyFilter& keep) { return entry_from(j, &keep); }

namespace {

// Shared by the whole and the filtered writer. The known keys are written in the
// record's order without a look-up each (no two are alike); an unknown key is
// added only when no known key took its name.
Json entry_to(const LibraryEntry& e, const EntryKeyFilter* keep) {
  Json j = Json::object();
  // Appending straight to the member list skips the search for an equal key that j[k] would make.
  auto& members = j.get_ref<Json::object_t&>();
  const auto& f = fields();
  members.reserve(f.size());
  for (size_t i = 0; i < f.size(); ++i) {
    // This test also guards the dereferences below: an optional that passes it holds a value.
    if (!field_is_set(e, f[i], i) || (keep && !(*keep)(f[i].name))) continue;
    members.emplace_back(f[i].name, Json());
    Json& value = members.back().second;
    switch (f[i].kind) {
      case Kind::Text:
        value = e.*f[i].text;
        break;
      case Kind::OptText:
        value = *(e.*f[i].opt_text);
        break;
      case Kind::Real:
        value = *(e.*f[i].real);
        break;
      case Kind::Whole:
        value = *(e.*f[i].whole);
        break;
    }
  }
  if (e.extra.is_object()) {
    for (auto it = e.extra.begin(); it != e.extra.end(); ++it) {
      const std::string& k = it.key();
      // A typed member wins over a leftover of the same name. If year was read as the number 1999
      // and later set to "2001", only "2001" is written.
      if (is_runtime_key(k) || j.contains(k)) continue;
      if (keep && (!saved_scalar(it.value()) || !(*keep)(k))) continue;
      j[k] = it.value();
    }
  }
  return j;
}

}  // namespace

Json library_entry_to_json(const LibraryEntry& e) { return entry_to(e, nullptr); }

Json library_entry_to_json_kept(const LibraryEntry& e, const EntryKeyFilter& keep) { return entry_to(e, &keep); }

LibraryEntry library_entry_read_back(const LibraryEntry& e, std::string_view dropped_key) {
  // A non-object extra takes this path too; the writer ignores it and the result gets a fresh,
  // empty object.
  if (!e.extra.is_object() || !e.extra.empty()) {
    Json j = library_entry_to_json(e);
    // Erasing by name works for known and unknown keys alike and does nothing when the key is
    // absent.
    j.erase(std::string(dropped_key));
    return library_entry_from_json(std::move(j));
  }
  // Without unknown keys the map holds exactly the set fields, and reading them back
  // keeps each value and marks each text key present.
  LibraryEntry out;
  const auto& f = fields();
  for (size_t i = 0; i < f.size(); ++i) {
    if (dropped_key == f[i].name || !field_is_set(e, f[i], i)) continue;
    switch (f[i].kind) {
      case Kind::Text:
        out.*f[i].text = e.*f[i].text;
        // Set even if e had not marked the key, because reading a map marks every text it finds.
        out.kept_text_keys |= (1u << i);
        break;
      case Kind::OptText:
        out.*f[i].opt_text = e.*f[i].opt_text;
        break;
      case Kind::Real:
        out.*f[i].real = e.*f[i].real;
        break;
      case Kind::Whole:
        out.*f[i].whole = e.*f[i].whole;
        break;
    }
  }
  return out;
}

void hold_entry_ranges(LibraryEntry& e) {
  // Unset values stay unset rather than becoming 0. The casts give both bounds one type, which
  // std::clamp requires. A hype of 1.7 becomes 1.0.
  auto hold = [](auto& field, auto lo, auto hi) {
    if (field) field = std::clamp(*field, static_cast<decltype(lo)>(lo), static_cast<decltype(lo)>(hi));
  };
  hold(e.price, 0.0, user_range::MAX_EUROS);
  hold(e.hype, 0.0, 1.0);
  hold(e.energy, 0.0, 1.0);
  hold(e.quality, 0.0, 1.0);
  hold(e.bpm, 0.0, static_cast<double>(user_range::MAX_BPM));
  hold(e.have, int64_t{0}, int64_t{1'000'000'000});
  hold(e.want, int64_t{0}, int64_t{1'000'000'000});
  hold(e.week_bought, int64_t{0}, WEEK_BOUND);
  // The year is a text, so its length is bounded instead of its value. A plain substr could split
  // a multi-byte character.
  if (e.year.size() > 16) e.year = utf8_left(e.year, 16);
}

}  // namespace mv
