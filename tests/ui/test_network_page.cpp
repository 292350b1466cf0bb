// The network page built with the stand-in shell: its lists in both languages, the
// meet buttons greyed without the money while the care buttons answer the click, a
// meeting that moves the contact to the known list, the cards' colours by the
// relationship, and the first six contacts to meet.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <memory>

#include "base/format.h"
#include "base/lang.h"
#include "data/player.h"
#include "page_support.h"
#include "pages/network/network_tab.h"
#include "ui/qstr.h"
#include "ui/scroll_widget.h"

namespace {

// Each test writes contacts straight into the player's network, builds the page from that state,
// finds a card by its contact's place in the pool, and clicks its button. What happened is then
// read from the player and from the shell, which records lines and counts refreshes. A built page
// is not expected to follow a change, so a test that alters the player builds a new one before
// looking at the cards again.
mv::NPC contact(const std::string& name, const std::string& role, bool unlocked = false, int relationship = 0) {
  mv::NPC n;
  n.name = name;
  n.role = role;
  n.city = "Leipzig";
  n.genre = "Techno";
  n.backstory = "Backstory of " + name;
  n.unlocked = unlocked;
  n.relationship = relationship;
  return n;
}

class NetworkPageTest : public mvtest::PageTest {
 protected:
  void SetUp() override {
    PageTest::SetUp();
    // Enough for one meeting at 100 and one care at 200, which leaves 700.
    p().money = 1000;
    p().reputation = 0;
    // The tests address contacts by index from 0, and the last one needs no contacts at all, so
    // nothing may be left in the pool.
    p().network = mv::NetworkSystem{};
  }
  void TearDown() override {
    // The loaded language is global and one test ends in English; without this the next test would
    // start in it.
    mv::load_language("de");
    PageTest::TearDown();
  }
  mv::Player& p() { return *gs->current_player(); }
  std::unique_ptr<mv::NetworkTab> page() {
    auto tab = std::make_unique<mv::NetworkTab>(ctx());
    tab->build();
    // Has the list build its rows now, so that the card searches below find them all.
    if (auto* list = tab->findChild<mv::ScrollWidget*>("nw_list")) list->build_all_rows();
    return tab;
  }
  // The cards of a page in order, with the pool index each stands for.
  static std::vector<QWidget*> cards(QWidget* page) {
    std::vector<QWidget*> out;
    for (QWidget* w : page->findChildren<QWidget*>("nw_card")) out.push_back(w);
    return out;
  }
  static QPushButton* button_of(QWidget* card) {
    const auto buttons = card->findChildren<QPushButton*>();
    return buttons.isEmpty() ? nullptr : buttons.front();
  }
  // Gives null when the contact has no card, which the tests use as proof that it is not shown.
  // The index is the position in npcs, not the place on the page.
  static QWidget* card_of(QWidget* page, int pool_index) {
    for (QWidget* w : cards(page))
      if (w->property("pool_index").toInt() == pool_index) return w;
    return nullptr;
  }
};

TEST_F(NetworkPageTest, BuildsBothListsInBothLanguages) {
  p().network->npcs = {contact("Ada Known", "mentor", true, 30), contact("Ben Open", "mentor"),
                       contact("Cem Agent", "agent")};  // the agent needs reputation 25
  for (const char* lang : {"de", "en"}) {
    // Must come before the page is built; tq takes the expected texts from the same loaded
    // language.
    mv::load_language(lang);
    auto tab = page();
    const QString count = tab->findChild<QLabel*>("nw_count")->text();
    EXPECT_EQ(count, mv::tq("nw_contacts_count", {{"known", 1}, {"avail", 1}, {"rep", 0}})) << lang;
    QStringList labels;
    for (QLabel* l : tab->findChildren<QLabel*>()) labels << l->text();
    EXPECT_TRUE(labels.contains(mv::tq("netzwerk_contacts"))) << lang;
    EXPECT_TRUE(labels.contains(mv::tq("netzwerk_new_contacts"))) << lang;
    ASSERT_EQ(cards(tab.get()).size(), 2u) << lang;
    EXPECT_EQ(button_of(card_of(tab.get(), 0))->text(), mv::tq("nw_care_btn", {{"cost", mv::fmt_money(200)}})) << lang;
    EXPECT_EQ(card_of(tab.get(), 2), nullptr) << "the agent is not open at reputation 0";
  }
  // At reputation 25 the agent joins the contacts to meet.
  p().reputation = 25;
  // A new page is built, as the reputation changed after the last one; 25 itself is already
  // enough.
  EXPECT_NE(card_of(page().get(), 2), nullptr);
}

TEST_F(NetworkPageTest, WithoutTheMoneyMeetIsGreyedAndCareAnswersTheClick) {
  p().network->npcs = {contact("Ada Known", "mentor", true, 30), contact("Ben Open", "mentor")};
  // One short of the 100 a meeting costs, and also below the 200 for caring.
  p().money = 99;
  auto tab = page();
  QPushButton* meet = button_of(card_of(tab.get(), 1));
  EXPECT_EQ(meet->toolTip(), mv::tq("shop_no_money_short"));
  EXPECT_TRUE(mvtest::click_says_refusal(meet, shell, mv::tq("shop_no_money_short")));
  EXPECT_FALSE(p().network->npcs[1].unlocked);
  QPushButton* care = button_of(card_of(tab.get(), 0));
  // The care button must not be refused, or the click would never reach the money check that
  // writes the red line.
  ASSERT_FALSE(mv::kit::is_refused(care));
  care->click();
  ASSERT_FALSE(shell.lines.empty());
  EXPECT_EQ(shell.lines.back().text, mv::tq("shop_no_money_short"));
  EXPECT_EQ(shell.lines.back().tone, mv::Tone::Red);
  EXPECT_EQ(shell.refreshes, 0);
  EXPECT_DOUBLE_EQ(p().money, 99);
  EXPECT_EQ(p().network->npcs[0].relationship, 30);
}

TEST_F(NetworkPageTest, MeetingMovesTheContactToTheKnownListAndCaringRaisesIt) {
  // Two contacts of one name: the second is met, the first stays to meet.
  p().network->npcs = {contact("Kim Vogel", "mentor"), contact("Kim Vogel", "rival")};
  auto tab = page();
  button_of(card_of(tab.get(), 1))->click();
  EXPECT_EQ(shell.refreshes, 1);
  EXPECT_EQ(shell.lines.back().tone, mv::Tone::Green);
  EXPECT_DOUBLE_EQ(p().money, 900);
  EXPECT_TRUE(p().network->npcs[1].unlocked);
  EXPECT_FALSE(p().network->npcs[0].unlocked);

  // The new page replaces the old one, whose cards and buttons are deleted with it, so cards have
  // to be looked up again.
  tab = page();
  QWidget* met = card_of(tab.get(), 1);
  ASSERT_NE(met, nullptr);
  // The contact started at 0, so the meeting itself gave 10; caring below adds another 10.
  EXPECT_EQ(met->findChild<QLabel*>("nw_relationship")->text(), "10/100");
  EXPECT_EQ(met->property("nwcard").toString(), "YELLOW");
  EXPECT_EQ(button_of(met)->objectName(), "nw_care");
  EXPECT_EQ(button_of(card_of(tab.get(), 0))->objectName(), "nw_meet");

  button_of(met)->click();
  EXPECT_EQ(p().network->npcs[1].relationship, 20);
  EXPECT_DOUBLE_EQ(p().money, 700);
  EXPECT_EQ(shell.lines.back().text, mv::tq("nw_cared_msg", {{"name", "Kim Vogel"}}));
  // The count runs on across both pages: one refresh for the meeting, one for the care.
  EXPECT_EQ(shell.refreshes, 2);
}

TEST_F(NetworkPageTest, CardsTakeTheRelationshipsColourAndSixAreOfferedAtMost) {
  // The values sit on both sides of each limit: green starts above 40, yellow above 0, and red
  // takes 0 and below.
  struct Case {
    int rel;
    const char* edge;
  } cases[] = {{41, "GREEN"}, {40, "YELLOW"}, {1, "YELLOW"}, {0, "RED"}, {-20, "RED"}};
  for (const auto& k : cases) p().network->npcs.push_back(contact("K", "mentor", true, k.rel));
  // The five known contacts hold indexes 0 to 4, so these eight get 5 to 12, and the sixth of them
  // is 10.
  for (int i = 0; i < 8; ++i) p().network->npcs.push_back(contact("M" + std::to_string(i), "mentor"));
  auto tab = page();
  for (size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(card_of(tab.get(), static_cast<int>(i))->property("nwcard").toString(), cases[i].edge) << cases[i].rel;
  int offered = 0;
  // A card of a contact still to meet has "none" in place of a colour, which tells it from the
  // known ones.
  for (QWidget* c : cards(tab.get())) offered += c->property("nwcard").toString() == "none" ? 1 : 0;
  EXPECT_EQ(offered, 6);
  EXPECT_NE(card_of(tab.get(), 10), nullptr);  // the sixth to meet
  EXPECT_EQ(card_of(tab.get(), 11), nullptr);  // the seventh is not offered
  // The count names all eight available contacts, not just the six with a card.
  EXPECT_TRUE(tab->findChild<QLabel*>("nw_count")->text().contains("8"));
}

TEST_F(NetworkPageTest, WithoutContactsThePageSaysSo) {
  auto tab = page();
  QStringList labels;
  for (QLabel* l : tab->findChildren<QLabel*>()) labels << l->text();
  EXPECT_TRUE(labels.contains(mv::tq("netzwerk_no_contacts")));
  EXPECT_TRUE(cards(tab.get()).empty());
}

}  // namespace
