/*
 * Lays out the week plan page and keeps its widgets in step with the player's plan. The layout is
 * made first with empty texts, then filled from the plan. A moved slider or a pressed template
 * button changes the plan through the core, after which the widgets are filled from it again, so
 * the plan alone holds the hours. The page must be built before any of the other methods run,
 * since they use the widgets created there.
 */
#include "pages/plan/plan_tab.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

#include "data/player.h"
#include "systems/game_state.h"
#include "systems/week/plan_actions.h"
#include "ui/kit.h"

namespace mv {

using kit::TextStyle;
using kit::Wrap;

namespace {

// A line without a key carries finished text; otherwise the key is translated with the line's
// values.
QString line_text(const PlanLine& l) { return l.key.empty() ? qs(l.text) : tq(l.key, l.values); }

// A box with a coloured left edge on its own ground (the page's rules by object name).
QFrame* note_box(const char* name) {
  // Created without a parent: the box gets one when its layout is added to the page. The name has
  // to match a selector in plan_sheet.
  auto* box = new QFrame;
  box->setObjectName(name);
  return box;
}

}  // namespace

PlanTab::PlanTab(const PageContext& ctx) : PageBase(ctx) {}

void PlanTab::build() {
  setObjectName("plan_page");
  const Player& p = ctx.player;
  // Made before the frame because page_frame takes it as an argument; its text stays empty until
  // update_total.
  total_ = kit::text(QString(), TextStyle::Section, Tone::Green);
  total_->setObjectName("plan_total");
  QVBoxLayout* lay = kit::page_frame(this, "plan_title", Tone::Orange, total_);

  auto* hint = note_box("plan_hint");
  auto* hl = new QVBoxLayout(hint);
  hl->setContentsMargins(10, 6, 10, 6);
  hl->addWidget(kit::text(tq("plan_next_week", {{"week", ctx.gs.current_week_in_year()}}), TextStyle::Label,
                          Tone::Yellow, Wrap::Yes));
  if (p.locked_week_plan) {
    auto* frozen = kit::text(tq("plan_current_running") + qs(frozen_plan_text(*p.locked_week_plan)), TextStyle::Caption,
                             Tone::Gray3, Wrap::Yes);
    frozen->setObjectName("plan_frozen");
    hl->addWidget(frozen);
  }
  lay->addWidget(hint);

  burnout_ = kit::text(QString(), TextStyle::Body, Tone::Green, Wrap::Yes);
  burnout_->setObjectName("plan_burnout");
  lay->addWidget(burnout_);

  // Decided when the page is built: it does not follow the sliders.
  if (shows_vacation_tip(p)) {
    auto* tip = note_box("plan_tip");
    auto* tl = new QVBoxLayout(tip);
    tl->setContentsMargins(10, 6, 10, 6);
    tl->addWidget(kit::text(tq("plan_vacation_tip"), TextStyle::Body, Tone::Orange, Wrap::Yes));
    lay->addWidget(tip);
  }

  // Asked once per build, so a change in this permission shows only after the page is rebuilt.
  const bool sliders_enabled = can_set_plan_hours(ctx.gs, p).ok;
  for (const PlanActivityRow& row : plan_activities()) {
    auto* card = kit::card();
    auto* cl = new QVBoxLayout(card);
    cl->setContentsMargins(10, 6, 10, 6);
    cl->setSpacing(2);
    auto* top = new QHBoxLayout;
    top->setSpacing(10);
    top->addWidget(kit::text(tq(row.label_key), TextStyle::Label, row.tone));
    top->addWidget(kit::text(tq(row.hint_key), TextStyle::Small, Tone::Gray3), 1);
    auto* hours = kit::text(QString(), TextStyle::Value, row.tone);
    hours->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    top->addWidget(hours);
    cl->addLayout(top);
    auto* slider = new QSlider(Qt::Horizontal);
    slider->setObjectName(QString("plan_slider_") + row.key);
    slider->setRange(0, WEEK_HOURS);
    // The page's rules colour the slider by its activity's tone.
    slider->setProperty("plan", tone_name(row.tone));
    slider->setEnabled(sliders_enabled);
    const PlanActivity a = row.activity;
    connect(slider, &QSlider::valueChanged, this, [this, a](int v) { change_hours(a, v); });
    cl->addWidget(slider);
    // The activity's enum value is the index, so it must lie between 0 and 5 to fit both arrays.
    sliders_[static_cast<size_t>(a)] = slider;
    hours_[static_cast<size_t>(a)] = hours;
    lay->addWidget(card);
  }

  lay->addWidget(kit::separator());
  auto* trow = new QHBoxLayout;
  trow->setSpacing(6);
  trow->addWidget(kit::text(tq("plan_templates_label"), TextStyle::Label, Tone::Gray2));
  for (const PlanTemplate& tp : get_plan_templates()) {
    // A template whose name translates to nothing shows its id instead, so the button is never
    // blank.
    const std::string name = t(tp.name_key);
    const std::string id = tp.id;
    // The id is captured by value because the button is pressed long after this loop has ended.
    auto* b = kit::button(kit::ButtonKind::Secondary, qs(name.empty() ? id : name), [this, id] { apply_template(id); });
    b->setObjectName(qs("plan_tmpl_" + id));
    b->setEnabled(can_apply_plan_template(ctx.gs, p, id).ok);
    trow->addWidget(b);
  }
  trow->addStretch();
  lay->addLayout(trow);
  lay->addStretch();
  // Comes last, as it writes to the sliders, hour labels and both text lines created above.
  show_plan();
}

void PlanTab::show_plan() {
  const WeekPlan& plan = ctx.player.week_plan;
  for (const PlanActivityRow& row : plan_activities()) {
    const size_t i = static_cast<size_t>(row.activity);
    const int h = plan_hours(plan, row.activity);
    // Without the block, setValue would emit valueChanged and run change_hours in the middle of
    // the refill, writing to the plan and calling show_plan again. The block ends with each round
    // of the loop.
    const QSignalBlocker block(sliders_[i]);
    sliders_[i]->setValue(h);
    hours_[i]->setText(QString::number(h) + "H");
  }
  update_total();
}

void PlanTab::change_hours(PlanActivity a, int hours) {
  // The result speaks only when the move was refused; the sliders are refilled either way. If a
  // slider is pulled to 30 and the plan then holds 20, show_plan puts it back to 20.
  const ActionResult r = set_plan_hours(ctx.gs, ctx.player, a, hours);
  if (!r.ok) ctx.shell.message(r);
  show_plan();  // the slider goes back to what the cap allowed
}

void PlanTab::apply_template(const std::string& template_id) {
  const ActionResult r = apply_plan_template(ctx.gs, ctx.player, template_id);
  if (!r.ok) return;  // locked while burned out: the buttons are greyed out already
  show_plan();
}

// Works from the plan and the burnout risk, not from the sliders. Weight and tone are set along
// with the text, since both can change with the hours.
void PlanTab::update_total() {
  const PlanTotals totals = plan_totals(ctx.player.week_plan, ctx.player.burnout_risk);
  auto paint = [](QLabel* l, const PlanLine& line) {
    l->setText(line_text(line));
    kit::set_text_look(l, line.bold ? TextStyle::Label : TextStyle::Body, line.tone);
  };
  paint(total_, totals.total_line);
  paint(burnout_, totals.burnout_line);
}

}  // namespace mv
