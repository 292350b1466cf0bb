// The editor's music catalog page, built directly by its builder over a catalog in a
// temporary HOME: search, held cell edits, additions, deletions and Save.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <algorithm>
#include <memory>

#include "base/json_io.h"
#include "base/lang.h"
#include "dialogs/modal_runner.h"
#include "editor/catalog_table_model.h"
#include "editor/editor_look.h"
#include "editor/music_page.h"
#include "systems/music/catalog.h"
#include "ui/palette.h"
#include "ui_support.h"

namespace {

using mv::Json;
using mv::editor::MusicPage;

class EditorMusicTest : public mvtest::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    mv::forget_catalog_cache();
    write_text(mv::CATALOG_PATH(), file_text_);
  }
  void TearDown() override {
    mv::set_modal_runner({});
    UiTest::TearDown();
  }
  // Answers every question box: Yes or No; records what was asked.
  void answer(bool yes) {
    mv::set_modal_runner([this, yes](QDialog& dlg) {
      asked.push_back(dlg.objectName());
      if (auto* box = qobject_cast<QMessageBox*>(&dlg))
        if (auto* b = box->findChild<QPushButton*>(yes ? "confirm_yes" : "confirm_no")) b->click();
      return dlg.result();
    });
  }
  // Closes the next message box (information or error) once it shows; its text lands in `shown_text`.
  void close_next_message() {
    mvtest::when_shown<QMessageBox>([this](QMessageBox* box) {
      shown_text = box->text();
      box->accept();
    });
  }
  std::unique_ptr<MusicPage> build() { return std::unique_ptr<MusicPage>(new MusicPage); }
  static void edit(MusicPage& page, int row, mv::CatalogColumn col, const QString& text) {
    auto* m = page.model();
    ASSERT_TRUE(m->setData(m->index(row, static_cast<int>(col)), text));
  }
  static QString cell(MusicPage& page, int row, mv::CatalogColumn col) {
    return page.model()->index(row, static_cast<int>(col)).data().toString();
  }
  static Json on_disk() { return mv::read_json_file(mv::CATALOG_PATH()); }

  std::string file_text_ = R"({"source": "local_scan", "scan_dir": "/music", "scanned_at": "2026-01-02",
    "total_found": 4, "entries": [
      {"title": "Morgen", "artist": "KLANG UNIT", "hype": 0.876, "price": 9.5, "id": "00000001"},
      {"title": "Drift", "artist": "VOID SYSTEM", "hype": 0.5, "price": 10.0, "id": "00000002"},
      {"title": "Rauschen", "artist": "IRON LOOP", "id": "00000003"},
      {"title": "VOID SEQUENCE", "artist": "DARK CIRCUIT", "hype": 0.7, "price": 12.0, "id": "00000004"}]})";
  std::vector<QString> asked;
  QString shown_text;
};

TEST_F(EditorMusicTest, LoadingProgressAndCount) {
  Json entries = Json::array();
  for (int i = 0; i < 120; ++i) entries.push_back({{"title", "T" + std::to_string(i)}});
  ASSERT_TRUE(mv::write_json_file(mv::CATALOG_PATH(), {{"entries", entries}}));
  std::vector<int> percents;
  QString last;
  std::unique_ptr<mv::editor::EditorPage> page(mv::editor::music_page([&](int p, const QString& text) {
    percents.push_back(p);
    last = text;
  }));
  // The catalog was not read yet: the page first says it waits for the read.
  EXPECT_EQ(percents, (std::vector<int>{5, 10, 45, 80, 94}));
  EXPECT_EQ(last, QString::fromStdString(mv::t("ed_music_shown", {{"n", 120}, {"shown", 120}})));
  auto* music = static_cast<MusicPage*>(page.get());
  EXPECT_EQ(music->count_label()->text(), last);
  EXPECT_EQ(music->model()->rowCount(), 120);
  EXPECT_FALSE(page->has_unsaved_edits());
}

TEST_F(EditorMusicTest, EditUnderSearchSavesThatEntryOnly) {
  auto page = build();
  page->search_field()->setText("void");
  ASSERT_EQ(page->model()->rowCount(), 2);
  EXPECT_EQ(cell(*page, 0, mv::CatalogColumn::artist), "VOID SYSTEM");
  edit(*page, 0, mv::CatalogColumn::title, "Drift (Edit)");
  EXPECT_EQ(cell(*page, 0, mv::CatalogColumn::title), "Drift (Edit)");
  EXPECT_TRUE(page->has_unsaved_edits());
  close_next_message();
  page->save();
  EXPECT_FALSE(page->has_unsaved_edits());
  EXPECT_EQ(shown_text, QString::fromStdString(mv::t("ed_music_saved", {{"n", 4}})));
  const Json j = on_disk();
  EXPECT_EQ(j["entries"][0]["title"], "Morgen");
  EXPECT_EQ(j["entries"][0]["hype"], 0.876);  // not shown: untouched
  EXPECT_EQ(j["entries"][1]["title"], "Drift (Edit)");
  EXPECT_FALSE(j["entries"][2].contains("price"));  // no free record made of a missing price
  EXPECT_EQ(j["scan_dir"], "/music");
  EXPECT_EQ(j["source"], "local_scan");
  // The game's shared catalog sees the saved file.
  EXPECT_EQ(mv::load_catalog()->entries.at(1).title, "Drift (Edit)");
}

TEST_F(EditorMusicTest, SaveNamesTheCellsItPassedOver) {
  for (const char* lang : {"de", "en"}) {
    mv::load_language(lang);
    auto page = build();
    edit(*page, 1, mv::CatalogColumn::price, "9,5x");
    edit(*page, 0, mv::CatalogColumn::price, "9,5");  // a decimal comma is taken
    close_next_message();
    page->save();
    const QString saved = QString::fromStdString(mv::t("ed_music_saved", {{"n", 4}}));
    const std::vector<mv::IgnoredCell> ignored{{1, mv::CatalogColumn::price, "9,5x", "Drift"}};
    EXPECT_EQ(shown_text, saved + "\n\n" + QString::fromStdString(mv::ignored_cells_note(ignored))) << lang;
    EXPECT_TRUE(shown_text.contains("9,5x")) << lang;
    const Json j = on_disk();
    EXPECT_EQ(j["entries"][0]["price"], 9.5);
    EXPECT_EQ(j["entries"][1]["price"], 10.0);  // passed over: as it was
    // Nothing passed over: the plain note.
    close_next_message();
    page->save();
    EXPECT_EQ(shown_text, saved) << lang;
  }
  mv::load_language("de");
}

// The page's boxes stand apart from the table they open over, whether or not a window
// manager frames them: a frame in the colour of their sign around the dialogs' ground.
TEST_F(EditorMusicTest, BoxesOverTheTableHaveAFrame) {
  auto page = build();
  page->setStyleSheet(mv::editor::editor_style_sheet());
  page->resize(1000, 600);
  page->show();
  struct Seen {
    QString name;
    QColor edge, ground;
  };
  std::vector<Seen> seen;
  mv::set_modal_runner([&](QDialog& box) {
    box.show();
    QCoreApplication::processEvents();
    const QImage picture = box.grab().toImage();
    seen.push_back({box.objectName(), picture.pixelColor(0, picture.height() / 2), picture.pixelColor(4, 4)});
    return int(QDialog::Rejected);
  });
  page->delete_all();  // a question
  page->save();        // a note
  ASSERT_EQ(seen.size(), 2u);
  const auto& palette = mv::editor::editor_palette();
  EXPECT_EQ(seen[0].name, "confirm_box");
  EXPECT_EQ(seen[0].edge, QColor(palette.CYAN));
  EXPECT_EQ(seen[1].name, "message_box");
  EXPECT_EQ(seen[1].edge, QColor(palette.GREEN));
  for (const Seen& s : seen) EXPECT_EQ(s.ground, QColor(mv::colors().BG2)) << s.name.toStdString();
}

TEST_F(EditorMusicTest, RefillsDropUnsavedCellEdits) {
  struct Case {
    const char* name;
    std::function<void(MusicPage&)> act;
    bool still_unsaved;  // additions and deletions stay unsaved
  } cases[] = {
      {"typing in the search", [](MusicPage& p) { p.search_field()->setText("o"); }, false},
      {"adding a track", [](MusicPage& p) { p.add_track(); }, true},
      {"deleting a row",
       [](MusicPage& p) {
         p.table()->selectRow(3);
         p.delete_selected();
       },
       true},
  };
  for (const Case& c : cases) {
    auto page = build();
    edit(*page, 0, mv::CatalogColumn::title, "Getippt");
    c.act(*page);
    EXPECT_EQ(page->catalog().at(0).title, "Morgen") << c.name;
    EXPECT_EQ(cell(*page, 0, mv::CatalogColumn::title), "Morgen") << c.name;
    EXPECT_EQ(page->has_unsaved_edits(), c.still_unsaved) << c.name;
  }
}

TEST_F(EditorMusicTest, AddingKeepsTheSearch) {
  auto page = build();
  page->search_field()->setText("void");
  page->add_track();  // "Neuer Track" by "Unknown" does not match
  EXPECT_EQ(page->search_field()->text(), "void");
  EXPECT_EQ(page->model()->rowCount(), 2);
  EXPECT_EQ(page->catalog().size(), 5u);
  page->search_field()->setText("unknown");
  EXPECT_EQ(page->model()->rowCount(), 1);
}

TEST_F(EditorMusicTest, DeletingSeveralRowsAsksFirst) {
  auto page = build();
  page->search_field()->setText("void");
  // One row goes without a question: the second shown row is the fourth entry.
  page->table()->selectRow(1);
  page->delete_selected();
  EXPECT_TRUE(asked.empty());
  ASSERT_EQ(page->catalog().size(), 3u);
  EXPECT_EQ(page->catalog().back().title, "Rauschen");

  page->search_field()->clear();
  page->table()->selectAll();
  answer(false);
  page->delete_selected();
  EXPECT_EQ(asked, (std::vector<QString>{"confirm_box"}));
  EXPECT_EQ(page->catalog().size(), 3u);
  answer(true);
  page->table()->selectAll();
  page->delete_selected();
  EXPECT_TRUE(page->catalog().empty());
}

TEST_F(EditorMusicTest, DeleteAllAsksAndChangesTheFileOnlyOnSave) {
  auto page = build();
  page->search_field()->setText("void");
  answer(false);
  page->delete_all();
  EXPECT_EQ(page->catalog().size(), 4u);
  EXPECT_FALSE(page->has_unsaved_edits());
  answer(true);
  page->delete_all();
  EXPECT_TRUE(page->catalog().empty());
  EXPECT_TRUE(page->search_field()->text().isEmpty());
  EXPECT_TRUE(page->has_unsaved_edits());
  page.reset();  // the editor closes without Save
  std::string text;
  ASSERT_TRUE(mv::read_file(mv::CATALOG_PATH(), text));
  EXPECT_EQ(text, file_text_);
}

TEST_F(EditorMusicTest, FailedSaveShowsAnErrorAndKeepsEverything) {
  auto page = build();
  page->add_random();
  edit(*page, 1, mv::CatalogColumn::price, "11.25");
  QFile::remove(QString::fromStdString(mv::CATALOG_PATH()));
  QDir().mkpath(QString::fromStdString(mv::CATALOG_PATH()));  // a folder stands where the file goes
  // The file is no longer what the page read, so the save asks first: overwrite, then the error.
  mvtest::when_shown<QMessageBox>([this](QMessageBox* box) {
    if (auto* overwrite = box->findChild<QPushButton*>("changed_overwrite")) {
      close_next_message();
      overwrite->click();
      return;
    }
    shown_text = box->text();
    box->accept();
  });
  testing::internal::CaptureStdout();
  page->save();
  testing::internal::GetCapturedStdout();
  const QString failed = QString::fromStdString(mv::t("ed_music_save_failed"));
  EXPECT_TRUE(shown_text.startsWith(failed.left(failed.indexOf("{error}")))) << shown_text.toStdString();
  EXPECT_TRUE(page->has_unsaved_edits());
  ASSERT_EQ(page->catalog().size(), 5u);
  EXPECT_EQ(cell(*page, 1, mv::CatalogColumn::price), "11.25");
}

// Another copy of the game writes the catalog (a scan) while the page holds it: the
// save asks before it writes, and each answer does what it says.
TEST_F(EditorMusicTest, ASaveAsksWhenAnotherCopyChangedTheCatalogMeanwhile) {
  struct Case {
    const char* answer;
    size_t on_disk;  // entries in the file afterwards
    size_t on_page;  // entries the page holds afterwards
    bool still_unsaved;
  };
  const Case cases[] = {
      {"changed_cancel", 6, 5, true},
      {"changed_reload", 6, 6, false},
      {"changed_overwrite", 5, 5, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    ASSERT_TRUE(mv::write_json_file(mv::CATALOG_PATH(), Json::parse(file_text_)));
    mv::forget_catalog_cache();
    auto page = build();
    page->add_track();
    Json scanned = Json::array();
    for (int i = 0; i < 6; ++i) scanned.push_back({{"title", "Scanned " + std::to_string(i)}});
    ASSERT_TRUE(mv::write_json_file(mv::CATALOG_PATH(), Json{{"entries", scanned}}));  // the other copy
    asked.clear();
    mv::set_modal_runner([this, &c](QDialog& dlg) {
      if (dlg.objectName() != "message_box") asked.push_back(dlg.objectName());  // questions, not notes
      if (auto* b = dlg.findChild<QPushButton*>(c.answer)) b->click();
      return dlg.result();
    });
    if (std::string(c.answer) == "changed_overwrite") close_next_message();
    page->save();
    mv::set_modal_runner({});
    EXPECT_EQ(asked, std::vector<QString>{"changed_box"});
    EXPECT_EQ(on_disk()["entries"].size(), c.on_disk);
    EXPECT_EQ(page->catalog().size(), c.on_page);
    EXPECT_EQ(page->has_unsaved_edits(), c.still_unsaved);
  }
  // After a save the page holds the file it wrote: the next save asks nothing.
  asked.clear();
  answer(false);
  close_next_message();
  {
    auto page = build();
    const auto questions = [this] { return std::count(asked.begin(), asked.end(), QString("changed_box")); };
    page->add_track();
    page->save();
    EXPECT_EQ(questions(), 0);
    page->add_track();
    close_next_message();
    page->save();
    EXPECT_EQ(questions(), 0);
    EXPECT_EQ(on_disk()["entries"].size(), 7u);
  }
}

}  // namespace
