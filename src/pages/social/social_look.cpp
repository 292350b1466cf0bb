#include "pages/social/social_look.h"

namespace mv {

const SocialShades& social_shades() {
  static const SocialShades s{"#1A0A14", "#3A0A24", "#5A1038"};
  return s;
}

QString social_sheet() {
  // The post cards paint themselves, in the shades above.
  return QString();
}

}  // namespace mv
