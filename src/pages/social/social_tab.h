#pragma once
// The social page: follower counts, the week's posts against the limit and the social
// hours counted, then one card per post type; a card that can be posted now carries
// the post button. Posting goes through the core's post_social; the page answers in
// the footer, shows a toast when a post goes viral and rebuilds itself.
#include <string>

#include "pages/page_base.h"

namespace mv {

struct SocialCardView;

class SocialTab : public PageBase {
  Q_OBJECT
 public:
  explicit SocialTab(const PageContext& ctx);
  void build() override;

  // A card's post button.
  void post(const std::string& type_id);

 private:
  QWidget* card(const SocialCardView& c);
};

}  // namespace mv
