// Pictures of the window's own dialogs for looking at them, in German and English: the
// week's popups (burnout, crisis, a new stage), the end of a game in its three forms,
// a new game, loading and saving under way, leaving, welcome back, the credits and the
// catalog hint.
#include <gtest/gtest.h>

#include "app/shell/catalog_hint.h"
#include "data/player.h"
#include "dialogs/burnout_dialog.h"
#include "dialogs/credits_dialog.h"
#include "dialogs/crisis_dialog.h"
#include "dialogs/game_dialogs.h"
#include "dialogs/game_over_dialog.h"
#include "dialogs/stage_up_dialog.h"
#include "shell_support.h"
#include "shot_support.h"
#include "systems/common/week_records.h"
#include "systems/game_state.h"
#include "ui/palette.h"

namespace {

// Builds each dialog directly from prepared game data and saves a picture of it, once per
// language. The callback gets the window, folder and file tag from in_both_languages, changes the
// current player and game state, and hands them to the dialogs. All dialogs share that one state,
// so the order of the changes decides what a picture shows. The dialogs are locals with the window
// as parent and live until the callback returns.
class DialogShots : public mvtest::ShotTest {};

TEST_F(DialogShots, WindowDialogsInBothLanguages) {
  in_both_languages([](mv::MorvaneApp& w, const char*, const QString& dir, const QString& tag) {
    mv::GameState& gs = *w.gs();
    mv::Player& p = *w.current_player();
    p.money = -1234.5;
    p.reputation = 37;
    p.fans_social = 4321;
    p.gigs_played = 17;

    mv::BurnoutDialog burnout(p, &w);
    save_shot(&burnout, dir, tag + "burnout");
    mv::CrisisDialog crisis(p, &w);
    save_shot(&crisis, dir, tag + "crisis");
    // The promotion is filled in by hand, so the player's own stage stays as it was for the
    // dialogs that follow.
    mv::StageUp up;
    up.old_stage = 1;
    up.new_stage = 2;
    up.name = "Club Resident";
    up.desc = "Die Clubs der Stadt kennen deinen Namen.";
    up.color = mv::builtin_palette().CYAN.toStdString();
    mv::StageUpDialog stage_up(mv::stage_up_view(up), &w);
    save_shot(&stage_up, dir, tag + "stage_up");

    // Neither winner nor bankrupt player has been set here yet, so this view must come before the
    // two below.
    mv::GameOverDialog plain(mv::game_over_view(gs), &w);
    save_shot(&plain, dir, tag + "game_over_plain");
    gs.winner = &p;
    mv::GameOverDialog won(mv::game_over_view(gs), &w);
    save_shot(&won, dir, tag + "game_over_won");
    // Cleared before the next view is built, so that the bankrupt ending does not also carry a
    // winner.
    gs.winner = nullptr;
    gs._bankrupt_player = p.name;
    mv::GameOverDialog bankrupt(mv::game_over_view(gs), &w);
    save_shot(&bankrupt, dir, tag + "game_over_bankrupt");
    // The recap further down reads the same game state, so the staged ending is taken back first.
    gs._bankrupt_player.reset();

    mv::SetupDialog setup(&w);
    save_shot(&setup, dir, tag + "setup");
    mv::ProgressDialog loading(mv::ProgressDialog::Kind::Load, "Abend", &w);
    loading.report(40, "Lese Spieler ...");
    save_shot(&loading, dir, tag + "progress_load");
    mv::ProgressDialog starting(mv::ProgressDialog::Kind::NewGame, QString(), &w);
    starting.report(70, "Baue Welt ...");
    save_shot(&starting, dir, tag + "progress_new");
    mv::ExitDialog leave(&w, mv::ExitDialog::Kind::ToMenu);
    save_shot(&leave, dir, tag + "exit_menu");
    mv::ExitDialog quit(&w, mv::ExitDialog::Kind::Quit);
    save_shot(&quit, dir, tag + "exit_quit");
    mv::RecapDialog recap(p, gs, &w);
    save_shot(&recap, dir, tag + "recap");
    mv::CreditsDialog credits(&w);
    save_shot(&credits, dir, tag + "credits");
    mv::CatalogHintDialog hint(&w);
    save_shot(&hint, dir, tag + "catalog_hint");
  });
}

}  // namespace
