#include "pages/events/events_tab.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>

#include "base/format.h"
#include "dialogs/dialog_kit.h"
#include "pages/common/line_card.h"
#include "pages/events/events_look.h"
#include "systems/gigs/events_view.h"
#include "systems/gigs/own_event_actions.h"
#include "ui/chooser.h"
#include "ui/kit.h"
#include "ui/scroll_widget.h"

namespace mv {

using kit::TextStyle;

namespace {

// The refusal a painted button shows as its tooltip; none when the action may run.
QString refusal(const ActionResult& can) { return can.ok ? QString() : qs(can.text()); }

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
  int widest = 0;
  for (const SupportChoice& s : v.support) widest = std::max(widest, static_cast<int>(qs(s.label).size()));
  support_ = new Chooser(widest + 2, support_row);
  support_->setObjectName("events_support");
  for (const SupportChoice& s : v.support) support_->addItem(qs(s.label), qs(s.name));
  row->addWidget(support_);
  row->addStretch();

  scroll->add(kit::separator());
  for (const EventFormatCard& c : v.formats) scroll->add(format_card(c));
  connect(support_, &Chooser::currentIndexChanged, this, [this] { follow_support(); });
}

// A planned event: its name and its line, and the cancel button, RED on a dark red
// ground, refused where the core refuses the cancel.
QWidget* EventsTab::planned_card(const PlannedEventCard& c) {
  auto* card =
      new LineCard(kit::tone_color(Tone::Cyan), {{LineCard::text(qs(c.name), kit::tone_color(Tone::White), 12, true)},
                                                 {LineCard::text(qs(c.line), kit::tone_color(Tone::Cyan), 11)}});
  card->setObjectName("events_planned");
  const EventsShades& shades = events_shades();
  const QColor red = kit::tone_color(Tone::Red);
  card->add_button({tq("event_cancel_btn"), red, red, true, 6, 3, sc(90)});
  card->set_button_ground(0, QColor(shades.CANCEL_BG), QColor(shades.CANCEL_HOVER));
  card->set_button_refused(0, !c.can_cancel.ok, refusal(c.can_cancel));
  const size_t index = c.index;
  connect(card, &PaintedCard::button_clicked, this, [this, index] { cancel(index); });
  return card;
}

// A played event: name, verdict and profit, the last two in the verdict's tone.
QWidget* EventsTab::played_card(const PlayedEventCard& c) {
  auto* card =
      new LineCard(kit::tone_color(c.tone), {{LineCard::text(qs(c.name), kit::tone_color(Tone::Gray2), 12, true),
                                              LineCard::text(qs(c.result), kit::tone_color(c.tone), 12),
                                              LineCard::end_text(qs(c.profit), kit::tone_color(c.tone), 12, true)}});
  card->setObjectName("events_played");
  return card;
}

// A format: its name, costs and break-even, and the booking button, refused where the
// core refuses the booking with the act chosen now.
QWidget* EventsTab::format_card(const EventFormatCard& c) {
  auto* card = new LineCard(kit::tone_color(Tone::Yellow),
                            {{LineCard::text(qs(c.name), kit::tone_color(Tone::White), 13, true)},
                             {LineCard::text(qs(c.cost_info), kit::tone_color(Tone::Gray3), 11)},
                             {LineCard::text(qs(c.break_even), kit::tone_color(Tone::Cyan), 10)}});
  card->setObjectName("events_format");
  card->setProperty("format_id", qs(c.id));
  card->add_primary_button(tq("event_book_btn"));
  card->set_button_refused(0, !c.can_book.ok, refusal(c.can_book));
  const std::string id = c.id;
  connect(card, &PaintedCard::button_clicked, this, [this, id] { book(id); });
  formats_.push_back(FormatParts{c.id, card});
  return card;
}

std::string EventsTab::support_act() const { return support_ ? ss(support_->currentData().toString()) : std::string(); }

void EventsTab::follow_support() {
  const std::vector<EventFormatCard> cards = event_format_cards(ctx.gs, ctx.player, support_act());
  for (const EventFormatCard& c : cards) {
    for (FormatParts& parts : formats_) {
      if (parts.id != c.id) continue;
      parts.card->set_part_text(2, 0, qs(c.break_even));
      parts.card->set_button_refused(0, !c.can_book.ok, refusal(c.can_book));
    }
  }
}

void EventsTab::book(const std::string& format_id) {
  const std::string act = support_act();
  guarded([&] { show_and_refresh(plan_event(ctx.gs, ctx.player, format_id, act)); });
}

void EventsTab::cancel(size_t index) {
  if (const ActionResult can = can_cancel_planned_event(ctx.gs, ctx.player, index); !can.ok) {
    ctx.shell.message(can);
    return;
  }
  // Ask with the fee that would be taken now, the one the footer names afterwards.
  const std::optional<PlannedEventCard> card = planned_event_card(ctx.gs, ctx.player, index);
  if (!card) return;
  if (!confirm_action(ctx.shell.dialog_parent(), tq("events_cancel_title"),
                      tq("events_cancel_question", {{"name", card->name}, {"fee", fmt_money(card->penalty)}}),
                      tq("events_cancel_yes"), tq("events_cancel_no")))
    return;
  guarded([&] { show_and_refresh(cancel_planned_event(ctx.gs, ctx.player, index)); });
}

}  // namespace mv
