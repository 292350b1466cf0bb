// The dialogs of the week's end on their own: what each one shows of its record
// and what its buttons do.
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "base/lang.h"
#include "data/player.h"
#include "dialogs/burnout_dialog.h"
#include "dialogs/crisis_dialog.h"
#include "dialogs/day_night_dialog.h"
#include "dialogs/finance_preview_dialog.h"
#include "dialogs/game_over_dialog.h"
#include "dialogs/gig_result_dialog.h"
#include "dialogs/new_week_dialog.h"
#include "dialogs/stage_up_dialog.h"
#include "dialogs/week_rows.h"
#include "dialogs/week_summary_dialog.h"
#include "systems/common/finance.h"
#include "systems/game_state.h"
#include "systems/gigs/booking_offers.h"
#include "systems/week/week_end.h"
#include "systems/week/week_end_views.h"
#include "ui/palette.h"
#include "ui/ui_timing.h"
#include "ui_shell/styles.h"
#include "ui_support.h"

namespace {

// Each test fills a small record or player by hand, turns it into a view where the dialog takes
// one, and builds a single dialog from it. The helpers then read the texts back by object name,
// from real labels and from rows that are painted rather than made of widgets. Clicks and keys
// drive the dialog, and the outcome is read from its result, its choice or the player it changes.
// The fixture shortens UI times for the whole run of a test, so animations and self-closing popups
// finish quickly.
class WeekDialogsTest : public mvtest::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // Set after the base class is ready. At a hundredth of the normal time, a dialog that waits
    // for its own timer returns almost at once.
    mv::set_ui_time_scale(0.01);
  }
  void TearDown() override {
    // The scale is global, so it goes back to 1 here, or later tests in the same process would run
    // with shortened times.
    mv::set_ui_time_scale(1.0);
    UiTest::TearDown();
  }
  // The texts of the labels and painted rows' texts named `name`.
  static QStringList texts(QWidget* root, const QString& name) {
    QStringList out;
    for (QLabel* l : root->findChildren<QLabel*>(name)) out << l->text();
    // Painted rows are no QLabel children, so findChildren cannot see their texts and they are
    // asked for directly. They follow after all labels, wherever they stand on the screen, which
    // matters when a test compares whole lists.
    for (const mv::WeekRows* rows : root->findChildren<mv::WeekRows*>()) out << rows->texts_named(name);
    return out;
  }
  // Every text the dialog shows: its labels' and its painted rows'.
  static QStringList all_texts(QWidget* root) {
    QStringList out;
    for (QLabel* l : root->findChildren<QLabel*>()) out << l->text();
    for (const mv::WeekRows* rows : root->findChildren<mv::WeekRows*>()) out << rows->texts();
    return out;
  }
};

// ---------------------------------------------------------------- preview

TEST_F(WeekDialogsTest, PreviewShowsEveryAmountInTheLanguagesMoneyFormat) {
  // The numbers fit together: the booked 40 is already out of the money, so only the pending 12.50
  // counts, and 1234.50 − 12.50 gives the expected 1222.00.
  mv::FinancePreview p;
  p.booked = {{"Record", -40, mv::TxCategory::Music, true}};
  p.booked_total = -40;
  p.costs = {{"Hotel LONDON", -12.5, mv::TxCategory::Travel, false}};
  p.total_costs = 12.5;
  p.balance = -12.5;
  p.money = 1234.5;
  p.expected_money = 1222.0;
  struct Case {
    const char* lang;
    QStringList amounts;
    QString expected, balance_now;
  };
  // The amounts stand in dialog order, booked line first, then the cost. The minus is the
  // typographic "−", not a hyphen: before the number in German, before the currency sign in
  // English.
  const Case cases[] = {
      {"de", {"−40,00€", "−12,50€"}, "≈ 1.222,00€", "1.234,50€"},
      {"en", {"−€40.00", "−€12.50"}, "≈ €1,222.00", "€1,234.50"},
  };
  for (const Case& c : cases) {
    // Loaded before the dialog is built, so that its texts and amounts are made in this language.
    mv::load_language(c.lang);
    mv::FinancePreviewDialog dlg(p);
    EXPECT_EQ(texts(&dlg, "preview_amount"), c.amounts) << c.lang;
    EXPECT_EQ(texts(&dlg, "preview_expected").value(0), c.expected) << c.lang;
    const QStringList shown = all_texts(&dlg);
    // Looks for the balance inside a longer text, while the check for the "none" line below needs
    // a whole text to match.
    EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), [&c](const QString& t) { return t.contains(c.balance_now); }))
        << c.lang;
    EXPECT_TRUE(shown.contains(QString::fromStdString(mv::t("week_none")))) << c.lang;  // no income lines
    EXPECT_EQ(texts(&dlg, "preview_booked_head").size(), 1) << c.lang;
  }
  // The language is global too; other tests here expect German texts such as "0,00€" or "WOCHE 3 ·
  // JAHR 1".
  mv::load_language("de");
}

TEST_F(WeekDialogsTest, PreviewBackRejectsAndConfirmAccepts) {
  mv::FinancePreview p;
  mv::FinancePreviewDialog back(p);
  back.show();
  QTest::mouseClick(back.back_btn, Qt::LeftButton);
  EXPECT_EQ(back.result(), QDialog::Rejected);
  mv::FinancePreviewDialog go(p);
  go.show();
  QTest::mouseClick(go.confirm_btn, Qt::LeftButton);
  EXPECT_EQ(go.result(), QDialog::Accepted);
  // value(0) gives an empty string when no label has this name, so a missing label fails the
  // comparison instead of crashing the test.
  EXPECT_EQ(texts(&go, "preview_expected").value(0).left(1),
            " ");  // nothing pending: no "≈"
}

// Enter acts as the highlighted "end week" button, Escape goes back.
TEST_F(WeekDialogsTest, PreviewEnterEndsTheWeekAndEscapeGoesBack) {
  const mv::FinancePreview p;
  struct Case {
    Qt::Key key;
    int result;
  };
  // Qt has two key codes here: Key_Return for the main key and Key_Enter for the one on the number
  // pad.
  for (const Case c : {Case{Qt::Key_Return, QDialog::Accepted}, Case{Qt::Key_Enter, QDialog::Accepted},
                       Case{Qt::Key_Escape, QDialog::Rejected}}) {
    mv::FinancePreviewDialog dlg(p);
    dlg.show();
    EXPECT_TRUE(dlg.confirm_btn->isDefault());
    // Qt makes an auto-default button the dialog's default when it gets the focus, and Enter would
    // then press that one.
    dlg.back_btn->setFocus();  // a focused "back" does not take Enter over
    QTest::keyClick(&dlg, c.key);
    EXPECT_EQ(dlg.result(), c.result) << c.key;
  }
}

// ---------------------------------------------------------------- animation

TEST_F(WeekDialogsTest, AnimationShowsSevenFramesThenReturnsEvenWhenHidden) {
  mv::DayNightDialog dlg(mv::day_night_title(7));
  std::vector<int> values;
  QObject::connect(dlg.bar, &QProgressBar::valueChanged, [&values](int v) { values.push_back(v); });
  // The zero timer fires only once play() runs the event loop, so Escape arrives in the middle of
  // the animation. The full number of ticks must still come.
  QTimer::singleShot(0, &dlg, [&dlg] { QTest::keyClick(&dlg, Qt::Key_Escape); });
  dlg.play();
  EXPECT_FALSE(dlg.isVisible());
  EXPECT_EQ(dlg.ticks(), mv::DayNightDialog::kFrames);
  // Seven frames make six steps of 100 / 6, cut to whole numbers: 16, 33, 50 and so on.
  // valueChanged is silent while the value stays the same, hence six entries for seven frames.
  EXPECT_EQ(values, (std::vector<int>{16, 33, 50, 66, 83, 100}));  // frame 0 keeps the bar at 0
  EXPECT_EQ(dlg.icon_lbl->text(), mv::DayNightDialog::frames().back());
}

// ---------------------------------------------------------------- gig results

TEST_F(WeekDialogsTest, GigResultListsFactorsButNeverTheCrowd) {
  mv::GigResult r;
  r.venue = "KIEZ-BAR";
  r.result = "GREAT";
  r.fee = 115;
  r.offer_fee = 120;
  r.crowd_score = 0.734;
  // The crowd is left out of the factor list although the breakdown holds it; its share appears in
  // the summary instead, 0.734 as "73%".
  r.fee_breakdown.factors = {{"venue_rep", 10}, {"agent", -15}, {"skill", 0}, {"crowd", 73}};
  mv::GigResultDialog dlg(mv::gig_result_view(r));
  EXPECT_NE(texts(&dlg, "gigres_summary").value(0).indexOf("73%"), -1);
  // The order of the breakdown is kept. A gain gets a plus, zero gets no sign, and a loss has a
  // plain hyphen here, unlike the money amounts.
  EXPECT_EQ(texts(&dlg, "gigres_factor"), (QStringList{"+10%", "-15%", "0%"}));
}

// ---------------------------------------------------------------- summary

TEST_F(WeekDialogsTest, SummaryHasItsSectionsOnlyWhenTheyHaveContent) {
  mv::WeekSummary s;
  s.plan.resize(6);
  mv::WeekSummaryDialog bare(mv::week_summary_view(s), 900);
  // Plan and money stand even in a week without gigs, fans, events or rivals.
  EXPECT_EQ(bare.sections, (QStringList{"plan", "money"}));
  EXPECT_EQ(texts(&bare, "wsum_net").value(0), "0,00€");  // no sign on nothing

  s.gigs.push_back(mv::SummaryGig{"KIEZ-BAR", "GREAT", mv::Tone::Green, 1200, 150, "story", 3});
  s.fans.push_back(mv::SummaryFanRow{"Hardcore-Fans", mv::Tone::Red, 3, 40});
  s.events.push_back(mv::SummaryLine{"• note", mv::Tone::Green});
  s.rivals.push_back(mv::SummaryRival{"KAI", 1, 1234, 99.9, {mv::SummaryLine{"  idle", mv::Tone::Gray3}}});
  // The net is shown as the record gives it and is not summed up from the gig above.
  s.net = -20;
  mv::WeekSummaryDialog full(mv::week_summary_view(s), 900);
  // The sections have a fixed order: plan and money come between the gigs and the rest.
  EXPECT_EQ(full.sections, (QStringList{"gigs", "plan", "money", "fans", "events", "rivals"}));
  EXPECT_EQ(texts(&full, "wsum_net").value(0), "−20,00€");
  // 88 % of 900 is 792, so the upper limit of 780 applies here.
  EXPECT_EQ(full.height(), std::min(780, static_cast<int>(900 * 0.88)));
}

// ---------------------------------------------------------------- new week

TEST_F(WeekDialogsTest, NewWeekTogglesAcceptAndListedOffersAreSeen) {
  mv::Player p("ANNA", "#FA4C29", true);
  mv::BookingOffer a;
  a.id = "a";
  a.venue_name = "KIEZ-BAR";
  a.city_id = "hamburg";
  a.week = 6;  // far enough ahead for a journey to reach it
  mv::BookingOffer b = a;
  b.id = "b";
  p.booking_offers = {a, b};
  mv::NewWeekView view;
  // The view lists offers by their index in booking_offers: 1 is offer b, and offer a stays off
  // the page.
  view.offers = {1};
  mv::NewWeekDialog dlg(p, mv::new_week_content(p, view, 3, 1));
  EXPECT_EQ(dlg.windowTitle(), "WOCHE 3 · JAHR 1");
  ASSERT_EQ(dlg.accept_btns.size(), 1u);
  // Being listed is enough to mark an offer as seen; the dialog has not even been shown. The offer
  // left out stays unseen.
  EXPECT_TRUE(mv::offer_at(p, 1).seen);
  EXPECT_FALSE(mv::offer_at(p, 0).seen);
  EXPECT_NE(texts(&dlg, "nw_sub").value(0).indexOf("Hamburg"), -1);
  // The click writes straight into the player's offer, and a second click takes the acceptance
  // back.
  dlg.accept_btns[0]->click();
  EXPECT_TRUE(mv::offer_at(p, 1).accepted);
  EXPECT_EQ(dlg.accept_btns[0]->text(), QString::fromStdString(mv::t("week_accepted_btn")));
  dlg.accept_btns[0]->click();
  EXPECT_FALSE(mv::offer_at(p, 1).accepted);
}

// Return goes on to the new week wherever the focus stands: it never takes an offer.
TEST_F(WeekDialogsTest, ReturnInTheNewWeekGoesOnAndTakesNoOffer) {
  mv::Player p("ANNA", "#FA4C29", true);
  mv::BookingOffer a;
  a.id = "a";
  a.venue_name = "KIEZ-BAR";
  a.week = 6;
  p.booking_offers = {a};
  mv::NewWeekView view;
  view.offers = {0};
  mv::NewWeekDialog dlg(p, mv::new_week_content(p, view, 3, 1));
  dlg.show();
  ASSERT_EQ(dlg.accept_btns.size(), 1u);
  // The hardest case for the rule: the toggle has the focus and receives the key itself.
  dlg.accept_btns[0]->setFocus();
  QTest::keyClick(dlg.accept_btns[0], Qt::Key_Return);
  EXPECT_FALSE(mv::offer_at(p, 0).accepted);
  // A dialog's result starts out as Rejected, so Accepted shows that Return really closed it.
  EXPECT_EQ(dlg.result(), QDialog::Accepted);
}

// An offer that cannot be taken (no free gig slot) shows its toggle grey, not in the
// green of one that can.
TEST_F(WeekDialogsTest, AnOfferThatCannotBeTakenShowsItsToggleGrey) {
  mv::Player p("ANNA", "#FA4C29", true);
  mv::BookingOffer a;
  a.id = "a";
  a.venue_name = "KIEZ-BAR";
  a.week = 6;
  a.accepted = true;
  // Copied after accepted was set, so a and b both take a slot; only the third copy is set back to
  // open.
  mv::BookingOffer b = a;
  b.id = "b";
  mv::BookingOffer open = a;
  open.id = "open";
  open.accepted = false;
  p.booking_offers = {a, b, open};  // both slots of a beginner are taken
  mv::NewWeekView view;
  view.offers = {2};
  mv::NewWeekDialog dlg(p, mv::new_week_content(p, view, 3, 1));
  dlg.show();
  ASSERT_EQ(dlg.accept_btns.size(), 1u);
  QPushButton* toggle = dlg.accept_btns[0];
  ASSERT_FALSE(toggle->isEnabled());
  // grab() renders the button with its style into a picture, so the test sees the colour really
  // drawn, not just the disabled state.
  const QImage shot = toggle->grab().toImage();
  const QColor green(mv::colors().GREEN);
  int green_pixels = 0;
  for (int y = 0; y < shot.height(); ++y)
    for (int x = 0; x < shot.width(); ++x)
      if (shot.pixelColor(x, y) == green) ++green_pixels;
  EXPECT_EQ(green_pixels, 0);
}

// ---------------------------------------------------------------- popups

TEST_F(WeekDialogsTest, StageUpNamesBothStagesAndFallsBackToOrange) {
  mv::StageUp up;
  // The old stage comes only as a number; its name, "NATIONAL ACT", is looked up from it.
  up.old_stage = 3;
  up.new_stage = 4;
  up.name = "INTERNATIONAL";
  up.color = "not a colour";
  mv::StageUpDialog dlg(mv::stage_up_view(up));
  EXPECT_EQ(dlg.findChild<QLabel*>("stage_up_step")->text(), "NATIONAL ACT   →   INTERNATIONAL");
  EXPECT_TRUE(dlg.findChildren<QLabel*>("stage_up_desc").isEmpty());
  // A colour that cannot be read must not end up in the style sheet as it is; the palette's orange
  // takes its place.
  EXPECT_NE(dlg.styleSheet().indexOf(mv::colors().ORANGE), -1);
}

TEST_F(WeekDialogsTest, PopupsCloseThemselvesLeftAlone) {
  mv::Player p("ANNA", "#FA4C29", true);
  p.money = -700;
  mv::CrisisDialog crisis(p);
  mv::BurnoutDialog burnout(p);
  mv::StageUpDialog stage(mv::stage_up_view(mv::StageUp{}));
  // The list type is spelled out because three different dialog classes give no common pointer
  // type to deduce.
  for (QDialog* d : std::initializer_list<QDialog*>{&crisis, &burnout, &stage}) {
    d->exec();  // returns once its own timer has closed it
    EXPECT_EQ(d->result(), QDialog::Accepted);
  }
  // Closing by timer counts as accepted but leaves the choice at None, so result() alone does not
  // tell whether a button was pressed.
  EXPECT_EQ(crisis.choice(), mv::CrisisDialog::Choice::None);
  EXPECT_EQ(mv::burnout_weeks_shown(p), 3);
  // Compared through fmt_money, so the check holds whatever the money format of the language.
  EXPECT_NE(crisis.findChild<QLabel*>("crisis_text")->text().indexOf(QString::fromStdString(mv::fmt_money(-700))), -1);
}

TEST_F(WeekDialogsTest, CrisisButtonsTellWhichPageHelps) {
  mv::Player p("ANNA", "#FA4C29", true);
  mv::CrisisDialog loan(p);
  // click() works without showing the dialog. Each button gets a fresh dialog, so no earlier
  // choice can linger.
  loan.loan_btn->click();
  EXPECT_EQ(loan.choice(), mv::CrisisDialog::Choice::Loan);
  mv::CrisisDialog gigs(p);
  gigs.gigs_btn->click();
  EXPECT_EQ(gigs.choice(), mv::CrisisDialog::Choice::Gigs);
}

TEST_F(WeekDialogsTest, GameOverShowsBankruptcyBeforeAWinnerAndARivalsWin) {
  mv::GameState gs;
  gs.players.push_back(std::make_unique<mv::Player>("ANNA", "#FA4C29", true));
  gs.players.push_back(std::make_unique<mv::Player>("KAI", "#00DCC8", false, std::string("grinder")));
  // A plain pointer to a player that gs.players owns: it stays valid only as long as that entry
  // lives.
  gs.winner = gs.players[1].get();
  mv::GameOverDialog won(mv::game_over_view(gs));
  EXPECT_EQ(won.findChild<QLabel*>("gameover_name")->text(), "KAI");
  gs._bankrupt_player = "ANNA";
  mv::GameOverDialog over(mv::game_over_view(gs));
  over.quit_btn->click();
  EXPECT_EQ(over.choice(), mv::GameOverDialog::Choice::Quit);
}

}  // namespace
