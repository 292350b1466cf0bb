// Records: the week's hot style, sell prices, ages, selling one or all old records,
// the library's list, buying from the catalog and the record store's search.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "base/format.h"
#include "base/json_io.h"
#include "base/lang.h"
#include "base/rng.h"
#include "data/player.h"
#include "systems/economy/record_actions.h"
#include "systems/music/catalog.h"
#include "test_support.h"

using namespace mv;

namespace {

// Makes an entry whose artist follows from its title. An empty hype or price stays unset instead
// of becoming zero, and the prices tested below tell the two apart: no price sells as 1.99, a
// price of 0 drops to the floor.
LibraryEntry record(const std::string& title, const std::string& style, std::optional<double> hype,
                    std::optional<double> price = std::nullopt) {
  LibraryEntry e;
  e.title = title;
  e.artist = "Artist " + title;
  e.style = style;
  e.hype = hype;
  e.price = price;
  return e;
}

std::vector<std::string> titles(const std::vector<LibraryEntry>& v) {
  std::vector<std::string> out;
  for (const auto& e : v) out.push_back(e.title);
  return out;
}

}  // namespace

class RecordActionsTest : public mvtest::OnePlayerTest {
 protected:
  void SetUp() override {
    OnePlayerTest::SetUp();
    // The catalog stays in memory once read, so one loaded by an earlier test would otherwise hide
    // the file this test writes.
    forget_catalog_cache();
    // Ages below count from this week: a record bought in week 10 is 60 weeks old.
    gs.current_week = 70;
  }
  // A catalog of `n` entries "T<i>" by "A<i>", all of the style given.
  void write_catalog(int n, const std::string& style = "Techno") {
    // Writes the file but leaves the cache as it is, so a second call within one test needs
    // forget_catalog_cache() as well before the next search.
    Json list = Json::array();
    for (int i = 0; i < n; ++i)
      list.push_back(Json{{"title", "T" + std::to_string(i)}, {"artist", "A" + std::to_string(i)}, {"style", style}});
    // A failed ASSERT leaves this helper only; the calling test would run on.
    ASSERT_TRUE(write_json_file(CATALOG_PATH(), Json{{"entries", list}}));
  }
};

TEST_F(RecordActionsTest, HotStyleIsFixedForTheWeekAndLeavesTheGamesGeneratorAlone) {
  // A copy of the whole engine, compared again at the end: a single draw from the game's generator
  // would change its state and break the equality.
  const std::mt19937_64 before = rng().engine();
  std::set<std::string> seen;
  for (int week = 1; week <= 60; ++week) {
    const HotStyle a = week_hot_style(week);
    const HotStyle b = week_hot_style(week);
    EXPECT_EQ(a.style, b.style);
    EXPECT_EQ(a.bonus, b.bonus);
    EXPECT_GE(a.bonus, 15);
    EXPECT_LE(a.bonus, 30);
    EXPECT_NE(std::find(HOT_STYLES().begin(), HOT_STYLES().end(), a.style), HOT_STYLES().end());
    seen.insert(a.style);
  }
  EXPECT_GT(seen.size(), 4u);  // the weeks do not all share one style
  EXPECT_TRUE(rng().engine() == before);
}

TEST_F(RecordActionsTest, SellPriceFollowsHypeStepsHotStylesAndTheFloor) {
  // No case below has "Industrial" in its style, so the prices come out without the hot bonus.
  const HotStyle none{"Industrial", 20};
  // Price times a factor chosen by hype, rounded to cents and held at 0.05 or more: 1.99 x 0.6 =
  // 1.194 becomes 1.19, while 0.50 x 0.05 = 0.025 is lifted to 0.05.
  struct Case {
    std::optional<double> hype, price;
    std::string style;
    double sell;
  } cases[] = {
      {0.8, 1.99, "House", 1.19},                   // 1.99 x 0.6
      {0.7, 10.0, "House", 6.0},                    // exactly 0.7 takes 0.6
      {0.5, 10.0, "House", 3.5},                    // 0.35
      {0.2, 10.0, "House", 1.5},                    // 0.15
      {0.1, 10.0, "House", 0.5},                    // 0.05
      {0.1, 0.50, "House", 0.05},                   // the floor
      {0.9, 0.0, "House", 0.05},                    // an own production stored at price 0
      {std::nullopt, std::nullopt, "House", 0.70},  // hype 0.5 and price 1.99: 0.6965
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.sell);
    EXPECT_DOUBLE_EQ(record_sell_price(record("x", k.style, k.hype, k.price), none), k.sell);
  }
  // The bonus is a percentage on top of the hype factor: 1.99 x 0.6 x 1.20 = 1.4328, so 1.43.
  const HotStyle techno{"Techno", 20};
  EXPECT_DOUBLE_EQ(record_sell_price(record("x", "Techno", 0.8, 1.99), techno), 1.43);
  // Hot when the hot style is part of the record's style, not the other way round.
  for (const char* style : {"Techno", "Minimal Techno", "acid techno"})
    EXPECT_TRUE(is_hot_record(record("x", style, 0.5), techno)) << style;
  EXPECT_FALSE(is_hot_record(record("x", "Techno", 0.5), HotStyle{"Minimal Techno", 20}));
  // With an empty style the genre decides.
  LibraryEntry by_genre = record("x", "", 0.5);
  by_genre.genre = "Dark Techno";
  EXPECT_TRUE(is_hot_record(by_genre, techno));
}

TEST_F(RecordActionsTest, AgesReadInYearsAndWeeks) {
  // Week 70 minus the purchase week, split into years of 52 weeks: week 10 gives 60 = 52 + 8, week
  // 18 gives exactly 52 and so "0W". A purchase this week, in a later week or without a week shows
  // nothing.
  struct Case {
    std::optional<int64_t> bought;
    std::string text;  // "" for no age
  } cases[] = {{10, "1J 8W"}, {18, "1J 0W"}, {65, "5W"}, {70, ""}, {std::nullopt, ""}, {80, ""}};
  for (const auto& k : cases) {
    LibraryEntry e = record("x", "House", 0.5);
    e.week_bought = k.bought;
    const auto age = record_age_weeks(e, gs.current_week);
    EXPECT_EQ(age ? fmt_age_weeks(*age) : "", k.text);
  }
  load_language("en");
  EXPECT_EQ(fmt_age_weeks(60), "1Y 8W");
}

TEST_F(RecordActionsTest, SellingOneRecordChecksItIsStillThere) {
  p->music_library = {record("EINS", "House", 0.8, 1.99), record("ZWEI", "House", 0.8, 10.0)};
  // The expected price uses the week's real hot style, so the test holds whichever style week 70
  // has. It is worked out before the sale because the entry is gone afterwards.
  const HotStyle hot = week_hot_style(gs.current_week);
  const double price = record_sell_price(p->music_library[1], hot);
  // The cards' references, as the collection's list makes them.
  const RecordRef two{1, "ZWEI", p->music_library[1].artist};
  const RecordRef one{0, "EINS", p->music_library[0].artist};
  const double money = p->money;
  ActionResult r = sell_record(gs, *p, two);
  ASSERT_TRUE(r.ok) << r.key;
  EXPECT_DOUBLE_EQ(p->money, money + price);
  ASSERT_EQ(p->music_library.size(), 1u);
  ASSERT_EQ(p->rt.week_transactions.size(), 1u);
  EXPECT_EQ(p->rt.week_transactions[0].category, mv::TxCategory::Library);
  EXPECT_EQ(p->rt.week_transactions[0].description, "Verkauft: ZWEI");

  // The same card pressed again, or a card whose place another record took now.
  EXPECT_EQ(sell_record(gs, *p, two).key, "library_track_gone");
  EXPECT_EQ(sell_record(gs, *p, two).tone, Tone::Gray3);
  // Moves "EINS" from place 0 to place 1. The reference still says place 0, where "NEU" now
  // stands, so it is refused although "EINS" is still owned: a reference is not searched for by
  // title.
  p->music_library.insert(p->music_library.begin(), record("NEU", "House", 0.8));
  EXPECT_EQ(can_sell_record(gs, *p, one).key, "library_track_gone");
  EXPECT_EQ(p->music_library.size(), 2u);
}

TEST_F(RecordActionsTest, SellingAllOldRecordsLeavesOwnWorkAndThirtyPercentAlone) {
  // A hype of 0.1 would make this and the remix old records; their track_type is what keeps them
  // out of the sale.
  LibraryEntry own = record("MEIN TRACK", "Techno", 0.1, 0.0);
  own.track_type = "own_production";
  LibraryEntry remix = record("MEIN REMIX", "Techno", 0.1, 0.0);
  remix.track_type = "remix";
  // Ambient is never the hot style.
  p->music_library = {record("ALT1", "Ambient", 0.1, 2.0),   own,
                      record("GRENZE", "Ambient", 0.3, 2.0), remix,
                      record("ALT2", "Ambient", 0.29, 4.0),  record("NEU", "Ambient", std::nullopt, 2.0)};
  const double money = p->money;
  const OldRecordsSale sale = old_records_sale(gs, *p);
  // Places in the collection before anything is removed. 0.29 is old, exactly 0.3 is not, and
  // "NEU" without a hype does not count as old either.
  EXPECT_EQ(sale.indices, (std::vector<size_t>{0, 4}));
  EXPECT_DOUBLE_EQ(sale.total, 0.1 + 0.6);  // 2.00 x 0.05 and 4.00 x 0.15

  ActionResult r = sell_old_records(gs, *p);
  ASSERT_TRUE(r.ok) << r.key;
  EXPECT_EQ(r.text(), t("fig_lib_sold_old", {{"n", 2}, {"price", "0,70€"}}));
  EXPECT_NEAR(p->money, money + 0.7, 1e-9);
  std::vector<std::string> left;
  for (const auto& e : p->music_library) left.push_back(e.title);
  // The rest keeps its order. Removing by place must allow for earlier removals: once place 0 is
  // gone, place 4 holds "NEU" and no longer "ALT2".
  EXPECT_EQ(left, (std::vector<std::string>{"MEIN TRACK", "GRENZE", "MEIN REMIX", "NEU"}));
  // One entry per record sold, not one for the sum; the second is the 0.60 for "ALT2".
  ASSERT_EQ(p->rt.week_transactions.size(), 2u);
  EXPECT_DOUBLE_EQ(p->rt.week_transactions[1].amount, 0.6);
  EXPECT_EQ(can_sell_old_records(gs, *p).key, "library_no_old_tracks");
  const double after = p->money;
  r = sell_old_records(gs, *p);
  EXPECT_EQ(r.key, "library_no_old_tracks");
  EXPECT_EQ(r.tone, Tone::Gray3);
  EXPECT_DOUBLE_EQ(p->money, after);
}

TEST_F(RecordActionsTest, LibraryListFiltersSortsAndCounts) {
  LibraryEntry a = record("Alpha", "House", 0.9, 5.0);
  a.bpm = 124;
  a.week_bought = 60;
  LibraryEntry b = record("Beta", "Acid Techno", 0.2, 1.0);
  b.bpm = 140;
  b.week_bought = 65;
  LibraryEntry c = record("Gamma", "House", 0.2, 3.0);
  c.bpm = 120;
  c.week_bought = 10;
  p->music_library = {a, b, c};
  // Finds the titles through each row's ref.index, so the index must still point at the right
  // record after sorting and filtering.
  auto order = [&](const LibraryFilter& f) {
    std::vector<std::string> out;
    for (const auto& row : library_view(gs, *p, f).rows) out.push_back(p->music_library[row.ref.index].title);
    return out;
  };
  using S = LibrarySort;
  EXPECT_EQ(order({S::HypeDesc, "", false}), (std::vector<std::string>{"Alpha", "Beta", "Gamma"}));  // ties keep order
  EXPECT_EQ(order({S::HypeAsc, "", false}), (std::vector<std::string>{"Beta", "Gamma", "Alpha"}));
  EXPECT_EQ(order({S::Bpm, "", false}), (std::vector<std::string>{"Gamma", "Alpha", "Beta"}));
  EXPECT_EQ(order({S::Newest, "", false}), (std::vector<std::string>{"Beta", "Alpha", "Gamma"}));
  // "Acid Techno" sorts before "House", and the two House records tie and keep their stored order.
  EXPECT_EQ(order({S::Style, "", false}), (std::vector<std::string>{"Beta", "Alpha", "Gamma"}));
  EXPECT_EQ(order({S::Price, "", false}), (std::vector<std::string>{"Alpha", "Gamma", "Beta"}));
  // The text matches Alpha and Gamma by style in any case; the flag then keeps old records only,
  // which drops Alpha with its 0.9.
  EXPECT_EQ(order({S::HypeDesc, "HOUSE", true}), (std::vector<std::string>{"Gamma"}));
  EXPECT_TRUE(order({S::HypeDesc, "nichts", false}).empty());

  const LibraryView all = library_view(gs, *p, {S::HypeDesc, "", false});
  EXPECT_EQ(all.total, 3);
  EXPECT_EQ(all.old_count, 2);
  EXPECT_EQ(all.average_hype_pct, 43);  // 1.3 / 3
  EXPECT_DOUBLE_EQ(all.purchase_value, 9.0);
  // The last row is Gamma, bought in week 10: 70 - 10 = 60.
  EXPECT_EQ(all.rows[2].age_weeks, 60);
  const LibraryView none = library_view(gs, *p, {S::HypeDesc, "nichts", false});
  EXPECT_EQ(none.total, 3);  // the count line keeps the whole collection
  EXPECT_TRUE(none.rows.empty());

  // A card's edge: hot records stand out, the others follow their hype from each step on.
  struct EdgeCase {
    double hype;
    bool hot;
    Tone edge;
  } edges[] = {{0.7, false, Tone::Green},
               {0.69, false, Tone::Yellow},
               {0.4, false, Tone::Yellow},
               {0.39, false, Tone::Red},
               {0.1, true, Tone::Orange}};
  // The last case has the hype of a red card, so Orange shows that being hot outranks the hype
  // steps.
  for (const auto& k : edges) {
    LibraryRow row;
    row.hype = k.hype;
    row.hot = k.hot;
    EXPECT_EQ(record_edge_tone(row), k.edge) << k.hype;
  }
}

TEST_F(RecordActionsTest, BuyingFromTheCatalogFillsTheGapsAndRefusesWhatIsShort) {
  LibraryEntry e = record("Nachtzug", "Minimal Techno", 0.6);
  e.artist = "Der Lange Künstlername";
  // One cent short. Exactly 1.99, tried next, is enough and leaves nothing.
  p->money = 1.98;
  EXPECT_EQ(can_buy_catalog_record(gs, *p, e).key, "shop_no_money_short");  // no price: 1.99
  EXPECT_FALSE(buy_catalog_record(gs, *p, e).ok);
  EXPECT_TRUE(p->music_library.empty());
  p->money = 1.99;
  ActionResult r = buy_catalog_record(gs, *p, e);
  ASSERT_TRUE(r.ok) << r.key;
  EXPECT_NEAR(p->money, 0, 1e-9);
  ASSERT_EQ(p->music_library.size(), 1u);
  // Refers into the vector, and the next purchase may move its elements; the last part of the test
  // therefore reads back() instead.
  const LibraryEntry& got = p->music_library[0];
  // The catalog entry had neither tempo nor energy, so the purchase must have filled them in. The
  // ASSERT comes first because reading an empty optional is undefined.
  ASSERT_TRUE(got.bpm);
  EXPECT_GT(*got.bpm, 0);
  ASSERT_TRUE(got.energy);
  EXPECT_GT(*got.energy, 0);
  EXPECT_EQ(got.genre, "Minimal Techno");
  EXPECT_EQ(got.week_bought, 70);
  ASSERT_EQ(p->rt.week_transactions.size(), 1u);
  EXPECT_EQ(p->rt.week_transactions[0].category, mv::TxCategory::Music);
  // The artist is cut to 15 characters, not bytes: "ü" takes two bytes in UTF-8, so 15 bytes would
  // end at "Küns".
  EXPECT_EQ(p->rt.week_transactions[0].description, "Der Lange Künst – Nachtzug");

  // Bought already (any case), even at another price: refused.
  LibraryEntry again = e;
  again.title = "NACHTZUG";
  again.price = 0.5;
  // Enough for the price of 0.50, so the refusal cannot come from the money.
  p->money = 10;
  EXPECT_EQ(can_buy_catalog_record(gs, *p, again).key, "store_already_owned");

  // Tempo and energy that the entry does have must come through the purchase unchanged.
  LibraryEntry fixed_tempo = record("Fest", "House", 0.5, 1.0);
  fixed_tempo.bpm = 128;
  fixed_tempo.energy = 0.7;
  ASSERT_TRUE(buy_catalog_record(gs, *p, fixed_tempo).ok);
  EXPECT_DOUBLE_EQ(*p->music_library.back().bpm, 128);
  EXPECT_DOUBLE_EQ(*p->music_library.back().energy, 0.7);
}

TEST_F(RecordActionsTest, SearchShowsThirtyAtOnceAndTwoHundredSixtyInPortionsWithoutRepeats) {
  write_catalog(30);
  CatalogSearch few(*p, "", "", 1);
  EXPECT_EQ(few.next_portion().size(), 30u);
  EXPECT_EQ(few.more_available(), 0);
  EXPECT_TRUE(few.next_portion().empty());

  // Without this the next search would still run on the 30 entries loaded above.
  forget_catalog_cache();
  write_catalog(260);
  const std::mt19937_64 before = rng().engine();
  // "Alle Styles" filters nothing, just like an empty style.
  CatalogSearch search(*p, "", "Alle Styles", 77);
  std::vector<std::string> seen;
  std::vector<int> more;
  for (auto portion = search.next_portion(); !portion.empty(); portion = search.next_portion()) {
    EXPECT_LE(portion.size(), 50u);
    for (const auto& e : portion) seen.push_back(e.title);
    more.push_back(search.more_available());
  }
  // The count stops at 150: after 50 of 260 there are 210 left and after 100 still 160, both given
  // as 150. Then the true rest follows.
  EXPECT_EQ(more, (std::vector<int>{150, 150, 110, 60, 10, 0}));
  EXPECT_EQ(seen.size(), 260u);
  EXPECT_EQ(std::set<std::string>(seen.begin(), seen.end()).size(), 260u);  // none twice, none left out
  EXPECT_TRUE(rng().engine() == before);                                    // the game's draws unchanged

  // The same seed gives the same order; the player's records (any case) are left out.
  p->music_library = {record("t5", "Techno", 0.5)};
  // record() made the artist "Artist t5"; now title and artist both agree with the catalog's "T5"
  // by "A5" apart from case.
  p->music_library[0].artist = "a5";
  CatalogSearch again(*p, "", "", 77);
  // This covers the whole search, while the loop below sees one portion of at most 50.
  EXPECT_EQ(again.matches(), 259u);
  auto first = again.next_portion();
  for (const auto& e : first) EXPECT_NE(e.title, "T5");
}

TEST_F(RecordActionsTest, SearchFindsNothingWhenTheCollectionHoldsEveryMatch) {
  write_catalog(3, "House");
  for (int i = 0; i < 3; ++i) {
    p->music_library.push_back(record("T" + std::to_string(i), "House", 0.5));
    p->music_library.back().artist = "A" + std::to_string(i);
  }
  CatalogSearch search(*p, "", "House", 3);
  EXPECT_EQ(search.matches(), 0u);
  EXPECT_TRUE(search.next_portion().empty());
  // "T1" is owned, so even a search for that title comes back empty.
  EXPECT_EQ(titles(CatalogSearch(*p, "t1", "", 3).next_portion()), std::vector<std::string>{});
  // "T2" leaves the collection, and a search built afterwards offers it again.
  p->music_library.pop_back();
  EXPECT_EQ(titles(CatalogSearch(*p, "", "", 3).next_portion()), std::vector<std::string>{"T2"});
}
