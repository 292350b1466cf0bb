#pragma once
// The skill tree's canvas: every node and link painted by one widget at the canvas's
// zoom, dragged with the left button and zoomed with the wheel around the pointer; a
// click (a press that moved 3 px or less) on a node selects it. And the legend row
// under it, painted too: per branch its name and how many of its skills are owned.
#include <QColor>
#include <QFont>
#include <QPointer>
#include <QStaticText>
#include <QWidget>
#include <string>
#include <vector>

#include "systems/career/skill_tree_view.h"
#include "ui/kit.h"

class QScrollArea;

namespace mv {

class SkillCanvas : public QWidget, public kit::TextSource {
  Q_OBJECT
 public:
  SkillCanvas(const GameState& gs, const Player& player, const SkillTreeLayout& layout, QWidget* parent = nullptr);

  // The scroll area the canvas lies in: a drag and a zoom move its scroll bars.
  void set_view(QScrollArea* view) { _view = view; }
  // Asks every node's state again (after an unlock) and repaints.
  void refresh_states();
  // Steps the zoom (up positive) keeping the canvas point under `pointer` (in the
  // canvas's coordinates before the step) where it is in the view; false when the
  // zoom stayed.
  bool zoom_by(int steps, QPoint pointer);
  void select(int node);

  const Zoom& zoom() const { return _zoom; }
  int selected() const { return _selected; }
  const std::vector<SkillNodeView>& states() const { return _states; }
  const SkillTreeLayout& layout() const { return _layout; }
  // The text a node's cost line shows: "✓" when owned, else "{cost} SP".
  static QString cost_text(const SkillNode& node, SkillNodeState state);

  QStringList texts() const override;
  QSize sizeHint() const override;

 signals:
  void node_clicked(int node);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  // The fonts of the current zoom and the nodes' names laid out in them, made when
  // the zoom changes: a name that needs more lines than its box holds is cut to one.
  struct Fonts {
    QFont branch, name, cost, star;
  };
  void make_fonts();
  std::vector<QStaticText> _name_texts;
  void paint_links(QPainter& p, const QRect& dirty);
  void paint_node(QPainter& p, size_t i);

  const GameState& _gs;
  const Player& _player;
  const SkillTreeLayout& _layout;
  std::vector<SkillNodeView> _states;
  std::vector<QString> _names;  // node names without a leading star
  std::vector<QString> _branch_names;
  std::vector<QColor> _branch_colors;
  Zoom _zoom{SKILL_TREE_ZOOM};
  WheelSteps _wheel;
  CanvasDrag _drag;
  int _selected = -1;
  Fonts _fonts;
  QPointer<QScrollArea> _view;
};

// The legend under the canvas: per branch "●" and "NAME owned/total" in the branch's
// colour, and the controls' hint at the right end.
class SkillLegend : public QWidget, public kit::TextSource {
  Q_OBJECT
 public:
  explicit SkillLegend(QWidget* parent = nullptr);
  void set_counts(const std::vector<SkillBranchCount>& counts);
  QStringList texts() const override;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  struct Item {
    PaintedText dot, label;  // the label: name and counts
    QString name, count;     // as the texts list them
  };
  std::vector<Item> _items;
  PaintedText _hint;
};

}  // namespace mv
