#pragma once
// What a rival's controller remembers between weeks: the resident clubs it has
// applied to (never twice to the same club) and the turns it still waits before
// it produces again. Kept on the rival's player record, so the week snapshot and
// the save file carry it with the rest of the player.
#include <set>
#include <string>

#include "base/json_io.h"
#include "data/field_list.h"

namespace mv {

struct RivalState {
  std::set<std::string> resident_applied;  // club ids
  int prod_cooldown = 0;                   // turns without production still to wait
};
void to_json(Json& j, const RivalState& s);
// Tolerant: a missing key or a wrong type gives the default; non-text club ids are left out.
void from_json(const Json& j, RivalState& s);
const FieldTable<RivalState>& fields_of(const RivalState*);

}  // namespace mv
