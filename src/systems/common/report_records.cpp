// The JSON form of the week's dilemma, on its field table: the turn hands the drawn
// dilemma on as a map.
#include "systems/common/report_records.h"

#include <limits>

namespace mv {

const FieldTable<DecisionOption>& fields_of(const DecisionOption*) {
  using R = DecisionOption;
  static const FieldTable<R> table({
      field::text("label", &R::label),
      // Effect key -> value: any map is kept as it is; anything else is no effect.
      field::custom<R>(
          "effect", FieldKind::Other,
          [](const Field<R>& self, const R& r, Json& out) { field_detail::put(out, self.key, r.effect); },
          [](const Field<R>& self, const Json& in, R& r) {
            const Json* v = field::at(in, self.key);
            r.effect = v && v->is_object() ? *v : Json::object();
            return true;
          },
          [] {
            return Json{{"money", 100}};
          },
          {member_offset(&R::effect)}),
  });
  return table;
}

const FieldTable<WeeklyDecision>& fields_of(const WeeklyDecision*) {
  using R = WeeklyDecision;
  constexpr int lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
  static const FieldTable<R> table({
      field::text("id", &R::id),
      field::text("text", &R::text),
      field::text("context", &R::context),
      field::whole("min_stage", &R::min_stage, lo, hi),
      field::opt_number("min_burnout", &R::min_burnout, Absent::Omit),
      field::records("options", &R::options),
  });
  return table;
}

void to_json(Json& j, const WeeklyDecision& d) { j = table_of<WeeklyDecision>().write(d); }
void from_json(const Json& j, WeeklyDecision& d) { d = read_record<WeeklyDecision>(j); }

}  // namespace mv
