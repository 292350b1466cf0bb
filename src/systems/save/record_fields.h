#pragma once
// One field list per saved record. Each entry names a key of the save file, how
// the record's value is written under it, how it is read back (the value a
// missing or mistyped key leaves, the range a read number is held to) and which
// members of the record it stands for. The writer walks the list in order, which
// is the key order of the file; the reader walks the same list. Keys that need
// more than a plain copy (a library split over three keys, one list under two
// names, values kept on the game state) are entries of their own, written beside
// the plain ones in the list.
//
// Not for other systems: they call save_files.h.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "base/json_io.h"
#include "data/booking_offer.h"
#include "data/field_list.h"
#include "data/remix_offer.h"
#include "data/residency_records.h"
#include "systems/save/save_internal.h"

namespace mv {

class GameState;
class Player;
class Track;

namespace save_detail {

// What a reader may touch besides the record: the game being built, and where
// the record sits in the file (for the message of a missing required value).
struct ReadContext {
  GameState& gs;
  const std::string& where;
};

template <class Rec>
struct SavedField {
  const char* key = "";
  // Puts the record's value under `key` into the map being written.
  std::function<void(const Rec&, const GameState&, Json& out)> write;
  // Sets the record's members from its saved map `in` (the whole map: an entry
  // may read a neighbour's key). Empty when the key is read elsewhere: by the
  // record's constructor, or by the entry of the key it belongs with.
  std::function<void(const Json& in, Rec&, ReadContext&)> read;
  // Byte offsets, within the record's saved state, of the members this entry
  // stands for; none for keys derived from other members.
  std::vector<size_t> members;
};
template <class Rec>
using FieldList = std::vector<SavedField<Rec>>;

// Whether a record type carries free-form JSON of its own (which a save cuts to
// a safe depth); records of plain values are written and read as they are.
template <class R>
inline constexpr bool record_holds_free_json = false;
template <>
inline constexpr bool record_holds_free_json<BookingOffer> = true;  // extra
template <>
inline constexpr bool record_holds_free_json<RemixOffer> = true;  // extra
template <>
inline constexpr bool record_holds_free_json<RemixRequest> = true;  // extra
template <>
inline constexpr bool record_holds_free_json<ResidentContract> = true;  // extra

// A list of typed records as saved: each record's map.
template <class R>
Json records_to_save(const std::vector<R>& list) {
  Json out = Json::array();
  for (const auto& r : list) {
    if constexpr (record_holds_free_json<R>)
      out.push_back(safe(Json(r), 1));
    else
      out.push_back(Json(r));
  }
  return out;
}
// The records of a saved list; entries that are not maps are left out, and
// anything but a list gives none.
template <class R>
std::vector<R> records_from_save(const Json* list) {
  std::vector<R> out;
  if (!list || !list->is_array()) return out;
  out.reserve(list->size());
  for (const auto& e : *list) {
    if (!e.is_object()) continue;
    if constexpr (record_holds_free_json<R>)
      out.push_back(safe_get<R>(e, 1));
    else
      out.push_back(e.template get<R>());
  }
  return out;
}

// Entry makers for the plain member kinds of a record type `Rec` whose saved
// members live in the aggregate `S` (Rec itself or a base of it).
template <class Rec, class S>
struct Fields {
  using Field = SavedField<Rec>;

  // The writer of every optional member: its value when present, else null or no key.
  template <class T>
  static auto opt_writer(const char* key, std::optional<T> S::*m, Absent absent) {
    return [key, m, absent](const Rec& r, const GameState&, Json& out) {
      if (r.*m)
        out[key] = *(r.*m);
      else if (absent == Absent::Null)
        out[key] = nullptr;
    };
  }

  // A number, held to [lo, hi] on reading; `when_missing` replaces the member's
  // own default when the key is missing or not a finite number.
  static Field number(const char* key, double S::*m, double lo = -1e300, double hi = 1e300,
                      std::optional<double> when_missing = std::nullopt) {
    return {key,
            [key, m](const Rec& r, const GameState&, Json& out) { out[key] = r.*m; },
            [key, m, lo, hi, when_missing](const Json& in, Rec& r, ReadContext&) {
              if (when_missing) r.*m = *when_missing;
              if (const Json* v = find_key(in, key); v && v->is_number()) {
                const double x = v->get<double>();
                if (std::isfinite(x)) r.*m = std::clamp(x, lo, hi);
              }
            },
            {member_offset(m)}};
  }
  // A whole number (cut toward zero) held to [lo, hi]; other types keep the member.
  template <class Int>
  static Field whole(const char* key, Int S::*m, int64_t lo, int64_t hi) {
    return {key,
            [key, m](const Rec& r, const GameState&, Json& out) { out[key] = r.*m; },
            [key, m, lo, hi](const Json& in, Rec& r, ReadContext&) {
              r.*m = static_cast<Int>(clamp_int(in, key, static_cast<int64_t>(r.*m), lo, hi));
            },
            {member_offset(m)}};
  }
  static Field flag(const char* key, bool S::*m) {
    return {key,
            [key, m](const Rec& r, const GameState&, Json& out) { out[key] = r.*m; },
            [key, m](const Json& in, Rec& r, ReadContext&) {
              if (const Json* v = find_key(in, key); v && v->is_boolean()) r.*m = v->get<bool>();
            },
            {member_offset(m)}};
  }
  static Field text(const char* key, std::string S::*m) {
    return {key,
            [key, m](const Rec& r, const GameState&, Json& out) { out[key] = r.*m; },
            [key, m](const Json& in, Rec& r, ReadContext&) {
              if (const Json* v = find_key(in, key); v && v->is_string()) r.*m = v->get<std::string>();
            },
            {member_offset(m)}};
  }
  // An optional text: a text sets it, null clears it, anything else leaves it.
  static Field opt_text(const char* key, std::optional<std::string> S::*m, Absent absent = Absent::Null) {
    return {key,
            opt_writer(key, m, absent),
            [key, m](const Json& in, Rec& r, ReadContext&) {
              const Json* v = find_key(in, key);
              if (!v) return;
              if (v->is_string())
                r.*m = v->get<std::string>();
              else if (v->is_null())
                (r.*m).reset();
            },
            {member_offset(m)}};
  }
  // An optional text written as `fallback` while absent; only a text is read back.
  static Field text_or(const char* key, std::optional<std::string> S::*m, const char* fallback) {
    return {key,
            [key, m, fallback](const Rec& r, const GameState&, Json& out) { out[key] = (r.*m).value_or(fallback); },
            [key, m](const Json& in, Rec& r, ReadContext&) {
              if (const Json* v = find_key(in, key); v && v->is_string()) r.*m = v->get<std::string>();
            },
            {member_offset(m)}};
  }
  // An optional number: a finite number sets it, null clears it.
  static Field opt_number(const char* key, std::optional<double> S::*m, Absent absent = Absent::Null) {
    return {key,
            opt_writer(key, m, absent),
            [key, m](const Json& in, Rec& r, ReadContext&) {
              const Json* v = find_key(in, key);
              if (!v) return;
              if (v->is_number() && std::isfinite(v->get<double>()))
                r.*m = v->get<double>();
              else if (v->is_null())
                (r.*m).reset();
            },
            {member_offset(m)}};
  }
  // An optional whole number: a number sets it (cut toward zero, held to [lo, hi]).
  static Field opt_whole(const char* key, std::optional<int> S::*m, int64_t lo, int64_t hi) {
    return {key,
            [key, m](const Rec& r, const GameState&, Json& out) { out[key] = r.*m ? Json(*(r.*m)) : Json(); },
            [key, m, lo, hi](const Json& in, Rec& r, ReadContext&) {
              if (const Json* v = find_key(in, key); v && v->is_number())
                r.*m = static_cast<int>(clamp_value(*v, 0, lo, hi));
            },
            {member_offset(m)}};
  }
  // An optional flag: only a boolean is read back.
  static Field opt_flag(const char* key, std::optional<bool> S::*m, Absent absent = Absent::Null) {
    return {key,
            opt_writer(key, m, absent),
            [key, m](const Json& in, Rec& r, ReadContext&) {
              if (const Json* v = find_key(in, key); v && v->is_boolean()) r.*m = v->get<bool>();
            },
            {member_offset(m)}};
  }
  // A list of texts; with `text_to_list` a text of its own becomes a one-element
  // list (an empty text none), as older games stored a single item there.
  static Field text_list(const char* key, std::vector<std::string> S::*m, bool text_to_list = false) {
    return {key,
            [key, m](const Rec& r, const GameState&, Json& out) { out[key] = r.*m; },
            [key, m, text_to_list](const Json& in, Rec& r, ReadContext&) {
              const Json* v = find_key(in, key);
              if (!v) return;
              if (v->is_array())
                r.*m = string_list(*v);
              else if (text_to_list && v->is_string())
                r.*m = v->get_ref<const std::string&>().empty() ? std::vector<std::string>{}
                                                                : std::vector<std::string>{v->get<std::string>()};
            },
            {member_offset(m)}};
  }
  // A set of texts, saved as a list.
  static Field text_set(const char* key, std::set<std::string> S::*m) {
    return {key,
            [key, m](const Rec& r, const GameState&, Json& out) { out[key] = set_list(r.*m); },
            [key, m](const Json& in, Rec& r, ReadContext&) { r.*m = string_set(find_key(in, key)); },
            {member_offset(m)}};
  }
  // A list of typed records, each with its to_json / from_json.
  template <class R>
  static Field records(const char* key, std::vector<R> S::*m) {
    return {key,
            [key, m](const Rec& r, const GameState&, Json& out) { out[key] = records_to_save(r.*m); },
            [key, m](const Json& in, Rec& r, ReadContext&) { r.*m = records_from_save<R>(find_key(in, key)); },
            {member_offset(m)}};
  }
  // An optional typed record, written as its map or null while absent; only a
  // map is read back as the record, anything else gives none.
  template <class R>
  static Field opt_record(const char* key, std::optional<R> S::*m) {
    return {key,
            [key, m](const Rec& r, const GameState&, Json& out) {
              const auto& v = r.*m;
              out[key] = v ? records_to_save(std::vector<R>{*v}).at(0) : Json();
            },
            [key, m](const Json& in, Rec& r, ReadContext&) {
              const Json* v = find_key(in, key);
              if (!v) return;
              Json wrapped = Json::array();
              if (v->is_object()) wrapped.push_back(*v);
              std::vector<R> one = records_from_save<R>(&wrapped);
              if (one.empty())
                (r.*m).reset();
              else
                r.*m = std::move(one.front());
            },
            {member_offset(m)}};
  }
};

// ---- the records' lists (player_fields.cpp)

// The keys of a saved player, in file order.
const FieldList<Player>& player_fields();
// Offsets of the members of PlayerState that are deliberately not saved.
const std::vector<size_t>& unsaved_player_members();
// The keys of a saved produced track, in file order.
const FieldList<Track>& track_fields();

Json player_to_save(const GameState& gs, const Player& p);
// Raises SaveError naming `where` (e.g. "players[0].name") when a required value
// is missing or of the wrong type.
std::unique_ptr<Player> read_player(const Json& pj, const std::string& where, GameState& gs);
Json track_to_save(const Track& t, const GameState& gs);
std::unique_ptr<Track> read_track(const Json& tj, const std::string& where, GameState& gs);

}  // namespace save_detail
}  // namespace mv
