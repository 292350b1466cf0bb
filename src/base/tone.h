#pragma once
// The one set of colours a line, a figure or a notice is shown in. The core decides a
// tone by its rules (a result's success, a value's threshold); the interface turns it
// into the theme's colour, and the name of a tone is written only where a text must
// hold it (the palette's names, a file).
#include <optional>
#include <string_view>

namespace mv {

// Named after the palette colours they are shown in.
enum class Tone { Green, Cyan, Yellow, Red, Orange, White, Gray, Gray2, Gray3, Purple, Pink };

// The palette name of a tone ("GREEN", "GRAY2", ...).
const char* tone_name(Tone tone);
// The tone of a palette name; none for a name that is no tone (case matters, as in
// the palette).
std::optional<Tone> tone_from_name(std::string_view name);

}  // namespace mv
