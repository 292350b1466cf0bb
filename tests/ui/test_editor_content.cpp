// The editor's gear, software, clubs and random-events pages as the player uses them.
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <memory>

#include "base/json_io.h"
#include "base/paths.h"
#include "dialogs/modal_runner.h"
#include "editor/editor_pages.h"
#include "systems/editor/editor_content.h"
#include "ui/qstr.h"
#include "ui_support.h"

using namespace mv;
using namespace mv::editor;

namespace {

class EditorContentPages : public mvtest::UiTest {
 protected:
  static QTableView* table(QWidget* page) { return page->findChild<QTableView*>("ed_custom_table"); }
  static QAbstractItemModel* model(QWidget* page) { return table(page)->model(); }
  static void click(QWidget* page, const char* name) { page->findChild<QPushButton*>(name)->click(); }
  static QString cell(QWidget* page, int row, int col) {
    return model(page)->data(model(page)->index(row, col), Qt::DisplayRole).toString();
  }
  static Json file(const char* name) { return read_json_file(userdata_path(name), Json()); }
  void put(const char* name, const std::string& text) { write_text(userdata_path(name), text); }

  // Clicks `name` and answers the message box it opens with `answer`; its text.
  static QString click_and_answer(QWidget* page, const char* name,
                                  QMessageBox::StandardButton answer = QMessageBox::Ok) {
    auto text = std::make_shared<QString>();
    mvtest::when_shown<QMessageBox>([text, answer](QMessageBox* box) {
      *text = box->text();
      if (QAbstractButton* b = box->button(answer))
        b->click();
      else
        box->reject();
    });
    click(page, name);
    return *text;
  }
};

}  // namespace

TEST_F(EditorContentPages, GearPageEditsItsCategoryAndKeepsTheOtherOnSave) {
  put(EQUIPMENT_FILE, R"([{"id":"p1","name":"Prod","cat":"prod","price":5},
                          {"id":"d1","name":"Deck","cat":"dj"}])");
  std::unique_ptr<EditorPage> page(equipment_page("dj"));
  ASSERT_EQ(model(page.get())->rowCount(), 1);
  EXPECT_EQ(cell(page.get(), 0, 0), "d1");
  // A missing price shows 0 and is not written as one.
  EXPECT_EQ(cell(page.get(), 0, 2), "0");
  EXPECT_FALSE(page->has_unsaved_edits());

  click(page.get(), "ed_btn_new");
  ASSERT_EQ(model(page.get())->rowCount(), 2);
  EXPECT_EQ(cell(page.get(), 1, 0), "custom_dj_2");
  EXPECT_TRUE(page->has_unsaved_edits());
  auto* m = model(page.get());
  for (const char* bad : {"nan", "inf", "abc"}) EXPECT_FALSE(m->setData(m->index(1, 3), bad)) << bad;
  EXPECT_TRUE(m->setData(m->index(1, 3), "0,875"));
  EXPECT_EQ(cell(page.get(), 1, 3), "0.875");

  EXPECT_EQ(click_and_answer(page.get(), "ed_btn_save"), "2 Einträge für DJ-Equipment gespeichert.");
  EXPECT_FALSE(page->has_unsaved_edits());
  const Json saved = file(EQUIPMENT_FILE);
  ASSERT_EQ(saved.size(), 3u);
  EXPECT_EQ(saved[0]["id"], "p1");
  EXPECT_FALSE(saved[1].contains("price"));
  EXPECT_DOUBLE_EQ(saved[2]["quality"].get<double>(), 0.875);
}

TEST_F(EditorContentPages, DeletingSeveralRowsAsksFirst) {
  std::unique_ptr<EditorPage> page(software_page());
  for (int i = 0; i < 3; ++i) click(page.get(), "ed_btn_new");
  auto* view = table(page.get());
  view->selectRow(0);
  view->selectionModel()->select(model(page.get())->index(2, 0),
                                 QItemSelectionModel::Select | QItemSelectionModel::Rows);
  click_and_answer(page.get(), "ed_btn_del", QMessageBox::No);
  EXPECT_EQ(model(page.get())->rowCount(), 3);
  EXPECT_FALSE(click_and_answer(page.get(), "ed_btn_del", QMessageBox::Yes).isEmpty());
  ASSERT_EQ(model(page.get())->rowCount(), 1);
  EXPECT_EQ(cell(page.get(), 0, 0), "custom_sw_2");
  // One row goes without a question.
  view->selectRow(0);
  click(page.get(), "ed_btn_del");
  EXPECT_EQ(model(page.get())->rowCount(), 0);
}

TEST_F(EditorContentPages, UnreadableListShowsWhyAndIsNotOverwritten) {
  const std::string broken = R"([{"id": "mein_event", "text": "Halb)";
  put(EVENTS_FILE, broken);
  std::unique_ptr<EditorPage> page(events_page());
  bool warned = false;
  for (QLabel* l : page->findChildren<QLabel*>()) warned |= l->text().contains(EVENTS_FILE);
  EXPECT_TRUE(warned);
  click(page.get(), "ed_btn_new");
  EXPECT_TRUE(click_and_answer(page.get(), "ed_btn_save").contains(EVENTS_FILE));
  EXPECT_TRUE(page->has_unsaved_edits());
  EXPECT_EQ(model(page.get())->rowCount(), 1);
  QFile f(QString::fromStdString(userdata_path(EVENTS_FILE)));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll().toStdString(), broken);
}

TEST_F(EditorContentPages, EventCellsUpdateTheSummaryAndRefuseOtherTypes) {
  std::unique_ptr<EditorPage> page(events_page());
  click(page.get(), "ed_btn_new");
  auto* m = model(page.get());
  EXPECT_EQ(cell(page.get(), 0, 4), "–");
  EXPECT_FALSE(m->setData(m->index(0, 2), "awful"));
  EXPECT_TRUE(m->setData(m->index(0, 2), "bad"));
  EXPECT_FALSE(m->setData(m->index(0, 4), "+5€"));
  EXPECT_TRUE(m->setData(m->index(0, 3), "0.004"));
  EXPECT_EQ(cell(page.get(), 0, 3), "0.004");
  click_and_answer(page.get(), "ed_btn_save");
  const Json saved = file(EVENTS_FILE);
  EXPECT_EQ(saved[0]["type"], "bad");
  EXPECT_DOUBLE_EQ(saved[0]["prob"].get<double>(), 0.004);
}

TEST_F(EditorContentPages, ClubFormAddsReplacesAndSaves) {
  std::unique_ptr<EditorPage> page(clubs_page());
  QLineEdit *id = nullptr, *name = nullptr;
  QSpinBox* fee = nullptr;
  for (auto* e : page->findChildren<QLineEdit*>("ed_club_input")) {
    if (e->property("field") == "id") id = e;
    if (e->property("field") == "name") name = e;
  }
  for (auto* s : page->findChildren<QSpinBox*>("ed_club_input"))
    if (s->property("field") == "fee") fee = s;
  ASSERT_TRUE(id && name && fee);

  // No id: a warning, and the form keeps what was typed.
  name->setText("Eule");
  EXPECT_EQ(click_and_answer(page.get(), "ed_btn_add"), tq("ed_dlg_club_id_req"));
  EXPECT_EQ(name->text(), "Eule");
  EXPECT_FALSE(page->has_unsaved_edits());

  id->setText("  Night Owl ");
  fee->setValue(350);
  click(page.get(), "ed_btn_add");
  EXPECT_TRUE(id->text().isEmpty());
  id->setText("night owl");
  click(page.get(), "ed_btn_add");
  ASSERT_EQ(model(page.get())->rowCount(), 1);
  EXPECT_EQ(cell(page.get(), 0, 1), "night_owl");
  EXPECT_EQ(cell(page.get(), 0, 2), "My Club");
  EXPECT_EQ(page->findChild<QLabel*>("ed_clubs_info")->text(), tq("ed_clubs_info", {{"n", 1}}));

  EXPECT_EQ(click_and_answer(page.get(), "ed_btn_save"), tq("ed_clubs_saved", {{"n", 1}}));
  const Json saved = file(CLUBS_FILE);
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_EQ(saved[0]["max_fee"], 525);
  EXPECT_EQ(saved[0]["_custom"], true);
}

// Another copy of the game writes the list while a page holds it: the save asks first,
// and each answer does what it says.
TEST_F(EditorContentPages, ASaveAsksWhenAnotherCopyChangedTheFileMeanwhile) {
  struct Case {
    const char* answer;
    size_t on_disk;
    int on_page;
    bool still_unsaved;
  };
  const Case cases[] = {
      {"changed_cancel", 3, 2, true},
      {"changed_reload", 3, 3, false},
      {"changed_overwrite", 2, 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    put(SOFTWARE_FILE, R"([{"id": "sw_a", "name": "A"}])");
    std::unique_ptr<EditorPage> page(software_page());
    click(page.get(), "ed_btn_new");
    ASSERT_TRUE(write_json_file(userdata_path(SOFTWARE_FILE),
                                Json::parse(R"([{"id": "x1"}, {"id": "x2"}, {"id": "x3"}])")));  // the other copy
    std::vector<QString> asked;
    mv::set_modal_runner([&asked, &c](QDialog& dlg) {
      if (dlg.objectName() != "message_box") asked.push_back(dlg.objectName());  // questions, not notes
      if (auto* b = dlg.findChild<QPushButton*>(c.answer)) b->click();
      return dlg.result();
    });
    click(page.get(), "ed_btn_save");  // the runner answers the note of the save as well
    mv::set_modal_runner({});
    EXPECT_EQ(asked, std::vector<QString>{"changed_box"});
    EXPECT_EQ(file(SOFTWARE_FILE).size(), c.on_disk);
    EXPECT_EQ(model(page.get())->rowCount(), c.on_page);
    EXPECT_EQ(page->has_unsaved_edits(), c.still_unsaved);
  }

  // The two gear pages share one file: a save of one is no change for the other.
  put(EQUIPMENT_FILE, R"([{"id":"p1","name":"Prod","cat":"prod"}, {"id":"d1","name":"Deck","cat":"dj"}])");
  std::unique_ptr<EditorPage> dj(equipment_page("dj"));
  std::unique_ptr<EditorPage> prod(equipment_page("prod"));
  std::vector<QString> asked;
  mv::set_modal_runner([&asked](QDialog& dlg) {
    if (dlg.objectName() != "message_box") asked.push_back(dlg.objectName());  // questions, not notes
    return int(QDialog::Rejected);
  });
  click(dj.get(), "ed_btn_new");
  click(dj.get(), "ed_btn_save");
  click(prod.get(), "ed_btn_new");
  click(prod.get(), "ed_btn_save");
  mv::set_modal_runner({});
  EXPECT_TRUE(asked.empty());
  EXPECT_EQ(file(EQUIPMENT_FILE).size(), 4u);
}

// One run of the widget tests is one process: what a test leaves waiting for a box
// (an answer the runner gave before any box showed, the runner itself) ends with it,
// and the next test sees and answers its own boxes.
TEST_F(EditorContentPages, WhatATestLeavesWaitingEndsWithIt) {
  std::unique_ptr<EditorPage> page(software_page());
  mv::set_modal_runner([](QDialog& dlg) { return dlg.result(); });  // answers without showing
  click(page.get(), "ed_btn_new");
  EXPECT_TRUE(click_and_answer(page.get(), "ed_btn_save").isEmpty());  // no box showed
  page.reset();

  // The test ends and the next one begins, as the test program does between them.
  TearDown();
  SetUp();

  std::unique_ptr<EditorPage> next(software_page());
  click(next.get(), "ed_btn_new");
  EXPECT_EQ(click_and_answer(next.get(), "ed_btn_save"), tq("ed_sw_saved", {{"n", 1}}));
  EXPECT_FALSE(next->has_unsaved_edits());
}
