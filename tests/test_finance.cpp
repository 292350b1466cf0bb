// Money and fan formatters, the transaction log and its categories.
#include <gtest/gtest.h>

#include <iterator>
#include <set>
#include <string>

#include "base/lang.h"
#include "data/player.h"
#include "systems/common/finance.h"
#include "test_support.h"

using namespace mv;

class FinanceTest : public mvtest::CoreTest {};

TEST_F(FinanceTest, MoneyInBothLanguages) {
  struct Case {
    double amount;
    const char* de;
    const char* en;
  };
  const Case cases[] = {
      {0, "0,00€", "€0.00"},
      {-1500, "−1.500,00€", "−€1,500.00"},
      {1234.5, "1.234,50€", "€1,234.50"},
      {1234567.891, "1.234.567,89€", "€1,234,567.89"},
      {999.999, "1.000,00€", "€1,000.00"},
      {-0.001, "0,00€", "€0.00"},
      {12, "12,00€", "€12.00"},
  };
  for (const auto& c : cases) EXPECT_EQ(fmt_money(c.amount), c.de) << c.amount;
  load_language("en");
  for (const auto& c : cases) EXPECT_EQ(fmt_money(c.amount), c.en) << c.amount;
  load_language("de");
}

TEST_F(FinanceTest, MoneyShowsTwoDecimalsOnly) {
  const std::string s = fmt_money(1234.565);
  ASSERT_TRUE(s == "1.234,56€" || s == "1.234,57€") << s;
}

TEST_F(FinanceTest, FanShortForms) {
  const std::pair<int64_t, const char*> cases[] = {
      {0, "0"},         {999, "999"},      {1000, "1K"},      {1999, "1K"},
      {999999, "999K"}, {1000000, "1.0M"}, {2500000, "2.5M"}, {-1500, "-1500"},
  };
  for (const char* lang : {"de", "en"}) {  // one "K"; the decimal mark of the language
    load_language(lang);
    for (const auto& [n, text] : cases) {
      std::string expected = text;
      if (std::string(lang) == "de" && expected.back() == 'M') expected[expected.find('.')] = ',';
      EXPECT_EQ(fmt_fans(n), expected) << n << " " << lang;
    }
  }
  load_language("de");
}

TEST_F(FinanceTest, LogKeepsWeekListAndNewest200OfAllTime) {
  Player p("A", "#FA4C29");
  const double money = p.money;
  for (int i = 1; i <= 201; ++i) log_transaction(p, -i, mv::TxCategory::Gig, "entry " + std::to_string(i));
  EXPECT_EQ(p.money, money);  // the caller moves the money
  ASSERT_EQ(p.rt.week_transactions.size(), 201u);
  ASSERT_EQ(p.rt.all_transactions.size(), 200u);
  EXPECT_EQ(p.rt.all_transactions.front().description, "entry 2");
  EXPECT_EQ(p.rt.all_transactions.back().description, "entry 201");
  EXPECT_EQ(p.rt.week_transactions.front().description, "entry 1");
  EXPECT_EQ(p.rt.all_transactions.back().amount, -201.0);
  EXPECT_EQ(p.rt.all_transactions.back().category, mv::TxCategory::Gig);
}

// A transaction logged in one language reads in the language in force when it is shown;
// a plain text (a name, or an entry of an older save without a key) stays as logged.
TEST_F(FinanceTest, TransactionTextFollowsTheCurrentLanguage) {
  Player p("A", "#FA4C29");
  load_language("de");
  log_transaction(p, -80, mv::TxCategory::Travel, tx_key("tx_travel", {{"city", "HAMBURG"}}));
  log_transaction(p, 250, mv::TxCategory::Gig, "KIEZ Ohm");
  const TransactionEntry old_entry =
      transaction_from_json(parse_json(R"({"amount": -40, "category": "Reise", "description": "Hotel HAMBURG"})"));
  const TransactionEntry& trip = p.rt.week_transactions[0];
  EXPECT_EQ(trip.description, "Reise nach HAMBURG");  // the logged words, kept for older readers
  // Written and read back, the key and its values survive.
  const TransactionEntry reread = transaction_from_json(transaction_to_json(trip));
  struct Case {
    const char* lang;
    const TransactionEntry* entry;
    const char* shown;
  };
  const Case cases[] = {
      {"de", &trip, "Reise nach HAMBURG"}, {"en", &trip, "Trip to HAMBURG"},
      {"en", &reread, "Trip to HAMBURG"},  {"en", &p.rt.week_transactions[1], "KIEZ Ohm"},
      {"en", &old_entry, "Hotel HAMBURG"}, {"de", &p.rt.all_transactions[0], "Reise nach HAMBURG"},
  };
  for (const Case& c : cases) {
    load_language(c.lang);
    EXPECT_EQ(transaction_text(*c.entry), c.shown) << c.lang;
  }
  load_language("de");
}

// A category is its saved word only in JSON: every word reads back as its category and
// is written as it was read, and a word this build does not know is kept as it stands.
TEST_F(FinanceTest, CategoriesKeepTheirSavedWordsAndUnknownOnesPassThrough) {
  const std::string words[] = {"Gig",       "Miete",    "Software", "Musik",    "Ausrüstung", "Release",    "Promo",
                               "Label",     "Kredit",   "Kredite",  "Netzwerk", "Social",     "Library",    "Vinyl",
                               "Marketing", "Business", "Reise",    "Track",    "Bonus",      "Remix",      "Streaming",
                               "Resident",  "Merch",    "Event",    "Ereignis", "Abo",        "Kredit-Rate"};
  std::set<TxCategory> seen;
  for (const std::string& word : words) {
    const TxCategory c = tx_category_of(word);
    EXPECT_NE(c, TxCategory::Other) << word;
    EXPECT_EQ(tx_category_text(c), word);
    EXPECT_FALSE(tx_category_label(c).empty()) << word;
    seen.insert(c);
  }
  EXPECT_EQ(seen.size(), std::size(words));  // one category per word

  // An entry as an older or newer build may have written it: the document comes back
  // as it was, whatever its category word.
  for (const char* word : {"Gig", "Kredite", "Sponsoring", "", "gig"}) {
    const Json doc =
        parse_json(std::string(R"({"amount": -12.5, "category": ")") + word +
                   R"(", "description": "Alt", "text_key": "tx_travel", "text_values": {"city": "KIEL"}})");
    const TransactionEntry e = transaction_from_json(doc);
    EXPECT_EQ(transaction_to_json(e).dump(), doc.dump()) << word;
  }
  load_language("en");
  const std::pair<const char*, const char*> shown[] = {
      {"Kredite", "Loans"}, {"Reise", "Travel"}, {"Sponsoring", "Sponsoring"}, {"", "?"}};
  for (const auto& [word, label] : shown) {
    const TransactionEntry e = transaction_from_json(Json{{"amount", 1}, {"category", word}});
    EXPECT_EQ(transaction_category_label(e), label) << word;
  }
  load_language("de");
}
