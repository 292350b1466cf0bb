/*
 * Holds the market page's fixed shades and its style rule. The trend card mixes both kinds: its
 * ground is fixed while its border follows the current palette.
 */
#include "pages/market/market_look.h"

#include "ui/palette.h"

namespace mv {

const MarketShades& market_shades() {
  static const MarketShades s{builtin_palette().ORANGE, "#7040B0", "rgba(250,76,41,15)"};
  return s;
}

QString market_sheet() {
  const Palette& c = colors();
  return QString("QFrame#markt_info { background-color: %1; border: 1px solid %2; border-radius: 4px; }\n")
      .arg(market_shades().INFO_BG, c.ORANGE);
}

}  // namespace mv
