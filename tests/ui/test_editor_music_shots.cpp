// Pictures of the editor's music catalog page in German and English: the whole
// catalog and a search. Runs only when MORVANE_SHOTS_DIR names a folder.
#include <gtest/gtest.h>

#include <QDir>
#include <QLineEdit>
#include <QPixmap>

#include "base/json_io.h"
#include "base/lang.h"
#include "editor/editor_kit.h"
#include "editor/music_page.h"
#include "systems/music/catalog.h"
#include "ui_support.h"

namespace {

// Writes an invented catalog of forty tracks once, then builds a fresh page for each language and
// grabs it twice, before and after a search. The only thing asserted is that the catalog was
// written; the pictures are there to be looked at.
class EditorMusicShots : public mvtest::UiTest {};

TEST_F(EditorMusicShots, BothLanguages) {
  const QString dir = qEnvironmentVariable("MORVANE_SHOTS_DIR");
  if (dir.isEmpty()) GTEST_SKIP() << "MORVANE_SHOTS_DIR is not set";
  QDir().mkpath(dir);
  mv::Json entries = mv::Json::array();
  const char* artists[] = {"VOID SYSTEM", "KLANG UNIT", "Ämter & Söhne", "IRON LOOP"};
  for (int i = 0; i < 40; ++i) {
    // The rows vary on purpose: umlauts and an ampersand in an artist, labels that are empty for
    // even i, and half tempos, so i = 1 gives 129.5 and i = 3 gives 131.0.
    mv::Json e{{"title", "Track " + std::to_string(i)},
               {"artist", artists[i % 4]},
               {"style", "Dub Techno"},
               {"bpm", 128 + i % 10 + (i % 3 ? 0.5 : 0.0)},
               {"year", std::to_string(2000 + i % 26)},
               {"label", i % 2 ? "Deep Vault" : ""},
               {"hype", 0.5 + i * 0.0123},
               {"id", "0000abcd"}};
    // Rows 0, 5, 10 and so on carry no price key at all.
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
  }
  mv::load_language("de");
}

}  // namespace
