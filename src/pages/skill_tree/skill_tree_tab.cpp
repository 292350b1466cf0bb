/*
 * Builds the skill-tree page and keeps its parts in step with the player. A click on the canvas
 * comes back through node_clicked to select, which marks the node and fills the detail panel; the
 * panel's button leads to unlock. After a successful unlock the points, legend, canvas and details
 * are each read again from the player, with no rebuild of the page. The members are created in
 * build, so select and unlock may run only after it.
 */
#include "pages/skill_tree/skill_tree_tab.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <exception>

#include "data/player.h"
#include "pages/skill_tree/skill_tree_canvas.h"
#include "pages/skill_tree/skill_tree_look.h"
#include "systems/career/skill_actions.h"
#include "systems/career/skill_tree_view.h"
#include "ui/kit.h"
#include "ui/painted_rows.h"

namespace mv {

using kit::TextStyle;
using kit::Wrap;

namespace {

// A text of the detail panel in a shade of the page or a branch's colour.
QLabel* panel_text(const QString& text, const QColor& color, int px, bool bold, bool wrap = false) {
  auto* label = new QLabel(text);
  // Plain text keeps Qt from reading markup characters in a name or description as formatting.
  label->setTextFormat(Qt::PlainText);
  set_label_look(label, color.name(), sc(px), bold, true);
  label->setWordWrap(wrap);
  return label;
}

QColor shade(const QString& hex) { return QColor(hex); }

}  // namespace

SkillTreeTab::SkillTreeTab(const PageContext& ctx) : PageBase(ctx) {}

void SkillTreeTab::build() {
  setObjectName("skilltree_page");
  const SkillTreeShades& s = skill_tree_shades();
  // Created empty because page_frame takes the label as part of the header; show_points fills it
  // right after.
  _points = kit::text(QString(), TextStyle::Figure, Tone::Yellow);
  _points->setObjectName("skilltree_points");
  QVBoxLayout* lay = kit::page_frame(this, "skilltree_title", Tone::Purple, _points);
  show_points();
  if (const std::string log = skill_log_line(ctx.player); !log.empty()) {
    auto* line = kit::text(qs(log), TextStyle::Caption, shade(s.DIM));
    line->setObjectName("skilltree_log");
    lay->addWidget(line);
  }

  auto* row = new QHBoxLayout;
  row->setSpacing(10);
  _view = new QScrollArea;
  _view->setObjectName("skilltree_view");
  // The canvas sets its own size from the zoom; a resizable area would stretch it to the viewport
  // instead.
  _view->setWidgetResizable(false);
  _canvas = new SkillCanvas(ctx.gs, ctx.player, skill_tree_layout());
  // Without the view the canvas could neither scroll on a drag nor hold the point under the
  // pointer on a zoom.
  _canvas->set_view(_view);
  _view->setWidget(_canvas);
  connect(_canvas, &SkillCanvas::node_clicked, this, [this](int node) { select(node); });
  // The canvas takes the width that is left, since the detail panel beside it is fixed at 260.
  row->addWidget(_view, 3);

  _detail = new QFrame;
  _detail->setObjectName("skilltree_detail");
  _detail->setFixedWidth(260);
  auto* detail_lay = new QVBoxLayout(_detail);
  detail_lay->setContentsMargins(14, 14, 14, 14);
  row->addWidget(_detail);
  lay->addLayout(row, 1);
  // Needs _detail and its layout, as fresh_details adds the new body to them.
  show_empty_details();

  _legend = new SkillLegend;
  _legend->set_counts(skill_branch_counts(ctx.player, skill_tree_layout()));
  lay->addWidget(_legend);
}

void SkillTreeTab::show_points() {
  const SkillPointsView v = skill_points_view(ctx.player);
  _points->setText(tq("st_available", {{"sp", v.available}, {"earned", v.earned}, {"spent", v.spent}}));
}

QVBoxLayout* SkillTreeTab::fresh_details() {
  if (_detail_body) {
    // The old body may hold the button whose click got us here: it goes once the
    // click is done.
    _detail_body->hide();
    // Takes the old body out of the panel's layout at once, so it does not share the space with
    // the new one while its deletion is pending.
    _detail_body->setParent(nullptr);
    _detail_body->deleteLater();
  }
  _detail_body = new QWidget;
  _detail_body->setObjectName("skilltree_detail_body");
  auto* lay = new QVBoxLayout(_detail_body);
  lay->setContentsMargins(0, 0, 0, 0);
  lay->setSpacing(6);
  _detail->layout()->addWidget(_detail_body);
  return lay;
}

void SkillTreeTab::show_empty_details() {
  const SkillTreeShades& s = skill_tree_shades();
  QVBoxLayout* lay = fresh_details();
  lay->addWidget(kit::text(tq("skilltree_title"), TextStyle::Heading, Tone::Purple));
  lay->addWidget(kit::separator(Tone::Purple));
  auto* hint = kit::text(tq("st_click_skill"), TextStyle::Body, shade(s.DIM), Wrap::Yes);
  hint->setObjectName("skilltree_click_hint");
  lay->addWidget(hint);
  lay->addStretch(1);
  lay->addWidget(kit::separator());
  lay->addWidget(kit::text(tq("st_legendary"), TextStyle::Body, shade(s.GOLD)));
  lay->addWidget(kit::text(tq("skilltree_points_abbr"), TextStyle::Body, shade(s.SUBTLE)));
  auto* branches = new PairList(sc(12), 3);
  branches->setObjectName("skilltree_branch_counts");
  for (const SkillBranchCount& c : skill_branch_counts(ctx.player, skill_tree_layout()))
    branches->add_row(QStringLiteral("● ") + qs(c.detail_name), c.tone,
                      QString::number(c.owned) + "/" + QString::number(c.total), c.tone);
  lay->addWidget(branches);
}

void SkillTreeTab::select(int node) {
  const SkillTreeLayout& layout = skill_tree_layout();
  // Checked here too, since the layout is indexed below. The canvas was built on this same layout,
  // so an index means the same node in both.
  if (node < 0 || node >= static_cast<int>(layout.nodes.size())) return;
  _canvas->select(node);
  show_details(layout.nodes[static_cast<size_t>(node)].row->id);
}

void SkillTreeTab::show_details(const std::string& skill_id) {
  const std::optional<SkillDetailView> v = skill_detail_view(ctx.gs, ctx.player, skill_id);
  // An unknown id returns before fresh_details, so the panel keeps what it showed.
  if (!v) return;
  const SkillTreeShades& s = skill_tree_shades();
  const QColor color = kit::tone_color(v->tone);
  QVBoxLayout* lay = fresh_details();

  auto* name = panel_text(qs(v->name), color, 15, true, true);
  name->setObjectName("skilltree_skill_name");
  lay->addWidget(name);
  lay->addWidget(panel_text(qs(v->branch_name), shade(s.DIM), 11, false));
  lay->addWidget(kit::separator(v->tone));
  auto* desc = panel_text(qs(v->desc), shade(s.DESC), 12, false, true);
  desc->setObjectName("skilltree_skill_desc");
  lay->addWidget(desc);
  lay->addWidget(kit::separator());

  QLabel* state = nullptr;
  // An owned skill shows no price; otherwise the cost stands beside the available points, yellow
  // only when the unlock is possible now.
  if (v->owned)
    state = panel_text(tq("st_unlocked"), kit::tone_color(Tone::Green), 12, true);
  else
    state = panel_text(tq("st_cost_sp", {{"cost", v->cost}, {"avail", v->available}}),
                       v->can.ok ? kit::tone_color(Tone::Yellow) : shade(s.COST_OFF), 12, false);
  state->setObjectName("skilltree_skill_state");
  lay->addWidget(state);

  // The effects, like the requirements below, bring their own separator and heading, so an empty
  // list leaves neither behind.
  if (!v->effects.empty()) {
    lay->addWidget(kit::separator());
    lay->addWidget(panel_text(tq("shop_effects"), shade(s.SUBTLE), 12, true));
    for (const SkillEffectLine& e : v->effects) {
      auto* line = panel_text(qs(e.text), kit::tone_color(e.tone), 11, false);
      line->setObjectName("skilltree_effect");
      lay->addWidget(line);
    }
  }
  if (!v->requirements.empty()) {
    lay->addWidget(kit::separator());
    lay->addWidget(panel_text(tq("skilltree_requires"), shade(s.SUBTLE), 12, true));
    for (const SkillRequirementLine& r : v->requirements) {
      auto* line = panel_text((r.owned ? QStringLiteral("  ✓ ") : QStringLiteral("  ○ ")) + qs(r.name),
                              r.owned ? kit::tone_color(Tone::Green) : shade(s.REQ_OPEN), 11, false);
      line->setObjectName("skilltree_requirement");
      lay->addWidget(line);
    }
  }

  if (v->show_button()) {
    // Copied into the handler, because the detail view is gone by the time the button is clicked.
    const std::string id = v->id;
    auto* btn = kit::button(kit::ButtonKind::Plain, tq("unlock_cost", {{"cost", v->cost}}), [this, id] { unlock(id); });
    btn->setObjectName("skilltree_unlock");
    lay->addSpacing(6);
    lay->addWidget(btn);
  } else if (v->show_refusal()) {
    auto* why = panel_text(QStringLiteral("✗ ") + qs(v->can.text()), kit::tone_color(Tone::Red), 11, false, true);
    why->setObjectName("skilltree_refusal");
    lay->addWidget(why);
  }
  lay->addStretch(1);
}

// Runs the unlock and rereads the page's parts. An exception is reported to the shell here and
// does not travel on into Qt's event handling.
void SkillTreeTab::unlock(const std::string& skill_id) {
  try {
    const ActionResult r = unlock_skill(ctx.gs, ctx.player, skill_id);
    // The footer line, and the top bar: the skill may have raised the standing.
    ctx.shell.message(r);
    // A refusal has been shown by the message above; the page stays as it is.
    if (!r.ok) return;
    show_points();
    _legend->set_counts(skill_branch_counts(ctx.player, skill_tree_layout()));
    _canvas->refresh_states();
    // Last, because it replaces the body with the clicked button in it. The button itself lives on
    // until the event loop deletes it, so returning through its click handler works.
    show_details(skill_id);
  } catch (const std::exception& e) {
    report_action_failure(ctx.shell, e);
  }
}

}  // namespace mv
