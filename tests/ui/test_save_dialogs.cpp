// Load and save: name cleaning, the save dialog's warning, the load dialog's list with
// deleting, and loading through the window (a failed load changes nothing).
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

#include "app/flows/game_flow.h"
#include "app/flows/window_services.h"
#include "app/shell/menu_screen.h"
#include "app/shell/topbar.h"
#include "data/player.h"
#include "dialogs/game_dialogs.h"
#include "dialogs/save_dialogs.h"
#include "shell_support.h"
#include "systems/save/save_files.h"

namespace {

using mvtest::ShellTest;

QString tr_text(const char* key, const mv::TArgs& args = {}) { return QString::fromStdString(mv::t(key, args)); }

TEST(SaveNames, CleaningKeepsLettersDigitsAndFourMarks) {
  const std::pair<const char*, const char*> cases[] = {
      {"My Save/1?", "My Save1"},
      {"???", ""},
      {"  Über-Save 2.0  ", "Über-Save 2.0"},
      {"DJ_Kai-W12.b", "DJ_Kai-W12.b"},
      {"日本語 セーブ", "日本語 セーブ"},
      {"a<b>:c|d*\"e", "abcde"},
  };
  for (const auto& [in, out] : cases)
    EXPECT_EQ(mv::clean_dialog_save_name(QString::fromUtf8(in)), QString::fromUtf8(out)) << in;
  EXPECT_EQ(mv::save_count_text(1), "1 Spielstand");
  EXPECT_EQ(mv::save_count_text(3), "3 Spielstände");
}

using SaveFlowTest = ShellTest;

// A taken name is named before saving, and saving under it asks first: "no" keeps the
// old save and the dialog open, "yes" replaces it.
TEST_F(SaveFlowTest, SaveDialogAsksBeforeOverwritingAndFallsBackToTheDefault) {
  std::vector<std::pair<std::string, bool>> stored;
  mv::SaveDialog dlg("Kai_W7", {"Club Night", "Kai_W3"}, [&](const std::string& n, bool replace) {
    stored.emplace_back(n, replace);
    return true;
  });
  std::vector<std::string> asked;
  bool answer = false;
  dlg.confirm_overwrite = [&](const std::string& n) {
    asked.push_back(n);
    return answer;
  };
  EXPECT_TRUE(dlg.warn_lbl->text().isEmpty());
  dlg.name_input->setText("Club Night?");
  EXPECT_EQ(dlg.warn_lbl->text(), tr_text("save_name_taken"));
  dlg.save_btn->click();
  EXPECT_EQ(asked, std::vector<std::string>{"Club Night"});
  EXPECT_TRUE(stored.empty());  // "no": nothing written
  answer = true;
  dlg.save_btn->click();
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0], std::make_pair(std::string("Club Night"), true));
  dlg.name_input->setText("Club Nighy");
  EXPECT_TRUE(dlg.warn_lbl->text().isEmpty());
  dlg.name_input->setText("???");
  dlg.save_btn->click();
  ASSERT_EQ(stored.size(), 2u);
  EXPECT_EQ(stored[1], std::make_pair(std::string("Kai_W7"), false));
  EXPECT_EQ(asked.size(), 2u);  // a free name is not asked about

  mv::SaveDialog taken("Kai_W3", {"Kai_W3"}, {});
  EXPECT_FALSE(taken.warn_lbl->text().isEmpty());  // checked once at opening
}

TEST_F(SaveFlowTest, SavingWritesTheCleanedNameAndReportsIt) {
  mv::MorvaneApp w;
  give_game(w);
  w.footer()->show();
  mvtest::when_shown<mv::SaveDialog>([](mv::SaveDialog* d) {
    EXPECT_EQ(d->name_input->text(), "Testa_W1");
    d->name_input->setText("My Save/1?");
    d->save_btn->click();
  });
  w._save_dialog();
  const auto saves = mv::list_saves();
  ASSERT_EQ(saves.size(), 1u);
  EXPECT_EQ(saves[0].name, "My Save1");
  EXPECT_TRUE(QFile::exists(QDir(QString::fromStdString(mv::SAVE_DIR())).filePath("My Save1.json")));
  EXPECT_EQ(w.footer()->msg_lbl->text(), tr_text("msg_saved_as", {{"name", "My Save1"}}));
  EXPECT_EQ(text_color(w.footer()->msg_lbl), QColor("#3CDC64"));

  w.drop_game();
  w._save_dialog();  // without a game state nothing opens (the test would hang otherwise)
}

// A save names its week within its year, as the top bar does: week 64 is the twelfth
// week of year 2.
TEST_F(SaveFlowTest, ASaveNamesItsWeekWithinItsYear) {
  struct Case {
    int week;
    const char* shown;
  } cases[] = {{64, "J2 W12"}, {52, "J1 W52"}, {53, "J2 W1"}, {1, "J1 W1"}};
  mv::MorvaneApp w;
  give_game(w);
  for (const Case& c : cases) {
    w.gs()->current_week = c.week;
    mv::save_game(*w.gs(), w.calendar(), "week " + std::to_string(c.week));
  }
  mv::LoadDialog dlg(mv::list_saves(), [](const QString&, mv::Tone) {});
  QStringList shown;
  for (QLabel* l : dlg.findChildren<QLabel*>()) shown << l->text();
  for (const Case& c : cases) EXPECT_TRUE(shown.contains(c.shown)) << c.shown;
}

TEST_F(SaveFlowTest, DeletingTheLastSaveLeavesTheEmptyLineAndACountOfNone) {
  mv::MorvaneApp w;
  give_game(w);
  mv::save_game(*w.gs(), w.calendar(), "Only One");
  std::vector<std::pair<QString, mv::Tone>> reports;
  mv::LoadDialog dlg(mv::list_saves(), [&](const QString& t, mv::Tone tone) { reports.emplace_back(t, tone); });
  EXPECT_EQ(dlg.count_lbl->text(), "1 Spielstand");
  ASSERT_EQ(dlg.delete_btns.size(), 1u);
  // The delete button asks first; "no" keeps the save.
  std::vector<std::string> asked;
  bool answer = false;
  dlg.confirm_delete = [&](const mv::SaveSummary& s) {
    asked.push_back(s.name);
    return answer;
  };
  dlg.delete_btns[0]->click();
  EXPECT_EQ(asked, std::vector<std::string>{"Only One"});
  EXPECT_EQ(mv::list_saves().size(), 1u);
  EXPECT_TRUE(reports.empty());
  answer = true;
  dlg.delete_btns[0]->click();
  EXPECT_TRUE(mv::list_saves().empty());
  EXPECT_EQ(dlg.count_lbl->text(), "0 Spielstände");  // the count follows the list
  ASSERT_NE(dlg.findChild<QLabel*>("load_empty"), nullptr);
  EXPECT_EQ(dlg.findChild<QLabel*>("load_empty")->text(), tr_text("no_saves"));
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].first, tr_text("save_deleted", {{"name", "Only One"}}));
  EXPECT_EQ(reports[0].second, mv::Tone::Gray3);

  // Deleting through the menu's load dialog updates the menu's saves line.
  mv::save_game(*w.gs(), w.calendar(), "Second");
  w.drop_game();
  w._show_menu();
  EXPECT_FALSE(w.menu()->_saves_lbl->isHidden());
  QString question;
  mvtest::when_shown<mv::LoadDialog>([&](mv::LoadDialog* d) {
    // The game's own question box, answered with its delete button.
    mvtest::when_shown<QMessageBox>([&](QMessageBox* box) {
      question = box->text();
      box->findChild<QPushButton*>("confirm_yes")->click();
    });
    d->delete_btns[0]->click();
    d->reject();
  });
  w._load_dialog();
  EXPECT_EQ(question, tr_text("delete_save_question", {{"name", "Second"}}));
  EXPECT_TRUE(w.menu()->_saves_lbl->isHidden());

  // Without saves the load dialog is not opened: an information box says so.
  QString info;
  mvtest::when_shown<QMessageBox>([&](QMessageBox* box) {
    info = box->text();
    box->accept();
  });
  w._load_dialog();
  EXPECT_EQ(info, tr_text("no_saves"));
}

TEST_F(SaveFlowTest, AFailedLoadLeavesTheGameAsItWas) {
  mv::MorvaneApp w;
  give_game(w);
  mv::GameState* before = w.gs();
  mv::GameCalendar* cal = w.calendar();
  mv::ensure_save_dir();
  const std::string broken = mv::SAVE_DIR() + "/broken.json";
  write_text(broken, R"({"save_name": "broken", "current_week": 3})");  // no players
  QString title, text;
  mvtest::when_shown<QMessageBox>([&](QMessageBox* box) {
    title = box->windowTitle();
    text = box->text();
    box->accept();
  });
  EXPECT_FALSE(mv::load_save_file(w.services(), broken));
  EXPECT_EQ(w.gs(), before);
  EXPECT_EQ(w.calendar(), cal);
  EXPECT_EQ(w.current_player()->name, "Testa");
  // The player's words: which save, and that it is damaged; no path, no parser text.
  EXPECT_EQ(title, tr_text("load_failed_title"));
  EXPECT_EQ(text, tr_text("load_failed_damaged", {{"name", "broken"}}));
  EXPECT_FALSE(text.contains(QString::fromStdString(mv::SAVE_DIR())));
  for (QWidget* top : QApplication::topLevelWidgets())
    EXPECT_FALSE(qobject_cast<mv::ProgressDialog*>(top) && top->isVisible());
}

TEST_F(SaveFlowTest, ALoadReplacesTheGameTurnsTheTutorialOffAndWelcomesBack) {
  mv::MorvaneApp w;
  give_game(w);
  w.current_player()->money = 4321.5;
  const std::string path = mv::save_game(*w.gs(), w.calendar(), "Weekend");
  w.drop_game();
  w._show_menu();

  bool recap = false;
  QString recap_name;
  mvtest::when_shown<mv::RecapDialog>([&](mv::RecapDialog* d) {
    recap = true;
    recap_name = d->findChild<QLabel*>("recap_name")->text();
    d->continue_btn->click();
  });
  mvtest::when_shown<mv::LoadDialog>([](mv::LoadDialog* d) {
    ASSERT_EQ(d->load_btns.size(), 1u);
    d->load_btns[0]->click();
  });
  w._load_dialog();
  ASSERT_NE(w.current_player(), nullptr);
  EXPECT_DOUBLE_EQ(w.current_player()->money, 4321.5);
  EXPECT_FALSE(w.tutorial().active);
  EXPECT_TRUE(w.footer()->week_btn->isEnabled());
  EXPECT_EQ(w.footer()->msg_lbl->text(), tr_text("save_loaded"));
  ASSERT_TRUE(run_until([&] { return recap; }));
  EXPECT_EQ(recap_name, "Testa");
  EXPECT_EQ(w.active_tab(), "dashboard");
}

// Whether a line of the load dialog tells of a failure is its kind, not its colour: under
// a theme whose red, green and gray are one colour, a deletion and a load that worked open
// no warning box in the start menu (the footer is hidden there), one that failed does.
TEST_F(SaveFlowTest, AThemeWithOneColourForEveryKindWarnsOnlyOfFailures) {
  // The screens' palette follows the theme until it is frozen; one frozen by an earlier
  // test is frozen again with these values, and both are left as they were found.
  struct SamePalette {
    bool frozen = false;
    SamePalette() {
      mv::set_theme_color("GREEN", mv::theme_colors().RED);
      mv::set_theme_color("GRAY3", mv::theme_colors().RED);
      frozen = mv::colors().GREEN != mv::theme_colors().GREEN;
      if (frozen) mv::freeze_screen_palette();
    }
    ~SamePalette() {
      mv::load_theme();  // the built-in values again
      if (frozen) mv::freeze_screen_palette();
    }
  } same;
  ASSERT_EQ(mv::colors().GREEN, mv::colors().RED);
  ASSERT_EQ(mv::colors().GRAY3, mv::colors().RED);

  mv::MorvaneApp w;
  give_game(w);
  mv::save_game(*w.gs(), w.calendar(), "Deleted");
  const std::string gone = mv::save_game(*w.gs(), w.calendar(), "Gone");
  mv::save_game(*w.gs(), w.calendar(), "Kept");
  w.drop_game();
  w._show_menu();
  ASSERT_FALSE(w.services().footer_visible());

  std::vector<std::pair<QString, QString>> boxes;  // title, text
  auto button_of = [](mv::LoadDialog& d, const std::vector<QPushButton*>& buttons, const std::string& name) {
    for (size_t i = 0; i < d.shown.size(); ++i)
      if (d.shown[i].name == name) return buttons[i];
    return static_cast<QPushButton*>(nullptr);
  };
  mv::set_modal_runner([&](QDialog& dialog) {
    if (auto* box = qobject_cast<QMessageBox*>(&dialog)) {
      boxes.emplace_back(box->windowTitle(), box->text());
      return int(QDialog::Accepted);
    }
    if (auto* load = qobject_cast<mv::LoadDialog*>(&dialog)) {
      load->confirm_delete = [](const mv::SaveSummary&) { return true; };
      QPushButton* del = button_of(*load, load->delete_btns, "Deleted");
      if (del) del->click();  // worked: a plain line
      QFile::remove(QString::fromStdString(gone));
      QPushButton* missing = button_of(*load, load->load_btns, "Gone");
      if (missing) missing->click();  // failed: the save went meanwhile
      QPushButton* kept = button_of(*load, load->load_btns, "Kept");
      if (kept) kept->click();  // worked: the game is loaded
      return load->chosen ? int(QDialog::Accepted) : int(QDialog::Rejected);
    }
    dialog.accept();  // the welcome-back summary
    return int(QDialog::Accepted);
  });
  w._load_dialog();

  ASSERT_NE(w.current_player(), nullptr);
  EXPECT_EQ(w.footer()->msg_lbl->text(), tr_text("save_loaded"));
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].first, tr_text("load_dialog_title"));
  EXPECT_EQ(boxes[0].second, QString::fromStdString(mv::load_failure_text(gone, mv::SaveFault::Missing)));
}

}  // namespace
