/*
 * Draws the skill tree on a single widget and the legend row that goes with it. The constructor
 * takes names, branch colours and node states from the layout; make_fonts then lays the names out
 * for the current zoom, so a paint only draws prepared text. _names, _name_texts and _states are
 * read with a node's index in the layout, _branch_names and _branch_colors with a branch's index,
 * so their order must stay the layout's. The wheel leads to zoom_by, which rebuilds fonts and size
 * before it moves the scroll bars. The left button runs through press, move and release and ends
 * as a drag or as a node click.
 */
#include "pages/skill_tree/skill_tree_canvas.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>

#include "base/lang.h"
#include "data/skill_table.h"
#include "pages/skill_tree/skill_tree_look.h"
#include "ui/palette.h"
#include "ui/qstr.h"

namespace mv {

namespace {

QColor with_alpha(QColor c, int alpha) {
  c.setAlpha(alpha);
  return c;
}

QRect to_qrect(const SkillRect& r) { return QRect(r.x, r.y, r.w, r.h); }

}  // namespace

// The game state, the player and the layout are kept as references, so they must outlive the
// canvas.
SkillCanvas::SkillCanvas(const GameState& gs, const Player& player, const SkillTreeLayout& layout, QWidget* parent)
    : QWidget(parent), _gs(gs), _player(player), _layout(layout) {
  setObjectName("skilltree_canvas");
  setCursor(Qt::PointingHandCursor);
  // Qt no longer clears the background before a paint, so paintEvent has to fill the whole dirty
  // area itself.
  setAttribute(Qt::WA_OpaquePaintEvent);
  static const QString star = QStringLiteral("★ ");
  for (const SkillNode& node : _layout.nodes) {
    QString name = qs(node.row->name());
    // Cuts the two characters of the prefix, so "★ Name" becomes "Name"; paint_node draws the star
    // separately for legendary nodes.
    if (name.startsWith(star)) name.remove(0, star.size());
    _names.push_back(name);
  }
  for (const SkillLane& lane : _layout.branches) {
    const SkillBranchRow& b = skill_branch(lane.id);
    _branch_names.push_back(qs(b.name()));
    // Pushed in lane order, while the painting looks a colour up by node.branch: that number must
    // be a position in the layout's branches.
    _branch_colors.push_back(kit::tone_color(skill_branch_tone(lane.id)));
  }
  _states = skill_node_states(_gs, _player, _layout);
  make_fonts();
  resize(sizeHint());
}

QSize SkillCanvas::sizeHint() const { return QSize(_zoom.scaled(_layout.width), _zoom.scaled(_layout.height)); }

// Only states are read again: names, fonts and size do not depend on them, and the cost text is
// made during the paint.
void SkillCanvas::refresh_states() {
  _states = skill_node_states(_gs, _player, _layout);
  update();
}

// An index out of range leaves the old selection, so -1 does not clear it. No signal is sent from
// here, which lets a node_clicked listener call it without a loop.
void SkillCanvas::select(int node) {
  if (node < 0 || node >= static_cast<int>(_layout.nodes.size())) return;
  _selected = node;
  update();
}

QString SkillCanvas::cost_text(const SkillNode& node, SkillNodeState state) {
  if (state == SkillNodeState::Unlocked) return QStringLiteral("✓");
  return tq("skilltree_node_cost", {{"cost", node.row->cost}});
}

QStringList SkillCanvas::texts() const {
  QStringList out;
  for (const QString& b : _branch_names) out << b;
  for (size_t i = 0; i < _layout.nodes.size(); ++i) out << _names[i] << cost_text(_layout.nodes[i], _states[i].state);
  return out;
}

void SkillCanvas::make_fonts() {
  const double z = _zoom.factor();
  // Scales a size and cuts the fraction, but never goes below the floor: with (9, 12) a factor of
  // 1.5 gives 18, and 0.5 gives 6, raised to 9.
  auto points = [z](int floor, int size) { return std::max(floor, static_cast<int>(size * z)); };
  _fonts.branch = kit_font(font_family(), 1, true, font());
  _fonts.branch.setPointSize(points(9, 12));
  _fonts.name = kit_font(font_family(), 1, true, font());
  _fonts.name.setPointSize(points(9, 11));
  _fonts.cost = kit_font(font_family(), 1, false, font());
  _fonts.cost.setPointSize(points(8, 9));
  _fonts.star = kit_font(QStringLiteral("Arial"), 1, false, font());
  _fonts.star.setPointSize(points(7, 10));

  // The name's box: 6 px (at factor 1) off each side and 22 px off the height, which leaves room
  // for the cost line. paint_node places the text with the same numbers, so change both together.
  const int box_w = _zoom.scaled(kSkillNodeW) - 2 * static_cast<int>(6 * z);
  const int box_h = _zoom.scaled(kSkillNodeH) - static_cast<int>(22 * z);
  const QFontMetrics metrics(_fonts.name);
  _name_texts.clear();
  for (const QString& name : _names) {
    QStaticText text;
    text.setTextFormat(Qt::PlainText);
    text.setPerformanceHint(QStaticText::AggressiveCaching);
    text.setTextWidth(box_w);
    text.setText(name);
    // Gives the text its font before size() is read; without it the height would be measured in
    // the default font.
    text.prepare(QTransform(), _fonts.name);
    if (text.size().height() > box_h) {
      // Too many lines for the box: -1 turns wrapping off and the name is shortened to one line
      // with an ellipsis. The text has changed, so it is prepared again.
      text.setTextWidth(-1);
      text.setText(metrics.elidedText(name, Qt::ElideRight, box_w));
      text.prepare(QTransform(), _fonts.name);
    }
    _name_texts.push_back(std::move(text));
  }
}

bool SkillCanvas::zoom_by(int steps, QPoint pointer) {
  // Read before wheel() changes the zoom, as the anchoring below needs the old and the new value.
  const int old_h = _zoom.hundredths();
  if (!_zoom.wheel(steps)) return false;
  int hold_x = 0, hold_y = 0, view_x = 0, view_y = 0;
  if (_view) {
    // The bars are read before the resize, which can change their range and clamp their values.
    // With the bar at 100 and the pointer at canvas x 300, view_x is 200.
    hold_x = _view->horizontalScrollBar()->value();
    hold_y = _view->verticalScrollBar()->value();
    view_x = pointer.x() - hold_x;  // the pointer's place in the view
    view_y = pointer.y() - hold_y;
  }
  make_fonts();
  resize(sizeHint());
  // The scroll area took the new size at once (it watches the canvas's resize), so
  // its bars already have the new range.
  if (_view) {
    _view->horizontalScrollBar()->setValue(zoom_anchor_scroll(hold_x, view_x, old_h, _zoom.hundredths()));
    _view->verticalScrollBar()->setValue(zoom_anchor_scroll(hold_y, view_y, old_h, _zoom.hundredths()));
  }
  update();
  return true;
}

// ---------------------------------------------------------------- painting

void SkillCanvas::paint_links(QPainter& p, const QRect& dirty) {
  const double z = _zoom.factor();
  const QColor cross = kit::tone_color(Tone::Yellow);
  for (const SkillLink& link : _layout.links) {
    const auto pts = link_path(_layout, link, _zoom);
    // The margin of 8 px leaves room for the pen's width, so a link that only touches the dirty
    // area with its edge is still drawn.
    const QRect box = QRect(QPoint(std::min(pts[0].x, pts[3].x), std::min(pts[0].y, pts[2].y)),
                            QPoint(std::max(pts[0].x, pts[3].x), std::max({pts[0].y, pts[2].y, pts[3].y})))
                          .adjusted(-8, -8, 8, 8);
    if (!box.intersects(dirty)) continue;
    // A link is drawn strong only when the skills at both of its ends are owned.
    const bool both = _states[static_cast<size_t>(link.from)].state == SkillNodeState::Unlocked &&
                      _states[static_cast<size_t>(link.to)].state == SkillNodeState::Unlocked;
    QPen pen;
    if (link.cross) {
      // A cross link stays dashed in either case; owning both ends only makes it stronger and
      // thicker.
      pen = QPen(with_alpha(cross, both ? 200 : 100),
                 both ? std::max(2, static_cast<int>(2 * z)) : std::max(1, static_cast<int>(z)));
      pen.setStyle(Qt::DashLine);
    } else {
      // Inside a branch the link takes the colour of the node it leads to. At factor 1.5 it is 4
      // px wide when both ends are owned (4.5 cut) and 3 px otherwise.
      const QColor c = _branch_colors[static_cast<size_t>(_layout.nodes[static_cast<size_t>(link.to)].branch)];
      pen = QPen(with_alpha(c, both ? 255 : 120),
                 both ? std::max(2, static_cast<int>(3 * z)) : std::max(1, static_cast<int>(2 * z)));
      pen.setStyle(both ? Qt::SolidLine : Qt::DashLine);
    }
    p.setPen(pen);
    const QPoint line[4] = {{pts[0].x, pts[0].y}, {pts[1].x, pts[1].y}, {pts[2].x, pts[2].y}, {pts[3].x, pts[3].y}};
    p.drawPolyline(line, 4);
  }
}

void SkillCanvas::paint_node(QPainter& p, size_t i) {
  const SkillTreeShades& s = skill_tree_shades();
  const SkillNode& node = _layout.nodes[i];
  const SkillNodeState state = _states[i].state;
  const bool owned = state == SkillNodeState::Unlocked;
  const bool open = state == SkillNodeState::Unlockable;
  const bool legendary = node.row->legendary;
  const QColor color = _branch_colors[static_cast<size_t>(node.branch)];
  const QRect r = to_qrect(node_rect(node, _zoom));
  const double radius = legendary ? 6 : 4;
  const double z = _zoom.factor();

  // The selection's halo: a 4 px pen on a rectangle 3 px outside the node reaches 5 px out, which
  // the 6 px margin in paintEvent covers.
  if (static_cast<int>(i) == _selected) {
    p.setPen(QPen(with_alpha(color, 40), 4));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(r.adjusted(-3, -3, 3, 3), radius + 2, radius + 2);
  }
  // Owned and open nodes get a translucent fill, so the canvas and the links painted earlier show
  // through.
  const QColor fill = owned ? with_alpha(color, 100) : open ? with_alpha(color, 30) : QColor(s.NODE_BG);
  QPen frame;
  // The order decides: an owned legendary node keeps its gold frame even when selected, and then
  // only the halo shows the selection.
  if (owned && legendary)
    frame = QPen(QColor(s.GOLD), 2);
  else if (static_cast<int>(i) == _selected)
    frame = QPen(Qt::white, 2);
  else if (owned)
    frame = QPen(color, 2);
  else if (open)
    frame = QPen(with_alpha(color, 160), 1);
  else
    frame = QPen(QColor(s.NODE_FRAME), 1);
  p.setPen(frame);
  p.setBrush(fill);
  p.drawRoundedRect(r, radius, radius);

  if (legendary) {
    p.setFont(_fonts.star);
    p.setPen(QColor(owned ? s.GOLD : s.STAR_OFF));
    p.drawText(QPoint(r.x() + 4, r.y() + static_cast<int>(14 * z)), QStringLiteral("★"));
  }
  p.setFont(_fonts.name);
  p.setPen(owned || open ? QColor(Qt::white) : QColor(s.NODE_NAME_OFF));
  const QStaticText& name = _name_texts[i];
  // Centres the name in the box make_fonts measured for: in a box 38 px high, a text of 16 px
  // starts 11 px below the box's top.
  const int box_y = r.y() + static_cast<int>(4 * z);
  const int box_h = r.height() - static_cast<int>(22 * z);
  p.drawStaticText(r.x() + static_cast<int>(6 * z), box_y + (box_h - static_cast<int>(name.size().height())) / 2, name);
  p.setFont(_fonts.cost);
  p.setPen(owned ? kit::tone_color(Tone::Green) : open ? kit::tone_color(Tone::Yellow) : QColor(s.NODE_COST_OFF));
  // QRect::bottom() is the last row inside the rectangle, hence the + 1. At factor 1 the line
  // starts 18 px above the lower edge and is 16 px high, which leaves 2 px under it.
  p.drawText(QRect(r.x(), r.bottom() + 1 - static_cast<int>(18 * z), r.width() - static_cast<int>(6 * z),
                   static_cast<int>(16 * z)),
             Qt::AlignRight | Qt::AlignVCenter, cost_text(node, state));
}

// Paints from back to front: ground, branch lines and titles, links, then nodes, so that a node
// covers the link ends under it.
void SkillCanvas::paintEvent(QPaintEvent* event) {
  const SkillTreeShades& s = skill_tree_shades();
  const QRect dirty = event->rect();
  QPainter p(this);
  p.fillRect(dirty, QColor(s.CANVAS_BG));
  p.setRenderHint(QPainter::Antialiasing);
  const double z = _zoom.factor();

  // The branches: a faint line at the left and the name above.
  p.setFont(_fonts.branch);
  for (size_t b = 0; b < _layout.branches.size(); ++b) {
    const SkillLane& lane = _layout.branches[b];
    const int x = _zoom.scaled(lane.x - 40);
    p.setPen(QPen(with_alpha(_branch_colors[b], 30), 1));
    p.drawLine(x, 0, x, height());
    const int center = _zoom.scaled(lane.x + lane.width / 2);
    const QRect title(center - 100, static_cast<int>(8 * z), 200, static_cast<int>(30 * z));
    // Skips the title only; the branch's line has been drawn by now.
    if (!title.intersects(dirty)) continue;
    p.setPen(with_alpha(_branch_colors[b], 230));
    p.drawText(title, Qt::AlignCenter, _branch_names[b]);
  }

  paint_links(p, dirty);
  for (size_t i = 0; i < _layout.nodes.size(); ++i)
    if (to_qrect(node_rect(_layout.nodes[i], _zoom)).adjusted(-6, -6, 6, 6).intersects(dirty)) paint_node(p, i);
}

// ---------------------------------------------------------------- pointer

void SkillCanvas::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  // Global coordinates, because the drag moves the canvas under the pointer and a position
  // relative to the canvas would shift with it.
  const QPoint g = event->globalPosition().toPoint();
  _drag.press(g.x(), g.y(), _view ? _view->horizontalScrollBar()->value() : 0,
              _view ? _view->verticalScrollBar()->value() : 0);
  setCursor(Qt::ClosedHandCursor);
}

void SkillCanvas::mouseMoveEvent(QMouseEvent* event) {
  if (!_drag.active || !(event->buttons() & Qt::LeftButton)) return QWidget::mouseMoveEvent(event);
  const QPoint g = event->globalPosition().toPoint();
  // Gives the new values for both bars; setValue clamps them, so a drag stops at the canvas's
  // edge.
  const auto scroll = _drag.move(g.x(), g.y());
  if (_view) {
    _view->horizontalScrollBar()->setValue(scroll[0]);
    _view->verticalScrollBar()->setValue(scroll[1]);
  }
}

void SkillCanvas::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mouseReleaseEvent(event);
  setCursor(Qt::PointingHandCursor);
  // False after a real drag, which must not select the node it happens to end on. The cursor is
  // reset before this return, so it changes back in both cases.
  if (!_drag.release()) return;
  const QPoint at = event->position().toPoint();
  const int node = node_at(_layout, _zoom, at.x(), at.y());
  if (node < 0) return;
  // Selected before the signal, so a listener already finds the new node in selected().
  select(node);
  emit node_clicked(node);
}

void SkillCanvas::wheelEvent(QWheelEvent* event) {
  event->accept();  // the view does not scroll on the wheel: the wheel zooms
  const int steps = _wheel.add(event->angleDelta().y());
  // The event's position is relative to the canvas at the old zoom, as zoom_by requires.
  if (steps != 0) zoom_by(steps, event->position().toPoint());
}

// ---------------------------------------------------------------- legend

SkillLegend::SkillLegend(QWidget* parent) : QWidget(parent) {
  setObjectName("skilltree_legend");
  _hint = painted_text(tq("st_legend_controls"), QColor(skill_tree_shades().DIM), 10, false, font());
}

// Replaces the whole row; a branch "Name" with 3 of 12 skills owned gets the label "Name 3/12".
void SkillLegend::set_counts(const std::vector<SkillBranchCount>& counts) {
  _items.clear();
  for (const SkillBranchCount& c : counts) {
    const QColor color = kit::tone_color(c.tone);
    const QString name = qs(c.name);
    const QString count = QString::number(c.owned) + "/" + QString::number(c.total);
    _items.push_back({painted_text(QStringLiteral("●"), color, 12, false, font()),
                      painted_text(name + " " + count, color, 11, true, font()), name, count});
  }
  // The width hint depends on the items, so the layout has to ask for it again.
  updateGeometry();
  update();
}

QStringList SkillLegend::texts() const {
  QStringList out;
  for (const Item& it : _items) out << it.dot.text + " " + it.name << it.count;
  out << _hint.text;
  return out;
}

// Uses the same gaps as paintEvent, 4 px after a dot and sc(18) after a label. With sc(18) at 18,
// a dot of 10 and a label of 90 add 122.
QSize SkillLegend::sizeHint() const {
  int w = _hint.width;
  for (const Item& it : _items) w += it.dot.width + 4 + it.label.width + sc(18);
  return QSize(w, sc(22));
}

// A minimum width of 0 keeps a long legend from forcing the window wider.
QSize SkillLegend::minimumSizeHint() const { return QSize(0, sc(22)); }

void SkillLegend::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const int center = height() / 2;
  int x = 0;
  for (const Item& it : _items) {
    draw_painted_text(p, it.dot, x, center);
    x += it.dot.width + 4;
    draw_painted_text(p, it.label, x, center);
    x += it.label.width + sc(18);
  }
  // Right-aligned while there is room: in a width of 400 a hint of 150 would start at 250, but if
  // the items end at 300 it starts there and runs past the edge rather than over them.
  draw_painted_text(p, _hint, std::max(x, width() - _hint.width), center);
}

}  // namespace mv
