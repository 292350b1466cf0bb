#pragma once
// The market page's own look: the trend genre's info card on a faint orange ground and
// the bars of the genre rows, orange for the trend genre and violet for the others.
#include <QString>

namespace mv {

struct MarketShades {
  QString TREND_BAR, GENRE_BAR;  // the popularity bars
  QString INFO_BG;               // the trend card's ground (translucent orange)
};
// Fixed shades: they keep their values under every theme.
const MarketShades& market_shades();

// The page's rules for the application style sheet (its row among the page builders gives them).
QString market_sheet();

}  // namespace mv
