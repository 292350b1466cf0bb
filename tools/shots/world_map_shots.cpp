// Pictures of the world map page in German and English, in the late-career game with
// reputation in many cities, two journeys planned and gigs accepted abroad: at zoom
// 0.5 with the player's city in the panel, at 1.5 with the name shields and a city
// chosen, and at 4 with the numbers under the cities.
#include <gtest/gtest.h>

#include <QStackedWidget>
#include <QTest>

#include "base/lang.h"
#include "data/player.h"
#include "data/world.h"
#include "late_career.h"
#include "page_support.h"
#include "pages/page_factory.h"
#include "pages/world_map/world_map_picture.h"
#include "pages/world_map/world_map_tab.h"
#include "pages/world_map/world_map_view.h"
#include "shot_support.h"
#include "systems/gigs/calendar.h"
#include "systems/world/travel.h"
#include "systems/world/travel_mechanics.h"

namespace {

class WorldMapShots : public mvtest::ShotTest {};

TEST_F(WorldMapShots, ThreeZoomsInBothLanguages) {
  const QString dir = shots_dir();
  // The picture, decoded in the background as at the program's start.
  mv::WorldMapPicture& picture = mv::WorldMapPicture::instance();
  picture.prepare();
  ASSERT_TRUE(QTest::qWaitFor([&] { return picture.state() != mv::WorldMapPicture::State::Loading; }, 120000));
  mv::MorvaneApp w;
  open_late_career(w);
  mv::GameState& gs = *w.gs();
  mv::Player& p = *w.current_player();
  p.stage = 4;
  mv::init_travel(p);
  p.city_rep.emplace();
  int n = 0;
  for (const mv::CityRow& c : mv::WORLD_CITIES()) p.city_rep->reps[c.id] = (n++ * 17) % 100;
  for (const char* to : {"tokyo", "new_york"})
    if (auto route = mv::find_route(p.current_city.value_or(mv::HOME_CITY), to, 3))
      mv::plan_travel(p, to, gs.current_week + 3, *route);
  for (const char* city : {"london", "wien"}) {
    mv::BookingOffer o;
    o.accepted = true;
    o.city_id = city;
    o.week = gs.current_week + 2;
    p.booking_offers.push_back(o);
  }
  mvtest::RecordingShell shell;
  const mv::PageContext ctx{gs, p, shell};
  each_language(w, [&](const QString& tag) {
    struct Shot {
      int zoom;
      const char* select;
      const char* name;
    };
    for (const Shot& s : {Shot{50, nullptr, "weltkarte_050"}, Shot{150, "paris", "weltkarte_150"},
                          Shot{400, "frankfurt", "weltkarte_400"}}) {
      w.set_page(mv::make_tab("weltkarte", ctx, w.stack()));
      QCoreApplication::processEvents();
      auto* tab = qobject_cast<mv::WorldMapTab*>(w.stack()->currentWidget());
      ASSERT_NE(tab, nullptr);
      mv::WorldMapView* view = tab->map_view();
      while (view->zoom().hundredths() < s.zoom) view->zoom_button(true);
      if (s.select) {
        const mv::MapPos at = mv::city_pixel(*mv::find_city(s.select), view->zoom());
        QTest::mouseClick(view->canvas(), Qt::LeftButton, {}, QPoint(at.x, at.y));
        view->centre_on(s.select);
      }
      save_shot(&w, dir, tag + s.name);
    }
  });
}

}  // namespace
