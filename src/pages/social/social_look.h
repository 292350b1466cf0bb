#pragma once
// The social page's own look: a post card that can be posted now on a dark rose
// ground with a PINK left edge, any other on PANEL2 with a GRAY edge, and the post
// button in rose with a PINK frame. The cards paint themselves in these shades.
#include <QString>

namespace mv {

struct SocialShades {
  QString ACTIVE_BG;                // an active card's ground
  QString BUTTON_BG, BUTTON_HOVER;  // the post button
};
const SocialShades& social_shades();

// The page's rules for the application style sheet (its row among the page builders gives them):
// none, as its cards paint themselves.
QString social_sheet();

}  // namespace mv
