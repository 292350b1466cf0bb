// The field list of a social post.
#include "data/social_records.h"

namespace mv {

const FieldTable<SocialPost>& fields_of(const SocialPost*) {
  using R = SocialPost;
  // A post moves at most a few ten thousand fans; the range only keeps sums sane.
  static const FieldTable<R> table({
      field::text("id", &R::id),
      field::whole("fans", &R::fans, -1e12, 1e12),
      field::flag("bad", &R::bad),
  });
  return table;
}
void to_json(Json& j, const SocialPost& post) { j = fields_of(&post).write(post); }
void from_json(const Json& j, SocialPost& post) { post = read_record<SocialPost>(j); }

}  // namespace mv
