/*
 * Plays the gig mini-game and boils it down to one number for the caller. run_gig_minigame opens
 * the dialogs one after another as stack objects and reads each one's result after run_modal
 * returns, so a dialog must set its result before it closes. In a tapping dialog, clicks and keys
 * end in tap_at, which hands the time to a TapRound; the round decides what counts, and the dialog
 * shows the state and drives its timers. The fader's fade_out comes before the first tapping
 * dialog, and its fade_in must follow however the loop ends.
 */
#include "dialogs/gig_minigame_dialog.h"

#include <QAudioOutput>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMediaPlayer>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "base/console.h"
#include "base/paths.h"
#include "base/text.h"
#include "data/booking_offer.h"
#include "dialogs/dialog_kit.h"
#include "dialogs/modal_runner.h"
#include "dialogs/week_dialogs.h"
#include "dialogs/week_look.h"
#include "dialogs/week_rows.h"
#include "services/audio_backend.h"
#include "services/music_player.h"
#include "systems/common/finance.h"
#include "ui/qstr.h"
#include "ui/ui_timing.h"
#include "ui_shell/music_credits.h"
#include "ui_shell/styles.h"
#include "ui_shell/widgets.h"

namespace mv {

namespace {

// The capitals are made on the QString, since QString::toUpper also covers letters beyond ASCII.
QString venue_caps(const BookingOffer& offer) {
  const std::string name = offer_venue_name(offer);
  return qs(name.empty() ? std::string("Club") : name).toUpper();
}

// The mini-game's buttons span their dialog, so their size hint needs no measuring of
// their texts: each measure of a text with an emoji decoded the emoji's picture again.
class GigButton : public QPushButton {
 public:
  using QPushButton::QPushButton;
  // setFixedHeight also sets the minimum height, so the hint follows the height given to
  // gig_button.
  QSize sizeHint() const override { return {sc(200), minimumHeight()}; }
  QSize minimumSizeHint() const override { return sizeHint(); }
};

// A mini-game button: its colour as text and 2 px edge on PANEL, filled under the
// mouse (rules of the application sheet, by the `gigbtn` property). It takes no
// focus and is never the default, so Space and Return reach the dialog only.
QPushButton* gig_button(const QString& text, const char* tone, int height) {
  // The button has no parent yet. The caller must add it to a layout, which gives it to the
  // dialog.
  auto* b = new GigButton(text);
  b->setProperty("gigbtn", tone);
  b->setFixedHeight(height);
  b->setCursor(Qt::PointingHandCursor);
  b->setFocusPolicy(Qt::NoFocus);
  b->setAutoDefault(false);
  b->setDefault(false);
  return b;
}

void frame_dialog(QDialog* dlg, const char* name) {
  dlg->setObjectName(name);
  dlg->setProperty("gigdlg", true);
  dlg->setModal(true);
  // With the hints customised, the window keeps a title but no close button, so the ways out are
  // the dialog's own buttons and Escape. This has to run before the dialog is shown, because
  // setWindowFlags hides a visible window.
  dlg->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
}

// Unpolishing and polishing make the style work out the label's look again, which Qt does not do
// by itself when a property changes on a widget already polished.
void relook(QLabel* label, const QString& color, int px, bool bold) {
  set_label_look(label, color, px, bold, true);
  label->style()->unpolish(label);
  label->style()->polish(label);
}

QLabel* centred(QLabel* l) {
  l->setAlignment(Qt::AlignCenter);
  return l;
}

}  // namespace

QString gig_dialog_title(const BookingOffer& offer) { return "GIG – " + venue_caps(offer); }

// ---------------------------------------------------------------- approach

GigApproachDialog::GigApproachDialog(const BookingOffer& offer, QWidget* parent) : QDialog(parent) {
  const Palette& c = colors();
  frame_dialog(this, "gig_approach");
  setWindowTitle(gig_dialog_title(offer));
  setMinimumWidth(580);
  resize(580, 360);
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(24, 20, 24, 20);
  lay->setSpacing(10);
  auto* texts = new WeekRows(10);
  lay->addWidget(texts);
  texts->add_text(WeekRows::cell("🎧  " + venue_caps(offer), c.CYAN, 18, true).as_picture());
  texts->add_text(WeekRows::cell(tq("gig_mini_phase1_sub", {{"capacity", approach_crowd_size(offer)},
                                                            {"fee", fmt_money(static_cast<double>(offer.fee))}}),
                                 c.GRAY3, 12)
                      .wrapping());
  texts->add_line(QColor(c.CYAN));
  texts->add_text(WeekRows::cell(tq("gig_mini_phase1_title"), c.ORANGE, 14, true).wrapping());
  texts->add_text(WeekRows::cell(tq("gig_mini_phase1_desc"), c.GRAY3, 12).wrapping());
  lay->addStretch();
  // The order here is the order on screen. Each string is a tone name, stored in the `gigbtn`
  // property.
  const std::pair<CrowdApproach, const char*> rows[] = {
      {CrowdApproach::Slow, "CYAN"}, {CrowdApproach::Hype, "ORANGE"}, {CrowdApproach::Vibe, "GREEN"}};
  for (const auto& [approach, tone] : rows) {
    auto* b = gig_button(tq(approach_key(approach)), tone, 42);
    b->setObjectName(approach_key(approach));
    // The value is copied into `a`: the loop variable is gone by the time of a click, and C++17
    // does not let a lambda capture a structured binding by its name.
    connect(b, &QPushButton::clicked, this, [this, a = approach] { choose(a); });
    // button() reads this array by the same cast, so the enum's values must stay within 0..2, the
    // array's three slots.
    buttons_[static_cast<int>(approach)] = b;
    lay->addWidget(b);
  }
  center_on_screen(this, nullptr);
}

// Both results are stored before accept(), because accept() ends the modal run and
// run_gig_minigame then reads bonus().
void GigApproachDialog::choose(CrowdApproach approach) {
  choice_ = approach;
  bonus_ = approach_bonus(approach);
  accept();
}

// ---------------------------------------------------------------- no set

NoSetDialog::NoSetDialog(const BookingOffer& offer, QWidget* parent) : QDialog(parent) {
  const Palette& c = colors();
  frame_dialog(this, "gig_no_set");
  setWindowTitle(gig_dialog_title(offer));
  setFixedSize(500, 240);
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(24, 20, 24, 20);
  lay->setSpacing(10);
  auto* texts = new WeekRows(10);
  lay->addWidget(texts);
  texts->add_text(WeekRows::cell("😬  " + tq("gig_mini_no_set_title"), c.RED, 15, true).as_picture());
  texts->add_line(QColor(c.RED));
  texts->add_text(WeekRows::cell(tq("gig_mini_no_set_desc"), c.GRAY3, 12).wrapping());
  lay->addStretch();
  ok_btn = gig_button(tq("gig_mini_no_set_btn"), "RED", 38);
  ok_btn->setObjectName("gig_mini_no_set_btn");
  // The caller ignores how the notice was closed, so this button and Escape lead on to the same
  // approach dialog.
  connect(ok_btn, &QPushButton::clicked, this, &QDialog::accept);
  lay->addWidget(ok_btn);
  center_on_screen(this, nullptr);
}

// ---------------------------------------------------------------- tapping

TapDialog::TapDialog(const BookingOffer& offer, int index, const QString& name, const QString& file, QWidget* parent)
    : QDialog(parent) {
  const Palette& c = colors();
  frame_dialog(this, "gig_tap");
  // The index counts from 0 and the title from 1, so index 0 shows as excerpt 1.
  setWindowTitle(gig_dialog_title(offer) + " – " +
                 tq("gig_mini_title_excerpt", {{"n", index + 1}, {"of", static_cast<int>(GIG_EXCERPTS)}}));
  setMinimumSize(520, 360);
  resize(520, 380);
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(24, 18, 24, 18);
  lay->setSpacing(8);
  QStringList marks;
  // Excerpts behind the current one get a tick, later ones a circle. With three excerpts and index
  // 1 the row reads "✓  ▶  ○".
  for (int i = 0; i < GIG_EXCERPTS; ++i) marks << (i == index ? "▶" : i < index ? "✓" : "○");
  auto* texts = new WeekRows(8);
  texts->setObjectName("gig_texts");
  lay->addWidget(texts);
  texts->add_text(WeekRows::cell(marks.join("  "), c.ORANGE, 14, true).named("gig_progress"));
  texts->add_text(WeekRows::cell("♫  " + name, c.CYAN, 13, true).wrapping().named("gig_excerpt"));
  texts->add_text(WeekRows::cell(tq("gig_mini_phase3_desc"), c.GRAY3, 11).wrapping());
  texts->add_line(QColor(c.ORANGE));
  dot = centred(display_text("●", DialogStyle::Beat, Tone::Gray3));
  dot->setObjectName("gig_dot");
  // Reserves height for the dot, which swells from sc(36) to sc(46) px at a tap and shrinks back
  // when flash_ runs out.
  dot->setMinimumHeight(sc(56));
  lay->addWidget(dot);
  timing = centred(kit::text("", kit::TextStyle::Body, Tone::Gray3));
  timing->setObjectName("gig_timing");
  lay->addWidget(timing);
  counter = centred(kit::text("", kit::TextStyle::Small, Tone::Gray3));
  counter->setObjectName("gig_counter");
  lay->addWidget(counter);
  lay->addStretch();
  tap_btn = gig_button(tq("gig_mini_tap_btn"), "ORANGE", 52);
  tap_btn->setObjectName("gig_mini_tap_btn");
  connect(tap_btn, &QPushButton::clicked, this, &TapDialog::tap);
  lay->addWidget(tap_btn);
  done_btn = gig_button(tq("gig_mini_tap_done"), "CYAN", 36);
  done_btn->setObjectName("gig_mini_tap_done");
  // Stays disabled until tap_at finds that round_.can_finish() holds.
  done_btn->setEnabled(false);
  connect(done_btn, &QPushButton::clicked, this, &TapDialog::finish_round);
  lay->addWidget(done_btn);

  // One single-shot timer serves all flashes. A new tap restarts it, so quick taps keep the dot
  // lit until the delay after the last of them has passed.
  flash_ = new QTimer(this);
  flash_->setSingleShot(true);
  connect(flash_, &QTimer::timeout, this, [this] { relook(dot, colors().GRAY3, sc(36), true); });
  // Started by finish_round once the verdict is on show, and stopped by reject.
  close_ = new QTimer(this);
  close_->setSingleShot(true);
  connect(close_, &QTimer::timeout, this, &QDialog::accept);
  // Tap times count from here, in the constructor, so the first one includes the time the dialog
  // takes to appear.
  clock_.start();
  // Without a media back end Qt aborts on the first audio output: the round runs silent.
  // So does a round while the interface's delays are at zero length (tests, benchmarks):
  // it lasts no time to be heard in, and starting and stopping the media pipeline would
  // hold the window while the pipeline's threads change state.
  if (!file.isEmpty() && media_backend_available() && ui_time_scale() > 0) start_audio(file);
  center_on_screen(this, nullptr);
}

// The player, the output and the seek timer are children of the dialog. The base class deletes
// them after this body, so they can still be used here.
TapDialog::~TapDialog() { stop_audio(); }

// Plays the file at once and jumps to its middle a little later, because QMediaPlayer loads
// asynchronously and may not know the duration right after setSource.
void TapDialog::start_audio(const QString& file) {
  try {
    output_ = new QAudioOutput(this);
    output_->setVolume(static_cast<float>(GIG_EXCERPT_VOLUME));
    player_ = new QMediaPlayer(this);
    player_->setAudioOutput(output_);
    player_->setSource(QUrl::fromLocalFile(file));
    player_->play();
    seek_ = new QTimer(this);
    seek_->setSingleShot(true);
    connect(seek_, &QTimer::timeout, this, [this] {
      // A round that ended during the delay has already stopped its audio, so there is nothing
      // left to move.
      if (!player_ || round_.finished()) return;
      const qint64 d = player_->duration();
      // Durations are in milliseconds: a song of 180000 jumps to 90000. A clip of a second or
      // less, or one whose duration is still 0, plays on from its start.
      if (d > 1000) player_->setPosition(d / 2);
    });
    seek_->start(ui_ms(GIG_SEEK_DELAY_MS));
  } catch (const std::exception& e) {
    console_line(log_music(), std::string("[GigMini audio] ") + e.what());
    stop_audio();
  }
}

// finish_round, reject and the destructor may all call this for the same round, and a silent round
// has neither object, hence the null checks.
void TapDialog::stop_audio() {
  if (seek_) seek_->stop();
  if (player_) player_->stop();
}

// Nanoseconds become seconds here: 1500000000 gives 1.5.
void TapDialog::tap() { tap_at(static_cast<double>(clock_.nsecsElapsed()) / 1e9); }

// The round judges the tap first, and an ignored one changes nothing on screen. Callers may pass
// their own times, which lets a round run without the clock.
void TapDialog::tap_at(double seconds) {
  const TapOutcome outcome = round_.tap(seconds);
  if (outcome == TapOutcome::Ignored) return;
  const Palette& c = colors();
  relook(dot, c.ORANGE, sc(46), true);
  flash_->start(ui_ms(GIG_TAP_FLASH_MS));
  const size_t n = round_.times().size();
  counter->setText(n == 1 ? tq("gig_mini_tap_one") : tq("gig_mini_taps", {{"n", static_cast<unsigned long>(n)}}));
  // While the taps give no tempo yet, the timing line keeps its text. The consistency is a
  // fraction shown as a rounded percentage, so 0.874 reads 87.
  if (const auto bpm = tap_tempo(round_.times())) {
    const double cons = round_.consistency();
    timing->setText(
        tq("gig_mini_timing", {{"bpm", tempo_text(bpm)}, {"pct", static_cast<long long>(std::lround(cons * 100.0))}}));
    relook(timing, tone_value(timing_tone(cons)), sc(12), false);
  }
  if (round_.can_finish()) done_btn->setEnabled(true);
  // This comes last because finish_round replaces the timing text with the verdict and disables
  // the button that the line above may just have enabled.
  if (outcome == TapOutcome::Ended) finish_round();
}

// The done button and the last tap can both lead here. The guard keeps a second call from starting
// the closing pause again.
void TapDialog::finish_round() {
  if (scored_) return;
  round_.finish();
  scored_ = true;
  tap_btn->setEnabled(false);
  done_btn->setEnabled(false);
  stop_audio();
  const TapVerdict v = tap_verdict(round_.consistency());
  timing->setText(tq(v.key));
  relook(timing, tone_value(v.tone), sc(13), true);
  close_->start(ui_ms(GIG_PAUSE_MS));
}

// Without stopping close_, its timeout could still accept a dialog that was already rejected.
// scored_ is left alone: Escape during the pause after the verdict keeps that score and still ends
// the tapping.
void TapDialog::reject() {
  escaped_ = true;
  close_->stop();
  stop_audio();
  QDialog::reject();
}

void TapDialog::keyPressEvent(QKeyEvent* event) {
  const int k = event->key();
  if (k == Qt::Key_Space || k == Qt::Key_Return || k == Qt::Key_Enter) {
    // One tap per key press: a held key repeats nothing.
    if (!event->isAutoRepeat() && !scored_) tap();
    // Repeats and presses after the verdict are swallowed too, so they do not reach QDialog's own
    // handling of Return. Escape falls through to it and ends in reject().
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

// ---------------------------------------------------------------- fader

MusicFader::MusicFader(MusicPlayer* music) : QObject(music), music_(music), timer_(new QTimer(this)) {
  setObjectName("gig_music_fader");
  timer_->setSingleShot(false);
  connect(timer_, &QTimer::timeout, this, &MusicFader::step);
}

// The lookup by object name is what keeps it to one fader per player, so the name here must match
// the one set in the constructor. Without a player the result is null, which callers must check.
MusicFader* MusicFader::of(MusicPlayer* music) {
  if (!music) return nullptr;
  if (auto* f = music->findChild<MusicFader*>("gig_music_fader", Qt::FindDirectChildrenOnly)) return f;
  return new MusicFader(music);
}

bool MusicFader::fading() const { return timer_->isActive(); }

// Without an output nothing is marked as held, and a later fade_in then does nothing either. The
// timer starts before the direct step(), so the fade begins at once and step() can still stop the
// timer.
void MusicFader::fade_out() {
  if (!music_->has_output()) return;
  if (!held_) volume_ = music_->output_volume();  // a fade-in cut short keeps the first volume
  held_ = true;
  out_ = true;
  step_ = 0;
  timer_->start(ui_ms(GIG_FADE_STEP_MS));
  step();
}

void MusicFader::fade_in() {
  if (!held_ || !music_->has_output()) return;
  timer_->stop();  // pending fade-out steps end here
  held_ = false;
  out_ = false;
  step_ = 0;
  // The output resumes before the first step, as a completed fade-out has paused it and the rising
  // volume would otherwise not be heard.
  music_->resume_output();
  timer_->start(ui_ms(GIG_FADE_STEP_MS));
  step();
}

void MusicFader::step() {
  ++step_;
  // With ten steps and a saved volume of 0.5, step 3 gives k = 0.3: fading out sets 0.35, fading
  // in 0.15. The last step has k = 1 and lands exactly on 0 or on the saved volume.
  const double k = std::min(step_, GIG_FADE_STEPS) / static_cast<double>(GIG_FADE_STEPS);
  if (out_)
    music_->set_output_volume(std::max(0.0, volume_ * (1.0 - k)));
  else
    music_->set_output_volume(std::min(volume_, volume_ * k));
  if (step_ < GIG_FADE_STEPS) return;
  timer_->stop();
  if (out_) music_->pause_output();
}

// ---------------------------------------------------------------- the whole mini-game

namespace {

struct Excerpt {
  QString path;
  QString name;
};

// The player's own library wins as a whole: the shipped songs are used when it is empty or there
// is no music player, and the two are not mixed.
std::vector<Excerpt> excerpt_candidates(MusicPlayer* music, const Player& player) {
  std::vector<Excerpt> out;
  if (music) {
    for (const auto& [path, title] : music->library_files())
      out.push_back({path, qs(excerpt_name(player, ss(path), ss(title)))});
  }
  if (!out.empty()) return out;
  // The shipped songs go by their titles and artists, never by their file names. The
  // shipped folder does not change while the game runs: it is listed once per folder.
  static QString listed;
  static std::vector<Excerpt> shipped;
  const QString folder = qs(asset_path("music"));
  // An empty result is not kept, so a folder without songs is listed again at the next call.
  if (folder != listed || shipped.empty()) {
    shipped.clear();
    listed = folder;
    QDir dir(folder);
    for (const QString& f : dir.entryList({"*.mp3"}, QDir::Files, QDir::Name)) {
      // This name stays for a file that shipped_songs() does not list; "a.b.mp3" then shows as
      // "a.b".
      QString name = QFileInfo(f).completeBaseName();
      for (const ShippedSong& song : shipped_songs())
        if (qs(song.file) == f) name = qs(song.artist.empty() ? song.title : song.artist + " – " + song.title);
      shipped.push_back({dir.filePath(f), name});
    }
  }
  return shipped;
}

}  // namespace

double run_gig_minigame(QWidget* parent, GameState&, Player& player, const BookingOffer& offer) {
  // A gig without a set is said before the night starts, not after it.
  const bool has_set = gig_has_set(player, offer);
  if (!has_set) {
    NoSetDialog notice(offer, parent);
    run_modal(notice);
  }
  GigApproachDialog approach(offer, parent);
  run_modal(approach);
  const double approach_part = approach.bonus();
  // Without a set the approach still counts, but no excerpt is drawn and the music is left alone.
  if (!has_set) return minigame_result_without_set(approach_part);

  // Looks among the parent's direct children by type, whatever the object name. A null parent
  // means no fader and the shipped songs.
  auto* music = parent ? parent->findChild<MusicPlayer*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
  const std::vector<Excerpt> candidates = excerpt_candidates(music, player);
  std::vector<std::string> paths;
  for (const Excerpt& e : candidates) paths.push_back(ss(e.path));
  // The loop reads one entry per excerpt without checking the size, so draw_excerpts has to return
  // at least GIG_EXCERPTS entries, even for an empty list of paths.
  const std::vector<std::string> drawn = draw_excerpts(paths);

  MusicFader* fader = MusicFader::of(music);
  if (fader) fader->fade_out();
  std::vector<double> scores;
  for (int i = 0; i < GIG_EXCERPTS; ++i) {
    const QString path = qs(drawn[static_cast<size_t>(i)]);
    QString name = "?";
    for (const Excerpt& e : candidates)
      if (e.path == path) name = e.name;
    TapDialog dlg(offer, i, name, path, parent);
    run_modal(dlg);
    // The two checks are separate because a dialog can be both scored and escaped. An excerpt left
    // before its verdict adds no score, so `scores` may hold fewer than GIG_EXCERPTS values, or
    // none.
    if (dlg.scored()) scores.push_back(dlg.consistency());
    if (dlg.escaped()) break;
  }
  if (fader) fader->fade_in();
  return minigame_result(approach_part, tapping_bonus(scores));
}

}  // namespace mv
