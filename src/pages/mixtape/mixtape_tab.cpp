/*
 * Builds the mixtape page as three columns and keeps them in step while a mixtape is drafted,
 * graded, saved and sent. The draft, tracklist_, belongs to the page: adding or removing a record
 * ends in tracklist_changed(), which redraws the collection, the tracklist and the analysis.
 * Saving, deleting and sending work on the player and then redraw the saved mixtapes and the
 * applications from one fresh view. Cards of the collection and of the two lists on the right are
 * made later than the call that queues them, so their lambdas hold indices or copies, and a
 * chooser they read must be in place first.
 */
#include "pages/mixtape/mixtape_tab.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/format.h"
#include "base/text.h"
#include "data/player.h"
#include "dialogs/dialog_kit.h"
#include "pages/common/line_card.h"
#include "pages/common/track_card.h"
#include "pages/mixtape/mixtape_look.h"
#include "systems/career/residency/mixtape_view.h"
#include "systems/career/residency/residency.h"
#include "systems/career/residency/residency_actions.h"
#include "systems/music/harmony.h"
#include "ui/chooser.h"
#include "ui/kit.h"
#include "ui/refused_button.h"
#include "ui/scroll_widget.h"

namespace mv {

using kit::ButtonKind;
using kit::TextStyle;
using kit::Wrap;

namespace {

// A record's style is cut to this many characters, "…" included; the cards' column of tempo, style
// and key is as wide as that, so it lines up down the lists.
constexpr int kStyleChars = 12;

// A column placed on the page before it is filled: a widget placed later would have
// its whole subtree styled again.
QVBoxLayout* column(QHBoxLayout* columns) {
  // The frame goes into the page's row at once and becomes parentWidget() of the layout returned,
  // which is where list_widget() and the column builders find the parent for what they make. The
  // equal stretch of 1 shares the width evenly among the columns.
  auto* col = new QFrame;
  col->setObjectName("mixtape_column");
  columns->addWidget(col, 1);
  auto* lay = new QVBoxLayout(col);
  lay->setContentsMargins(8, 8, 8, 8);
  lay->setSpacing(5);
  return lay;
}

// Made in its column: a scrolling list polishes its parts when it is made, and moving
// it afterwards would polish them all again.
ScrollWidget* list_widget(const char* name, QVBoxLayout* column) {
  // The list gets its parent here but no place in the layout; each caller adds it with the stretch
  // it wants.
  auto* list = new ScrollWidget(column->parentWidget());
  list->setObjectName(name);
  list->setProperty("mixtapelist", "1");
  return list;
}

// Made in its place: a chooser given a parent later makes its item list at once.
Chooser* chooser(const char* name, QWidget* parent) {
  auto* box = new Chooser(12, parent);
  box->setObjectName(name);
  return box;
}

// A label in a grade's colour: the gold of "S" is no tone.
void set_grade_look(QLabel* label, const std::optional<Tone>& tone, TextStyle style) {
  // An empty tone stands for the top grade, so it must not be read as "no grade"; saved_card()
  // makes the same choice for its edge.
  if (tone) {
    kit::set_text_look(label, style, *tone);
    return;
  }
  set_label_look(label, QColor(mixtape_grade_color("S")).name(), sc(kit::text_px(style)), kit::text_bold(style), true);
}

// Builds the rows that fill the list's view with the page: the window's height, which
// no view of the list outgrows. A list that fills its view only after the page shows
// lays the page out again with each batch, and every layout inside the studio's tab
// widget repaints the whole studio page.
void build_view_rows(ScrollWidget* list) { list->build_rows_to_height(list->window()->height()); }

}  // namespace

MixtapeTab::MixtapeTab(const PageContext& ctx) : PageBase(ctx) {}

void MixtapeTab::build() {
  setObjectName("mixtape_page");
  // The size of the collection decides between the full page and a single line of text, and it
  // also feeds the count in the page's head.
  const size_t n = ctx.player.music_library.size();
  auto* count = kit::text(qs(fmt_plural("mix_tracks_count", static_cast<int64_t>(n))), TextStyle::Body, Tone::Gray3);
  count->setObjectName("mixtape_count");
  QVBoxLayout* lay = kit::page_frame(this, "mixtape_title", Tone::Orange, count);
  // With nothing collected the page ends here: no column is built and the member pointers to
  // choosers, labels and lists stay null. Code that can run on such a page has to allow for that,
  // as selected_club() does.
  if (n == 0) {
    auto* empty = kit::text(tq("mix_no_collection"), TextStyle::Text, Tone::Gray3, Wrap::Yes);
    empty->setObjectName("mixtape_empty");
    lay->addWidget(empty);
    lay->addStretch();
    return;
  }
  // Read once for the whole page: its styles go through the whole collection.
  const MixtapePageView view = mixtape_page_view(ctx.gs, ctx.player);
  auto* columns = new QHBoxLayout;
  columns->setSpacing(8);
  // The row joins the page before the columns are put in it, so each frame has its parent from the
  // start and is not moved when its contents already exist.
  lay->addLayout(columns, 1);
  build_collection_column(columns, view.styles);
  build_tracklist_column(columns);
  build_residency_column(columns);

  // Connected only now, with all three columns standing: a change of index signalled while the
  // choosers were being filled would reach rebuild_library() or update_club_info() while the list
  // or label they write to is still null.
  connect(style_box, &Chooser::currentIndexChanged, this, [this] { rebuild_library(); });
  connect(club_box, &Chooser::currentIndexChanged, this, [this] { update_club_info(); });
  // The first fill of each part, done by hand because the connections above came after the
  // choosers had their items. The lists on the right take the view already read instead of reading
  // the player again through rebuild_lists().
  rebuild_library();
  rebuild_tracklist();
  update_analyse();
  rebuild_saved(view);
  rebuild_apps(view);
  update_club_info();
}

// ---------------------------------------------------------------- columns

void MixtapeTab::build_collection_column(QHBoxLayout* columns, const std::vector<std::string>& styles) {
  QVBoxLayout* lay = column(columns);
  lay->addWidget(kit::text(tq("mixtape_collection"), TextStyle::Section, Tone::Orange));
  auto* row = new QHBoxLayout;
  lay->addLayout(row);
  row->addWidget(kit::text(tq("mixtape_style_label"), TextStyle::Small, Tone::Gray3));
  style_box = chooser("mixtape_style", lay->parentWidget());
  // The entry for all styles carries an empty string as its data, the others carry the style
  // itself. rebuild_library() passes that data on as the filter, so the shown text can be
  // translated freely.
  style_box->addItem(tq("shop_all_styles"), QString());
  for (const std::string& s : styles) style_box->addItem(qs(s), qs(s));
  row->addWidget(style_box, 1);
  collection = list_widget("mixtape_collection", lay);
  lay->addWidget(collection, 1);
}

void MixtapeTab::build_tracklist_column(QHBoxLayout* columns) {
  QVBoxLayout* lay = column(columns);
  // The count of 0 is right for a new page, since the draft starts empty; rebuild_tracklist() sets
  // the text anew with each change.
  tracklist_head = kit::text(tq("mixtape_tracklist", {{"n", 0}}), TextStyle::Section, Tone::Cyan);
  tracklist_head->setObjectName("mixtape_tracklist_head");
  lay->addWidget(tracklist_head);
  tracks = list_widget("mixtape_tracks", lay);
  lay->addWidget(tracks, 1);

  auto* box = new QFrame;
  box->setObjectName("mixtape_analysis");
  lay->addWidget(box);
  auto* blay = new QVBoxLayout(box);
  blay->setContentsMargins(8, 6, 8, 6);
  blay->setSpacing(2);
  // Score and grade show a plain grey caption until update_analyse() has something to report; from
  // then on their text and colour come from the analysis.
  score_lbl = kit::text(tq("mixtape_score"), TextStyle::Figure, Tone::Gray3);
  score_lbl->setObjectName("mixtape_score");
  grade_lbl = kit::text(tq("mixtape_grade"), TextStyle::Value, Tone::Gray3);
  grade_lbl->setObjectName("mixtape_grade");
  details_lbl = kit::text(QString(), TextStyle::Caption, Tone::Gray3, Wrap::Yes);
  details_lbl->setObjectName("mixtape_details");
  blay->addWidget(score_lbl);
  blay->addWidget(grade_lbl);
  blay->addWidget(details_lbl);

  auto* name_row = new QHBoxLayout;
  lay->addLayout(name_row);
  name_row->addWidget(kit::text(tq("mixtape_name_label"), TextStyle::Small, Tone::Gray3));
  name_edit = new QLineEdit;
  name_edit->setObjectName("mixtape_name");
  name_edit->setPlaceholderText(tq("mixtape_name_placeholder"));
  // The field itself stops longer names, typed or pasted, at 60 characters, so save() hands over
  // at most that many.
  name_edit->setMaxLength(60);
  name_row->addWidget(name_edit, 1);
  // The action runs inside guarded(), so an exception from saving ends as a red footer line and
  // does not leave the click handler.
  save_btn = kit::button(ButtonKind::Primary, tq("mix_save_btn"), [this] { guarded([this] { save(); }); });
  save_btn->setObjectName("mixtape_save");
  lay->addWidget(save_btn);
}

void MixtapeTab::build_residency_column(QHBoxLayout* columns) {
  QVBoxLayout* lay = column(columns);
  lay->addWidget(kit::text(tq("resident_application"), TextStyle::Section, Tone::Green));
  lay->addWidget(kit::separator(Tone::Green));
  auto* row = new QHBoxLayout;
  lay->addLayout(row);
  row->addWidget(kit::text(tq("mixtape_club_label"), TextStyle::Small, Tone::Gray3));
  club_box = chooser("mixtape_club", lay->parentWidget());
  // Read once for the life of the page. The chooser's items refer to places in this vector, and
  // selected_club() hands out pointers into it, so it must not be changed without refilling the
  // chooser.
  clubs_ = available_resident_clubs(ctx.player);
  // The placeholder is added without data, and that missing data is how selected_club() tells it
  // from a real club.
  if (clubs_.empty()) club_box->addItem(tq("mixtape_no_club"));
  // Each item stores its place in clubs_: with three clubs the data are 0, 1 and 2, whatever names
  // are shown.
  for (size_t i = 0; i < clubs_.size(); ++i) club_box->addItem(qs(clubs_[i].club_name), static_cast<int>(i));
  row->addWidget(club_box, 1);
  club_lbl = kit::text(QString(), TextStyle::Caption, Tone::Gray3);
  club_lbl->setObjectName("mixtape_club_line");
  chance_lbl = kit::text(QString(), TextStyle::Value, Tone::Gray3);
  chance_lbl->setObjectName("mixtape_chance");
  lay->addWidget(club_lbl);
  lay->addWidget(chance_lbl);
  lay->addWidget(kit::text(tq("mixtape_my_list"), TextStyle::Label, Tone::Orange));
  saved = list_widget("mixtape_saved", lay);
  // The stretches 3 here and 2 below divide the spare height, so the saved mixtapes get three
  // fifths of it and the applications two fifths.
  lay->addWidget(saved, 3);
  lay->addWidget(kit::text(tq("resident_applications"), TextStyle::Label, Tone::Cyan));
  apps = list_widget("mixtape_apps", lay);
  lay->addWidget(apps, 2);
}

const ResidentClub* MixtapeTab::selected_club() const {
  // Null on a page built without a collection, where the chooser was never made.
  if (!club_box) return nullptr;
  const QVariant data = club_box->currentData();
  // toInt() would turn the placeholder's missing data into 0 and so pick the first club; the
  // validity test has to come before it.
  if (!data.isValid()) return nullptr;
  const int i = data.toInt();
  // The sign is tested before the cast, as a negative number cast to size_t would become a huge
  // index. The pointer returned belongs to clubs_, and callers must not keep it beyond the page.
  return i >= 0 && static_cast<size_t>(i) < clubs_.size() ? &clubs_[static_cast<size_t>(i)] : nullptr;
}

// ---------------------------------------------------------------- the tracklist

void MixtapeTab::rebuild_library() {
  collection->clear();
  const auto& lib = ctx.player.music_library;
  // The key skill and its widest badge text are worked out once and copied into each card's
  // lambda, as they are the same for the whole list.
  const KeyBadgeSkill skill = key_badge_skill(ctx.player);
  const QString widest_key = qs(widest_key_badge_text(skill));
  const std::string style = ss(style_box->currentData().toString());
  // What is listed depends on the draft as well as on the chosen style, which is why
  // tracklist_changed() rebuilds this list too. The values returned are places in the music
  // library, not positions in the list shown.
  for (size_t i : mixtape_collection(lib, tracklist_, style)) {
    collection->add_later([this, i, skill, widest_key] {
      // The lambda runs after this method may have returned, so it keeps the index and looks the
      // record up when the card is made. The index must still name the same record then and when
      // the card is clicked.
      const LibraryEntry& e = ctx.player.music_library[i];
      TrackCard::Content c;
      c.edge = kit::tone_color(Tone::Orange);
      c.title = qs(utf8_left(e.title, 28));
      c.artist = qs(utf8_left(e.artist, 25));
      // A record without a tempo is formatted as 0.0, here and in the tracklist.
      c.bpm = tq("set_bpm", {{"bpm", fmt_tempo(e.bpm.value_or(0.0))}});
      c.hype = qs(utf8_elide(e.style, kStyleChars));
      c.values_chars = kStyleChars;
      c.hype_color = kit::tone_color(Tone::Gray3);
      c.key_caption = tq("set_key_label");
      c.key = key_badge_for(e, skill);
      c.widest_key = widest_key;
      const QColor green = kit::tone_color(Tone::Green);
      c.button = {"+", green, green, true, 8, 3, 0};
      auto* card = new TrackCard(std::move(c));
      card->setObjectName("mixtape_lib_card");
      connect(card, &TrackCard::clicked, this, [this, i] { guarded([&] { add_track(i); }); });
      return card;
    });
  }
  // Called once the cards are queued: it makes those that fill the window's height now and leaves
  // the rest for later.
  build_view_rows(collection);
}

void MixtapeTab::rebuild_tracklist() {
  tracks->clear();
  const KeyBadgeSkill skill = key_badge_skill(ctx.player);
  const QString widest_key = qs(widest_key_badge_text(skill));
  // The cards here are made at once, with no queue; the loop is bounded by the size of the draft.
  // Each card's click keeps its position, which stays right because any change to the draft
  // rebuilds them all: with three records, removing position 1 makes the third card position 1,
  // numbered "2.".
  for (size_t pos = 0; pos < tracklist_.size(); ++pos) {
    const LibraryEntry& e = tracklist_[pos];
    TrackCard::Content c;
    c.edge = kit::tone_color(Tone::Cyan);
    c.number = QString::number(pos + 1) + ".";
    c.title = qs(utf8_left(e.title, 26));
    c.artist = qs(utf8_left(e.artist, 22));
    c.bpm = tq("set_bpm", {{"bpm", fmt_tempo(e.bpm.value_or(0.0))}});
    c.hype = qs(mixtape_energy_bar(e.energy));
    c.values_chars = kStyleChars;
    c.hype_color = kit::tone_color(mixtape_energy_tone(e.energy));
    c.key_caption = tq("set_key_label");
    c.key = key_badge_for(e, skill);
    c.widest_key = widest_key;
    c.button = {"×", kit::tone_color(Tone::Red), QColor(), true, 6, 2, 0};
    auto* card = new TrackCard(std::move(c));
    card->setObjectName("mixtape_track_card");
    connect(card, &TrackCard::clicked, this, [this, pos] { guarded([&] { remove_track(pos); }); });
    tracks->add(card);
  }
  tracklist_head->setText(tq("mixtape_tracklist", {{"n", static_cast<int64_t>(tracklist_.size())}}));
  // Asked again with each rebuild, since the answer depends on the draft. An empty text means the
  // button accepts; otherwise the button holds the reason for the refusal.
  const ActionResult can = can_save_mixtape(ctx.gs, ctx.player, tracklist_);
  kit::set_refused(save_btn, can.ok ? QString() : qs(can.text()));
}

void MixtapeTab::add_track(size_t library_index) {
  const auto& lib = ctx.player.music_library;
  // The index comes from a card made earlier, so its range is tested before the library is read.
  if (library_index >= lib.size()) return;
  // A full draft is answered in the footer and nothing is redrawn. Any other result goes on to the
  // redraw below.
  if (add_to_mixtape(tracklist_, lib[library_index]) == DraftEdit::Full) {
    ctx.shell.set_msg(tq("mixtape_max_tracks", {{"n", static_cast<int64_t>(MIXTAPE_DRAFT_MAX)}}), Tone::Yellow);
    return;
  }
  tracklist_changed();
}

void MixtapeTab::remove_track(size_t position) {
  // erase() needs an iterator to an existing element; a position equal to the size would already
  // be undefined behaviour.
  if (position >= tracklist_.size()) return;
  tracklist_.erase(tracklist_.begin() + static_cast<long>(position));
  tracklist_changed();
}

void MixtapeTab::tracklist_changed() {
  // All three read tracklist_, so the edit must be complete before this is called. The collection
  // is included because the draft takes part in choosing what it lists.
  rebuild_library();
  rebuild_tracklist();
  update_analyse();
}

void MixtapeTab::update_analyse() {
  const ResidentClub* club = selected_club();
  // Without a chosen club the analysis gets an empty key, and save() passes the same for the
  // mixtape it stores.
  const MixtapeAnalysis a = mixtape_analysis(tracklist_, club ? club->key() : std::string());
  if (!tracklist_.empty() || a.score > 0) {
    score_lbl->setText(tq("mixtape_score_line", {{"score", a.score}}));
    grade_lbl->setText(tq("mixtape_grade_var", {{"grade", a.grade}}));
    // The tone may be empty for the top grade, so these two labels go through set_grade_look() and
    // not straight to the kit.
    set_grade_look(score_lbl, a.tone, TextStyle::Figure);
    set_grade_look(grade_lbl, a.tone, TextStyle::Value);
  }
  // Too short to grade: the averages of the last graded tracklist stay.
  if (a.details) details_lbl->setText(qs(*a.details));
  // The chance depends on the draft as well as on the club, so it follows each new analysis;
  // update_club_info() covers the other case, a change of club.
  update_chance();
}

void MixtapeTab::update_chance() {
  const std::optional<MixtapeChance> c = mixtape_chance(ctx.player, selected_club(), tracklist_);
  // With no chance to show, the old figure is cleared, as it would otherwise stand beside a draft
  // or club it was not worked out for.
  if (!c) {
    chance_lbl->clear();
    return;
  }
  // The chance is held in percent while the formatter is given a fraction: 45 goes in as 0.45.
  // Dividing by 100.0 keeps the decimals even if the value is a whole number.
  chance_lbl->setText(tq("mixtape_chance_pct", {{"chance", fmt_percent(c->pct / 100.0)}}));
  kit::set_text_look(chance_lbl, TextStyle::Value, c->tone);
}

void MixtapeTab::update_club_info() {
  const ResidentClub* club = selected_club();
  // Without a club both labels keep the empty text they were built with.
  if (!club) return;
  club_lbl->setText(qs(mixtape_club_line(club->key())));
  update_chance();
}

// ---------------------------------------------------------------- saved mixtapes

void MixtapeTab::save() {
  const ResidentClub* club = selected_club();
  ActionResult r =
      save_mixtape(ctx.gs, ctx.player, ss(name_edit->text()), tracklist_, club ? club->key() : std::string());
  // The result is shown whether or not it went through; a refused save stops after the message,
  // with nothing redrawn.
  ctx.shell.message(r);
  if (!r.ok) return;
  ctx.shell.update_topbar();
  rebuild_lists();
}

void MixtapeTab::remove_mixtape(size_t index) {
  // Asked before the dialog opens, so nobody is made to confirm a deletion that would then be
  // refused.
  if (!can_delete_mixtape(ctx.gs, ctx.player, index).ok) return;
  const std::string name = ctx.player.mixtapes[index].name;
  QString text = tq("mixtape_delete_line", {{"name", name}});
  // The extra warning appears only if the mixtape is tied to an active application; the question
  // and its buttons stay the same.
  if (mixtape_in_active_application(ctx.player, index)) text += "\n\n" + tq("mixtape_delete_warning");
  if (!confirm_action(ctx.shell.dialog_parent(), tq("mixtape_delete_confirm"), text, tq("btn_delete"),
                      tq("btn_cancel")))
    return;
  const ActionResult r = delete_mixtape(ctx.gs, ctx.player, index);
  // A deletion that went through is shown in yellow, while a refusal keeps the tone it came with.
  ctx.shell.message(r.ok ? r.with_tone(Tone::Yellow) : r);
  // The saved cards and the items of the submit chooser hold indices into the player's mixtapes.
  // Deleting index 1 of three moves the third to index 1, so both lists have to be made anew
  // before the next click.
  rebuild_lists();
}

void MixtapeTab::send(const std::string& club_id, size_t mixtape_index) {
  const ActionResult r = send_mixtape(ctx.gs, ctx.player, club_id, mixtape_index);
  ctx.shell.message(r);
  // Both lists: the application is no longer open, so no card offers it again.
  rebuild_lists();
}

// One row at the top of a list: a caption and, given a name, the chooser it returns.
Chooser* MixtapeTab::add_chooser_row(ScrollWidget* list, const QString& caption, const char* name) {
  auto* row = new QWidget;
  row->setObjectName("mixtape_send_row");
  // The empty row is placed in the list first and filled afterwards, in the same order as the
  // columns, so its contents are made in their final place.
  list->add(row);
  auto* lay = new QHBoxLayout(row);
  lay->setContentsMargins(8, 2, 6, 4);
  lay->setSpacing(4);
  // A caption alone (a sentence, not a chooser's label) breaks into lines in a narrow column.
  QLabel* text = kit::text(caption, TextStyle::Caption, Tone::Gray3, name ? Wrap::No : Wrap::Yes);
  text->setObjectName("mixtape_row_caption");
  // Beside a chooser the caption takes only the width it needs and the chooser the rest; alone, it
  // gets the whole row to wrap in.
  lay->addWidget(text, name ? 0 : 1);
  if (!name) return nullptr;
  Chooser* box = chooser(name, row);
  lay->addWidget(box, 1);
  return box;
}

std::string MixtapeTab::send_target() const {
  // The chooser is null while no application is open or no mixtape is saved.
  return send_choice ? ss(send_choice->currentData().toString()) : std::string();
}

QWidget* MixtapeTab::saved_card(const MixtapeCardView& m) {
  // The card outlives the view it is made from, so the click handler keeps a copy of the index.
  const size_t index = m.index;
  const QColor grade = m.tone ? kit::tone_color(*m.tone) : mixtape_grade_color("S");
  auto* card = new LineCard(grade, {{LineCard::text(qs(m.name), kit::tone_color(Tone::White), 12, true),
                                     LineCard::text(qs(m.grade_line), grade, 11, true)},
                                    {LineCard::text(qs(m.info), kit::tone_color(Tone::Gray3), 10)}});
  card->setObjectName("mixtape_saved_card");
  // Must stay the first button added: the handler below takes button 0 for deleting and any other
  // for sending.
  card->add_button({"✕", kit::tone_color(Tone::Red), QColor(), true, 6, 2, 0});
  card->setToolTip(tq("mixtape_delete_tip"));
  // The send button goes to the application the list's chooser names.
  if (send_choice) {
    const ActionResult can = can_send_mixtape(ctx.gs, ctx.player, send_target(), index);
    // add_button() returns the new button's number, which is what set_button_refused() needs.
    const int send = card->add_button({tq("mixtape_btn_send"), kit::tone_color(Tone::White), QColor(), true, 8, 2, 0});
    card->set_button_refused(send, !can.ok, can.ok ? QString() : qs(can.text()));
  }
  connect(card, &PaintedCard::button_clicked, this, [this, index](int button) {
    guarded([&] {
      if (button == 0)
        remove_mixtape(index);
      else
        send(send_target(), index);
    });
  });
  return card;
}

void MixtapeTab::rebuild_lists() {
  // One view feeds both lists, so they agree on which applications are open; two readings would
  // also do the work twice.
  const MixtapePageView v = mixtape_page_view(ctx.gs, ctx.player);
  rebuild_saved(v);
  rebuild_apps(v);
}

void MixtapeTab::rebuild_saved(const MixtapePageView& v) {
  saved->clear();
  // The chooser was a row of the list just cleared, so the pointer must go with it. It stays null
  // if the method returns early or no application is open, and saved_card() then leaves out the
  // send button.
  send_choice = nullptr;
  if (v.saved.empty()) {
    saved->add(kit::text(tq("mixtape_none_saved"), TextStyle::Caption, Tone::Gray3));
    return;
  }
  // One chooser of the open applications serves every card of the list.
  if (v.open.empty()) {
    // Called without a name, the row holds the sentence alone and no chooser is returned, so
    // send_choice stays null.
    add_chooser_row(saved, tq("mix_no_open_applications"));
  } else {
    // Set before the cards are queued below, because saved_card() looks at it to decide whether a
    // card gets a send button.
    send_choice = add_chooser_row(saved, tq("mixtape_send_to"), "mixtape_send_choice");
    for (const MixtapeOpenApplication& a : v.open)
      send_choice->addItem(tq("mixtape_open_app_item", {{"club", a.club_name}}), qs(a.club_id));
  }
  // Each lambda copies its entry, as the view is a local of the caller and may be gone by the time
  // the card is made.
  for (const MixtapeCardView& m : v.saved) saved->add_later([this, m] { return saved_card(m); });
  build_view_rows(saved);
}

// ---------------------------------------------------------------- applications

QWidget* MixtapeTab::open_application_card(const std::string& club_id, const std::string& club_name) {
  auto* card = new LineCard(kit::tone_color(Tone::Orange),
                            {{LineCard::text(qs(club_name), kit::tone_color(Tone::White), 12, true)},
                             {LineCard::text(tq("mix_no_mixtape_assigned"), kit::tone_color(Tone::Gray3), 10)}});
  card->setObjectName("mixtape_open_app");
  // Null if the player has no saved mixtape; the card then names the club and offers nothing to
  // click.
  if (!submit_choice) return card;
  const size_t chosen = static_cast<size_t>(submit_choice->currentData().toInt());
  const ActionResult can = can_send_mixtape(ctx.gs, ctx.player, club_id, chosen);
  const QColor green = kit::tone_color(Tone::Green);
  card->add_button({tq("mix_submit_btn"), green, green, true, 8, 2, 0});
  // This is the card's only button, hence number 0; the handler below can ignore which one was
  // clicked for the same reason.
  card->set_button_refused(0, !can.ok, can.ok ? QString() : qs(can.text()));
  connect(card, &PaintedCard::button_clicked, this, [this, club_id] {
    guarded([&] {
      // The choice is read at the click, and the pointer is tested again because the lists may
      // have been rebuilt since the card was made.
      if (submit_choice) send(club_id, static_cast<size_t>(submit_choice->currentData().toInt()));
    });
  });
  return card;
}

void MixtapeTab::rebuild_apps(const MixtapePageView& v) {
  apps->clear();
  // As with send_choice, the chooser belonged to the list just cleared. It is set again further
  // down only if there is both an open application and a saved mixtape.
  submit_choice = nullptr;
  if (v.open.empty() && v.sent.empty())
    apps->add(kit::text(tq("mixtape_no_applications"), TextStyle::Caption, Tone::Gray3));
  if (!v.open.empty()) {
    apps->add(kit::text(tq("mix_waiting_header"), TextStyle::Small, Tone::Orange));
    // One chooser of the saved mixtapes serves every open application.
    const auto& tapes = ctx.player.mixtapes;
    if (tapes.empty()) {
      apps->add(kit::text(tq("mix_create_first"), TextStyle::Caption, Tone::Red));
    } else {
      // Made before the application cards are queued, since each of them reads it for its submit
      // button. An item's data is the mixtape's index in the player's list, the number send()
      // expects.
      submit_choice = add_chooser_row(apps, tq("mixtape_submit_with"), "mixtape_submit_choice");
      for (size_t i = 0; i < tapes.size(); ++i)
        submit_choice->addItem(
            tq("mixtape_choice_item",
               {{"name", tapes[i].name}, {"grade", tapes[i].quality.grade}, {"score", tapes[i].quality.score}}),
            static_cast<int>(i));
    }
  }
  for (const MixtapeOpenApplication& a : v.open)
    apps->add_later([this, a] { return open_application_card(a.club_id, a.club_name); });
  if (!v.sent.empty()) apps->add(kit::text(tq("mix_submitted_header"), TextStyle::Small, Tone::Cyan));
  for (const MixtapeAppRow& a : v.sent)
    apps->add_later([this, a] {
      // A sent application is for reading only: its card takes edge and status text from the same
      // tone and has no button.
      auto* card = new LineCard(kit::tone_color(a.status.tone),
                                {{LineCard::text(qs(a.club_name), kit::tone_color(Tone::White), 11, true),
                                  LineCard::text(qs(a.status.text), kit::tone_color(a.status.tone), 10, true)}});
      card->setObjectName("mixtape_app_row");
      return card;
    });
  build_view_rows(apps);
}

}  // namespace mv
