// Pictures of the editor's window with its page menu, the styles page, the field edit
// dialog and the style picker, in German and English.
#include <gtest/gtest.h>

#include <QMenu>
#include <QPushButton>

#include "base/json_io.h"
#include "base/lang.h"
#include "base/paths.h"
#include "data/tables.h"
#include "editor/edit_dialogs.h"
#include "editor/editor_dialog.h"
#include "shot_support.h"
#include "ui/qstr.h"

namespace {

using namespace mv::editor;

// Saves pictures of the editor window and its smaller dialogs in each language. A custom styles
// file is written first, so it exists before any dialog is built. Each round then has two blocks:
// one opens the real window, goes to the styles page and pops up its menu, the other feeds a field
// dialog with made-up data and shows the style picker. The blocks end the window's life before the
// second group is built.
class EditorShellShots : public mvtest::ShotTest {};

TEST_F(EditorShellShots, ShellDialogsAndStylesPage) {
  const QString dir = shots_dir();
  // The two entries cover both shapes: an object with tempo range and aliases, and a bare name.
  write_text(mv::userdata_path("custom_styles.json"),
             R"([{"name": "Goa", "bpm_lo": 140, "bpm_hi": 150, "aliases": "goa trance, psy goa"}, "Hardgroove"])");
  for (const char* lang : {"de", "en"}) {
    mv::load_language(lang);
    const QString tag = QString(lang) + "_editor_";
    {
      EditorDialog d(nullptr);
      d.resize(1360, 840);
      d.show();
      d.open_first_page();
      d.switch_to(8);
      save_shot(&d, dir, tag + "styles");
      QMenu* menu = d.page_menu();
      // popup() returns at once, while exec() would wait for a choice and hold up the test. The
      // point is the lower left corner of the button, in screen coordinates.
      menu->popup(d.page_button()->mapToGlobal(QPoint(0, d.page_button()->height())));
      save_shot(menu, dir, tag + "menu");
      menu->hide();
    }
    {
      // The size must match the indexes used below, so another field needs a larger count here.
      std::vector<EditField> f(7);
      f[0] = {"name", mv::tq("ed_field_name_de"), "lang", {}, {}, {}, {}, {}};
      f[1] = {"quality", mv::tq("ed_field_quality"), "float", {}, {}, {}, {}, {}};
      f[2] = {"prob", mv::tq("ed_field_prob"), "float", {}, 0.0, 1.0, 3, {}};
      f[3] = {"price", mv::tq("ed_field_price"), "int", {}, {}, {}, {}, {}};
      f[4] = {"rep", mv::tq("ed_field_rep"), "sint", {}, {}, {}, {}, {}};
      f[5] = {"type", "type", "select", {"positive", "negative", "neutral"}, {}, {}, {}, {}};
      f[6] = {"genre_bonus", "genre_bonus", "multiselect", mv::GENRES(), {}, {}, {}, {}};
      // Each key matches the first entry of a field above, so every field has a value to show.
      const mv::Json row{{"name", "Kellerclub"},
                         {"quality", 0.876},
                         {"prob", 0.004},
                         {"price", 350},
                         {"rep", -2},
                         {"type", "negative"},
                         {"genre_bonus", {"Techno", "House", "Minimal", "Acid"}}};
      FieldEditDialog d(nullptr, row, f);
      save_shot(&d, dir, tag + "field_dialog");
      StylePicker p(nullptr, {"Techno", "House"}, mv::GENRES());
      p.resize(560, 480);
      save_shot(&p, dir, tag + "style_picker");
    }
  }
  mv::load_language("de");
}

}  // namespace
