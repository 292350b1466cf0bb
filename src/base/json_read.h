#pragma once
// A quick reader for the large JSON texts the game writes itself (saves): the same
// values as Json::parse, several times faster. It reads the forms a JSON file is
// made of and leaves every broken or rare text to the library's parser, which also
// gives the error message.
#include <optional>
#include <string_view>

#include "base/json_io.h"

namespace mv {

// The document of `text`, exactly as Json::parse gives it: integers without fraction
// or exponent as unsigned (>= 0) or signed (< 0) numbers and as floats when out of
// range, floats correctly rounded, texts with every escape, a key given twice with
// its last value in its first place, a leading byte order mark skipped. Each map and
// list is made once at its size, so a large document is never copied while it grows.
//
// None when the text is not valid JSON, when it breaks the depth, map-member or
// list-item bounds of `limits` (at the same point json_within_limits would refuse
// it; the size bound is the caller's), or when it holds a form this reader leaves to
// the library (a NUL byte after the value, a float too small for a double). The
// caller then asks the library, which reads the rare forms and names what is broken.
// Never recurses; never throws but for lack of memory.
std::optional<Json> read_json_quick(std::string_view text, const JsonLimits& limits);

// Empties a large document from its leaves up, leaving null: the library's own
// tear-down first moves every value of the document onto a list of its own.
// Recurses as deep as the document nests (a read document keeps its bounds).
void discard_json(Json& doc);

}  // namespace mv
