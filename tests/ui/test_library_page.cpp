// The record library page driven offscreen: the week's hot style, the count line, the
// search that finds nothing, the cards with their ages, selling one record from its
// card, and selling every old record only after the question.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

#include "base/format.h"
#include "base/lang.h"
#include "base/rng.h"
#include "base/text.h"
#include "data/player.h"
#include "dialogs/modal_runner.h"
#include "page_support.h"
#include "pages/library/library_card.h"
#include "pages/library/library_tab.h"
#include "systems/economy/record_actions.h"
#include "ui/qstr.h"
#include "ui/scroll_widget.h"

namespace {

mv::LibraryEntry record(const std::string& title, const std::string& style, double hype, double price,
                        std::optional<int64_t> bought = std::nullopt) {
  mv::LibraryEntry e;
  e.title = title;
  e.artist = "Artist " + title;
  e.style = style;
  e.hype = hype;
  e.price = price;
  e.bpm = 128;
  e.week_bought = bought;
  return e;
}

class LibraryPageTest : public mvtest::PageTest {
 protected:
  void SetUp() override {
    PageTest::SetUp();
    gs->current_week = 70;
    // Ambient is never the week's hot style, so the prices are plain.
    p().music_library = {record("ALT EINS", "Ambient", 0.1, 2.0, 10), record("FRISCH", "Ambient", 0.8, 1.99, 70),
                         record("ALT ZWEI", "Ambient", 0.25, 4.0, 65), record("MITTE", "Ambient", 0.5, 3.0, 18)};
    mv::LibraryEntry own = record("EIGEN", "Ambient", 0.05, 0.0, 60);
    own.track_type = "own_production";
    p().music_library.push_back(own);
  }
  void TearDown() override {
    mv::set_modal_runner({});
    PageTest::TearDown();
  }
  mv::Player& p() { return *gs->current_player(); }
  std::unique_ptr<mv::LibraryTab> page() {
    auto tab = std::make_unique<mv::LibraryTab>(ctx());
    tab->build();
    tab->list->build_all_rows();
    return tab;
  }
  // The cards listed now (those of an earlier list are gone first).
  static std::vector<mv::LibraryCard*> cards(mv::LibraryTab& tab) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    tab.list->build_all_rows();
    std::vector<mv::LibraryCard*> out;
    for (auto* c : tab.list->findChildren<mv::LibraryCard*>("lib_card")) out.push_back(c);
    return out;
  }
  static QStringList titles(mv::LibraryTab& tab) {
    QStringList out;
    for (auto* c : cards(tab)) out << c->content().title;
    return out;
  }
};

TEST_F(LibraryPageTest, HotStyleIsTheWeeksOnAndTheCountLineFollowsTheList) {
  const mv::HotStyle hot = mv::week_hot_style(gs->current_week);
  // Building the page leaves the game's generator where it was.
  mv::rng().seed(5);
  auto tab = page();
  const int64_t drawn = mv::rng().randint(0, 1 << 30);
  mv::rng().seed(5);
  EXPECT_EQ(mv::rng().randint(0, 1 << 30), drawn);
  const QString hot_text = tab->findChild<QLabel*>("lib_hot_style")->text();
  EXPECT_TRUE(hot_text.endsWith(mv::qs(mv::to_upper(hot.style)))) << hot_text.toStdString();
  EXPECT_EQ(tab->findChild<QLabel*>("lib_hot_bonus")->text(), mv::tq("lib_hot_bonus", {{"bonus", hot.bonus}}));
  // Built again in the same week: the same style and bonus.
  EXPECT_EQ(page()->findChild<QLabel*>("lib_hot_style")->text(), hot_text);

  // Hype 0.1, 0.8, 0.25, 0.5, 0.05: 34% on average, three below 30%.
  EXPECT_EQ(tab->count_line->text(), mv::tq("lib_tracks_count", {{"n", 5}, {"hype", "34%"}, {"old", 3}}));
  EXPECT_EQ(titles(*tab), (QStringList{"FRISCH", "MITTE", "ALT ZWEI", "ALT EINS", "EIGEN"}));

  tab->old_only->setChecked(true);
  EXPECT_EQ(titles(*tab), (QStringList{"ALT ZWEI", "ALT EINS", "EIGEN"}));
  EXPECT_EQ(tab->count_line->text(), mv::tq("lib_tracks_count", {{"n", 5}, {"hype", "13%"}, {"old", 3}}));
  // Nothing found: the list says so and the count line keeps its last text.
  tab->search->setText("nichts davon");
  EXPECT_TRUE(cards(*tab).empty());
  ASSERT_NE(tab->list->findChild<QLabel*>("lib_empty"), nullptr);
  EXPECT_EQ(tab->count_line->text(), mv::tq("lib_tracks_count", {{"n", 5}, {"hype", "13%"}, {"old", 3}}));
}

TEST_F(LibraryPageTest, CardsShowAgesPricesAndTheInitialsWithoutACover) {
  auto tab = page();
  tab->sort_box->setCurrentIndex(3);  // newest first
  const auto list = cards(*tab);
  ASSERT_EQ(list.size(), 5u);
  struct Case {
    const char* title;
    QString details;
    double price;
  } cases[] = {
      {"FRISCH", mv::tq("lib_card_details", {{"style", "Ambient"}, {"bpm", "128"}}), 1.19},
      {"ALT ZWEI", mv::tq("lib_card_details_age", {{"style", "Ambient"}, {"bpm", "128"}, {"age", "5W"}}), 0.6},
      {"EIGEN", mv::tq("lib_card_details_age", {{"style", "Ambient"}, {"bpm", "128"}, {"age", "10W"}}), 0.05},
      {"MITTE", mv::tq("lib_card_details_age", {{"style", "Ambient"}, {"bpm", "128"}, {"age", "1J 0W"}}), 1.05},
      {"ALT EINS", mv::tq("lib_card_details_age", {{"style", "Ambient"}, {"bpm", "128"}, {"age", "1J 8W"}}), 0.1},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].title);
    const auto& c = list[i]->content();
    EXPECT_EQ(c.title, cases[i].title);
    EXPECT_EQ(c.details, cases[i].details);
    EXPECT_EQ(c.button.text, mv::tq("lib_sell_btn") + "\n" + mv::qs(mv::fmt_money(cases[i].price)));
    EXPECT_TRUE(c.cover.isNull());
    EXPECT_EQ(c.initials, "AM");
  }
}

TEST_F(LibraryPageTest, SellingOneRecordFromItsCard) {
  auto tab = page();
  // The totals of the whole collection as built: 0.10 + 1.19 + 0.60 + 1.05 + 0.05 and 2 + 1.99 + 4 + 3 + 0.
  const QString totals = mv::tq("lib_totals", {{"value", mv::fmt_money(2.99)}, {"paid", mv::fmt_money(10.99)}});
  EXPECT_EQ(tab->totals->text(), totals);
  const double money = p().money;
  mv::LibraryCard* frisch = cards(*tab).front();
  ASSERT_EQ(frisch->content().title, "FRISCH");
  emit frisch->clicked();
  EXPECT_NEAR(p().money, money + 1.19, 1e-9);
  EXPECT_EQ(p().music_library.size(), 4u);
  ASSERT_FALSE(shell.lines.empty());
  EXPECT_EQ(shell.lines.back().tone, mv::Tone::Green);
  EXPECT_EQ(titles(*tab), (QStringList{"MITTE", "ALT ZWEI", "ALT EINS", "EIGEN"}));
  EXPECT_EQ(tab->count_line->text(), mv::tq("lib_tracks_count", {{"n", 4}, {"hype", "22%"}, {"old", 3}}));
  EXPECT_EQ(tab->totals->text(), totals);  // until the page is built again
}

TEST_F(LibraryPageTest, SellingAllOldRecordsAsksFirstAndSellsWhatTheSearchHides) {
  int asked = 0;
  bool yes = false;
  mv::set_modal_runner([&](QDialog& d) {
    ++asked;
    auto* box = qobject_cast<QMessageBox*>(&d);
    EXPECT_NE(box, nullptr);
    if (!box) return d.result();
    // Two records for 0.10 + 0.60; the own production stays.
    EXPECT_EQ(box->text(), mv::tq("lib_sell_all_text", {{"n", 2}, {"price", mv::fmt_money(0.7)}}));
    box->findChild<QPushButton*>(yes ? "confirm_yes" : "confirm_no")->click();
    return d.result();
  });
  auto tab = page();
  tab->search->setText("ZWEI");
  EXPECT_EQ(titles(*tab), QStringList{"ALT ZWEI"});
  const double money = p().money;
  tab->sell_all_btn->click();
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(p().music_library.size(), 5u);
  EXPECT_DOUBLE_EQ(p().money, money);

  yes = true;
  tab->sell_all_btn->click();
  EXPECT_EQ(asked, 2);
  EXPECT_NEAR(p().money, money + 0.7, 1e-9);
  QStringList left;
  for (const auto& e : p().music_library) left << mv::qs(e.title);
  EXPECT_EQ(left, (QStringList{"FRISCH", "MITTE", "EIGEN"}));
  EXPECT_TRUE(cards(*tab).empty());  // the search still shows only what it matches

  // Nothing old left to sell: a notice, no question.
  p().music_library.pop_back();
  tab->sell_all_btn->click();
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(shell.lines.back().text, mv::tq("library_no_old_tracks"));
  EXPECT_EQ(shell.lines.back().tone, mv::Tone::Gray3);
}

}  // namespace
