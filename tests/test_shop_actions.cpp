// The shop's gear and software: which gear is listed, what is charged and logged,
// refusals of what is owned, subscriptions and the month end that follows a purchase.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/lang.h"
#include "data/player.h"
#include "data/tables.h"
#include "data/user_content.h"
#include "systems/common/week_context.h"
#include "systems/economy/finance_view.h"
#include "systems/economy/gear_actions.h"
#include "systems/economy/shop_actions.h"
#include "systems/week/finance_preview.h"
#include "systems/week/week_finance.h"
#include "test_support.h"

using namespace mv;

namespace {

std::vector<std::string> ids(const std::vector<ShopGearRow>& rows) {
  std::vector<std::string> out;
  for (const auto& r : rows) out.push_back(r.id);
  return out;
}

const ShopSoftwareRow& sw(const std::vector<ShopSoftwareRow>& rows, const std::string& id) {
  auto it = std::find_if(rows.begin(), rows.end(), [&](const ShopSoftwareRow& r) { return r.id == id; });
  EXPECT_NE(it, rows.end()) << id;
  return *it;
}

// The money the finance log says moved this week.
double logged(const Player& p) {
  double sum = 0;
  for (const auto& tx : p.rt.week_transactions) sum += tx.amount;
  return sum;
}

}  // namespace

class ShopActionsTest : public mvtest::OnePlayerTest {
 protected:
  void SetUp() override {
    OnePlayerTest::SetUp();
    gs.current_week = 3;
  }
  void put_user_rows(const std::string& file, const std::string& json) { write_text(userdata() + "/" + file, json); }
};

TEST_F(ShopActionsTest, DjGearListNeverOffersADowngradeButAlwaysTheTurntable) {
  p->money = 100000;
  struct Case {
    std::string current;
    bool technics;
    std::vector<std::string> listed;
  } cases[] = {
      {"ctrl_cheap", false, {"ctrl_cheap", "ctrl_mid", "ctrl_pro", "cdj_setup", "full_booth", "technics"}},
      {"ctrl_pro", false, {"ctrl_pro", "cdj_setup", "full_booth", "technics"}},
      // With the two best controllers the turntable (0.85) would be a "downgrade".
      {"full_booth", false, {"full_booth", "technics"}},
      {"unknown_gear", true, {"ctrl_cheap", "ctrl_mid", "ctrl_pro", "cdj_setup", "full_booth", "technics"}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.current);
    p->dj_equipment = k.current;
    p->has_technics = k.technics;
    const auto rows = shop_dj_gear(gs, *p);
    EXPECT_EQ(ids(rows), k.listed);
    for (const auto& r : rows) {
      const bool owned = r.id == "technics" ? k.technics : r.id == k.current;
      EXPECT_EQ(r.owned, owned) << r.id;
      EXPECT_EQ(r.can_buy.ok, !owned) << r.id;
      if (owned) {
        EXPECT_EQ(r.can_buy.key, "shop_already_owned");
      }
    }
  }
}

TEST_F(ShopActionsTest, OwnedGearIsRefusedAndBothKindsAreLogged) {
  p->money = 10000;
  const double start = p->money;
  ASSERT_TRUE(buy_equipment(gs, *p, "technics").ok);
  EXPECT_TRUE(p->has_technics);
  EXPECT_EQ(p->dj_equipment, "ctrl_cheap");  // owned beside the controller
  ASSERT_TRUE(buy_equipment(gs, *p, "monitors").ok);

  for (const char* id : {"technics", "monitors", "ctrl_cheap"}) {
    SCOPED_TRACE(id);
    const double before = p->money;
    const ActionResult r = buy_equipment(gs, *p, id);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.key, "shop_already_owned");
    EXPECT_EQ(r.tone, Tone::Gray2);  // a notice, not an error
    EXPECT_DOUBLE_EQ(p->money, before);
  }
  EXPECT_EQ(p->prod_equipment, std::vector<std::string>{"monitors"});
  // The DJ gear and the studio gear are in the finance log: it adds up to the money spent.
  ASSERT_EQ(p->rt.week_transactions.size(), 2u);
  for (const auto& tx : p->rt.week_transactions) EXPECT_EQ(tx.category, mv::TxCategory::Gear);
  EXPECT_DOUBLE_EQ(logged(*p), p->money - start);
  EXPECT_DOUBLE_EQ(p->money, start - 3200 - 600);
}

TEST_F(ShopActionsTest, UserGearIsSoldAtItsOwnListedPrice) {
  put_user_rows("custom_equipment.json", R"([
    {"id": "ctrl_mid", "name": "GEBRAUCHTER CONTROLLER", "cat": "dj", "price": 99, "quality": 0.6},
    {"id": "tape_echo", "name": "BANDECHO", "cat": "prod", "price": 777, "quality": 0.45}
  ])");
  p->money = 1000;
  ASSERT_TRUE(buy_equipment(gs, *p, "ctrl_mid").ok);
  ASSERT_TRUE(buy_equipment(gs, *p, "tape_echo").ok);
  EXPECT_DOUBLE_EQ(p->money, 1000 - 99 - 777);
  EXPECT_EQ(p->dj_equipment, "ctrl_mid");
  EXPECT_TRUE(p->owns_prod_equipment("tape_echo"));
  EXPECT_DOUBLE_EQ(logged(*p), -99 - 777);
  const auto rows = shop_prod_gear(gs, *p);
  auto it = std::find_if(rows.begin(), rows.end(), [](const ShopGearRow& r) { return r.id == "tape_echo"; });
  ASSERT_NE(it, rows.end());
  EXPECT_DOUBLE_EQ(it->price, 777);
  EXPECT_TRUE(it->owned);
}

TEST_F(ShopActionsTest, SoftwareRowsShowWhatIsCharged) {
  put_user_rows("custom_software.json", R"([
    {"id": "both_ways", "name": "ZWEIFACH", "onetime": 99, "monthly": 4.5, "prod_quality": 0.1}
  ])");
  p->money = 5;
  const auto rows = shop_software(gs, *p);
  struct Case {
    std::string id, text;
    double now, monthly;
    bool can_buy;
  } cases[] = {
      {"pirated_daw", "", 0, 0, false},  // owned at the start
      {"ableton_intro", "99,00€", 99, 0, false}, {"serato", "9,99€/Mo", 9.99, 9.99, true},
      {"splice", "7,99€/Mo", 7.99, 7.99, true},  {"both_ways", "99,00€ + 4,50€/Mo", 99, 4.5, false},
  };
  p->money = 9.99;
  const auto rows_at_999 = shop_software(gs, *p);
  for (const auto& k : cases) {
    SCOPED_TRACE(k.id);
    const ShopSoftwareRow& r = sw(rows_at_999, k.id);
    if (!k.text.empty()) {
      EXPECT_EQ(r.price_text, k.text);
    }
    EXPECT_DOUBLE_EQ(r.charge_now, k.now);
    EXPECT_DOUBLE_EQ(r.monthly, k.monthly);
    EXPECT_EQ(r.can_buy.ok, k.can_buy);
  }
  EXPECT_TRUE(sw(rows, "pirated_daw").owned);
  EXPECT_EQ(sw(rows, "pirated_daw").can_buy.key, "shop_already_installed");
  EXPECT_EQ(sw(rows, "ableton_intro").can_buy.key, "shop_no_money_short");
  load_language("en");
  EXPECT_EQ(sw(shop_software(gs, *p), "pirated_daw").price_text, "FREE");
  load_language("de");
  p->software.clear();
  EXPECT_EQ(sw(shop_software(gs, *p), "pirated_daw").price_text, "GRATIS");
}

TEST_F(ShopActionsTest, BuyingSoftwarePaysLogsAndReplacesThePiratedDaw) {
  p->money = 100;
  // The DJ software adds no production quality: the pirated DAW stays.
  ActionResult r = buy_software(gs, *p, "serato");
  ASSERT_TRUE(r.ok) << r.key;
  EXPECT_EQ(r.text(), t("msg_activated", {{"name", "DJ PERFORMANCE PRO"}}));
  EXPECT_TRUE(p->owns_software("pirated_daw"));
  EXPECT_DOUBLE_EQ(p->money, 100 - 9.99);
  // The sample cloud does: it takes the pirated DAW's place.
  ASSERT_TRUE(buy_software(gs, *p, "splice").ok);
  EXPECT_FALSE(p->owns_software("pirated_daw"));
  EXPECT_DOUBLE_EQ(p->money, 100 - 9.99 - 7.99);
  ASSERT_EQ(p->rt.week_transactions.size(), 2u);
  EXPECT_EQ(p->rt.week_transactions[1].category, mv::TxCategory::Software);
  EXPECT_EQ(p->rt.week_transactions[1].description, "SAMPLE CLOUD");
  EXPECT_NEAR(logged(*p), p->money - 100, 1e-9);

  EXPECT_EQ(buy_software(gs, *p, "splice").key, "shop_already_installed");
  EXPECT_EQ(buy_software(gs, *p, "splice").tone, Tone::Gray2);
  EXPECT_EQ(buy_software(gs, *p, "nothing_like_it").key, "shop_unknown_item");
  // A free row is taken at any balance and logs nothing.
  p->money = -50;
  ASSERT_TRUE(buy_software(gs, *p, "pirated_daw").ok);
  EXPECT_DOUBLE_EQ(p->money, -50);
  EXPECT_EQ(p->rt.week_transactions.size(), 2u);
}

TEST_F(ShopActionsTest, SubscriptionBoughtInAMonthEndWeekIsChargedOnceAndCanBeCancelled) {
  p->money = 1000;
  p->monthly_costs = 0;  // only the software at the month end
  gs.current_week = 4;
  ASSERT_TRUE(gs.is_month_end());
  ASSERT_TRUE(buy_software(gs, *p, "serato").ok);
  ASSERT_TRUE(buy_software(gs, *p, "beatport_str").ok);
  const double after_purchase = p->money;
  {
    WeekResult r;
    WeekContext c(gs, *p, r);
    charge_month_end(c);
  }
  EXPECT_DOUBLE_EQ(p->money, after_purchase);  // the purchase paid this month

  // Next month both are charged; after cancelling one, only the other.
  p->rt.week_transactions.clear();
  gs.current_week = 8;
  EXPECT_EQ(can_cancel_software(gs, *p, "pirated_daw").key, "shop_not_subscribed");
  EXPECT_EQ(can_cancel_software(gs, *p, "ableton_suite").key, "shop_not_subscribed");
  ActionResult cancel = cancel_software(gs, *p, "beatport_str");
  ASSERT_TRUE(cancel.ok) << cancel.key;
  EXPECT_FALSE(p->owns_software("beatport_str"));
  {
    WeekResult r;
    WeekContext c(gs, *p, r);
    charge_month_end(c);
  }
  EXPECT_NEAR(p->money, after_purchase - 9.99, 1e-9);
}

// A subscription of a custom row whose German and English names differ, bought in a
// month's last week: the month end knows the purchase by the row, in whichever language
// the game runs by then, and charges nothing more this month.
TEST_F(ShopActionsTest, AMonthEndKnowsThisWeeksPurchaseAfterALanguageSwitch) {
  put_user_rows("custom_software.json", R"([
    {"id": "twin_tongue", "name_de": "ZWEIZUNGE", "name_en": "TWIN TONGUE", "monthly": 12, "prod_quality": 0.1}
  ])");
  for (const char* later : {"de", "en"}) {
    SCOPED_TRACE(later);
    load_language("de");
    p->software.clear();
    p->rt.week_transactions.clear();
    p->money = 1000;
    p->monthly_costs = 0;
    gs.current_week = 4;
    ASSERT_TRUE(gs.is_month_end());
    ASSERT_TRUE(buy_software(gs, *p, "twin_tongue").ok);
    ASSERT_DOUBLE_EQ(p->money, 988);
    load_language(later);
    WeekResult r;
    WeekContext c(gs, *p, r);
    charge_month_end(c);
    EXPECT_DOUBLE_EQ(p->money, 988);
    EXPECT_DOUBLE_EQ(c.software_charged, 0);
  }
  load_language("de");
}

// The preview foretells exactly the software fee the month end then charges: a program
// owned since an earlier month is charged, one bought this week is not (its purchase
// paid the month), whatever else the player owns.
TEST_F(ShopActionsTest, PreviewForetellsTheSoftwareFeeTheMonthEndCharges) {
  struct Case {
    std::vector<std::string> owned_before;
    std::vector<std::string> bought_now;
    double fee;
  } cases[] = {
      {{"serato"}, {}, 9.99},
      {{}, {"splice"}, 0},
      {{"serato"}, {"splice"}, 9.99},
      {{"serato", "beatport_str"}, {"splice"}, 29.98},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::PrintToString(k.bought_now) + " after " + ::testing::PrintToString(k.owned_before));
    p->software = k.owned_before;
    p->rt.week_transactions.clear();
    p->money = 1000;
    p->monthly_costs = 0;
    gs.current_week = 8;
    ASSERT_TRUE(gs.is_month_end());
    for (const std::string& id : k.bought_now) ASSERT_TRUE(buy_software(gs, *p, id).ok);

    const FinancePreview f = build_finance_preview(gs, *p);
    double foretold = 0;
    for (const PreviewLine& l : f.costs)
      if (l.description == t("preview_software")) foretold += -l.amount;
    const double before = p->money;
    WeekResult r;
    WeekContext c(gs, *p, r);
    charge_month_end(c);
    EXPECT_NEAR(c.software_charged, k.fee, 1e-9);
    EXPECT_NEAR(foretold, c.software_charged, 1e-9);
    EXPECT_NEAR(before - p->money, k.fee, 1e-9);
  }
}

// A program bought in one language is named in the language on show: in the finance
// list and in the preview, as the shop names it. A program no longer in the table
// keeps the name it was bought under.
TEST_F(ShopActionsTest, ABoughtProgramIsNamedInTheLanguageOnShow) {
  put_user_rows("custom_software.json", R"([
    {"id": "soundworks", "name_de": "Klangwerk Abo", "name_en": "Soundworks Sub", "monthly": 5}
  ])");
  load_language("en");
  p->money = 1000;
  ASSERT_TRUE(buy_software(gs, *p, "soundworks").ok);
  load_language("de");
  ASSERT_EQ(sw(shop_software(gs, *p), "soundworks").name, "Klangwerk Abo");

  const auto lines = recent_transaction_lines(*p);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].text, "Klangwerk Abo");
  const FinancePreview f = build_finance_preview(gs, *p);
  ASSERT_EQ(f.booked.size(), 1u);
  EXPECT_EQ(f.booked[0].description, "Klangwerk Abo");

  // The row is gone from the user's table: the name as bought stands.
  put_user_rows("custom_software.json", "[]");
  ASSERT_TRUE(find_row(get_software_catalog(), "soundworks") == nullptr);
  EXPECT_EQ(recent_transaction_lines(*p)[0].text, "Soundworks Sub");
  EXPECT_EQ(build_finance_preview(gs, *p).booked[0].description, "Soundworks Sub");
}

TEST_F(ShopActionsTest, StatusLineNamesTheGearAndTheFirstTwoPrograms) {
  p->dj_equipment = "ctrl_pro";
  p->equipment_wear["ctrl_pro"] = 0.55;
  p->software = {"splice", "serato", "ableton_suite"};
  const ShopStatus s = shop_status(gs, *p);
  EXPECT_EQ(s.dj_name, "PRO-CONTROLLER 1000");
  EXPECT_DOUBLE_EQ(s.dj_wear, 0.55);
  // Table order, not purchase order.
  EXPECT_EQ(s.software_names, (std::vector<std::string>{"STUDIO DAW SUITE", "DJ PERFORMANCE PRO"}));
  p->dj_equipment = "gone";
  EXPECT_EQ(shop_status(gs, *p).dj_name, "?");
  // The gear's line warns by its wear; the steps themselves stay calm.
  const std::pair<double, Tone> tones[] = {
      {0.0, Tone::Green}, {0.4, Tone::Green}, {0.41, Tone::Yellow}, {0.7, Tone::Yellow}, {0.71, Tone::Red}};
  for (const auto& [wear, tone] : tones) EXPECT_EQ(dj_gear_status_tone(wear), tone) << wear;
}

TEST_F(ShopActionsTest, RowsFollowTheLanguageInForceAfterTheTablesWereBuilt) {
  p->software.clear();
  const std::string de_name = t("equip_name_pirated");
  const std::string de_desc = t("equip_desc_pirated");
  ASSERT_EQ(sw(shop_software(gs, *p), "pirated_daw").name, de_name);
  load_language("en");
  const auto rows = shop_software(gs, *p);
  const ShopSoftwareRow& pirated = sw(rows, "pirated_daw");
  EXPECT_EQ(pirated.name, t("equip_name_pirated"));
  EXPECT_EQ(pirated.desc, t("equip_desc_pirated"));
  EXPECT_NE(pirated.name, de_name);
  EXPECT_NE(pirated.desc, de_desc);
  const auto gear = shop_prod_gear(gs, *p);
  const auto monitors = std::find_if(gear.begin(), gear.end(), [](const ShopGearRow& r) { return r.id == "monitors"; });
  ASSERT_NE(monitors, gear.end());
  EXPECT_EQ(monitors->name, t("equip_name_monitors"));
  load_language("de");
  EXPECT_EQ(sw(shop_software(gs, *p), "pirated_daw").name, de_name);
}
