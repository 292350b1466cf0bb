// Pictures of the editor's gear, software, clubs and random-events pages in German and
// English, with a few rows of the player's own.
#include <gtest/gtest.h>

#include <QDir>
#include <QPixmap>
#include <memory>

#include "base/lang.h"
#include "base/paths.h"
#include "editor/editor_pages.h"
#include "shot_support.h"
#include "systems/editor/editor_content.h"
#include "ui_support.h"

using namespace mv;

// Writes four small JSON files of custom content into the user data folder, then builds each
// editor page from a table of factories and saves a picture per language. Five pages in two
// languages give ten pictures. The files come first, so they are in place whenever a page is
// built. A page is built anew after each language change rather than reused.
class EditorContentShots : public mvtest::UiTest {};

TEST_F(EditorContentShots, Pages) {
  const QString dir = mvtest::shot_folder();
  QDir().mkpath(dir);
  write_text(userdata_path(EQUIPMENT_FILE), R"([
    {"id":"ctrl_mid","name":"MEIN MIXER","cat":"dj","price":799,"quality":0.72,"desc":"Eigener Mixer"},
    {"id":"custom_dj_2","name":"Turntable X","cat":"dj","price":450,"quality":0.004}])");
  write_text(userdata_path(SOFTWARE_FILE),
             R"([{"id":"custom_sw_1","name":"Billig-DAW","monthly":0,"onetime":9,"prod_quality":-0.3,
                 "dj_quality":0,"crash_risk":0.2,"desc":"Stürzt oft ab"}])");
  // The second club names a city that is not on the map and leaves out most fields, so the page is
  // also drawn with an incomplete row.
  write_text(userdata_path(CLUBS_FILE), R"([
    {"city_id":"berlin","id":"night_owl","name":"Night Owl","capacity":400,"min_rep":30,"min_stage":1,
     "base_fee":350,"max_fee":525,"fee_base":350,"desc":"Keller","styles":["Techno","House","Minimal","Goa"]},
    {"city_id":"atlantis","id":"deep","name":"Deep","desc":"Stadt nicht auf der Karte"}])");
  write_text(userdata_path(EVENTS_FILE), R"([
    {"id":"custom_event_1","text":"Ein Fan schenkt dir Platten","type":"good","prob":0.03,"money":250,
     "fans":0,"reputation":-2},
    {"id":"custom_event_2","text":"Stromausfall","type":"bad","prob":0.004,"money":-100}])");
  // The name goes into the picture's file name. build returns a new page on each call, and the
  // caller owns it.
  struct Shot {
    const char* name;
    std::function<editor::EditorPage*()> build;
  };
  const Shot shots[] = {
      {"dj", [] { return editor::equipment_page("dj"); }}, {"prod", [] { return editor::equipment_page("prod"); }},
      {"sw", [] { return editor::software_page(); }},      {"clubs", [] { return editor::clubs_page(); }},
      {"events", [] { return editor::events_page(); }},
  };
  for (const char* lang : {"de", "en"}) {
    load_language(lang);
    for (const auto& s : shots) {
      std::unique_ptr<editor::EditorPage> page(s.build());
      page->setStyleSheet(editor::editor_style_sheet());
      page->resize(1200, 720);
      page->show();
      // Pending layout and paint events have to run before the page is grabbed.
      QApplication::processEvents();
      const QString file = QString("%1/editor_%2_%3.png").arg(dir, s.name, lang);
      // For clubs in English this gives editor_clubs_en.png. A failed save is reported without
      // stopping the remaining pictures.
      EXPECT_TRUE(page->grab().save(file)) << file.toStdString();
    }
  }
}
