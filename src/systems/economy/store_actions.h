#pragma once
// What the record store shows of a catalog record and when it searches again. Buying
// and the search itself are the record actions (systems/economy/record_actions.h:
// buy_catalog_record, CatalogSearch); here is what a card says, in which tone, and
// whether its button is live, so the page only lays it out.
#include <string>

#include "base/tone.h"
#include "data/library_entry.h"
#include "systems/economy/record_actions.h"

namespace mv {

class GameState;
class Player;

struct StoreCardView {
  std::string artist;
  std::string title;
  std::string release;  // "label  catno  year", trimmed; "?" stands for a missing label
  std::string style;    // the style, else the genre, else "?"
  std::string wanted;   // "♥ 1,234": the want count grouped as the language writes counts
  std::string hype;     // "HYPE: 64%"
  Tone hype_tone = Tone::Red;
  double price = 0.0;
  std::string price_text;  // the price as every amount reads: 1.99 gives "1,99€"
  ActionResult buy;        // can_buy_catalog_record: the button is live when ok
  std::string thumb;       // a picture address to fetch, "" for none
};
StoreCardView store_card_view(const GameState& gs, const Player& player, const LibraryEntry& entry);

// After a purchase: whether the list is so short (fewer than STORE_REFILL_BELOW cards
// and buttons still visible) that a fresh search should replace it.
bool store_needs_refill(int visible_rows);

// The catalog line above the search bar: the catalog's size and the day it was
// scanned ("?" without a date); none without a readable catalog.
struct StoreHeader {
  std::string total;  // grouped as the language writes counts
  std::string date;
};
std::optional<StoreHeader> store_header();

}  // namespace mv
