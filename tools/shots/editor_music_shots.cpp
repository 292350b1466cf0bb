// Pictures of the editor's music catalog page in German and English: the whole
// catalog and a search.
#include <gtest/gtest.h>

#include <QDir>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>

#include "base/json_io.h"
#include "base/lang.h"
#include "dialogs/modal_runner.h"
#include "editor/catalog_table_model.h"
#include "editor/editor_kit.h"
#include "editor/editor_prompts.h"
#include "editor/music_page.h"
#include "shot_support.h"
#include "systems/music/catalog.h"
#include "ui/qstr.h"
#include "ui_support.h"

namespace {

// Writes a made-up catalog of 40 tracks, opens the music page on it in each language and saves
// pictures of the full table, a search and three message boxes. The boxes are caught by a modal
// runner that paints them onto a grab of the page instead of waiting for a user. The runner and
// the steps after it share the variable shot, which names the next picture and so must be set
// before each box opens.
class EditorMusicShots : public mvtest::UiTest {};

TEST_F(EditorMusicShots, BothLanguages) {
  const QString dir = mvtest::shot_folder();
  QDir().mkpath(dir);
  mv::Json entries = mv::Json::array();
  const char* artists[] = {"VOID SYSTEM", "KLANG UNIT", "Ämter & Söhne", "IRON LOOP"};
  for (int i = 0; i < 40; ++i) {
    // The values vary by row number: row 0 has 128 bpm and no label, row 1 has 129.5 and "Deep
    // Vault". hype ends at 0.9797 in row 39, still below 1.
    mv::Json e{{"title", "Track " + std::to_string(i)},
               {"artist", artists[i % 4]},
               {"style", "Dub Techno"},
               {"bpm", 128 + i % 10 + (i % 3 ? 0.5 : 0.0)},
               {"year", std::to_string(2000 + i % 26)},
               {"label", i % 2 ? "Deep Vault" : ""},
               {"hype", 0.5 + i * 0.0123},
               {"id", "0000abcd"}};
    // Every fifth row, starting with row 0, has no price key at all, so eight tracks lack one.
    if (i % 5) e["price"] = 7.99 + i;
    entries.push_back(e);
  }
  ASSERT_TRUE(mv::write_json_file(mv::CATALOG_PATH(), {{"source", "local_scan"}, {"entries", entries}}));
  for (const char* lang : {"de", "en"}) {
    mv::load_language(lang);
    mv::editor::MusicPage page;
    page.setStyleSheet(mv::editor::editor_style_sheet());
    page.resize(1360, 740);
    page.show();
    QCoreApplication::processEvents();
    page.grab().save(dir + "/" + lang + "_editor_music.png");
    page.search_field()->setText("void");
    QCoreApplication::processEvents();
    page.grab().save(dir + "/" + lang + "_editor_music_search.png");

    // The boxes drawn over the table, as a screen without a window manager shows them:
    // the note after a save that passed over a price, and the editor's own note and
    // question.
    QString shot;
    mv::set_modal_runner([&](QDialog& box) {
      box.show();
      QCoreApplication::processEvents();
      QPixmap picture = page.grab();
      const QPixmap front = box.grab();
      QPainter painter(&picture);
      painter.drawPixmap((picture.width() - front.width()) / 2, (picture.height() - front.height()) / 2, front);
      painter.end();
      picture.save(dir + "/" + lang + "_editor_" + shot + ".png");
      // Answers for the user, so the code that opened the box carries on at once.
      return int(QDialog::Accepted);
    });
    page.search_field()->clear();
    QCoreApplication::processEvents();
    // The trailing x keeps this from being a number, which gives save() a price to pass over.
    page.model()->setData(page.model()->index(1, static_cast<int>(mv::CatalogColumn::price)), "9,5x");
    shot = "music_saved_box";
    page.save();
    shot = "tell_box";
    mv::editor::tell(&page, QMessageBox::Information, mv::tq("ed_saved_title"), mv::tq("ed_theme_saved_text"));
    shot = "ask_box";
    mv::editor::ask_yes_no(&page, mv::tq("ed_theme_reset_title"), mv::tq("ed_theme_reset_text"));
    // The runner holds references to page and shot, which end with this round, so it must be
    // removed before they go.
    mv::set_modal_runner({});
  }
  mv::load_language("de");
}

}  // namespace
