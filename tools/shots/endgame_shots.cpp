// Pictures of the endgame page in German and English: goals achieved, within reach
// and locked, before and after an investment.
#include <gtest/gtest.h>

#include <QPushButton>

#include "base/lang.h"
#include "data/player.h"
#include "shot_support.h"
#include "ui/qstr.h"

namespace {

class EndgameShots : public mvtest::ShotTest {};

TEST_F(EndgameShots, GoalsInBothLanguages) {
  in_both_languages([&](mv::MorvaneApp& w, const char*, const QString& dir, const QString& tag) {
    mv::Player& p = *w.current_player();
    p.stage = 2;
    p.fans_social = 9000;
    p.money = 9500;
    p.endgame_achieved = {"club_buyout"};
    w.update_topbar();
    w.switch_tab("endgame", true);
    run_for(30);
    save_shot(&w, dir, tag + "endgame");
    click_first_enabled(&w, "eg_invest");
    run_for(30);
    save_shot(&w, dir, tag + "endgame_invested");
  });
}

}  // namespace
