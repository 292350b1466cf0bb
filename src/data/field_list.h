#pragma once
// One field list per record: every key a record's map holds, in the order it is
// written, with the member it stands for, its kind, the range a read number is held
// to, the value a missing key leaves and the translation key of its name. The same
// list writes the map, reads it back, tells the editor's forms what a field takes,
// and lets the field test probe each key on both sides, so a key cannot be written
// without being read (or read without being written) unnoticed.
//
// Reading is tolerant: a missing key or a value of the wrong type leaves the member
// as the record's default (or the field's own fallback); numbers are held to the
// field's range. A field marked required makes the whole record unusable when its
// key is missing or of the wrong type. Keys a record does not list are kept in its
// `extra` member (when the list names one) and written back after the listed keys.
//
// A record's list is built once, on first use, and handed out by `fields_of(const
// Record*)`, an overload per record type beside the record.
//
// A few keys reach beyond their record (a saved player's bad gigs live on the game,
// its tracks are read with the place they sit in the file). Such a record names a
// context in its table's type (`FieldTable<R, Context>`, see NoContext), and those
// keys are entries whose writer and reader take it (`write_in`, `read_in`, made by
// field::in_context); the table is then written and read with the context at hand.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "base/json_io.h"
#include "data/table_text_type.h"

namespace mv {

// What a field holds, as the forms that edit it and the tests that probe it see it.
enum class FieldKind {
  Text,     // a text (optional or not)
  Number,   // a number with a fraction
  Whole,    // a whole number
  Flag,     // true or false
  Texts,    // a list (or set) of texts
  Record,   // one nested record (optional or not)
  Records,  // a list of nested records
  Other,    // a shape of its own (a pair of tempos, a map of part scores ...)
};

// How an optional member is written while it holds nothing.
enum class Absent {
  Null,  // the key with null
  Omit,  // no key
};

// The context of a record whose keys all stay within it. A context names what its
// writers are handed (`Writing`, given const) and what its readers are (`Reading`).
struct NoContext {
  using Writing = NoContext;
  using Reading = NoContext;
};

template <class R, class Context = NoContext>
struct Field;

namespace field_detail {

// The writer and the reader of an entry that needs its record's context; entries of
// records whose keys all stay within them carry neither.
template <class R, class Context>
struct ContextAccess {
  using Writing = typename Context::Writing;
  using Reading = typename Context::Reading;
  using ContextWriter =
      std::function<void(const Field<R, Context>& self, const R& r, const Writing& context, Json& out)>;
  using ContextReader = std::function<bool(const Field<R, Context>& self, const Json& in, R& r, Reading& context)>;
  // Instead of `write` and `read`, for a key that needs the context.
  ContextWriter write_in;
  ContextReader read_in;
};
template <class R>
struct ContextAccess<R, NoContext> {};

}  // namespace field_detail

// The byte offset of a member within its record (the field test counts members by it).
template <class S, class M>
size_t member_offset(M S::*m) {
  static const S probe{};
  return static_cast<size_t>(reinterpret_cast<const char*>(&(probe.*m)) - reinterpret_cast<const char*>(&probe));
}

namespace field_detail {

inline constexpr double kNoBound = std::numeric_limits<double>::infinity();

// The value under `key` of a map; none for a missing key or a value that is no map.
inline const Json* at(const Json& in, const char* key) {
  if (!in.is_object()) return nullptr;
  auto it = in.find(key);
  return it == in.end() ? nullptr : &*it;
}

// A finite number read from a value: numbers, and with `from_text` numeric texts too.
std::optional<double> number_of(const Json& v, bool from_text);
// A whole number read from a value and held to [lo, hi]: integers as they are,
// fractions cut toward zero, values beyond the range to its nearest end. None for
// anything that is no finite number.
std::optional<int64_t> whole_of(const Json& v, bool from_text, double lo, double hi);
// The texts of a list, other entries left out.
std::vector<std::string> texts_of(const Json& v);

// Puts a value under a key the map does not hold yet: a table writes each of its keys
// once, in order, so no key is looked up (a record is written thousands of times per
// save: the week statistics, the charts, the news).
template <class V>
void put(Json& out, const char* key, V&& value) {
  out.get_ref<Json::object_t&>().emplace_back(key, std::forward<V>(value));
}

// A value unlike `def` within [lo, hi] (probe values of the field test).
double probe_number(double def, double lo, double hi, bool whole);

}  // namespace field_detail

template <class R, class Context>
struct Field : field_detail::ContextAccess<R, Context> {
  using Reader = std::function<bool(const Field& self, const Json& in, R& r)>;
  using Writer = std::function<void(const Field& self, const R& r, Json& out)>;

  const char* key = "";
  FieldKind kind = FieldKind::Other;
  // The field's name in the editor's forms (a translation key or a fixed text); none
  // (a null text) for saved state no form edits.
  TableText label{nullptr, false};
  double lo = -field_detail::kNoBound, hi = field_detail::kNoBound;  // range of a number
  // The value a missing key gives, as written; null when it follows from other fields.
  Json def;
  bool required = false;       // missing or of the wrong type: the record is unusable
  bool strict = false;         // present but of the wrong type: the record is unusable
  bool numeric_texts = false;  // numbers may also come as numeric texts ("450")
  // Written only while this holds (none: always).
  std::function<bool(const R&)> when;
  Writer write;
  // Reads the member from the record's whole map; false when the record is unusable.
  // None for a key read by another one (or by the record's constructor).
  Reader read;
  // A value unlike the default that reads back as itself (tests, a new row's form).
  std::function<Json()> probe;
  // Byte offsets of the members this key stands for.
  std::vector<size_t> members;

  Field& labelled(TableText name) {
    label = name;
    return *this;
  }
  Field& only_if(std::function<bool(const R&)> pred) {
    when = std::move(pred);
    return *this;
  }
  Field& need() {
    required = true;
    return *this;
  }
  Field& strictly() {
    strict = true;
    return *this;
  }
  Field& texts_as_numbers() {
    numeric_texts = true;
    return *this;
  }
  // The probe value for a field whose reader takes only some values (a colour ...).
  Field& probe_with(Json value) {
    probe = [value] { return value; };
    return *this;
  }
  // Read with the context (a key written as it is, read with what it reaches).
  template <class ContextReader>
  Field& reading_in(ContextReader reader) {
    read = nullptr;
    this->read_in = std::move(reader);
    return *this;
  }
};

// The list of one record type, with what it keeps besides the listed keys.
template <class R, class Context = NoContext>
class FieldTable {
 public:
  using Entry = Field<R, Context>;
  using Writing = typename Context::Writing;
  using Reading = typename Context::Reading;

  // `unsaved`: byte offsets of the members deliberately not written (run-time values).
  explicit FieldTable(std::vector<Entry> fields, Json R::*extra = nullptr, std::function<void(R&)> finish = {},
                      std::vector<size_t> unsaved = {})
      : fields_(std::move(fields)), extra_(extra), finish_(std::move(finish)), unsaved_(std::move(unsaved)) {
    // Each key is written once, without a lookup: a key given twice is a broken table.
    for (const auto& f : fields_)
      if (!keys_.insert(f.key).second) throw std::logic_error(std::string("a field table lists twice: ") + f.key);
    // Defaults and probes follow from a blank record, which a record built from its
    // map by a constructor of its own, or with a context, does not have.
    if constexpr (std::is_default_constructible_v<R>) {
      if constexpr (std::is_same_v<Context, NoContext>) find_defaults();
      if (extra_) unsaved_.push_back(member_offset(extra_));
    }
  }

  const std::vector<Entry>& fields() const { return fields_; }
  bool keeps_extra() const { return extra_ != nullptr; }
  // Members not stood for by a key: run-time values and the unknown keys' store.
  const std::vector<size_t>& unlisted_members() const { return unsaved_; }
  bool lists(std::string_view key) const { return keys_.count(std::string(key)) > 0; }
  const Entry* find(std::string_view key) const {
    for (const auto& f : fields_)
      if (key == f.key) return &f;
    return nullptr;
  }

  // The record's map: the listed keys in order (each as its field writes it), then
  // the kept unknown keys that no listed key took.
  Json write(const R& r) const { return write_with(r, nullptr); }
  Json write(const R& r, const Writing& context) const { return write_with(r, &context); }

  // Reads a map over `r` (normally a default record). False when a required value is
  // missing or of the wrong type; `r` is then half read and not to be used.
  bool read(const Json& in, R& r) const { return read_with(in, r, nullptr); }
  bool read(const Json& in, R& r, Reading& context) const { return read_with(in, r, &context); }

  // A map with every field set to a value unlike its default (and an unknown key when
  // the record keeps them).
  Json probe() const {
    Json j = Json::object();
    for (const auto& f : fields_) {
      if (!f.probe) continue;
      Json v = f.probe();
      if (!v.is_discarded()) j[f.key] = std::move(v);
    }
    if (extra_) j["~unknown"] = Json::array({1, "zwei"});
    return j;
  }

 private:
  static constexpr bool kInContext = !std::is_same_v<Context, NoContext>;

  [[noreturn]] static void no_context(const Entry& f) {
    throw std::logic_error(std::string("a field table needs its context for: ") + f.key);
  }

  Json write_with(const R& r, const Writing* context) const {
    Json j = Json::object();
    j.get_ref<Json::object_t&>().reserve(fields_.size());
    for (const auto& f : fields_) {
      if (f.when && !f.when(r)) continue;
      if (f.write) {
        f.write(f, r, j);
      } else if constexpr (kInContext) {
        if (!f.write_in) continue;
        if (!context) no_context(f);
        f.write_in(f, r, *context, j);
      }
    }
    if (extra_) {
      const Json& extra = r.*extra_;
      if (extra.is_object())
        for (auto it = extra.begin(); it != extra.end(); ++it)
          if (!j.contains(it.key())) j[it.key()] = it.value();
    }
    return j;
  }

  bool read_with(const Json& in, R& r, Reading* context) const {
    for (const auto& f : fields_) {
      if (f.read) {
        if (!f.read(f, in, r)) return false;
      } else if constexpr (kInContext) {
        if (!f.read_in) continue;
        if (!context) no_context(f);
        if (!f.read_in(f, in, r, *context)) return false;
      }
    }
    if (extra_) {
      Json& extra = r.*extra_;
      extra = Json::object();
      if (in.is_object())
        for (auto it = in.begin(); it != in.end(); ++it)
          if (!keys_.count(it.key())) extra[it.key()] = it.value();
    }
    if (finish_) finish_(r);
    return true;
  }

  // What each key gives when it is missing (an empty map read over a blank record),
  // and the probes of plain numbers and flags, which follow from that and the range.
  void find_defaults() {
    R blank{};
    for (const auto& f : fields_)
      if (f.read) f.read(f, Json::object(), blank);
    if (finish_) finish_(blank);
    const Json d = write(blank);
    for (auto& f : fields_) {
      if (f.def.is_null() && d.is_object() && d.contains(f.key)) f.def = d[f.key];
      // Probes of plain numbers and flags follow from the default and the range.
      if (f.probe) continue;
      if (f.kind == FieldKind::Flag) {
        const bool v = !(f.def.is_boolean() && f.def.template get<bool>());
        f.probe = [v] { return Json(v); };
      } else if (f.kind == FieldKind::Number || f.kind == FieldKind::Whole) {
        const double def = f.def.is_number() ? f.def.template get<double>() : 0.0;
        const double v = field_detail::probe_number(def, f.lo, f.hi, f.kind == FieldKind::Whole);
        if (f.kind == FieldKind::Whole)
          f.probe = [v] { return Json(static_cast<int64_t>(v)); };
        else
          f.probe = [v] { return Json(v); };
      }
    }
  }

  std::vector<Entry> fields_;
  Json R::*extra_ = nullptr;
  std::function<void(R&)> finish_;
  std::vector<size_t> unsaved_;
  std::set<std::string> keys_;
};

// The table of a record type: each record declares `fields_of(const Record*)` beside it.
template <class R>
const auto& table_of() {
  return fields_of(static_cast<const R*>(nullptr));
}

// A record read from its map with its table (a default record for anything else).
template <class R>
R read_record(const Json& j) {
  R r{};
  if (!table_of<R>().read(j, r)) r = R{};
  return r;
}

// ---------------------------------------------------------------- entry makers

namespace field {

using field_detail::at;

// A fallback for a missing or unusable value: computed from the fields read before.
template <class R, class T>
using Fallback = std::function<T(const R&)>;

// A text; with `fallback` a missing or non-text value gives that text.
template <class R>
Field<R> text(const char* key, std::string R::*m, std::optional<std::string> fallback = std::nullopt) {
  Field<R> f;
  f.key = key;
  f.kind = FieldKind::Text;
  if (fallback) f.def = *fallback;
  f.write = [m](const Field<R>& self, const R& r, Json& out) { field_detail::put(out, self.key, r.*m); };
  f.read = [m, fallback](const Field<R>& self, const Json& in, R& r) {
    const Json* v = at(in, self.key);
    if (v && v->is_string()) {
      r.*m = v->template get<std::string>();
      return true;
    }
    if (fallback) r.*m = *fallback;
    return !(self.required || (self.strict && v));
  };
  f.probe = [key] { return Json(std::string("~") + key); };
  f.members = {member_offset(m)};
  return f;
}

// An optional text: a text sets it; anything else leaves it absent.
template <class R>
Field<R> opt_text(const char* key, std::optional<std::string> R::*m, Absent absent = Absent::Null) {
  Field<R> f;
  f.key = key;
  f.kind = FieldKind::Text;
  f.write = [m, absent](const Field<R>& self, const R& r, Json& out) {
    if (r.*m)
      field_detail::put(out, self.key, *(r.*m));
    else if (absent == Absent::Null)
      field_detail::put(out, self.key, nullptr);
  };
  f.read = [m](const Field<R>& self, const Json& in, R& r) {
    if (const Json* v = at(in, self.key); v && v->is_string()) r.*m = v->template get<std::string>();
    return true;
  };
  f.probe = [key] { return Json(std::string("~") + key); };
  f.members = {member_offset(m)};
  return f;
}

// A number with a fraction held to [lo, hi]; a missing or unusable value leaves the
// member, or takes `fallback` (held to the range too).
template <class R, class T>
Field<R> number(const char* key, T R::*m, double lo = -field_detail::kNoBound, double hi = field_detail::kNoBound,
                std::type_identity_t<Fallback<R, double>> fallback = {}) {
  static_assert(std::is_floating_point_v<T>);
  Field<R> f;
  f.key = key;
  f.kind = FieldKind::Number;
  f.lo = lo;
  f.hi = hi;
  f.write = [m](const Field<R>& self, const R& r, Json& out) { field_detail::put(out, self.key, r.*m); };
  f.read = [m, fallback](const Field<R>& self, const Json& in, R& r) {
    const Json* v = at(in, self.key);
    if (std::optional<double> x = v ? field_detail::number_of(*v, self.numeric_texts) : std::nullopt) {
      r.*m = static_cast<T>(std::clamp(*x, self.lo, self.hi));
      return true;
    }
    if (fallback) r.*m = static_cast<T>(std::clamp(fallback(r), self.lo, self.hi));
    return !(self.required || (self.strict && v));
  };
  f.members = {member_offset(m)};
  return f;
}

// A whole number held to [lo, hi]: fractions are cut toward zero; a missing or
// unusable value leaves the member, or takes `fallback` (held to the range too).
template <class R, class T>
Field<R> whole(const char* key, T R::*m, double lo, double hi,
               std::type_identity_t<Fallback<R, int64_t>> fallback = {}) {
  static_assert(std::is_integral_v<T> && !std::is_same_v<T, bool>);
  Field<R> f;
  f.key = key;
  f.kind = FieldKind::Whole;
  f.lo = std::max(lo, static_cast<double>(std::numeric_limits<T>::min()));
  f.hi = std::min(hi, static_cast<double>(std::numeric_limits<T>::max()));
  f.write = [m](const Field<R>& self, const R& r, Json& out) { field_detail::put(out, self.key, r.*m); };
  f.read = [m, fallback](const Field<R>& self, const Json& in, R& r) {
    const Json* v = at(in, self.key);
    if (std::optional<int64_t> x =
            v ? field_detail::whole_of(*v, self.numeric_texts, self.lo, self.hi) : std::nullopt) {
      r.*m = static_cast<T>(*x);
      return true;
    }
    if (fallback) r.*m = static_cast<T>(std::clamp<double>(static_cast<double>(fallback(r)), self.lo, self.hi));
    return !(self.required || (self.strict && v));
  };
  f.members = {member_offset(m)};
  return f;
}

// A flag: only true or false is read.
template <class R>
Field<R> flag(const char* key, bool R::*m) {
  Field<R> f;
  f.key = key;
  f.kind = FieldKind::Flag;
  f.write = [m](const Field<R>& self, const R& r, Json& out) { field_detail::put(out, self.key, r.*m); };
  f.read = [m](const Field<R>& self, const Json& in, R& r) {
    const Json* v = at(in, self.key);
    if (v && v->is_boolean()) r.*m = v->template get<bool>();
    return !(self.required && !(v && v->is_boolean()));
  };
  f.members = {member_offset(m)};
  return f;
}

// An optional number: a usable number sets it (held to [lo, hi]); anything else
// leaves it absent.
template <class R, class T>
Field<R> opt_number(const char* key, std::optional<T> R::*m, Absent absent = Absent::Null,
                    double lo = -field_detail::kNoBound, double hi = field_detail::kNoBound) {
  Field<R> f;
  f.key = key;
  f.kind = std::is_integral_v<T> ? FieldKind::Whole : FieldKind::Number;
  f.lo = lo;
  f.hi = hi;
  if constexpr (std::is_integral_v<T>) {
    f.lo = std::max(lo, static_cast<double>(std::numeric_limits<T>::min()));
    f.hi = std::min(hi, static_cast<double>(std::numeric_limits<T>::max()));
  }
  f.write = [m, absent](const Field<R>& self, const R& r, Json& out) {
    if (r.*m)
      field_detail::put(out, self.key, *(r.*m));
    else if (absent == Absent::Null)
      field_detail::put(out, self.key, nullptr);
  };
  f.read = [m](const Field<R>& self, const Json& in, R& r) {
    const Json* v = at(in, self.key);
    if (!v) return true;
    if constexpr (std::is_integral_v<T>) {
      if (std::optional<int64_t> x = field_detail::whole_of(*v, self.numeric_texts, self.lo, self.hi))
        r.*m = static_cast<T>(*x);
    } else {
      if (std::optional<double> x = field_detail::number_of(*v, self.numeric_texts))
        r.*m = static_cast<T>(std::clamp(*x, self.lo, self.hi));
    }
    return true;
  };
  f.members = {member_offset(m)};
  return f;
}

// An optional flag: true or false sets it; anything else leaves it absent.
template <class R>
Field<R> opt_flag(const char* key, std::optional<bool> R::*m, Absent absent = Absent::Null) {
  Field<R> f;
  f.key = key;
  f.kind = FieldKind::Flag;
  f.write = [m, absent](const Field<R>& self, const R& r, Json& out) {
    if (r.*m)
      field_detail::put(out, self.key, *(r.*m));
    else if (absent == Absent::Null)
      field_detail::put(out, self.key, nullptr);
  };
  f.read = [m](const Field<R>& self, const Json& in, R& r) {
    if (const Json* v = at(in, self.key); v && v->is_boolean()) r.*m = v->template get<bool>();
    return true;
  };
  f.probe = [] { return Json(true); };
  f.members = {member_offset(m)};
  return f;
}

// A list of texts (other entries left out); anything but a list leaves the member.
template <class R>
Field<R> texts(const char* key, std::vector<std::string> R::*m) {
  Field<R> f;
  f.key = key;
  f.kind = FieldKind::Texts;
  f.write = [m](const Field<R>& self, const R& r, Json& out) { field_detail::put(out, self.key, r.*m); };
  f.read = [m](const Field<R>& self, const Json& in, R& r) {
    if (const Json* v = at(in, self.key); v && v->is_array()) r.*m = field_detail::texts_of(*v);
    return true;
  };
  f.probe = [key] { return Json::array({std::string("~") + key}); };
  f.members = {member_offset(m)};
  return f;
}

// An optional list of texts: a list sets it (other entries left out).
template <class R>
Field<R> opt_texts(const char* key, std::optional<std::vector<std::string>> R::*m, Absent absent = Absent::Omit) {
  Field<R> f;
  f.key = key;
  f.kind = FieldKind::Texts;
  f.write = [m, absent](const Field<R>& self, const R& r, Json& out) {
    if (r.*m)
      field_detail::put(out, self.key, *(r.*m));
    else if (absent == Absent::Null)
      field_detail::put(out, self.key, nullptr);
  };
  f.read = [m](const Field<R>& self, const Json& in, R& r) {
    if (const Json* v = at(in, self.key); v && v->is_array()) r.*m = field_detail::texts_of(*v);
    return true;
  };
  f.probe = [key] { return Json::array({std::string("~") + key}); };
  f.members = {member_offset(m)};
  return f;
}

// A set of texts, written as a sorted list.
template <class R>
Field<R> text_set(const char* key, std::set<std::string> R::*m) {
  Field<R> f;
  f.key = key;
  f.kind = FieldKind::Texts;
  f.write = [m](const Field<R>& self, const R& r, Json& out) {
    Json list = Json::array();
    for (const auto& s : r.*m) list.push_back(s);
    field_detail::put(out, self.key, std::move(list));
  };
  f.read = [m](const Field<R>& self, const Json& in, R& r) {
    if (const Json* v = at(in, self.key); v && v->is_array()) {
      (r.*m).clear();
      for (auto& s : field_detail::texts_of(*v)) (r.*m).insert(std::move(s));
    }
    return true;
  };
  f.probe = [key] { return Json::array({std::string("~") + key}); };
  f.members = {member_offset(m)};
  return f;
}

// One nested record, written as its map; anything but a map reads as a default record.
template <class R, class S>
Field<R> record(const char* key, S R::*m) {
  Field<R> f;
  f.key = key;
  f.kind = FieldKind::Record;
  f.write = [m](const Field<R>& self, const R& r, Json& out) {
    field_detail::put(out, self.key, table_of<S>().write(r.*m));
  };
  f.read = [m](const Field<R>& self, const Json& in, R& r) {
    const Json* v = at(in, self.key);
    r.*m = read_record<S>(v && v->is_object() ? *v : Json::object());
    return true;
  };
  f.probe = [] { return table_of<S>().probe(); };
  f.members = {member_offset(m)};
  return f;
}

// An optional nested record: a map with entries sets it (an empty map, as older
// files wrote for none, and anything else leave it absent).
template <class R, class S>
Field<R> opt_record(const char* key, std::optional<S> R::*m, Absent absent = Absent::Null) {
  Field<R> f;
  f.key = key;
  f.kind = FieldKind::Record;
  f.write = [m, absent](const Field<R>& self, const R& r, Json& out) {
    if (r.*m)
      field_detail::put(out, self.key, table_of<S>().write(*(r.*m)));
    else if (absent == Absent::Null)
      field_detail::put(out, self.key, nullptr);
  };
  f.read = [m](const Field<R>& self, const Json& in, R& r) {
    if (const Json* v = at(in, self.key); v && v->is_object() && !v->empty()) r.*m = read_record<S>(*v);
    return true;
  };
  f.probe = [] { return table_of<S>().probe(); };
  f.members = {member_offset(m)};
  return f;
}

// A list of nested records; entries that are no maps or lack a required value are
// left out, and anything but a list leaves the member.
template <class R, class S>
Field<R> records(const char* key, std::vector<S> R::*m) {
  Field<R> f;
  f.key = key;
  f.kind = FieldKind::Records;
  f.write = [m](const Field<R>& self, const R& r, Json& out) {
    Json list = Json::array();
    const auto& table = table_of<S>();
    for (const S& s : r.*m) list.push_back(table.write(s));
    field_detail::put(out, self.key, std::move(list));
  };
  f.read = [m](const Field<R>& self, const Json& in, R& r) {
    const Json* v = at(in, self.key);
    if (!v || !v->is_array()) return true;
    std::vector<S> list;
    list.reserve(v->size());
    const auto& table = table_of<S>();
    for (const Json& e : *v) {
      if (!e.is_object()) continue;
      S s{};
      if (table.read(e, s)) list.push_back(std::move(s));
    }
    r.*m = std::move(list);
    return true;
  };
  f.probe = [] { return Json::array({table_of<S>().probe()}); };
  f.members = {member_offset(m)};
  return f;
}

// A field of a shape of its own: the caller gives the writer, the reader and a probe.
template <class R>
Field<R> custom(const char* key, FieldKind kind, typename Field<R>::Writer write, typename Field<R>::Reader read,
                std::function<Json()> probe, std::vector<size_t> members) {
  Field<R> f;
  f.key = key;
  f.kind = kind;
  f.write = std::move(write);
  f.read = std::move(read);
  f.probe = std::move(probe);
  f.members = std::move(members);
  return f;
}

// A key that needs the record's context: the caller gives the writer and the reader
// (none for a key read by another one) and the members it stands for.
template <class R, class Context>
Field<R, Context> in_context(const char* key, FieldKind kind,
                             typename field_detail::ContextAccess<R, Context>::ContextWriter write,
                             typename field_detail::ContextAccess<R, Context>::ContextReader read,
                             std::vector<size_t> members) {
  Field<R, Context> f;
  f.key = key;
  f.kind = kind;
  f.write_in = std::move(write);
  f.read_in = std::move(read);
  f.members = std::move(members);
  return f;
}

// Fallbacks of the common shapes.
template <class R, class T>
Fallback<R, T> constant(T value) {
  return [value](const R&) { return value; };
}

}  // namespace field

}  // namespace mv
