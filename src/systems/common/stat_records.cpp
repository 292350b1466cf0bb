/*
 * Describes the two statistics records as field tables, through which saving and loading both run:
 * to_json writes by the table and from_json reads by it. The snapshot's table calls the player
 * table for the values it nests, so a field added to the player table reaches the saved weeks as
 * well. Both tables are function-local statics, built on first use and shared afterwards.
 */
#include "systems/common/stat_records.h"

#include <limits>

#include "data/saved_ranges.h"

namespace mv {

namespace {
// Passed with both signs as the bounds of the whole-number fields, so the table sets no finite
// limit for them.
constexpr double kAnyWhole = std::numeric_limits<double>::infinity();
}  // namespace

// The unnamed pointer only selects the overload by record type; its value is not read.
const FieldTable<PlayerStats>& fields_of(const PlayerStats*) {
  using R = PlayerStats;
  static const FieldTable<R> table({
      field::number("money", &R::money),
      field::whole("fans", &R::fans, -kAnyWhole, kAnyWhole),
      field::number("rep", &R::rep),
      field::whole("streams", &R::streams, -kAnyWhole, kAnyWhole),
      field::whole("gigs", &R::gigs, -kAnyWhole, kAnyWhole),
      field::whole("stage", &R::stage, -kAnyWhole, kAnyWhole),
      field::whole("tracks", &R::tracks, -kAnyWhole, kAnyWhole),
      field::number("earned", &R::earned),
  });
  return table;
}

void to_json(Json& j, const PlayerStats& s) { j = table_of<PlayerStats>().write(s); }
void from_json(const Json& j, PlayerStats& s) { s = read_record<PlayerStats>(j); }

// The pointer leads into players, so it holds only until that list changes; an unknown name gives
// null.
const PlayerStats* StatSnapshot::find(const std::string& name) const {
  for (const auto& [n, s] : players)
    if (n == name) return &s;
  return nullptr;
}

const FieldTable<StatSnapshot>& fields_of(const StatSnapshot*) {
  using R = StatSnapshot;
  static const FieldTable<R> table({
      field::week("week", &R::week),
      field::year("year", &R::year),
      // A map of each player's values by name, in player order.
      field::custom<R>(
          "players", FieldKind::Other,
          [](const Field<R>& self, const R& r, Json& out) {
            Json players = Json::object();
            for (const auto& [name, stats] : r.players) players[name] = table_of<PlayerStats>().write(stats);
            out[self.key] = std::move(players);
          },
          [](const Field<R>& self, const Json& in, R& r) {
            const Json* v = field::at(in, self.key);
            // Cleared before the check, so a missing or malformed map leaves no players instead of
            // the old ones.
            r.players.clear();
            if (v && v->is_object())
              for (const auto& [name, stats] : v->items())
                r.players.emplace_back(name, read_record<PlayerStats>(stats));
            return true;
          },
          [] {
            return Json{{"~player", table_of<PlayerStats>().probe()}};
          },
          {member_offset(&R::players)}),
  });
  return table;
}

void to_json(Json& j, const StatSnapshot& s) { j = table_of<StatSnapshot>().write(s); }
void from_json(const Json& j, StatSnapshot& s) { s = read_record<StatSnapshot>(j); }

}  // namespace mv
