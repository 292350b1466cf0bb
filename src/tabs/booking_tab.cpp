/*
 * Builds the booking page from the player's offers: a row of slot dots, a status line, then a
 * scrolling list with accepted gigs above open requests. Slots and offers are read while the page
 * is built, and the cards are handed to the list as builders. Clicks run through `guarded` into an
 * action on the game state, which returns a result to show. A journey that succeeds refreshes the
 * page, an acceptance goes through `show_and_refresh`, and a decline hides just its own card.
 */
#include "tabs/booking_tab.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <exception>

#include "base/format.h"
#include "data/player.h"
#include "data/world.h"
#include "systems/booking_actions.h"
#include "systems/game_state.h"
#include "systems/sets.h"
#include "systems/travel.h"
#include "systems/travel_actions.h"
#include "systems/value_tones.h"
#include "systems/week_offers.h"
#include "tabs/booking_look.h"
#include "ui/kit.h"
#include "ui/scroll_widget.h"

namespace mv {

using kit::ButtonKind;
using kit::TextStyle;
using kit::Wrap;

BookingTab::BookingTab(const PageContext& ctx) : PageBase(ctx) {}

void BookingTab::build() {
  setObjectName("booking_page");
  Player& p = ctx.player;
  const BookingShades& shade = booking_shades();
  QVBoxLayout* lay = kit::page_frame(this, "booking_title", Tone::Orange);

  // This one reading of the slots feeds the dots, the occupied text and the status line, so the
  // three agree with each other.
  const GigSlots capacity = get_gig_slots(p, ctx.gs);
  // The slot row: one dot per slot, the used ones lit.
  auto* slot_row = new QHBoxLayout;
  slot_row->setSpacing(4);
  slot_row->addWidget(kit::text(tq("booking_slots_available"), TextStyle::Label, Tone::Gray2));
  QString dots;
  // The lit dots come first: with 3 slots and 1 used, index 0 gets SLOT_ON while 1 and 2 get
  // SLOT_OFF.
  for (int i = 0; i < capacity.total; ++i)
    dots += QString("<span style=\"color:%1\">●</span>").arg(i < capacity.used() ? shade.SLOT_ON : shade.SLOT_OFF);
  auto* dot_label = kit::text(QString(), TextStyle::Symbol);
  dot_label->setTextFormat(Qt::RichText);  // the page's own markup: one colour per dot
  dot_label->setText(dots);
  dot_label->setObjectName("booking_slot_dots");
  dot_label->setProperty("lit", capacity.used());
  slot_row->addWidget(dot_label);
  slot_row->addWidget(kit::text("  " + tq("booking_occupied", {{"booked", capacity.used()}, {"max", capacity.total}}),
                                TextStyle::Body, Tone::Gray3));
  slot_row->addStretch();
  if (can_travel_home(ctx.gs, p).ok) {
    // Away from home with nothing planned: the way back, arriving at this week's end.
    const std::string home_name = city_display_name(p.home_city.value_or(HOME_CITY));
    // The journey is worked out at the click, not when the button is made, so it can still be
    // refused; run_travel handles both outcomes.
    auto* home = kit::button(ButtonKind::Secondary, tq("booking_travel_home", {{"city", home_name}}),
                             [this] { guarded([&] { run_travel(travel_home(ctx.gs, ctx.player)); }); });
    home->setObjectName("travel_home");
    slot_row->addWidget(home);
  }
  lay->addLayout(slot_row);

  if (p.booking_lock)
    lay->addWidget(kit::text("🚫  " + tq("booking_locked", {{"weeks", p.booking_lock_weeks}}), TextStyle::Label,
                             Tone::Red, Wrap::Yes));

  // Accepted and open offers share one list. The same `accepted` flag picks the cards further
  // down, so the counts in the headings match the cards handed to the list.
  size_t n_accepted = 0;
  for (const BookingOffer& o : p.booking_offers) n_accepted += o.accepted ? 1 : 0;
  QLabel* status = nullptr;
  // The order matters: a stated reason wins even when slots are free, then free slots give the
  // green line, and the no-slots text covers the rest.
  if (capacity.reason) {
    status = kit::text("🔒  " + qs(*capacity.reason), TextStyle::Body, Tone::Red, Wrap::Yes);
  } else if (capacity.free > 0) {
    QString text;
    if (n_accepted > 0) text = "  (" + tq("booking_x_gebucht", {{"n", static_cast<unsigned long>(n_accepted)}}) + ")  ";
    status = kit::text(text + qs(fmt_plural("booking_spots_free_n", capacity.free)), TextStyle::Body, Tone::Green,
                       Wrap::Yes);
  } else {
    status = kit::text(tq("booking_no_slots"), TextStyle::Body, Tone::Red, Wrap::Yes);
  }
  status->setObjectName("booking_status");
  lay->addWidget(status);
  lay->addWidget(kit::separator());

  auto* scroll = new ScrollWidget;
  scroll->setObjectName("booking_list");
  lay->addWidget(scroll, 1);

  if (n_accepted > 0) {
    scroll->add(kit::text(tq("booked_gigs", {{"count", static_cast<unsigned long>(n_accepted)}}), TextStyle::Section,
                          Tone::Green, Wrap::Yes));
    // The builder holds its own copy of the offer, so it does not depend on the entry in
    // booking_offers staying where it is.
    for (const BookingOffer& o : p.booking_offers)
      if (o.accepted) scroll->add_later([this, o] { return accepted_card(o); });
    scroll->add(kit::separator());
  }
  // Cannot wrap below zero, since n_accepted counts entries of this same list.
  const size_t n_open = p.booking_offers.size() - n_accepted;
  // Without open offers the page ends here. The no-offers text is left out when accepted gigs
  // stand above it, as it would contradict them.
  if (n_open == 0) {
    if (n_accepted == 0) scroll->add(kit::text(tq("booking_no_offers"), TextStyle::Body, Tone::Gray3, Wrap::Yes));
    return;
  }
  scroll->add(kit::text(tq("open_requests_count", {{"count", static_cast<unsigned long>(n_open)}}), TextStyle::Section,
                        Tone::Orange, Wrap::Yes));
  // The accept buttons grey out by the week's slots, with the refusal as their tooltip.
  const ActionResult accept_state = accept_offer_button_enabled(ctx.gs, p);
  // One verdict for the whole week, copied into the builders. What differs from offer to offer,
  // whether the gig can still be reached, is tested in open_card.
  const bool can_accept = accept_state.ok;
  const QString tip = qs(accept_state.text());
  for (const BookingOffer& o : p.booking_offers)
    if (!o.accepted) scroll->add_later([this, o, can_accept, tip] { return open_card(o, can_accept, tip); });
}

// A booked gig as one row. A missing journey decides the sign before the venue, the text colour,
// the property the style sheet tests and whether the quick travel button is there at all.
QWidget* BookingTab::accepted_card(const BookingOffer& o) {
  const bool lacking = offer_lacks_journey(ctx.player, o);
  const Tone edge = lacking ? Tone::Red : Tone::Green;
  // Its ground and edge come from the page's rules, by `lacks_journey`.
  auto* card = new QFrame;
  card->setObjectName("booked_card");
  card->setProperty("lacks_journey", lacking);
  auto* row = new QHBoxLayout(card);
  row->setContentsMargins(10, 6, 10, 6);
  row->setSpacing(10);
  row->addWidget(kit::text(QString(lacking ? "⚠ " : "✓") + "  " + qs(offer_venue(o)), TextStyle::Label, edge));
  row->addStretch();
  if (const double cost = offer_travel_cost(ctx.player, o).cost; cost != 0)
    row->addWidget(kit::text(tq("travel_cost", {{"cost", fmt_money(cost)}}), TextStyle::Small, Tone::Red));
  row->addWidget(kit::text(qs(fmt_money(static_cast<double>(o.fee))), TextStyle::Value, Tone::Yellow));
  // The set planner opens with this gig chosen.
  auto* set_btn = kit::button(ButtonKind::Secondary, tq("set_open_planner"),
                              [this, key = booking_key(o)] { ctx.shell.switch_tab("set", false, key); });
  set_btn->setObjectName("booked_set");
  set_btn->setToolTip(tq("set_open_planner_tip"));
  row->addWidget(set_btn);
  if (lacking) {
    // One click plans the journey that still reaches the gig; greyed out once none can.
    const std::string id = o.id;
    // The handler carries a copy of the id, because `o` is a reference that need not outlive this
    // call.
    auto* go = kit::button(ButtonKind::Plain, tq("booking_quick_travel"), [this, id] { travel_to(id); });
    go->setObjectName("quick_travel");
    go->setFocusPolicy(Qt::NoFocus);
    // The state is worked out when the card is built; its refusal becomes the tooltip just when
    // the button is grey.
    const QuickTravelButton state = quick_travel_button(ctx.gs, ctx.player, id);
    go->setEnabled(state.enabled);
    if (!state.enabled) go->setToolTip(qs(state.tip.text()));
    row->addWidget(go);
  }
  return card;
}

// An open request: venue, journey, reach and expiry on the left, then the fee, then the buttons.
// `can_accept` and `block_tip` bring the week's verdict from build; the reach test for this one
// gig is added here.
QWidget* BookingTab::open_card(const BookingOffer& o, bool can_accept, const QString& block_tip) {
  const Player& p = ctx.player;
  auto* card = kit::card();
  card->setObjectName("offer_card");
  card->setProperty("offer_id", qs(o.id));
  auto* row = new QHBoxLayout(card);
  row->setContentsMargins(10, 8, 10, 8);
  row->setSpacing(12);
  auto* info = new QVBoxLayout;
  info->setSpacing(2);
  info->addWidget(kit::text(qs(offer_venue(o)), TextStyle::Section));
  // Where the player is decides, not where the offer was made.
  if (o.needs_travel || offer_city_id(o) != current_city_id(p)) {
    // One calculation gives the cost, the net sum with its colour and the money warning. Too
    // little money adds the warning but does not grey out the accept button, which depends on
    // slots and reach.
    const OfferTravelCost cost = offer_travel_cost(p, o);
    const QString from = qs(city_display_name(current_city_id(p)));
    const QString to = qs(offer_city(o));
    auto* trow = new QHBoxLayout;
    trow->setSpacing(8);
    trow->addWidget(kit::text("✈ " + from + " → " + to, TextStyle::SmallValue, Tone::Cyan));
    trow->addWidget(
        kit::text(tq("booking_travel_from", {{"frm", ss(from)}, {"to", ss(to)}, {"cost", fmt_money(cost.cost)}}),
                  TextStyle::Small, Tone::Red));
    auto* net_label = kit::text(tq("booking_net_lbl") + qs(fmt_money(cost.net)), TextStyle::Small,
                                cost.pays_off ? Tone::Yellow : Tone::Red);
    net_label->setObjectName("offer_net");
    trow->addWidget(net_label);
    trow->addStretch();
    info->addLayout(trow);
    if (!cost.affordable)
      info->addWidget(kit::text(tq("booking_no_travel_money"), TextStyle::SmallValue, Tone::Red, Wrap::Yes));
  } else {
    info->addWidget(kit::text(tq("booking_local_info"), TextStyle::Small, Tone::Green));
  }
  // A gig no journey reaches any more cannot be taken: it could only end as a no-show.
  const ActionResult reach = can_reach_gig(p, o, ctx.gs.current_week);
  // The reason stands in the card itself, so it can be read even when the slot refusal takes the
  // button's tooltip.
  if (!reach.ok) {
    auto* why = kit::text(qs(reach.text()), TextStyle::SmallValue, Tone::Red, Wrap::Yes);
    why->setObjectName("offer_unreachable");
    info->addWidget(why);
  }
  const int left = offer_weeks_left(o, ctx.gs.current_week);
  info->addWidget(kit::text(tq("booking_expires", {{"week", left}}), TextStyle::Small, offer_weeks_tone(left)));
  row->addLayout(info, 1);

  auto* fee = kit::text(qs(fmt_money(static_cast<double>(o.fee))), TextStyle::LargeValue, Tone::Yellow);
  fee->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  row->addWidget(fee);

  auto* buttons = new QVBoxLayout;
  buttons->setSpacing(4);
  const std::string id = o.id;
  auto* accept_btn = kit::button(ButtonKind::Primary, tq("booking_accept"), [this, id] { accept(id); });
  accept_btn->setObjectName("offer_accept");
  // Both tests must pass. If both fail, the slot refusal is the one shown as the tooltip.
  accept_btn->setEnabled(can_accept && reach.ok);
  if (!can_accept)
    accept_btn->setToolTip(block_tip);
  else if (!reach.ok)
    accept_btn->setToolTip(qs(reach.text()));
  buttons->addWidget(accept_btn);
  // The handler keeps a pointer to the card around its own button, so that decline can hide the
  // right one.
  auto* decline_btn =
      kit::button(ButtonKind::Secondary, tq("booking_decline"), [this, id, card] { decline(id, card); });
  decline_btn->setObjectName("offer_decline");
  buttons->addWidget(decline_btn);
  row->addLayout(buttons);
  return card;
}

// An acceptance touches more than its card: the dots, the status line, both sections and the other
// accept buttons all depend on it, hence the refresh.
void BookingTab::accept(const std::string& offer_id) {
  guarded([&] { show_and_refresh(accept_offer(ctx.gs, ctx.player, offer_id)); });
}

// Success hides the card without a message and leaves the rest of the page as built; a refusal
// keeps the card and shows why. The card is hidden, not deleted, because the clicked button is its
// child and may still be handling the click.
void BookingTab::decline(const std::string& offer_id, QWidget* card) {
  guarded([&] {
    const ActionResult r = decline_offer(ctx.gs, ctx.player, offer_id);
    if (r.ok)
      card->hide();
    else
      ctx.shell.message(r);
  });
}

void BookingTab::travel_to(const std::string& offer_id) {
  guarded([&] { run_travel(quick_travel(ctx.gs, ctx.player, offer_id)); });
}

// Shared end of the journey home and the journey to a gig. The message appears for success and
// refusal alike, but a refusal leaves the built page standing.
void BookingTab::run_travel(const ActionResult& r) {
  ctx.shell.message(r);
  if (r.ok) ctx.shell.refresh_page();
}

}  // namespace mv
