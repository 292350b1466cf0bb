/*
 * Builds the player's own-label section as one of two pages: a founding form when no label runs,
 * or six inner tabs that manage the running one. Inner tabs start empty and are filled the first
 * time they are opened. Rows and cards are drawn from view data or straight from the player's
 * label and tracks, and their buttons call short action methods that run under a guard. Those
 * actions end in finish, which shows the result and has the whole page rebuilt on success, so
 * widgets are not patched after an action. A modal dialog picks the advance and the cut before an
 * artist is signed.
 */
#include "pages/label/own_label_tab.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>

#include "base/format.h"
#include "base/text.h"
#include "data/player.h"
#include "dialogs/modal_runner.h"
#include "pages/page_base.h"
#include "systems/career/label/label_actions.h"
#include "systems/career/label/own_label.h"
#include "systems/career/label/own_label_actions.h"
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

// Ties a button to the answer of a can-do check: an ok state hands over an empty reason, any other
// state hands over its text as the reason for refusing.
void follow(QPushButton* button, const ActionResult& state) {
  kit::set_refused(button, state.ok ? QString() : qs(state.text()));
}

// A short number as it is written in texts: 8, 4.5.
std::string short_figure(double x) { return ss(QString::number(x)); }

}  // namespace

// Only stores the context; the widgets come from build, which has to be called afterwards.
OwnLabelTab::OwnLabelTab(const PageContext& ctx, QWidget* parent) : QWidget(parent), ctx(ctx) {}

// Picks the page once, from the player's state at this moment. Founding a label does not switch a
// built widget over; the page refresh after the action does that.
void OwnLabelTab::build() {
  setObjectName("own_label_page");
  // The layout is installed on the widget itself, and a Qt widget takes only one, so build is
  // meant to run once per object.
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(0, 0, 0, 0);
  lay->setSpacing(6);
  // This test also protects build_managed and its tabs, which dereference the label pointer
  // without checking it.
  if (runs_own_label(ctx.player))
    build_managed(lay);
  else
    build_founding(lay);
}

// ---------------------------------------------------------------- founding

void OwnLabelTab::build_founding(QVBoxLayout* lay) {
  // One snapshot supplies the requirement lines, the genres, the default genre and the state of
  // the button. It is taken before the name field exists, so the button does not react to what is
  // typed; the name is first looked at when found runs.
  const FoundingView v = founding_view(ctx.gs, ctx.player);
  lay->addWidget(kit::text(tq("own_label_found_title"), TextStyle::Heading, Tone::Orange));
  lay->addWidget(kit::separator(Tone::Orange));

  auto* req = kit::card();
  req->setObjectName("own_label_requirements");
  auto* rl = new QVBoxLayout(req);
  rl->setContentsMargins(10, 6, 10, 6);
  rl->setSpacing(2);
  rl->addWidget(kit::text(tq("own_label_requirements"), TextStyle::Label, Tone::Gray2));
  auto* lines = new PairList(sc(12), 2);
  lines->setObjectName("own_label_requirement_lines");
  for (const FoundingRequirement& r : v.requirements) {
    PairList::Row row;
    // Mark and colour both come from the same met flag, so a requirement can be read without
    // relying on colour alone.
    row.left = PairList::part(QString(r.met ? "✓" : "✗") + "  " + qs(r.text), r.met ? Tone::Green : Tone::Red);
    lines->add_row(row);
  }
  rl->addWidget(lines);
  lay->addWidget(req);

  auto* form = new QHBoxLayout;
  form->setSpacing(8);
  form->addWidget(kit::text(tq("own_label_name_prompt"), TextStyle::Body, Tone::Gray3));
  name_edit = new QLineEdit;
  name_edit->setObjectName("own_label_name");
  name_edit->setPlaceholderText(tq("own_label_name_placeholder"));
  // The field itself stops input at the limit, so longer names cannot be typed or pasted here.
  name_edit->setMaxLength(static_cast<int>(OWN_LABEL_NAME_MAX));
  form->addWidget(name_edit, 1);
  form->addWidget(kit::text(tq("own_label_genre_prompt"), TextStyle::Body, Tone::Gray3));
  genre_box = new QComboBox;
  genre_box->setObjectName("own_label_genre");
  genre_box->setProperty("label", "1");
  // Each genre is stored both as the shown text and as item data; found reads the data, so that is
  // the value the action receives.
  for (const std::string& g : v.genres) genre_box->addItem(qs(g), qs(g));
  // findData gives -1 when the default genre is not in the list, and the max turns that into 0,
  // the first genre, instead of leaving the box without a selection.
  genre_box->setCurrentIndex(std::max(0, genre_box->findData(qs(v.default_genre))));
  form->addWidget(genre_box);
  lay->addLayout(form);

  found_btn = kit::button(ButtonKind::Primary, tq("own_label_found_btn"), [this] { found(); });
  found_btn->setObjectName("own_label_found");
  found_btn->setMinimumHeight(44);
  follow(found_btn, v.can_found);
  lay->addWidget(found_btn);
  lay->addStretch();
}

// ---------------------------------------------------------------- managed label

void OwnLabelTab::build_managed(QVBoxLayout* lay) {
  // Needs a running label: the pointer is dereferenced unchecked, which holds because build comes
  // here only after runs_own_label.
  const OwnLabel& label = *get_own_label(ctx.player);
  auto* head = new QHBoxLayout;
  head->addWidget(kit::text("🎵  " + qs(label.name), TextStyle::Heading, Tone::Orange));
  head->addStretch();
  head->addWidget(kit::text(qs(label.genre), TextStyle::Body, Tone::Gray2));
  lay->addLayout(head);
  lay->addWidget(kit::separator(Tone::Orange));

  tabs = new QTabWidget(this);
  tabs->setObjectName("own_label_tabs");
  tabs->setDocumentMode(true);
  lay->addWidget(tabs, 1);
  // The order here is the tab index and must match the cases in open_tab; moving a title alone
  // would put another tab's content under it. The demo and artist badges are worked out once, so
  // they change only when the page is rebuilt.
  const QString titles[] = {tq("own_label_overview"),
                            tq("own_label_demos_title") + qs(own_label_demos_badge(label)),
                            tq("own_label_artists_title") + qs(own_label_artists_badge(label)),
                            tq("own_label_my_tracks_title"),
                            tq("own_label_vinyl_title"),
                            tq("own_label_marketing_title")};
  // Each tab gets an empty holder with a ready layout, which open_tab fills later. The count must
  // equal the number of titles above.
  for (int i = 0; i < 6; ++i) {
    auto* holder = new QWidget;
    holder->setProperty("inner_tab", i);
    auto* hl = new QVBoxLayout(holder);
    hl->setContentsMargins(4, 8, 4, 4);
    hl->setSpacing(6);
    tabs->addTab(holder, titles[i]);
  }
  tabs->setCurrentIndex(0);
  // The first tab is filled by hand. QTabWidget already made it current when it was added, before
  // the connection below existed, so no signal would arrive for it.
  open_tab(0);
  connect(tabs, &QTabWidget::currentChanged, this, [this](int index) { open_tab(index); });
}

// Fills a tab on its first visit only. Later visits find the holder marked as built and return, so
// the content stays as it was drawn until the page is rebuilt.
void OwnLabelTab::open_tab(int index) {
  QWidget* holder = tabs->widget(index);
  // An index without a page, such as -1, yields a null holder. A property that was never set reads
  // as false, so a fresh holder passes.
  if (!holder || holder->property("built").toBool()) return;
  // Marked before filling, so a repeated call for the same tab cannot add its widgets twice.
  holder->setProperty("built", true);
  // The cast relies on build_managed having given each holder a QVBoxLayout.
  auto* lay = static_cast<QVBoxLayout*>(holder->layout());
  switch (index) {
    case 0:
      fill_overview(lay);
      break;
    case 1:
      fill_demos(lay);
      break;
    case 2:
      fill_artists(lay);
      break;
    case 3:
      fill_tracks(lay);
      break;
    case 4:
      fill_vinyl(lay);
      break;
    // Stands for index 5, the last of the six tabs; a seventh tab would need its own case, or it
    // would show the marketing content.
    default:
      fill_marketing(lay);
      break;
  }
}

void OwnLabelTab::fill_overview(QVBoxLayout* lay) {
  const OwnLabel& label = *get_own_label(ctx.player);
  auto* lines = new PairList(sc(13), 4);
  lines->setObjectName("own_label_overview_lines");
  // Rounded to one decimal: 42.37 becomes 423.7, then 424, and shows as 42.4. A whole figure such
  // as 42.04 shows as 42, without a trailing zero.
  lines->add_row(tq("own_label_rep", {{"rep", short_figure(std::round(label.reputation * 10) / 10)}}), Tone::Cyan);
  lines->add_row(tq("own_label_artists_count", {{"n", static_cast<int>(label.artists.size())}}), Tone::Green);
  lines->add_row(tq("own_label_releases_total", {{"n", label.total_releases}}), Tone::Yellow);
  lines->add_row(tq("own_label_own_releases", {{"n", label.own_releases}}), Tone::Purple);
  lines->add_row(tq("own_label_fixed_costs"), Tone::Red);
  lay->addWidget(lines);
  lay->addWidget(kit::separator());
  lay->addWidget(kit::text(tq("own_label_rep_bar"), TextStyle::Label, Tone::Gray2));
  // The bar counts whole points on a scale of 100, so a reputation of 42.9 fills 0.42 of it while
  // the line above reads 42.9.
  auto* bar = new RatioBar(std::floor(label.reputation) / 100.0, Tone::Orange, 14);
  bar->setObjectName("own_label_rep_bar");
  bar->setFixedHeight(14);
  lay->addWidget(bar);
  lay->addStretch();
}

void OwnLabelTab::fill_demos(QVBoxLayout* lay) {
  // The views are copies taken when the tab is first opened, and each keeps the index by which its
  // demo is signed or rejected. That index fits only the demo list as it stood then, which is why
  // a successful action has to rebuild the page.
  const std::vector<DemoTapeView> tapes = demo_tape_views(ctx.gs, ctx.player);
  if (tapes.empty()) {
    lay->addWidget(kit::text(tq("own_label_no_demos"), TextStyle::Text, Tone::Gray3, Wrap::Yes));
    lay->addStretch();
    return;
  }
  auto* list = new ScrollWidget;
  list->setObjectName("own_label_tapes");
  list->_layout->setSpacing(6);
  lay->addWidget(list, 1);
  // Cards are built later, possibly after this method has returned and the vector is gone, so each
  // builder keeps its own copy of the tape.
  for (const DemoTapeView& tape : tapes)
    list->add_later([this, tape] {
      auto* card = new QFrame;
      card->setObjectName("tape_card");
      card->setProperty("match", tape.genre_match);
      auto* cl = new QVBoxLayout(card);
      cl->setContentsMargins(10, 6, 10, 6);
      cl->setSpacing(3);
      auto* head = new QHBoxLayout;
      head->addWidget(kit::text(qs(tape.artist), TextStyle::Label, Tone::White));
      head->addStretch();
      // The countdown turns yellow in the last week: 2 weeks left is still gray, 1 or less is
      // yellow.
      head->addWidget(kit::text(tq("own_label_demo_expires", {{"n", tape.weeks_left}}), TextStyle::Small,
                                tape.weeks_left <= 1 ? Tone::Yellow : Tone::Gray3));
      cl->addLayout(head);
      auto* facts = new QHBoxLayout;
      facts->setSpacing(12);
      facts->addWidget(kit::text(tq("own_label_demo_genre", {{"genre", tape.genre}}), TextStyle::Small, Tone::Gray3));
      facts->addWidget(kit::text(tq("own_label_demo_bpm", {{"bpm", tape.bpm}}), TextStyle::Small, Tone::Gray3));
      facts->addWidget(kit::text(tq(tape.genre_match ? "own_label_demo_genre_match" : "own_label_demo_genre_miss"),
                                 TextStyle::Small, tape.genre_match ? Tone::Green : Tone::Yellow));
      facts->addStretch();
      cl->addLayout(facts);
      cl->addWidget(kit::separator());
      cl->addWidget(kit::text(tq("own_label_demo_game_hint"), TextStyle::Caption, Tone::Gray3, Wrap::Yes));
      auto* bars = new ShareRows(sc(11), sc(110), 6, 2);
      bars->setObjectName("tape_indicators");
      // Rows are matched to the tape's indicators by position, so this order must stay that of the
      // indicators array.
      const struct {
        const char* key;
        Tone tone;
      } rows[] = {{"own_label_indicator_energy", Tone::Cyan},
                  {"own_label_indicator_groove", Tone::Green},
                  {"own_label_indicator_sound", Tone::Purple},
                  {"own_label_indicator_potential", Tone::Orange}};
      // The bar length and the written figure come from separate fields, so they need not agree. A
      // bar_pct of 65 draws a share of 0.65, while the text shows label_pct.
      for (size_t i = 0; i < 4; ++i)
        bars->add_row(tq(rows[i].key), rows[i].tone, tape.indicators[i].bar_pct / 100.0,
                      tq("own_label_indicator_value", {{"pct", tape.indicators[i].label_pct}}));
      cl->addWidget(bars);
      auto* buttons = new QHBoxLayout;
      // Opens the dialog first and is not tied to a can-do check here; a refusal shows up as the
      // result of signing.
      auto* sign = kit::button(ButtonKind::Primary, tq("own_label_demo_sign_btn"), [this, tape] { negotiate(tape); });
      sign->setObjectName("tape_sign");
      auto* no = kit::button(ButtonKind::Secondary, tq("own_label_demo_reject_btn"),
                             [this, index = tape.index] { reject(index); });
      no->setObjectName("tape_reject");
      // Judged with the tape view, so the button keeps the answer from the time the views were
      // made.
      follow(no, tape.can_reject);
      buttons->addWidget(sign);
      buttons->addWidget(no);
      buttons->addStretch();
      cl->addLayout(buttons);
      return card;
    });
}

void OwnLabelTab::fill_artists(QVBoxLayout* lay) {
  const std::vector<ArtistView> artists = artist_views(ctx.gs, ctx.player);
  if (artists.empty()) {
    lay->addWidget(kit::text(tq("own_label_no_artists"), TextStyle::Text, Tone::Gray3, Wrap::Yes));
    lay->addStretch();
    return;
  }
  auto* list = new ScrollWidget;
  list->setObjectName("own_label_artists");
  list->_layout->setSpacing(4);
  lay->addWidget(list, 1);
  // The builder copies the artist view and needs nothing from the page, since these cards carry no
  // actions.
  for (const ArtistView& a : artists)
    list->add_later([a] {
      auto* card = kit::card();
      card->setObjectName("artist_card");
      auto* cl = new QVBoxLayout(card);
      cl->setContentsMargins(10, 4, 10, 4);
      cl->setSpacing(0);
      auto* rows = new PairList(sc(11), 1);
      PairList::Row head;
      head.left = PairList::part(qs(a.name), Tone::White, true);
      head.right.push_back(PairList::part(qs(a.genre), Tone::Gray3));
      rows->add_row(head);
      PairList::Row facts;
      facts.left = PairList::part(tq("own_label_artist_releases", {{"n", a.releases}}), Tone::Cyan);
      facts.right.push_back(PairList::part(tq("own_label_artist_contract", {{"n", a.weeks_left}}), Tone::Gray3));
      // Shows either that the artist has recouped or the amount still open, never both.
      facts.right.push_back(
          a.recouped ? PairList::part(tq("own_label_artist_recouped"), Tone::Green)
                     : PairList::part(tq("own_label_artist_open", {{"amount", fmt_money(static_cast<double>(a.open))}}),
                                      Tone::Yellow));
      rows->add_row(facts);
      cl->addWidget(rows);
      return card;
    });
}

void OwnLabelTab::fill_tracks(QVBoxLayout* lay) {
  const OwnLabel& label = *get_own_label(ctx.player);
  lay->addWidget(kit::text(tq("own_label_release_hint"), TextStyle::Body, Tone::Gray3, Wrap::Yes));
  lay->addWidget(kit::separator());
  auto* list = new ScrollWidget;
  list->setObjectName("own_label_tracks");
  list->_layout->setSpacing(4);
  lay->addWidget(list, 1);
  // Splits the tracks in two: unreleased ones may be released here, and released ones flagged
  // label_own are listed below. Tracks released elsewhere fall in neither list. The pointers are
  // borrowed from the player, so the tracks must stay alive until the rows that use them are
  // built.
  std::vector<const Track*> open, on_label;
  for (const auto& tr : ctx.player.tracks) {
    // Empty slots in the track list are skipped here, so the code below can use the pointers
    // without checking.
    if (!tr) continue;
    if (!tr->released)
      open.push_back(tr.get());
    else if (tr->label_own)
      on_label.push_back(tr.get());
  }
  if (open.empty()) {
    list->add(kit::text(tq("own_label_no_unreleased"), TextStyle::Text, Tone::Gray3, Wrap::Yes));
  } else {
    list->add(kit::text(tq("own_label_unreleased_head"), TextStyle::Label, Tone::Gray2));
    // Built as the list is scrolled near them: a long career leaves many tracks open.
    for (const Track* tr : open)
      list->add_later([this, tr] {
        auto* row = new QWidget;
        auto* rl = new QHBoxLayout(row);
        rl->setContentsMargins(0, 0, 0, 0);
        rl->addWidget(kit::text(
            tq("own_label_track_row", {{"title", tr->title}, {"genre", tr->genre}, {"q", percent(tr->quality)}}),
            TextStyle::Body, Tone::White));
        rl->addStretch();
        // The click handler keeps a copy of the title, not the track pointer, so a later click
        // does not depend on the track object.
        const std::string title = tr->title;
        auto* b = kit::button(ButtonKind::Primary, tq("own_label_release_btn"), [this, title] { release(title); });
        b->setObjectName("own_release");
        // The check runs when the row is built, not when the tab opens, so a row scrolled to later
        // reflects the state at that time.
        follow(b, can_release_on_own_label(ctx.gs, ctx.player, title));
        rl->addWidget(b);
        return row;
      });
  }
  if (!on_label.empty()) {
    list->add(kit::separator());
    list->add(kit::text(tq("own_label_on_label", {{"n", static_cast<int>(on_label.size())}, {"label", label.name}}),
                        TextStyle::Label, Tone::Green));
    auto* rows = new PairList(sc(12), 2);
    rows->setObjectName("own_label_released");
    // Only the last ten are listed: with 13 tracks it starts at 3 and shows 3 to 12, with 7 it
    // starts at 0. The size test comes first because an unsigned subtraction below zero would wrap
    // to a huge index. The heading still gives the full count.
    const size_t from = on_label.size() > 10 ? on_label.size() - 10 : 0;
    for (size_t i = from; i < on_label.size(); ++i)
      rows->add_row(
          tq("own_label_label_track_row",
             {{"title", on_label[i]->title}, {"genre", on_label[i]->genre}, {"q", percent(on_label[i]->quality)}}),
          Tone::Gray3);
    list->add(rows);
  }
}

void OwnLabelTab::fill_vinyl(QVBoxLayout* lay) {
  const OwnLabel& label = *get_own_label(ctx.player);
  lay->addWidget(kit::text(tq("own_label_vinyl_hint"), TextStyle::Body, Tone::Gray3, Wrap::Yes));
  lay->addWidget(kit::separator());
  // Every released track qualifies, whether or not it came out on the own label.
  std::vector<const Track*> released;
  for (const auto& tr : ctx.player.tracks)
    if (tr && tr->released) released.push_back(tr.get());
  // With nothing released, neither the track box nor the press buttons are made; the running
  // pressings further down are still shown.
  if (released.empty()) {
    lay->addWidget(kit::text(tq("own_label_vinyl_no_tracks"), TextStyle::Text, Tone::Gray3, Wrap::Yes));
  } else {
    lay->addWidget(kit::text(tq("own_label_vinyl_track"), TextStyle::Label, Tone::Gray2));
    vinyl_track_box = new QComboBox;
    vinyl_track_box->setObjectName("vinyl_track");
    vinyl_track_box->setProperty("label", "1");
    // Offers the last twenty released tracks: with 26 it starts at 6. Older ones cannot be chosen
    // here.
    const size_t from = released.size() > 20 ? released.size() - 20 : 0;
    for (size_t i = from; i < released.size(); ++i)
      vinyl_track_box->addItem(
          tq("own_label_vinyl_track_row", {{"title", released[i]->title}, {"q", percent(released[i]->quality)}}),
          qs(released[i]->title));
    lay->addWidget(vinyl_track_box);
    lay->addWidget(kit::text(tq("own_label_vinyl_format"), TextStyle::Label, Tone::Gray2));
    // Collects each button with its tier id so that one handler can recheck them all when the
    // track changes.
    std::vector<std::pair<QPushButton*, std::string>> buttons;
    for (const VinylTierView& tier : vinyl_tier_views()) {
      auto* row = new QHBoxLayout;
      row->addWidget(kit::text(tq("own_label_vinyl_tier_row", {{"name", tier.name},
                                                               {"copies", tier.copies},
                                                               {"rep", short_figure(tier.rep_gain)},
                                                               {"weeks", tier.weeks}}),
                               TextStyle::Body, Tone::Gray2));
      row->addStretch();
      // Copied because the tier view ends with the loop, while the click handler runs long after
      // it.
      const std::string id = tier.id;
      auto* b = kit::button(ButtonKind::Secondary,
                            tq("own_label_vinyl_btn", {{"cost", fmt_money(static_cast<double>(tier.cost))}}),
                            [this, id] { press(id); });
      b->setObjectName("vinyl_press");
      row->addWidget(b);
      lay->addLayout(row);
      buttons.emplace_back(b, id);
    }
    // The buttons follow the track chosen.
    auto update = [this, buttons] {
      // The title comes from the item data, as in press, so the check and the action look at the
      // same track. The lambda holds its own copy of the button list, which outlives this method.
      const std::string title = ss(vinyl_track_box->currentData().toString());
      for (const auto& [b, id] : buttons) follow(b, can_press_label_vinyl(ctx.gs, ctx.player, id, title));
    };
    // Run once by hand: the box selected its first item while being filled, before the signal was
    // connected.
    update();
    connect(vinyl_track_box, &QComboBox::currentIndexChanged, this, update);
  }
  // Looks for an active pressing first, so the separator and heading do not appear above an empty
  // list.
  bool any_running = false;
  for (const VinylRelease& v : label.vinyl_releases) any_running = any_running || v.active;
  if (any_running) {
    lay->addWidget(kit::separator());
    lay->addWidget(kit::text(tq("own_label_vinyl_running"), TextStyle::Label, Tone::Gray2));
    auto* rows = new PairList(sc(12), 2);
    rows->setObjectName("vinyl_running");
    for (const VinylRelease& v : label.vinyl_releases)
      if (v.active)
        rows->add_row(
            tq("own_label_vinyl_active", {{"name", v.tier_name}, {"sold", v.copies_sold}, {"copies", v.copies}}),
            Tone::Cyan);
    lay->addWidget(rows);
  }
  lay->addStretch();
}

void OwnLabelTab::fill_marketing(QVBoxLayout* lay) {
  const OwnLabel& label = *get_own_label(ctx.player);
  lay->addWidget(kit::text(tq("own_label_marketing_hint"), TextStyle::Body, Tone::Gray3, Wrap::Yes));
  lay->addWidget(kit::separator());
  // The boost line appears only above 1.0; at exactly 1.0 the multiplier changes nothing and the
  // tab leaves it out.
  if (const double mult = own_label_stream_mult(label); mult > 1.0) {
    lay->addWidget(kit::text(tq("own_label_stream_boost", {{"mult", fixed(mult, 1)}}), TextStyle::Label, Tone::Green));
    lay->addWidget(kit::separator());
  }
  for (const CampaignView& c : campaign_views(ctx.gs, ctx.player)) {
    auto* card = new QFrame;
    card->setObjectName("campaign_card");
    card->setProperty("running", c.running);
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(10, 6, 10, 6);
    auto* info = new QVBoxLayout;
    info->setSpacing(2);
    info->addWidget(kit::text(qs(c.name), TextStyle::Label, c.running ? Tone::Green : Tone::White));
    info->addWidget(kit::text(qs(c.desc), TextStyle::Small, Tone::Gray3, Wrap::Yes));
    row->addLayout(info, 1);
    // A running campaign shows its remaining weeks in place of the start button, so it cannot be
    // started again from this card.
    if (c.running) {
      row->addWidget(kit::text(tq("own_label_campaign_weeks", {{"n", c.weeks_left}}), TextStyle::Value, Tone::Green));
    } else {
      // The handler needs its own copy of the id, because the campaign view is gone once the loop
      // ends.
      const std::string id = c.id;
      auto* b = kit::button(ButtonKind::Secondary,
                            tq("own_label_campaign_btn", {{"cost", fmt_money(static_cast<double>(c.cost))}}),
                            [this, id] { start_campaign(id); });
      b->setObjectName("campaign_start");
      follow(b, c.can_start);
      row->addWidget(b);
    }
    lay->addWidget(card);
  }
  lay->addStretch();
}

// ---------------------------------------------------------------- actions

void OwnLabelTab::finish(const ActionResult& r) {
  // The result is shown whether it succeeded or not. Only a success rebuilds the page, so after a
  // refusal the typed name and the chosen entries stay in place.
  ctx.shell.message(r);
  if (r.ok) ctx.shell.refresh_page();  // the label page reopens its own-label section
}

// Reads the form at the moment of the click. A missing field or selection is passed on as an empty
// string, leaving the answer to found_own_label.
void OwnLabelTab::found() {
  run_guarded(ctx.shell, [&] {
    finish(found_own_label(ctx.gs, ctx.player, name_edit ? ss(name_edit->text()) : std::string(),
                           genre_box ? ss(genre_box->currentData().toString()) : std::string()));
  });
}

void OwnLabelTab::negotiate(const DemoTapeView& tape) {
  run_guarded(ctx.shell, [&] {
    // The dialog lives on the stack for the whole exchange, so its sliders can still be read after
    // it has closed.
    SigningDialog dialog(tape, ctx.shell.dialog_parent());
    // Closing the dialog without confirming ends here: nothing is signed, no message is shown and
    // the page is not rebuilt.
    if (run_modal(dialog) != QDialog::Accepted) return;
    finish(sign_label_artist(ctx.gs, ctx.player, tape.index, dialog.advance(), dialog.cut_pct()));
  });
}

// The index is the one stored in the tape view, so it must come from a card built from the current
// demo list.
void OwnLabelTab::reject(size_t demo_index) {
  run_guarded(ctx.shell, [&] { finish(reject_label_demo(ctx.gs, ctx.player, demo_index)); });
}

void OwnLabelTab::release(const std::string& track_title) {
  run_guarded(ctx.shell, [&] { finish(release_on_own_label(ctx.gs, ctx.player, track_title)); });
}

void OwnLabelTab::press(const std::string& tier_id) {
  // Without a track box or a selected entry there is no title to press, so the click does nothing.
  // The tier is fixed by the button, while the track is read from the box at the click.
  if (!vinyl_track_box || vinyl_track_box->currentIndex() < 0) return;
  run_guarded(ctx.shell, [&] {
    finish(press_label_vinyl(ctx.gs, ctx.player, tier_id, ss(vinyl_track_box->currentData().toString())));
  });
}

void OwnLabelTab::start_campaign(const std::string& campaign_id) {
  run_guarded(ctx.shell, [&] { finish(start_label_campaign(ctx.gs, ctx.player, campaign_id)); });
}

// ---------------------------------------------------------------- the signing dialog

SigningDialog::SigningDialog(const DemoTapeView& tape, QWidget* parent) : QDialog(parent) {
  // The dialog only collects two numbers and changes no game state; negotiate reads them through
  // advance and cut_pct once it is accepted.
  setObjectName("signing_dialog");
  setWindowTitle(tq("own_label_negotiate_title", {{"name", tape.artist}}));
  setFixedSize(400, 320);
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(16, 12, 16, 12);
  lay->setSpacing(6);
  lay->addWidget(kit::text(tq("own_label_negotiate_title", {{"name", tape.artist}}), TextStyle::Heading, Tone::Orange));
  lay->addWidget(kit::text(qs(signing_ask_text(tape.sliders)), TextStyle::Body, Tone::White, Wrap::Yes));
  lay->addWidget(kit::separator());
  lay->addWidget(kit::text(tq("own_label_negotiate_hint"), TextStyle::Small, Tone::Gray3, Wrap::Yes));

  lay->addWidget(kit::text(tq("own_label_advance_label"), TextStyle::Body, Tone::Gray2));
  auto* arow = new QHBoxLayout;
  // The slider counts steps, not money. If a step were 100, an advance of 2500 would sit at
  // position 25, and signing_advance_at_step turns the position back into an amount.
  advance_slider = new QSlider(Qt::Horizontal);
  advance_slider->setObjectName("sign_advance");
  // One slider step is one step of the advance.
  advance_slider->setRange(static_cast<int>(SIGNING_ADVANCE_MIN / SIGNING_ADVANCE_STEP),
                           static_cast<int>(SIGNING_ADVANCE_MAX / SIGNING_ADVANCE_STEP));
  // Set after the range, because a slider clamps its value to the range it has at that time. A
  // start between two steps is cut down to the lower one: 25.5 steps becomes 25.
  advance_slider->setValue(static_cast<int>(tape.sliders.advance_start / SIGNING_ADVANCE_STEP));
  arow->addWidget(advance_slider, 1);
  // The value is what signing pays at the slider's step; the ask stands in the line above.
  advance_value = kit::text(qs(signing_advance_text(advance())), TextStyle::Value, Tone::Yellow);
  advance_value->setObjectName("sign_advance_value");
  arow->addWidget(advance_value);
  lay->addLayout(arow);
  // Connected after the start value is set; the label was already created from that value, so
  // nothing is missed.
  connect(advance_slider, &QSlider::valueChanged, this,
          [this] { advance_value->setText(qs(signing_advance_text(advance()))); });

  lay->addWidget(kit::text(tq("own_label_royalty_label"), TextStyle::Body, Tone::Gray2));
  auto* crow = new QHBoxLayout;
  cut_slider = new QSlider(Qt::Horizontal);
  cut_slider->setObjectName("sign_cut");
  // This slider holds the percentage itself, so no conversion is needed. The range again comes
  // before the value, or the start could be clamped to the slider's default limits.
  cut_slider->setRange(SIGNING_CUT_MIN_PCT, SIGNING_CUT_MAX_PCT);
  cut_slider->setValue(tape.sliders.cut_start_pct);
  crow->addWidget(cut_slider, 1);
  cut_value = kit::text(tq("own_label_cut_value", {{"pct", cut_pct()}}), TextStyle::Value, Tone::Cyan);
  cut_value->setObjectName("sign_cut_value");
  crow->addWidget(cut_value);
  lay->addLayout(crow);
  connect(cut_slider, &QSlider::valueChanged, this, [this] {
    cut_value->setText(tq("own_label_cut_value", {{"pct", cut_pct()}}));
  });

  lay->addStretch();
  // Accepting only closes the dialog with a positive answer; the signing itself, and any refusal,
  // follows in negotiate.
  confirm = kit::button(ButtonKind::Primary, tq("own_label_sign_confirm"), [this] { accept(); });
  confirm->setObjectName("sign_confirm");
  confirm->setMinimumHeight(40);
  lay->addWidget(confirm);
}

// Both the shown amount and the signed one go through this conversion, so the player signs for the
// figure on screen.
int64_t SigningDialog::advance() const { return signing_advance_at_step(advance_slider->value()); }
int SigningDialog::cut_pct() const { return cut_slider->value(); }

}  // namespace mv
