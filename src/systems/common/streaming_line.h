#pragma once
// One line of the weekly streaming breakdown: made by the streaming step and kept in
// the week's result.
#include <cstdint>
#include <optional>
#include <string>

namespace mv {

struct StreamingLine {
  std::string type;  // "track" or "remix"
  std::string name;
  int64_t streams = 0;
  double earned = 0.0;  // unrounded
  std::optional<double> pct;
};

}  // namespace mv
