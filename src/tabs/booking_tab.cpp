#include "tabs/booking_tab.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <exception>

#include "app/qstr.h"
#include "app/styles.h"
#include "app/widgets.h"
#include "data/player.h"
#include "data/world.h"
#include "systems/booking_actions.h"
#include "systems/finance.h"
#include "systems/game_state.h"
#include "systems/travel.h"
#include "systems/travel_actions.h"
#include "systems/sets.h"
#include "systems/week_offers.h"
#include "tabs/tab_kit.h"

namespace mv {

BookingTab::BookingTab(const PageContext& ctx) : PageBase(ctx) {}

void BookingTab::build() {
  setObjectName("booking_page");
  Player& p = ctx.player;
  const Palette& c = colors();
  const WeekPageShades& shade = week_page_shades();
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(16, 12, 16, 12);
  lay->setSpacing(8);
  lay->addWidget(make_label(tq("booking_title"), c.ORANGE, 16, true, false));
  lay->addWidget(make_sep(c.ORANGE));

  const GigSlots capacity = get_gig_slots(p, ctx.gs);
  // The slot row: one dot per slot, the used ones lit.
  auto* slot_row = new QHBoxLayout;
  slot_row->setSpacing(4);
  slot_row->addWidget(make_label(tq("booking_slots_available"), c.GRAY2, 12, true, false));
  QString dots;
  for (int i = 0; i < capacity.total; ++i)
    dots += QString("<span style=\"color:%1\">●</span>").arg(i < capacity.used() ? shade.SLOT_ON : shade.SLOT_OFF);
  auto* dot_label = make_label(dots, c.WHITE, 18, false, false, Qt::RichText);
  dot_label->setObjectName("booking_slot_dots");
  dot_label->setProperty("lit", capacity.used());
  slot_row->addWidget(dot_label);
  slot_row->addWidget(make_label("  " + tq("booking_occupied", {{"booked", capacity.used()}, {"max", capacity.total}}),
                                 c.GRAY3, 12, false, false));
  slot_row->addStretch();
  if (can_travel_home(ctx.gs, p).ok) {
    // Away from home with nothing planned: the way back, arriving at this week's end.
    const std::string home_name = city_display_name(p.home_city.value_or(HOME_CITY));
    auto* home = dark_btn(tq("booking_travel_home", {{"city", home_name}}), [this] {
      try {
        run_travel(travel_home(ctx.gs, ctx.player));
      } catch (const std::exception& e) {
        ctx.shell.set_msg(qs(e.what()), colors().RED);
      }
    });
    home->setObjectName("travel_home");
    slot_row->addWidget(home);
  }
  lay->addLayout(slot_row);

  if (p.booking_lock)
    lay->addWidget(make_label("🚫  " + tq("booking_locked", {{"weeks", p.booking_lock_weeks}}), c.RED, 12, true));

  size_t n_accepted = 0;
  for (const BookingOffer& o : p.booking_offers) n_accepted += o.accepted ? 1 : 0;
  QLabel* status = nullptr;
  if (capacity.reason) {
    status = make_label("🔒  " + qs(*capacity.reason), c.RED, 12);
  } else if (capacity.free > 0) {
    QString text;
    if (n_accepted > 0) text = "  (" + tq("booking_x_gebucht", {{"n", static_cast<unsigned long>(n_accepted)}}) + ")  ";
    status = make_label(text + tq("booking_spots_free_n", {{"n", capacity.free}}), c.GREEN, 12);
  } else {
    status = make_label(tq("booking_no_slots"), c.RED, 12);
  }
  status->setObjectName("booking_status");
  lay->addWidget(status);
  lay->addWidget(make_sep());

  auto* scroll = new ScrollWidget;
  scroll->setObjectName("booking_list");
  lay->addWidget(scroll, 1);

  if (n_accepted > 0) {
    scroll->add(make_label(tq("booked_gigs", {{"count", static_cast<unsigned long>(n_accepted)}}), c.GREEN, 13, true));
    for (const BookingOffer& o : p.booking_offers)
      if (o.accepted) scroll->add_later([this, o] { return accepted_card(o); });
    scroll->add(make_sep());
  }
  const size_t n_open = p.booking_offers.size() - n_accepted;
  if (n_open == 0) {
    if (n_accepted == 0) scroll->add(make_label(tq("booking_no_offers"), c.GRAY3, 12));
    return;
  }
  scroll->add(
      make_label(tq("open_requests_count", {{"count", static_cast<unsigned long>(n_open)}}), c.ORANGE, 13, true));
  // The accept buttons grey out by the week's slots, with the refusal as their tooltip.
  const ActionResult accept_state = accept_offer_button_enabled(ctx.gs, p);
  const bool can_accept = accept_state.ok;
  const QString tip = qs(accept_state.text());
  for (const BookingOffer& o : p.booking_offers)
    if (!o.accepted) scroll->add_later([this, o, can_accept, tip] { return open_card(o, can_accept, tip); });
}

QWidget* BookingTab::accepted_card(const BookingOffer& o) {
  const Palette& c = colors();
  const bool lacking = offer_lacks_journey(ctx.player, o);
  const QString border = lacking ? c.RED : c.GREEN;
  // Its background and edge come from the application style sheet, by `lacks_journey`.
  auto* card = new QFrame;
  card->setObjectName("booked_card");
  card->setProperty("lacks_journey", lacking);
  auto* row = new QHBoxLayout(card);
  row->setContentsMargins(10, 6, 10, 6);
  row->setSpacing(10);
  row->addWidget(make_label(QString(lacking ? "⚠ " : "✓") + "  " + qs(offer_venue(o)), border, 12, true, false));
  row->addStretch();
  if (const double cost = offer_travel_cost(ctx.player, o).cost; cost != 0)
    row->addWidget(make_label(tq("travel_cost", {{"cost", fmt_money(cost)}}), c.RED, 11, false, false));
  row->addWidget(make_label(qs(fmt_money(static_cast<double>(o.fee))), c.YELLOW, 12, true, false));
  // The set planner opens with this gig chosen.
  auto* set_btn = dark_btn(tq("set_open_planner"));
  set_btn->setObjectName("booked_set");
  set_btn->setToolTip(tq("set_open_planner_tip"));
  connect(set_btn, &QPushButton::clicked, this,
          [this, key = booking_key(o)] { ctx.shell.switch_tab("set", false, key); });
  row->addWidget(set_btn);
  if (lacking) {
    // One click plans the journey that still reaches the gig; greyed out once none can.
    const std::string id = o.id;
    auto* go = new QPushButton(tq("booking_quick_travel"));
    go->setObjectName("quick_travel");
    go->setFocusPolicy(Qt::NoFocus);
    const QuickTravelButton state = quick_travel_button(ctx.gs, ctx.player, id);
    go->setEnabled(state.enabled);
    if (!state.enabled) go->setToolTip(qs(state.tip.text()));
    connect(go, &QPushButton::clicked, this, [this, id] { travel_to(id); });
    row->addWidget(go);
  }
  return card;
}

QWidget* BookingTab::open_card(const BookingOffer& o, bool can_accept, const QString& block_tip) {
  const Palette& c = colors();
  const Player& p = ctx.player;
  auto* card = make_card(c.BORDER, c.PANEL);
  card->setObjectName("offer_card");
  card->setProperty("offer_id", qs(o.id));
  auto* row = new QHBoxLayout(card);
  row->setContentsMargins(10, 8, 10, 8);
  row->setSpacing(12);
  auto* info = new QVBoxLayout;
  info->setSpacing(2);
  info->addWidget(make_label(qs(offer_venue(o)), c.WHITE, 13, true, false));
  if (o.needs_travel) {
    const OfferTravelCost cost = offer_travel_cost(p, o);
    const QString from = qs(city_display_name(current_city_id(p)));
    const QString to = qs(offer_city(o));
    auto* trow = new QHBoxLayout;
    trow->setSpacing(8);
    trow->addWidget(make_label("✈ " + from + " → " + to, c.CYAN, 11, true, false));
    trow->addWidget(
        make_label(tq("booking_travel_from", {{"frm", ss(from)}, {"to", ss(to)}, {"cost", fmt_money(cost.cost)}}),
                   c.RED, 11, false, false));
    auto* net_label =
        make_label(tq("booking_net_lbl") + qs(fmt_money(cost.net)), cost.pays_off ? c.YELLOW : c.RED, 11, false, false);
    net_label->setObjectName("offer_net");
    trow->addWidget(net_label);
    trow->addStretch();
    info->addLayout(trow);
    if (!cost.affordable) info->addWidget(make_label(tq("booking_no_travel_money"), c.RED, 11, true));
  } else {
    info->addWidget(make_label(tq("booking_local_info"), c.GREEN, 11, false, false));
  }
  const int left = offer_weeks_left(o, ctx.gs.current_week);
  const QString expire_color = left <= 1 ? c.RED : left == 2 ? c.YELLOW : c.GRAY3;
  info->addWidget(make_label(tq("booking_expires", {{"week", left}}), expire_color, 11, false, false));
  row->addLayout(info, 1);

  auto* fee = make_label(qs(fmt_money(static_cast<double>(o.fee))), c.YELLOW, 14, true, false);
  fee->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  row->addWidget(fee);

  auto* buttons = new QVBoxLayout;
  buttons->setSpacing(4);
  const std::string id = o.id;
  // The kit's own inset keeps the button on the shared style sheet (a sheet per
  // button costs more than the rest of a card).
  auto* accept_btn = orange_btn(tq("booking_accept"), [this, id] { accept(id); });
  accept_btn->setObjectName("offer_accept");
  accept_btn->setEnabled(can_accept);
  if (!can_accept) accept_btn->setToolTip(block_tip);
  buttons->addWidget(accept_btn);
  auto* decline_btn = dark_btn(tq("booking_decline"));
  decline_btn->setObjectName("offer_decline");
  connect(decline_btn, &QPushButton::clicked, this, [this, id, card] { decline(id, card); });
  buttons->addWidget(decline_btn);
  row->addLayout(buttons);
  return card;
}

void BookingTab::accept(const std::string& offer_id) {
  try {
    const ActionResult r = accept_offer(ctx.gs, ctx.player, offer_id);
    ctx.shell.message(r);
    if (r.ok) ctx.shell.switch_tab("booking");
  } catch (const std::exception& e) {
    ctx.shell.set_msg(qs(e.what()), colors().RED);
  }
}

void BookingTab::decline(const std::string& offer_id, QWidget* card) {
  try {
    const ActionResult r = decline_offer(ctx.gs, ctx.player, offer_id);
    if (r.ok)
      card->hide();
    else
      ctx.shell.message(r);
  } catch (const std::exception& e) {
    ctx.shell.set_msg(qs(e.what()), colors().RED);
  }
}

void BookingTab::travel_to(const std::string& offer_id) {
  try {
    run_travel(quick_travel(ctx.gs, ctx.player, offer_id));
  } catch (const std::exception& e) {
    ctx.shell.set_msg(qs(e.what()), colors().RED);
  }
}

void BookingTab::run_travel(const ActionResult& r) {
  ctx.shell.message(r);
  if (r.ok) ctx.shell.switch_tab("booking");
}

}  // namespace mv
