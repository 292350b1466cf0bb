// The JSON form of a rival controller's memory.
#include "data/rival_state.h"

#include <algorithm>

namespace mv {

void to_json(Json& j, const RivalState& s) {
  j = Json::object();
  j["resident_applied"] = Json::array();
  for (const auto& id : s.resident_applied) j["resident_applied"].push_back(id);
  j["prod_cooldown"] = s.prod_cooldown;
}

void from_json(const Json& j, RivalState& s) {
  s = RivalState{};
  for (const Json& id : jarr(j, "resident_applied"))
    if (id.is_string()) s.resident_applied.insert(id.get<std::string>());
  // A cooldown is at most three turns; anything else read is held to that.
  s.prod_cooldown = static_cast<int>(std::clamp<int64_t>(jint(j, "prod_cooldown", 0), 0, 3));
}

}  // namespace mv
