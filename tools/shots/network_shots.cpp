// Pictures of the network page in German and English: known contacts in the three
// colours of their relationship and contacts to meet, before and after a meeting.
#include <gtest/gtest.h>

#include <QPushButton>

#include "base/lang.h"
#include "data/player.h"
#include "shot_support.h"
#include "systems/career/network.h"
#include "ui/qstr.h"

namespace {

class NetworkShots : public mvtest::ShotTest {};

TEST_F(NetworkShots, ContactsInBothLanguages) {
  in_both_languages([&](mv::MorvaneApp& w, const char*, const QString& dir, const QString& tag) {
    mv::Player& p = *w.current_player();
    p.reputation = 30;
    p.money = 450;
    mv::init_network_for_player(p);
    mv::NetworkSystem& net = *mv::get_network(p);
    mv::generate_npcs(net, 6);
    const int rel[] = {62, 25, -15};
    for (size_t i = 0; i < 3 && i < net.npcs.size(); ++i) {
      net.npcs[i].unlocked = true;
      net.npcs[i].relationship = rel[i];
    }
    w.update_topbar();
    w.switch_tab("netzwerk", true);
    run_for(30);
    save_shot(&w, dir, tag + "netzwerk");
    click_first_enabled(&w, "nw_meet");
    run_for(30);
    save_shot(&w, dir, tag + "netzwerk_met");
  });
}

}  // namespace
