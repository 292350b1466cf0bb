/*
 * Lays out the events page from a view computed once per build: planned cards, played cards, a
 * support act chooser and a card for each bookable format. Choosing another support act computes
 * the format cards again, but only their break-even lines and book buttons are updated, in place.
 * Booking and cancelling report their result in the footer, and a success has the page refreshed.
 */
#include "tabs/events_tab.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "base/format.h"
#include "dialogs/dialog_kit.h"
#include "systems/events_view.h"
#include "systems/own_event_actions.h"
#include "ui/chooser.h"
#include "ui/kit.h"
#include "ui/scroll_widget.h"

namespace mv {

using kit::ButtonKind;
using kit::TextStyle;

namespace {

// Gives a button its enabled state and, when refused, the refusal as its tooltip.
void set_verdict(QPushButton* button, const ActionResult& can) {
  button->setEnabled(can.ok);
  // An allowed button gets an empty tooltip, which clears a refusal left from an earlier support
  // act.
  button->setToolTip(can.ok ? QString() : qs(can.text()));
}

}  // namespace

EventsTab::EventsTab(const PageContext& ctx) : PageBase(ctx) {}

void EventsTab::build() {
  setObjectName("events_page");
  QVBoxLayout* lay = kit::page_frame(this, "tour_events", Tone::Orange);
  const EventsView v = events_view(ctx.gs, ctx.player);
  auto* header = kit::text(qs(v.header), TextStyle::Body, Tone::Gray3);
  header->setObjectName("events_header");
  lay->addWidget(header);

  // Everything below the header scrolls together, so a long list of planned events
  // never squeezes the formats out of sight.
  auto* scroll = new ScrollWidget(this);  // made in place: moved later, it would be polished again
  scroll->setObjectName("events_list");
  lay->addWidget(scroll, 1);

  // A section without cards drops its separator and heading too, so no empty heading is shown.
  if (!v.planned.empty()) {
    scroll->add(kit::separator());
    scroll->add(kit::text(tq("plan_planned_events"), TextStyle::Section, Tone::Cyan));
    for (const PlannedEventCard& c : v.planned) scroll->add(planned_card(c));
  }
  if (!v.played.empty()) {
    scroll->add(kit::separator());
    scroll->add(kit::text(tq("event_last_results"), TextStyle::Section, Tone::Gray2));
    for (const PlayedEventCard& c : v.played) scroll->add(played_card(c));
  }

  scroll->add(kit::separator());
  scroll->add(kit::text(tq("events_book"), TextStyle::Section, Tone::Yellow));
  // The row is placed before its chooser is made in it, so each takes its style once.
  auto* support_row = new QWidget;
  scroll->add(support_row);
  auto* row = new QHBoxLayout(support_row);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(10);
  row->addWidget(kit::text(tq("event_support_label"), TextStyle::Body, Tone::Gray3));
  // The chooser's width is given in characters, the longest label plus two: labels of 8 and 13
  // characters give 15.
  int widest = 0;
  for (const SupportChoice& s : v.support) widest = std::max(widest, static_cast<int>(qs(s.label).size()));
  support_ = new Chooser(widest + 2, support_row);
  support_->setObjectName("events_support");
  // The label is what the player reads; the name goes along as the item's data, which
  // support_act() reads back.
  for (const SupportChoice& s : v.support) support_->addItem(qs(s.label), qs(s.name));
  row->addWidget(support_);
  row->addStretch();

  scroll->add(kit::separator());
  for (const EventFormatCard& c : v.formats) scroll->add(format_card(c));
  // Connected last, so an index change while the chooser is being filled cannot run
  // follow_support() before the format cards exist.
  connect(support_, &Chooser::currentIndexChanged, this, [this] { follow_support(); });
}

QWidget* EventsTab::planned_card(const PlannedEventCard& c) {
  QFrame* card = kit::card();
  card->setObjectName("events_planned");
  // The eventcard rule in events_sheet() selects on this property, so it must keep the value
  // "planned".
  card->setProperty("eventcard", "planned");
  auto* row = new QHBoxLayout(card);
  row->setContentsMargins(10, 6, 8, 6);
  row->setSpacing(10);
  auto* lines = new QVBoxLayout;
  lines->setSpacing(2);
  auto* name = kit::text(qs(c.name), TextStyle::Label, Tone::White);
  name->setObjectName("events_planned_name");
  lines->addWidget(name);
  auto* line = kit::text(qs(c.line), TextStyle::Small, Tone::Cyan);
  line->setObjectName("events_planned_line");
  lines->addWidget(line);
  row->addLayout(lines, 1);
  // Copied out of the card, because c refers to build()'s local view, which is gone by the time
  // the button is clicked.
  const size_t index = c.index;
  auto* cancel_btn = kit::button(ButtonKind::Plain, tq("event_cancel_btn"), [this, index] { cancel(index); });
  cancel_btn->setObjectName("events_cancel");
  cancel_btn->setFixedWidth(sc(90));
  set_verdict(cancel_btn, c.can_cancel);
  row->addWidget(cancel_btn, 0, Qt::AlignVCenter);
  return card;
}

QWidget* EventsTab::played_card(const PlayedEventCard& c) {
  QFrame* card = kit::card();
  card->setObjectName("events_played");
  auto* row = new QHBoxLayout(card);
  row->setContentsMargins(10, 5, 10, 5);
  row->setSpacing(12);
  auto* name = kit::text(qs(c.name), TextStyle::Label, Tone::Gray2);
  name->setObjectName("events_played_name");
  row->addWidget(name);
  auto* result = kit::text(qs(c.result), TextStyle::Body, c.tone);
  result->setObjectName("events_played_result");
  row->addWidget(result);
  row->addStretch();
  auto* profit = kit::text(qs(c.profit), TextStyle::Value, c.tone);
  profit->setObjectName("events_played_profit");
  row->addWidget(profit);
  return card;
}

QWidget* EventsTab::format_card(const EventFormatCard& c) {
  QFrame* card = kit::card();
  card->setObjectName("events_format");
  card->setProperty("format_id", qs(c.id));
  auto* row = new QHBoxLayout(card);
  row->setContentsMargins(10, 6, 8, 6);
  row->setSpacing(10);
  auto* lines = new QVBoxLayout;
  lines->setSpacing(2);
  lines->addWidget(kit::text(qs(c.name), TextStyle::Section, Tone::White));
  auto* info = kit::text(qs(c.cost_info), TextStyle::Small, Tone::Gray3);
  info->setObjectName("events_cost_info");
  lines->addWidget(info);
  auto* be = kit::text(qs(c.break_even), TextStyle::Caption, Tone::Cyan);
  be->setObjectName("events_breakeven");
  lines->addWidget(be);
  row->addLayout(lines, 1);
  // The click handler needs its own copy of the id for the same reason as the index in
  // planned_card().
  const std::string id = c.id;
  auto* book_btn = kit::button(ButtonKind::Primary, tq("event_book_btn"), [this, id] { book(id); });
  book_btn->setObjectName("events_book");
  set_verdict(book_btn, c.can_book);
  row->addWidget(book_btn, 0, Qt::AlignVCenter);
  // Kept under the format's id so follow_support() can find the two widgets that depend on the
  // support act. The card owns them; formats_ only points at them.
  formats_.push_back(FormatParts{c.id, be, book_btn});
  return card;
}

// Gives an empty name while there is no chooser, and also when the current item carries no data.
std::string EventsTab::support_act() const { return support_ ? ss(support_->currentData().toString()) : std::string(); }

// Computes the cards again for the chosen act and copies over the break-even text and the booking
// verdict, the two things refreshed here. Cards are matched by id, not by position, so the order
// of the new list does not matter. The page is not rebuilt, which keeps the chooser and its
// selection.
void EventsTab::follow_support() {
  const std::vector<EventFormatCard> cards = event_format_cards(ctx.gs, ctx.player, support_act());
  for (const EventFormatCard& c : cards) {
    for (FormatParts& parts : formats_) {
      if (parts.id != c.id) continue;
      parts.break_even->setText(qs(c.break_even));
      set_verdict(parts.book, c.can_book);
    }
  }
}

// Books with the act selected at the moment of the click, not the one that was selected when the
// card was made.
void EventsTab::book(const std::string& format_id) {
  const std::string act = support_act();
  guarded([&] { show_and_refresh(plan_event(ctx.gs, ctx.player, format_id, act)); });
}

// Asks for the verdict again, since the one on the button dates from when the page was built. The
// order is check, question, action: a refused cancellation is reported in the footer without
// opening the dialog.
void EventsTab::cancel(size_t index) {
  if (const ActionResult can = can_cancel_planned_event(ctx.gs, ctx.player, index); !can.ok) {
    ctx.shell.message(can);
    return;
  }
  // Ask with the fee that would be taken now, the one the footer names afterwards.
  const std::optional<PlannedEventCard> card = planned_event_card(ctx.gs, ctx.player, index);
  // No card for this index means there is nothing to name in the question, so the click ends here.
  if (!card) return;
  if (!confirm_action(ctx.shell.dialog_parent(), tq("events_cancel_title"),
                      tq("events_cancel_question", {{"name", card->name}, {"fee", fmt_money(card->penalty)}}),
                      tq("events_cancel_yes"), tq("events_cancel_no")))
    return;
  guarded([&] { show_and_refresh(cancel_planned_event(ctx.gs, ctx.player, index)); });
}

}  // namespace mv
