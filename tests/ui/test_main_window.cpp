// Start-up sizes, the home configuration and display settings files, the agreement,
// the main window's page switching and the crash log.
#include <sys/file.h>

#include <QCheckBox>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLockFile>
#include <QMessageBox>
#include <QPushButton>
#include <QStackedWidget>
#include <QSysInfo>
#include <QTemporaryDir>
#include <csignal>
#include <memory>
#include <stdexcept>

#include "app/shell/menu_screen.h"
#include "app/shell/morvane_app.h"
#include "app/shell/navbar.h"
#include "app/shell/topbar.h"
#include "app/start_up.h"
#include "base/json_io.h"
#include "base/lang.h"
#include "base/paths.h"
#include "data/player.h"
#include "dialogs/eula_dialog.h"
#include "editor/editor_dialog.h"
#include "pages/dashboard/dashboard_tab.h"
#include "pages/page_base.h"
#include "services/crash_hook.h"
#include "services/home_config.h"
#include "services/instance_lock.h"
#include "shell_support.h"
#include "systems/save/save_files.h"
#include "systems/week/stats.h"
#include "ui_shell/startup.h"
#include "ui_shell/styles.h"

namespace {

using mvtest::UiTest;

TEST(StartupSizes, ScaleFontAndWindowFromTheAvailableScreen) {
  struct Case {
    QRect avail;
    double factor;
    int font_px;
    QRect window;
    QSize minimum;
  };
  // The window takes its preferred size, but never more than the screen and never a
  // place off it (1024x600; 1920x1080 at 175 % as logical pixels; a task bar on top).
  const Case cases[] = {
      {{0, 0, 1280, 800}, 1.0, 13, {64, 48, 1152, 704}, {1024, 700}},
      {{0, 0, 1920, 1080}, 1.2, 15, {96, 65, 1728, 950}, {1024, 700}},
      {{0, 0, 2560, 1440}, 1.4, 18, {380, 120, 1800, 1200}, {1024, 700}},
      {{0, 0, 1000, 600}, 1.0, 13, {0, 0, 1000, 600}, {1000, 600}},
      {{0, 0, 1024, 600}, 1.0, 13, {0, 0, 1024, 600}, {1024, 600}},
      {{0, 0, 1097, 617}, 1.0, 13, {36, 0, 1024, 617}, {1024, 617}},
      {{0, 40, 1280, 640}, 1.0, 13, {64, 40, 1152, 640}, {1024, 640}},
      {{0, 0, 1439, 900}, 1.0, 13, {72, 54, 1295, 792}, {1024, 700}},
      {{0, 0, 1440, 900}, 1.1, 14, {72, 54, 1296, 792}, {1024, 700}},
      {{100, 30, 1920, 1050}, 1.2, 15, {196, 93, 1728, 924}, {1024, 700}},
  };
  for (const Case& c : cases) {
    const double f = mv::screen_scale_for_width(c.avail.width());
    EXPECT_DOUBLE_EQ(f, c.factor) << c.avail.width();
    EXPECT_EQ(mv::app_font_pixel_size(f), c.font_px) << c.avail.width();
    EXPECT_EQ(mv::main_window_geometry(c.avail), c.window) << c.avail.width() << "x" << c.avail.height();
    EXPECT_TRUE(c.avail.contains(mv::main_window_geometry(c.avail))) << c.avail.width() << "x" << c.avail.height();
    EXPECT_EQ(mv::main_window_minimum(c.avail), c.minimum) << c.avail.width() << "x" << c.avail.height();
  }
}

// The frame the window system draws (title bar and borders) stays on the screen with
// the window; the preferred size holds where it fits with its frame.
TEST(StartupSizes, TheWindowsFrameStaysOnTheScreen) {
  const QMargins frame(4, 36, 4, 4);
  struct Case {
    QRect avail;
    QRect window;
    QSize minimum;
  };
  const Case cases[] = {
      {{0, 0, 1024, 600}, {4, 36, 1016, 560}, {1016, 560}},
      {{0, 0, 1097, 617}, {36, 36, 1024, 577}, {1024, 577}},
      {{0, 0, 1280, 800}, {64, 64, 1152, 704}, {1024, 700}},
      {{0, 0, 1920, 1080}, {96, 81, 1728, 950}, {1024, 700}},
  };
  for (const Case& c : cases) {
    const QRect window = mv::main_window_geometry(c.avail, frame);
    EXPECT_EQ(window, c.window) << c.avail.width() << "x" << c.avail.height();
    EXPECT_TRUE(c.avail.contains(window.marginsAdded(frame))) << c.avail.width() << "x" << c.avail.height();
    EXPECT_EQ(mv::main_window_minimum(c.avail, frame), c.minimum) << c.avail.width() << "x" << c.avail.height();
  }
}

// One running game per user-data folder; a lock left by a copy that died is taken over.
TEST(InstanceLock, ASecondCopyIsRefusedUntilTheFirstEnds) {
  QTemporaryDir dir;
  std::unique_ptr<QLockFile> first = mv::take_instance_lock(dir.path());
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(mv::take_instance_lock(dir.path()), nullptr);
  first.reset();
  std::unique_ptr<QLockFile> again = mv::take_instance_lock(dir.path());
  ASSERT_NE(again, nullptr);
  again.reset();
  // A copy that crashed left its lock: no process of that number runs any more.
  QFile left(mv::instance_lock_path(dir.path()));
  ASSERT_TRUE(left.open(QIODevice::WriteOnly));
  left.write(QByteArray::number(2147483000) + "\nmorvane\n" + QSysInfo::machineHostName().toUtf8() + "\n");
  left.close();
  EXPECT_NE(mv::take_instance_lock(dir.path()), nullptr);
}

// A lock file that names no owner (empty, or random bytes that a power loss between
// its creation and its writing leaves) is taken over; one whose file another process
// still holds locked is not, whatever it reads.
TEST(InstanceLock, ALockThatNamesNoOwnerIsTakenOver) {
  QByteArray random(64, '\0');
  for (int i = 0; i < random.size(); ++i) random[i] = static_cast<char>((i * 151 + 7) % 256);
  const struct {
    const char* name;
    QByteArray bytes;
  } cases[] = {
      {"empty", {}},
      {"a line break", "\n"},
      {"random bytes", random},
      {"no number", "morvane\nmorvane\nhost\n"},
  };
  for (const auto& c : cases) {
    QTemporaryDir dir;
    QFile left(mv::instance_lock_path(dir.path()));
    ASSERT_TRUE(left.open(QIODevice::WriteOnly));
    left.write(c.bytes);
    left.close();
    EXPECT_NE(mv::take_instance_lock(dir.path()), nullptr) << c.name;
  }

  QTemporaryDir dir;
  QFile held(mv::instance_lock_path(dir.path()));
  ASSERT_TRUE(held.open(QIODevice::ReadWrite));
  ASSERT_EQ(::flock(held.handle(), LOCK_EX | LOCK_NB), 0);
  held.write(random);
  held.flush();
  EXPECT_EQ(mv::take_instance_lock(dir.path()), nullptr);
  EXPECT_TRUE(held.exists());
  ::flock(held.handle(), LOCK_UN);
  held.close();
  EXPECT_NE(mv::take_instance_lock(dir.path()), nullptr);
}

// The saves live in the home folder, the settings beside a game run from its build
// folder: two copies in two folders on one HOME must not both run, nor two on two
// HOMEs from one folder; a copy refused lets go of what it took.
TEST(InstanceLock, TwoCopiesShareNeitherTheHomeNorTheUserDataFolder) {
  QTemporaryDir root;
  const QString home = root.filePath("home/.morvane_saves");
  const QString other_home = root.filePath("other_home/.morvane_saves");
  const QString build_a = root.filePath("build_a/userdata");
  const QString build_b = root.filePath("build_b/userdata");

  mv::InstanceLocks first = mv::take_instance_locks({home, build_a});
  ASSERT_TRUE(first);
  EXPECT_EQ(first.held.size(), 2u);

  mv::InstanceLocks same_home = mv::take_instance_locks({home, build_b});
  EXPECT_FALSE(same_home);
  EXPECT_EQ(same_home.refused, home);
  EXPECT_TRUE(same_home.held.empty());

  mv::InstanceLocks same_folder = mv::take_instance_locks({other_home, build_a});
  EXPECT_FALSE(same_folder);
  EXPECT_EQ(same_folder.refused, build_a);
  // The other home's lock was let go again: a third copy there may run once the first ends.
  EXPECT_NE(mv::take_instance_lock(other_home), nullptr);

  // One folder named twice (an installed game whose user data lies in the home folder).
  mv::InstanceLocks alone = mv::take_instance_locks({other_home, other_home + "/../.morvane_saves"});
  EXPECT_TRUE(alone);
  EXPECT_EQ(alone.held.size(), 1u);
  alone = {};

  first = {};
  EXPECT_TRUE(mv::take_instance_locks({home, build_b}));
}

// A copy refused by the lock leaves the running copy's folders alone: a temporary file
// in its save folder may be a save on its way, and only a copy that holds the locks
// clears what a killed game left.
using StartFilesTest = UiTest;

TEST_F(StartFilesTest, ARefusedCopyTouchesNoFileOfTheRunningOne) {
  const QString saves = QString::fromStdString(mv::SAVE_DIR());
  const QString data = QString::fromStdString(mv::userdata_dir());
  const std::string left = mv::SAVE_DIR() + "/.autosave_w3.json.0123456789abcdef.morvane-tmp";
  write_text(left, "a save on its way");
  // Older than the minute after which a write counts as interrupted.
  QFile old(QString::fromStdString(left));
  ASSERT_TRUE(old.open(QIODevice::ReadWrite));
  ASSERT_TRUE(old.setFileTime(QDateTime::currentDateTime().addSecs(-600), QFileDevice::FileModificationTime));
  old.close();

  mv::InstanceLocks running = mv::take_instance_locks({saves, data});
  ASSERT_TRUE(running);
  const mv::InstanceLocks refused = mv::claim_user_folders(saves, data);
  EXPECT_FALSE(refused);
  EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(left)));

  running = {};
  const mv::InstanceLocks granted = mv::claim_user_folders(saves, data);
  EXPECT_TRUE(granted);
  EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(left)));
  mv::set_autosave_writer({});  // the other tests play weeks without the real autosave
}

using SettingsFileTest = UiTest;

TEST_F(SettingsFileTest, FullscreenOnlyForABooleanTrue) {
  const std::string path = mv::display_settings_path();
  EXPECT_FALSE(mv::read_fullscreen_setting());  // no file
  struct Case {
    const char* text;
    bool fullscreen;
  };
  const Case cases[] = {{R"({"fullscreen": true})", true},
                        {R"({"fullscreen": false})", false},
                        {R"({})", false},
                        {"not json", false},
                        {R"([true])", false},
                        {R"({"fullscreen": "yes"})", false}};
  for (const Case& c : cases) {
    write_text(path, c.text);
    EXPECT_EQ(mv::read_fullscreen_setting(), c.fullscreen) << c.text;
  }
}

TEST_F(SettingsFileTest, WritingKeepsOtherKeysAndReplacesABrokenFile) {
  const std::string path = mv::display_settings_path();
  write_text(path, "not json");
  ASSERT_TRUE(mv::write_fullscreen_setting(true));
  std::string text;
  ASSERT_TRUE(mv::read_file(path, text));
  EXPECT_EQ(text, R"({"fullscreen": true})");

  write_text(path, R"({"volume": 3, "fullscreen": true})");
  ASSERT_TRUE(mv::write_fullscreen_setting(false));
  ASSERT_TRUE(mv::read_file(path, text));
  EXPECT_EQ(text, R"({"volume": 3, "fullscreen": false})");
}

class EulaTest : public UiTest {
 protected:
  std::string config_text() {
    std::string text;
    mv::read_file(mv::home_config_path(), text);
    return text;
  }
};

TEST_F(EulaTest, SkippedOnceAccepted) {
  write_text(mv::home_config_path(), R"({"eula_accepted": true})");
  EXPECT_EQ(mv::maybe_show_eula_dialog(), mv::EulaDecision::Skipped);
}

TEST_F(EulaTest, AcceptNeedsTheTickThenEscapeDeclines) {
  write_text(mv::home_config_path(), R"({"eula_accepted": false})");
  bool error_shown = false, still_open = false;
  mvtest::when_shown<mv::EulaDialog>([&](mv::EulaDialog* dlg) {
    dlg->accept_btn->click();
    error_shown = dlg->error_lbl->isVisible();
    still_open = dlg->isVisible();
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(dlg, &esc);
  });
  EXPECT_EQ(mv::maybe_show_eula_dialog(), mv::EulaDecision::Declined);
  EXPECT_TRUE(error_shown);
  EXPECT_TRUE(still_open);
  EXPECT_EQ(config_text(), R"({"eula_accepted": false})");
}

// The agreement comes before any other screen, so its language can be chosen on it:
// the choice is kept and every text of the dialog follows at once.
TEST_F(EulaTest, LanguageIsChosenOnTheAgreementAndKept) {
  mv::load_language("de");
  mv::EulaDialog dlg;
  const QString german = dlg.accept_btn->text();
  ASSERT_EQ(dlg.language_btns.size(), 2u);
  EXPECT_TRUE(dlg.language_btns[0]->isChecked());
  dlg.language_btns[1]->click();
  EXPECT_EQ(mv::get_current_language(), "en");
  EXPECT_TRUE(dlg.language_btns[1]->isChecked());
  EXPECT_FALSE(dlg.language_btns[0]->isChecked());
  EXPECT_NE(dlg.accept_btn->text(), german);
  for (const auto& [widget, key] :
       std::vector<std::pair<QString, const char*>>{{dlg.accept_btn->text(), "eula_accept_btn"},
                                                    {dlg.checkbox->text(), "eula_checkbox"},
                                                    {dlg.windowTitle(), "eula_title"}})
    EXPECT_EQ(widget, QString::fromStdString(mv::t(key))) << key;
  mv::load_language("de");
  EXPECT_EQ(mv::load_language(), "en");  // the saved choice
  mv::load_language("de");
}

TEST_F(EulaTest, AcceptanceIsMergedIntoTheConfiguration) {
  write_text(mv::home_config_path(), "{\n  \"hide_catalog_hint\": true\n}");
  mvtest::when_shown<mv::EulaDialog>([](mv::EulaDialog* dlg) {
    dlg->checkbox->setChecked(true);
    dlg->accept_btn->click();
  });
  EXPECT_EQ(mv::maybe_show_eula_dialog(), mv::EulaDecision::Accepted);
  const mv::Json cfg = mv::read_json_file(mv::home_config_path());
  EXPECT_EQ(cfg, mv::parse_json(R"({"hide_catalog_hint": true, "eula_accepted": true})"));
  EXPECT_EQ(mv::maybe_show_eula_dialog(), mv::EulaDecision::Skipped);
}

// A configuration that cannot be read is never overwritten: it is kept aside first,
// then the acceptance is written into a new file.
TEST_F(EulaTest, MalformedConfigurationIsKeptAsideNotOverwritten) {
  write_text(mv::home_config_path(), "{broken");
  mvtest::when_shown<mv::EulaDialog>([](mv::EulaDialog* dlg) {
    dlg->checkbox->setChecked(true);
    dlg->accept_btn->click();
  });
  EXPECT_EQ(mv::maybe_show_eula_dialog(), mv::EulaDecision::Accepted);
  std::string kept;
  ASSERT_TRUE(mv::read_file(mv::home_config_path() + ".broken", kept));
  EXPECT_EQ(kept, "{broken");
  EXPECT_TRUE(mv::home_config_flag("eula_accepted"));
}

TEST_F(EulaTest, UnreadableThemeAndDisplaySettingsAreKeptAside) {
  for (const std::string& path : {mv::display_settings_path(), mv::theme_path()}) {
    write_text(path, "{\"a\": [1,]}");
  }
  EXPECT_TRUE(mv::write_fullscreen_setting(true));
  EXPECT_TRUE(mv::save_theme(mv::Json::object()));
  for (const std::string& path : {mv::display_settings_path(), mv::theme_path()}) {
    std::string kept;
    ASSERT_TRUE(mv::read_file(path + ".broken", kept)) << path;
    EXPECT_EQ(kept, "{\"a\": [1,]}");
  }
  EXPECT_TRUE(mv::read_fullscreen_setting());
}

TEST_F(EulaTest, DecliningLeavesTheWindowUnshownAndEmpty) {
  mvtest::when_shown<mv::EulaDialog>([](mv::EulaDialog* dlg) { dlg->decline_btn->click(); });
  mv::MorvaneApp w;
  EXPECT_TRUE(w.eula_declined());
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(w.stack()->count(), 0);
  EXPECT_FALSE(QFile::exists(QString::fromStdString(mv::home_config_path())));
}

// The agreement accepted before; give_game from the shell fixture.
class WindowTest : public mvtest::ShellTest {
 protected:
  static void flush_deletions() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
};

TEST_F(WindowTest, StartsOnTheMenuWithHiddenBars) {
  mv::MorvaneApp w;
  EXPECT_FALSE(w.eula_declined());
  EXPECT_EQ(w.windowTitle(), "MORVANEDYN DJ Simulator");
  // Never larger than the screen with a title bar and borders around the window.
  EXPECT_EQ(w.minimumSize(),
            QSize(1024, 700).boundedTo(mv::screen_available_area(&w).marginsRemoved(mv::kCommonWindowFrame).size()));
  ASSERT_EQ(w.stack()->count(), 1);
  EXPECT_NE(qobject_cast<mv::MenuScreen*>(w.stack()->currentWidget()), nullptr);
  EXPECT_TRUE(w.topbar()->isHidden() && w.navbar()->isHidden() && w.footer()->isHidden());
  EXPECT_EQ(w.current_player(), nullptr);
  EXPECT_FALSE(w.active_tab().has_value());
}

TEST_F(WindowTest, EditorButtonOpensTheEditor) {
  mv::MorvaneApp w;
  auto* menu = qobject_cast<mv::MenuScreen*>(w.stack()->currentWidget());
  ASSERT_NE(menu, nullptr);
  for (auto& [btn, key] : menu->_menu_btns) {
    if (std::string(key) != "menu_btn_editor") continue;
    bool opened = false;
    mvtest::when_shown<mv::editor::EditorDialog>([&](mv::editor::EditorDialog* d) {
      opened = true;
      d->reject();
    });
    btn->click();
    EXPECT_TRUE(opened);
  }
}

TEST_F(WindowTest, SwitchTabMarksTheNavigationUnlessAlreadyActive) {
  mv::MorvaneApp w;
  w.switch_tab("plan");
  EXPECT_EQ(w.active_tab(), "plan");
  EXPECT_EQ(w.navbar()->active_tab(), "plan");
  flush_deletions();
  EXPECT_EQ(w.stack()->count(), 0);  // no game state: nothing is built

  w.navbar()->set_active("dashboard");
  w.switch_tab("plan");
  EXPECT_EQ(w.navbar()->active_tab(), "dashboard");
  w.switch_tab("plan", true);
  EXPECT_EQ(w.navbar()->active_tab(), "plan");
}

TEST_F(WindowTest, SubSectionHintLastsOneSwitchAndIsHandedOutOnce) {
  mv::MorvaneApp w;
  mv::ShellActions& shell = w;
  shell.switch_tab("label", false, std::string("own_label"));
  EXPECT_EQ(shell.take_pending_sub_tab(), "own_label");
  EXPECT_FALSE(shell.take_pending_sub_tab().has_value());
  shell.switch_tab("label", false, std::string("demo"));
  shell.switch_tab("dashboard");
  EXPECT_FALSE(shell.take_pending_sub_tab().has_value());

  // Each page keeps its own last section.
  EXPECT_FALSE(shell.last_section("label").has_value());
  shell.set_last_section("label", "contract");
  shell.set_last_section("tour", "planner");
  EXPECT_EQ(shell.last_section("label"), "contract");
  EXPECT_EQ(shell.last_section("tour"), "planner");
  EXPECT_FALSE(shell.last_section("shop").has_value());
  EXPECT_EQ(shell.dialog_parent(), &w);
}

TEST_F(WindowTest, WithoutAGameStateNothingIsBuilt) {
  mv::MorvaneApp w;
  w.refresh_page();  // no active tab: the menu stays
  EXPECT_EQ(w.stack()->count(), 1);
  w.switch_tab("dashboard", true);
  w._show_menu();
  w.refresh_page();
  flush_deletions();
  EXPECT_EQ(w.stack()->count(), 0);
  EXPECT_EQ(w.current_player(), nullptr);
  w.update_topbar();  // does nothing, and does not fail
}

TEST_F(WindowTest, PagesAreReplacedAndDeletedLater) {
  mv::MorvaneApp w;
  QPointer<QWidget> menu = w.stack()->currentWidget();
  give_game(w);
  EXPECT_TRUE(menu->isHidden());  // a new game drops the pages at once
  w.switch_tab("dashboard");
  ASSERT_EQ(w.stack()->count(), 1);
  EXPECT_NE(qobject_cast<mv::DashboardTab*>(w.stack()->currentWidget()), nullptr);
  EXPECT_FALSE(menu.isNull());  // still alive until the event loop deletes it
  flush_deletions();
  EXPECT_TRUE(menu.isNull());
}

// A widget with a window of its own (a video widget) needs one for its ancestors too;
// the bars beside them and the pages shown afterwards stay without one.
TEST_F(WindowTest, AWidgetWithAWindowOfItsOwnLeavesTheOtherPagesWithout) {
  mv::MorvaneApp w;
  give_game(w);
  w.resize(1024, 700);
  w.show();
  w.switch_tab("dashboard");
  auto* video = new QWidget(w.stack()->currentWidget());
  video->setAttribute(Qt::WA_NativeWindow);
  video->show();
  ASSERT_NE(video->internalWinId(), 0u);
  EXPECT_NE(w.stack()->internalWinId(), 0u);
  w.switch_tab("plan");
  flush_deletions();
  EXPECT_EQ(w.stack()->currentWidget()->internalWinId(), 0u);
  EXPECT_EQ(w.navbar()->internalWinId(), 0u);
  EXPECT_EQ(w.topbar()->internalWinId(), 0u);
  EXPECT_EQ(w.footer()->internalWinId(), 0u);
}

TEST_F(WindowTest, LeavingOrReplacingTheGameDropsItsPagesFirst) {
  mv::MorvaneApp w;
  give_game(w);
  w.switch_tab("plan");
  QPointer<QWidget> page = w.stack()->currentWidget();
  ASSERT_FALSE(page.isNull());
  w.drop_game();
  EXPECT_EQ(w.stack()->count(), 0);
  EXPECT_TRUE(page->isHidden());
  EXPECT_EQ(w.gs(), nullptr);
  EXPECT_NE(w.calendar(), nullptr);  // the calendar stays until the next game
  flush_deletions();
  EXPECT_TRUE(page.isNull());

  give_game(w);
  w.switch_tab("plan");
  page = w.stack()->currentWidget();
  give_game(w);
  EXPECT_EQ(w.stack()->count(), 0);
  flush_deletions();
  EXPECT_TRUE(page.isNull());
  EXPECT_EQ(w.current_player()->name, "Testa");
}

TEST_F(WindowTest, FooterMessageShowsAndClears) {
  mv::MorvaneApp w;
  w.set_msg("Gespeichert", mv::Tone::Red);
  EXPECT_EQ(w.footer()->msg_lbl->text(), "Gespeichert");
  EXPECT_EQ(text_color(w.footer()->msg_lbl), QColor(mv::colors().RED));
}

// An object whose every event handler fails.
class Faulty : public QObject {
 public:
  bool event(QEvent*) override { throw std::runtime_error("page action failed"); }
};

using CrashLogTest = UiTest;

TEST_F(CrashLogTest, TwoCrashesGiveTwoEntriesAndTheProgramGoesOn) {
  mv::install_crash_hook();
  Faulty obj;
  QEvent e1(QEvent::User), e2(QEvent::User);
  EXPECT_FALSE(QCoreApplication::sendEvent(&obj, &e1));
  EXPECT_FALSE(QCoreApplication::sendEvent(&obj, &e2));
  std::string log;
  ASSERT_TRUE(mv::read_file(mv::crash_log_path(), log));
  size_t count = 0;
  for (size_t pos = log.find("\n=== CRASH "); pos != std::string::npos; pos = log.find("\n=== CRASH ", pos + 1))
    ++count;
  EXPECT_EQ(count, 2u);
  EXPECT_EQ(log.rfind("\n=== CRASH ", 0), 0u);
  EXPECT_NE(log.find("std::runtime_error: page action failed"), std::string::npos);
}

TEST_F(CrashLogTest, FatalSignalLeavesALineInTheLog) {
  EXPECT_EXIT(
      {
        mv::install_crash_hook();
        std::raise(SIGSEGV);
      },
      testing::KilledBySignal(SIGSEGV), "Fatal signal SIGSEGV");
  std::string log;
  ASSERT_TRUE(mv::read_file(mv::crash_log_path(), log));
  EXPECT_NE(log.find("=== CRASH (fatal signal) ===\nThe game ended on signal SIGSEGV"), std::string::npos);
}

TEST(CrashLogHeader, FractionOnlyWhenNotZero) {
  using namespace std::chrono;
  const auto whole_second = time_point_cast<seconds>(system_clock::now());
  const std::string plain = mv::crash_entry_header(whole_second);
  EXPECT_EQ(plain.substr(0, 11), "\n=== CRASH ");
  EXPECT_EQ(plain.size(), 11u + 19u + 5u);  // "YYYY-MM-DD HH:MM:SS" then " ===\n"
  const std::string fine = mv::crash_entry_header(whole_second + microseconds(1500));
  EXPECT_NE(fine.find(".001500 ===\n"), std::string::npos);
}

}  // namespace
