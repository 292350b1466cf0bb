// The JSON forms of the career systems' records: streaming lines and press
// articles. Written once here, so that the systems
// that make these records only fill them in.
#include <algorithm>
#include <iterator>

#include "systems/career/rival_pressure.h"
#include "systems/music/remix.h"

namespace mv {

// ---------------------------------------------------------------- streaming lines

void to_json(Json& j, const StreamingLine& l) {
  // Written key by key: a braced list would build every pair twice (one line per
  // track and week adds up over a long career).
  j = Json::object();
  j["type"] = l.type;
  j["name"] = l.name;
  j["streams"] = l.streams;
  j["earned"] = l.earned;
  if (l.pct) j["pct"] = *l.pct;
}

void from_json(const Json& j, StreamingLine& l) {
  l = StreamingLine{};
  l.type = jstr(j, "type");
  l.name = jstr(j, "name");
  l.streams = jint(j, "streams");
  l.earned = jdouble(j, "earned");
  if (jhas_number(j, "pct")) l.pct = jdouble(j, "pct");
}

// ---------------------------------------------------------------- press

void to_json(Json& j, const PressArticle& a) { j = Json{{"text", a.text}, {"type", a.type}, {"week", a.week}}; }

void from_json(const Json& j, PressArticle& a) {
  a = PressArticle{};
  a.text = jstr(j, "text");
  a.type = jstr(j, "type", "good");
  a.week = static_cast<int>(jint(j, "week"));
}

}  // namespace mv
