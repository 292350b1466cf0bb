// Pictures of the shop (each inner page) and the record library for looking at them,
// with worn gear, a subscription, records of every hype with covers and ages, and the
// question before the old records are sold, in German and English.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>

#include "base/lang.h"
#include "base/text.h"
#include "data/player.h"
#include "dialogs/modal_runner.h"
#include "shot_support.h"
#include "systems/economy/record_actions.h"
#include "systems/game_state.h"
#include "ui/qstr.h"
#include "ui/ui_timing.h"

namespace {

// Puts a fixed stock of gear and records into the player of each language's new window, then
// visits the shop's sections and the library. furnish must run before the top bar is updated and
// the pages are opened, so that they show its values. The last picture comes from a dialog: a
// modal runner is installed first, the sell button is clicked, and the runner saves the question
// and declines it.
class ShopShots : public mvtest::ShotTest {};

std::string cover(int i) {
  QImage img(120, 120, QImage::Format_RGB32);
  // The hue wraps at 360: cover 8 gives 376, so 16. The disc uses another factor, so its colour
  // differs from the background on most covers.
  img.fill(QColor::fromHsv((i * 47) % 360, 150, 80));
  QPainter p(&img);
  p.setBrush(QColor::fromHsv((i * 91) % 360, 200, 230));
  p.setPen(Qt::NoPen);
  p.drawEllipse(20, 20, 80, 80);
  // Painting is finished before the image is encoded below.
  p.end();
  QByteArray bytes;
  QBuffer buf(&bytes);
  buf.open(QIODevice::WriteOnly);
  img.save(&buf, "PNG");
  return bytes.toBase64().toStdString();
}

void furnish(mv::GameState& gs, mv::Player& p) {
  p.money = 1870.4;
  p.dj_equipment = "ctrl_mid";
  p.equipment_wear["ctrl_mid"] = 0.55;
  p.prod_equipment = {"monitors"};
  p.software = {"ableton_intro", "splice"};
  p.skill_djing = 60;
  gs.current_week = 80;
  // The hot style depends on the week, so it is read after current_week is set.
  const std::string hot = mv::week_hot_style(gs.current_week).style;
  const char* styles[] = {"Deep House", "Industrial", "Minimal", "Acid Techno", "Dub Techno", "Breaks"};
  const char* keys[] = {"8A", "9B", "5A", "11B", "2A", "7B"};
  p.music_library.clear();
  for (int i = 0; i < 14; ++i) {
    mv::LibraryEntry e;
    e.title = "Night Drive " + std::to_string(i);
    e.artist = "Artist " + std::to_string(i % 5);
    // Records 1, 5, 9 and 13 take the week's hot style; the others cycle through the list.
    e.style = i % 4 == 1 ? hot : styles[i % 6];
    e.key = keys[i % 6];
    e.bpm = 122 + (i * 3) % 18;
    // Runs from 0.05 for the first record to 0.96 for the last, 0.05 + 0.07 * 13.
    e.hype = 0.05 + 0.07 * i;
    e.price = 1.99 + (i % 3);
    // Ages rise in steps of nine weeks, from 0 to 117.
    e.week_bought = gs.current_week - i * 9;
    if (i % 3 != 2) e.cover_b64 = cover(i);
    p.music_library.push_back(e);
  }
}

TEST_F(ShopShots, ShopAndLibraryInBothLanguages) {
  mv::set_ui_time_scale(0);
  in_both_languages([&](mv::MorvaneApp& w, const char*, const QString& dir, const QString& tag) {
    furnish(*w.gs(), *w.current_player());
    w.update_topbar();
    for (const char* section : {"dj", "prod", "software", "music"}) {
      w.switch_tab("shop", true, std::string(section));
      run_for(30);
      save_shot(&w, dir, tag + "shop_" + section);
    }
    w.switch_tab("library", true);
    run_for(30);
    save_shot(&w, dir, tag + "library");
    // The question before the old records go.
    mv::set_modal_runner([&](QDialog& d) {
      save_shot(&d, dir, tag + "library_sell_all");
      if (auto* no = d.findChild<QPushButton*>("confirm_no")) no->click();
      return d.result();
    });
    click_first_enabled(&w, "lib_sell_all");
    // The runner refers to this callback's dir and tag, so it is removed before they go out of
    // scope.
    mv::set_modal_runner({});
  });
}

}  // namespace
