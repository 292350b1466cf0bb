// Pictures of the label page for looking at them: each section with offers, pending
// demos, rejections and a running contract, and the question before a penalty, in
// German and English.
#include <gtest/gtest.h>

#include <QMessageBox>
#include <QPushButton>

#include "base/lang.h"
#include "data/player.h"
#include "dialogs/modal_runner.h"
#include "shot_support.h"
#include "systems/career/label/label_contract.h"
#include "systems/career/label/own_label.h"
#include "systems/music/production_actions.h"
#include "ui/qstr.h"
#include "ui/ui_timing.h"

namespace {

// Walks the label page of a game window through its states in each language and saves seven
// pictures per pass. furnish() first gives the player money, tracks and demos; the test then
// changes that same player step by step, adding a contract, a subscription and an own label, and
// switches to the section again before each page picture. The steps build on one another, so what
// is set for one picture still holds in the later ones.
class LabelShots : public mvtest::ShotTest {};

void furnish(mv::GameState& gs, mv::Player& p) {
  p.money = 4321;
  p.stage = 1;
  for (int i = 0; i < 3; ++i) {
    p.tracks.push_back(
        std::make_unique<mv::Track>("Kellerlicht 00" + std::to_string(i), "Techno", 0.3 + 0.2 * i, p.name, 1));
    p.tracks.back()->hype = 0.2 + 0.1 * i;
  }
  // The order counts, because the loop below picks the second offer and the first rejection by
  // their index.
  const struct {
    const char* label;
    const char* status;
  } demos[] = {{"indie_mid", "offer"},     {"indie_big", "offer"},      {"indie_small", "pending"},
               {"major_small", "pending"}, {"indie_small", "rejected"}, {"indie_big", "rejected"}};
  int i = 0;
  for (const auto& k : demos) {
    mv::LabelDemo d;
    d.label_id = k.label;
    // The result is dereferenced at once, so each id in the table has to be one that find_label
    // knows.
    d.label_name = mv::find_label(k.label)->name;
    // The remainder keeps the title among the three tracks made above: demo 4 names "Kellerlicht
    // 001".
    d.track_title = "Kellerlicht 00" + std::to_string(i % 3);
    d.status = k.status;
    d.submitted_week = gs.current_week - 2;
    d.response_week = gs.current_week + i % 3;
    d.advance = 6000 + 1500 * i;
    if (i == 1) d.player_royalty = 0.35;
    // Demo 4 gets a cooldown five weeks ahead, demo 5 one that ends with the current week.
    if (std::string(k.status) == "rejected") d.cooldown_until = gs.current_week + (i == 4 ? 5 : 0);
    p.label_demos.push_back(d);
    ++i;
  }
}

TEST_F(LabelShots, SectionsInBothLanguages) {
  mv::set_ui_time_scale(0);
  in_both_languages([&](mv::MorvaneApp& w, const char* lang, const QString& dir, const QString&) {
    mv::Player& p = *w.current_player();
    furnish(*w.gs(), p);
    w.update_topbar();
    const QString tag = QString("label_") + lang + "_";
    w.switch_tab("label", true);
    run_for(30);
    save_shot(&w, dir, tag + "1_distributor");
    w.switch_tab("label", true, std::string("demo"));
    run_for(30);
    save_shot(&w, dir, tag + "2_demo");

    mv::LabelContract c = mv::make_label_contract("indie_big", p.name, w.gs()->current_week);
    c.advance = 12000;
    // Leaves 4600 of the 12000 advance still to be recouped.
    c.advance_recouped = 7400;
    c.weeks_active = 9;
    p.label_contract = c;
    w.switch_tab("label", true, std::string("contract"));
    run_for(30);
    save_shot(&w, dir, tag + "3_contract");
    // Must be in place before the click on contract_terminate below. It answers the question with
    // no, so the contract stays for the pictures that follow.
    mv::set_modal_runner([&](QDialog& d) {
      save_shot(&d, dir, tag + "4_penalty_question");
      if (auto* no = d.findChild<QPushButton*>("confirm_no")) no->click();
      return d.result();
    });
    p.money = 20000;  // enough for the penalty, so the question is asked
    w.switch_tab("label", true, std::string("contract"));
    run_for(30);
    if (auto* end = w.findChild<QPushButton*>("contract_terminate")) end->click();
    // The runner refers to this pass's window and tag, so it is taken out before they go.
    mv::set_modal_runner({});
    p.distributor = "distrokid";
    w.switch_tab("label", true, std::string("distributor"));
    run_for(30);
    save_shot(&w, dir, tag + "5_subscribed");

    // The own label: the founding form, then a running label with tapes and artists.
    w.switch_tab("label", true, std::string("own_label"));
    run_for(30);
    save_shot(&w, dir, tag + "6_own_label_form");
    mv::OwnLabel own = mv::make_own_label("KELLER RECORDS", "Techno", p, w.gs()->current_week);
    for (size_t i = 0; i < 3; ++i)
      own.demo_tapes.push_back(mv::make_demo_tape(mv::DEMO_ARTISTS()[i], "Techno", w.gs()->current_week));
    p.own_label = own;
    w.switch_tab("label", true, std::string("own_label"));
    run_for(30);
    save_shot(&w, dir, tag + "7_own_label");
  });
}

}  // namespace
