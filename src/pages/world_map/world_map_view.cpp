/*
 * Shows the map as one large canvas inside a scroll area. The view owns the zoom, the selection
 * and the route preview; a change to any of them goes through rebuild_scene, which has the canvas
 * take a new scene, measure its texts and resize itself. Painting then draws only what touches the
 * exposed area, using those measurements. The view also filters the canvas's mouse events, turning
 * them into drags or city clicks, and it keeps a remembered city centred through resizes until the
 * user drags or zooms.
 */
#include "pages/world_map/world_map_view.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QLabel>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>
#include <optional>

#include "base/console.h"
#include "base/lang.h"
#include "base/paths.h"
#include "data/player.h"
#include "data/world.h"
#include "pages/world_map/world_map_look.h"
#include "ui/qstr.h"

namespace mv {

namespace {

// The part of the segment a-b inside `area` (Liang-Barsky), or nothing: zoomed in, a
// route's leg runs thousands of pixels beyond the window, and a line is stroked whole.
std::optional<QLineF> clip_line(QPointF a, QPointF b, const QRectF& area) {
  // t0 and t1 bound the share of the segment still kept. From (0,0) to (100,0) with an area
  // spanning x 20 to 60 and y -10 to 10, the left side raises t0 to 0.2 and the right side lowers
  // t1 to 0.6, giving (20,0) to (60,0).
  double t0 = 0.0, t1 = 1.0;
  const double dx = b.x() - a.x(), dy = b.y() - a.y();
  // One entry per side, in the order left, right, top, bottom. A negative p means the segment runs
  // inward across that side, a positive one outward; q is the distance of a from the side,
  // negative when a lies beyond it.
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {a.x() - area.left(), area.right() - a.x(), a.y() - area.top(), area.bottom() - a.y()};
  for (int i = 0; i < 4; ++i) {
    // Parallel to this side: wholly beyond it, or not limited by it. Handled first, since the
    // division below needs a p other than zero.
    if (p[i] == 0.0) {
      if (q[i] < 0.0) return std::nullopt;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0.0) {
      // It would enter past the point where it has already left, so nothing lies inside.
      if (t > t1) return std::nullopt;
      t0 = std::max(t0, t);
    } else {
      if (t < t0) return std::nullopt;
      t1 = std::min(t1, t);
    }
  }
  return QLineF(a + (b - a) * t0, a + (b - a) * t1);
}

}  // namespace

QString map_font_family() {
  // Runs once, on the first call. A failure is kept as well: it is logged a single time, and the
  // empty name makes set_scene fall back to the default font.
  static const QString family = [] {
    const int id = QFontDatabase::addApplicationFont(qs(asset_path("Play-Bold.ttf")));
    const QStringList families = id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
    if (families.isEmpty()) {
      console_line(log_pages(), "[WorldMap] font not loadable, the default font is used");
      return QString();
    }
    return families.front();
  }();
  return family;
}

// ---------------------------------------------------------------- the canvas

WorldMapCanvas::WorldMapCanvas(WorldMapView* view) : QWidget(nullptr), view_(view) {
  setObjectName("weltkarte_canvas");
  // Qt then does not clear the background first, so paintEvent has to cover the whole exposed area
  // itself, with the picture or the plain ground.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setCursor(Qt::PointingHandCursor);
}

void WorldMapCanvas::set_scene(MapScene scene, const Zoom& zoom) {
  scene_ = std::move(scene);
  zoom_ = zoom;
  const QString family = map_font_family();
  auto font = [&](int px) {
    QFont f = family.isEmpty() ? QFont() : QFont(family);
    f.setPixelSize(px);
    f.setBold(true);
    return f;
  };
  number_font_ = font(number_font_px(zoom));
  label_font_ = font(label_font_px(zoom));
  const QFontMetrics numbers(number_font_), labels(label_font_);

  // painted_ runs parallel to scene_.cities: paintEvent pairs the two by index, so each city needs
  // its entry, in the same order.
  painted_.clear();
  painted_.reserve(scene_.cities.size());
  for (const CityMarker& m : scene_.cities) {
    Painted d;
    // The furthest any of the square, ring or selection circle reaches. With half 6, ring radius
    // 10 and width 2, and no selection, it is 12, which makes bounds 25 pixels wide.
    const int reach = std::max({m.half + 2, m.ring_radius + m.ring_width, m.selection_radius + 1});
    d.bounds = QRect(m.at.x - reach, m.at.y - reach, 2 * reach + 1, 2 * reach + 1);
    if (m.number) {
      d.number = QString::number(static_cast<int>(m.reputation));
      d.number_width = numbers.horizontalAdvance(d.number);
      // The same place as in paint_city, 4 pixels below the square. Bounds that fall short of what
      // is drawn would leave parts unpainted when only a strip is exposed.
      d.bounds |= QRect(m.at.x - d.number_width / 2, m.at.y + m.half + 4, d.number_width + 1, numbers.height());
    }
    if (m.shield) {
      const QString text = qs(m.shield_text);
      // Leaves 5 pixels of room on each side of the text.
      const int w = labels.horizontalAdvance(text) + 10, h = labels.height() + 10;
      const int cx = m.at.x + m.label_offset.x, cy = m.at.y + m.label_offset.y;
      d.shield = QRect(cx - w / 2, cy - h / 2, w, h);
      d.bounds |= d.shield.adjusted(-m.border_width, -m.border_width, m.border_width, m.border_width);
      // Takes in the leader line, which runs down the side of the square to the shield's bottom
      // and can lie outside both.
      d.bounds |= QRect(QPoint(m.at.x - m.half - 2, m.at.y), QPoint(m.at.x + m.half + 2, d.shield.bottom() + 2));
    }
    painted_.push_back(d);
  }
  resize(scene_.size.x, scene_.size.y);
  // Needed besides resize, which does nothing when the size is unchanged, as after a new selection
  // at the same zoom.
  update();
}

QStringList WorldMapCanvas::texts() const {
  QStringList out;
  if (WorldMapPicture::instance().state() == WorldMapPicture::State::Missing) out << tq("weltkarte_map_missing");
  for (const CityMarker& m : scene_.cities)
    if (m.shield) out << qs(m.shield_text);
  return out;
}

void WorldMapCanvas::paintEvent(QPaintEvent* event) {
  QPainter p(this);
  const QRect r = event->rect();
  const WorldMapShades& s = world_map_shades();
  const WorldMapPicture& picture = WorldMapPicture::instance();
  if (picture.ready()) {
    picture.draw(p, r, zoom_);
  } else {
    // While the picture loads (the view shows a note) the cities stand on the plain ground.
    p.fillRect(r, s.ground);
    if (picture.state() == WorldMapPicture::State::Missing) {
      p.setPen(s.shield_text);
      // Centred in the whole canvas, not in the exposed part, so that partial repaints put the
      // text in the same spot.
      p.drawText(rect(), Qt::AlignCenter, tq("weltkarte_map_missing"));
    }
  }
  p.setRenderHint(QPainter::Antialiasing, true);
  // Routes go first, so the city markers lie over the ends of the lines.
  for (const MapRouteLine& route : scene_.routes) paint_route(p, route, r);
  for (size_t i = 0; i < scene_.cities.size(); ++i)
    if (painted_[i].bounds.intersects(r)) paint_city(p, scene_.cities[i], painted_[i]);
}

void WorldMapCanvas::paint_route(QPainter& p, const MapRouteLine& route, const QRect& area) const {
  const WorldMapShades& s = world_map_shades();
  const QColor color = route.preview ? s.preview_line : s.planned_line;
  p.setPen(QPen(color, route.preview ? 2 : 3, Qt::SolidLine, Qt::RoundCap));
  // Only what lies in the area painted (with room for the caps) is drawn.
  const QRectF near = QRectF(area).adjusted(-8, -8, 8, 8);
  for (const auto& [from, to] : route.legs) {
    if (route.preview) {
      // The whole leg is cut into dashes before clipping. Clipping first would start the pattern
      // at the edge of the exposed area, and the dashes of neighbouring repaints would not meet.
      for (const auto& [a, b] : dash_pieces(from, to))
        if (const auto piece = clip_line(QPointF(a.x, a.y), QPointF(b.x, b.y), near)) p.drawLine(*piece);
    } else if (const auto leg = clip_line(QPointF(from.x, from.y), QPointF(to.x, to.y), near)) {
      p.drawLine(*leg);
    }
  }
  p.setPen(Qt::NoPen);
  p.setBrush(color);
  // A dot marks the end of each leg; the starting point of the route gets none.
  for (const auto& leg : route.legs) p.drawEllipse(QPoint(leg.second.x, leg.second.y), 4, 4);
  // paint_city draws its ring and selection circles with the brush it finds, so a brush left set
  // here would fill them.
  p.setBrush(Qt::NoBrush);
}

void WorldMapCanvas::paint_city(QPainter& p, const CityMarker& m, const Painted& d) const {
  const WorldMapShades& s = world_map_shades();
  const int cx = m.at.x, cy = m.at.y, sq = m.half;
  const QRect square(cx - sq, cy - sq, 2 * sq, 2 * sq);
  // A locked city is just its square: no ring, number or shield.
  if (m.mark == CityMark::Locked) {
    p.setPen(QPen(s.locked_edge, 1));
    p.setBrush(s.locked_fill);
    p.drawRect(square);
    p.setBrush(Qt::NoBrush);
    return;
  }
  const QColor fill = marker_fill(m), edge = marker_edge(m);
  if (m.ring_width > 0) {
    p.setPen(QPen(rep_color(m.band), m.ring_width));
    p.drawEllipse(QPoint(cx, cy), m.ring_radius, m.ring_radius);
  }
  if (m.selection_radius > 0) {
    p.setPen(QPen(region_color(m.region), 1));
    p.drawEllipse(QPoint(cx, cy), m.selection_radius, m.selection_radius);
  }
  p.setPen(QPen(edge, m.border_width));
  p.setBrush(fill);
  p.drawRect(square);
  p.setBrush(Qt::NoBrush);
  if (m.mark == CityMark::Current) {
    p.setPen(QPen(s.cross, 2));
    p.drawLine(cx - sq + 2, cy - sq + 2, cx + sq - 2, cy + sq - 2);
    p.drawLine(cx - sq + 2, cy + sq - 2, cx + sq - 2, cy - sq + 2);
  }
  if (m.number) {
    p.setFont(number_font_);
    p.setPen(rep_color(m.band));
    const QFontMetrics fm(number_font_);
    p.drawText(cx - d.number_width / 2, cy + sq + 4 + fm.ascent(), d.number);
  }
  if (m.shield) {
    const QRect& sh = d.shield;
    p.setPen(QPen(edge, m.leader_width));
    // The leader starts on the side facing the shield. For a city at (100,100) with half 5 and a
    // shield to the right with left 110 and bottom 129, it runs from (105,100) down to (105,129),
    // then across to (110,129).
    const int side = m.label_offset.x > 0 ? cx + sq : cx - sq;
    const int bottom = sh.bottom();
    p.drawLine(side, cy, side, bottom);
    p.drawLine(side, bottom, m.label_offset.x > 0 ? sh.left() : sh.right(), bottom);
    p.setPen(QPen(edge, m.border_width));
    p.setBrush(shield_fill(m));
    p.drawRect(sh);
    p.setBrush(Qt::NoBrush);
    p.setFont(label_font_);
    p.setPen(s.shield_text);
    p.drawText(sh, Qt::AlignCenter, qs(m.shield_text));
  }
}

// ---------------------------------------------------------------- the view

WorldMapView::WorldMapView(const Player& player, QWidget* parent)
    : QScrollArea(parent), player_(player), canvas_(new WorldMapCanvas(this)) {
  setObjectName("weltkarte_map");
  // The canvas keeps the map's full size at the current zoom; fitted to the viewport, there would
  // be nothing to scroll.
  setWidgetResizable(false);
  setFrameShape(QFrame::NoFrame);
  setWidget(canvas_);  // the scroll area filters the canvas's events from here on
  rebuild_scene();
  WorldMapPicture& picture = WorldMapPicture::instance();
  if (!picture.ready() && picture.state() != WorldMapPicture::State::Missing) {
    // Over the viewport, not on the canvas, so that it stays in view as the map moves.
    loading_ = kit::text(tq("weltkarte_map_loading"), kit::TextStyle::Body, Tone::Gray3);
    loading_->setObjectName("weltkarte_map_loading");
    loading_->setParent(this);
    // Presses on the note reach the canvas below, so the map can be dragged and clicked while the
    // picture loads.
    loading_->setAttribute(Qt::WA_TransparentForMouseEvents);
    place_loading_note();
    // The view is the context, so the callback and its captured this are dropped if the page
    // closes first. It also runs when the picture turns out missing, and the repaint then shows
    // that message.
    picture.when_known(this, [this] {
      if (loading_) loading_->deleteLater();
      canvas_->update();
    });
  }
}

void WorldMapView::place_loading_note() {
  if (!loading_) return;
  loading_->adjustSize();
  // The note is a child of the view, not of the viewport, hence the viewport's geometry within the
  // view.
  const QRect shown = viewport()->geometry();
  loading_->move(shown.center() - QPoint(loading_->width() / 2, loading_->height() / 2));
  loading_->raise();
}

void WorldMapView::rebuild_scene() { canvas_->set_scene(map_scene(player_, selected_, preview_, zoom_), zoom_); }

void WorldMapView::zoom_button(bool in) {
  // Read before the rebuild, because resizing the canvas changes the ranges and can clamp the
  // values.
  const int h = horizontalScrollBar()->value(), v = verticalScrollBar()->value();
  const int hmax = horizontalScrollBar()->maximum(), vmax = verticalScrollBar()->maximum();
  if (!zoom_.button(in)) return;
  // The user has chosen a view of their own; a city still remembered would pull the map back at
  // the next resize.
  centre_city_.reset();
  rebuild_scene();
  horizontalScrollBar()->setValue(keep_share(h, hmax, horizontalScrollBar()->maximum()));
  verticalScrollBar()->setValue(keep_share(v, vmax, verticalScrollBar()->maximum()));
  emit zoom_changed();
}

void WorldMapView::zoom_wheel(int angle_delta, QPoint pointer) {
  // A turn too small to make a step changes nothing yet.
  const int steps = wheel_.add(angle_delta);
  if (steps == 0) return;
  // keep_point needs the zoom on both sides of the step to hold the map point under the pointer in
  // place.
  const Zoom before = zoom_;
  if (!zoom_.wheel(steps)) return;
  centre_city_.reset();
  const int h = horizontalScrollBar()->value(), v = verticalScrollBar()->value();
  rebuild_scene();
  // The canvas took its new size at once, so the scroll bars know their new ranges:
  // the view is placed now, and no later timer can undo a newer step.
  horizontalScrollBar()->setValue(keep_point(h, pointer.x(), before, zoom_));
  verticalScrollBar()->setValue(keep_point(v, pointer.y(), before, zoom_));
  emit zoom_changed();
}

void WorldMapView::set_selection(std::optional<std::string> city, std::optional<std::vector<RouteLeg>> preview) {
  // Both are set before the single rebuild, so the map never shows the new city with the old
  // route.
  selected_ = std::move(city);
  preview_ = std::move(preview);
  rebuild_scene();
}

void WorldMapView::set_preview(std::optional<std::vector<RouteLeg>> preview) {
  preview_ = std::move(preview);
  rebuild_scene();
}

void WorldMapView::centre_on(const std::string& city_id) {
  // An unknown id changes nothing, and a city remembered earlier stays remembered.
  if (!find_city(city_id)) return;
  centre_city_ = city_id;
  centre_now();
}

void WorldMapView::centre_now() {
  if (!centre_city_) return;
  const CityRow* c = find_city(*centre_city_);
  if (!c) return;
  const MapPos at = city_pixel(*c, zoom_);
  horizontalScrollBar()->setValue(centred(at.x, viewport()->width(), horizontalScrollBar()->maximum()));
  verticalScrollBar()->setValue(centred(at.y, viewport()->height(), verticalScrollBar()->maximum()));
}

void WorldMapView::resizeEvent(QResizeEvent* event) {
  // The base class goes first: the centring below needs the scroll ranges for the new viewport
  // size.
  QScrollArea::resizeEvent(event);
  centre_now();
  place_loading_note();
}

void WorldMapView::wheelEvent(QWheelEvent* event) {
  // The wheel only zooms. The base class, which would scroll, is not called, and the accepted
  // event does not travel on to a parent.
  event->accept();
  zoom_wheel(event->angleDelta().y(), event->position().toPoint());
}

bool WorldMapView::eventFilter(QObject* watched, QEvent* event) {
  if (watched != canvas_) return QScrollArea::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::MouseButtonPress: {
      auto* e = static_cast<QMouseEvent*>(event);
      if (e->button() != Qt::LeftButton) return QScrollArea::eventFilter(watched, event);
      // Global positions, because the canvas moves under the pointer as the map scrolls; positions
      // within the canvas would shift with each step of the drag.
      const QPoint g = e->globalPosition().toPoint();
      drag_.press({g.x(), g.y()}, {horizontalScrollBar()->value(), verticalScrollBar()->value()});
      canvas_->setCursor(Qt::ClosedHandCursor);
      return true;
    }
    case QEvent::MouseMove: {
      if (!drag_.active()) return QScrollArea::eventFilter(watched, event);
      const QPoint g = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
      const MapPos to = drag_.move({g.x(), g.y()});
      // Only a real drag gives up the centred city; a click with a slight tremor keeps it.
      if (drag_.moved()) centre_city_.reset();
      horizontalScrollBar()->setValue(to.x);
      verticalScrollBar()->setValue(to.y);
      return true;
    }
    case QEvent::MouseButtonRelease: {
      auto* e = static_cast<QMouseEvent*>(event);
      if (e->button() != Qt::LeftButton || !drag_.active()) return QScrollArea::eventFilter(watched, event);
      canvas_->setCursor(Qt::PointingHandCursor);
      // True when the press counts as a click rather than a drag.
      if (drag_.release()) {
        // The canvas is as large as the map, so a position on it is already a map pixel at this
        // zoom, with no scroll offset to add.
        const QPoint at = e->position().toPoint();
        if (const auto city = city_at(player_, {at.x(), at.y()}, zoom_)) emit city_clicked(qs(*city));
      }
      return true;
    }
    default:
      // The scroll area follows the canvas's size through its own filter.
      return QScrollArea::eventFilter(watched, event);
  }
}

}  // namespace mv
