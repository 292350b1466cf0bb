// The editor's window on small and scaled screens, in both languages: it stays within
// the screen with its close button, its buttons show their whole texts, the clubs
// form follows the scale, and its questions look like the game's own boxes.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <functional>
#include <memory>

#include "base/lang.h"
#include "base/paths.h"
#include "dialogs/save_dialogs.h"
#include "editor/assets_page.h"
#include "editor/editor_dialog.h"
#include "editor/editor_pages.h"
#include "shell_support.h"
#include "systems/save/backup_archive.h"
#include "ui/palette.h"
#include "ui/qstr.h"
#include "ui_shell/styles.h"

namespace {

using namespace mv::editor;

class EditorFitTest : public mvtest::ShellTest {
 protected:
  void TearDown() override {
    mv::load_language("de");
    mv::set_scale(1.0);
    ShellTest::TearDown();
  }
  // Whether `w` lies wholly inside `top`'s area.
  static bool inside(QWidget* w, QWidget* top) {
    const QRect r(w->mapTo(top, QPoint(0, 0)), w->size());
    return w->isVisible() && top->rect().contains(r);
  }
};

// A 1280 x 800 screen with a task bar and a 1024 x 600 one: every page of the real
// editor leaves the header, the footer and the close button on the screen, title bar
// included; a page that needs more height scrolls.
TEST_F(EditorFitTest, EveryPageKeepsTheCloseButtonOnASmallScreen) {
  const QMargins frame(4, 36, 4, 4);
  for (const QRect& screen : {QRect(0, 0, 1280, 800), QRect(0, 0, 1280, 760), QRect(0, 0, 1024, 600)}) {
    EditorDialog d(nullptr);
    d.fit_to(screen, frame);
    d.show();
    d.open_first_page();
    const QRect outer = d.geometry().marginsAdded(frame);
    EXPECT_TRUE(screen.contains(outer)) << screen.width() << "x" << screen.height();
    for (int i = 0; i < static_cast<int>(editor_page_table().size()); ++i) {
      d.switch_to(i);
      QCoreApplication::processEvents();
      EXPECT_LE(d.height() + frame.top() + frame.bottom(), screen.height());
      for (const char* name : {"ed_btn_close", "ed_btn_import", "ed_btn_export"})
        EXPECT_TRUE(inside(d.findChild<QPushButton*>(name), &d))
            << name << " on page " << i << " at " << screen.height();
    }
    d.done(0);
  }
}

// Whether no part of `w` is clipped away by a scrolling frame around it.
bool wholly_seen(QWidget* w) { return w->isVisible() && w->visibleRegion().boundingRect() == w->rect(); }

// The buttons of a page or dialog: those visible that do not stand in a list of its
// own (a table's cells, a scrolling list of rows).
std::vector<QAbstractButton*> own_buttons(QWidget* root) {
  std::vector<QAbstractButton*> out;
  for (QAbstractButton* b : root->findChildren<QAbstractButton*>()) {
    if (!b->isVisibleTo(root)) continue;
    bool listed = false;
    for (QWidget* up = b->parentWidget(); up && up != root; up = up->parentWidget())
      listed = listed || qobject_cast<QAbstractScrollArea*>(up);
    if (!listed) out.push_back(b);
  }
  return out;
}

// On a 1024 x 600 screen every page of the editor shows all its buttons (New, Delete,
// Save, Apply, ...) whole inside the window, without scrolling, in both languages.
TEST_F(EditorFitTest, EveryPageShowsItsButtonsWithoutScrollingOnA1024x600Screen) {
  const QMargins frame(4, 36, 4, 4);
  for (const char* lang : {"de", "en"}) {
    mv::load_language(lang);
    EditorDialog d(nullptr);
    d.fit_to(QRect(0, 0, 1024, 600), frame);
    d.show();
    d.open_first_page();
    for (int i = 0; i < static_cast<int>(editor_page_table().size()); ++i) {
      d.switch_to(i);
      QCoreApplication::processEvents();
      EditorPage* page = d.built_page(i);
      ASSERT_NE(page, nullptr);
      const std::vector<QAbstractButton*> buttons = own_buttons(page);
      for (QAbstractButton* b : buttons)
        EXPECT_TRUE(wholly_seen(b) && inside(b, &d))
            << lang << " page " << i << ": " << b->text().toStdString() << " at " << b->mapTo(&d, QPoint(0, 0)).y()
            << "+" << b->height() << " of " << d.height();
    }
    d.done(0);
  }
}

// A page chosen in the menu opens at its top, whatever the page before was scrolled
// to: on a screen so low that the pages scroll, the theme page after the software page
// scrolled to its foot shows its title and its Apply button.
TEST_F(EditorFitTest, APageOpensAtItsTop) {
  EditorDialog d(nullptr);
  d.fit_to(QRect(0, 0, 1024, 320), QMargins(4, 36, 4, 4));
  d.show();
  d.open_first_page();
  auto* scroll = d.findChild<QScrollArea*>("ed_page_scroll");
  ASSERT_NE(scroll, nullptr);
  for (int from : {3, 5, 1}) {
    d.switch_to(from);
    QCoreApplication::processEvents();
    ASSERT_GT(scroll->verticalScrollBar()->maximum(), 0) << "page " << from << " does not scroll here";
    scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
    QCoreApplication::processEvents();
    d.switch_to(7);  // the theme page
    QCoreApplication::processEvents();
    EXPECT_EQ(scroll->verticalScrollBar()->value(), 0) << "after page " << from;
    auto* apply = d.findChild<QPushButton*>("theme_apply");
    ASSERT_NE(apply, nullptr);
    EXPECT_TRUE(wholly_seen(apply)) << "after page " << from;
  }
  d.done(0);
}

// "Backup importieren" at the scale of a large screen: the header's buttons are as wide
// as their texts need, in either language and at every scale; the clubs form's inputs
// take the scaled text size as every other input of the editor.
TEST_F(EditorFitTest, ButtonsShowTheirWholeTextsAndTheClubsFormScales) {
  for (const char* lang : {"de", "en"}) {
    for (double scale : {1.0, 1.2, 1.5}) {
      mv::load_language(lang);
      mv::set_scale(scale);
      EditorDialog d(nullptr);
      d.fit_to(QRect(0, 0, 1920, 1080), QMargins(4, 36, 4, 4));
      d.show();
      QCoreApplication::processEvents();
      for (const char* name : {"ed_btn_close", "ed_btn_import", "ed_btn_export"}) {
        QPushButton* b = d.findChild<QPushButton*>(name);
        ASSERT_NE(b, nullptr) << name;
        EXPECT_GE(b->width(), b->sizeHint().width()) << name << " " << lang << " " << scale;
      }
      d.done(0);

      std::unique_ptr<EditorPage> clubs(clubs_page());
      clubs->ensurePolished();
      const auto inputs = clubs->findChildren<QLineEdit*>("ed_club_input");
      ASSERT_FALSE(inputs.empty());
      for (QLineEdit* e : inputs) {
        e->ensurePolished();
        EXPECT_EQ(e->font().pixelSize(), mv::sc(11)) << lang << " " << scale;
      }
    }
  }
}

// The colour the box's ground is painted in, at its top left.
QColor ground_of(QMessageBox* box) { return box->grab().toImage().pixelColor(2, 2); }

// Every question and note of the editor and the menu: the editor's question before
// unsaved edits are lost, the save dialog's before a save is replaced, the assets
// page's before a file is deleted and its note on a refused picture, and the menu's
// note on what is not there. Each is the game's own box, on the game's dialog ground,
// with buttons in the player's language, whatever window it opens over.
TEST_F(EditorFitTest, QuestionsLookLikeTheGameAndSpeakItsLanguage) {
  struct Seen {
    QString yes, no, ok;
    QColor ground;
    bool shown = false;
  };
  struct Case {
    const char* what;
    std::function<void()> ask;  // opens the box and waits for its answer
    const char *yes, *no, *ok;  // the keys of its buttons' texts; null where it has none
  };
  write_text(mv::user_assets_dir() + "/venue_0.mp4", "own video");
  const Case cases[] = {
      {"unsaved edits",
       [] {
         // An editor page with edits it has not saved.
         struct Unsaved : EditorPage {
           bool has_unsaved_edits() const override { return true; }
         };
         std::vector<EditorPageEntry> pages{{"ed_tab_music", [](const Progress&) { return new Unsaved; }}};
         EditorDialog d(nullptr, pages);
         d.show();
         d.switch_to(0);
         EXPECT_FALSE(d.may_discard());
       },
       "ed_btn_yes", "ed_btn_no", nullptr},
      {"replace a save",
       [] {
         mv::SaveDialog dlg("Karriere", {"Karriere"}, [](const std::string&, bool) { return true; });
         dlg.show();
         dlg.save();
       },
       "save_overwrite_btn", "btn_cancel", nullptr},
      {"delete an own video",
       [] {
         std::unique_ptr<AssetsPage> page(static_cast<AssetsPage*>(assets_page()));
         page->show();
         page->delete_own_file(5);  // the first venue's video
       },
       "ed_btn_yes", "ed_btn_no", nullptr},
      {"refused picture",
       [this] {
         write_text(home() + "/kein_bild.png", "no picture at all");
         std::unique_ptr<AssetsPage> page(static_cast<AssetsPage*>(assets_page()));
         page->show();
         page->import_picture_from(3, mv::qs(home() + "/kein_bild.png"));
       },
       nullptr, nullptr, "btn_ok"},
  };
  const auto key_text = [](const char* key) { return key ? mv::tq(key) : QString(); };
  for (const char* lang : {"de", "en"}) {
    mv::load_language(lang);
    for (const Case& c : cases) {
      Seen seen;
      mvtest::when_shown<QMessageBox>([&seen](QMessageBox* box) {
        seen.shown = true;
        const auto text_of = [box](const char* name) {
          auto* b = box->findChild<QPushButton*>(name);
          return b ? b->text() : QString();
        };
        seen.yes = text_of("confirm_yes");
        seen.no = text_of("confirm_no");
        seen.ok = text_of("message_ok");
        seen.ground = ground_of(box);
        if (auto* no = box->findChild<QPushButton*>("confirm_no"))
          no->click();
        else
          box->reject();
      });
      c.ask();
      ASSERT_TRUE(seen.shown) << c.what;
      EXPECT_EQ(seen.yes, key_text(c.yes)) << c.what << " " << lang;
      EXPECT_EQ(seen.no, key_text(c.no)) << c.what << " " << lang;
      EXPECT_EQ(seen.ok, key_text(c.ok)) << c.what << " " << lang;
      EXPECT_EQ(seen.ground, QColor(mv::colors().BG2)) << c.what << " " << lang;
    }
  }
  EXPECT_TRUE(QFile::exists(mv::qs(mv::user_assets_dir() + "/venue_0.mp4")));  // every question answered "no"
}

// A game folder copied elsewhere, run as it is: the theme applied in the editor (its
// colours and its text size) is what the next start shows, and the backup carries it.
TEST_F(EditorFitTest, AppliedThemeHoldsAfterARestartAndTravelsInTheBackup) {
  const QFont font = QApplication::font();
  const std::string game = home() + "/Spiele/Morvane Kopie";
  mv::set_program_dir_override(game);
  mv::set_userdata_dir_override("");  // the folder the program finds itself
  {
    EditorDialog d(nullptr);
    d.show();
    d.open_first_page();
    d.switch_to(7);  // the theme page
    QCoreApplication::processEvents();
    auto* bg = d.findChild<QLineEdit*>("theme_field_BG");
    ASSERT_NE(bg, nullptr);
    bg->setText("#224466");
    d.findChild<QSlider*>("theme_size")->setValue(16);
    mvtest::when_shown<QMessageBox>([](QMessageBox* box) { box->done(QMessageBox::Ok); });
    d.findChild<QPushButton*>("theme_apply")->click();
    d.done(0);
  }
  EXPECT_TRUE(QFile::exists(mv::qs(game + "/userdata/ui_theme.json")));
  // The next start, as the program makes it: the user-data folder, then the theme.
  mv::set_theme_color("BG", "#000000");  // nothing of the running program is kept
  mv::userdata_dir();
  mv::load_theme();
  EXPECT_EQ(mv::theme_colors().BG.toUpper(), "#224466");
  // The screen's factor comes on top of the theme's text size, never in its place.
  mv::set_screen_factor(1.2);
  EXPECT_NEAR(mv::scale_factor(), 1.2 * 16 / 13, 1e-9);
  mv::set_screen_factor(1.0);
  bool carried = false;
  for (const mv::BackupEntry& e : mv::backup_plan(mv::backup_paths())) carried = carried || e.name == "ui_theme.json";
  EXPECT_TRUE(carried);

  mv::set_userdata_dir_override(userdata());
  mv::load_theme();
  mv::apply_theme_to_app();
  QApplication::setFont(font);
}

}  // namespace
