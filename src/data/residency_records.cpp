/*
 * Turns the residency records (mixtape results, saved mixtapes, clubs, applications and contracts)
 * into JSON and back. Each type has one static field table, built on first use, that pairs saved
 * keys with members. to_json writes through that table, while from_json has read_record make a new
 * record and assigns it over the old one. Where a plain field does not fit, as with tracklists,
 * part scores, BPM ranges and the club name of older contracts, the table takes its own read and
 * write functions. Those readers pass over malformed parts and keep the rest.
 */
#include "data/residency_records.h"

#include <algorithm>
#include <limits>

#include "data/saved_ranges.h"

namespace mv {

namespace {

// Doubles hold every int exactly, so these limits are precise. They are handed to whole_of as its
// range, which is what lets its results be cast to int further down.
constexpr double INT_LO = std::numeric_limits<int>::min();
constexpr double INT_HI = std::numeric_limits<int>::max();

// For int members with no narrower range of their own, such as min_stage and prestige: the whole
// range of int is accepted.
template <class R>
Field<R> int_field(const char* key, int R::*m) {
  return field::whole(key, m, INT_LO, INT_HI);
}

// A tracklist: the records' maps, entries that are no maps left out.
template <class R>
Field<R> tracklist(const char* key, std::vector<LibraryEntry> R::*m) {
  // The lambdas capture the member pointer by value because they live on in a static table long
  // after this call has returned.
  return field::custom<R>(
      key, FieldKind::Records,
      [m](const Field<R>& self, const R& r, Json& out) {
        // Starts from an explicit array, so an empty tracklist is written as [] and not as null.
        Json list = Json::array();
        for (const LibraryEntry& e : r.*m) list.push_back(library_entry_to_json(e));
        out[self.key] = std::move(list);
      },
      [m](const Field<R>& self, const Json& in, R& r) {
        // Entries are appended without clearing the list first, which relies on the new, empty
        // record that read_record starts from. From [{"title": "A"}, 5, {"title": "B"}] the 5 is
        // dropped and A and B stay in that order. A missing key or a value that is no array adds
        // nothing.
        if (const Json* v = field::at(in, self.key); v && v->is_array())
          for (const Json& e : *v)
            if (e.is_object()) (r.*m).push_back(library_entry_from_json(e));
        return true;
      },
      [] {
        // The inner braces hold key and value pairs and so become an object; Json::array keeps the
        // outer level a list even with a single entry.
        return Json::array({Json{{"title", "~title"}, {"bpm", 128.0}}});
      },
      {member_offset(m)});
}

}  // namespace

// ---------------------------------------------------------------- MixtapeResult

int MixtapeResult::detail(const std::string& name) const {
  // A linear search in which the first match wins. A name that is not there gives 0, so callers
  // cannot tell it from a part that scored 0.
  for (const auto& [k, v] : details)
    if (k == name) return v;
  return 0;
}

const FieldTable<MixtapeResult>& fields_of(const MixtapeResult*) {
  using R = MixtapeResult;
  // Captures nothing, so the static table can keep copies of it after this local is gone. A result
  // with an error is written without averages and dominant style.
  const auto graded = [](const R& r) { return !r.error; };
  static const FieldTable<R> table(
      {
          field::whole("score", &R::score, 0, 100),
          field::text("grade", &R::grade),
          // The part scores in their order, as a map of name to whole number.
          field::custom<R>(
              "details", FieldKind::Other,
              [](const Field<R>& self, const R& r, Json& out) {
                Json details = Json::object();
                // Names have to be unique within details: the map holds one value per name and a
                // later pair replaces an earlier one, while detail() returns the first.
                for (const auto& [k, v] : r.details) details[k] = v;
                out[self.key] = std::move(details);
              },
              [](const Field<R>& self, const Json& in, R& r) {
                // Each entry is judged by itself: one that whole_of turns down is skipped and the
                // others are still added. Like the tracklist reader, this appends and counts on an
                // empty start.
                if (const Json* v = field::at(in, self.key); v && v->is_object())
                  for (auto it = v->begin(); it != v->end(); ++it)
                    if (auto x = field_detail::whole_of(*it, false, INT_LO, INT_HI))
                      r.details.emplace_back(it.key(), static_cast<int>(*x));
                return true;
              },
              [] {
                return Json{{"Genre-Match", 80}, {"Länge", 55}};
              },
              {member_offset(&R::details)}),
          // A tracklist too short to grade carries the reason instead of the averages.
          field::opt_text("error", &R::error, Absent::Omit).probe_with(Json(Json::value_t::discarded)),
          field::number("avg_bpm", &R::avg_bpm).only_if(graded),
          field::number("avg_energy", &R::avg_energy).only_if(graded),
          field::text("dominant_style", &R::dominant_style).only_if(graded),
      },
      &R::extra);
  return table;
}
void to_json(Json& j, const MixtapeResult& r) { j = fields_of(&r).write(r); }
void from_json(const Json& j, MixtapeResult& r) { r = read_record<MixtapeResult>(j); }

// ---------------------------------------------------------------- SavedMixtape

const FieldTable<SavedMixtape>& fields_of(const SavedMixtape*) {
  using R = SavedMixtape;
  // An empty id is left out of the JSON altogether, so a mixtape without one reads back with the
  // default id.
  static const FieldTable<R> table(
      {
          field::text("id", &R::id).only_if([](const R& m) { return !m.id.empty(); }),
          field::text("name", &R::name),
          tracklist("tracklist", &R::tracklist),
          field::record("quality", &R::quality),
          field::week("week", &R::week),
      },
      &R::extra);
  return table;
}
void to_json(Json& j, const SavedMixtape& m) { j = fields_of(&m).write(m); }
void from_json(const Json& j, SavedMixtape& m) { m = read_record<SavedMixtape>(j); }

// ---------------------------------------------------------------- ResidentClub

const FieldTable<ResidentClub>& fields_of(const ResidentClub*) {
  using R = ResidentClub;
  // Decides whether the user-club fields are written. Values set in them while the custom flag is
  // off do not reach the save file.
  const auto custom = [](const R& c) { return c.custom; };
  static const FieldTable<R> table(
      {
          field::text("club_id", &R::club_id),
          field::text("club_name", &R::club_name),
          int_field("min_stage", &R::min_stage),
          field::number("min_rep", &R::min_rep),
          // Euros a club pays a night, held so the offers made of them stay whole numbers.
          field::number("base_fee", &R::base_fee, 0, 1e9),
          field::number("max_fee", &R::max_fee, 0, 1e9),
          field::text("personality", &R::personality),
          int_field("prestige", &R::prestige),
          field::text("city", &R::city).only_if([](const R& c) { return !c.city.empty(); }),
          // The user's clubs only.
          field::text("id", &R::id).only_if(custom),
          field::text("club_name_de", &R::club_name_de).only_if(custom),
          field::text("club_name_en", &R::club_name_en).only_if(custom),
          field::texts("styles", &R::styles).only_if(custom),
          field::custom<R>(
              "bpm_range", FieldKind::Other,
              [](const Field<R>& self, const R& c, Json& out) {
                // Dereferences bpm_range unchecked. The only_if condition below must keep testing
                // that the range is present, or writing a club without one would be undefined
                // behaviour.
                out[self.key] = Json::array({c.bpm_range->first, c.bpm_range->second});
              },
              [](const Field<R>& self, const Json& in, R& c) {
                const Json* v = field::at(in, self.key);
                // Only an array of exactly two elements counts. [124] or [124, 128, 132] leaves
                // bpm_range untouched.
                if (!v || !v->is_array() || v->size() != 2) return true;
                const auto lo = field_detail::whole_of((*v)[0], false, INT_LO, INT_HI);
                const auto hi = field_detail::whole_of((*v)[1], false, INT_LO, INT_HI);
                // Both ends are stored together or not at all, so a range with one usable number
                // never arises. [124, 132] becomes the pair 124 and 132.
                if (lo && hi) c.bpm_range = std::pair<int, int>{static_cast<int>(*lo), static_cast<int>(*hi)};
                return true;
              },
              [] {
                return Json::array({124, 132});
              },
              {member_offset(&R::bpm_range)})
              .only_if([](const R& c) { return c.custom && c.bpm_range; }),
          field::flag("_custom", &R::custom).only_if(custom),
          // A club urgently looking: true and "URGENT", with raised fees.
          field::flag("urgent", &R::urgent).only_if([](const R& c) { return c.urgent; }),
          field::text("urgent_text", &R::urgent_text).only_if([](const R& c) { return c.urgent; }),
      },
      &R::extra);
  return table;
}
void to_json(Json& j, const ResidentClub& c) { j = fields_of(&c).write(c); }
void from_json(const Json& j, ResidentClub& c) { c = read_record<ResidentClub>(j); }

// ---------------------------------------------------------------- ResidentApplication

const FieldTable<ResidentApplication>& fields_of(const ResidentApplication*) {
  using R = ResidentApplication;
  // The last three fields pass Absent::Omit: until an invitation or a probe night sets them, their
  // keys stay out of the saved application.
  static const FieldTable<R> table(
      {
          field::text("club_id", &R::club_id),
          field::text("club_name", &R::club_name),
          field::record("club_data", &R::club_data),
          field::opt_record("mixtape", &R::mixtape),
          field::text("status", &R::status),
          field::opt_week("week_sent", &R::week_sent),
          field::opt_week("response_week", &R::response_week),
          field::opt_week("invite_week", &R::invite_week, Absent::Omit),
          field::opt_number("probe_crowd", &R::probe_crowd, Absent::Omit),
          field::opt_text("probe_result", &R::probe_result, Absent::Omit),
      },
      &R::extra);
  return table;
}
void to_json(Json& j, const ResidentApplication& a) { j = fields_of(&a).write(a); }
void from_json(const Json& j, ResidentApplication& a) { a = read_record<ResidentApplication>(j); }

// ---------------------------------------------------------------- ResidentContract

const FieldTable<ResidentContract>& fields_of(const ResidentContract*) {
  using R = ResidentContract;
  // A lambda called on the spot, because the club_name field needs its reader changed before it is
  // copied into the const table. Being static, the table still runs this only once.
  static const FieldTable<R> table = [] {
    // Older contracts name the club under "name" only.
    Field<R> club_name = field::text("club_name", &R::club_name);
    // The capture copies the standard reader before the assignment replaces it. Calling self.read
    // inside would call this same function again without end.
    club_name.read = [plain = club_name.read](const Field<R>& self, const Json& in, R& c) {
      plain(self, in, c);
      // The standard key has priority and "name" only fills a gap: {"name": "X"} gives X, while
      // {"club_name": "A", "name": "B"} stays A. An empty "club_name" falls back too. The writer
      // is unchanged, so the next save holds the name under "club_name".
      if (c.club_name.empty()) c.club_name = jstr(in, "name");
      return true;
    };
    return FieldTable<R>(
        {
            field::text("club_id", &R::club_id),
            club_name,
            field::number("fee", &R::fee, 0.0),
            field::week("since_week", &R::since_week),
        },
        &R::extra);
  }();
  return table;
}
void to_json(Json& j, const ResidentContract& c) { j = fields_of(&c).write(c); }
void from_json(const Json& j, ResidentContract& c) { c = read_record<ResidentContract>(j); }

}  // namespace mv
