// The editor's backup buttons and its theme page, driven as the player does: the
// file choices and questions are answered by the test.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "base/json_io.h"
#include "base/lang.h"
#include "base/paths.h"
#include "dialogs/modal_runner.h"
#include "editor/editor_dialog.h"
#include "editor/editor_pages.h"
#include "editor/editor_prompts.h"
#include "systems/music/catalog.h"
#include "systems/save/backup_archive.h"
#include "ui/qstr.h"
#include "ui_shell/styles.h"
#include "ui_support.h"

namespace {

using mv::editor::FileAsk;

// The page stack as the import sees it; it notes what it was asked.
class FakePages : public mv::editor::PageStackHandle {
 public:
  // The fixed 3 is the page an import has to come back to, so a finished import shows up in the
  // calls as "show 3".
  int currentIndex() const override { return 3; }
  void setCurrentIndex(int index) override { calls.push_back("show " + std::to_string(index)); }
  void clear() override { calls.push_back("clear"); }
  std::vector<std::string> calls;
};

// A page holding edits it has not saved.
class UnsavedPage : public mv::editor::EditorPage {
 public:
  using EditorPage::EditorPage;
  bool has_unsaved_edits() const override { return true; }
};

// Title and text are copied out while the message box is alive, so a test can check them after the
// call that opened it has returned.
struct Box {
  QString title, text;
};

// Replaces both places where the editor would wait for the player. Dialogs go to a runner that
// notes each message box and takes its reply from the answers queue, and file prompts return the
// chosen path. A test fills both before it calls the editor, then reads the boxes. The boxes add
// up over a test, so clear them before counting those of a second step.
class EditorBackupThemeTest : public mvtest::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // The dialog is never shown, its result is returned straight away. Each return is cast to int
    // because the lambda's result type is deduced and the enums differ.
    mv::set_modal_runner([this](QDialog& d) {
      auto* box = qobject_cast<QMessageBox*>(&d);
      if (!box) return int(QDialog::Accepted);
      boxes.push_back({box->windowTitle(), box->text()});
      // A box without a Yes button is a plain message and uses up no answer, so the queue holds
      // replies to real questions only.
      if (!box->button(QMessageBox::Yes)) return int(QMessageBox::Ok);
      // A question with no answer queued counts as No, so a test that forgets one does not confirm
      // anything by accident.
      const bool yes = answers.empty() ? false : answers.front();
      if (!answers.empty()) answers.pop_front();
      return int(yes ? QMessageBox::Yes : QMessageBox::No);
    });
    // The path is read when the prompt is asked, not here, so a test can change it between two
    // steps. Open and save prompts get the same one.
    mv::editor::set_file_prompt([this](FileAsk, const QString&, const QString&, const QString&) { return chosen; });
  }
  void TearDown() override {
    // Both replacements hold a pointer to this fixture, so they are taken out before it is
    // destroyed.
    mv::set_modal_runner({});
    mv::editor::set_file_prompt({});
    UiTest::TearDown();
  }
  static std::string slurp(const std::string& path) {
    std::string s;
    mv::read_file(path, s);
    return s;
  }
  QString chosen;
  std::deque<bool> answers;
  std::vector<Box> boxes;
};

// ---------------------------------------------------------------- backup

TEST_F(EditorBackupThemeTest, ExportAndImportRestoreTheFilesAndRebuildThePages) {
  write_text(userdata() + "/custom_clubs.json", R"([{"id": "night_owl"}])");
  write_text(mv::CATALOG_PATH(), R"({"entries": []})");
  QImage img(30, 20, QImage::Format_RGB32);
  img.fill(Qt::magenta);
  QDir().mkpath(QString::fromStdString(mv::user_assets_dir()));
  ASSERT_TRUE(img.save(QString::fromStdString(mv::user_assets_dir() + "/studio_2.png")));
  // The picture's bytes are kept because the file is deleted below and the restored one must match
  // it exactly.
  const std::string picture = slurp(mv::user_assets_dir() + "/studio_2.png");
  chosen = QString::fromStdString(home() + "/backup.zip");
  QWidget dialog;
  mv::editor::export_backup(&dialog);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].title, mv::tq("ed_dlg_backup_ok"));
  EXPECT_TRUE(boxes[0].text.contains("  · assets/ingame/studio_2.png")) << boxes[0].text.toStdString();

  // One file is changed and one removed, so the import has to overwrite as well as create.
  write_text(userdata() + "/custom_clubs.json", "[]");
  QFile::remove(QString::fromStdString(mv::user_assets_dir() + "/studio_2.png"));
  FakePages pages;
  // One answer is enough for two boxes: the first is the question, the second a plain message.
  answers = {true};
  boxes.clear();
  mv::editor::import_backup(&dialog, pages);
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].title, mv::tq("ed_import_confirm_title"));
  EXPECT_FALSE(boxes[0].text.contains(mv::tq("ed_import_unsaved")));
  EXPECT_EQ(boxes[1].title, mv::tq("ed_dlg_import_ok"));
  EXPECT_TRUE(boxes[1].text.contains("  · morvane_catalog.json"));
  EXPECT_TRUE(boxes[1].text.contains("  · asset: studio_2.png"));
  EXPECT_EQ(slurp(userdata() + "/custom_clubs.json"), R"([{"id": "night_owl"}])");
  EXPECT_EQ(slurp(mv::user_assets_dir() + "/studio_2.png"), picture);
  // The order matters: the old pages go first, and then the page that was open is selected again.
  EXPECT_EQ(pages.calls, (std::vector<std::string>{"clear", "show 3"}));
}

// The backup buttons of the real editor window: its children are labels, buttons and
// built pages, and asking them for unsaved edits must meet only the pages.
TEST_F(EditorBackupThemeTest, EditorWindowExportsAndImportsItsBackup) {
  write_text(userdata() + "/custom_clubs.json", R"([{"id": "night_owl"}])");
  write_text(mv::CATALOG_PATH(), R"({"entries": [{"id": "t1", "title": "First"}]})");
  mv::editor::EditorDialog editor(nullptr);
  editor.open_first_page();
  editor.switch_to(6);  // the assets page, built beside the music page
  // Buttons are found by their translated text, and looked up afresh for every use.
  auto button = [&editor](const char* key) {
    for (QPushButton* b : editor.findChildren<QPushButton*>())
      if (b->text() == mv::tq(key)) return b;
    // The cast gives both returns the same type, which the deduced result of the lambda needs.
    return static_cast<QPushButton*>(nullptr);
  };
  ASSERT_NE(button("ed_btn_export"), nullptr);
  chosen = QString::fromStdString(home() + "/editor.zip");
  button("ed_btn_export")->click();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].title, mv::tq("ed_dlg_backup_ok"));

  write_text(userdata() + "/custom_clubs.json", "[]");
  boxes.clear();
  answers = {true};
  button("ed_btn_import")->click();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].title, mv::tq("ed_import_confirm_title"));
  EXPECT_FALSE(boxes[0].text.contains(mv::tq("ed_import_unsaved")));
  EXPECT_EQ(boxes[1].title, mv::tq("ed_dlg_import_ok"));
  EXPECT_EQ(slurp(userdata() + "/custom_clubs.json"), R"([{"id": "night_owl"}])");
  // The import rebuilds the pages, and the player must still land on the one that was open.
  EXPECT_EQ(editor.current_index(), 6);
}

TEST_F(EditorBackupThemeTest, ImportSaysUnsavedEditsGetLostAndNoChangesNothing) {
  write_text(userdata() + "/custom_clubs.json", R"([{"id": "a"}])");
  const std::string zip = home() + "/b.zip";
  // The archive is written directly and not through the export button, so the boxes hold nothing
  // but what the import shows.
  ASSERT_TRUE(mv::write_backup(zip, mv::backup_plan(mv::backup_paths())).ok);
  write_text(userdata() + "/custom_clubs.json", "[\"mine\"]");
  QWidget dialog;
  // The page is a child of the dialog, where the import looks for unsaved edits. The dialog also
  // owns and deletes it.
  new UnsavedPage(&dialog);
  FakePages pages;
  chosen = QString::fromStdString(zip);
  answers = {false};
  mv::editor::import_backup(&dialog, pages);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_TRUE(boxes[0].text.contains(mv::tq("ed_import_unsaved")));
  EXPECT_EQ(slurp(userdata() + "/custom_clubs.json"), "[\"mine\"]");
  EXPECT_TRUE(pages.calls.empty());
}

TEST_F(EditorBackupThemeTest, ImportRefusalsShowTheirMessageAndKeepThePages) {
  struct Case {
    const char* what;
    std::function<void(const std::string&)> make;
    QString title, text;
  };
  const std::vector<Case> cases = {
      {"only assets",
       [this](const std::string& zip) {
         write_text(home() + "/v.mp4", "video");
         // The 5 is the length of "video" in bytes. A failed assertion leaves just this lambda,
         // not the whole test.
         ASSERT_TRUE(mv::write_backup(zip, {{"assets/ingame/venue_0.mp4", home() + "/v.mp4", 5}}).ok);
       },
       mv::tq("ed_dlg_import_none"), "Die ZIP-Datei enthielt keine bekannten Backup-Dateien."},
      {"no zip", [this](const std::string& zip) { write_text(zip, "plain text"); }, mv::tq("ed_dlg_error"),
       mv::tq("ed_import_failed") + "\n" + mv::tq("ed_backup_err_not_zip")},
  };
  // No answer is queued and exactly one box is expected, so a bad archive has to be refused before
  // the player is asked to confirm.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string zip = home() + "/" + c.what + ".zip";
    c.make(zip);
    chosen = QString::fromStdString(zip);
    boxes.clear();
    FakePages pages;
    mv::editor::import_backup(nullptr, pages);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, c.title);
    EXPECT_EQ(boxes[0].text, c.text);
    EXPECT_TRUE(pages.calls.empty());
    // In the first case the archive does hold this video, so the check shows that a refused import
    // copies nothing.
    EXPECT_FALSE(QFile::exists(QString::fromStdString(mv::user_assets_dir() + "/venue_0.mp4")));
  }
}

TEST_F(EditorBackupThemeTest, EmptyExportWarnsAndKeepsTheFileAtThePath) {
  // No user file has been written, so there is nothing to back up. The older archive at the chosen
  // path must not be emptied before that is known.
  write_text(home() + "/old.zip", "older archive");
  chosen = QString::fromStdString(home() + "/old.zip");
  mv::editor::export_backup(nullptr);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].title, mv::tq("ed_dlg_backup_none"));
  EXPECT_EQ(slurp(home() + "/old.zip"), "older archive");
}

// ---------------------------------------------------------------- theme page

class ThemePageTest : public EditorBackupThemeTest {
 protected:
  // Apply and Reset set the application's font; the tests after these get it back.
  void SetUp() override {
    EditorBackupThemeTest::SetUp();
    font_ = QApplication::font();
  }
  void TearDown() override {
    // The page goes first, while the font, the scale and the dialog replacements it was built with
    // are still in place.
    page.reset();
    QApplication::setFont(font_);
    mv::set_scale(1.0);
    EditorBackupThemeTest::TearDown();
  }
  QFont font_;
  // The page fills itself when first polished (shown, or measured).
  void build() {
    page.reset(mv::editor::theme_page());
    page->ensurePolished();
  }
  // Each input is named after its theme key, for example theme_field_BG for BG.
  QLineEdit* field(const char* key) { return page->findChild<QLineEdit*>(QString("theme_field_") + key); }
  QSlider* size() { return page->findChild<QSlider*>("theme_size"); }
  // The button must exist under this name, as the result is used without a null check.
  void click(const char* name) { page->findChild<QPushButton*>(name)->click(); }
  std::unique_ptr<mv::editor::EditorPage> page;
};

TEST_F(ThemePageTest, ApplySavesTheCheckedTheme) {
  write_text(mv::theme_path(), R"({"ORANGE": "#123456", "font_size": 16})");
  build();
  EXPECT_EQ(field("ORANGE")->text(), "#123456");
  EXPECT_EQ(size()->value(), 16);
  EXPECT_FALSE(page->has_unsaved_edits());
  // Six digits without the hash sign and in small letters are accepted and saved as #FA4C29. The
  // next field has five digits, is no colour, and is left out of the saved file.
  field("ORANGE")->setText("fa4c29");
  field("CYAN")->setText("#FA4C2");
  EXPECT_TRUE(page->has_unsaved_edits());
  click("theme_apply");
  const mv::Json saved = mv::read_json_file(mv::theme_path());
  EXPECT_EQ(saved["ORANGE"], "#FA4C29");
  EXPECT_FALSE(saved.contains("CYAN"));
  EXPECT_EQ(saved["font_size"], 16);
  // The scale is the font size over the default of 13, so 16 gives about 1.23.
  EXPECT_DOUBLE_EQ(mv::scale_factor(), 16.0 / 13);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].title, "Theme gespeichert");
  EXPECT_FALSE(page->has_unsaved_edits());
}

TEST_F(ThemePageTest, TypedColoursPaintThePreviewAndSwatchOrFallBackToTheDefault) {
  build();
  page->resize(1200, 900);
  QWidget* preview = page->findChild<QWidget*>("theme_preview");
  ASSERT_NE(preview, nullptr);
  // Each call grabs the preview again, so it sees the colour painted after the latest key press.
  auto corner = [&] { return preview->grab().toImage().pixelColor(370, 5); };  // clear of swatches and texts
  auto swatch_showing = [&](const QColor& want) {
    QWidget* row = page->findChild<QWidget*>("theme_row_BG");
    return row && row->grab().toImage().pixelColor(18, row->height() / 2) == want;
  };
  const QColor fallback(mv::qs(mv::theme_defaults()["BG"].get<std::string>()));
  const struct {
    const char* typed;
    QColor shown;
  } cases[] = {{"123456", QColor("#123456")}, {"#12", fallback}, {"#ABCDEF", QColor("#ABCDEF")}, {"", fallback}};
  for (const auto& c : cases) {
    // The field is emptied and typed into as a player would, key by key. The last case types
    // nothing, so it is the deletion alone that must bring the default back.
    field("BG")->selectAll();
    field("BG")->del();
    QTest::keyClicks(field("BG"), c.typed);
    EXPECT_EQ(corner(), c.shown) << c.typed;
    EXPECT_TRUE(swatch_showing(c.shown)) << c.typed;
  }
}

TEST_F(ThemePageTest, ColourRowPutsTheDefaultBackOnlyFromItsResetSpot) {
  build();
  page->resize(1200, 900);
  page->show();
  QWidget* row = page->findChild<QWidget*>("theme_row_CYAN");
  ASSERT_NE(row, nullptr);
  field("CYAN")->setText("#123456");
  const int mid = row->height() / 2;
  // The spots are the left part, the middle and a point just short of the reset spot. In a row 500
  // wide, 467 must do nothing while 486, used below, resets.
  for (const QPoint spot : {QPoint(60, mid), QPoint(row->width() / 2, mid), QPoint(row->width() - 33, mid)}) {
    QTest::mouseClick(row, Qt::LeftButton, {}, spot);
    EXPECT_EQ(field("CYAN")->text(), "#123456") << spot.x() << "," << spot.y();
  }
  QTest::mouseClick(row, Qt::RightButton, {}, QPoint(row->width() - 14, mid));
  EXPECT_EQ(field("CYAN")->text(), "#123456");
  QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(row->width() - 14, mid));
  EXPECT_EQ(field("CYAN")->text().toStdString(), mv::theme_defaults()["CYAN"].get<std::string>());
  // Putting the old value back counts as no edit, although the field was changed twice on the way.
  EXPECT_FALSE(page->has_unsaved_edits());
}

TEST_F(ThemePageTest, ResetAsksThenDeletesTheFileAndAppliesTheDefaultsAtOnce) {
  write_text(mv::theme_path(), R"({"BG": "#222222", "font_size": 16})");
  // The saved theme is made the running one first, so the reset has something to undo in the
  // application and not just in the fields.
  mv::load_theme();
  build();
  answers = {false};
  click("theme_reset");
  EXPECT_TRUE(QFile::exists(QString::fromStdString(mv::theme_path())));
  answers = {true};
  click("theme_reset");
  EXPECT_FALSE(QFile::exists(QString::fromStdString(mv::theme_path())));
  EXPECT_EQ(field("BG")->text().toStdString(), mv::theme_defaults()["BG"].get<std::string>());
  EXPECT_EQ(size()->value(), 13);
  EXPECT_EQ(QApplication::font().pixelSize(), 13);
  EXPECT_EQ(qApp->styleSheet(), mv::app_style_sheet());
}

TEST_F(ThemePageTest, ExportAddsTheEndingBeforeAskingToReplace) {
  build();
  write_text(home() + "/mine.json", "older");
  // The name has no ending, so a file dialog would have looked for "mine" and found nothing to
  // replace. The page itself must ask about mine.json.
  chosen = QString::fromStdString(home() + "/mine");
  answers = {false};
  click("theme_export");
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_TRUE(boxes[0].text.contains("mine.json"));
  EXPECT_EQ(slurp(home() + "/mine.json"), "older");
  answers = {true};
  click("theme_export");
  const mv::Json file = mv::read_json_file(home() + "/mine.json");
  ASSERT_TRUE(file.is_object());
  // Capital letters sort before the underscore, so in an object sorted by key a colour such as BG
  // would come ahead of _meta.
  EXPECT_EQ(file.begin().key(), "_meta");
  EXPECT_EQ(file["_meta"]["name"], "mine");
  EXPECT_EQ(file["font_family"], "Courier New");
  EXPECT_FALSE(QFile::exists(QString::fromStdString(home() + "/mine.json.json")));
}

TEST_F(ThemePageTest, ImportFillsCheckedValuesOrRefuses) {
  build();
  const std::string path = home() + "/in.json";
  chosen = QString::fromStdString(path);
  // The size is above the largest allowed and is cut from 24 to 18. The colour and the font family
  // carry extra style sheet text and fall back to their defaults. The J in the raw string is
  // needed because the text contains a bracket followed by a quote, which would end a plain one.
  write_text(path,
             R"J({"font_size": 24, "BG": "#000000; background-image: url(x)", "font_family": "x'; color: red"})J");
  click("theme_import");
  EXPECT_EQ(size()->value(), 18);
  EXPECT_EQ(field("BG")->text().toStdString(), mv::theme_defaults()["BG"].get<std::string>());
  EXPECT_EQ(page->findChild<QLabel*>("theme_family")->text(), "  Courier New");
  // A style sheet on any widget would do, so all of them are searched for the smuggled text.
  for (QWidget* w : page->findChildren<QWidget*>()) EXPECT_FALSE(w->styleSheet().contains("url("));
  EXPECT_EQ(boxes.back().title, "Theme importiert");
  EXPECT_FALSE(QFile::exists(QString::fromStdString(mv::theme_path())));  // nothing saved before Apply

  // This is valid JSON without a single known theme key, which gets its own message. The broken
  // file below cannot be parsed and gets the general error.
  write_text(path, R"({"_meta": {"name": "x"}, "colour": "#FFFFFF"})");
  click("theme_import");
  EXPECT_EQ(boxes.back().title, "Ungültiges Theme");
  write_text(path, "{broken");
  click("theme_import");
  EXPECT_EQ(boxes.back().title, mv::tq("ed_dlg_error"));
  // Neither refused file touched the fields: the size is still that of the first import.
  EXPECT_EQ(size()->value(), 18);
}

}  // namespace
