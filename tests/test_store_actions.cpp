// The record store's cards: what a catalog record says on its card, its price as the
// catalog keeps it, whether it can be bought, and when the store searches again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/json_io.h"
#include "base/lang.h"
#include "data/player.h"
#include "systems/economy/store_actions.h"
#include "systems/music/catalog.h"
#include "test_support.h"

using namespace mv;

// Checks the text, tone and buy state that store_card_view makes from a record, the game and a
// player, then the rules for refilling and heading the store list. The fixture adds one human
// player `p` and an emptied catalog cache, so that a catalog read by an earlier test does not
// carry over. The loaded language is shared by the whole process and decides how numbers are
// grouped, so a test that loads English goes back to German, which the base set-up loads.
class StoreActionsTest : public mvtest::OnePlayerTest {
 protected:
  void SetUp() override {
    OnePlayerTest::SetUp();
    forget_catalog_cache();
  }
};

TEST_F(StoreActionsTest, CardSaysWhatTheRecordHoldsAndFillsWhatIsMissing) {
  LibraryEntry full;
  full.artist = "Ada";
  full.title = "Nachtzug";
  full.label = "Tresor";
  full.catno = "TR-1";
  full.year = "1993";
  full.style = "Acid Techno";
  full.want = 12345;
  full.hype = 0.71;
  full.price = 3.5;
  LibraryEntry bare;
  bare.title = "Leer";
  // The style is left empty, so the card shows the genre in its place; `nothing` has neither and
  // shows "?".
  bare.genre = "Electronic";
  LibraryEntry nothing;
  nothing.hype = 0.4;

  load_language("en");
  struct Case {
    const LibraryEntry* entry;
    const char* release;
    const char* style;
    const char* wanted;
    const char* hype;
    Tone tone;
    const char* price;
  };
  const std::vector<Case> cases = {
      {&full, "Tresor  TR-1  1993", "Acid Techno", "♥ 12,345", "HYPE: 71%", Tone::Green, "€3.50"},
      // No label: "?"; no catno or year: the blanks after it are trimmed.
      {&bare, "?", "Electronic", "♥ 0", "HYPE: 0%", Tone::Red, "€1.99"},
      {&nothing, "?", "?", "♥ 0", "HYPE: 40%", Tone::Red, "€1.99"},
  };
  for (const Case& c : cases) {
    const StoreCardView v = store_card_view(gs, *p, *c.entry);
    EXPECT_EQ(v.release, c.release) << c.entry->title;
    EXPECT_EQ(v.style, c.style) << c.entry->title;
    EXPECT_EQ(v.wanted, c.wanted) << c.entry->title;
    EXPECT_EQ(v.hype, c.hype) << c.entry->title;
    EXPECT_EQ(v.hype_tone, c.tone) << c.entry->title;
    EXPECT_EQ(v.price_text, c.price) << c.entry->title;
  }
  load_language("de");
  EXPECT_EQ(store_card_view(gs, *p, full).wanted, "♥ 12.345");
}

TEST_F(StoreActionsTest, BuyButtonFollowsTheMoneyAndTheCollection) {
  LibraryEntry e;
  e.title = "Kosten";
  e.artist = "Bea";
  p->money = 1.98;  // a record without a price costs 1.99
  EXPECT_EQ(store_card_view(gs, *p, e).buy.key, "shop_no_money_short");
  p->money = 1.99;
  EXPECT_TRUE(store_card_view(gs, *p, e).buy.ok);
  p->music_library.push_back(e);
  // The title differs only in case and still counts as owned. The money is still enough, so the
  // refusal comes from the collection alone.
  p->music_library.back().title = "KOSTEN";
  EXPECT_EQ(store_card_view(gs, *p, e).buy.key, "store_already_owned");
}

TEST_F(StoreActionsTest, RefillBelowFiveRowsAndHeaderFromTheCatalog) {
  for (const auto& [rows, refill] : std::vector<std::pair<int, bool>>{{0, true}, {4, true}, {5, false}, {51, false}})
    EXPECT_EQ(store_needs_refill(rows), refill) << rows;

  // This test has not written a catalog yet, so there is no header to show.
  EXPECT_FALSE(store_header());
  ASSERT_TRUE(write_json_file(CATALOG_PATH(), Json{{"total_found", 12345}, {"entries", Json::array()}}));
  load_language("en");
  const std::optional<StoreHeader> head = store_header();
  ASSERT_TRUE(head);
  EXPECT_EQ(head->total, "12,345");
  // The file carries no date, and the header fills the gap as the card does.
  EXPECT_EQ(head->date, "?");
  load_language("de");
}
