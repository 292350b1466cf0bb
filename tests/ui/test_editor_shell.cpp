// The editor's window, its page stack, the field edit dialog, the style picker and the
// styles page.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>

#include "base/json_io.h"
#include "base/paths.h"
#include "data/styles.h"
#include "editor/edit_dialogs.h"
#include "editor/editor_dialog.h"
#include "editor/styles_page.h"
#include "shell_support.h"
#include "ui/qstr.h"

namespace {

using namespace mv::editor;

// A page that counts its builds, says whether it holds edits and notes when it was
// told to stop.
struct Probe {
  int builds = 0, stops = 0;
  bool unsaved = false;
};

class ProbePage : public EditorPage {
 public:
  // Counting in the constructor makes builds equal the number of times the table's factory ran for
  // this page.
  explicit ProbePage(Probe& p) : p_(p) { ++p_.builds; }
  bool has_unsaved_edits() const override { return p_.unsaved; }
  void stop_work() override { ++p_.stops; }

 private:
  // A reference into the fixture's vector, so the counts can still be read after the dialog has
  // destroyed the page. The vector must not be resized or replaced while a page is alive.
  Probe& p_;
};

// Runs the real dialog with probe pages in place of the real ones. table() pairs each real label
// key with a factory for a ProbePage, and each page writes to the probe at its own index, so a
// test reads probes[i] to learn what the dialog did with page i.
class EditorShellTest : public mvtest::ShellTest {
 protected:
  // One probe for each row of the editor's page table. table() takes its length from here and
  // indexes the real table with it, so this number must not exceed the real row count.
  std::vector<Probe> probes = std::vector<Probe>(9);
  std::vector<int> first_page_steps;  // what page 0 reports while it is built
  // The factories capture the fixture and the index, not the values, so first_page_steps and
  // probes are read when a page is built and can be set after the table is made.
  std::vector<EditorPageEntry> table() {
    std::vector<EditorPageEntry> t;
    for (size_t i = 0; i < probes.size(); ++i)
      t.push_back({editor_page_table()[i].label_key, [this, i](const Progress& progress) {
                     // The progress callback may be empty, and calling an empty std::function
                     // would throw.
                     if (progress)
                       for (int s : first_page_steps) progress(s, "rows");
                     return new ProbePage(probes[i]);
                   }});
    return t;
  }
};

TEST_F(EditorShellTest, PageTableKeepsTheMenuOrder) {
  std::vector<std::string> keys;
  for (const EditorPageEntry& e : editor_page_table()) keys.push_back(e.label_key);
  // The order is checked key by key because the other tests here address pages by bare index, such
  // as 8 for the styles page.
  EXPECT_EQ(keys, (std::vector<std::string>{"ed_tab_music", "ed_tab_dj", "ed_tab_prod", "ed_tab_sw", "ed_tab_clubs",
                                            "ed_tab_events", "ed_tab_assets", "ed_tab_theme", "ed_tab_styles"}));
  EditorDialog d(nullptr, table());
  QMenu* menu = d.page_menu();
  ASSERT_EQ(menu->actions().size(), 9);
  EXPECT_EQ(menu->actions()[8]->text(), mv::tq("ed_tab_styles"));
  // Triggering the menu action has to move both the stack's index and the button's caption, which
  // are checked separately below.
  menu->actions()[8]->trigger();
  EXPECT_EQ(d.current_index(), 8);
  EXPECT_EQ(d.page_button()->text(), QStringLiteral("▼  ") + mv::tq("ed_tab_styles"));
}

TEST_F(EditorShellTest, PagesAreBuiltOnFirstDisplayAndKept) {
  EditorDialog d(nullptr, table());
  d.open_first_page();
  EXPECT_EQ(probes[0].builds, 1);
  for (int i = 1; i < 9; ++i) EXPECT_EQ(probes[i].builds, 0);
  d.switch_to(4);
  EditorPage* clubs = d.built_page(4);
  // Held edits must neither block leaving the page nor cause a rebuild on return.
  probes[4].unsaved = true;
  d.switch_to(0);
  d.switch_to(4);
  // The second call asks for the page already shown, which must also leave the build count at 1.
  d.switch_to(4);
  EXPECT_EQ(probes[4].builds, 1);
  EXPECT_EQ(d.built_page(4), clubs);
  EXPECT_EQ(d.current_index(), 4);
}

TEST_F(EditorShellTest, LoadingWindowFollowsTheFirstPage) {
  struct Case {
    // The dialog itself adds 5 at the start and 100 at the end; the page's own steps land between
    // them unchanged.
    std::vector<int> page_steps, shown;
  };
  const Case cases[] = {
      {{}, {5, 100}},  // an empty catalog: straight from 5 to 100
      {{10, 45, 80, 94}, {5, 10, 45, 80, 94, 100}},
  };
  for (const Case& c : cases) {
    first_page_steps = c.page_steps;
    EditorDialog d(nullptr, table());
    d.open_first_page();
    EXPECT_EQ(d.loading_steps(), c.shown);
    // The loading window is gone once the page is there.
    EXPECT_TRUE(d.findChildren<LoadingWindow*>().isEmpty() || !d.findChildren<LoadingWindow*>().front()->isVisible());
  }
}

TEST_F(EditorShellTest, ClearStopsAndForgetsEveryBuiltPage) {
  EditorDialog d(nullptr, table());
  d.open_first_page();
  d.switch_to(8);
  probes[8].unsaved = true;  // the import asked before it restored
  PageStackHandle& h = d.pages();
  EXPECT_EQ(h.currentIndex(), 8);
  // Both built pages are told to stop, the hidden page 0 as well as the visible page 8, and their
  // objects are forgotten.
  h.clear();
  EXPECT_EQ(probes[0].stops, 1);
  EXPECT_EQ(probes[8].stops, 1);
  EXPECT_EQ(d.built_page(8), nullptr);
  // The index outlives the page it pointed to.
  EXPECT_EQ(h.currentIndex(), 8);
  // The index is already 8 here, so setting it must not be skipped as no change: the empty slot
  // has to be filled, which takes the builds from 1 to 2.
  h.setCurrentIndex(8);
  EXPECT_EQ(probes[8].builds, 2);
  EXPECT_EQ(probes[0].builds, 1);  // built again only when shown
  EXPECT_EQ(d.page_button()->text(), QStringLiteral("▼  ") + mv::tq("ed_tab_styles"));
}

TEST_F(EditorShellTest, ClosingWithUnsavedEditsAsksFirst) {
  struct Case {
    bool unsaved;
    QMessageBox::StandardButton answer;
    bool asked, closed;
  };
  const Case cases[] = {
      {false, QMessageBox::No, false, true},
      {true, QMessageBox::No, true, false},
      {true, QMessageBox::Yes, true, true},
  };
  for (const Case& c : cases) {
    // Fresh counters for each case, replaced while no dialog is alive because pages hold
    // references into this vector.
    probes = std::vector<Probe>(9);
    {
      EditorDialog d(nullptr, table());
      d.show();
      d.open_first_page();
      d.switch_to(5);
      probes[5].unsaved = c.unsaved;
      bool asked = false;
      // The answer has to be arranged before reject() is called, since the question comes up as a
      // result of that call.
      if (c.unsaved)
        mvtest::when_shown<QMessageBox>([&](QMessageBox* box) {
          asked = true;
          box->button(c.answer)->click();
        });
      d.reject();  // the close button, the window's close button and Escape all end here
      if (c.unsaved) run_until([&] { return asked; });
      EXPECT_EQ(asked, c.asked);
      // A No leaves the window open and a Yes closes it; without edits it closes with no question.
      EXPECT_EQ(!d.isVisible(), c.closed);
    }
    // Closing discards the pages: each ends its work.
    EXPECT_EQ(probes[0].stops, 1);
    // Checked after the inner scope has destroyed the dialog, so the case answered with No counts
    // a stop too. Exactly 1 also means that closing and then destroying does not stop a page
    // twice.
    EXPECT_EQ(probes[5].stops, 1);
  }
}

TEST_F(EditorShellTest, SecondOpeningWhileOpenIsRefused) {
  int editors = 0;
  // Registered before the outer call, because the callback has to act while that editor is open;
  // its reject() at the end closes it.
  mvtest::when_shown<EditorDialog>([&](EditorDialog* d) {
    open_ingame_editor(nullptr);  // returns at once: no editor inside the editor
    for (QWidget* w : QApplication::topLevelWidgets())
      if (qobject_cast<EditorDialog*>(w) && w->isVisible()) ++editors;
    d->reject();
  });
  open_ingame_editor(nullptr);
  EXPECT_EQ(editors, 1);
}

TEST_F(EditorShellTest, SizeFitsTheScreen) {
  struct Case {
    QSize available, minimum, initial;
  };
  const Case cases[] = {
      {{1920, 1040}, {1280, 780}, {1360, 840}},
      {{1366, 728}, {1280, 728}, {1360, 728}},  // 1366 x 768 less a task bar
      {{1024, 600}, {1024, 600}, {1024, 600}},
  };
  for (const Case& c : cases) {
    // Each side is the smaller of the wanted size and the available one. For 1366 x 728 the widths
    // 1280 and 1360 fit, while the heights 780 and 840 are both cut to 728.
    const EditorSize s = editor_size_for(c.available);
    EXPECT_EQ(s.minimum, c.minimum);
    EXPECT_EQ(s.initial, c.initial);
  }
}

// ---------------------------------------------------------------- field edit dialog

const std::vector<EditField>& every_kind() {
  // Built once and shared, one field for each input kind plus a second float with values of -1 and
  // 1 set. Tests find the fields by key, so the keys matter more than the positions.
  static const std::vector<EditField> fields = [] {
    std::vector<EditField> f(7);
    f[0] = {"name", "Name:", "lang", {}, {}, {}, {}, {}};
    f[1] = {"quality", "Q:", "float", {}, {}, {}, {}, {}};
    f[2] = {"bonus", "B:", "float", {}, -1.0, 1.0, {}, {}};
    // The trailing 100 is the value used when the row has no price.
    f[3] = {"price", "P:", "int", {}, {}, {}, {}, 100.0};
    f[4] = {"type", "", "select", {"positive", "negative", "neutral"}, {}, {}, {}, {}};
    f[5] = {"genres", "", "multiselect", {"Techno", "House"}, {}, {}, {}, {}};
    f[6] = {"id", "ID:", "str", {}, {}, {}, {}, {}};
    return f;
  }();
  return fields;
}

TEST_F(EditorShellTest, OkWritesEveryKindAndCancelLeavesTheRow) {
  // Awkward on purpose: no price, a type that is not among the options, a quality with three
  // decimals, and genres stored as text that holds a JSON array.
  const mv::Json start{{"name", "Alt"},   {"quality", 0.876},         {"bonus", -0.3},
                       {"type", "weird"}, {"genres", "[\"Techno\"]"}, {"id", " x "}};
  {
    FieldEditDialog d(nullptr, start, every_kind());
    mv::Json row = start;
    d.apply(row);  // OK without a change
    // A "lang" field reads the plain key when the row has no language keys, and writes one key for
    // each language.
    EXPECT_EQ(row["name_de"], "Alt");
    EXPECT_EQ(row["name_en"], "Alt");
    // The input holds two decimals, so 0.876 comes back as 0.88 even though nobody edited it.
    EXPECT_EQ(row["quality"], 0.88);
    EXPECT_EQ(row["bonus"], -0.3);
    EXPECT_EQ(row["price"], 100);  // missing: the field's own fallback
    // "weird" matches no option, so the first one is taken.
    EXPECT_EQ(row["type"], "positive");
    // The text form is parsed on reading and written back as a real array.
    EXPECT_EQ(row["genres"], mv::Json::array({"Techno"}));
    // Blanks around plain text are kept, unlike the style name on the styles page.
    EXPECT_EQ(row["id"], " x ");
  }
  // Every input changed, then cancelled: the row stays as it was.
  mv::Json row = start;
  mvtest::when_shown<FieldEditDialog>([](FieldEditDialog* d) {
    d->inputs("name").de->setText("Neu");
    d->inputs("quality").number->setValue(0.5);
    d->inputs("type").select->setCurrentIndex(2);
    d->set_chosen("genres", {"House"});
    d->inputs("id").text->setText("y");
    d->reject();
  });
  // edit_row opens the dialog itself, so the changes above are made from the callback while it is
  // shown. A false result goes with an untouched row.
  EXPECT_FALSE(edit_row(nullptr, row, every_kind()));
  EXPECT_EQ(row, start);
}

TEST_F(EditorShellTest, GermanTextFillsAnEmptyEnglishOne) {
  FieldEditDialog d(nullptr, mv::Json::object(), every_kind());
  const auto& in = d.inputs("name");
  in.de->setText("Kellerclub");
  // setText() does not emit editingFinished, so the test sends the signal that leaving the field
  // would give.
  emit in.de->editingFinished();
  EXPECT_EQ(in.en->text(), "Kellerclub");
  in.de->setText("Dachclub");
  emit in.de->editingFinished();
  // The English text is no longer empty, so the second German name does not replace it.
  EXPECT_EQ(in.en->text(), "Kellerclub");
}

TEST_F(EditorShellTest, MultiselectButtonPreviewsTheChoice) {
  FieldEditDialog d(nullptr, mv::Json::object(), every_kind());
  EXPECT_TRUE(d.inputs("genres").multi->text().contains(mv::tq("ed_none_chosen")));
  d.set_chosen("genres", {"A", "B", "C", "D", "E"});
  // The first three names are spelled out and the rest counted: five choices give "A, B, C" and
  // +2.
  EXPECT_EQ(d.inputs("genres").multi->text(), QStringLiteral("🎵 A, B, C +2  ▼"));
}

// ---------------------------------------------------------------- style picker

TEST_F(EditorShellTest, PickerFillsTheLastRowAndKeepsStylesWithoutButton) {
  const std::vector<std::string> all{"A", "B", "C", "D", "E", "F", "G"};
  // "Gone" is selected but missing from the list of styles, so it gets no button.
  StylePicker p(nullptr, {"Gone", "B"}, all);
  EXPECT_EQ(p.buttons().size(), 7u);
  // Rows hold three cells: seven buttons need three rows, or nine cells, which leaves two to fill.
  // Three buttons fill one row exactly and need none.
  EXPECT_EQ(p.filler_cells(), 2);
  EXPECT_TRUE(p.buttons()[1]->isChecked());
  p.buttons()[6]->click();
  p.buttons()[1]->click();
  // G was switched on and B off by the clicks. "Gone" has no button to switch it off, so it must
  // survive in the selection.
  EXPECT_EQ(p.selection(), (std::vector<std::string>{"Gone", "G"}));
  EXPECT_EQ(StylePicker(nullptr, {}, {"A", "B", "C"}).filler_cells(), 0);
}

// ---------------------------------------------------------------- styles page

TEST_F(EditorShellTest, StylesPageAddsSavesAndEntersTheTempoTable) {
  StylesPage page;
  EXPECT_FALSE(page.has_unsaved_edits());
  page.name_input()->setText(" Neo Goa ");
  page.lo_input()->setValue(150);
  // The bounds are entered the wrong way round; add() puts them in order, so the row's bpm_lo is
  // 140.
  page.hi_input()->setValue(140);
  // The blank entry and the stray spaces test the splitting at commas: "psy neo" must be found
  // later without its trailing blank.
  page.alias_input()->setText("neo goa trance, , psy neo ");
  page.add();
  ASSERT_EQ(page.rows().size(), 1u);
  EXPECT_EQ(page.rows()[0]["bpm_lo"], 140);
  EXPECT_TRUE(page.name_input()->text().isEmpty());
  // Adding also resets the form, here to a low tempo of 125.
  EXPECT_EQ(page.lo_input()->value(), 125);
  EXPECT_TRUE(page.has_unsaved_edits());
  // A typed tempo that is no whole number is refused in the cell.
  QAbstractItemModel* m = page.table()->model();
  EXPECT_FALSE(m->setData(m->index(0, 2), "nan"));
  // Column 2 is the upper tempo, so the row now runs from 140 to 155.
  EXPECT_TRUE(m->setData(m->index(0, 2), "155"));
  page.save();
  EXPECT_FALSE(page.has_unsaved_edits());
  // The lookup goes by alias and works right after save(), so saving also updates the tempo table
  // in memory.
  EXPECT_EQ(mv::style_bpm("psy neo"), std::make_optional(std::make_pair(140.0, 155.0)));
  EXPECT_EQ(page.save_button()->text(), mv::tq("ed_styles_saved", {{"n", "1"}}));
  // The saved caption is temporary, so the test waits for the usual one to return.
  EXPECT_TRUE(run_until([&] { return page.save_button()->text() == mv::tq("ed_styles_save_btn"); }));
  EXPECT_EQ(mv::read_json_file(mv::userdata_path("custom_styles.json"))[0]["bpm_hi"], 155);
}

TEST_F(EditorShellTest, StylesPageKeepsItsRowsWhenTheWriteFails) {
  StylesPage page;
  page.name_input()->setText("Kept");
  page.add();
  write_text(home() + "/plain", "x");
  // "plain" is a regular file, so no folder can exist below it and the write has to fail.
  mv::set_userdata_dir_override(home() + "/plain/userdata");
  bool warned = false;
  mvtest::when_shown<QMessageBox>([&](QMessageBox* box) {
    warned = true;
    box->accept();
  });
  page.save();
  EXPECT_TRUE(warned);
  EXPECT_EQ(page.rows().size(), 1u);
  // The rows still count as unsaved after the failure, so a later save can try again, and the
  // button must not claim success.
  EXPECT_TRUE(page.has_unsaved_edits());
  EXPECT_EQ(page.save_button()->text(), mv::tq("ed_styles_save_btn"));
}

}  // namespace
