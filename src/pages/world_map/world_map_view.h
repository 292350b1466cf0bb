#pragma once
// The world map as the page shows it: the map picture with the cities, rings, shields,
// journeys and the route preview painted over it, in a view that scrolls, zooms (the
// buttons and the wheel, in whole hundredths) and follows a drag; a press that never
// moved more than three pixels is a click on the nearest open city.
//
// The picture under it (world_map_picture.h) is decoded once per run and painted only
// where the view shows it; what lies on top is cheap and painted on every frame. Until
// the picture is there, the view shows the cities on the plain ground with a note.
#include <QPointer>
#include <QScrollArea>
#include <QWidget>
#include <optional>
#include <string>
#include <vector>

#include "pages/world_map/world_map_picture.h"
#include "systems/world/world_map.h"
#include "ui/kit.h"

class QLabel;
class QPainter;

namespace mv {

class Player;

// The family of the map's display font, loaded once per run; empty when the font file
// cannot be loaded (the default font then serves).
QString map_font_family();

class WorldMapView;

// The painted map: as large as the map at the zoom; paints only the part asked for.
class WorldMapCanvas : public QWidget, public kit::TextSource {
  Q_OBJECT
 public:
  explicit WorldMapCanvas(WorldMapView* view);
  void set_scene(MapScene scene, const Zoom& zoom);
  const MapScene& scene() const { return scene_; }
  QStringList texts() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  struct Painted {
    QRect bounds;  // everything the city paints
    QRect shield;  // its name shield, when shown
    QString number;
    int number_width = 0;
  };
  void paint_route(QPainter& p, const MapRouteLine& route, const QRect& area) const;
  void paint_city(QPainter& p, const CityMarker& m, const Painted& d) const;

  WorldMapView* view_;
  MapScene scene_;
  Zoom zoom_{MAP_ZOOM};
  std::vector<Painted> painted_;
  QFont number_font_, label_font_;
};

class WorldMapView : public QScrollArea {
  Q_OBJECT
 public:
  explicit WorldMapView(const Player& player, QWidget* parent = nullptr);

  const Zoom& zoom() const { return zoom_; }
  const std::optional<std::string>& selected() const { return selected_; }
  const std::optional<std::vector<RouteLeg>>& preview() const { return preview_; }
  WorldMapCanvas* canvas() const { return canvas_; }
  // The note shown over the map while its picture loads; none once it is there.
  QLabel* loading_note() const { return loading_; }

  // A button step: the scroll bars keep their share of the range.
  void zoom_button(bool in);
  // A wheel turn (angle units) with the pointer at `pointer` in the view: the map point
  // under the pointer stays there.
  void zoom_wheel(int angle_delta, QPoint pointer);
  // The selected city and the route preview; the map is painted again once.
  void set_selection(std::optional<std::string> city, std::optional<std::vector<RouteLeg>> preview);
  void set_preview(std::optional<std::vector<RouteLeg>> preview);
  // Scrolls so that the city lies in the middle of the view; the view keeps it there
  // through resizes until the player moves the map.
  void centre_on(const std::string& city_id);

 signals:
  void city_clicked(const QString& city_id);
  void zoom_changed();

 protected:
  void wheelEvent(QWheelEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void rebuild_scene();
  void centre_now();
  void place_loading_note();

  const Player& player_;
  WorldMapCanvas* canvas_;
  Zoom zoom_{MAP_ZOOM};
  WheelSteps wheel_;
  MapDrag drag_;
  std::optional<std::string> selected_;
  std::optional<std::vector<RouteLeg>> preview_;
  std::optional<std::string> centre_city_;  // kept in the middle until the player moves the map
  QPointer<QLabel> loading_;
};

}  // namespace mv
