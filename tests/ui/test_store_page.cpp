// The record store page built from a page context with a stand-in shell: the scan
// hint without a catalog, a catalog loaded on its job while the page says so, pages of
// fifty cards with the load-more button, buying, the refill after purchases, and a
// page deleted while its covers are still being fetched.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <functional>
#include <memory>
#include <random>

#include "base/format.h"
#include "base/json_io.h"
#include "base/lang.h"
#include "base/rng.h"
#include "data/player.h"
#include "page_support.h"
#include "pages/page_factory.h"
#include "pages/store/store_card.h"
#include "pages/store/store_tab.h"
#include "systems/music/catalog.h"
#include "ui/qstr.h"
#include "ui/scroll_widget.h"
#include "ui/ui_timing.h"

namespace {

bool run_until(const std::function<bool()>& done, int limit_ms = 5000) {
  QElapsedTimer clock;
  clock.start();
  while (!done() && clock.elapsed() < limit_ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  return done();
}

// Hidden on purpose (bought, pressed, cleared away), not merely not shown yet.
bool put_away(const QWidget* w) { return w->isHidden() && w->testAttribute(Qt::WA_WState_ExplicitShowHide); }

QStringList label_texts(QWidget* w) {
  QStringList out;
  for (QLabel* l : w->findChildren<QLabel*>()) out << l->text();
  return out;
}

class StorePageTest : public mvtest::PageTest {
 protected:
  void SetUp() override {
    PageTest::SetUp();
    mv::forget_catalog_cache();
    mv::set_ui_time_scale(0.01);
    player().music_library.clear();
    player().money = 1000;
  }
  void TearDown() override {
    mv::set_ui_time_scale(1.0);
    PageTest::TearDown();
  }
  mv::Player& player() { return *gs->current_player(); }

  // A catalog of `n` records "T<i>" by "A<i>"; `thumb` gives each a picture address.
  void write_catalog(int n, const std::string& thumb = "", bool with_price = true) {
    mv::Json list = mv::Json::array();
    for (int i = 0; i < n; ++i) {
      mv::Json e{{"title", "T" + std::to_string(i)}, {"artist", "A" + std::to_string(i)}, {"style", "Techno"}};
      if (with_price) e["price"] = 1.5;
      if (!thumb.empty()) e["thumb"] = thumb + std::to_string(i);
      list.push_back(e);
    }
    ASSERT_TRUE(mv::write_json_file(mv::CATALOG_PATH(), mv::Json{{"scanned_at", "2026-03-01"}, {"entries", list}}));
  }
  // Builds the store and waits until its catalog is at hand.
  std::unique_ptr<mv::StoreTab> build() {
    std::unique_ptr<mv::BgWidget> page(mv::make_tab("store", ctx()));
    auto* store = dynamic_cast<mv::StoreTab*>(page.release());
    EXPECT_NE(store, nullptr);
    EXPECT_TRUE(run_until([store] { return !store->loading(); }));
    return std::unique_ptr<mv::StoreTab>(store);
  }
  static std::vector<mv::StoreCard*> cards(mv::StoreTab& page) {
    auto* list = page.findChild<mv::ScrollWidget*>("store_list");
    list->build_all_rows();
    std::vector<mv::StoreCard*> out;
    for (mv::StoreCard* c : page.findChildren<mv::StoreCard*>())
      if (!put_away(c)) out.push_back(c);
    return out;
  }
  static QPushButton* more(mv::StoreTab& page) {
    page.findChild<mv::ScrollWidget*>("store_list")->build_all_rows();  // the button follows the waiting rows
    for (QPushButton* b : page.findChildren<QPushButton*>("store_more"))
      if (!put_away(b)) return b;
    return nullptr;
  }
};

TEST_F(StorePageTest, WithoutACatalogOnlyTheScanHintShows) {
  auto page = build();
  const QStringList texts = label_texts(page.get());
  EXPECT_TRUE(texts.contains(mv::tq("store_no_catalog")));
  EXPECT_TRUE(texts.contains(mv::tq("store_no_catalog_where")));
  EXPECT_EQ(page->findChild<QWidget*>("store_search_bar"), nullptr);
}

TEST_F(StorePageTest, CatalogLoadsOffTheInterfaceThreadThenTheFirstPageShows) {
  write_catalog(30);
  mv::forget_catalog_cache();
  ASSERT_FALSE(mv::catalog_ready());
  const std::mt19937_64 before = mv::rng().engine();
  std::unique_ptr<mv::BgWidget> raw(mv::make_tab("store", ctx()));
  auto* page = dynamic_cast<mv::StoreTab*>(raw.get());
  ASSERT_NE(page, nullptr);
  // Built at once, saying it is loading, with the search waiting.
  EXPECT_TRUE(page->loading());
  EXPECT_TRUE(label_texts(page).contains(mv::tq("loading_library")));
  EXPECT_FALSE(page->findChild<QPushButton*>("store_search")->isEnabled());
  ASSERT_TRUE(run_until([page] { return !page->loading(); }));
  EXPECT_EQ(cards(*page).size(), 30u);
  EXPECT_EQ(more(*page), nullptr);
  EXPECT_TRUE(page->findChild<QPushButton*>("store_search")->isEnabled());
  EXPECT_TRUE(label_texts(page).contains(mv::tq("shop_music_header", {{"n", "30"}, {"date", "2026-03-01"}})));
  EXPECT_TRUE(mv::rng().engine() == before);  // the page draws nothing from the game's generator

  // Deleted while loading: nothing reaches the deleted page.
  mv::forget_catalog_cache();
  std::unique_ptr<mv::BgWidget> gone(mv::make_tab("store", ctx()));
  gone.reset();
  QCoreApplication::processEvents();
}

TEST_F(StorePageTest, TwoHundredSixtyMatchesShowInPagesOfFiftyWithoutRepeats) {
  write_catalog(260);
  auto page = build();
  EXPECT_EQ(cards(*page).size(), 50u);
  ASSERT_NE(more(*page), nullptr);
  EXPECT_TRUE(more(*page)->text().contains("150 weitere")) << mv::ss(more(*page)->text());

  QSet<QString> seen;
  for (int round = 0; more(*page) && round < 10; ++round) {
    QPushButton* pressed = more(*page);
    pressed->click();
    EXPECT_TRUE(put_away(pressed));  // the pressed button leaves the list
  }
  for (mv::StoreCard* c : cards(*page)) seen.insert(c->content().title);
  EXPECT_EQ(seen.size(), 260);
  EXPECT_EQ(cards(*page).size(), 260u);
  EXPECT_EQ(more(*page), nullptr);
}

TEST_F(StorePageTest, RecordsInTheCollectionAreNeverOfferedAndAllOwnedSaysSo) {
  write_catalog(2);
  player().music_library.resize(2);
  player().music_library[0].title = "t0";
  player().music_library[0].artist = "A0";
  auto page = build();
  ASSERT_EQ(cards(*page).size(), 1u);
  EXPECT_EQ(cards(*page)[0]->content().title, "T1");

  player().music_library[1].title = "T1";
  player().music_library[1].artist = "a1";
  page->do_search();
  EXPECT_TRUE(cards(*page).empty());
  EXPECT_TRUE(label_texts(page.get()).contains(mv::tq("store_nothing_found")));
}

TEST_F(StorePageTest, AnUnaffordableRecordsButtonIsGreyAndSaysWhyAndBuyingHidesTheCard) {
  write_catalog(8, "", false);  // no prices: 1.99 each
  player().money = 1.98;
  auto page = build();
  std::vector<mv::StoreCard*> shown = cards(*page);
  ASSERT_EQ(shown.size(), 8u);
  EXPECT_FALSE(shown[0]->button_enabled());
  EXPECT_TRUE(shown[0]->content().button.text.contains(mv::qs(mv::fmt_money(1.99))));
  // A click on the grey button buys nothing and says why in the footer.
  mvtest::click_painted(*shown[0], 0);
  EXPECT_TRUE(player().music_library.empty());
  ASSERT_EQ(shell.lines.size(), 1u);
  EXPECT_EQ(shell.lines.back().text, mv::tq("shop_no_money_short"));
  EXPECT_EQ(shell.lines.back().tone, mv::Tone::Red);
  EXPECT_EQ(page->visible_rows(), 8);

  player().money = 100;
  page->do_search();
  shown = cards(*page);
  ASSERT_TRUE(shown[0]->button_enabled());
  const QString title = shown[0]->content().title;
  emit shown[0]->buy_clicked();
  ASSERT_EQ(player().music_library.size(), 1u);
  EXPECT_EQ(mv::qs(player().music_library[0].title), title);
  EXPECT_TRUE(put_away(shown[0]));
  ASSERT_FALSE(shell.lines.empty());
  EXPECT_EQ(shell.lines.back().tone, mv::Tone::Green);
  EXPECT_EQ(page->visible_rows(), 7);
}

TEST_F(StorePageTest, BuyingDownToFourCardsStartsAFreshSearchOnceAfterTheLastPurchase) {
  write_catalog(60);
  auto page = build();
  // 50 cards and the button: buy down to three cards and the button (four rows).
  std::vector<mv::StoreCard*> shown = cards(*page);
  ASSERT_EQ(shown.size(), 50u);
  for (size_t i = 0; i < 47; ++i) emit shown[i]->buy_clicked();
  EXPECT_EQ(player().music_library.size(), 47u);
  EXPECT_EQ(page->visible_rows(), 4);
  // The fresh search offers what is left: the 13 records not bought.
  ASSERT_TRUE(run_until([&] { return cards(*page).size() == 13u; }));
  EXPECT_EQ(more(*page), nullptr);
}

TEST_F(StorePageTest, TypingSearchesOnceTheKeysRest) {
  write_catalog(30);
  auto page = build();
  auto* field = page->findChild<QLineEdit*>("store_query");
  ASSERT_NE(field, nullptr);
  for (const char* typed : {"T", "T2", "T2 "}) {
    field->setText(typed);
    emit field->textEdited(field->text());
  }
  EXPECT_TRUE(page->search_pending());
  EXPECT_EQ(cards(*page).size(), 30u);  // nothing searched while typing
  // "T2" with the blank trimmed: T2 and T20..T29.
  ASSERT_TRUE(run_until([&] { return !page->search_pending(); }));
  EXPECT_EQ(cards(*page).size(), 11u);
}

}  // namespace
