/*
 * Shows the label page: a row of section buttons above a frame that holds one section at a time.
 * build() makes the buttons and the frame, then show_section() deletes the section shown before
 * and fills a new one from a view read from the game state at that moment. Buttons inside a
 * section call the action methods, which run the matching core function under guarded() and pass
 * its result to finish(). That shows the message and, after a success, asks the shell to refresh
 * the page. Nothing shown in a section is updated in place.
 */
#include "pages/label/label_tab.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>
#include <exception>

#include "base/format.h"
#include "base/text.h"
#include "data/player.h"
#include "dialogs/dialog_kit.h"
#include "dialogs/modal_runner.h"
#include "pages/label/label_look.h"
#include "pages/label/own_label_tab.h"
#include "systems/career/label/label_actions.h"
#include "systems/career/label/label_contract.h"
#include "systems/game_state.h"
#include "ui/chooser.h"
#include "ui/kit.h"
#include "ui/painted_rows.h"
#include "ui/picture_text.h"
#include "ui/refused_button.h"
#include "ui/scroll_widget.h"

namespace mv {

using kit::ButtonKind;
using kit::TextStyle;
using kit::Wrap;

namespace {

// The key under which the shell remembers the last section; show_section() writes with it and
// build() reads with it, so both must use the same one.
constexpr const char* PAGE_ID = "label";

struct SectionButton {
  const char* id;
  const char* key;
};
// The order here is the order on screen, left to right. buttons_ is filled in the same order,
// which lets section_button() find a button by its place in this table.
constexpr std::array<SectionButton, 4> kSections = {{{LABEL_SECTION_DISTRIBUTOR, "label_tab_distribution"},
                                                     {LABEL_SECTION_DEMO, "produktion_demo_submit"},
                                                     {LABEL_SECTION_CONTRACT, "label_tab_contract"},
                                                     {LABEL_SECTION_OWN_LABEL, "own_label_tab"}}};

// A refusal greys its button and becomes its tooltip; a click says it in the footer.
void follow(QPushButton* button, const ActionResult& state) {
  // An empty reason means the button isn't refused, so an allowed action must pass no text at all.
  kit::set_refused(button, state.ok ? QString() : qs(state.text()));
}

// The confirmation before a penalty is paid: true only when the player chose to pay.
bool confirm_penalty(QWidget* parent, const ContractView& c) {
  return confirm_action(parent, tq("label_terminate_confirm_title"),
                        tq("label_terminate_confirm_text",
                           {{"label", c.label_name}, {"penalty", fmt_money(static_cast<double>(c.penalty))}}),
                        tq("label_terminate_confirm_yes"), tq("label_terminate_confirm_no"));
}

}  // namespace

LabelTab::LabelTab(const PageContext& ctx) : PageBase(ctx) {}

// The order matters: buttons_ and content_lay_ must be set before the closing show_section() call,
// which goes through every button and adds the section to that layout.
void LabelTab::build() {
  setObjectName("label_page");
  QVBoxLayout* lay = kit::page_frame(this, "label_title", Tone::Cyan);

  auto* row = new QHBoxLayout;
  row->setSpacing(6);
  for (size_t i = 0; i < kSections.size(); ++i) {
    const std::string id = kSections[i].id;
    QString text = tq(kSections[i].key);
    // The badges are read once, while the button is made. show_section() leaves the captions
    // alone, so a changed count shows only after the page is built again.
    if (id == LABEL_SECTION_DEMO) text += qs(label_demo_badge(ctx.player));
    if (id == LABEL_SECTION_CONTRACT) text += qs(label_contract_badge(ctx.player));
    auto* b = kit::button(ButtonKind::Plain, text, [this, id] { show_section(id); });
    b->setObjectName("label_section");
    b->setProperty("section", qs(id));
    // All buttons start closed, so the first show_section() finds a difference only at the button
    // it opens and restyles no other.
    b->setProperty("open", false);
    b->setFocusPolicy(Qt::NoFocus);
    buttons_[i] = b;
    row->addWidget(b);
  }
  row->addStretch();
  lay->addLayout(row);

  auto* content = new QFrame;
  content->setObjectName("label_content");
  content_lay_ = new QVBoxLayout(content);
  content_lay_->setContentsMargins(10, 8, 10, 8);
  content_lay_->setSpacing(0);
  lay->addWidget(content, 1);

  // A section asked for by another page wins; a rebuild reopens the section shown last.
  std::optional<std::string> wanted = ctx.shell.take_pending_sub_tab();
  // When neither source names a section, label_section_for() receives an empty optional and
  // settles which one opens.
  if (!wanted) wanted = ctx.shell.last_section(PAGE_ID);
  show_section(label_section_for(wanted));
}

QPushButton* LabelTab::section_button(const std::string& section) const {
  for (size_t i = 0; i < kSections.size(); ++i)
    if (section == kSections[i].id) return buttons_[i];
  // An id outside the table gives null, so a caller must check the result before using it.
  return nullptr;
}

void LabelTab::show_section(const std::string& section) {
  // The id goes through label_section_for() first, and only its result is stored, remembered by
  // the shell and compared with the buttons.
  section_ = label_section_for(section);
  ctx.shell.set_last_section(PAGE_ID, section_);
  for (QPushButton* b : buttons_) {
    const bool open = b->property("section").toString() == qs(section_);
    // Only buttons whose state changes go on: going from one section to another restyles two of
    // the four, and showing the same section again restyles none.
    if (b->property("open").toBool() == open) continue;
    b->setProperty("open", open);
    // Qt doesn't apply a style rule again when a property it tests changes, so the button is
    // unpolished and polished by hand. A button not yet polished needs neither, because it takes
    // its style with the new value later.
    if (b->testAttribute(Qt::WA_WState_Polished)) {
      b->style()->unpolish(b);
      b->style()->polish(b);
    }
  }
  // What the section before showed goes at once, its rows with it.
  track_box = label_box = nullptr;
  // These widgets belong to the demo section deleted just below. Clearing the pointers first lets
  // send_demo() see that there is no form, instead of reading deleted widgets.
  send_btn = nullptr;
  // On the first call this is null and delete does nothing. The section buttons stand outside this
  // widget, so a click on one doesn't delete the button that sent it. Deleting a widget also takes
  // it out of content_lay_.
  delete section_widget_;
  section_widget_ = nullptr;

  if (section_ == LABEL_SECTION_OWN_LABEL) {
    // Placed before it is filled, so no widget takes its style twice.
    auto* own = new OwnLabelTab(ctx);
    own->setObjectName("label_section_own_label");
    content_lay_->addWidget(own, 1);
    section_widget_ = own;
    own->build();
    return;
  }
  auto* list = new ScrollWidget;
  // The object name carries the section's id, so each section's list can be told apart by name.
  list->setObjectName(qs("label_section_" + section_));
  list->_layout->setSpacing(6);
  content_lay_->addWidget(list, 1);
  section_widget_ = list;
  if (section_ == LABEL_SECTION_DEMO)
    fill_demo(list);
  else if (section_ == LABEL_SECTION_CONTRACT)
    fill_contract(list);
  else
    fill_distributor(list);
}

// ---------------------------------------------------------------- distributor

void LabelTab::fill_distributor(ScrollWidget* list) {
  list->add(kit::text(tq("produktion_own_release"), TextStyle::Section, Tone::Cyan));
  list->add(kit::text(tq("label_distributor_hint"), TextStyle::Body, Tone::Gray3, Wrap::Yes));
  list->add(kit::text(tq("label_distributor_royalty_hint"), TextStyle::Body, Tone::Gray3, Wrap::Yes));
  list->add(kit::separator());

  // An active subscription and the offers exclude each other here: with one running, its terms and
  // the cancel button are shown and the method returns, so offers are listed only when there is
  // none.
  const DistributorSection s = distributor_section(ctx.gs, ctx.player);
  if (s.active) {
    const DistributorView& d = *s.active;
    list->add(kit::text(tq("label_distributor_current", {{"name", d.name}}), TextStyle::Section, Tone::Green));
    list->add(kit::text(tq("label_distributor_terms",
                           {{"monthly", d.monthly_text}, {"royalty", d.royalty_pct}, {"playlist", d.playlist_pct}}),
                        TextStyle::Body, Tone::Gray3));
    if (d.hype_bonus_pct > 0)
      list->add(kit::text(tq("label_distributor_hype", {{"pct", d.hype_bonus_pct}}), TextStyle::Body, Tone::Green));
    list->add(kit::separator());
    auto* cancel =
        kit::button(ButtonKind::Danger, tq("label_distributor_cancel_btn"), [this] { cancel_subscription(); });
    cancel->setObjectName("dist_cancel");
    // The button sits in a row of its own with a stretch after it, which keeps it at its natural
    // width on the left. The other single buttons of this page are placed the same way.
    auto* row = new QWidget;
    auto* rl = new QHBoxLayout(row);
    rl->setContentsMargins(0, 0, 0, 0);
    rl->addWidget(cancel);
    rl->addStretch();
    list->add(row);
    return;
  }
  list->add(kit::text(tq("distributor_no_active"), TextStyle::Body, Tone::Red, Wrap::Yes));
  list->add(kit::separator());
  for (const DistributorView& d : s.offers) {
    auto* card = new QFrame;
    card->setObjectName("dist_card");
    card->setProperty("dist_id", qs(d.id));
    auto* cl = new QGridLayout(card);
    cl->setContentsMargins(10, 6, 10, 6);
    cl->setHorizontalSpacing(10);
    cl->setVerticalSpacing(2);
    cl->addWidget(kit::text(qs(d.name), TextStyle::Section, Tone::Cyan), 0, 0);
    auto* fee = kit::text(tq("label_distributor_fee", {{"monthly", d.monthly_text}}), TextStyle::Value, Tone::Yellow);
    fee->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    cl->addWidget(fee, 0, 1);
    cl->addWidget(kit::text(qs(d.desc), TextStyle::Small, Tone::Gray3, Wrap::Yes), 1, 0, 1, 2);
    QStringList perks;
    if (d.hype_bonus_pct > 0) perks << tq("label_distributor_perk_hype", {{"pct", d.hype_bonus_pct}});
    if (d.playlist_pct > 0) perks << tq("label_distributor_perk_playlist", {{"pct", d.playlist_pct}});
    // The next free grid row after the name and the description. The perks line takes row 2 only
    // if there are perks, so the buy button lands in row 3 with them and in row 2 without.
    int r = 2;
    if (!perks.isEmpty()) cl->addWidget(kit::text(perks.join(" + "), TextStyle::Small, Tone::Green), r++, 0, 1, 2);
    // The click comes long after this method has returned and its view is gone, so the button
    // keeps its own copy of the id.
    const std::string id = d.id;
    auto* buy = kit::button(ButtonKind::Primary, tq("fig_label_distributor_buy", {{"monthly", fmt_money(d.monthly)}}),
                            [this, id] { subscribe(id); });
    buy->setObjectName("dist_buy");
    follow(buy, d.can_subscribe);
    cl->addWidget(buy, r, 0, 1, 1, Qt::AlignLeft);
    cl->setColumnStretch(0, 1);
    list->add(card);
  }
}

// ---------------------------------------------------------------- demo

void LabelTab::fill_demo(ScrollWidget* list) {
  list->add(kit::text(tq("produktion_demo_submit"), TextStyle::Section, Tone::Orange));
  list->add(kit::text(tq("label_send_hint"), TextStyle::Body, Tone::Gray3, Wrap::Yes));
  list->add(kit::text(tq("label_royalty_hint"), TextStyle::Body, Tone::Gray3, Wrap::Yes));
  list->add(kit::separator());

  const DemoSection s = demo_section(ctx.gs, ctx.player);
  if (!s.offers.empty()) {
    list->add(kit::text(tq("label_offers_header", {{"n", static_cast<int>(s.offers.size())}}), TextStyle::Section,
                        Tone::Green));
    // The cards are made later, one per call of the function given to the list. Each function
    // holds its own copy of the offer, because the section's view doesn't outlive this method.
    for (const LabelOfferView& o : s.offers)
      list->add_later([this, o] {
        auto* card = new QFrame;
        card->setObjectName("label_offer");
        // The value must be the same tone name that label_sheet() puts in its tier rules,
        // otherwise the card has no coloured frame.
        card->setProperty("tier", tone_name(o.tier_tone));
        card->setProperty("demo_index", static_cast<qulonglong>(o.index));
        auto* cl = new QHBoxLayout(card);
        cl->setContentsMargins(10, 6, 10, 6);
        cl->setSpacing(10);
        // The three lines as one painted widget: a list of offers is mostly these lines.
        auto* info = new PictureLines(2);
        info->setObjectName("label_offer_lines");
        info->add_line(tq("label_offer_head", {{"label", o.label_name}, {"tier", o.tier}}), TextStyle::Section,
                       o.tier_tone);
        info->add_line(tq("label_offer_track", {{"title", o.track_title}}), TextStyle::Small, Tone::Gray3);
        info->add_line(
            tq("label_advance_info",
               {{"advance", fmt_money(static_cast<double>(o.advance))}, {"pct", o.player_pct}, {"weeks", o.weeks}}),
            TextStyle::Body, Tone::Yellow);
        cl->addWidget(info, 1);
        // The index comes from the offer's view, not from its place on screen, and is what
        // accept_offer() and decline_offer() pass on to the core.
        const size_t index = o.index;
        auto* accept = kit::button(ButtonKind::Primary, tq("btn_accept"), [this, index] { accept_offer(index); });
        accept->setObjectName("offer_accept");
        follow(accept, o.can_accept);
        auto* decline = kit::button(ButtonKind::Secondary, tq("btn_decline"), [this, index] { decline_offer(index); });
        decline->setObjectName("offer_decline");
        follow(decline, o.can_decline);
        cl->addWidget(accept);
        cl->addWidget(decline);
        return card;
      });
    list->add(kit::separator());
  }

  if (!s.pending.empty()) {
    list->add(kit::text(tq("label_pending_header", {{"n", static_cast<int>(s.pending.size())}}), TextStyle::Section,
                        Tone::Yellow));
    auto* rows = new PairList(sc(12), 2);
    rows->setObjectName("label_pending");
    for (const PendingDemoView& d : s.pending)
      rows->add_row(tq("label_pending_row", {{"label", d.label_name}, {"title", d.track_title}}), Tone::Gray3,
                    tq("label_pending_weeks", {{"n", d.weeks_left}}), Tone::Yellow);
    list->add(rows);
    list->add(kit::separator());
  }

  // One of three things follows: a note that there is no track, a note that the week's limit is
  // reached, or the form. Only the form sets track_box, label_box and send_btn, so in the other
  // two cases they stay null.
  if (s.tracks.empty()) {
    list->add(kit::text(tq("label_no_track"), TextStyle::Body, Tone::Gray3, Wrap::Yes));
  } else if (s.limit_reached) {
    list->add(kit::text(tq("label_demo_limit", {{"n", s.sent_this_week}}), TextStyle::Body, Tone::Yellow, Wrap::Yes));
  } else {
    list->add(kit::text(tq("label_demo_submit_header", {{"n", s.sent_this_week}, {"max", DEMOS_PER_WEEK}}),
                        TextStyle::Section, Tone::Gray2));
    // The form is made under its final parent, so its widgets take their style once; the
    // choosers make their lists only when opened.
    auto* form = new QWidget(list->pending_rows() > 0 ? nullptr : list->_inner);
    auto* grid = new QGridLayout(form);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(8);
    grid->addWidget(kit::text(tq("produktion_track"), TextStyle::Body, Tone::Gray3), 0, 0);
    track_box = new Chooser(24, form);
    track_box->setObjectName("demo_track");
    // Each entry carries the bare title as its data, and send_demo() hands that to the core; the
    // visible text also holds quality and hype and can't serve as the key.
    for (const DemoTrackChoice& tr : s.tracks)
      track_box->addItem(tq("label_track_choice", {{"title", tr.title}, {"q", tr.quality_pct}, {"hype", tr.hype_pct}}),
                         qs(tr.title));
    grid->addWidget(track_box, 0, 1);
    grid->addWidget(kit::text(tq("label_label"), TextStyle::Body, Tone::Gray3), 1, 0);
    label_box = new Chooser(24, form);
    label_box->setObjectName("demo_label");
    // Finds the entry to preselect. With labels closed, open, open, the first open one is added as
    // entry 1, so first_open becomes 1 and the later one leaves it alone. With none open it stays
    // -1 and the chooser keeps its own default.
    int first_open = -1;
    for (const DemoLabelChoice& c : s.labels) {
      const bool open = c.state == DemoLabelChoice::State::Available;
      // Labels that take no demo are still listed, but with empty data instead of an id.
      // send_demo() reads that empty id as a refusal.
      label_box->addItem(qs(c.text), open ? qs(c.label_id) : QString());
      if (open && first_open < 0) first_open = label_box->count() - 1;
    }
    if (first_open >= 0) label_box->setCurrentIndex(first_open);
    grid->addWidget(label_box, 1, 1);
    grid->setColumnStretch(1, 1);
    list->add(form);
    send_btn = kit::button(ButtonKind::Primary, tq("label_demo_submit_btn"), [this] { send_demo(); });
    send_btn->setObjectName("demo_send");
    // With no label open the button is refused: a click says so, as it would for a
    // label chosen that takes no demo.
    kit::set_refused(send_btn, s.any_available ? QString() : tq("label_not_available"));
    auto* row = new QWidget;
    auto* rl = new QHBoxLayout(row);
    rl->setContentsMargins(0, 0, 0, 0);
    rl->addWidget(send_btn);
    rl->addStretch();
    list->add(row);
  }

  // Past rejections stand outside the three cases above, so they are shown with or without a form.
  if (!s.rejections.empty()) {
    list->add(kit::separator());
    list->add(kit::text(tq("past_rejections"), TextStyle::Section, Tone::Gray));
    auto* rows = new PairList(sc(12), 2);
    rows->setObjectName("label_rejections");
    for (const RejectedDemoView& r : s.rejections) {
      // The week is optional: when set, the line names it, and otherwise the wording without a
      // week is used.
      const QString line = r.cooldown_week
                               ? tq("label_rejection_until",
                                    {{"label", r.label_name}, {"title", r.track_title}, {"week", *r.cooldown_week}})
                               : tq("label_rejection_free", {{"label", r.label_name}, {"title", r.track_title}});
      rows->add_row(line, Tone::Gray);
    }
    list->add(rows);
  }
}

// ---------------------------------------------------------------- contract

void LabelTab::fill_contract(ScrollWidget* list) {
  // Without a contract the section is just two lines of text. Everything below relies on the view
  // being there.
  const std::optional<ContractView> view = contract_view(ctx.gs, ctx.player);
  if (!view) {
    list->add(kit::text(tq("label_no_contract"), TextStyle::Text, Tone::Gray3, Wrap::Yes));
    list->add(kit::text(tq("label_no_contract_hint"), TextStyle::Body, Tone::Gray3, Wrap::Yes));
    return;
  }
  const ContractView& c = *view;
  list->add(kit::text(tq("label_contract_head", {{"label", c.label_name}, {"tier", c.tier}}), TextStyle::Heading,
                      c.tier_tone));
  list->add(kit::separator(c.tier_tone));

  // The figures as one painted list: captions on the left, values at the list's right
  // edge, the list no wider than a figure table.
  auto* figures = new PairList(sc(12), 3);
  figures->setObjectName("label_figures");
  figures->setMaximumWidth(sc(420));
  const auto figure = [&](const char* caption, const QString& value, Tone tone) {
    figures->add_row(PairList::Row{PairList::part(tq(caption), Tone::Gray3, true), {PairList::part(value, tone)}});
  };
  figure("label_cap_player_share", tq("label_val_player_share", {{"pct", c.player_pct}}), Tone::Green);
  figure("label_cap_label_share", tq("label_val_label_share", {{"pct", c.label_pct}}), Tone::Red);
  figure("label_cap_remaining", tq("label_val_weeks", {{"n", c.weeks_remaining}}), Tone::Cyan);
  figure("label_cap_advance", qs(fmt_money(static_cast<double>(c.advance))), Tone::Yellow);
  figure("label_cap_recouped", qs(fmt_money(c.recouped)), c.recoup_tone);
  // An open sum above zero is ORANGE; at zero or below nothing is left to earn back and the figure
  // turns GREEN.
  figure("label_cap_open", qs(fmt_money(c.open)), c.open > 0 ? Tone::Orange : Tone::Green);
  list->add(figures);
  auto* bar = new RatioBar(c.recoup_share, c.recoup_tone, 12);
  bar->setObjectName("label_recoup_bar");
  bar->setFixedHeight(12);
  list->add(bar);
  list->add(kit::separator());

  if (!c.clauses.empty()) {
    list->add(kit::text(tq("label_clauses"), TextStyle::Label, Tone::Gray2));
    for (const ContractClause& clause : c.clauses)
      list->add(kit::text(tq("label_clause_line", {{"text", clause.text}}), TextStyle::Body,
                          clause.bad ? Tone::Red : Tone::Yellow, Wrap::Yes));
    list->add(kit::separator());
  }

  // The album the label asks for, with its deadline and the way to hand it in.
  if (c.album_settled) {
    list->add(kit::text(qs(c.album_status), TextStyle::Label, c.album_status_tone));
  } else if (c.album_weeks_left) {
    // The caption and the colour change at different points: 9 weeks left is due in YELLOW, 8 is
    // due in RED, and 0 or less is overdue, also in RED. A contract that is neither settled nor
    // has a count of weeks shows nothing about an album.
    const int left = *c.album_weeks_left;
    list->add(kit::text(left > 0 ? tq("label_album_due", {{"n", left}}) : tq("label_album_overdue"), TextStyle::Label,
                        left > 8 ? Tone::Yellow : Tone::Red));
    list->add(kit::text(tq("label_album_hint"), TextStyle::Small, Tone::Gray3, Wrap::Yes));
    auto* deliver = kit::button(ButtonKind::Confirm, tq("label_album_deliver_btn"), [this] { deliver_album(); });
    deliver->setObjectName("album_deliver");
    follow(deliver, c.can_deliver_album);
    auto* row = new QWidget;
    auto* rl = new QHBoxLayout(row);
    rl->setContentsMargins(0, 0, 0, 0);
    rl->addWidget(deliver);
    rl->addStretch();
    list->add(row);
    list->add(kit::separator());
  }

  // The caption names the price up front when ending the contract costs something; terminate()
  // asks for confirmation on the same condition.
  const QString text = c.penalty > 0
                           ? tq("label_terminate_btn_penalty", {{"penalty", fmt_money(static_cast<double>(c.penalty))}})
                           : tq("label_terminate_btn");
  auto* end = kit::button(ButtonKind::Danger, text, [this] { terminate(); });
  end->setObjectName("contract_terminate");
  follow(end, c.can_terminate);
  auto* row = new QWidget;
  auto* rl = new QHBoxLayout(row);
  rl->setContentsMargins(0, 0, 0, 0);
  rl->addWidget(end);
  rl->addStretch();
  list->add(row);
}

// ---------------------------------------------------------------- actions

void LabelTab::finish(const ActionResult& r) {
  // The message is shown for success and failure alike. Only a success refreshes the page, so
  // after a refusal the form keeps the chosen track and label. The refresh stands last, and the
  // actions do no work of their own after calling finish().
  ctx.shell.message(r);
  if (r.ok) ctx.shell.refresh_page();
}

void LabelTab::subscribe(const std::string& dist_id) {
  guarded([&] { finish(subscribe_distributor(ctx.gs, ctx.player, dist_id)); });
}

void LabelTab::cancel_subscription() {
  guarded([&] { finish(cancel_distributor(ctx.gs, ctx.player)); });
}

void LabelTab::send_demo() {
  // Both choosers are null unless the demo section is open with its form, so a call at any other
  // time does nothing.
  if (!label_box || !track_box) return;
  const std::string label_id = ss(label_box->currentData().toString());
  // The label is checked before the track, so when both are unusable the footer speaks of the
  // label. Both checks return before the core is called, and the page isn't refreshed.
  if (label_id.empty()) {
    ctx.shell.set_msg(tq("label_not_available"), Tone::Red);
    return;
  }
  if (track_box->currentIndex() < 0) {
    ctx.shell.set_msg(tq("shop_no_track"), Tone::Red);
    return;
  }
  guarded([&] { finish(submit_label_demo(ctx.gs, ctx.player, label_id, ss(track_box->currentData().toString()))); });
}

void LabelTab::accept_offer(size_t index) {
  guarded([&] { finish(accept_label_offer(ctx.gs, ctx.player, index)); });
}

void LabelTab::decline_offer(size_t index) {
  guarded([&] { finish(decline_label_offer(ctx.gs, ctx.player, index)); });
}

void LabelTab::deliver_album() {
  guarded([&] { finish(deliver_label_album(ctx.gs, ctx.player)); });
}

void LabelTab::terminate() {
  guarded([&] {
    // The contract is read again at the click, so the penalty in the question is the current one
    // and not the one from when the section was filled.
    const std::optional<ContractView> c = contract_view(ctx.gs, ctx.player);
    // The question comes only when there is a penalty to pay and ending is allowed. A refused
    // ending skips it and goes on to the core call, whose result finish() shows. If the player
    // says no, the return leaves the lambda before anything has changed, without a message.
    if (c && c->penalty > 0 && c->can_terminate.ok && !confirm_penalty(ctx.shell.dialog_parent(), *c)) return;
    finish(terminate_label_contract(ctx.gs, ctx.player));
  });
}

}  // namespace mv
