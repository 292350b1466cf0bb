/*
 * Lays out the weekly plan page and keeps its sliders in step with the player's `week_plan`.
 * build() creates a card with slider and hour label per activity plus the template buttons, then
 * show_plan() fills them from the plan. A slider move or an accepted template ends in show_plan()
 * again, so the plan and not the widgets decides the hours shown. The `sliders_` and `hours_`
 * arrays are indexed by the activity's enum value and must be filled before show_plan() runs.
 */
#include "tabs/plan_tab.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

#include "app/qstr.h"
#include "app/styles.h"
#include "app/widgets.h"
#include "data/player.h"
#include "systems/game_state.h"
#include "systems/plan_actions.h"
#include "tabs/tab_kit.h"

namespace mv {

namespace {

QString tone(const std::string& name) { return colors().value(qs(name)); }

// A line with a key is translated with its values filled in; one without a key carries finished
// text.
QString line_text(const PlanLine& l) { return l.key.empty() ? qs(l.text) : tq(l.key, l.values); }

// A box with a coloured left border on its own ground.
QFrame* hint_box(const QString& border, const QString& bg, const char* name) {
  auto* box = new QFrame;
  box->setObjectName(name);
  // The object name in the selector keeps the border on the box: QLabel derives from QFrame, so a
  // bare QFrame rule would frame the labels inside as well.
  box->setStyleSheet(QString("QFrame#%1 { background-color: %2; border-left: 3px solid %3; }").arg(name, bg, border));
  return box;
}

}  // namespace

PlanTab::PlanTab(const PageContext& ctx) : PageBase(ctx) {}

void PlanTab::build() {
  setObjectName("plan_page");
  const Player& p = ctx.player;
  const Palette& c = colors();
  const WeekPageShades& shade = week_page_shades();
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(16, 12, 16, 12);
  lay->setSpacing(8);

  auto* head = new QHBoxLayout;
  head->addWidget(make_label(tq("plan_title"), c.ORANGE, 16, true, false));
  head->addStretch();
  total_ = make_label(QString(), c.GREEN, 13, true, false);
  total_->setObjectName("plan_total");
  head->addWidget(total_);
  lay->addLayout(head);
  lay->addWidget(make_sep(c.ORANGE));

  auto* hint = hint_box(c.YELLOW, shade.PLAN_HINT_BG, "plan_hint");
  auto* hl = new QVBoxLayout(hint);
  hl->setContentsMargins(10, 6, 10, 6);
  hl->addWidget(make_label(tq("plan_next_week", {{"week", ctx.gs.current_week + 1}}), c.YELLOW, 12, true));
  if (p.locked_week_plan) {
    auto* frozen = make_label(tq("plan_current_running") + qs(frozen_plan_text(*p.locked_week_plan)), c.GRAY3, 10);
    frozen->setObjectName("plan_frozen");
    hl->addWidget(frozen);
  }
  lay->addWidget(hint);

  burnout_ = make_label(QString(), c.GREEN, 12, false, true);
  burnout_->setObjectName("plan_burnout");
  lay->addWidget(burnout_);

  // Decided when the page is built: it does not follow the sliders.
  if (shows_vacation_tip(p)) {
    auto* tip = hint_box(c.ORANGE, shade.PLAN_TIP_BG, "plan_tip");
    auto* tl = new QVBoxLayout(tip);
    tl->setContentsMargins(10, 6, 10, 6);
    tl->addWidget(make_label(tq("plan_vacation_tip"), c.ORANGE, 12));
    lay->addWidget(tip);
  }

  // Checked once for all sliders while the page is built; show_plan() changes values but not
  // whether a slider or template button can be used.
  const bool sliders_enabled = can_set_plan_hours(ctx.gs, p).ok;
  for (const PlanActivityRow& row : plan_activities()) {
    const QString col = tone(row.color);
    auto* card = make_card(c.BORDER, c.PANEL);
    auto* cl = new QVBoxLayout(card);
    cl->setContentsMargins(10, 6, 10, 6);
    cl->setSpacing(2);
    auto* top = new QHBoxLayout;
    top->setSpacing(10);
    top->addWidget(make_label(tq(row.label_key), col, 12, true, false));
    top->addWidget(make_label(tq(row.hint_key), c.GRAY, 11, false, false), 1);
    auto* hours = make_label(QString(), col, 12, true, false);
    hours->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    top->addWidget(hours);
    cl->addLayout(top);
    auto* slider = new QSlider(Qt::Horizontal);
    slider->setObjectName(QString("plan_slider_") + row.key);
    slider->setRange(0, WEEK_HOURS);
    slider->setProperty("kit", "plan");
    slider->setStyleSheet(QString("QSlider::groove:horizontal { background: %1; height: 6px; border-radius: 3px; }"
                                  "QSlider::sub-page:horizontal { background: %2; border-radius: 3px; }"
                                  "QSlider::handle:horizontal { background: %2; width: 14px; margin: -5px 0;"
                                  " border-radius: 7px; }")
                              .arg(c.PANEL2, col));
    slider->setEnabled(sliders_enabled);
    // The lambda takes its own copy of the activity, since the loop's `row` is gone when the
    // slider moves.
    const PlanActivity a = row.activity;
    connect(slider, &QSlider::valueChanged, this, [this, a](int v) { change_hours(a, v); });
    cl->addWidget(slider);
    sliders_[static_cast<size_t>(a)] = slider;
    hours_[static_cast<size_t>(a)] = hours;
    lay->addWidget(card);
  }

  lay->addWidget(make_sep());
  auto* trow = new QHBoxLayout;
  trow->setSpacing(6);
  trow->addWidget(make_label(tq("plan_templates_label"), c.GRAY2, 12, true, false));
  for (const PlanTemplate& tp : get_plan_templates()) {
    const std::string name = t(tp.name_key);
    const std::string id = tp.id;
    // A template without a translated name shows its id.
    auto* b = dark_btn(qs(name.empty() ? id : name), [this, id] { apply_template(id); });
    b->setObjectName(qs("plan_tmpl_" + id));
    b->setEnabled(can_apply_plan_template(ctx.gs, p, id).ok);
    trow->addWidget(b);
  }
  trow->addStretch();
  lay->addLayout(trow);
  lay->addStretch();
  show_plan();
}

void PlanTab::show_plan() {
  const WeekPlan& plan = ctx.player.week_plan;
  for (const PlanActivityRow& row : plan_activities()) {
    const size_t i = static_cast<size_t>(row.activity);
    const int h = plan_hours(plan, row.activity);
    // Without the blocker setValue() would emit valueChanged and reach change_hours(), which
    // writes the plan and calls show_plan() again while later sliders still hold old values.
    const QSignalBlocker block(sliders_[i]);
    sliders_[i]->setValue(h);
    hours_[i]->setText(QString::number(h) + "H");
  }
  update_total();
}

// The request may be cut or refused, so the slider is set from the stored plan in either case: if
// a move to 30 leaves 20 in the plan, show_plan() puts slider and label back to 20.
void PlanTab::change_hours(PlanActivity a, int hours) {
  const ActionResult r = set_plan_hours(ctx.gs, ctx.player, a, hours);
  if (!r.ok) ctx.shell.message(r);
  show_plan();  // the slider goes back to what the cap allowed
}

void PlanTab::apply_template(const std::string& template_id) {
  const ActionResult r = apply_plan_template(ctx.gs, ctx.player, template_id);
  if (!r.ok) return;  // locked while burned out: the buttons are greyed out already
  show_plan();
}

// Both lines are worked out from the stored plan and the burnout risk, with text, tone and weight
// chosen by plan_totals(). The labels do not follow the plan by themselves, so this must run after
// each change of it.
void PlanTab::update_total() {
  const PlanTotals totals = plan_totals(ctx.player.week_plan, ctx.player.burnout_risk);
  auto paint = [](QLabel* l, const PlanLine& line) {
    l->setText(line_text(line));
    set_label_look(l, tone(line.color), sc(12), line.bold, true);
  };
  paint(total_, totals.total_line);
  paint(burnout_, totals.burnout_line);
}

}  // namespace mv
