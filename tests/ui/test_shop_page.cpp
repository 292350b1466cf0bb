// The shop page driven offscreen: its inner pages as asked, the DJ gear list without
// downgrades, greyed buttons with their refusals, purchases that rebuild the page on
// their inner page, software prices as charged, and the question before a
// subscription is cancelled.
#include <gtest/gtest.h>

#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>

#include "base/lang.h"
#include "data/player.h"
#include "dialogs/modal_runner.h"
#include "page_support.h"
#include "pages/shop/shop_tab.h"
#include "ui/palette.h"
#include "ui/picture_text.h"
#include "ui/qstr.h"

namespace {

class ShopPageTest : public mvtest::PageTest {
 protected:
  void SetUp() override {
    PageTest::SetUp();
    gs->current_week = 5;
    p().money = 100000;
  }
  void TearDown() override {
    // The runner is global, and the one set below captures a test's locals by reference, so it
    // must be gone before another test opens a dialog.
    mv::set_modal_runner({});
    PageTest::TearDown();
  }
  mv::Player& p() { return *gs->current_player(); }
  std::unique_ptr<mv::ShopTab> page(std::optional<std::string> section = std::nullopt) {
    shell.pending_sub_tab = std::move(section);
    auto tab = std::make_unique<mv::ShopTab>(ctx());
    tab->build();
    return tab;
  }
  // The row cards of the inner page on show, by item id.
  static std::vector<QFrame*> rows(mv::ShopTab& tab) {
    std::vector<QFrame*> out;
    for (QFrame* f : tab.tabs->currentWidget()->findChildren<QFrame*>("shop_item")) out.push_back(f);
    return out;
  }
  static QStringList ids(mv::ShopTab& tab) {
    QStringList out;
    for (QFrame* f : rows(tab)) out << f->property("item_id").toString();
    return out;
  }
  // Null when the inner page on show has no such row, even if another inner page has it.
  static QFrame* row(mv::ShopTab& tab, const QString& id) {
    for (QFrame* f : rows(tab))
      if (f->property("item_id").toString() == id) return f;
    return nullptr;
  }
};

TEST_F(ShopPageTest, InnerPagesOpenAsAskedAndAreBuiltWhenFirstShown) {
  auto tab = page();
  EXPECT_EQ(tab->section(), "dj");
  EXPECT_EQ(shell.sections["shop"], "dj");
  EXPECT_EQ(tab->tabs->count(), 4);
  EXPECT_EQ(tab->tabs->tabText(2), mv::tq("shop_sw_tab"));
  // Only the inner page on show is built.
  EXPECT_TRUE(tab->tabs->widget(2)->findChildren<QFrame*>("shop_item").isEmpty());
  tab->tabs->setCurrentIndex(2);
  EXPECT_EQ(tab->section(), "software");
  EXPECT_EQ(shell.sections["shop"], "software");
  EXPECT_FALSE(tab->tabs->widget(2)->findChildren<QFrame*>("shop_item").isEmpty());

  // A rebuild opens the inner page shown last; an asked one wins.
  EXPECT_EQ(page()->section(), "software");
  EXPECT_EQ(page("prod")->section(), "prod");
  // An unknown name falls back to the first inner page, not to the one shown before.
  EXPECT_EQ(page("nonsense")->section(), "dj");
}

TEST_F(ShopPageTest, DjGearOffersNoDowngradeButTheTurntableAndBuysRebuildTheirPage) {
  p().dj_equipment = "ctrl_pro";
  auto tab = page("dj");
  EXPECT_EQ(ids(*tab), (QStringList{"ctrl_pro", "cdj_setup", "full_booth", "technics"}));
  QFrame* owned = row(*tab, "ctrl_pro");
  ASSERT_NE(owned, nullptr);
  EXPECT_TRUE(owned->property("owned").toBool());
  EXPECT_EQ(owned->findChild<QPushButton*>("shop_buy"), nullptr);
  EXPECT_NE(owned->findChild<QLabel*>("shop_owned"), nullptr);

  const double before = p().money;
  QPushButton* buy = row(*tab, "technics")->findChild<QPushButton*>("shop_buy");
  ASSERT_NE(buy, nullptr);
  EXPECT_TRUE(buy->isEnabled());
  buy->click();
  // The turntable has a flag of its own beside dj_equipment, so buying it does not replace the
  // controller.
  EXPECT_TRUE(p().has_technics);
  EXPECT_EQ(p().dj_equipment, "ctrl_pro");
  EXPECT_LT(p().money, before);
  ASSERT_FALSE(shell.lines.empty());
  EXPECT_EQ(shell.lines.back().tone, mv::Tone::Green);
  EXPECT_EQ(shell.refreshes, 1);
  EXPECT_EQ(shell.sections["shop"], "dj");

  // Built again: the turntable is owned beside the controller.
  tab = page();
  // No section was asked for in this build, yet it lands on the gear list, since the first one
  // noted dj in the shell.
  EXPECT_TRUE(row(*tab, "technics")->property("owned").toBool());
  EXPECT_TRUE(row(*tab, "ctrl_pro")->property("owned").toBool());
}

TEST_F(ShopPageTest, ButtonsGreyOutWithTheirRefusal) {
  // 50 is below the price of whatever is still for sale on both inner pages, so the buy buttons
  // found there have to be refused.
  p().money = 50;
  for (const char* section : {"dj", "prod"}) {
    SCOPED_TRACE(section);
    auto tab = page(section);
    ASSERT_FALSE(rows(*tab).empty());
    for (QFrame* f : rows(*tab)) {
      QPushButton* buy = f->findChild<QPushButton*>("shop_buy");
      if (!buy) continue;  // owned
      EXPECT_TRUE(mv::kit::is_refused(buy)) << f->property("item_id").toString().toStdString();
      EXPECT_EQ(buy->text(), mv::tq("shop_too_expensive"));
      EXPECT_EQ(buy->toolTip(), mv::tq("shop_no_money"));
    }
    // A click buys nothing and says why in the footer.
    const size_t lines = shell.lines.size();
    // click() does nothing on a button that is disabled in Qt, so a refused button has to stay
    // enabled and merely look grey, or the reason would never reach the footer.
    rows(*tab).back()->findChild<QPushButton*>("shop_buy")->click();
    ASSERT_EQ(shell.lines.size(), lines + 1);
    EXPECT_EQ(shell.lines.back().tone, mv::Tone::Red);
    EXPECT_FALSE(shell.lines.back().text.isEmpty());
    EXPECT_DOUBLE_EQ(p().money, 50);
    EXPECT_EQ(shell.refreshes, 0);
  }
}

TEST_F(ShopPageTest, SoftwareShowsWhatIsChargedAndCancelsOnlyAfterTheQuestion) {
  // 20 covers the 7.99 of the sample library but not the 99.00 of ableton_intro, so one page shows
  // both a sale and a refusal.
  p().money = 20;
  auto tab = page("software");
  // A missing row gives an empty text, which fails the comparison instead of following a null
  // pointer.
  auto price_of = [&](const char* id) {
    QFrame* f = row(*tab, id);
    return f ? f->findChild<QLabel*>("shop_price")->text() : QString();
  };
  EXPECT_EQ(price_of("serato"), "9,99€/Mo");
  EXPECT_EQ(price_of("ableton_intro"), "99,00€");
  EXPECT_EQ(price_of("pirated_daw"), "GRATIS");
  EXPECT_TRUE(mv::kit::is_refused(row(*tab, "ableton_intro")->findChild<QPushButton*>("shop_buy")));

  // The sample library adds production quality: the pirated DAW goes.
  row(*tab, "splice")->findChild<QPushButton*>("shop_buy")->click();
  EXPECT_NEAR(p().money, 20 - 7.99, 1e-9);
  EXPECT_FALSE(p().owns_software("pirated_daw"));
  EXPECT_EQ(shell.lines.back().text, mv::tq("msg_activated", {{"name", "SAMPLE CLOUD"}}));
  EXPECT_EQ(shell.sections["shop"], "software");

  int asked = 0;
  bool yes = false;
  // Takes the place of the blocking dialog loop: it answers by clicking a button and returns the
  // result the click left in the dialog. `yes` is captured by reference, so changing it later
  // changes the next answer.
  mv::set_modal_runner([&](QDialog& d) {
    ++asked;
    auto* box = qobject_cast<QMessageBox*>(&d);
    EXPECT_NE(box, nullptr);
    if (!box) return d.result();
    EXPECT_TRUE(box->text().contains("SAMPLE CLOUD"));
    box->findChild<QPushButton*>(yes ? "confirm_yes" : "confirm_no")->click();
    return d.result();
  });
  tab = page();
  QPushButton* cancel = row(*tab, "splice")->findChild<QPushButton*>("shop_cancel");
  ASSERT_NE(cancel, nullptr);
  EXPECT_EQ(row(*tab, "pirated_daw")->findChild<QPushButton*>("shop_cancel"), nullptr);  // nothing to cancel
  cancel->click();
  EXPECT_EQ(asked, 1);
  EXPECT_TRUE(p().owns_software("splice"));
  yes = true;
  cancel->click();
  EXPECT_EQ(asked, 2);
  EXPECT_FALSE(p().owns_software("splice"));
}

TEST_F(ShopPageTest, StatusLineNamesTheGearInTheToneOfItsWear) {
  p().dj_equipment = "ctrl_pro";
  struct Case {
    double wear;
    const char* tone;
  } cases[] = {{0.2, "GREEN"}, {0.5, "YELLOW"}, {0.8, "RED"}};
  for (const auto& k : cases) {
    // Wear is kept per gear id, so the key has to match dj_equipment. The page is built anew for
    // each value, after the wear is set, so that its status line can pick it up.
    p().equipment_wear["ctrl_pro"] = k.wear;
    auto tab = page();
    EXPECT_TRUE(tab->status_dj->text().contains("PRO-CONTROLLER 1000"));
    EXPECT_EQ(tab->status_dj->color(), QColor(mv::colors().value(k.tone))) << k.wear;
  }
  p().software.clear();
  EXPECT_EQ(page()->status_software->text(), "💻 –");
}

}  // namespace
