// Pictures of the studio for looking at them: the production page in the window and
// every phase of one studio session, in German and English.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QStackedWidget>

#include "base/lang.h"
#include "base/rng.h"
#include "data/player.h"
#include "dialogs/modal_runner.h"
#include "pages/production/studio_dialog.h"
#include "shot_support.h"
#include "systems/music/charts.h"
#include "systems/music/production.h"
#include "systems/music/production_actions.h"
#include "ui/qstr.h"

namespace {

// Pictures the studio page, then plays one whole production session by script and pictures the
// page again. The session runs through the game's own entry point; the modal runner set before it
// receives the dialogs, steps the studio through its phases and hands back the result. Each step
// waits for the phase it needs, so the order of calls follows the dialog's own.
class ProductionShots : public mvtest::ShotTest {};

TEST_F(ProductionShots, StudioInBothLanguages) {
  mv::set_ui_time_scale(0);
  in_both_languages([&](mv::MorvaneApp& w, const char*, const QString& dir, const QString& tag) {
    mv::Player& p = *w.current_player();
    p.software = {"pirated_daw", "ableton_intro"};
    p.prod_equipment = {"synth", "monitors"};
    p.skill_production = 42;
    p.distributor = "distrokid";
    p.money = 1500;
    for (int i = 0; i < 3; ++i) {
      p.tracks.push_back(
          std::make_unique<mv::Track>("Kellerlicht 00" + std::to_string(i), "Techno", 0.45 + 0.2 * i, p.name, 1));
      // The first two tracks are released and the third stays unreleased, so the page has both
      // kinds.
      if (i < 2) mv::release_own_track(*w.gs(), p, *p.tracks.back());
    }
    p.tracks[0]->streams = 12345;
    w.switch_tab("produktion", true);
    run_for(50);
    save_shot(&w, dir, tag + "page");

    const mv::PageContext ctx{*w.gs(), p, w};
    mv::set_modal_runner([&](QDialog& d) {
      auto* s = qobject_cast<mv::StudioDialog*>(&d);
      // Any dialog other than the studio is pictured and accepted, so the session can go on.
      if (!s) {
        d.show();
        save_shot(&d, dir, tag + "incident");
        d.accept();
        return d.result();
      }
      s->show();
      save_shot(s, dir, tag + "0_start");
      s->press_action();
      s->set_beat_value(52);
      s->click_beat();
      save_shot(s, dir, tag + "1_beat");
      // Two more hits, at 40 and then 70, follow the one at 52 before the wait for phase 2.
      for (int i = 0; i < 2; ++i) {
        run_for(5);
        s->set_beat_value(i ? 70 : 40);
        s->click_beat();
      }
      run_until([s] { return s->phase() == 2; });
      s->press_action();
      save_shot(s, dir, tag + "2_melody");
      // The note buttons are disabled at first; notes are pressed only once they are enabled.
      run_until([s] { return s->note_btns.front()->isEnabled(); });
      // Stops one note short for the picture; the last note is then "A", whatever the sequence
      // asks for.
      for (size_t i = 0; i + 1 < s->sequence().size(); ++i) s->press_note(s->sequence()[i]);
      save_shot(s, dir, tag + "2_melody_input");
      s->press_note("A");
      run_until([s] { return s->phase() == 3; });
      // Sets each of the four bands 3 above its target, so a target of 50 gives 53.
      for (size_t i = 0; i < 4; ++i) s->set_band_value(i, s->bands()[i].target + 3);
      save_shot(s, dir, tag + "3_mixing");
      s->press_action();
      run_until([s] { return s->phase() == 4; });
      s->select_decision(2, 1);
      save_shot(s, dir, tag + "4_decisions");
      s->press_action();
      s->name_edit->setText("Nachtbus");
      save_shot(s, dir, tag + "5_finished");
      s->press_action();
      return s->result();
    });
    run_production_session(ctx);
    run_for(50);
    save_shot(&w, dir, tag + "page_after");
    mv::set_modal_runner({});
  });
}

}  // namespace
