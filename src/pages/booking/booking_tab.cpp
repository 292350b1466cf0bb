/*
 * Lays out the booking page from the player's offers: slot dots with an optional way home, a lock
 * notice, a status line, then a list with the accepted gigs ahead of the open offers. build()
 * counts the accepted offers before anything that depends on the number: the status, the headings
 * and the empty note. The cards are made by lambdas holding their own copy of an offer, and a
 * click goes back to the core with the offer's id. The core's actions run inside guarded(); a
 * successful accept or journey leads to a refresh, a decline only hides its card.
 */
#include "pages/booking/booking_tab.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <exception>

#include "base/format.h"
#include "data/player.h"
#include "data/world.h"
#include "pages/booking/booking_cards.h"
#include "pages/booking/booking_look.h"
#include "systems/game_state.h"
#include "systems/gigs/booking_actions.h"
#include "systems/gigs/booking_offers.h"
#include "systems/gigs/sets.h"
#include "systems/value_tones.h"
#include "systems/world/travel.h"
#include "systems/world/travel_actions.h"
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

  const GigSlots capacity = get_gig_slots(p, ctx.gs);
  // The slot row: one dot per slot, the used ones lit.
  auto* slot_row = new QHBoxLayout;
  slot_row->setSpacing(4);
  slot_row->addWidget(kit::text(tq("booking_slots_available"), TextStyle::Label, Tone::Gray2));
  QString dots;
  // With three slots and one used, the first dot takes SLOT_ON and the other two SLOT_OFF. A total
  // of 0 gives no dots, and a used count above the total just lights them all.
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
    // travel_home runs at the click and reads the state of that moment, so a refusal is still
    // possible then; run_travel shows it.
    auto* home = kit::button(ButtonKind::Secondary, tq("booking_travel_home", {{"city", home_name}}),
                             [this] { guarded([&] { run_travel(travel_home(ctx.gs, ctx.player)); }); });
    home->setObjectName("travel_home");
    slot_row->addWidget(home);
  }
  lay->addLayout(slot_row);

  if (p.booking_lock)
    lay->addWidget(kit::text("🚫  " + tq("booking_locked", {{"weeks", p.booking_lock_weeks}}), TextStyle::Label,
                             Tone::Red, Wrap::Yes));

  size_t n_accepted = 0;
  for (const BookingOffer& o : p.booking_offers) n_accepted += o.accepted ? 1 : 0;
  QLabel* status = nullptr;
  // The order of the cases matters: a reason is shown even when free is above zero. The count of
  // accepted gigs is put in front only while slots are free, and only when there is at least one.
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
    // The offer is captured by value, so the maker does not point into booking_offers, whatever
    // happens to that list before the card is made.
    for (const BookingOffer& o : p.booking_offers)
      if (o.accepted) scroll->add_later([this, o] { return accepted_card(o); });
    scroll->add(kit::separator());
  }
  const size_t n_open = p.booking_offers.size() - n_accepted;
  // With no open offer the page ends here. The note that there are none appears only if nothing is
  // accepted either: two offers, both accepted, give two cards and no note.
  if (n_open == 0) {
    if (n_accepted == 0) scroll->add(kit::text(tq("booking_no_offers"), TextStyle::Body, Tone::Gray3, Wrap::Yes));
    return;
  }
  scroll->add(kit::text(tq("open_requests_count", {{"count", static_cast<unsigned long>(n_open)}}), TextStyle::Section,
                        Tone::Orange, Wrap::Yes));
  // The accept buttons grey out by the week's slots, with the refusal as their tooltip.
  const ActionResult accept_state = accept_offer_button_enabled(ctx.gs, p);
  // Asked once for the whole list, since the week's slots are the same for each open offer. What
  // depends on the single offer, whether its gig can still be reached, is checked in open_card.
  const bool can_accept = accept_state.ok;
  const QString tip = qs(accept_state.text());
  for (const BookingOffer& o : p.booking_offers)
    if (!o.accepted) scroll->add_later([this, o, can_accept, tip] { return open_card(o, can_accept, tip); });
}

// One flag, lacking, decides the mark, the strip, the ground, the property and whether the card
// has a journey button, so these cannot disagree.
QWidget* BookingTab::accepted_card(const BookingOffer& o) {
  const bool lacking = offer_lacks_journey(ctx.player, o);
  const BookingShades& shade = booking_shades();
  const QColor edge = kit::tone_color(lacking ? Tone::Red : Tone::Green);
  LineCard::Line line{LineCard::text(QString(lacking ? "⚠ " : "✓") + "  " + qs(offer_venue(o)), edge, 12, true)};
  // A journey that costs nothing adds no text, so the card then holds just the venue and the fee.
  if (const double cost = offer_travel_cost(ctx.player, o).cost; cost != 0)
    line.push_back(LineCard::text(tq("travel_cost", {{"cost", fmt_money(cost)}}), kit::tone_color(Tone::Red), 11));
  line.push_back(
      LineCard::end_text(qs(fmt_money(static_cast<double>(o.fee))), kit::tone_color(Tone::Yellow), 12, true));
  // Its ground and strip by `lacks_journey`: green with its journey, red without.
  auto* card = new GigCard(edge, QColor(lacking ? shade.GIG_MISSING_BG : shade.GIG_READY_BG), {std::move(line)});
  card->setObjectName("booked_card");
  card->setProperty("lacks_journey", lacking);
  card->setToolTip(tq("set_open_planner_tip"));
  // The set planner opens with this gig chosen.
  const int set_btn = card->add_named_button(
      "booked_set", {tq("set_open_planner"), kit::tone_color(Tone::White), QColor(), false, 12, 5, 0});
  // Stays -1 on a card without the journey button; no button has that index, so the click
  // handler's second test cannot match.
  int go = -1;
  if (lacking) {
    // One click plans the journey that still reaches the gig; refused once none can.
    const QColor red = kit::tone_color(Tone::Red);
    go = card->add_named_button("quick_travel", {tq("booking_quick_travel"), red, red, false, 10, 3, 0});
    // The resting ground equals the card's own red ground, so the button shows as an outline until
    // the mouse is over it.
    card->set_button_ground(go, QColor(shade.GIG_MISSING_BG), quick_travel_hover_ground());
    // Asked when the card is made, to grey the button out with its reason. A click asks the core
    // again through travel_to.
    const QuickTravelButton state = quick_travel_button(ctx.gs, ctx.player, o.id);
    if (!state.enabled) card->set_button_refused(go, true, qs(state.tip.text()));
  }
  // Key and id are copied into the handler because o belongs to the caller and may be gone by the
  // time of a click. The indexes tell the two buttons apart.
  connect(card, &PaintedCard::button_clicked, this, [this, set_btn, go, key = booking_key(o), id = o.id](int index) {
    if (index == set_btn)
      ctx.shell.switch_tab("set", false, key);
    else if (index == go)
      travel_to(id);
  });
  return card;
}

QWidget* BookingTab::open_card(const BookingOffer& o, bool can_accept, const QString& block_tip) {
  const Player& p = ctx.player;
  const QColor red = kit::tone_color(Tone::Red);
  std::vector<LineCard::Line> lines;
  lines.push_back(
      {LineCard::text(qs(offer_venue(o)), kit::tone_color(Tone::White), 13, true),
       LineCard::end_text(qs(fmt_money(static_cast<double>(o.fee))), kit::tone_color(Tone::Yellow), 14, true)});
  // Where the player is decides, not where the offer was made.
  if (o.needs_travel || offer_city_id(o) != current_city_id(p)) {
    // Two separate verdicts: pays_off colours the net amount, affordable adds a line of its own. A
    // journey can pay off and still cost more than the player has. Neither greys out the accept
    // button here.
    const OfferTravelCost cost = offer_travel_cost(p, o);
    const QString from = qs(city_display_name(current_city_id(p)));
    const QString to = qs(offer_city(o));
    lines.push_back(
        {LineCard::text("✈ " + from + " → " + to, kit::tone_color(Tone::Cyan), 11, true),
         LineCard::text(tq("booking_travel_from", {{"frm", ss(from)}, {"to", ss(to)}, {"cost", fmt_money(cost.cost)}}),
                        red, 11),
         LineCard::text(tq("booking_net_lbl") + qs(fmt_money(cost.net)),
                        kit::tone_color(cost.pays_off ? Tone::Yellow : Tone::Red), 11)});
    if (!cost.affordable) lines.push_back({LineCard::text(tq("booking_no_travel_money"), red, 11, true)});
  } else {
    lines.push_back({LineCard::text(tq("booking_local_info"), kit::tone_color(Tone::Green), 11)});
  }
  // A gig no journey reaches any more cannot be taken: it could only end as a no-show.
  const ActionResult reach = can_reach_gig(p, o, ctx.gs.current_week);
  if (!reach.ok) lines.push_back({LineCard::text(qs(reach.text()), red, 11, true)});
  // One number feeds both the text and its tone, so the colour always fits the weeks shown.
  const int left = offer_weeks_left(o, ctx.gs.current_week);
  lines.push_back(
      {LineCard::text(tq("booking_expires", {{"week", left}}), kit::tone_color(offer_weeks_tone(left)), 11)});

  // The invalid ground makes GigCard::paint_content skip its fill. The lines are moved into the
  // card, so they must be complete by here.
  auto* card = new GigCard(offer_edge_color(), QColor(), std::move(lines));
  card->setObjectName("offer_card");
  card->setProperty("offer_id", qs(o.id));
  // Added first, so it stands at the right end, with the decline button to its left. The refusals
  // below are ordered too: with no slot and no journey left, the tooltip names the slot refusal.
  const int accept_btn = card->add_named_primary("offer_accept", tq("booking_accept"));
  if (!can_accept)
    card->set_button_refused(accept_btn, true, block_tip);
  else if (!reach.ok)
    card->set_button_refused(accept_btn, true, qs(reach.text()));
  const int decline_btn = card->add_named_button(
      "offer_decline", {tq("booking_decline"), kit::tone_color(Tone::White), QColor(), false, 12, 5, 0});
  // The raw card pointer cannot outlive its card here: the card is also the sender, and the
  // connection ends with it.
  connect(card, &PaintedCard::button_clicked, this, [this, accept_btn, decline_btn, card, id = o.id](int index) {
    if (index == accept_btn)
      accept(id);
    else if (index == decline_btn)
      decline(id, card);
  });
  return card;
}

// The id is looked up by the core at the click, so the result counts for the offers as they are
// then, not as the card showed them.
void BookingTab::accept(const std::string& offer_id) {
  guarded([&] { show_and_refresh(accept_offer(ctx.gs, ctx.player, offer_id)); });
}

// Success is silent and a refusal leaves the card standing with a message. Hiding, unlike
// deleting, keeps the card alive while its own button_clicked is still being handled.
void BookingTab::decline(const std::string& offer_id, QWidget* card) {
  guarded([&] {
    const ActionResult r = decline_offer(ctx.gs, ctx.player, offer_id);
    if (r.ok)
      card->hide();
    else
      ctx.shell.message(r);
  });
}

// The result goes through run_travel, like that of the way home, so both journeys report and
// refresh alike.
void BookingTab::travel_to(const std::string& offer_id) {
  guarded([&] { run_travel(quick_travel(ctx.gs, ctx.player, offer_id)); });
}

// Has no guard of its own: both callers run it inside guarded(). The message goes out before the
// rebuild, and a refused journey leaves the page as it stands.
void BookingTab::run_travel(const ActionResult& r) {
  ctx.shell.message(r);
  if (r.ok) ctx.shell.refresh_page();
}

}  // namespace mv
