// The first start of a fresh install: the language chosen on the agreement is the one
// of every screen of that first session, the window's bars and Qt's own folder chooser
// included, without a visit to the settings.
#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QPushButton>
#include <algorithm>
#include <string>
#include <vector>

#include "app/shell/morvane_app.h"
#include "app/shell/navbar.h"
#include "app/shell/topbar.h"
#include "base/lang.h"
#include "dialogs/eula_dialog.h"
#include "dialogs/scan_dialog.h"
#include "shell_support.h"
#include "ui/qstr.h"
#include "ui_shell/qt_language.h"

namespace {

struct FirstStartCase {
  const char* saved;        // the choice kept from before ("" for none)
  std::vector<int> clicks;  // language buttons pressed on the agreement, in order
  std::string code;         // the language in force afterwards
  const char* qt_cancel;    // the folder chooser's cancel button in that language
};

class FirstStart : public mvtest::UiTest, public ::testing::WithParamInterface<FirstStartCase> {
 protected:
  void TearDown() override {
    mv::load_language("de");
    mv::apply_qt_language("en");
    mvtest::UiTest::TearDown();
  }
};

// The texts of a dialog's buttons, without their mnemonics.
std::vector<QString> button_texts(QWidget* dlg) {
  std::vector<QString> out;
  for (QPushButton* b : dlg->findChildren<QPushButton*>()) out.push_back(b->text().remove('&'));
  return out;
}

TEST_P(FirstStart, ChoiceOnTheAgreementReachesEveryScreen) {
  const FirstStartCase& c = GetParam();
  const bool qt_german = QFileInfo(mv::qt_translation_file("de")).isFile();
  if (c.code == "de" && !qt_german) GTEST_SKIP() << "no Qt translation installed";
  // As the game starts: the saved choice (German without one), Qt's texts in it.
  if (*c.saved) mv::save_language(c.saved);
  mv::load_language();
  ASSERT_EQ(mv::get_current_language(), *c.saved ? c.saved : "de");
  mv::apply_qt_language(mv::get_current_language());

  mvtest::when_shown<mv::EulaDialog>([&c](mv::EulaDialog* dlg) {
    for (int i : c.clicks) dlg->language_btns.at(static_cast<size_t>(i))->click();
    dlg->checkbox->setChecked(true);
    dlg->accept_btn->click();
  });
  mv::MorvaneApp w;
  ASSERT_FALSE(w.eula_declined());
  ASSERT_EQ(mv::get_current_language(), c.code);

  const std::vector<mv::NavGroup> groups = mv::get_nav_groups();
  const auto nav_btns = w.navbar()->findChildren<mv::NavGroupButton*>();
  ASSERT_EQ(nav_btns.size(), static_cast<qsizetype>(groups.size()));
  for (size_t i = 0; i < groups.size(); ++i)
    EXPECT_TRUE(nav_btns[static_cast<qsizetype>(i)]->text().startsWith(mv::qs(groups[i].label)))
        << c.code << ": " << mv::ss(nav_btns[static_cast<qsizetype>(i)]->text());
  const mv::FooterBar* footer = w.footer();
  for (const auto& [text, key] :
       std::vector<std::pair<QString, const char*>>{{footer->week_btn->text(), "footer_week_btn"},
                                                    {footer->save_btn->text(), "footer_save_btn"},
                                                    {footer->stats_btn->text(), "footer_stats_btn"},
                                                    {footer->exit_btn->text(), "exit_confirm"}})
    EXPECT_EQ(mv::ss(text), mv::t(key)) << c.code << ": " << key;

  // The scan dialog's folder chooser, as the player opens it.
  mv::ScanDialog scan(&w);
  QString title;
  std::vector<QString> buttons;
  mvtest::when_shown<QFileDialog>([&](QFileDialog* chooser) {
    title = chooser->windowTitle();
    buttons = button_texts(chooser);
    chooser->reject();
  });
  scan._scan_btn->click();
  EXPECT_EQ(mv::ss(title), mv::t("scan_choose_folder")) << c.code;
  EXPECT_NE(std::find(buttons.begin(), buttons.end(), QString(c.qt_cancel)), buttons.end()) << c.code;
}

INSTANTIATE_TEST_SUITE_P(Languages, FirstStart,
                         ::testing::Values(FirstStartCase{"", {1}, "en", "Cancel"},
                                           FirstStartCase{"en", {0}, "de", "Abbrechen"}),
                         [](const auto& info) { return info.param.code; });

}  // namespace
