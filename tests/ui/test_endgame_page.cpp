// The endgame page built with the stand-in shell: fourteen goal cards in both
// languages, a locked goal saying what is missing in order, a goal without a price
// invested in with its card turning achieved, and the cards' frames.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <memory>

#include "base/lang.h"
#include "data/player.h"
#include "data/stage_names.h"
#include "page_support.h"
#include "pages/endgame/endgame_tab.h"
#include "ui/kit.h"
#include "ui/qstr.h"
#include "ui/scroll_widget.h"

namespace {

class EndgamePageTest : public mvtest::PageTest {
 protected:
  void SetUp() override {
    PageTest::SetUp();
    p().stage = 1;
    p().money = 0;
    p().fans_local = 0;
    p().fans_social = 0;
    p().fans_streaming = 0;
    p().reputation = 80;
  }
  void TearDown() override {
    mv::load_language("de");
    PageTest::TearDown();
  }
  mv::Player& p() { return *gs->current_player(); }
  std::unique_ptr<mv::EndgameTab> page() {
    auto tab = std::make_unique<mv::EndgameTab>(ctx());
    tab->build();
    if (auto* list = tab->findChild<mv::ScrollWidget*>("eg_list")) list->build_all_rows();
    return tab;
  }
  static QWidget* card_of(QWidget* page, const char* id) {
    for (QWidget* w : page->findChildren<QWidget*>("eg_card"))
      if (w->property("goal_id").toString() == id) return w;
    return nullptr;
  }
  static QStringList painted(QWidget* card) {
    QStringList out;
    for (QWidget* w : card->findChildren<QWidget*>())
      if (const auto* src = dynamic_cast<const mv::kit::TextSource*>(w)) out << src->texts();
    return out;
  }
};

TEST_F(EndgamePageTest, FourteenGoalsWithWhatIsMissingInBothLanguages) {
  for (const char* lang : {"de", "en"}) {
    mv::load_language(lang);
    auto tab = page();
    EXPECT_EQ(tab->findChildren<QWidget*>("eg_card").size(), 14) << lang;
    // Short of stage, fans and capital: all three, in that order.
    QWidget* label = card_of(tab.get(), "eigenes_label");
    ASSERT_NE(label, nullptr);
    const QString lock = label->findChild<QLabel*>("eg_lock")->text();
    EXPECT_EQ(lock, "🔒 " + mv::tq("eg_missing_stage", {{"stage", mv::stage_display_name(2)}}) + "\n" +
                        mv::tq("eg_missing_fans", {{"fans", "10K"}}) + "\n" + mv::tq("eg_missing_capital"))
        << lang;
    EXPECT_EQ(label->property("egcard").toString(), "none");
    // The names follow the language, the rewards that act are listed.
    const QStringList texts = painted(label);
    EXPECT_TRUE(texts.contains(mv::tq("eg_eigenes_label"))) << lang;
    EXPECT_TRUE(texts.contains(mv::tq("eg_reward_rep", {{"n", 10}}))) << lang;
    EXPECT_TRUE(painted(card_of(tab.get(), "dj_legende")).contains(mv::tq("eg_dj_legende"))) << lang;
    EXPECT_TRUE(tab->findChildren<QPushButton*>("eg_invest").isEmpty());
  }
}

TEST_F(EndgamePageTest, AGoalWithoutPriceIsInvestedInAndShowsAchieved) {
  p().stage = 2;
  p().fans_social = 8000;
  auto tab = page();
  QWidget* slot = card_of(tab.get(), "berghain_slot");
  ASSERT_NE(slot, nullptr);
  EXPECT_EQ(slot->property("egcard").toString(), "ORANGE");
  // Within reach but for the money: locked by the capital alone.
  EXPECT_EQ(card_of(tab.get(), "ibiza_residency")->findChild<QLabel*>("eg_lock")->text(),
            "🔒 " + mv::tq("eg_missing_capital"));
  auto* invest = slot->findChild<QPushButton*>("eg_invest");
  ASSERT_NE(invest, nullptr);
  ASSERT_TRUE(invest->isEnabled());
  invest->click();
  EXPECT_EQ(shell.refreshes, 1);
  ASSERT_FALSE(shell.lines.empty());
  EXPECT_EQ(shell.lines.back().tone, mv::Tone::Green);
  EXPECT_EQ(shell.lines.back().text, mv::tq("eg_achieved", {{"name", mv::t("eg_berghain_slot")}}));
  EXPECT_DOUBLE_EQ(p().money, 0);
  EXPECT_DOUBLE_EQ(p().reputation, 100);  // 80 + 30, at most 100

  tab = page();
  slot = card_of(tab.get(), "berghain_slot");
  EXPECT_EQ(slot->property("egcard").toString(), "GREEN");
  EXPECT_EQ(slot->findChild<QLabel*>("eg_done")->text(), mv::tq("achievements_done"));
  EXPECT_EQ(slot->findChild<QPushButton*>("eg_invest"), nullptr);
  EXPECT_TRUE(painted(slot).contains("✓ " + mv::tq("eg_berghain_slot")));
}

}  // namespace
