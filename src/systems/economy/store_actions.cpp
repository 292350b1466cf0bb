/*
 * Turns a catalog record into the texts, tone, price and buy state of a store card, and supplies
 * the store's refill test and header figures.
 */
#include "systems/economy/store_actions.h"

#include <cmath>

#include "base/format.h"
#include "base/text.h"
#include "data/player.h"
#include "systems/game_state.h"
#include "systems/music/catalog.h"
#include "systems/value_tones.h"

namespace mv {

StoreCardView store_card_view(const GameState& gs, const Player& player, const LibraryEntry& e) {
  StoreCardView v;
  v.artist = e.artist;
  v.title = e.title;
  // Trimming removes the separators left at the end when catalog number and year are empty.
  v.release = trim((e.label.empty() ? std::string("?") : e.label) + "  " + e.catno + "  " + e.year);
  v.style = !e.style.empty() ? e.style : !e.genre.empty() ? e.genre : std::string("?");
  v.wanted = "♥ " + fmt_count(e.want.value_or(0));
  // A missing, infinite or NaN hype becomes 0, so text and tone get a finite number.
  const double hype = e.hype && std::isfinite(*e.hype) ? *e.hype : 0.0;
  v.hype = "HYPE: " + fmt_percent(hype);
  v.hype_tone = hype_tone(hype);
  v.price = record_price(e);
  v.price_text = fmt_money(v.price);
  v.buy = can_buy_catalog_record(gs, player, e);
  v.thumb = e.thumb;
  return v;
}

// Four rows ask for a refill, five do not.
bool store_needs_refill(int visible_rows) { return visible_rows < STORE_REFILL_BELOW; }

std::optional<StoreHeader> store_header() {
  const std::optional<CatalogInfo> info = catalog_info();
  if (!info) return std::nullopt;
  return StoreHeader{fmt_count(info->total), info->scanned_at.empty() ? std::string("?") : info->scanned_at};
}

}  // namespace mv
