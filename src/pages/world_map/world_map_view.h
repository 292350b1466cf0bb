#pragma once
// The world map as the page shows it: the map picture with the cities, rings, shields,
// journeys and the route preview painted over it, in a view that scrolls, zooms (the
// buttons and the wheel, in whole hundredths) and follows a drag; a press that never
// moved more than three pixels is a click on the nearest open city.
//
// The picture is decoded once per run and painted only where the view shows it, scaled
// into place from the decoded picture (or from its half-size copy at the small zooms),
// so that no zoom builds a picture of the whole map: at zoom 4 that would be
// 19200 × 9600 pixels, 740 MB. What lies on top is cheap and painted on every frame.
#include <QImage>
#include <QScrollArea>
#include <QWidget>
#include <optional>
#include <string>
#include <vector>

#include "systems/world/world_map.h"
#include "ui/kit.h"

class QPainter;

namespace mv {

class Player;

// The decoded map picture of the run. Holds the picture (4800 × 2400) and its
// half-size copy, about 58 MB together; nothing else.
class WorldMapPicture {
 public:
  static WorldMapPicture& instance();
  // Whether the picture could be read; the first call reads it.
  bool ok();
  // Paints the part `target` of the map at `zoom` (map pixels at that zoom).
  void draw(QPainter& p, const QRect& target, const Zoom& zoom);
  // Bytes the decoded pictures hold now.
  qint64 bytes_held() const;

 private:
  bool tried_ = false;
  QImage source_;
  QImage half_;
};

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
  bool missing_ = false;
};

class WorldMapView : public QScrollArea {
  Q_OBJECT
 public:
  explicit WorldMapView(const Player& player, QWidget* parent = nullptr);

  const Zoom& zoom() const { return zoom_; }
  const std::optional<std::string>& selected() const { return selected_; }
  const std::optional<std::vector<RouteLeg>>& preview() const { return preview_; }
  WorldMapCanvas* canvas() const { return canvas_; }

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

  const Player& player_;
  WorldMapCanvas* canvas_;
  Zoom zoom_{MAP_ZOOM};
  WheelSteps wheel_;
  MapDrag drag_;
  std::optional<std::string> selected_;
  std::optional<std::vector<RouteLeg>> preview_;
  std::optional<std::string> centre_city_;  // kept in the middle until the player moves the map
};

}  // namespace mv
