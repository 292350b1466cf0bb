/*
 * Shows either the running tour or the offers, depending on whether the core returns a running
 * tour. Both views are built from plain view data, and their buttons lead to book() and abort().
 * These call the core and pass its result to show_and_refresh(), so a changed state is shown by
 * building the page again and not by editing its widgets.
 */
#include "pages/tour/tour_tab.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <exception>

#include "data/player.h"
#include "data/stage_names.h"
#include "dialogs/dialog_kit.h"
#include "pages/tour/tour_look.h"
#include "systems/world/tour_actions.h"
#include "systems/world/tour_view.h"
#include "ui/kit.h"
#include "ui/painted_rows.h"
#include "ui/refused_button.h"
#include "ui/scroll_widget.h"

namespace mv {

using kit::ButtonKind;
using kit::TextStyle;

namespace {

// A label of a template card in one of the card's own shades.
QLabel* card_text(const QString& text, const QString& color, int px, bool bold) {
  auto* label = new QLabel(text);
  // Keeps a text with angle brackets from being read as rich text.
  label->setTextFormat(Qt::PlainText);
  set_label_look(label, color, sc(px), bold, true);
  return label;
}

}  // namespace

TourTab::TourTab(const PageContext& ctx) : PageBase(ctx) {}

void TourTab::build() {
  setObjectName("tour_page");
  QVBoxLayout* lay = kit::page_frame(this, "tour_title", Tone::Cyan);
  if (const std::optional<RunningTourView> v = running_tour_view(ctx.player))
    build_running(lay, *v);
  else
    build_offers(lay);
}

void TourTab::build_running(QVBoxLayout* lay, const RunningTourView& v) {
  auto* name = kit::text(qs(v.name), TextStyle::Title, Tone::Green);
  name->setObjectName("tour_name");
  lay->addWidget(name);
  auto* stats = kit::text(qs(v.stats), TextStyle::Text, Tone::Gray3);
  stats->setObjectName("tour_stats");
  lay->addWidget(stats);
  // The cast comes before the division: 3 of 20 stops gives 0.15, where whole numbers would give
  // 0.
  auto* bar = new RatioBar(static_cast<double>(v.done) / v.bar_max, Tone::Green, sc(12));
  bar->setObjectName("tour_progress");
  lay->addWidget(bar);
  lay->addWidget(kit::separator());

  // The stops as one painted list: a world tour has twenty.
  auto* stops = new PairList(sc(12), 4);
  stops->setObjectName("tour_stops");
  for (const TourStopLine& s : v.stops) stops->add_row(qs(s.text), s.tone);
  auto* scroll = new ScrollWidget;
  scroll->setObjectName("tour_stop_list");
  scroll->add(stops);
  // The stretch gives the list all spare height, so a long tour scrolls here and the abort button
  // stays below it.
  lay->addWidget(scroll, 1);

  lay->addWidget(kit::separator());
  auto* abort_btn = kit::button(ButtonKind::Danger, tq("tour_abort_btn"), [this] { abort(); });
  abort_btn->setObjectName("tour_abort");
  const ActionResult can = can_abort_tour(ctx.gs, ctx.player);
  // An empty text stands for no refusal. abort() asks can_abort_tour() again, since the state may
  // have changed after the page was built.
  kit::set_refused(abort_btn, can.ok ? QString() : qs(can.text()));
  lay->addWidget(abort_btn, 0, Qt::AlignLeft);
}

// Open and locked templates share one list; offer_card() tells them apart.
void TourTab::build_offers(QVBoxLayout* lay) {
  auto* none = kit::text(tq("tour_no_active"), TextStyle::Text, Tone::Gray3);
  none->setObjectName("tour_none");
  lay->addWidget(none);
  lay->addWidget(kit::separator());
  lay->addWidget(kit::text(tq("tour_book"), TextStyle::Heading, Tone::Orange));

  auto* scroll = new ScrollWidget;
  scroll->setObjectName("tour_offer_list");
  lay->addWidget(scroll, 1);
  for (const TourOffer& o : tour_offers(ctx.gs, ctx.player)) scroll->add(offer_card(o));
}

QWidget* TourTab::offer_card(const TourOffer& o) {
  const TourShades& s = tour_shades();
  auto* card = new QFrame;
  card->setObjectName("tour_card");
  card->setProperty("tour_id", qs(o.id));
  // Set while the card is being built, before it is first shown. Qt does not restyle a widget by
  // itself when a property used in a selector changes later.
  card->setProperty("tourcard", o.open ? "open" : "locked");
  auto* row = new QHBoxLayout(card);
  row->setContentsMargins(12, 8, 10, 8);
  row->setSpacing(12);

  auto* lines = new QVBoxLayout;
  lines->setSpacing(3);
  auto* head = new QHBoxLayout;
  // Each text picks its colour by the same flag: a tone of the theme when open, a fixed dim shade
  // when locked.
  head->addWidget(card_text(qs(o.name), o.open ? tone_value(Tone::White) : s.LOCKED_NAME, 15, true));
  head->addStretch();
  head->addWidget(card_text(tq("tour_min_stage", {{"stage", stage_display_name(o.min_stage)}}),
                            o.open ? tone_value(Tone::Cyan) : s.LOCKED_STAGE, 12, true));
  lines->addLayout(head);
  lines->addWidget(card_text(tq("tour_slots_weeks", {{"slots", o.slot_count}, {"weeks", o.weeks}, {"bonus", o.bonus}}),
                             o.open ? tone_value(Tone::Gray3) : s.LOCKED_LINE, 12, false));
  row->addLayout(lines, 1);

  if (o.open) {
    // Copied for the click handler, because the offer belongs to a list that is gone once
    // build_offers() returns.
    const std::string id = o.id;
    auto* btn = kit::button(ButtonKind::Primary, tq("tour_book_btn"), [this, id] { book(id); });
    btn->setObjectName("tour_book");
    // A refused booking still takes the click: the footer says why (a gig in the
    // tour's weeks, a tour still running).
    kit::set_refused(btn, o.can_book.ok ? QString() : qs(o.can_book.text()));
    row->addWidget(btn, 0, Qt::AlignVCenter);
  } else {
    // A locked card has no button; the reason for the refusal stands in its place as plain text.
    auto* locked = card_text(qs(o.can_book.text()), s.LOCKED_HINT, 12, false);
    locked->setObjectName("tour_locked");
    row->addWidget(locked, 0, Qt::AlignVCenter);
  }
  return card;
}

void TourTab::book(const std::string& template_id) {
  try {
    // book_tour() finishes before its result is handed on, so an exception thrown there skips the
    // rebuild.
    show_and_refresh(book_tour(ctx.gs, ctx.player, template_id));
  } catch (const std::exception& e) {
    // The page stays as it is; the footer says what went wrong.
    ctx.shell.set_msg(tq("error_detail", {{"err", e.what()}}), Tone::Red);
  }
}

void TourTab::abort() {
  // Checked before the question, so the player is not asked to confirm something that would then
  // be refused.
  if (const ActionResult can = can_abort_tour(ctx.gs, ctx.player); !can.ok) {
    ctx.shell.message(can);
    return;
  }
  const std::optional<RunningTourView> v = running_tour_view(ctx.player);
  // The name only fills the question; without a running tour it is empty.
  const std::string name = v ? v->name : std::string();
  // Any answer but yes leaves here with the tour unchanged.
  if (!confirm_action(ctx.shell.dialog_parent(), tq("tour_abort_title"), tq("tour_abort_question", {{"name", name}}),
                      tq("tour_abort_yes"), tq("tour_abort_no")))
    return;
  guarded([&] { show_and_refresh(abort_tour(ctx.gs, ctx.player)); });
}

}  // namespace mv
