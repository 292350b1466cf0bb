// The field list of a rival controller's memory.
#include "data/rival_state.h"

namespace mv {

const FieldTable<RivalState>& fields_of(const RivalState*) {
  using R = RivalState;
  static const FieldTable<R> table({
      field::text_set("resident_applied", &R::resident_applied),
      // A cooldown is at most three turns; anything else read is held to that.
      field::whole("prod_cooldown", &R::prod_cooldown, 0, 3),
  });
  return table;
}

void to_json(Json& j, const RivalState& s) { j = fields_of(&s).write(s); }
void from_json(const Json& j, RivalState& s) { s = read_record<RivalState>(j); }

}  // namespace mv
