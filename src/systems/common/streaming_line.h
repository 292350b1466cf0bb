#pragma once
// One line of the weekly streaming breakdown: made by the streaming step, kept in
// the week's result and written with it.
#include <cstdint>
#include <optional>
#include <string>

#include "base/json_io.h"

namespace mv {

struct StreamingLine {
  std::string type;  // "track" or "remix"
  std::string name;
  int64_t streams = 0;
  double earned = 0.0;  // unrounded
  std::optional<double> pct;
};
void to_json(Json& j, const StreamingLine& l);
void from_json(const Json& j, StreamingLine& l);

}  // namespace mv
