// New game, the welcome-back summary and leaving a game: the dialogs and the window's flows.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/flows/game_flow.h"
#include "app/shell/menu_screen.h"
#include "app/shell/navbar.h"
#include "app/shell/topbar.h"
#include "base/lang.h"
#include "data/player.h"
#include "dialogs/game_dialogs.h"
#include "dialogs/tutorial_dialog.h"
#include "shell_support.h"

namespace {

using mvtest::ShellTest;

// Dialogs are worked through their own widgets: fields are set, buttons clicked, and the dialog's
// result or the window's state is read afterwards. Where the window opens a dialog itself, a
// when_shown handler is registered before the call, because it must answer the dialog while that
// call is still running. Expected texts come from the translation lookup and so follow the
// language loaded at that moment.
QString tr_text(const char* key, const mv::TArgs& args = {}) { return QString::fromStdString(mv::t(key, args)); }

using SetupTest = ShellTest;

TEST_F(SetupTest, DefaultsAndABlankNameBecomesDJ) {
  mv::SetupDialog dlg;
  EXPECT_EQ(dlg.name_input->text(), "BEDROOM DJ");
  EXPECT_EQ(dlg.diff_desc->text(), tr_text("setup_normal_desc"));
  dlg.start_btn->click();
  // The result is filled only by the start button, so it is checked before it is read.
  ASSERT_TRUE(dlg.result_data);
  EXPECT_EQ(dlg.result_data->name, "BEDROOM DJ");
  EXPECT_EQ(dlg.result_data->difficulty, "normal");
  EXPECT_EQ(dlg.result_data->win_condition, "sandbox");
  EXPECT_EQ(dlg.result_data->num_ai, 0);

  // Three blanks trim to nothing and give "DJ", not the preset "BEDROOM DJ". The combo positions
  // are part of the check: difficulty 2 is "hardcore", goal 5 is "time", and opponents 3 means
  // three.
  mv::SetupDialog other;
  other.name_input->setText("   ");
  other.diff_combo->setCurrentIndex(2);
  EXPECT_EQ(other.diff_desc->text(), tr_text("setup_desc_hard"));
  other.win_combo->setCurrentIndex(5);
  other.ai_combo->setCurrentIndex(3);
  other.start_btn->click();
  EXPECT_EQ(other.result_data->name, "DJ");
  EXPECT_EQ(other.result_data->difficulty, "hardcore");
  EXPECT_EQ(other.result_data->win_condition, "time");
  EXPECT_EQ(other.result_data->num_ai, 3);
}

// The chosen goal is explained as the difficulty is, in the game's language.
TEST_F(SetupTest, EveryWinConditionSaysWhatItAsks) {
  for (const char* lang : {"de", "en"}) {
    mv::load_language(lang);
    mv::SetupDialog dlg;
    ASSERT_NE(dlg.win_desc, nullptr);
    // The keys stand in the order of the combo's entries; a goal added or moved there must be
    // added or moved here.
    const char* const keys[] = {"setup_win_desc_sandbox", "gamemode_headliner_desc", "gamemode_money_desc",
                                "gamemode_rep_desc",      "gamemode_producer_desc",  "gamemode_time_desc"};
    for (int i = 0; i < 6; ++i) {
      dlg.win_combo->setCurrentIndex(i);
      EXPECT_EQ(dlg.win_desc->text(), tr_text(keys[i])) << lang << " " << i;
      // Catches a translation that exists but is empty, which the comparison above would accept.
      EXPECT_FALSE(dlg.win_desc->text().isEmpty());
    }
  }
  // The language is shared by the whole program, so German is put back for the tests that follow.
  mv::load_language("de");
}

TEST_F(SetupTest, NewGameStartsOnlyWhenTheSetupIsConfirmed) {
  mv::MorvaneApp w;
  // Kept as an address: cancelling the setup must leave the very same state object in place, and
  // the menu with it.
  mv::GameState* before = w.gs();
  mvtest::when_shown<mv::SetupDialog>([](mv::SetupDialog* d) { d->cancel_btn->click(); });
  w._new_game();
  EXPECT_EQ(w.gs(), before);
  EXPECT_NE(w.menu(), nullptr);

  mvtest::when_shown<mv::SetupDialog>([](mv::SetupDialog* d) {
    d->name_input->setText("  Kai  ");
    d->win_combo->setCurrentIndex(1);
    d->ai_combo->setCurrentIndex(2);
    d->start_btn->click();
  });
  bool tutorial_shown = false;
  // Registered before _new_game, since the tutorial can come up as soon as the game has started.
  mvtest::when_shown<mv::TutorialDialog>([&](mv::TutorialDialog* d) {
    tutorial_shown = true;
    d->skip_btn->click();
  });
  w._new_game();
  ASSERT_NE(w.current_player(), nullptr);
  EXPECT_EQ(w.current_player()->name, "Kai");
  // Two computer opponents plus the player make three.
  EXPECT_EQ(w.gs()->players.size(), 3u);
  EXPECT_EQ(w.gs()->phase, "playing");
  EXPECT_EQ(w.gs()->win_condition, "headliner");
  EXPECT_NE(w.calendar(), nullptr);
  EXPECT_FALSE(w.topbar()->isHidden() || w.navbar()->isHidden() || w.footer()->isHidden());
  EXPECT_EQ(w.topbar()->name_lbl->text(), "Kai");
  // The first tab and the tutorial arrive through the event loop, so both are waited for before
  // the menu and the progress dialog are expected to be gone.
  ASSERT_TRUE(run_until([&] { return w.active_tab() == "dashboard" && tutorial_shown; }));
  EXPECT_EQ(w.menu(), nullptr);
  for (QWidget* top : QApplication::topLevelWidgets())
    EXPECT_FALSE(qobject_cast<mv::ProgressDialog*>(top) && top->isVisible());
}

TEST(RecapLines, FansMoneyAndReputationAsTheLanguageWritesThem) {
  mv::load_language("de");
  // Amounts are rounded to two decimals: 999.995 carries over into the thousands, and ±0.004 both
  // become zero without a sign. Negative amounts use the typographic minus, not the hyphen.
  const std::pair<double, const char*> money[] = {
      {1234.5, "1.234,50€"}, {-987654.321, "−987.654,32€"}, {0.004, "0,00€"}, {-0.004, "0,00€"}, {999.995, "1.000,00€"},
  };
  for (const auto& [value, text] : money) EXPECT_EQ(mv::recap_money_text(value), text) << value;
  mv::GameState gs;
  // With 52 weeks to a year, week 60 is week 60 - 52 = 8 of year 2.
  gs.current_week = 60;
  mv::Player p("Ana", "#FA4C29");
  p.reputation = 47.26;
  p.fans_local = 1234567;
  p.money = 1234.5;
  p.gigs_played = 12;
  const mv::RecapLines r = mv::recap_lines(p, gs);
  EXPECT_EQ(r.rep, mv::t("recap_rep", {{"rep", "47"}}));  // as the top bar reads it
  EXPECT_EQ(r.fans, mv::t("recap_fans", {{"fans", "1.234.567"}}));
  EXPECT_EQ(r.money, mv::t("fig_recap_money", {{"money", "1.234,50€"}}));
  EXPECT_EQ(r.year_week, mv::t("recap_year_week", {{"year", 2}, {"week", 8}}));
  EXPECT_EQ(r.gigs, mv::t("recap_gigs", {{"gigs", 12}}));
}

using ExitTest = ShellTest;

TEST_F(ExitTest, ClosingTheWindowDuringAGameAsksFirst) {
  mv::MorvaneApp w;
  w.show();
  give_game(w);
  // Keeps the tutorial from opening a dialog of its own while the exit dialog is expected.
  w.tutorial().disable();
  mv::start_game(w.services());
  run_until([&] { return w.active_tab().has_value(); });
  QStringList labels;
  QString confirm;
  // The texts are copied while the dialog is open, because it may no longer exist once close()
  // returns.
  mvtest::when_shown<mv::ExitDialog>([&](mv::ExitDialog* d) {
    for (QLabel* l : d->findChildren<QLabel*>()) labels << l->text();
    confirm = d->confirm_btn->text();
    d->cancel_btn->click();
  });
  // QWidget::close() returns false when the close event is refused, which is how the cancelled
  // question shows.
  EXPECT_FALSE(w.close());
  EXPECT_TRUE(w.isVisible());
  EXPECT_NE(w.gs(), nullptr);
  EXPECT_TRUE(labels.contains(tr_text("quit_dialog_title")));
  EXPECT_EQ(confirm, tr_text("quit_confirm"));

  mvtest::when_shown<mv::ExitDialog>([](mv::ExitDialog* d) { d->confirm_btn->click(); });
  EXPECT_TRUE(w.close());
  EXPECT_FALSE(w.isVisible());

  // Without a running game the window closes without a question.
  mv::MorvaneApp menu_only;
  menu_only.show();
  EXPECT_TRUE(menu_only.close());
}

TEST_F(ExitTest, LeavingDropsTheGameOnlyOnConfirm) {
  mv::MorvaneApp w;
  give_game(w);
  w.tutorial().disable();
  mv::start_game(w.services());
  run_until([&] { return w.active_tab().has_value(); });
  mvtest::when_shown<mv::ExitDialog>([](mv::ExitDialog* d) { d->cancel_btn->click(); });
  w._exit_to_menu();
  EXPECT_NE(w.gs(), nullptr);
  EXPECT_EQ(w.menu(), nullptr);

  mvtest::when_shown<mv::ExitDialog>([](mv::ExitDialog* d) { d->confirm_btn->click(); });
  w._exit_to_menu();
  EXPECT_EQ(w.gs(), nullptr);
  EXPECT_EQ(w.current_player(), nullptr);
  EXPECT_NE(w.menu(), nullptr);
  EXPECT_TRUE(w.footer()->isHidden() && w.navbar()->isHidden() && w.topbar()->isHidden());
  // A refresh after leaving has to cope with there being no game and no player.
  w.refresh_page();
  // Widgets handed to deleteLater() go only when this event is delivered. Sending it here makes
  // the stack's count final before it is compared.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(w.stack()->count(), 0);
}

}  // namespace
