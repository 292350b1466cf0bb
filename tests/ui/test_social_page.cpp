// The social and merch pages built with the stand-in shell: which social cards carry
// the post button by limit, hours and requirement, the warning and the counted plan,
// a build that writes nothing, a post through the button; the merch cards locked by
// fans, two lines bought through their buttons and the header's weekly income.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <memory>

#include "base/lang.h"
#include "data/player.h"
#include "page_support.h"
#include "pages/common/line_card.h"
#include "pages/merch/merch_tab.h"
#include "pages/social/social_tab.h"
#include "systems/career/social.h"
#include "ui/qstr.h"
#include "ui/scroll_widget.h"

namespace {

// Builds the social and merch pages against the current player of a game state and reads the cards
// back by object name and dynamic property. Tests change the player's fields first and then call
// page(), so each new state is checked on a newly built page. Presses go through the cards'
// buttons, and their effects are read from the player and from the messages and refresh counts
// that the shell records. Expected texts come from the loaded language, which TearDown sets back
// because a test may switch it.
class SocialPageTest : public mvtest::PageTest {
 protected:
  void SetUp() override {
    PageTest::SetUp();
    p().stage = 1;
    p().money = 1000;
    p().week_plan.social = 7;
    // Without a locked plan the page counts week_plan; a locked one would take its place, and the
    // 7 hours above would not matter.
    p().locked_week_plan.reset();
  }
  void TearDown() override {
    mv::load_language("de");
    PageTest::TearDown();
  }
  mv::Player& p() { return *gs->current_player(); }
  // The caller owns the page, so card pointers found in it are valid only while the returned
  // unique_ptr lives.
  template <class Page>
  std::unique_ptr<Page> page() {
    auto tab = std::make_unique<Page>(ctx());
    tab->build();
    // The lookups below search child widgets, so every row has to exist before a test counts or
    // finds cards.
    for (auto* list : tab->template findChildren<mv::ScrollWidget*>()) list->build_all_rows();
    return tab;
  }
  static QWidget* card_of(QWidget* page, const char* name, const char* property, const char* id) {
    for (QWidget* w : page->findChildren<QWidget*>(name))
      if (w->property(property).toString() == id) return w;
    return nullptr;
  }
  // The card of a post type when it carries the post button.
  static mv::LineCard* post_button(QWidget* page, const char* id) {
    auto* card = qobject_cast<mv::LineCard*>(card_of(page, "social_card", "post_id", id));
    // Null stands for a missing card as well as for one without a button; qobject_cast passes a
    // null card through.
    if (!card || card->button_count() == 0) return nullptr;
    // EXPECT rather than ASSERT, because ASSERT needs a function that returns void; a wrong label
    // is recorded and the card still returned.
    EXPECT_EQ(card->button_text(0), mv::tq("social_post_btn"));
    return card;
  }
  static int post_buttons(QWidget* page) {
    int n = 0;
    for (auto* card : page->findChildren<mv::LineCard*>("social_card")) n += card->button_count();
    return n;
  }
  // The card's state line under its name, description and info.
  static QString state_of(QWidget* page, const char* id) {
    auto* card = qobject_cast<mv::LineCard*>(card_of(page, "social_card", "post_id", id));
    // The state is the fourth line, index 3. A card with three lines or fewer gives an empty
    // string, as does a missing card.
    return card && card->lines().size() > 3 ? card->lines()[3].front().text : QString();
  }
  // Only appends to the list; the week it belongs to is social_posts_done_week, which the test
  // sets itself.
  void posted(const char* id) { p().social_posts_week.push_back({id, 100, false}); }
};

TEST_F(SocialPageTest, TheWeeksLimitTakesEveryButtonAwayUntilStageTwo) {
  // Posts count against the limit only when this matches the current week, so here two posts make
  // 2 of 2.
  p().social_posts_done_week = gs->current_week;
  posted("dj_set_video");
  posted("studio_clip");
  auto full = page<mv::SocialTab>();
  EXPECT_EQ(full->findChildren<QWidget*>("social_card").size(), 7);
  EXPECT_EQ(post_buttons(full.get()), 0);
  EXPECT_EQ(state_of(full.get(), "dj_set_video"), mv::tq("social_already_posted"));
  EXPECT_EQ(state_of(full.get(), "travel_story"), QString());  // idle for the limit alone
  EXPECT_EQ(full->findChild<QLabel*>("social_posts")->text(),
            mv::tq("social_posts_week", {{"n", 2}, {"limit", 2}}) + "  " + mv::tq("social_plan_needed"));

  // The same two posts no longer reach the limit: unposted types get their button back, while
  // dj_set_video stays idle as already posted.
  p().stage = 2;
  auto third = page<mv::SocialTab>();
  for (const char* id : {"travel_story", "paid_promo"}) {
    mv::LineCard* btn = post_button(third.get(), id);
    ASSERT_NE(btn, nullptr) << id;
    EXPECT_FALSE(btn->button_refused(0)) << id;
  }
  EXPECT_EQ(post_button(third.get(), "dj_set_video"), nullptr);
  EXPECT_EQ(card_of(third.get(), "social_card", "post_id", "travel_story")->property("socialcard").toString(),
            QString("active"));
  EXPECT_EQ(card_of(third.get(), "social_card", "post_id", "dj_set_video")->property("socialcard").toString(),
            QString("idle"));
}

TEST_F(SocialPageTest, TooFewLockedHoursWarnAndRequirementsStillShow) {
  p().week_plan.social = 10;
  p().locked_week_plan = p().week_plan;
  // The open plan keeps 10 hours and the locked one gets 2, so the warning and the "h" value of 2
  // show that the locked plan is counted.
  p().locked_week_plan->social = 2;
  for (const char* lang : {"de", "en"}) {
    mv::load_language(lang);
    auto tab = page<mv::SocialTab>();
    ASSERT_NE(tab->findChild<QLabel*>("social_hours_warning"), nullptr) << lang;
    EXPECT_EQ(tab->findChild<QLabel*>("social_hours_warning")->text(), mv::tq("social_hours_warning"));
    // The page says which plan it counted.
    EXPECT_EQ(tab->findChild<QLabel*>("social_plan_source")->text(), mv::tq("social_plan_locked", {{"h", 2}}));
    EXPECT_EQ(post_buttons(tab.get()), 0) << lang;
    // A missing requirement is named even though the short hours alone already remove the buttons.
    EXPECT_EQ(state_of(tab.get(), "label_announce"), mv::tq("social_requires_label"));
    EXPECT_EQ(state_of(tab.get(), "track_preview"), mv::tq("social_requires_track"));
    EXPECT_EQ(state_of(tab.get(), "collab_post"), mv::tq("social_requires_network"));
  }
  p().locked_week_plan.reset();
  auto open = page<mv::SocialTab>();
  EXPECT_EQ(open->findChild<QLabel*>("social_hours_warning"), nullptr);
  EXPECT_EQ(open->findChild<QLabel*>("social_plan_source")->text(), mv::tq("social_plan_current", {{"h", 10}}));
}

TEST_F(SocialPageTest, BuildingWritesNothingAndAPaidPostShortOfMoneyIsGreyed) {
  // Posts of an earlier week: shown as none, kept as they are.
  p().social_posts_done_week = gs->current_week - 1;
  posted("dj_set_video");
  p().money = 150;
  auto tab = page<mv::SocialTab>();
  EXPECT_EQ(p().social_posts_done_week, gs->current_week - 1);
  EXPECT_EQ(p().social_posts_week.size(), 1u);
  // The list still holds dj_set_video, but from last week, so the type can be posted again.
  ASSERT_NE(post_button(tab.get(), "dj_set_video"), nullptr);
  mv::LineCard* paid = post_button(tab.get(), "paid_promo");
  ASSERT_NE(paid, nullptr);
  // Lack of money leaves the button in place and refuses it with a reason, unlike the limit or
  // short hours, which remove it.
  EXPECT_TRUE(paid->button_refused(0));
  EXPECT_EQ(paid->button_refusal(0), mv::tq("shop_no_money"));
}

TEST_F(SocialPageTest, APostThroughTheButtonAnswersAndRebuilds) {
  auto tab = page<mv::SocialTab>();
  mv::LineCard* btn = post_button(tab.get(), "studio_clip");
  ASSERT_NE(btn, nullptr);
  emit btn->button_clicked(0);
  ASSERT_EQ(shell.lines.size(), 1u);
  EXPECT_EQ(shell.refreshes, 1);
  EXPECT_GE(shell.topbar_updates, 1);
  ASSERT_EQ(mv::social_posts_this_week(p(), *gs).size(), 1u);
  // The test does not fix whether the post backfires, so the expected tone follows the stored
  // result.
  const bool backfired = mv::social_posts_this_week(p(), *gs)[0].bad;
  EXPECT_EQ(shell.lines[0].tone, backfired ? mv::Tone::Red : mv::Tone::Green);
  auto again = page<mv::SocialTab>();
  EXPECT_EQ(post_button(again.get(), "studio_clip"), nullptr);
  EXPECT_EQ(state_of(again.get(), "studio_clip"), mv::tq("social_already_posted"));
}

TEST_F(SocialPageTest, MerchButtonsWaitForFansThenTwoLinesAdd55AWeek) {
  // With the other three groups at zero the fans total 99, too few for any of the six lines.
  p().fans_local = 99;
  p().fans_social = 0;
  p().fans_streaming = 0;
  p().fans_festival = 0;
  p().money = 100000;
  auto locked = page<mv::MerchTab>();
  const auto buttons = locked->findChildren<QPushButton*>("merch_buy");
  ASSERT_EQ(buttons.size(), 6);
  for (QPushButton* b : buttons) {
    EXPECT_FALSE(b->toolTip().isEmpty());
    EXPECT_TRUE(mvtest::click_says_refusal(b, shell, b->toolTip(), mv::Tone::Yellow));  // fans still to come
  }
  // The refused clicks must not have cost anything.
  EXPECT_DOUBLE_EQ(p().money, 100000);

  p().fans_local = 600;
  for (const char* id : {"shirts", "poster"}) {
    // Built anew for each purchase, so the second card is read from a page that already knows the
    // first.
    auto tab = page<mv::MerchTab>();
    QWidget* card = card_of(tab.get(), "merch_card", "line_id", id);
    ASSERT_NE(card, nullptr) << id;
    QPushButton* buy = card->findChild<QPushButton*>("merch_buy");
    ASSERT_NE(buy, nullptr) << id;
    // click() on a disabled button does nothing, so this stops the test before a purchase that
    // could not happen.
    ASSERT_TRUE(buy->isEnabled()) << id;
    buy->click();
  }
  // One refresh per purchase; the six refused clicks added none.
  EXPECT_EQ(shell.refreshes, 2);
  EXPECT_EQ(shell.lines.back().tone, mv::Tone::Green);
  // The sum of both lines' weekly income, which the header shows with a decimal comma as 55,00€.
  EXPECT_DOUBLE_EQ(p().merch_income_weekly, 55);
  auto owned = page<mv::MerchTab>();
  EXPECT_TRUE(owned->findChild<QLabel*>("merch_header")->text().contains("55,00€"));
  QWidget* shirts = card_of(owned.get(), "merch_card", "line_id", "shirts");
  EXPECT_EQ(shirts->property("merchcard").toString(), QString("owned"));
  EXPECT_NE(shirts->findChild<QLabel*>("merch_owned"), nullptr);
  EXPECT_EQ(shirts->findChild<QPushButton*>("merch_buy"), nullptr);
}

}  // namespace
