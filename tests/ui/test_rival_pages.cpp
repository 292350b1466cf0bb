// The rivals and charts pages built with the stand-in shell: a game without rivals,
// rival cards before and after a played week in both languages, the charts without a
// chart system, with an empty chart and with a full one whose best own entry ranks
// beyond the listed hundred.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QLabel>
#include <memory>

#include "base/lang.h"
#include "data/player.h"
#include "page_support.h"
#include "pages/charts/charts_tab.h"
#include "pages/rivals/rivals_tab.h"
#include "systems/music/charts.h"
#include "systems/music/charts_view.h"
#include "systems/week/sim_driver.h"
#include "systems/week/weekly_step.h"
#include "ui/kit.h"
#include "ui/palette.h"
#include "ui/qstr.h"
#include "ui/scroll_widget.h"

namespace {

class RivalPagesTest : public mvtest::PageTest {
 protected:
  void TearDown() override {
    // Tests here switch to English, and a failed ASSERT leaves them before they can switch back.
    mv::load_language("de");
    PageTest::TearDown();
  }
  // Replaces the whole game, so it belongs before the first page and before any pointer into gs is
  // taken.
  void with_rivals(int n) {
    mv::SimOptions opt;
    opt.human_name = "Testa";
    opt.rivals = n;
    gs = mv::new_sim_game(opt);
  }
  template <class Page>
  std::unique_ptr<Page> page() {
    auto tab = std::make_unique<Page>(ctx());
    tab->build();
    // Searching for the scroll lists keeps the helper free of page members, so it serves both page
    // types. The "template" keyword is required because the type of tab depends on Page.
    for (auto* list : tab->template findChildren<mv::ScrollWidget*>()) list->build_all_rows();
    return tab;
  }
  // A missing label gives an empty string, so a comparison fails with a message instead of
  // crashing on a null pointer.
  static QString label_text(QWidget* page, const char* name) {
    const auto* l = page->findChild<QLabel*>(name);
    return l ? l->text() : QString();
  }
};

TEST_F(RivalPagesTest, WithoutRivalsOnlyTheHintShows) {
  auto tab = page<mv::RivalsTab>();
  EXPECT_EQ(label_text(tab.get(), "rivals_no_ai"), mv::tq("rivals_no_ai"));
  EXPECT_TRUE(tab->findChildren<mv::RivalCard*>().isEmpty());
}

TEST_F(RivalPagesTest, CardsTellWhetherAWeekWasPlayedInBothLanguages) {
  with_rivals(3);
  // Played once, ahead of both languages, and kept outside the loop because the shell only holds
  // its address. The "before" pages therefore show a game that has already advanced; the null
  // week_results alone makes them say that no week was played.
  const mv::WeekResults results = mv::process_week_end(*gs);
  for (const char* lang : {"de", "en"}) {
    mv::load_language(lang);
    shell.week_results = nullptr;  // a game just started or loaded
    auto before = page<mv::RivalsTab>();
    const auto cards = before->findChildren<mv::RivalCard*>();
    ASSERT_EQ(cards.size(), 3) << lang;
    for (const mv::RivalCard* card : cards) {
      const QStringList texts = card->texts();
      // The list is searched for whole strings, so the marker and its two spaces must match
      // exactly; the same goes for the two leading spaces below.
      EXPECT_TRUE(texts.contains("◆  " + card->property("rival").toString())) << lang;
      EXPECT_TRUE(texts.contains(mv::tq(mv::threat_key(card->view().threat)))) << lang;
      EXPECT_TRUE(texts.contains("  " + mv::tq("rivals_no_week"))) << lang;
      // Without results the card must not claim that the rival did nothing.
      EXPECT_FALSE(texts.contains("  " + mv::tq("rivals_idle"))) << lang;
      EXPECT_GT(card->sizeHint().height(), 0);
    }

    shell.week_results = &results;
    auto after = page<mv::RivalsTab>();
    for (const mv::RivalCard* card : after->findChildren<mv::RivalCard*>()) {
      const QStringList texts = card->texts();
      EXPECT_FALSE(texts.contains("  " + mv::tq("rivals_no_week"))) << lang;
      EXPECT_TRUE(texts.contains(mv::tq("rivals_this_week"))) << lang;
    }
  }
}

TEST_F(RivalPagesTest, ChartsWithoutChartAndWithAnEmptyOneSayWhy) {
  gs->chart_system.reset();
  auto none = page<mv::ChartsTab>();
  EXPECT_EQ(label_text(none.get(), "charts_no_system"), mv::tq("charts_no_system"));
  EXPECT_EQ(none->findChild<mv::ChartList*>(), nullptr);

  // A system without entries is a different case from no system: neither has a list, but each
  // gives its own message.
  gs->chart_system = std::make_unique<mv::ChartSystem>();
  auto empty = page<mv::ChartsTab>();
  EXPECT_EQ(empty->findChild<mv::ChartList*>(), nullptr);
  bool told = false;
  // This message is looked for by its text among all labels, not by object name.
  for (const QLabel* l : empty->findChildren<QLabel*>()) told |= l->text() == mv::tq("chart_no_data");
  EXPECT_TRUE(told);
  // The test's home holds no catalog.
  EXPECT_EQ(label_text(empty.get(), "charts_catalog_hint"), mv::tq("charts_catalog_missing"));
}

TEST_F(RivalPagesTest, FullChartListsAHundredAndNamesAPositionBeyondThem) {
  gs->chart_system = std::make_unique<mv::ChartSystem>();
  for (int i = 0; i < mv::CHART_MAX_ENTRIES; ++i) {
    mv::ChartEntry e;
    e.title = "Track " + std::to_string(i);
    e.artist = "Artist";
    e.genre = "Techno";
    // The test for 119 must come first: 119 is 7 * 17, so the next condition would otherwise give
    // the entry to "KAI".
    e.owner = i == 119 ? "human" : i % 7 == 0 ? "KAI" : "library";
    e.hype = 0.5;
    // Falling scores keep the order of insertion, so entry i stands at rank i + 1 and the own
    // entry at 120.
    e.chart_score = 1000 - i;
    // Traced for the first three: i = 0 has no earlier rank, i = 1 was 2 and is 2, i = 2 was 7 and
    // is now 3. The symbols checked below follow from these.
    e.prev_rank = i % 3 == 0 ? 0 : i % 3 == 1 ? i + 1 : i + 5;  // new, the same, up
    gs->chart_system->entries.push_back(e);
  }
  for (const char* lang : {"de", "en"}) {
    mv::load_language(lang);
    auto tab = page<mv::ChartsTab>();
    const auto* list = tab->findChild<mv::ChartList*>();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->rows().size(), 100u);
    EXPECT_EQ(list->row_texts(list->rows()[0]).at(1), "✦");
    EXPECT_EQ(list->row_texts(list->rows()[1]).at(1), "–");
    EXPECT_EQ(list->row_texts(list->rows()[2]).at(1), "▲");
    // Entry 0 belongs to "KAI" because 0 % 7 is 0, hence the rival badge.
    EXPECT_EQ(list->row_texts(list->rows()[0]).at(5), mv::tq("charts_badge_rival"));
    // With no own row in the list, the position label must get its 120 from the full chart.
    for (const auto& r : list->rows()) EXPECT_NE(r.owner, mv::ChartOwner::Own);
    EXPECT_EQ(label_text(tab.get(), "charts_position"),
              mv::tq("chart_player_position", {{"icon", "📍"}, {"pos", 120}, {"total", 100}}))
        << lang;
    const auto* box = tab->findChild<QWidget*>("charts_pos");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->property("pos_tone").toString(), "GRAY2");
  }
}

// The own entry's badge ("[DU]", "[YOU]") is painted whole: its column is as wide as
// the bold badge at the scale in force, in either language.
TEST_F(RivalPagesTest, TheOwnBadgeFitsItsColumnAtEveryScale) {
  gs->chart_system = std::make_unique<mv::ChartSystem>();
  for (int i = 0; i < 3; ++i) {
    mv::ChartEntry e;
    e.title = "Track " + std::to_string(i);
    e.artist = "Artist";
    e.genre = "Techno";
    // The own entry leads this chart, so its badge is in the first row.
    e.owner = i == 0 ? "human" : "KAI";
    e.hype = 0.5;
    e.chart_score = 10 - i;
    gs->chart_system->entries.push_back(e);
  }
  // The scale is global and TearDown resets only the language, so the old value is kept for the
  // end of the test.
  const double before = mv::scale_factor();
  for (const double scale : {1.0, 1.5, 2.0})
    for (const char* lang : {"de", "en"}) {
      SCOPED_TRACE(std::string(lang) + " " + std::to_string(scale));
      // Scale and language are set before the page is built, so the column is measured for this
      // very pair.
      mv::set_scale(scale);
      mv::load_language(lang);
      auto tab = page<mv::ChartsTab>();
      const auto* list = tab->findChild<mv::ChartList*>();
      ASSERT_NE(list, nullptr);
      ASSERT_EQ(list->rows()[0].owner, mv::ChartOwner::Own);
      // Has to be the font the badge is painted with, since bold text runs wider than regular.
      const QFont bold = mv::kit_font(mv::font_family(), mv::sc(12), true);
      EXPECT_LE(QFontMetrics(bold).horizontalAdvance(mv::tq("charts_badge_own")), list->badge_width());
    }
  mv::set_scale(before);
  mv::load_language("de");
}

}  // namespace
