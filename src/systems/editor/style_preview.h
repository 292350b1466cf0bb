#pragma once
// How the editor names a choice of styles in one short line.
#include <string>
#include <string_view>
#include <vector>

namespace mv {

// The first three styles joined by ", ", then " +" and the number of the others when
// there are more than three; `none_text` when nothing is chosen.
std::string styles_preview(const std::vector<std::string>& chosen, std::string_view none_text);

}  // namespace mv
