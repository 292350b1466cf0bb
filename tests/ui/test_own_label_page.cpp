// The own-label section of the label page driven offscreen: the founding form and its
// requirements, founding with a blank name, the signing dialog's sliders, and what the
// managed label's buttons pay.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>

#include "base/format.h"
#include "base/lang.h"
#include "data/player.h"
#include "dialogs/modal_runner.h"
#include "page_support.h"
#include "pages/label/label_tab.h"
#include "pages/label/own_label_tab.h"
#include "systems/career/label/own_label.h"
#include "systems/career/label/own_label_actions.h"
#include "systems/music/production_actions.h"
#include "ui/painted_rows.h"
#include "ui/qstr.h"

namespace {

class OwnLabelPageTest : public mvtest::PageTest {
 protected:
  void SetUp() override {
    PageTest::SetUp();
    gs->current_week = 20;
    p().money = 30000;
    p().stage = 2;
    for (int i = 0; i < 5; ++i) {
      p().tracks.push_back(std::make_unique<mv::Track>("Raus " + std::to_string(i), "Techno", 0.5, p().name, 1));
      p().tracks.back()->released = true;
    }
  }
  void TearDown() override {
    mv::set_modal_runner({});
    PageTest::TearDown();
  }
  mv::Player& p() { return *gs->current_player(); }
  std::unique_ptr<mv::OwnLabelTab> page() {
    auto tab = std::make_unique<mv::OwnLabelTab>(ctx());
    tab->build();
    return tab;
  }
  // A running label with one pending tape whose artist asks for 400 euros.
  mv::OwnLabel& own_label() {
    p().own_label = mv::make_own_label("KELLER", "Techno", p(), gs->current_week);
    mv::DemoTape tape = mv::make_demo_tape(mv::DEMO_ARTISTS()[0], "Techno", gs->current_week);
    tape.advance_offer = 400;
    tape.expires_week = gs->current_week + 3;
    p().own_label->demo_tapes.push_back(tape);
    return *p().own_label;
  }
};

TEST_F(OwnLabelPageTest, FoundingNeedsStageTwoAndABlankNameGivesMeinLabel) {
  p().stage = 1;
  auto tab = page();
  ASSERT_NE(tab->found_btn, nullptr);
  EXPECT_FALSE(tab->found_btn->toolTip().isEmpty());
  EXPECT_TRUE(mvtest::click_says_refusal(tab->found_btn, shell, tab->found_btn->toolTip()));
  EXPECT_FALSE(p().own_label.has_value());
  auto* lines = tab->findChild<mv::PairList*>("own_label_requirement_lines");
  ASSERT_NE(lines, nullptr);
  ASSERT_EQ(lines->rows().size(), 3u);
  EXPECT_TRUE(lines->rows()[0].left.text.startsWith("✗"));
  EXPECT_TRUE(lines->rows()[1].left.text.startsWith("✓"));
  EXPECT_TRUE(lines->rows()[2].left.text.startsWith("✓"));
  EXPECT_EQ(tab->name_edit->maxLength(), 40);
  EXPECT_EQ(tab->genre_box->currentText(), "Techno");

  p().stage = 2;
  tab = page();
  ASSERT_FALSE(mv::kit::is_refused(tab->found_btn));
  tab->name_edit->setText("   ");
  tab->found_btn->click();
  ASSERT_TRUE(p().own_label.has_value());
  EXPECT_EQ(p().own_label->name, "MEIN LABEL");
  EXPECT_DOUBLE_EQ(p().money, 5000.0);
  EXPECT_EQ(shell.refreshes, 1);

  // The label page, built again, reopens the section it showed, with the overview first.
  shell.sections["label"] = "own_label";
  mv::LabelTab label(ctx());
  label.build();
  auto* own = label.findChild<mv::OwnLabelTab*>();
  ASSERT_NE(own, nullptr);
  ASSERT_NE(own->tabs, nullptr);
  EXPECT_EQ(own->tabs->currentIndex(), 0);
  EXPECT_EQ(own->tabs->count(), 6);
}

TEST_F(OwnLabelPageTest, TheSliderPaysWhatItShows) {
  own_label();
  auto tab = page();
  EXPECT_EQ(tab->tabs->tabText(1), mv::tq("own_label_demos_title") + " [1]");
  int shown = 0;
  mv::set_modal_runner([&](QDialog& d) {
    auto* s = qobject_cast<mv::SigningDialog*>(&d);
    EXPECT_NE(s, nullptr);
    if (!s) return d.result();
    ++shown;
    // Beside the slider stands what signing pays (the lowest step), not the ask of 400.
    EXPECT_EQ(s->advance_value->text(), mv::tq("own_label_advance_value", {{"advance", mv::fmt_money(500)}}));
    EXPECT_EQ(s->advance(), 500);
    EXPECT_EQ(s->cut_pct(), 50);
    s->confirm->click();
    return d.result();
  });
  tab->tabs->setCurrentIndex(1);
  auto* sign = tab->findChild<QPushButton*>("tape_sign");
  ASSERT_NE(sign, nullptr);

  p().money = 499;  // short of the slider's advance: nobody is signed
  sign->click();
  EXPECT_EQ(shown, 1);
  EXPECT_TRUE(p().own_label->artists.empty());
  EXPECT_DOUBLE_EQ(p().money, 499.0);
  EXPECT_EQ(shell.refreshes, 0);

  p().money = 1000;
  sign->click();
  ASSERT_EQ(p().own_label->artists.size(), 1u);
  EXPECT_DOUBLE_EQ(p().money, 500.0);
  EXPECT_EQ(shell.refreshes, 1);
  tab = page();
  EXPECT_EQ(tab->tabs->tabText(2), mv::tq("own_label_artists_title") + " [1]");
}

TEST_F(OwnLabelPageTest, PressingsAndCampaignsArePaidFromThePage) {
  own_label().reputation = 10;
  auto tab = page();
  tab->tabs->setCurrentIndex(4);
  ASSERT_NE(tab->vinyl_track_box, nullptr);
  auto* press = tab->findChild<QPushButton*>("vinyl_press");  // the first tier: VINYL SINGLE
  ASSERT_NE(press, nullptr);
  ASSERT_TRUE(press->isEnabled());
  press->click();
  EXPECT_DOUBLE_EQ(p().money, 28500.0);
  ASSERT_EQ(p().own_label->vinyl_releases.size(), 1u);
  EXPECT_EQ(p().rt.week_transactions.back().category, mv::TxCategory::Vinyl);
  EXPECT_GE(shell.topbar_updates, 1);

  tab = page();
  tab->tabs->setCurrentIndex(5);
  auto* start = tab->findChild<QPushButton*>("campaign_start");
  ASSERT_NE(start, nullptr);
  start->click();
  EXPECT_EQ(p().rt.week_transactions.back().category, mv::TxCategory::Marketing);
  EXPECT_EQ(p().own_label->campaigns.size(), 1u);
  // A running campaign shows its weeks in place of its button.
  tab = page();
  tab->tabs->setCurrentIndex(5);
  EXPECT_EQ(tab->findChildren<QPushButton*>("campaign_start").size(), mv::DIGITAL_CAMPAIGNS().size() - 1);

  p().money = 0;
  tab = page();
  tab->tabs->setCurrentIndex(5);
  start = tab->findChild<QPushButton*>("campaign_start");
  EXPECT_FALSE(start->toolTip().isEmpty());
  EXPECT_TRUE(mvtest::click_says_refusal(start, shell, start->toolTip()));
  EXPECT_EQ(p().own_label->campaigns.size(), 1u);
}

// The signing dialog shows what signing pays beside the slider, for an ask below the
// lowest step and one between two steps, and the ask's line names the label's share
// as a percentage; signing takes exactly the shown sum.
TEST_F(OwnLabelPageTest, TheSigningDialogShowsWhatSigningPays) {
  struct Case {
    int64_t ask;
    const char* shown;  // as the German page writes it
    double paid;
  } cases[] = {{400, "500,00€", 500}, {3250, "3.500,00€", 3500}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ask);
    p().own_label.reset();
    own_label().demo_tapes[0].advance_offer = c.ask;
    p().own_label->demo_tapes[0].royalty_ask = 0.3;
    p().money = 10000;
    auto tab = page();
    QString value, asks;
    mv::set_modal_runner([&](QDialog& d) {
      auto* s = qobject_cast<mv::SigningDialog*>(&d);
      if (!s) return d.result();
      value = s->advance_value->text();
      for (QLabel* l : s->findChildren<QLabel*>())
        if (l->text().contains(mv::qs(mv::fmt_count(c.ask)))) asks = l->text();
      s->confirm->click();
      return d.result();
    });
    tab->tabs->setCurrentIndex(1);
    auto* sign = tab->findChild<QPushButton*>("tape_sign");
    ASSERT_NE(sign, nullptr);
    sign->click();
    EXPECT_EQ(value, QString::fromUtf8(c.shown));
    EXPECT_TRUE(asks.contains("70%")) << mv::ss(asks);
    ASSERT_EQ(p().own_label->artists.size(), 1u);
    EXPECT_DOUBLE_EQ(p().money, 10000 - c.paid);
  }
}

}  // namespace
