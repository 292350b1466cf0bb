#pragma once
// The world map page: the map of the 36 cities with the zoom buttons over it and the
// legend under it, and beside it the panel of the chosen city: its description, the
// player's standing there, the journey booking would plan for an arrival week (drawn
// on the map as the route preview) with its booking button, and the city's clubs.
// Booking goes through the core's start_journey and rebuilds the page.
#include <QPointer>
#include <optional>
#include <string>

#include "pages/page_base.h"

class QLabel;
class QPushButton;
class QSpinBox;

namespace mv {

class ScrollWidget;
class WorldMapView;
struct JourneyPreview;

class WorldMapTab : public PageBase {
  Q_OBJECT
 public:
  explicit WorldMapTab(const PageContext& ctx);
  void build() override;

  WorldMapView* map_view() const { return view_; }
  // Fills the panel with a city (the player's city when the page opens, else a city
  // clicked on the map).
  void show_city(const std::string& city_id);
  // The booking button: plans the journey shown in the panel.
  void book();
  const std::string& shown_city() const { return shown_; }

 private:
  QWidget* header_side();
  QWidget* legend();
  void select(const std::string& city_id);
  // The route for the arrival week now chosen, in the panel and on the map.
  void show_route();
  void show_route_texts(const JourneyPreview& v);

  WorldMapView* view_ = nullptr;
  QLabel* zoom_label_ = nullptr;
  ScrollWidget* panel_ = nullptr;
  std::string shown_;
  // The route part of the panel, while it shows another city than the player's.
  QPointer<QSpinBox> week_;
  QPointer<QLabel> route_desc_, route_hours_, route_cost_;
  QPointer<QPushButton> book_;
};

}  // namespace mv
