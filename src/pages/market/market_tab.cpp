/*
 * Lays out the market page from one MarketView, read when the page is built. Without a market it
 * ends at a hint; otherwise the trend card comes first and the genre rows follow, painted by one
 * GenreBars inside a scroll area.
 */
#include "pages/market/market_tab.h"

#include <QFrame>
#include <QVBoxLayout>

#include "pages/market/genre_bars.h"
#include "pages/market/market_look.h"
#include "systems/economy/market_view.h"
#include "ui/kit.h"
#include "ui/scroll_widget.h"

namespace mv {

using kit::TextStyle;
using kit::Wrap;

MarketTab::MarketTab(const PageContext& ctx) : PageBase(ctx) {}

void MarketTab::build() {
  setObjectName("markt_page");
  QVBoxLayout* lay = kit::page_frame(this, "markt_title", Tone::Purple);
  const MarketView v = market_view(ctx.gs);
  if (!v.has_market) {
    auto* hint = kit::text(tq("markt_no_system"), TextStyle::Body, Tone::Gray3, Wrap::Yes);
    hint->setObjectName("markt_no_system");
    lay->addWidget(hint);
    // The stretch keeps the hint at the top of the otherwise empty page.
    lay->addStretch(1);
    return;
  }

  auto* info = new QFrame;
  info->setObjectName("markt_info");
  auto* info_lay = new QVBoxLayout(info);
  info_lay->setContentsMargins(12, 8, 12, 8);
  info_lay->setSpacing(4);
  auto* trend = kit::text(tq("markt_trend_label") + qs(v.trend_genre), TextStyle::LargeValue, Tone::Orange);
  trend->setObjectName("markt_trend");
  info_lay->addWidget(trend);
  auto* fee = kit::text(tq("popularity_fee_mod", {{"pop", v.trend_percent}, {"mod", v.fee_factor}}), TextStyle::Body,
                        Tone::Gray3);
  fee->setObjectName("markt_fee");
  info_lay->addWidget(fee);
  lay->addWidget(info);

  lay->addWidget(kit::separator());
  lay->addWidget(kit::text(tq("markt_genre_popularity"), TextStyle::Section, Tone::Gray2));

  const MarketShades& shades = market_shades();
  // GenreBars takes final pixels, so the scaling happens here.
  auto* bars = new GenreBars(sc(12), sc(8));
  bars->setObjectName("markt_genres");
  for (const MarketGenreRow& r : v.genres) {
    const Tone tone = r.trend ? Tone::Orange : Tone::White;
    // The row is filled by position, so the order must follow GenreBars::Row: label, text colour,
    // bold, bar, bar colour, value. The trend genre stands out by its star, orange text, bold type
    // and own bar shade.
    bars->add_row(GenreBars::Row{r.trend ? "★ " + qs(r.genre) : qs(r.genre), kit::tone_color(tone), r.trend, r.bar,
                                 QColor(r.trend ? shades.TREND_BAR : shades.GENRE_BAR), qs(r.percent_text)});
  }
  auto* scroll = new ScrollWidget;
  scroll->setObjectName("markt_list");
  scroll->add(bars);
  lay->addWidget(scroll, 1);
}

}  // namespace mv
