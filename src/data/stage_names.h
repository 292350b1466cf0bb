#pragma once
// The shown name of a career stage, for every text that names one.
#include <cstdint>
#include <string>

namespace mv {

// The name a stage number shows as wherever a stage is named ("LOCAL SCENE" for 1); a
// number beyond the table gives its nearest end.
std::string stage_display_name(int64_t stage);

}  // namespace mv
