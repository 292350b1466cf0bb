// Pictures of a 1024 x 600 screen in German and English, for looking at what a small
// screen shows: the window with a long footer message and the remix page opened by
// its key, every page of the editor, the statistics, highscore and consent dialogs,
// and every dialog the buttons test opens, each as fitted to that screen.
#include <gtest/gtest.h>

#include <QTest>

#include "base/json_io.h"
#include "base/lang.h"
#include "dialogs/dialog_kit.h"
#include "dialogs/highscore_dialog.h"
#include "dialogs/stats_dialog.h"
#include "editor/editor_dialog.h"
#include "shot_support.h"
#include "systems/career/highscores.h"
#include "systems/week/stats.h"
#include "ui/qstr.h"
#include "ui_shell/startup.h"

namespace {

class SmallScreenShots : public mvtest::ShotTest {
 protected:
  void TearDown() override {
    mv::available_area_override().reset();
    ShotTest::TearDown();
  }
  // The dialog fitted to the screen as run_modal fits it, then saved.
  static void save_fitted(QDialog* d, const QString& dir, const QString& name) {
    mv::fit_to_screen(d);
    save_shot(d, dir, name);
  }
};

TEST_F(SmallScreenShots, WindowEditorAndDialogsAt1024x600) {
  const QRect area(0, 0, 1024, 600);
  mv::available_area_override() = area;
  mv::Json entries = mv::Json::array();
  for (int i = 0; i < 8; ++i)
    entries.push_back({{"name", i % 2 ? "Nachtschicht im Kellerclub am Hafenbecke" : "Mira"},
                       {"score", 12345678 - i * 1000},
                       {"fans", 45678},
                       {"rep", 77.0},
                       {"gigs", 120},
                       {"years", 3},
                       {"date", "31.12.2026"}});
  ASSERT_TRUE(mv::write_json_file(mv::highscore_file_path(), mv::Json{{"entries", entries}}));
  in_both_languages([&](mv::MorvaneApp& w, const char*, const QString& dir, const QString& tag) {
    w.setGeometry(mv::main_window_geometry(area));
    QCoreApplication::processEvents();
    w.set_msg(mv::tq("tour_gig_conflict", {{"venue", "Tresor Berlin"}, {"week", 12}}), mv::Tone::Red);
    save_shot(&w, dir, tag + "small_tour_refusal");
    w.set_msg(mv::tq("consent_not_sent") + " " + mv::tq("consent_public"), mv::Tone::Red);
    save_shot(&w, dir, tag + "small_long_message");
    w.switch_tab("label");
    w.activateWindow();
    QTest::keyClick(&w, Qt::Key_R);
    save_shot(&w, dir, tag + "small_remix_key");

    mv::GameState& gs = *w.gs();
    for (int i = 0; i < 30; ++i) mv::record_week(gs);
    mv::StatsDialog stats(gs, *w.current_player(), &w);
    save_fitted(&stats, dir, tag + "small_statistics");
    mv::HighscoreContext hs;
    hs.window = &w;
    hs.top_list_wait_ms = 0;
    mv::HighscoreDialog highscores(hs);
    save_fitted(&highscores, dir, tag + "small_highscores");
    mv::ConsentDialog consent(hs, &w);
    save_fitted(&consent, dir, tag + "small_consent");
    hs.server.api_url = "https://scores.example.org/wp-json/morvane-game/v1/highscore";
    mv::ConsentDialog consent_server(hs, &w);
    save_fitted(&consent_server, dir, tag + "small_consent_server");

    mv::editor::EditorDialog ed(&w);
    ed.fit_to(area, QMargins(4, 36, 4, 4));
    ed.show();
    ed.open_first_page();
    for (int i = 0; i < static_cast<int>(mv::editor::editor_page_table().size()); ++i) {
      ed.switch_to(i);
      save_shot(&ed, dir, tag + QString("small_editor_%1").arg(i));
    }
    ed.done(0);
  });
}

}  // namespace
