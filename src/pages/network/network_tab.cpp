/*
 * Lists the player's contacts and those who can be met, and lets a click care for one or meet
 * another. build() reads one view of the network and queues a card for each entry; the card's
 * button leads to care() or meet() with the contact's place in the pool. Both run the action under
 * guarded() and hand its result to show_and_refresh(), which rebuilds the page on success, so no
 * card is updated in place.
 */
#include "pages/network/network_tab.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <exception>

#include "base/format.h"
#include "base/text.h"
#include "data/player.h"
#include "systems/career/network_actions.h"
#include "systems/game_state.h"
#include "ui/kit.h"
#include "ui/painted_rows.h"
#include "ui/refused_button.h"
#include "ui/scroll_widget.h"

namespace mv {

using kit::ButtonKind;
using kit::TextStyle;
using kit::Wrap;

namespace {

// A card's frame: its look by the page's rules, by `nwcard` ("none" for BORDER).
QFrame* contact_frame(const char* edge) {
  auto* card = new QFrame;
  card->setObjectName("nw_card");
  // Set while the frame is new, as a Qt style sheet does not re-evaluate a property selector by
  // itself when the property changes later. The value must be one network_sheet() has a rule for.
  card->setProperty("nwcard", edge);
  return card;
}

// The card's left side as one painted widget: the name (WHITE, bold), the title and
// city (PURPLE) and a last line in its tone.
PairList* contact_lines(const ContactView& c, const std::string& last, Tone last_tone) {
  auto* lines = new PairList(sc(11), 3);
  lines->add_row({PairList::part(qs(c.name), Tone::White, true), {}});
  lines->add_row({PairList::part(qs(c.title) + "  -  " + qs(c.city), Tone::Purple), {}});
  // An empty last line is left out, so the card shows two rows and no blank third.
  if (!last.empty()) lines->add_row({PairList::part(qs(last), last_tone), {}});
  return lines;
}

}  // namespace

NetworkTab::NetworkTab(const PageContext& ctx) : PageBase(ctx) {}

void NetworkTab::build() {
  setObjectName("netzwerk_page");
  const Player& p = ctx.player;
  QVBoxLayout* lay = kit::page_frame(this, "netzwerk_title", Tone::Purple);
  const NetworkView view = network_view(ctx.gs, p);

  auto* count = kit::text(tq("nw_contacts_count", {{"known", static_cast<unsigned long>(view.known.size())},
                                                   {"avail", view.available},
                                                   {"rep", fmt_reputation(p.reputation)}}),
                          TextStyle::Body, Tone::Gray3);
  count->setObjectName("nw_count");
  lay->addWidget(count);
  lay->addWidget(kit::separator());

  // With neither known nor new contacts a sentence takes the list's place; the stretch keeps it at
  // the top.
  if (view.known.empty() && view.meetable.empty()) {
    lay->addWidget(kit::text(tq("netzwerk_no_contacts"), TextStyle::Body, Tone::Gray3, Wrap::Yes));
    lay->addStretch();
    return;
  }

  auto* scroll = new ScrollWidget;
  scroll->setObjectName("nw_list");
  lay->addWidget(scroll, 1);
  if (!view.known.empty()) {
    scroll->add(kit::text(tq("netzwerk_contacts"), TextStyle::Section, Tone::Cyan));
    // The view is a local of this method and the card may be made after it returns, so each lambda
    // keeps its own copy of the contact.
    for (const ContactView& c : view.known) scroll->add_later([this, c] { return known_card(c); });
  }
  if (!view.meetable.empty()) {
    // The separator stands between the two groups, so it is left out if the first one is empty.
    if (!view.known.empty()) scroll->add(kit::separator());
    scroll->add(kit::text(tq("netzwerk_new_contacts"), TextStyle::Section, Tone::Orange));
    for (const ContactView& c : view.meetable) scroll->add_later([this, c] { return meet_card(c); });
  }
}

QWidget* NetworkTab::known_card(const ContactView& c) {
  // One tone serves the frame, the figure and the bar, so they cannot disagree.
  const Tone tone = relationship_tone(c.relationship);
  auto* card = contact_frame(tone_name(tone));
  card->setProperty("pool_index", static_cast<int>(c.index));
  auto* row = new QHBoxLayout(card);
  row->setContentsMargins(10, 6, 10, 6);
  row->setSpacing(12);
  row->addWidget(contact_lines(c, c.benefit, Tone::Gray3), 1);

  auto* side = new QVBoxLayout;
  side->setSpacing(3);
  auto* value = kit::text(QString::number(c.relationship) + "/100", TextStyle::Value, tone);
  value->setObjectName("nw_relationship");
  value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  side->addWidget(value);
  // Maps -100 to 100 onto 0 to 1: -100 gives an empty bar, 0 gives 0.5 and 40 gives 140 / 200 =
  // 0.7. The 200.0 keeps the division from being done in whole numbers.
  auto* bar = new RatioBar((c.relationship + 100) / 200.0, tone, 8);
  bar->setFixedWidth(sc(120));
  side->addWidget(bar);
  // Copied for the click handler, which runs long after the reference c has ended.
  const size_t index = c.index;
  auto* btn = kit::button(ButtonKind::Secondary, tq("nw_care_btn", {{"cost", fmt_money(CARE_CONTACT_COST)}}),
                          [this, index] { care(index); });
  btn->setObjectName("nw_care");
  // Without the money the button stays enabled: the click answers it.
  const ActionResult state = care_for_contact_button_enabled(ctx.gs, ctx.player, index);
  kit::set_refused(btn, state.ok ? QString() : qs(state.text()));
  side->addWidget(btn);
  row->addLayout(side);
  return card;
}

QWidget* NetworkTab::meet_card(const ContactView& c) {
  auto* card = contact_frame("none");
  card->setProperty("pool_index", static_cast<int>(c.index));
  auto* row = new QHBoxLayout(card);
  row->setContentsMargins(10, 6, 10, 6);
  row->setSpacing(12);
  row->addWidget(contact_lines(c, c.backstory, Tone::Gray), 1);
  const size_t index = c.index;
  auto* btn = kit::button(ButtonKind::Primary, tq("nw_meet_btn", {{"cost", fmt_money(MEET_CONTACT_COST)}}),
                          [this, index] { meet(index); });
  btn->setObjectName("nw_meet");
  // The refusal comes with the view here, whereas known_card() asks for it contact by contact.
  kit::set_refused(btn, c.can_act.ok ? QString() : qs(c.can_act.text()));
  row->addWidget(btn, 0, Qt::AlignVCenter);
  return card;
}

void NetworkTab::meet(size_t pool_index) {
  // On success the page is rebuilt from within this call, so nothing that uses the page or its
  // cards should follow it.
  guarded([&] { show_and_refresh(meet_contact_at(ctx.gs, ctx.player, pool_index)); });
}

void NetworkTab::care(size_t pool_index) {
  guarded([&] { show_and_refresh(care_for_contact_at(ctx.gs, ctx.player, pool_index)); });
}

}  // namespace mv
