#pragma once
// The saved fields of a player and of a produced track, on the field tables of
// data/field_list.h. Each entry names a key of the save file, how the record's
// value is written under it, how it is read back (the value a missing or mistyped
// key leaves, the range a read number is held to) and which members of the
// record's saved state it stands for. The writer walks the table in order, which
// is the key order of the file; the reader walks the same table. Keys that need
// more than a plain copy (a library split over three keys, one list under two
// names) are entries of their own, written beside the plain ones; the few that
// reach the game itself (values kept on the game state, tracks read with their
// place in the file) take the save's context.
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

// The context of a saved player: written from its game, read into the game being built.
struct SaveContext {
  using Writing = GameState;
  using Reading = ReadContext;
};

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
// members live in the aggregate `S` (Rec itself or a base of it); the offsets are
// those within `S`. Reading leaves a member as it is unless its key holds a usable
// value (see each maker).
template <class Rec, class S, class Context = NoContext>
struct Fields {
  using F = Field<Rec, Context>;

  // An entry of a shape of its own.
  static F entry(const char* key, FieldKind kind, typename F::Writer write, typename F::Reader read,
                 std::vector<size_t> members) {
    F f;
    f.key = key;
    f.kind = kind;
    f.write = std::move(write);
    f.read = std::move(read);
    f.members = std::move(members);
    return f;
  }

  // The writer of every optional member: its value when present, else null or no key.
  template <class T>
  static typename F::Writer opt_writer(std::optional<T> S::*m, Absent absent) {
    return [m, absent](const F& self, const Rec& r, Json& out) {
      if (r.*m)
        field_detail::put(out, self.key, *(r.*m));
      else if (absent == Absent::Null)
        field_detail::put(out, self.key, nullptr);
    };
  }
  // The writer of a plain member: its value as it is.
  template <class T>
  static typename F::Writer plain_writer(T S::*m) {
    return [m](const F& self, const Rec& r, Json& out) { field_detail::put(out, self.key, r.*m); };
  }

  // A number, held to [lo, hi] on reading; `when_missing` replaces the member's
  // own default when the key is missing or not a finite number.
  static F number(const char* key, double S::*m, double lo = -1e300, double hi = 1e300,
                  std::optional<double> when_missing = std::nullopt) {
    F f = entry(key, FieldKind::Number, plain_writer(m),
                [m, when_missing](const F& self, const Json& in, Rec& r) {
                  if (when_missing) r.*m = *when_missing;
                  if (const Json* v = find_key(in, self.key); v && v->is_number()) {
                    const double x = v->get<double>();
                    if (std::isfinite(x)) r.*m = std::clamp(x, self.lo, self.hi);
                  }
                  return true;
                },
                {member_offset(m)});
    f.lo = lo;
    f.hi = hi;
    return f;
  }
  // A number the game adds to without a stop of its own: held to [lo, hi] on reading
  // and on writing (see held_whole).
  static F held_number(const char* key, double S::*m, double lo, double hi) {
    F f = number(key, m, lo, hi);
    f.write = [m](const F& self, const Rec& r, Json& out) {
      field_detail::put(out, self.key, std::clamp(r.*m, self.lo, self.hi));
    };
    return f;
  }
  // A whole number (cut toward zero) held to [lo, hi]; other types keep the member.
  template <class Int>
  static F whole(const char* key, Int S::*m, int64_t lo, int64_t hi) {
    F f = entry(key, FieldKind::Whole, plain_writer(m),
                [m, lo, hi](const F& self, const Json& in, Rec& r) {
                  r.*m = static_cast<Int>(clamp_int(in, self.key, static_cast<int64_t>(r.*m), lo, hi));
                  return true;
                },
                {member_offset(m)});
    f.lo = static_cast<double>(lo);
    f.hi = static_cast<double>(hi);
    return f;
  }
  // A count the game adds to without a stop of its own (fans): held to [lo, hi] on
  // reading and on writing, so a count played on past the bound is saved at it and the
  // save reads back as itself.
  template <class Int>
  static F held_whole(const char* key, Int S::*m, int64_t lo, int64_t hi) {
    F f = whole(key, m, lo, hi);
    f.write = [m, lo, hi](const F& self, const Rec& r, Json& out) {
      field_detail::put(out, self.key, std::clamp<int64_t>(static_cast<int64_t>(r.*m), lo, hi));
    };
    return f;
  }
  static F flag(const char* key, bool S::*m) {
    return entry(key, FieldKind::Flag, plain_writer(m),
                 [m](const F& self, const Json& in, Rec& r) {
                   if (const Json* v = find_key(in, self.key); v && v->is_boolean()) r.*m = v->get<bool>();
                   return true;
                 },
                 {member_offset(m)});
  }
  static F text(const char* key, std::string S::*m) {
    return entry(key, FieldKind::Text, plain_writer(m),
                 [m](const F& self, const Json& in, Rec& r) {
                   if (const Json* v = find_key(in, self.key); v && v->is_string()) r.*m = v->get<std::string>();
                   return true;
                 },
                 {member_offset(m)});
  }
  // An optional text: a text sets it, null clears it, anything else leaves it.
  static F opt_text(const char* key, std::optional<std::string> S::*m, Absent absent = Absent::Null) {
    return entry(key, FieldKind::Text, opt_writer(m, absent),
                 [m](const F& self, const Json& in, Rec& r) {
                   const Json* v = find_key(in, self.key);
                   if (!v) return true;
                   if (v->is_string())
                     r.*m = v->get<std::string>();
                   else if (v->is_null())
                     (r.*m).reset();
                   return true;
                 },
                 {member_offset(m)});
  }
  // An optional text written as `fallback` while absent; only a text is read back.
  static F text_or(const char* key, std::optional<std::string> S::*m, const char* fallback) {
    return entry(
        key, FieldKind::Text,
        [m, fallback](const F& self, const Rec& r, Json& out) {
          field_detail::put(out, self.key, (r.*m).value_or(fallback));
        },
        [m](const F& self, const Json& in, Rec& r) {
          if (const Json* v = find_key(in, self.key); v && v->is_string()) r.*m = v->get<std::string>();
          return true;
        },
        {member_offset(m)});
  }
  // An optional number: a finite number sets it, null clears it.
  static F opt_number(const char* key, std::optional<double> S::*m, Absent absent = Absent::Null) {
    return entry(key, FieldKind::Number, opt_writer(m, absent),
                 [m](const F& self, const Json& in, Rec& r) {
                   const Json* v = find_key(in, self.key);
                   if (!v) return true;
                   if (v->is_number() && std::isfinite(v->get<double>()))
                     r.*m = v->get<double>();
                   else if (v->is_null())
                     (r.*m).reset();
                   return true;
                 },
                 {member_offset(m)});
  }
  // An optional number that only grows by the rewards the game grants (a lasting
  // bonus): a finite number sets it, held to [lo, hi]; null clears it. Written held
  // to the range too, so a bonus granted past it is saved at the bound and the save
  // reads back as itself.
  static F held_opt_number(const char* key, std::optional<double> S::*m, double lo, double hi) {
    F f = entry(
        key, FieldKind::Number,
        [m](const F& self, const Rec& r, Json& out) {
          if (r.*m)
            field_detail::put(out, self.key, std::clamp(*(r.*m), self.lo, self.hi));
          else
            field_detail::put(out, self.key, nullptr);
        },
        [m](const F& self, const Json& in, Rec& r) {
          const Json* v = find_key(in, self.key);
          if (!v) return true;
          if (v->is_number() && std::isfinite(v->get<double>()))
            r.*m = std::clamp(v->get<double>(), self.lo, self.hi);
          else if (v->is_null())
            (r.*m).reset();
          return true;
        },
        {member_offset(m)});
    f.lo = lo;
    f.hi = hi;
    return f;
  }
  // An optional whole number: a number sets it (cut toward zero, held to [lo, hi]).
  static F opt_whole(const char* key, std::optional<int> S::*m, int64_t lo, int64_t hi) {
    F f = entry(key, FieldKind::Whole, opt_writer(m, Absent::Null),
                [m, lo, hi](const F& self, const Json& in, Rec& r) {
                  if (const Json* v = find_key(in, self.key); v && v->is_number())
                    r.*m = static_cast<int>(clamp_value(*v, 0, lo, hi));
                  return true;
                },
                {member_offset(m)});
    f.lo = static_cast<double>(lo);
    f.hi = static_cast<double>(hi);
    return f;
  }
  // An optional flag: only a boolean is read back.
  static F opt_flag(const char* key, std::optional<bool> S::*m, Absent absent = Absent::Null) {
    return entry(key, FieldKind::Flag, opt_writer(m, absent),
                 [m](const F& self, const Json& in, Rec& r) {
                   if (const Json* v = find_key(in, self.key); v && v->is_boolean()) r.*m = v->get<bool>();
                   return true;
                 },
                 {member_offset(m)});
  }
  // A list of texts; with `text_to_list` a text of its own becomes a one-element
  // list (an empty text none), as older games stored a single item there.
  static F text_list(const char* key, std::vector<std::string> S::*m, bool text_to_list = false) {
    return entry(key, FieldKind::Texts, plain_writer(m),
                 [m, text_to_list](const F& self, const Json& in, Rec& r) {
                   const Json* v = find_key(in, self.key);
                   if (!v) return true;
                   if (v->is_array())
                     r.*m = string_list(*v);
                   else if (text_to_list && v->is_string())
                     r.*m = v->get_ref<const std::string&>().empty() ? std::vector<std::string>{}
                                                                     : std::vector<std::string>{v->get<std::string>()};
                   return true;
                 },
                 {member_offset(m)});
  }
  // A set of texts, saved as a list.
  static F text_set(const char* key, std::set<std::string> S::*m) {
    return entry(
        key, FieldKind::Texts,
        [m](const F& self, const Rec& r, Json& out) { field_detail::put(out, self.key, set_list(r.*m)); },
        [m](const F& self, const Json& in, Rec& r) {
          r.*m = string_set(find_key(in, self.key));
          return true;
        },
        {member_offset(m)});
  }
  // A list of typed records, each with its to_json / from_json.
  template <class R>
  static F records(const char* key, std::vector<R> S::*m) {
    return entry(
        key, FieldKind::Records,
        [m](const F& self, const Rec& r, Json& out) { field_detail::put(out, self.key, records_to_save(r.*m)); },
        [m](const F& self, const Json& in, Rec& r) {
          r.*m = records_from_save<R>(find_key(in, self.key));
          return true;
        },
        {member_offset(m)});
  }
  // An optional typed record, written as its map or null while absent; only a
  // map is read back as the record, anything else gives none.
  template <class R>
  static F opt_record(const char* key, std::optional<R> S::*m) {
    return entry(
        key, FieldKind::Record,
        [m](const F& self, const Rec& r, Json& out) {
          const auto& v = r.*m;
          field_detail::put(out, self.key, v ? records_to_save(std::vector<R>{*v}).at(0) : Json());
        },
        [m](const F& self, const Json& in, Rec& r) {
          const Json* v = find_key(in, self.key);
          if (!v) return true;
          Json wrapped = Json::array();
          if (v->is_object()) wrapped.push_back(*v);
          std::vector<R> one = records_from_save<R>(&wrapped);
          if (one.empty())
            (r.*m).reset();
          else
            r.*m = std::move(one.front());
          return true;
        },
        {member_offset(m)});
  }
};

// ---- the records' tables (player_fields.cpp)

// The keys of a saved player, in file order; its unlisted members are those of
// PlayerState deliberately not saved.
using PlayerTable = FieldTable<Player, SaveContext>;
const PlayerTable& player_fields();
// The keys of a saved produced track, in file order.
const FieldTable<Track>& track_fields();

Json player_to_save(const GameState& gs, const Player& p);
// Raises SaveError naming `where` (e.g. "players[0].name") when a required value
// is missing or of the wrong type.
std::unique_ptr<Player> read_player(const Json& pj, const std::string& where, GameState& gs);
Json track_to_save(const Track& t);
std::unique_ptr<Track> read_track(const Json& tj, const std::string& where);

}  // namespace save_detail
}  // namespace mv
