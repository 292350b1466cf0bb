// The market, profile and press pages built with the stand-in shell: what each shows
// from the core's views, their empty states, and that building them leaves the game
// as it was.
#include <gtest/gtest.h>

#include <QLabel>
#include <memory>

#include "base/lang.h"
#include "data/gig_records.h"
#include "data/player.h"
#include "page_support.h"
#include "pages/market/genre_bars.h"
#include "pages/market/market_tab.h"
#include "pages/press/news_card.h"
#include "pages/press/press_tab.h"
#include "pages/profile/profile_tab.h"
#include "systems/music/market.h"
#include "systems/save/save_files.h"
#include "ui/kit.h"
#include "ui/painted_rows.h"
#include "ui/qstr.h"
#include "ui/scroll_widget.h"

namespace {

using mv::tq;

// Each test first puts the player, market or news in gs into the state it needs, then has page()
// build a tab from it and finds the widgets by object name. Texts are read back in two ways,
// because some widgets paint their lines themselves and others are plain labels. A tab shows the
// state it was built from, so a test that changes the game afterwards builds a new one. For the
// check that building changes nothing, the whole game is turned into a save document before and
// after.
class ScenePagesTest : public mvtest::PageTest {
 protected:
  // The loaded language outlives a test, and expected texts such as "1,25" are written in their
  // German form, so German is loaded again before the base class tears down.
  void TearDown() override {
    mv::load_language("de");
    PageTest::TearDown();
  }
  mv::Player& p() { return *gs->current_player(); }
  template <class Page>
  std::unique_ptr<Page> page() {
    auto tab = std::make_unique<Page>(ctx());
    tab->build();
    // Scroll lists may hold back rows that are out of view; building them all lets findChildren
    // see the complete list, as the count of forty news cards needs.
    for (auto* list : tab->template findChildren<mv::ScrollWidget*>()) list->build_all_rows();
    return tab;
  }
  static QStringList painted(QWidget* w) {
    QStringList out;
    // The search goes over all child widgets and casts each one, keeping those that are a
    // TextSource. The widget passed in is not itself asked for texts.
    for (QWidget* c : w->findChildren<QWidget*>())
      if (const auto* src = dynamic_cast<const mv::kit::TextSource*>(c)) out << src->texts();
    return out;
  }
  static QStringList labels(QWidget* w) {
    QStringList out;
    for (QLabel* l : w->findChildren<QLabel*>()) out << l->text();
    return out;
  }
  void gig(const std::string& venue, const std::string& result) {
    mv::GigHistoryEntry e;
    e.venue_name = venue;
    e.result = result;
    p().gig_history.push_back(e);
  }
  mv::Json saved() {
    mv::Json doc = mv::build_save_document(*gs, nullptr, "check");
    // The save date can differ between two calls, which would make equal games compare as
    // different.
    doc.erase("save_date");
    return doc;
  }
};

TEST_F(ScenePagesTest, MarketPageListsGenresWithTheTrendFirst) {
  gs->market = std::make_unique<mv::MarketSystem>();
  // Techno and Ambient tie at 0.6 on purpose: the rows are expected by falling popularity and,
  // within the tie, by name, although Techno is entered first.
  gs->market->genre_popularity = {{"Techno", 0.6}, {"Ambient", 0.6}, {"House", 0.8}};
  gs->market->price_index = 1.25;
  auto tab = page<mv::MarketTab>();
  EXPECT_EQ(tab->findChild<QLabel*>("markt_trend")->text(), tq("markt_trend_label") + "House");
  EXPECT_EQ(tab->findChild<QLabel*>("markt_fee")->text(), tq("popularity_fee_mod", {{"pop", "80%"}, {"mod", "1,25"}}));
  auto* bars = tab->findChild<mv::GenreBars*>("markt_genres");
  ASSERT_NE(bars, nullptr);
  EXPECT_EQ(bars->texts(), (QStringList{"★ House", "80%", "Ambient", "60%", "Techno", "60%"}));
  EXPECT_TRUE(bars->rows()[0].bold);
  EXPECT_FALSE(bars->rows()[1].bold);
  EXPECT_EQ(bars->rows()[0].bar, 80);
  EXPECT_NE(bars->rows()[0].bar_color, bars->rows()[1].bar_color);
}

TEST_F(ScenePagesTest, MarketPageWithoutAMarketShowsTitleAndHintOnly) {
  gs->market.reset();
  auto tab = page<mv::MarketTab>();
  // Comparing the joined lists as a whole also proves that no further text is on the page; painted
  // texts come before label texts.
  EXPECT_EQ(painted(tab.get()) + labels(tab.get()), (QStringList{tq("markt_title"), tq("markt_no_system")}));
  EXPECT_EQ(tab->findChild<QWidget*>("markt_info"), nullptr);
  EXPECT_EQ(tab->findChild<mv::GenreBars*>(), nullptr);
}

TEST_F(ScenePagesTest, ProfilePageShowsCardSegmentsAndVenueStanding) {
  auto tab = page<mv::ProfileTab>();
  EXPECT_NE(tab->findChild<QLabel*>("profil_no_venues"), nullptr);
  EXPECT_EQ(tab->findChild<QWidget*>("profil_venues"), nullptr);

  // Three GREAT gigs at one venue add up to "+9" and two stars, one BAD gig to "-5" and none. The
  // long name is there to be cut: its first 22 characters, "Club Bahnhof Ehrenfeld", remain.
  for (int i = 0; i < 3; ++i) gig("Club Bahnhof Ehrenfeld am Rhein", "GREAT");
  gig("Kiezkeller", "BAD");
  p().name = "Testa";
  tab = page<mv::ProfileTab>();
  EXPECT_EQ(tab->findChild<QLabel*>("profil_name")->text(), "Testa");
  EXPECT_EQ(tab->findChild<QLabel*>("profil_stage")->text(), mv::qs(p().get_stage_data().name));
  EXPECT_EQ(tab->findChild<QWidget*>("profil_card")->property("stage").toInt(), p().get_stage_data().id);
  EXPECT_EQ(tab->findChildren<QWidget*>("profil_segment").size(), 3);
  auto* venues = tab->findChild<mv::PairList*>("profil_venues");
  ASSERT_NE(venues, nullptr);
  EXPECT_EQ(venues->texts(), (QStringList{"Club Bahnhof Ehrenfeld", "★★☆☆☆", "+9", "Kiezkeller", "☆☆☆☆☆", "-5"}));
  EXPECT_EQ(venues->rows()[0].right[0].color, mv::kit::tone_color(mv::Tone::Yellow));
  EXPECT_EQ(venues->rows()[1].right[1].color, mv::kit::tone_color(mv::Tone::Red));
  EXPECT_EQ(tab->findChild<QLabel*>("profil_no_venues"), nullptr);
}

TEST_F(ScenePagesTest, PressPageOfANewPlayerStartsWithTheNews) {
  // Fans, gigs and stage all go to zero so that nothing is left to write an article about, and the
  // feed is emptied to bring up the label for no news.
  p().fans_local = 0;
  p().fans_social = 0;
  p().fans_streaming = 0;
  p().gigs_played = 0;
  p().stage = 0;
  gs->news_feed.clear();
  auto tab = page<mv::PressTab>();
  EXPECT_TRUE(tab->findChildren<QWidget*>("presse_article").isEmpty());
  EXPECT_FALSE(labels(tab.get()).contains(tq("presse_current")));
  EXPECT_NE(tab->findChild<QLabel*>("presse_news_title"), nullptr);
  EXPECT_NE(tab->findChild<QLabel*>("presse_no_news"), nullptr);
}

TEST_F(ScenePagesTest, PressPageShowsArticlesAndTheNewestFortyNews) {
  p().fans_local = 2000;
  p().stage = 3;
  p().gigs_played = 12;
  // Odd weeks bring good news and even weeks bad. With the newest first, card 0 is week 50 in red,
  // card 1 is week 49 in green, and card 39 is week 50 - 39 = 11.
  for (int w = 1; w <= 50; ++w) {
    gs->current_week = w;
    gs->add_news("line " + std::to_string(w), nullptr, w % 2 ? "good" : "bad");
  }
  auto tab = page<mv::PressTab>();
  const auto articles = tab->findChildren<QWidget*>("presse_article");
  ASSERT_EQ(articles.size(), 3);  // the local scene, the gigs and, without a release, abroad
  EXPECT_TRUE(labels(tab.get()).contains(tq("press_art_gigs_headline", {{"name", p().name}})));
  EXPECT_TRUE(labels(tab.get()).contains(tq("press_art_intl_headline", {{"name", p().name}})));
  QStringList sources;
  for (QLabel* l : tab->findChildren<QLabel*>("presse_source")) sources << l->text();

  const auto news = tab->findChildren<mv::NewsCard*>("presse_news_card");
  ASSERT_EQ(news.size(), 40);
  EXPECT_EQ(news[0]->text(), "line 50");
  EXPECT_EQ(news[0]->week(), "W50");
  EXPECT_EQ(news[0]->tone(), mv::Tone::Red);
  EXPECT_EQ(news[1]->tone(), mv::Tone::Green);
  EXPECT_EQ(news[39]->text(), "line 11");

  // Built again in the same week: the same papers.
  tab = page<mv::PressTab>();
  QStringList again;
  for (QLabel* l : tab->findChildren<QLabel*>("presse_source")) again << l->text();
  EXPECT_EQ(again, sources);
}

TEST_F(ScenePagesTest, BuildingThePagesLeavesTheGameAsItWas) {
  p().fans_local = 5000;
  p().stage = 3;
  p().gigs_played = 30;
  gig("Tresorraum", "GREAT");
  gs->add_news("hello");
  const mv::Json before = saved();
  // The returned page is a temporary, so building and destroying each tab both happen between the
  // two snapshots.
  page<mv::MarketTab>();
  page<mv::ProfileTab>();
  page<mv::PressTab>();
  EXPECT_EQ(saved(), before);
}

}  // namespace
