#pragma once
// What a player keeps of the week's social-media posts: one record per post, the
// type posted and the social fans it moved (a backfire's loss or gain, marked `bad`).
// The rules live in systems/career/social.h; here is only the record and its map form.
#include <cstdint>
#include <string>

#include "base/json_io.h"
#include "data/field_list.h"

namespace mv {

struct SocialPost {
  std::string id;    // the post type's id
  int64_t fans = 0;  // social fans won, or the backfire's change of them
  bool bad = false;  // the post backfired
};
void to_json(Json& j, const SocialPost& post);
void from_json(const Json& j, SocialPost& post);
const FieldTable<SocialPost>& fields_of(const SocialPost*);

}  // namespace mv
