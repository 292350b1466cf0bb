/*
 * Edits the track set of one booking, with the set at the left and the player's library at the
 * right. build() loads the bookings, makes the widgets, and only then picks a booking and fills
 * both lists. The page works on its own copy in set_: adding and removing tracks changes that
 * copy, save_current stores it, and clear_set empties both the copy and the stored set.
 * refresh_set and refresh_lib redraw the two sides from set_, profile_ and filter_, so these must
 * be up to date before either runs. The library side grows in portions through show_more_library.
 */
#include "pages/set_planner/set_planner_tab.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <exception>
#include <tuple>

#include "base/format.h"
#include "base/text.h"
#include "data/player.h"
#include "pages/common/key_badge.h"
#include "pages/common/record_look.h"
#include "pages/common/track_card.h"
#include "systems/game_state.h"
#include "systems/gigs/set_actions.h"
#include "systems/value_tones.h"
#include "ui/chooser.h"
#include "ui/kit.h"
#include "ui/painted_card.h"
#include "ui/picture_text.h"
#include "ui/scroll_widget.h"
#include "ui/ui_timing.h"

namespace mv {

using kit::ButtonKind;
using kit::TextStyle;
using kit::Wrap;

SetPlannerTab::SetPlannerTab(const PageContext& ctx) : PageBase(ctx) {}

// Gives null when the selection is outside the list, as it is with no bookings; the actions rely
// on that to do nothing. The pointer leads into bookings_ and holds until that list is filled
// again.
const PlannerBooking* SetPlannerTab::booking() const {
  if (selected_ < 0 || static_cast<size_t>(selected_) >= bookings_.size()) return nullptr;
  return &bookings_[static_cast<size_t>(selected_)];
}

void SetPlannerTab::build() {
  setObjectName("set_page");
  const Player& p = ctx.player;
  // Worked out once per build and passed to the cards of both lists through card_content.
  key_skill_ = key_badge_skill(p);
  widest_key_ = qs(widest_key_badge_text(key_skill_));
  bookings_ = planner_bookings(p);

  QVBoxLayout* lay = kit::page_frame(this, "set_title", Tone::Cyan);
  // Without a booking the page ends here: the lists, the search timer and the connections below
  // are not made.
  if (bookings_.empty()) {
    auto* none = kit::text(tq("set_no_bookings"), TextStyle::Body, Tone::Gray3, Wrap::Yes);
    none->setObjectName("set_no_bookings");
    lay->addWidget(none);
    lay->addWidget(kit::text(tq("set_no_booking"), TextStyle::Small, Tone::Gray3, Wrap::Yes));
    lay->addStretch();
    return;
  }

  auto* choose_row = new QHBoxLayout;
  choose_row->addWidget(kit::text(tq("booking_gig_select"), TextStyle::Label, Tone::Orange));
  // Made in its place: a drop-down that makes its list only when opened.
  booking_box = new Chooser(40, lay->parentWidget());
  booking_box->setObjectName("set_booking");
  // Added in the order of bookings_, so an index in the drop-down is also an index into that list.
  for (const PlannerBooking& b : bookings_) booking_box->addItem(qs(b.label));
  booking_box->setMinimumWidth(sc(320));
  choose_row->addWidget(booking_box);
  choose_row->addStretch();
  lay->addLayout(choose_row);

  auto* panels = new QHBoxLayout;
  panels->setSpacing(14);
  // The set at the left.
  auto* left = new QVBoxLayout;
  left->setSpacing(6);
  heading = kit::text(QString(), TextStyle::Section, Tone::Cyan);
  heading->setObjectName("set_heading");
  left->addWidget(heading);
  venue_line = kit::text(QString(), TextStyle::Small, Tone::Gray3, Wrap::Yes);
  venue_line->setObjectName("set_venue_line");
  left->addWidget(venue_line);
  left->addWidget(kit::separator(Tone::Cyan));
  set_list = new ScrollWidget;
  set_list->setObjectName("set_list");
  left->addWidget(set_list, 1);
  score_line = kit::text(QString(), TextStyle::Figure, Tone::Green);
  score_line->setObjectName("set_score");
  left->addWidget(score_line);
  auto* praise_line = kit::text(QString(), TextStyle::Small, Tone::Green, Wrap::Yes);
  // refresh_set finds this label again by its object name, so the two names must stay the same.
  praise_line->setObjectName("set_praise");
  praise_line->hide();
  left->addWidget(praise_line);
  warn_line = kit::text(QString(), TextStyle::Small, Tone::Red, Wrap::Yes);
  warn_line->setObjectName("set_warnings");
  left->addWidget(warn_line);
  auto* buttons = new QHBoxLayout;
  // Both texts begin with a colour emoji: drawn from their pictures.
  for (const auto& [name, kind, action] : {std::tuple{"set_save_btn", "confirm", &SetPlannerTab::save_current},
                                           std::tuple{"set_clear_btn", "danger", &SetPlannerTab::clear_set}}) {
    auto* b = new PictureButton(tq(name));
    b->setObjectName(name);
    b->setProperty("button", kind);
    b->setCursor(Qt::PointingHandCursor);
    connect(b, &QPushButton::clicked, this, action);
    buttons->addWidget(b);
  }
  left->addLayout(buttons);
  panels->addLayout(left, 1);

  // The library at the right.
  auto* right = new QVBoxLayout;
  right->setSpacing(6);
  // Its emoji is painted from a picture, not shaped again at every measure and paint.
  right->addWidget(new PictureText(tq("library_title"), TextStyle::Section, Tone::Orange));
  search = new QLineEdit;
  search->setObjectName("set_search");
  search->setPlaceholderText(tq("lib_search_placeholder"));
  right->addWidget(search);
  auto* filters = new QHBoxLayout;
  filters->setSpacing(4);
  filters->addWidget(kit::text(tq("filter_label"), TextStyle::Small, Tone::Gray3));
  // The button carries its style as a property, which mark_filter_buttons compares with filter_.
  // The empty style stands for no filter.
  auto add_filter = [&](const QString& text, const std::string& style) {
    auto* b = kit::button(ButtonKind::Filter, text, [this, style] { set_style(style); });
    b->setObjectName("set_filter");
    b->setCheckable(true);
    b->setProperty("style_name", qs(style));
    filter_btns.push_back(b);
    filters->addWidget(b);
  };
  for (const std::string& s : set_style_filters()) add_filter(qs(s), s);
  add_filter(tq("filter_all"), "");
  filters->addStretch();
  right->addLayout(filters);
  lib_list = new ScrollWidget;
  lib_list->setObjectName("set_library");
  right->addWidget(lib_list, 1);
  count_line = kit::text(QString(), TextStyle::Caption, Tone::Gray3);
  count_line->setObjectName("set_lib_count");
  right->addWidget(count_line);
  panels->addLayout(right, 1);
  lay->addLayout(panels, 1);
  lay->addWidget(kit::text(tq("set_legend"), TextStyle::Caption, Tone::Gray3, Wrap::Yes));

  search_timer_ = new QTimer(this);
  // Starting a running timer begins its wait anew, so quick typing leads to one search after the
  // last change instead of one per letter.
  search_timer_->setSingleShot(true);
  connect(search_timer_, &QTimer::timeout, this, &SetPlannerTab::apply_search);
  connect(search, &QLineEdit::textChanged, this, [this] { search_timer_->start(ui_ms(kSearchDelayMs)); });
  connect(lib_list->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int v) {
    QScrollBar* bar = lib_list->verticalScrollBar();
    // Loads the next portion shortly before the end is reached: with a maximum of 1000 and a
    // margin of 80 pixels, from 920 on.
    if (v >= bar->maximum() - sc(80)) show_more_library();
  });
  // A tall window: the first portion does not fill the list, so the next one follows.
  connect(lib_list->verticalScrollBar(), &QScrollBar::rangeChanged, this, [this](int, int max) {
    // A maximum of 0 means there is nothing to scroll, so valueChanged could not ask for more. The
    // zero timer adds the cards after the current layout work, not in the middle of the range
    // change, and the size check ends the chain once the candidates run out.
    if (max == 0 && shown_ < candidates_.size()) QTimer::singleShot(0, this, &SetPlannerTab::show_more_library);
  });
  connect(booking_box, &Chooser::currentIndexChanged, this, &SetPlannerTab::choose_booking);

  // A page opened for one booking (the booking page's set button) starts with it.
  selected_ = 0;
  if (const auto wanted = ctx.shell.take_pending_sub_tab())
    for (size_t i = 0; i < bookings_.size(); ++i)
      if (bookings_[i].id == *wanted) selected_ = static_cast<int>(i);
  {
    // The signal is already connected. Without the block, a change of index would run
    // choose_booking and fill both lists an extra time, before the same work below.
    const QSignalBlocker block(booking_box);
    booking_box->setCurrentIndex(selected_);
  }
  // The set and the profile come before the two refreshes: the cards are matched against the
  // profile, and the candidates depend on both.
  set_ = get_set_for_booking(p, bookings_[static_cast<size_t>(selected_)].id);
  profile_ = get_venue_profile(bookings_[static_cast<size_t>(selected_)].venue_id);
  mark_filter_buttons();
  refresh_set();
  refresh_lib(QString());
}

// ---------------------------------------------------------------- lists

TrackCard::Content SetPlannerTab::card_content(const LibraryEntry& t) const {
  // Fills what the cards of both lists share. The callers add the edge, the button, and the number
  // or badge.
  TrackCard::Content content;
  content.artist = qs(t.artist);
  content.title = qs(t.title);
  const RecordFigures figures = record_figures(t);
  content.bpm = tq("set_bpm", {{"bpm", figures.tempo}});
  // A track without a hype value is coloured as if it had 0.
  const double hype = t.hype.value_or(0.0);
  content.hype = tq("set_hype", {{"pct", figures.hype_pct}});
  content.hype_color = kit::tone_color(hype_tone(hype));
  content.key_caption = tq("set_key_label");
  content.key = key_badge_for(t, key_skill_);
  content.widest_key = widest_key_;
  return content;
}

// The position counts from 0 and is shown from 1, so the first track reads "1.". The click handler
// holds on to the position, which is right only until the set changes; that is why an edit is
// followed by refresh_set, which makes the cards anew.
QWidget* SetPlannerTab::set_card(const LibraryEntry& t, size_t pos) {
  TrackCard::Content content = card_content(t);
  content.number = QString::number(pos + 1) + ".";
  content.button = {"✕", kit::tone_color(Tone::Red), QColor(), false, 6, 2, 0};
  content.edge = kit::tone_color(matches_profile(t, profile_) ? Tone::Green : Tone::Red);
  auto* card = new TrackCard(std::move(content));
  card->setObjectName("set_card");
  connect(card, &TrackCard::clicked, this, [this, pos] { remove_track(pos); });
  return card;
}

// The index points into the player's music library, not into candidates_, so it keeps its meaning
// when the filter or the search changes the candidates.
QWidget* SetPlannerTab::lib_card(const LibraryEntry& t, size_t library_index) {
  const RecordShades& w = record_shades();
  TrackCard::Content content = card_content(t);
  // Other track types leave the badge unset.
  if (t.track_type == "remix") {
    content.badge = tq("set_remix_badge");
    content.badge_color = kit::tone_color(Tone::Orange);
    content.badge_bg = QColor(w.REMIX_BADGE_BG);
  } else if (t.track_type == "own_production") {
    content.badge = "★";
    content.badge_color = kit::tone_color(Tone::Cyan);
    content.badge_bg = QColor(w.OWN_BADGE_BG);
  }
  // One match result decides both the check mark and the edge, so they cannot disagree.
  const bool match = matches_profile(t, profile_);
  content.check = match;
  content.edge = QColor(match ? w.LIB_MATCH_EDGE : w.LIB_MISS_EDGE);
  const QColor green = kit::tone_color(Tone::Green);
  content.button = {tq("set_add_btn"), green, green, true, 8, 3, 62};
  auto* card = new TrackCard(std::move(content));
  connect(card, &TrackCard::clicked, this, [this, library_index] { add_track(library_index); });
  card->setObjectName("lib_card");
  return card;
}

void SetPlannerTab::refresh_set() {
  const PlannerBooking* b = booking();
  if (!b) return;
  // A booking without a venue name shows a question mark in the heading.
  heading->setText(tq("set_for_venue", {{"venue", b->venue_name.empty() ? std::string("?") : b->venue_name}}));
  // What the venue expects, and how much of the library fits it.
  venue_line->setText(
      qs(expectation_text(profile_)) + "\n" +
      tq("set_fit_hint", {{"n", static_cast<unsigned long long>(count_fitting(ctx.player.music_library, profile_))},
                          {"total", static_cast<unsigned long long>(ctx.player.music_library.size())}}));
  set_list->clear();
  // An empty set is not scored. The old score, praise and warnings are removed before returning,
  // or they would still describe the previous set.
  if (set_.empty()) {
    auto* empty = kit::text(tq("eg_warn_no_set"), TextStyle::Small, Tone::Red, Wrap::Yes);
    empty->setObjectName("set_empty");
    set_list->add(empty);
    score_line->clear();
    if (auto* praise_line = findChild<QLabel*>("set_praise")) praise_line->hide();
    warn_line->clear();
    return;
  }
  for (size_t i = 0; i < set_.size(); ++i) set_list->add(set_card(set_[i], i));
  // The score depends on the booking's venue as well as on the tracks, so a change of booking
  // needs a new one even for equal sets.
  const SetScore s = calc_set_score(set_, b->venue_id);
  score_line->setText(tq("set_score_label", {{"pct", percent(s.score)}, {"label", s.label}}));
  kit::set_text_look(score_line, TextStyle::Figure, set_score_tone(s.score));
  QStringList praise, warnings;
  for (const std::string& w : set_praise(set_)) praise << qs(w);
  for (const std::string& w : s.warnings) warnings << qs(w);
  if (auto* praise_line = findChild<QLabel*>("set_praise")) {
    praise_line->setText(praise.join(" | "));
    // Hidden when there is nothing to praise, so the label takes no space in the column.
    praise_line->setVisible(!praise.isEmpty());
  }
  warn_line->setText(warnings.join(" | "));
}

// Starts the library over from the first portion. The candidates are positions in the music
// library, chosen by set, search text, style and venue profile.
void SetPlannerTab::refresh_lib(const QString& text) {
  lib_search_ = text;
  candidates_ = library_candidates(ctx.player, set_, ss(text), filter_, profile_);
  lib_list->clear();
  // The old button went with the cleared list. A pointer left here would make show_more_library
  // hide and delete it a second time.
  more_btn_ = nullptr;
  shown_ = 0;
  // Counts the candidates found, not the cards made so far.
  count_line->setText(tq("lib_tracks_in_lib", {{"n", static_cast<unsigned long>(candidates_.size())}}));
  if (candidates_.empty()) {
    lib_list->add(kit::text(tq("library_no_tracks"), TextStyle::Small, Tone::Gray3, Wrap::Yes));
    return;
  }
  show_more_library();
}

// Scrolling, a range change, the button and refresh_lib can each call this, so a call with nothing
// left to show simply returns.
void SetPlannerTab::show_more_library() {
  if (shown_ >= candidates_.size()) return;
  if (more_btn_) {
    more_btn_->hide();
    // The button's own click may be what is running this, so it is deleted once control is back in
    // the event loop.
    more_btn_->deleteLater();
    more_btn_ = nullptr;
  }
  // The last portion may be shorter: with portions of 20, 50 candidates come as 20, 20 and 10, and
  // after the last no button follows.
  const size_t end = std::min(candidates_.size(), shown_ + kLibraryPortion);
  for (; shown_ < end; ++shown_) {
    // Translates the place among the candidates into the library index the card needs for adding.
    const size_t at = candidates_[shown_];
    lib_list->add(lib_card(ctx.player.music_library[at], at));
  }
  if (shown_ < candidates_.size()) {
    more_btn_ = kit::button(ButtonKind::Filter, tq("library_more"), [this] { show_more_library(); });
    more_btn_->setObjectName("set_library_more");
    lib_list->add(more_btn_);
  }
}

// A click toggles a checkable button by itself, so the checks are set again from filter_, which
// also unchecks the button chosen before.
void SetPlannerTab::mark_filter_buttons() {
  // One exclusive choice: the active filter's button, or "all" without a filter.
  for (QPushButton* b : filter_btns) b->setChecked(ss(b->property("style_name").toString()) == filter_);
}

// ---------------------------------------------------------------- actions

void SetPlannerTab::add_track(size_t library_index) {
  // The index was captured when the card was made, so it is checked against the library as it is
  // now.
  if (library_index >= ctx.player.music_library.size()) return;
  const SetEdit e = add_to_set(set_, ctx.player.music_library[library_index]);
  // A full set ends here with a message, and neither list is rebuilt.
  if (e == SetEdit::Full) {
    ctx.shell.set_msg(tq("library_set_full"), Tone::Yellow);
    return;
  }
  refresh_set();
  // The candidates take the set into account, so the library is rebuilt along with it, using the
  // text in the search box.
  refresh_lib(search->text());
}

void SetPlannerTab::remove_track(size_t set_index) {
  // With a position that is not in the set, nothing has changed and both lists stay as they are.
  if (remove_from_set(set_, set_index) == SetEdit::NotIn) return;
  refresh_set();
  refresh_lib(QString());
}

void SetPlannerTab::save_current() {
  const PlannerBooking* b = booking();
  if (!b) return;
  guarded([&] {
    // Stores the page's copy for the booking. When that is refused, the shell shows the result's
    // message and set_ keeps the edits.
    const ActionResult r = store_booking_set(ctx.gs, ctx.player, b->id, set_);
    if (r.ok)
      ctx.shell.set_msg(tq("msg_set_saved", {{"venue", b->venue_name}}), Tone::Green);
    else
      ctx.shell.message(r);
  });
}

void SetPlannerTab::clear_set() {
  const PlannerBooking* b = booking();
  if (!b) return;
  // Both copies are emptied: set_ for the page and the stored set for the booking. Unlike removing
  // single tracks, this takes effect without saving.
  set_.clear();
  clear_booking_set(ctx.gs, ctx.player, b->id);
  refresh_set();
  refresh_lib(QString());
}

void SetPlannerTab::set_style(const std::string& style) {
  // The new filter follows from the old one and the style clicked. It is set first because the
  // button marks and the library both read it.
  filter_ = next_style_filter(filter_, style);
  mark_filter_buttons();
  refresh_lib(search->text());
}

void SetPlannerTab::choose_booking(int index) {
  // A drop-down can report -1 for no choice, which must not be used as an index.
  if (index < 0 || static_cast<size_t>(index) >= bookings_.size()) return;
  selected_ = index;
  // Replaces what set_ held with the set stored for the new booking. The profile changes with it,
  // since the edges, the fit count and the candidates are all judged against the venue.
  set_ = get_set_for_booking(ctx.player, bookings_[static_cast<size_t>(index)].id);
  profile_ = get_venue_profile(bookings_[static_cast<size_t>(index)].venue_id);
  refresh_set();
  refresh_lib(search->text());
}

void SetPlannerTab::apply_search() {
  // A direct call while the timer is still waiting would otherwise be followed by a second, equal
  // search.
  search_timer_->stop();
  refresh_lib(search->text());
}

}  // namespace mv
