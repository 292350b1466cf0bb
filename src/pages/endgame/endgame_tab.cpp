/*
 * Builds a status line with the player's stage, fans and money, and under it a scrolling list with
 * one card for each goal view from the core. The cards are handed to the list as callbacks, each
 * owning its view, so the list can make them later. A card ends in a done mark, an invest button
 * or the reasons it is locked. A click carries the goal's id to invest(), which runs the core
 * action and passes its result on to show_and_refresh.
 */
#include "pages/endgame/endgame_tab.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <exception>

#include "base/format.h"
#include "data/player.h"
#include "data/stage_names.h"
#include "systems/career/endgame_actions.h"
#include "systems/game_state.h"
#include "ui/kit.h"
#include "ui/painted_rows.h"
#include "ui/refused_button.h"
#include "ui/scroll_widget.h"

namespace mv {

using kit::ButtonKind;
using kit::TextStyle;

namespace {

// The separator goes in front of a part once the result holds text, so none trails: "a" and "b"
// with "\n" give "a\nb", and no parts give an empty string.
std::string joined(const std::vector<std::string>& parts, const std::string& sep) {
  std::string out;
  for (const std::string& p : parts) out += (out.empty() ? "" : sep) + p;
  return out;
}

}  // namespace

EndgameTab::EndgameTab(const PageContext& ctx) : PageBase(ctx) {}

void EndgameTab::build() {
  setObjectName("endgame_page");
  const Player& p = ctx.player;
  QVBoxLayout* lay = kit::page_frame(this, "endgame_title", Tone::Yellow);
  auto* status = kit::text(
      tq("eg_status",
         {{"stage", stage_display_name(p.stage)}, {"fans", fmt_fans(p.total_fans())}, {"money", fmt_money(p.money)}}),
      TextStyle::Body, Tone::Gray3);
  status->setObjectName("eg_status");
  lay->addWidget(status);
  lay->addWidget(kit::separator());

  auto* scroll = new ScrollWidget;
  scroll->setObjectName("eg_list");
  lay->addWidget(scroll, 1);
  // The view is moved into the callback, which may run after this loop and its list of views are
  // gone.
  for (EndgameGoalView& g : endgame_goal_views(ctx.gs, p))
    scroll->add_later([this, g = std::move(g)] { return goal_card(g); });
}

QWidget* EndgameTab::goal_card(const EndgameGoalView& g) {
  auto* card = new QFrame;
  card->setObjectName("eg_card");
  card->setProperty("goal_id", qs(g.id));
  // These values must match the selectors written by endgame_sheet(). Done is tested first, so an
  // achieved goal is green even if it also counts as within reach.
  card->setProperty("egcard", g.done ? tone_name(Tone::Green) : g.within_reach ? tone_name(Tone::Orange) : "none");
  auto* row = new QHBoxLayout(card);
  row->setContentsMargins(10, 6, 10, 6);
  row->setSpacing(12);

  // Name, description, and the requirements with the rewards that act at the right.
  auto* lines = new PairList(sc(11), 3);
  lines->add_row({PairList::part((g.done ? "✓ " : "") + qs(g.name), g.done ? Tone::Green : Tone::White, true), {}});
  lines->add_row({PairList::part(qs(g.desc), Tone::Gray3), {}});
  PairList::Row reqs{PairList::part(tq("eg_reqs", {{"stage", stage_display_name(g.min_stage)},
                                                   {"fans", fmt_fans(g.min_fans)},
                                                   {"cost", fmt_money(g.cost)}}),
                                    Tone::Gray),
                     {}};
  // Rewards go to the right half of the requirements line, so they must be added before the row is
  // moved into the list.
  for (const std::string& r : g.rewards) reqs.right.push_back(PairList::part(qs(r), Tone::Cyan, true));
  lines->add_row(std::move(reqs));
  row->addWidget(lines, 1);

  if (g.done) {
    auto* done = kit::text(tq("achievements_done"), TextStyle::Value, Tone::Green);
    done->setObjectName("eg_done");
    row->addWidget(done, 0, Qt::AlignVCenter);
  } else if (g.within_reach) {
    // The click comes long after this function returns, so the handler holds its own copy of the
    // id instead of a reference to the view.
    const std::string id = g.id;
    auto* btn = kit::button(ButtonKind::Primary, tq("eg_invest_btn"), [this, id] { invest(id); });
    btn->setObjectName("eg_invest");
    kit::set_refused(btn, g.can_invest.ok ? QString() : qs(g.can_invest.text()));
    row->addWidget(btn, 0, Qt::AlignVCenter);
  } else {
    // What is missing, one reason a line, in the order stage, fans, capital.
    auto* locked = kit::text(tq("eg_locked", {{"reasons", joined(g.missing, "\n")}}), TextStyle::Body, Tone::Gray);
    locked->setObjectName("eg_lock");
    row->addWidget(locked, 0, Qt::AlignVCenter);
  }
  return card;
}

void EndgameTab::invest(const std::string& goal_id) {
  guarded([&] { show_and_refresh(invest_endgame_goal(ctx.gs, ctx.player, goal_id)); });
}

}  // namespace mv
