/*
 * Runs one studio session as a modal dialog: three small games (beat, melody, mixing) add to a
 * running quality, and a round of decisions then turns it into a track that the player names. One
 * button drives the session: press_action picks the step from phase_, and each phase empties the
 * shared frame and fills it again. A finished game hands over through between_phases, which
 * schedules the next phase and perhaps an incident that changes the quality. Delayed steps go
 * through later, which drops them once done has closed the session. run_production_session opens
 * the dialog and refreshes the page behind it afterwards.
 */
#include "pages/production/studio_dialog.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QShortcut>
#include <QSlider>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include "base/format.h"
#include "base/text.h"
#include "data/player.h"
#include "dialogs/modal_runner.h"
#include "systems/game_state.h"
#include "systems/music/studio_actions.h"
#include "ui/kit.h"
#include "ui/qstr.h"
#include "ui/ui_timing.h"

namespace mv {

using kit::ButtonKind;
using kit::TextStyle;
using kit::Wrap;

namespace {

// The order of the arg calls matters: the first fills %1 to %9, and the second then fills the
// lowest marker left, which is %10. Font sizes go through sc before they enter the sheet.
QString sheet_for_dialog() {
  const Palette& c = colors();
  QString s =
      QString(
          "QDialog#studio_dialog { background-color: %1; color: %2; }"
          "QFrame#studio_frame { background-color: %3; border: 1px solid %4; border-radius: 4px; }"
          "QFrame#studio_frame QLabel, QFrame#studio_frame QRadioButton { border: none; }"
          "QProgressBar { background-color: %5; border: none; border-radius: 3px; }"
          "QPushButton#studio_action { background-color: %6; color: %2; font-weight: bold; border: 1px solid %6;"
          " border-radius: 4px; font-size: %7px; }"
          "QPushButton#studio_action:disabled { background-color: %5; color: %8; border-color: %4; }"
          "QPushButton[note=\"1\"] { background-color: %5; color: %2; font-weight: bold; border: 1px solid %6;"
          " border-radius: 4px; font-size: %9px; }"
          "QPushButton[note=\"1\"]:disabled { color: %8; border-color: %4; }"
          "QPushButton[note=\"1\"]:hover { background-color: %6; }"
          "QRadioButton { color: %2; font-size: %10px; background: transparent; }"
          "QScrollArea#studio_scroll, QWidget#studio_scroll_inner { background: transparent; border: none; }"
          "QFrame#studio_preview { background-color: %3; border: 1px solid %4; }"
          "QLineEdit#studio_name { background-color: %5; color: %2; border: 1px solid %6; padding: 4px;"
          " font-size: %9px; }"
          "QSlider::groove:horizontal { height: 4px; background: %4; }")
          .arg(c.BG2, c.WHITE, c.PANEL, c.BORDER, c.PANEL2, c.PURPLE, QString::number(sc(14)), c.GRAY,
               QString::number(sc(13)))
          .arg(QString::number(sc(12)));
  // These names are the values that set_look writes into the level and band properties. A bar or
  // slider whose property holds a name outside this list gets no coloured rule from the sheet.
  for (const char* name : {"GREEN", "YELLOW", "PURPLE", "CYAN", "ORANGE"}) {
    const QString col = c.value(name);
    s += QString(
             "QProgressBar[level=\"%1\"]::chunk { background-color: %2; border-radius: 3px; }"
             "QSlider[band=\"%1\"]::handle:horizontal { background: %2; width: 12px; margin: -5px 0;"
             " border-radius: 6px; }"
             "QSlider[band=\"%1\"]::sub-page:horizontal { background: %2; }")
             .arg(name, col);
  }
  return s;
}

// Sets a dynamic property that the dialog's sheet styles by, and restyles the widget.
void set_look(QWidget* w, const char* prop, const QString& value) {
  // The beat bar comes through here at each timer tick, so an unchanged value returns before the
  // costly restyling.
  if (w->property(prop).toString() == value) return;
  w->setProperty(prop, value);
  // Qt does not match property selectors again by itself when a dynamic property changes; without
  // unpolish and polish the widget would keep its old colours.
  w->style()->unpolish(w);
  w->style()->polish(w);
}

// Gives a tone name for a quality from 0 to 1. Both limits are strict: 0.55 gives YELLOW, exactly
// 0.4 gives GRAY3.
const char* level_by(double fraction) {
  if (fraction > 0.7) return "GREEN";
  if (fraction > 0.4) return "YELLOW";
  return "GRAY3";
}

// The status line of a game phase: a translation key, an icon and the name of a tone, which
// begin_phase looks up with tone_from_name.
struct PhaseLook {
  const char* name_key;
  const char* icon;
  const char* color;
};
// Rows stand in phase order, so phase 2 reads row 1, the melody. The decision and naming phases
// have no row here and write their status line themselves.
const PhaseLook kPhases[] = {
    {"studio_phase_name_beat", "🥁", "CYAN"},
    {"studio_phase_name_melody", "🎹", "PURPLE"},
    {"studio_phase_name_mixing", "🎛", "ORANGE"},
};

}  // namespace

// The setup is taken once and then serves the whole session, from the gains of the games to the
// finished track. Whether the start fails is drawn here as well, but it can only be shown after
// build, which makes the labels and the frame it writes to.
StudioDialog::StudioDialog(const PageContext& ctx, QWidget* parent) : QDialog(parent), ctx_(ctx) {
  setup_ = studio_setup(ctx_.gs, ctx_.player);
  start_failed_ = draw_start_failure(setup_);
  build();
  if (start_failed_) show_start_failure();
}

// Makes the parts that stay for the whole session: quality bar, status line, empty game frame,
// action button and result line. The phases replace only what is inside the frame.
void StudioDialog::build() {
  setObjectName("studio_dialog");
  setModal(true);
  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
  setFixedSize(600, 660);
  QString title = tq("studio_session_title");
  // The window title drops the leading emoji that the heading inside the dialog keeps. The size is
  // counted in UTF-16 units: two for the emoji and two for the spaces, so the title is cut from
  // position 4.
  if (title.startsWith("🎹  ")) title = title.mid(QString("🎹  ").size());
  setWindowTitle(title);
  setStyleSheet(sheet_for_dialog());

  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(18, 14, 18, 14);
  lay->setSpacing(6);
  lay->addWidget(kit::text(tq("studio_session_title"), TextStyle::Title, Tone::Purple, Wrap::Yes));
  lay->addWidget(kit::text(
      tq("studio_session_header", {{"genre", setup_.genre}, {"sw", setup_.daw.name}, {"eq", setup_.gear_count}}),
      TextStyle::Body, Tone::Gray3, Wrap::Yes));
  lay->addWidget(kit::separator(Tone::Purple));
  quality_lbl = kit::text(tq("shop_quality"), TextStyle::Section, Tone::Purple, Wrap::Yes);
  lay->addWidget(quality_lbl);
  quality_bar = new QProgressBar;
  quality_bar->setObjectName("studio_quality");
  quality_bar->setRange(0, 100);
  quality_bar->setValue(0);
  quality_bar->setTextVisible(false);
  quality_bar->setFixedHeight(14);
  set_look(quality_bar, "level", "PURPLE");
  lay->addWidget(quality_bar);
  lay->addWidget(kit::separator());
  status_lbl = kit::text("", TextStyle::Body, Tone::White, Wrap::Yes);
  lay->addWidget(status_lbl);

  game_frame = new QFrame;
  game_frame->setObjectName("studio_frame");
  game_frame->setMinimumHeight(240);
  frame_lay_ = new QVBoxLayout(game_frame);
  frame_lay_->setContentsMargins(12, 10, 12, 10);
  frame_lay_->setSpacing(6);
  lay->addWidget(game_frame, 1);  // every phase's content takes the room the dialog has

  // The same button serves all phases; they change its text and whether it is enabled, while
  // press_action decides what a press means.
  action_btn = kit::button(ButtonKind::Plain, tq("studio_btn_start"), [this] { press_action(); });
  action_btn->setObjectName("studio_action");
  action_btn->setFixedHeight(48);
  lay->addWidget(action_btn);
  result_lbl = kit::text("", TextStyle::Body, Tone::White, Wrap::Yes);
  lay->addWidget(result_lbl);

  // Space is a second way to click the beat and does nothing in other phases. The name field can
  // still take spaces, because a focused QLineEdit claims typed characters ahead of shortcuts.
  auto* space = new QShortcut(QKeySequence(Qt::Key_Space), this);
  connect(space, &QShortcut::activated, this, [this] {
    if (phase_ == 1) click_beat();
  });

  // Only made here; start_beat starts it, and the last beat click or the closing of the dialog
  // stops it.
  beat_timer_ = new QTimer(this);
  beat_timer_->setInterval(ui_ms(BEAT_TICK_MS));
  connect(beat_timer_, &QTimer::timeout, this, [this] { beat_tick(); });
}

// Fills the frame with the reason instead of a game. The button becomes a close button, because
// press_action looks at start_failed_ before it looks at the phase.
void StudioDialog::show_start_failure() {
  status_lbl->setText(tq("studio_crash_start"));
  kit::set_text_look(status_lbl, TextStyle::Label, Tone::Red);
  frame_lay_->addWidget(kit::text(tq("studio_crash_no_session"), TextStyle::Section, Tone::Red, Wrap::Yes));
  frame_lay_->addWidget(kit::text(tq("studio_crash_hint"), TextStyle::Body, Tone::Yellow, Wrap::Yes));
  frame_lay_->addStretch();
  action_btn->setText(tq("btn_close"));
}

// accept, reject and closing the window all end here, which makes it the one place to mark the
// session as over. The flag is set before the base class closes the dialog.
void StudioDialog::done(int result) {
  closed_ = true;  // steps still scheduled find the session over
  if (beat_timer_) beat_timer_->stop();
  QDialog::done(result);
}

// Two guards protect a delayed step: with this as the context object Qt drops the call if the
// dialog is destroyed, and closed_ covers the time between closing and destruction. The phase is
// not checked here, so a step that depends on it must check for itself.
void StudioDialog::later(int ms, std::function<void()> fn) {
  QTimer::singleShot(ui_ms(ms), this, [this, fn = std::move(fn)] {
    if (!closed_) fn();
  });
}

// Turns a press into the step of the current phase. In the melody phase the button only shows the
// sequence; that phase ends through press_note when the last note is entered.
void StudioDialog::press_action() {
  if (start_failed_) {
    reject();
    return;
  }
  switch (phase_) {
    case 0:
      start_beat();
      break;
    case 1:
      click_beat();
      break;
    case 2:
      show_sequence();
      break;
    case 3:
      finish_mixing();
      break;
    case 4:
      confirm_decisions();
      break;
    case 5:
      accept_with_name();
      break;
    default:
      break;
  }
}

// Call this after each change of quality_. Only the bar's position is held to 0 to 100; the level
// and the text use the unclamped value. A quality of 0.5 gives 50 and a YELLOW bar, while 40 or
// less stays PURPLE.
void StudioDialog::update_quality_bar() {
  const int value = static_cast<int>(whole(quality_ * 100.0));
  quality_bar->setValue(std::clamp(value, 0, 100));
  set_look(quality_bar, "level", value > 70 ? "GREEN" : value > 40 ? "YELLOW" : "PURPLE");
  quality_lbl->setText(tq("studio_quality_value", {{"value", value}}));
}

void StudioDialog::clear_game_frame() {
  // Everything goes at once, nested layouts included, so the next phase lays out alone.
  while (QLayoutItem* item = frame_lay_->takeAt(0)) {
    // takeAt hands the item over to the caller, so each one is deleted below. Its widget is a
    // separate object: it is hidden at once, so that it does not show beside the next phase, and
    // deleted when control is back in the event loop.
    if (QWidget* w = item->widget()) {
      w->hide();
      w->deleteLater();
    } else if (QLayout* l = item->layout()) {
      // The note buttons and the mixing rows sit in a nested row layout, whose widgets must be
      // removed one by one. Only this one level is searched; a layout nested deeper would leave
      // its widgets behind.
      while (QLayoutItem* inner = l->takeAt(0)) {
        if (QWidget* w = inner->widget()) {
          w->hide();
          w->deleteLater();
        }
        delete inner;
      }
    }
    // For a nested row this deletes the layout itself, since a QLayout is its own layout item.
    delete item;
  }
  // The widgets behind these pointers are about to be deleted. set_beat_value, click_beat and
  // update_preview test their pointers for null, so they must be reset here and not left dangling.
  beat_bar = nullptr;
  beat_result = nullptr;
  seq_lbl = input_lbl = nullptr;
  note_btns.clear();
  sliders.clear();
  ticks_.clear();
  preview_q = preview_h = preview_cost = nullptr;
  name_edit = nullptr;
}

// Opens one of the three games; phase must be 1 to 3, as it indexes kPhases. Call it before making
// the phase's widgets, because it empties the frame and resets the pointers to them.
void StudioDialog::begin_phase(int phase) {
  phase_ = phase;
  clear_game_frame();
  const PhaseLook& look = kPhases[phase - 1];
  status_lbl->setText(QString::fromUtf8(look.icon) + "  " +
                      tq("studio_phase_status", {{"n", phase}, {"name", t(look.name_key)}}));
  kit::set_text_look(status_lbl, TextStyle::Label, tone_from_name(look.color).value_or(Tone::White));
}

// ---------------------------------------------------------------- beat

void StudioDialog::start_beat() {
  begin_phase(1);
  frame_lay_->addWidget(kit::text(tq("studio_phase_beat"), TextStyle::Body, Tone::Gray3, Wrap::Yes));
  frame_lay_->addWidget(kit::text(tq("studio_beat_hint"), TextStyle::Small, Tone::Gray3, Wrap::Yes));
  frame_lay_->addStretch();  // the play area stands in the middle of the frame
  beat_bar = new QProgressBar;
  beat_bar->setObjectName("studio_beat_bar");
  beat_bar->setRange(0, 100);
  beat_bar->setTextVisible(false);
  beat_bar->setFixedHeight(22);
  frame_lay_->addWidget(beat_bar);
  auto* zone = kit::text(tq("studio_beat_zone"), TextStyle::Caption, Tone::Green, Wrap::Yes);
  zone->setAlignment(Qt::AlignCenter);
  frame_lay_->addWidget(zone);
  beat_result = kit::text("", TextStyle::Figure, Tone::White, Wrap::Yes);
  beat_result->setAlignment(Qt::AlignCenter);
  frame_lay_->addWidget(beat_result);
  frame_lay_->addStretch();
  // The bar state starts afresh and is shown once before the timer runs, so the first picture
  // already has its value and colour.
  beat_ = BeatBar{};
  set_beat_value(0);
  action_btn->setText(tq("studio_btn_click"));
  beat_timer_->start();
}

// The value is stored even when there is no bar to show it. Colour and score both come from
// beat_grade on this same value, so a click is graded by the colour the player sees.
void StudioDialog::set_beat_value(int value) {
  beat_.value = std::clamp(value, 0, 100);
  if (!beat_bar) return;
  beat_bar->setValue(beat_.value);
  const BeatGrade g = beat_grade(beat_.value);
  set_look(beat_bar, "level", g == BeatGrade::Perfect ? "GREEN" : g == BeatGrade::Good ? "YELLOW" : "CYAN");
}

void StudioDialog::beat_tick() {
  if (phase_ != 1) return;
  beat_.tick();
  // Passing the moved value through the setter clamps it to 0 to 100 and repaints the bar.
  set_beat_value(beat_.value);
}

// Grades the bar's current value, both for the button and for Space. A click is ignored while the
// lock from the previous one holds, so a quick double press counts once. The bar keeps moving
// during the lock.
void StudioDialog::click_beat() {
  if (phase_ != 1 || click_lock_ || clicks_ >= BEAT_CLICKS) return;
  click_lock_ = true;
  const BeatGrade g = beat_grade(beat_.value);
  ratings_.push_back(beat_rating(g));
  ++clicks_;
  const char* key = beat_grade_key(g);
  const Tone tone = g == BeatGrade::Perfect ? Tone::Green : g == BeatGrade::Good ? Tone::Yellow : Tone::Red;
  if (beat_result) {
    beat_result->setText(tq(key) + "  (" + QString::number(clicks_) + "/3)");
    kit::set_text_look(beat_result, TextStyle::Figure, tone);
  }
  if (clicks_ < BEAT_CLICKS) {
    later(kClickLockMs, [this] { click_lock_ = false; });
    return;
  }
  // After the last click the lock is not released. That matters for Space, which does not go
  // through the button and so is not stopped by disabling it.
  beat_timer_->stop();
  action_btn->setEnabled(false);
  // The gain is worked out once from all the ratings together, not click by click.
  quality_ += beat_gain(ratings_, setup_.gear_bonus);
  update_quality_bar();
  later(kBeatEndMs, [this] { between_phases(1); });
}

// ---------------------------------------------------------------- melody

void StudioDialog::start_melody() {
  // The sequence length follows the player's production skill. The note buttons start disabled and
  // stay so until show_sequence has hidden the notes again; otherwise they could be copied while
  // still visible.
  begin_phase(2);
  const int n = melody_length(ctx_.player.skill_production);
  sequence_ = draw_melody(n);
  entered_.clear();
  frame_lay_->addWidget(kit::text(tq("studio_seq_hint", {{"n", n}}), TextStyle::Body, Tone::Gray3, Wrap::Yes));
  frame_lay_->addStretch();  // the play area stands in the middle of the frame
  seq_lbl = kit::text("", TextStyle::Symbol, Tone::Purple, Wrap::Yes);
  seq_lbl->setAlignment(Qt::AlignCenter);
  frame_lay_->addWidget(seq_lbl);
  input_lbl = kit::text(tq("input_empty"), TextStyle::Text, Tone::Gray3, Wrap::Yes);
  input_lbl->setAlignment(Qt::AlignCenter);
  frame_lay_->addWidget(input_lbl);
  auto* row = new QHBoxLayout;
  row->addStretch();
  for (const std::string& note : MELODY_NOTES()) {
    auto* b = kit::button(ButtonKind::Plain, qs(note), [this, note] { press_note(note); });
    b->setProperty("note", "1");
    b->setFixedSize(52, 44);
    b->setEnabled(false);
    note_btns.push_back(b);
    row->addWidget(b);
  }
  row->addStretch();
  frame_lay_->addLayout(row);
  frame_lay_->addStretch();
  action_btn->setText(tq("studio_btn_show_seq"));
  // The beat phase ended with the button disabled, so it has to be enabled again here.
  action_btn->setEnabled(true);
}

void StudioDialog::show_sequence() {
  if (phase_ != 2 || !action_btn->isEnabled()) return;
  action_btn->setEnabled(false);  // the sequence is shown once
  QStringList notes;
  for (const auto& n : sequence_) notes << qs(n);
  seq_lbl->setText(notes.join("   "));
  const int n = static_cast<int>(sequence_.size());
  // The notes stay visible longer the more there are: four notes stand for four times kNoteShowMs
  // plus 500, scaled by ui_ms.
  later(n * kNoteShowMs + 500, [this, n] {
    if (phase_ != 2) return;
    // One question mark per note: for three notes the text is "? ? ?", with the trailing space
    // trimmed.
    seq_lbl->setText(QString("? ").repeated(n).trimmed());
    for (QPushButton* b : note_btns) b->setEnabled(true);
  });
}

void StudioDialog::press_note(const std::string& note) {
  // The note buttons are switched on and off together, so the first one tells whether input is
  // open.
  if (phase_ != 2 || note_btns.empty() || !note_btns.front()->isEnabled()) return;
  // A full entry takes no more notes. An empty sequence also returns here, so the division further
  // down has an n of at least 1.
  if (entered_.size() >= sequence_.size()) return;
  entered_.push_back(note);
  QStringList notes;
  for (const auto& e : entered_) notes << qs(e);
  input_lbl->setText(tq("input_value", {{"val", ss(notes.join("  "))}}));
  if (entered_.size() < sequence_.size()) return;

  const int n = static_cast<int>(sequence_.size());
  const int correct = melody_correct(sequence_, entered_);
  const double ratio = static_cast<double>(correct) / n;
  quality_ += melody_gain(correct, n, setup_.gear_bonus);
  update_quality_bar();
  seq_lbl->setText(tq(melody_verdict_key(correct, n), {{"correct", correct}, {"n", n}}));
  // The limits are strict: three of four notes is 0.75 and gives yellow, two of four is 0.5 and
  // gives red.
  kit::set_text_look(seq_lbl, TextStyle::Symbol, ratio > 0.75 ? Tone::Green : ratio > 0.5 ? Tone::Yellow : Tone::Red);
  // Closes the input, so the melody is scored only once while the next phase is pending.
  for (QPushButton* b : note_btns) b->setEnabled(false);
  later(kMelodyEndMs, [this] { between_phases(2); });
}

// ---------------------------------------------------------------- mixing

void StudioDialog::start_mixing() {
  // Each band gets a row with its name, slider, target zone and tick. sliders and bands_ keep the
  // same order, because finish_mixing pairs them by index.
  begin_phase(3);
  bands_ = draw_mix_bands();
  frame_lay_->addWidget(kit::text(tq("studio_phase_mixing"), TextStyle::Body, Tone::Gray3, Wrap::Yes));
  frame_lay_->addStretch();  // the play area stands in the middle of the frame
  for (size_t i = 0; i < bands_.size(); ++i) {
    const MixBand& band = bands_[i];
    auto* row = new QHBoxLayout;
    auto* name = kit::text(qs(band.name), TextStyle::Label, band.tone);
    name->setFixedWidth(38);
    row->addWidget(name);
    auto* slider = new QSlider(Qt::Horizontal);
    // The range comes before the value: a new QSlider ends at 99 and would cut a start of 100.
    slider->setRange(0, 100);
    slider->setValue(band.start);
    set_look(slider, "band", tone_name(band.tone));
    row->addWidget(slider, 1);
    auto* zone = kit::text(QString::number(band.target - MIX_ZONE) + "–" + QString::number(band.target + MIX_ZONE),
                           TextStyle::Caption, Tone::Green);
    zone->setFixedWidth(sc(52));
    row->addWidget(zone);
    auto* tick = kit::text("", TextStyle::Label, Tone::Green);
    tick->setFixedWidth(sc(16));
    row->addWidget(tick);
    // Copied, because the lambda below outlives this pass of the loop.
    const int target = band.target;
    auto show_tick = [tick, target](int v) { tick->setText(band_in_zone(v, target) ? "✓" : ""); };
    // The slider got its start value before the connection existed, so no signal reports it and
    // the tick is set by hand once.
    show_tick(band.start);
    // With the tick as context object the connection ends when the label is deleted.
    connect(slider, &QSlider::valueChanged, tick, show_tick);
    sliders.push_back(slider);
    ticks_.push_back(tick);
    frame_lay_->addLayout(row);
  }
  frame_lay_->addStretch();
  action_btn->setText(tq("studio_btn_mix"));
  action_btn->setEnabled(true);
}

// Moves a slider as the player would, so its tick follows through valueChanged. An index beyond
// the bands is ignored.
void StudioDialog::set_band_value(size_t band, int value) {
  if (band < sliders.size()) sliders[band]->setValue(value);
}

void StudioDialog::finish_mixing() {
  // The button is disabled once the mix is scored, so a second call before the next phase adds
  // nothing.
  if (phase_ != 3 || !action_btn->isEnabled()) return;
  int in_zone = 0;
  for (size_t i = 0; i < sliders.size() && i < bands_.size(); ++i)
    if (band_in_zone(sliders[i]->value(), bands_[i].target)) ++in_zone;
  // The zones are counted from the sliders' final positions. Moving a slider afterwards no longer
  // changes the gain.
  quality_ += mix_gain(setup_.daw.quality, setup_.gear_bonus, in_zone);
  update_quality_bar();
  action_btn->setEnabled(false);
  later(kMixEndMs, [this] { between_phases(3); });
}

// ---------------------------------------------------------------- incidents

void StudioDialog::between_phases(int finished) {
  if (std::optional<StudioIncident> incident = draw_incident(setup_))
    later(kIncidentMs, [this, inc = *incident] { show_incident(inc); });
  later(kNextPhaseMs, [this, finished] {
    if (finished == 1)
      start_melody();
    else if (finished == 2)
      start_mixing();
    else
      start_decisions();
  });
}

// Shows the incident and applies its effect only after the popup has closed, to the quality as it
// stands at that moment. If the session was closed meanwhile, the effect is dropped.
void StudioDialog::show_incident(const StudioIncident& incident) {
  const Palette& c = colors();
  const QString color = c.value(tone_name(incident.tone));
  const Tone incident_tone = incident.tone;
  QDialog popup(this);
  popup.setObjectName("studio_incident");
  popup.setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
  popup.setModal(true);
  popup.setFixedSize(440, 200);
  popup.setAttribute(Qt::WA_StyledBackground, true);
  // A yellow button gets the dark background colour as its text, other tones get white.
  const QString btn_text = incident.tone == Tone::Yellow ? c.BG : c.WHITE;
  popup.setStyleSheet(
      QString("QDialog#studio_incident { background-color: %1; border: 2px solid %2; border-radius: 8px; }"
              "QPushButton#incident_ok { background-color: %2; color: %3; font-weight: bold;"
              " border: none; border-radius: 4px; padding: 6px 28px; }")
          .arg(c.INCIDENT_BG, color, btn_text));
  auto* lay = new QVBoxLayout(&popup);
  lay->setContentsMargins(20, 16, 20, 16);
  lay->setSpacing(8);
  const QString title = tq(incident.title_key);
  lay->addWidget(kit::text(title, TextStyle::Heading, incident_tone, Wrap::Yes));
  lay->addWidget(kit::text(tq(incident.text_key), TextStyle::Body, Tone::Gray3, Wrap::Yes));
  const int pct = percent(incident.delta);
  // Only a plus has to be added, since a negative number brings its own minus sign.
  lay->addWidget(kit::text(
      tq("studio_quality_effect", {{"sign", incident.delta > 0 ? "+" : ""}, {"pct", std::to_string(pct) + "%"}}),
      TextStyle::Label, incident_tone, Wrap::Yes));
  lay->addStretch();
  auto* ok = kit::button(ButtonKind::Plain, tq("studio_btn_ok"), [&popup] { popup.accept(); });
  ok->setObjectName("incident_ok");
  lay->addWidget(ok, 0, Qt::AlignCenter);
  // Half of the popup's 440 by 200 is 220 by 100, which centres it over the dialog.
  popup.move(geometry().center() - QPoint(220, 100));
  run_modal(popup);

  // OK and Escape alike: the incident has happened.
  if (closed_) return;
  quality_ = apply_incident(quality_, incident.delta);
  update_quality_bar();
  update_preview();  // an incident can land while the decisions are open: the estimate follows it
  if (incident.delta < 0) {
    // The line keeps the title up to its first exclamation mark: "Power cut! Save now" would
    // become "Power cut". A title without one is used whole. Incidents that do not lower the
    // quality leave the line as it was.
    const int cut = title.indexOf('!');
    result_lbl->setText(tq("studio_session_influenced", {{"event", ss(cut >= 0 ? title.left(cut) : title)}}));
    kit::set_text_look(result_lbl, TextStyle::Body, Tone::Red);
  }
}

// ---------------------------------------------------------------- decisions

void StudioDialog::start_decisions() {
  phase_ = 4;
  clear_game_frame();
  status_lbl->setText("🎛  " + tq("studio_phase_status", {{"n", 4}, {"name", t("prod_decision_phase_title")}}));
  kit::set_text_look(status_lbl, TextStyle::Label, Tone::Purple);

  auto* scroll = new QScrollArea;
  scroll->setObjectName("studio_scroll");
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* inner = new QWidget;
  inner->setObjectName("studio_scroll_inner");
  auto* il = new QVBoxLayout(inner);
  il->setContentsMargins(0, 0, 6, 0);
  il->setSpacing(3);

  decisions_ = StudioDecisions{};
  key_choices_ = offered_key_choices(ctx_.player.skill_production);
  groups_.clear();
  const auto& table = PRODUCTION_DECISIONS();
  // One pass more than the table has groups: the last one is the musical key, whose options come
  // from key_choices_ and depend on the player's skill.
  for (size_t g = 0; g < table.size() + 1; ++g) {
    if (g > 0) il->addWidget(kit::separator());
    const bool key_group = g == table.size();
    il->addWidget(
        kit::text(tq(key_group ? "prod_key_label" : table[g].label_key), TextStyle::Label, Tone::Cyan, Wrap::Yes));
    auto* group = new QButtonGroup(inner);
    group->setExclusive(true);
    const size_t count = key_group ? key_choices_.size() : table[g].options.size();
    for (size_t i = 0; i < count; ++i) {
      QString text =
          key_group ? tq(key_choice_label_key(key_choices_[i].id)) + "  " + qs(key_choice_effect_text(key_choices_[i]))
                    : tq(table[g].options[i].key);
      auto* rb = new QRadioButton(text.replace('&', "&&"));  // "&" is no shortcut mark here
      group->addButton(rb, static_cast<int>(i));
      il->addWidget(rb);
      // This happens before the signal is connected, so the handler does not run for the
      // preselected option. The table's groups therefore rely on StudioDecisions starting at their
      // first option.
      if (i == 0) rb->setChecked(true);
    }
    connect(group, &QButtonGroup::idToggled, this, [this, g, key_group](int id, bool on) {
      // A change of option reports twice, once for the button switched off and once for the one
      // switched on; only the latter counts. The groups are told apart by position, so reordering
      // the table or adding a group means changing this mapping too.
      if (!on) return;
      if (key_group) {
        if (id >= 0 && static_cast<size_t>(id) < key_choices_.size()) decisions_.key_choice = key_choices_[id].id;
      } else if (g == 0) {
        decisions_.sample = id;
      } else if (g == 1) {
        decisions_.structure = id;
      } else {
        decisions_.master = id;
      }
      update_preview();
    });
    groups_.push_back(group);
  }
  // The preselected key was not reported by a signal, so it is stored by hand.
  if (!key_choices_.empty()) decisions_.key_choice = key_choices_.front().id;
  il->addStretch();
  scroll->setWidget(inner);
  frame_lay_->addWidget(scroll, 1);

  auto* strip = new QFrame;
  strip->setObjectName("studio_preview");
  auto* sl = new QHBoxLayout(strip);
  sl->setContentsMargins(8, 4, 8, 4);
  preview_q = kit::text("", TextStyle::Value, Tone::Green);
  preview_h = kit::text("", TextStyle::Value, Tone::Cyan);
  preview_cost = kit::text("", TextStyle::Small, Tone::Red);
  sl->addWidget(preview_q);
  sl->addWidget(preview_h);
  sl->addStretch();
  sl->addWidget(preview_cost);
  frame_lay_->addWidget(strip);
  // Must come after the preview labels are made, as update_preview returns without them.
  update_preview();

  action_btn->setText("✓  " + tq("prod_confirm_btn"));
  action_btn->setEnabled(true);
}

// Checks the radio button, so the choice takes the same path through idToggled as a click. The key
// is the last group; an unknown group or option changes nothing.
void StudioDialog::select_decision(size_t group, int option) {
  if (group >= groups_.size()) return;
  if (QAbstractButton* b = groups_[group]->button(option)) b->setChecked(true);
}

void StudioDialog::update_preview() {
  // The labels exist only during the decisions. An incident that lands in another phase ends here.
  if (!preview_q) return;
  const DecisionSums p = decision_preview(quality_, decisions_);
  // The quality the track is expected at, by the rule that makes it, from the running
  // quality as it stands now (after an incident too).
  const double expected = expected_track_quality(ctx_.player, setup_, quality_, decisions_);
  preview_q->setText(tq("prod_quality_preview", {{"q", fmt_percent(expected)}}));
  // The hype estimate takes the expected quality from above as input, so the two are worked out in
  // this order.
  const double hype = expected_track_hype(ctx_.gs, ctx_.player, setup_, expected, decisions_);
  preview_h->setText(tq("prod_hype_preview", {{"h", fmt_percent(hype)}}));
  // Costs are negative amounts; without one the field is empty.
  preview_cost->setText(p.cost < 0 ? qs(fmt_money_change(static_cast<double>(whole(p.cost)))) : QString());
}

void StudioDialog::confirm_decisions() {
  // track_ is set after the first success, so a repeated press cannot produce a second track.
  if (phase_ != 4 || track_) return;
  const ProductionOutcome out = finish_production(ctx_.gs, ctx_.player, setup_, quality_, decisions_);
  if (!out.result.ok) {
    ctx_.shell.set_msg(qs(out.result.text()), Tone::Red);
    return;  // the decision phase stays open
  }
  track_ = out.track;
  default_title_ = track_->title;
  action_btn->setEnabled(false);
  show_finished();
}

// ---------------------------------------------------------------- finish

void StudioDialog::show_finished() {
  // The track exists by now; this phase shows its values and asks for a name. Its generated title
  // serves as the placeholder.
  phase_ = 5;
  clear_game_frame();
  frame_lay_->setSpacing(3);
  frame_lay_->addWidget(kit::text(tq("studio_track_name_prompt"), TextStyle::Label, Tone::Gray2, Wrap::Yes));
  name_edit = new QLineEdit;
  name_edit->setObjectName("studio_name");
  name_edit->setMaxLength(static_cast<int>(TRACK_NAME_MAX));
  name_edit->setMinimumWidth(400);
  name_edit->setFixedHeight(36);
  name_edit->setPlaceholderText(qs(default_title_));
  frame_lay_->addWidget(name_edit);
  frame_lay_->addWidget(kit::text(tq("studio_track_name_hint"), TextStyle::Caption, Tone::Gray, Wrap::Yes));
  frame_lay_->addWidget(kit::text(tq("prod_track_done"), TextStyle::Heading, Tone::Green, Wrap::Yes));
  frame_lay_->addWidget(kit::text("\"" + qs(default_title_) + "\"", TextStyle::LargeValue, Tone::White, Wrap::Yes));
  const Tone tone = tone_from_name(level_by(track_->quality)).value_or(Tone::Gray3);
  frame_lay_->addWidget(
      kit::text(tq("genre_quality", {{"genre", track_->genre}, {"quality", t(quality_grade_key(track_->quality))}}),
                TextStyle::Body, tone, Wrap::Yes));
  frame_lay_->addWidget(
      kit::text(tq("studio_result_quality", {{"quality", percent(track_->quality)}, {"hype", percent(track_->hype)}}),
                TextStyle::Body, tone, Wrap::Yes));
  frame_lay_->addWidget(kit::text(tq("studio_release_hint"), TextStyle::Body, Tone::Gray3, Wrap::Yes));
  frame_lay_->addStretch();
  name_edit->setFocus();

  status_lbl->setText(tq("session_done"));
  kit::set_text_look(status_lbl, TextStyle::Label, Tone::Green);
  action_btn->setText(tq("done"));
  action_btn->setEnabled(true);
  // The production has already been carried out, so the top bar is brought up to date before the
  // dialog closes.
  ctx_.shell.update_topbar();
}

// Passes on the entered name, or an empty text if the field was left blank. Closing the dialog in
// another way skips this step, and the track stays without the player's name.
void StudioDialog::accept_with_name() {
  if (phase_ != 5 || !track_) return;
  const ActionResult r =
      name_produced_track(ctx_.gs, ctx_.player, *track_, ss(name_edit ? name_edit->text() : QString()));
  ctx_.shell.set_msg(qs(r.text()), Tone::Green);
  accept();
}

// Blocks until the dialog is closed. A failed start uses up the production week here; a session
// the player breaks off does not. The refresh runs in all cases and comes last, after the week has
// been changed, so the page shows the new state.
void run_production_session(const PageContext& ctx) {
  StudioDialog dlg(ctx, ctx.shell.dialog_parent());
  run_modal(dlg);
  if (dlg.start_failed()) use_up_production_week(ctx.gs, ctx.player);
  ctx.shell.update_topbar();
  ctx.shell.refresh_page();
}

}  // namespace mv
