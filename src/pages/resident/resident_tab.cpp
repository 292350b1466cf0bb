/*
 * Lays out the residency page from one view snapshot: running contracts, open applications and the
 * clubs on offer share a scrolling list, with a note on locked clubs fixed below it. Each card's
 * button leads to a handler that calls the residency system and shows its answer in the shell. A
 * success then refreshes the page or moves to another tab, so the cards are never patched in
 * place; a refusal leaves the page standing.
 */
#include "pages/resident/resident_tab.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "base/format.h"
#include "dialogs/dialog_kit.h"
#include "pages/common/line_card.h"
#include "pages/resident/resident_look.h"
#include "systems/career/residency/residency_actions.h"
#include "systems/career/residency/residency_view.h"
#include "ui/kit.h"
#include "ui/scroll_widget.h"

namespace mv {

using kit::TextStyle;
using kit::Wrap;

namespace {

QColor tone(Tone t) { return kit::tone_color(t); }

// A refused action only turns its button gray. The click still reaches the handler, which asks the
// system again and shows the reason as a message.
PaintedCard::Button card_button(const QString& text, Tone t, const ActionResult& can) {
  const QColor c = tone(can.ok ? t : Tone::Gray3);
  return {text, c, c, true, 8, 3, 0};
}

}  // namespace

ResidentTab::ResidentTab(const PageContext& ctx) : PageBase(ctx) {}

// Sections without entries are left out together with their heading and separator, except for the
// clubs, whose row of counts is always there.
void ResidentTab::build() {
  setObjectName("resident_page");
  const ResidentPageView v = resident_page_view(ctx.gs, ctx.player);
  // Stays null without contracts, and the page frame is then made without a count.
  QLabel* count = nullptr;
  if (!v.contracts.empty()) {
    count = kit::text(qs(fmt_plural("resident_active_contract_count", static_cast<int64_t>(v.contracts.size()))),
                      TextStyle::Value, Tone::Green);
    count->setObjectName("resident_contract_count");
  }
  QVBoxLayout* lay = count ? kit::page_frame(this, "resident_title", Tone::Cyan, count)
                           : kit::page_frame(this, "resident_title", Tone::Cyan);

  list = new ScrollWidget;
  list->setObjectName("resident_list");
  // The list takes all the spare height, which keeps whatever is added to lay later at the bottom
  // of the page.
  lay->addWidget(list, 1);

  if (!v.contracts.empty()) {
    list->add(kit::text(tq("resident_active_contracts"), TextStyle::Section, Tone::Green));
    for (const ResidentContractRow& c : v.contracts) {
      auto* card =
          new LineCard(tone(Tone::Green),
                       {{LineCard::text(qs(c.club_name), tone(Tone::White), 13, true)},
                        {LineCard::text(tq("resident_fee_abend", {{"amount", c.fee}}), tone(Tone::Yellow), 11, true),
                         LineCard::text(tq("resident_since_week", {{"week", c.since_week}}), tone(Tone::Gray3))}});
      card->setObjectName("resident_contract");
      card->add_button(card_button(tq("resident_btn_cancel_contract"), Tone::Red, c.can_quit));
      // The tooltip gives the reason for the gray button before anyone clicks it.
      if (!c.can_quit.ok) card->setToolTip(qs(c.can_quit.text()));
      // The handler runs long after the view is gone, so it keeps copies. The name goes along
      // because the question in quit() mentions the club.
      const std::string id = c.club_id, name = c.club_name;
      // The card has a single button, so the signal's index is not needed.
      connect(card, &PaintedCard::button_clicked, this, [this, id, name] { guarded([&] { quit(id, name); }); });
      list->add(card);
    }
    list->add(kit::separator());
  }

  if (!v.applications.empty()) {
    list->add(kit::text(tq("resident_open"), TextStyle::Section, Tone::Yellow));
    for (const ResidentApplicationRow& a : v.applications) {
      // The status text and the card's edge share the application's tone; the mixtape joins the
      // line only when there is one.
      LineCard::Line line = {LineCard::text(qs(a.club_name), tone(Tone::White), 12, true),
                             LineCard::text(qs(a.status_text), tone(a.tone), 11, true)};
      if (!a.mixtape.empty()) line.push_back(LineCard::text(qs(a.mixtape), tone(Tone::Gray3), 10));
      auto* card = new LineCard(tone(a.tone), {line});
      card->setObjectName("resident_application");
      // Only an application that has reached the probe set gets a button; the others just show
      // their status.
      if (a.probe_set) {
        card->add_button(card_button(tq("resident_probeset_accept"), Tone::Orange, a.can_book));
        if (!a.can_book.ok) card->setToolTip(qs(a.can_book.text()));
        const std::string id = a.club_id;
        connect(card, &PaintedCard::button_clicked, this, [this, id] { guarded([&] { accept_probe_set(id); }); });
      }
      list->add(card);
    }
    list->add(kit::separator());
  }

  // The row holds the number of clubs at the left and the weeks of the rotation at the right,
  // pushed apart by the stretch. It is shown even with no clubs, above the note that says so.
  auto* slot_row = new QWidget;
  slot_row->setObjectName("resident_slots_row");
  auto* slot_lay = new QHBoxLayout(slot_row);
  slot_lay->setContentsMargins(0, 2, 0, 2);
  auto* slot_lbl = kit::text(qs(fmt_plural("resident_available_slots", static_cast<int64_t>(v.clubs.size()))),
                             TextStyle::Section, Tone::Cyan);
  slot_lbl->setObjectName("resident_slots");
  slot_lay->addWidget(slot_lbl);
  slot_lay->addStretch();
  auto* rotation = kit::text(qs(fmt_plural("resident_rotation", v.rotation_weeks)), TextStyle::Small, Tone::Gray3);
  rotation->setObjectName("resident_rotation");
  slot_lay->addWidget(rotation);
  list->add(slot_row);

  if (v.clubs.empty()) {
    auto* none = kit::text(tq("resident_no_clubs_searching"), TextStyle::Body, Tone::Gray3);
    none->setObjectName("resident_no_clubs");
    list->add(none);
  }
  // Each card's data is captured by value, since the widget may be made after build() has returned
  // and v is gone.
  for (const ResidentClubCard& c : v.clubs) list->add_later([this, c] { return club_card(c); });

  // Added to the page's layout and not to the list, so the note stays in view while the clubs
  // scroll.
  if (v.locked > 0) {
    lay->addWidget(kit::separator());
    auto* locked = kit::text(tq("resident_locked", {{"n", v.locked}}), TextStyle::Small, Tone::Gray);
    locked->setObjectName("resident_locked");
    lay->addWidget(locked);
  }
}

// Builds one offer from top to bottom: name and fee, tempo, energy, styles, operator. An urgent
// club gets an orange edge and an extra word between name and fee. The edge's colour returns in
// the tempo bar and the style tags, while the energy has a tone of its own.
QWidget* ResidentTab::club_card(const ResidentClubCard& c) {
  const QColor edge = tone(c.urgent ? Tone::Orange : Tone::Cyan);
  LineCard::Line head = {LineCard::text(qs(c.club_name), tone(Tone::White), 13, true)};
  if (c.urgent) head.push_back(LineCard::text(tq("resident_urgent"), tone(Tone::Orange), 10, true));
  head.push_back(LineCard::text(tq("resident_fee_abend", {{"amount", c.fee_range}}), tone(Tone::Yellow), 11, true));

  // The fixed width makes the tempo and energy bars start at the same place, whatever the length
  // of their labels.
  const auto label = [](const char* key) {
    LineCard::Part p = LineCard::text(tq(key), tone(Tone::Gray3), 10);
    p.width = RESIDENT_LABEL_WIDTH;
    return p;
  };
  // One tag per style follows the label; a club without styles shows the label alone.
  LineCard::Line sound = {label("resident_sound_label")};
  for (const std::string& s : c.styles) sound.push_back(LineCard::tag(qs(s), edge));

  // The energy comes in percent and the bar takes a share, so 70 is passed as 0.7. The tempo's
  // share is already in that form and goes in unchanged.
  auto* card = new LineCard(
      edge,
      {head,
       {label("resident_bpm_label"), LineCard::bar(c.bpm_share, edge, RESIDENT_BAR_WIDTH),
        LineCard::text(tq("resident_bpm_range", {{"min", c.bpm_min}, {"max", c.bpm_max}}), tone(Tone::Cyan), 10)},
       {label("resident_energy_label"), LineCard::bar(c.energy_pct / 100.0, tone(c.energy_tone), RESIDENT_BAR_WIDTH),
        LineCard::text(tq("resident_energy_min", {{"pct", fmt_percent(c.energy_pct / 100.0)}}), tone(c.energy_tone),
                       10)},
       sound,
       {LineCard::text(qs(c.operator_line), tone(Tone::Gray2), 10)}});
  card->setObjectName("resident_club");
  card->setProperty("club_id", qs(c.club_id));
  card->add_button(card_button(tq("resident_btn_apply"), Tone::Cyan, c.can_apply));
  if (!c.can_apply.ok) card->setToolTip(qs(c.can_apply.text()));
  const std::string id = c.club_id;
  connect(card, &PaintedCard::button_clicked, this, [this, id] { guarded([&] { apply(id); }); });
  return card;
}

// The message is shown for both outcomes, in cyan for a sent application and in yellow for a
// refusal.
void ResidentTab::apply(const std::string& club_id) {
  const ActionResult r = apply_for_residency(ctx.gs, ctx.player, club_id);
  ctx.shell.message(r.with_tone(r.ok ? Tone::Cyan : Tone::Yellow));
  // Rebuilt, the club is no longer on offer: its card is gone.
  if (r.ok) ctx.shell.refresh_page();
}

// A success opens the booking tab instead of refreshing this page. A refusal keeps its own tone
// and the player stays here.
void ResidentTab::accept_probe_set(const std::string& club_id) {
  const ActionResult r = book_probe_set(ctx.gs, ctx.player, club_id);
  ctx.shell.message(r.ok ? r.with_tone(Tone::Orange) : r);
  if (r.ok) ctx.shell.switch_tab("booking");
}

// Asks whether quitting is possible before asking the player, so nobody confirms something that is
// then refused. Keeping the contract in the dialog returns without any change.
void ResidentTab::quit(const std::string& club_id, const std::string& club_name) {
  if (const ActionResult can = can_quit_residency(ctx.gs, ctx.player, club_id); !can.ok) {
    ctx.shell.message(can);
    return;
  }
  if (!confirm_action(ctx.shell.dialog_parent(), tq("resident_quit_title"),
                      tq("resident_quit_text", {{"club", club_name}}), tq("resident_btn_cancel_contract"),
                      tq("resident_keep")))
    return;
  // The result is checked once more, because the earlier answer was given before the dialog was
  // open.
  const ActionResult r = quit_residency(ctx.gs, ctx.player, club_id);
  ctx.shell.message(r.ok ? r.with_tone(Tone::Yellow) : r);
  if (r.ok) ctx.shell.refresh_page();
}

}  // namespace mv
