/*
 * Shows the local and worldwide high scores and handles the player's consent to uploads.
 * HighscoreDialog builds three parts from top to bottom: the local table, the worldwide list,
 * which a background job fills later, and the buttons, which depend on the stored consent.
 * ConsentDialog records the answer and, when accepted during a running game, uploads that game's
 * score. Uploads are handed to a HighscoreUploads object that can outlive the dialogs, so their
 * callbacks work on copies or check that the dialog still exists.
 */
#include "dialogs/highscore_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <exception>
#include <memory>
#include <optional>

#include "base/console.h"
#include "base/format.h"
#include "base/text.h"
#include "data/player.h"
#include "data/tables.h"
#include "dialogs/dialog_kit.h"
#include "dialogs/highscore_uploads.h"
#include "dialogs/modal_runner.h"
#include "services/home_config.h"
#include "systems/career/highscores.h"
#include "systems/game_state.h"
#include "ui/fitted_label.h"
#include "ui/qstr.h"
#include "ui/ui_timing.h"
#include "ui_shell/game_link.h"
#include "ui_shell/styles.h"
#include "ui_shell/widgets.h"

namespace mv {

namespace {

void log_line(const std::string& text) { console_line(log_scores(), text); }

// The message callback is optional; without one the text is dropped.
void send_message(const HighscoreContext& ctx, const QString& text, Tone tone) {
  if (ctx.message) ctx.message(text, tone);
}

// The human is taken to be the first player in the list. The pointer is borrowed from the game
// state and must not be kept beyond it.
Player* human_of(const GameState* gs) {
  if (!gs || gs->players.empty()) return nullptr;
  return gs->players.front().get();
}

QString host_text(const HighscoreServer& server) {
  const std::string host = highscore_host(server);
  return host.empty() ? tq("hs_no_server_host") : qs(host);
}

// Cuts the name to the 40 characters that the consent dialog's name field also allows. Reputation
// is capped, so 104.6 is sent as 100, while fans and money go out without a cap.
ScoreSubmission submission_of(const Player& p, const std::string& name) {
  ScoreSubmission s;
  s.player_name = utf8_left(name, 40);
  s.stage = p.stage;
  s.fans = p.total_fans();
  s.reputation = whole(std::min(p.reputation, 100.0));
  s.money = whole(p.money);
  s.weeks = p.weeks_played;
  return s;
}

// The local table keeps the game year, not the weeks: the weeks of the years begun
// before it are the best lower bound.
int64_t weeks_of_entry(const HighscoreEntry& e) { return std::max(0, e.years - 1) * int64_t{52}; }

// Stages also come from server rows, so a number outside the table is clamped to its first or last
// stage. The check for an empty table must come first, since std::clamp with an upper bound of -1
// below the lower bound 0 is undefined.
QString stage_name(int stage) {
  const auto& stages = STAGES();
  if (stages.empty()) return QString();
  const int i = std::clamp(stage, 0, static_cast<int>(stages.size()) - 1);
  return qs(stages[static_cast<size_t>(i)].name);
}

// The colour of podium place `i` (0..2).
QString podium_color(size_t i) {
  const Palette& c = colors();
  // Every index from 2 up gives bronze, so callers test for the podium first.
  return i == 0 ? c.GOLD : i == 1 ? c.SILVER : c.BRONZE;
}

QLabel* cell(const QString& text, kit::TextStyle style, Tone tone) { return kit::text(text, style, tone); }
// A name of up to 40 characters in a column of its own: one line, ending in "…" where
// the column is too narrow, the whole name under the pointer.
FittedLabel* name_cell(const QString& text, kit::TextStyle style) {
  auto* l = new FittedLabel;
  l->setObjectName("hs_name");
  l->set_max_lines(1);
  l->setContentsMargins(0, 0, sc(8), 0);  // a gap before the next column
  l->setText(text);
  kit::set_text_look(l, style, Tone::White);
  return l;
}
// The overload for a colour of the palette rather than a Tone, needed where the colour depends on
// the place.
QLabel* cell(const QString& text, kit::TextStyle style, const QString& color) {
  return kit::text(text, style, QColor(color));
}

}  // namespace

bool has_consent() { return home_config_flag("highscore_consent"); }

// A refusal is stored with its date just like a consent. Exceptions end here as false, because the
// callers are button slots and an exception must not escape into Qt's event loop.
bool save_highscore_consent(bool consented) {
  Json keys = Json::object();
  keys["highscore_consent"] = consented;
  keys["highscore_consent_date"] = QDate::currentDate().toString("yyyy-MM-dd").toStdString();
  try {
    return update_home_config(keys);
  } catch (...) {
    return false;
  }
}

// is_playing receives gs before anything has tested it, so it has to cope with null. Once this
// returns true, callers dereference human_of(gs) without a further check.
bool game_running(const GameState* gs) { return is_playing(gs) && human_of(gs); }

QString short_fans(double fans) {
  // Infinity and NaN have no integer value, so they are caught before the conversion.
  if (!std::isfinite(fans)) return "0";
  const int64_t n = whole(fans);
  return qs(fmt_fans(n));
}

// ---------------------------------------------------------------- highscore dialog

HighscoreDialog::HighscoreDialog(const HighscoreContext& ctx) : QDialog(ctx.window), ctx_(ctx) {
  const Palette& c = colors();
  setWindowTitle(tq("hs_title"));
  setModal(true);
  setFixedSize(sc(680), sc(560));
  // arg() fills the lowest-numbered markers still left, so the order of the calls matters: the
  // first five values are %1 to %5, sc(11) is %6, the next seven are %7 to %13, then come %14 and
  // %15. A value added in the middle shifts all later numbers in the sheet.
  style_dialog(
      this, "highscore_dialog", c.BG2, c.WHITE,
      QString("QFrame[hsbar=\"head\"] { background-color: %1; border: 1px solid %1; border-radius: 3px; }"
              "QFrame[hscard=\"1\"] { background-color: %9; border: 1px solid %10; border-radius: 3px; }"
              "QFrame[hscard=\"2\"] { background-color: %9; border: 1px solid %11; border-radius: 3px; }"
              "QFrame[hscard=\"3\"] { background-color: %9; border: 1px solid %12; border-radius: 3px; }"
              "QFrame[hscard=\"n\"] { background-color: %2; border: 1px solid %3; border-radius: 3px; }"
              "QFrame[hsglobal=\"top\"] { background-color: %1; border-left: 3px solid %10; }"
              "QFrame[hsglobal=\"n\"] { background-color: %1; border-left: 3px solid %4; }"
              "QFrame[hscard] QLabel, QFrame[hsglobal] QLabel, QFrame[hsbar] QLabel { border: none; }"
              "QPushButton#hs_upload { background-color: %13; color: %4; border: 1px solid %4; border-radius: 4px;"
              " padding: 8px 16px; font-family: \"%5\"; font-size: %6px; }"
              "QPushButton#hs_upload:hover { background-color: %4; color: #000; }"
              "QPushButton#hs_upload:disabled { background-color: %2; color: %7; border: 1px solid %3; }"
              "QPushButton#hs_consent { background-color: %14; color: %8; border: 1px solid %8;"
              " border-radius: 4px; padding: 8px 16px; font-family: \"%5\"; font-size: %6px; }"
              "QPushButton#hs_consent:hover { background-color: %8; color: #000; }"
              "QPushButton#hs_withdraw { color: %7; background: transparent; border: none;"
              " text-align: left; font-size: %15px; text-decoration: underline; }")
          .arg(c.PANEL2, c.PANEL, c.BORDER, c.CYAN, font_family())
          .arg(sc(11))
          .arg(c.GRAY3, c.GREEN, c.PODIUM_BG, c.GOLD, c.SILVER, c.BRONZE, c.UPLOAD_BG)
          .arg(c.CONSENT_BG)
          .arg(sc(10)));
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(20, 16, 20, 16);
  lay->setSpacing(10);

  auto* head = new QHBoxLayout;
  head->addWidget(kit::text(QString::fromUtf8("🏆  ") + tq("hs_title"), kit::TextStyle::Title, Tone::Yellow));
  head->addStretch();
  head->addWidget(kit::text(tq("top20_all_time"), kit::TextStyle::Body, Tone::Gray3));
  lay->addLayout(head);
  lay->addWidget(kit::separator(Tone::Yellow));

  // Made before the sections although it stands at the bottom, so that the catch branch below can
  // still place it when building the lower parts fails.
  close_btn = dialog_button(DialogButton::Standard, tq("stats_close"));
  close_btn->setObjectName("hs_close");
  connect(close_btn, &QPushButton::clicked, this, &QDialog::accept);

  // Stands outside the try block because loading and saving catch their own errors. A failure in
  // the parts after it still leaves the local table and a way to close.
  build_local(lay);
  try {
    build_global(lay);
    build_actions(lay);
  } catch (const std::exception& e) {
    log_line(std::string("[Highscore] ") + e.what());
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(close_btn);
    lay->addLayout(row);
  }
}

void HighscoreDialog::build_local(QVBoxLayout* lay) {
  const Palette& c = colors();
  std::vector<HighscoreEntry> entries;
  try {
    // The running game is saved before the list is loaded, so the table can include its current
    // score. A failed save is logged and the stored entries are still shown.
    if (game_running(ctx_.gs)) save_highscore(*human_of(ctx_.gs), *ctx_.gs, "laufend");
  } catch (const std::exception& e) {
    log_line(std::string("[Highscore] ") + e.what());
  }
  try {
    entries = load_highscores();
  } catch (const std::exception& e) {
    log_line(std::string("[Highscore] ") + e.what());
  }
  if (entries.empty()) {
    // A list that could not be loaded ends up here as well, as `entries` is then still empty.
    local_empty = kit::text(tq("hs_no_entries"), kit::TextStyle::Text, Tone::Gray3, kit::Wrap::Yes);
    local_empty->setObjectName("hs_local_empty");
    lay->addWidget(local_empty);
    lay->addStretch(1);
    return;
  }
  auto* bar = new QFrame;
  bar->setProperty("hsbar", "head");
  auto* hrow = new QHBoxLayout(bar);
  hrow->setContentsMargins(10, 4, 10, 4);
  // The header and the cards share their column widths and frame, so each value stands
  // under its header.
  enum Col { Place, Name, Score, Fans, Rep, Gigs, Date };
  // The widths at scale 1, widened with the scaled font and to the longest value of
  // each column (an eight-digit score, a German header) and a gap, so that no value is
  // cut and none runs into the next column.
  static constexpr int widths[] = {30, 160, 80, 80, 50, 50, 110};
  static constexpr int kColumnGap = 12;
  // Collects the labels of each column, header first, so that one width can be set for all of them
  // once the texts are known.
  std::vector<QLabel*> columns[Date + 1];
  const char* const keys[] = {"hs_col_place", "hs_col_name", "hs_col_score", "hs_col_fans",
                              "hs_col_rep",   "hs_col_gigs", "hs_col_date"};
  for (int i = Place; i <= Date; ++i) {
    QLabel* h = cell(tq(keys[i]), kit::TextStyle::SmallValue, Tone::Gray2);
    h->setObjectName("hs_col_head");
    columns[i].push_back(h);
    hrow->addWidget(h);
  }
  hrow->addStretch();
  lay->addWidget(bar);

  auto* list = new ScrollWidget;
  // Places are numbered by position, so this relies on load_highscores returning the best entry
  // first.
  const size_t shown = std::min<size_t>(entries.size(), 20);
  for (size_t i = 0; i < shown; ++i) {
    const HighscoreEntry& e = entries[i];
    const bool podium = i < 3;
    auto* card = new QFrame;
    // The value picks the card's rule in the style sheet: "1" to "3" for the podium, "n" for the
    // rest.
    card->setProperty("hscard", podium ? QString::number(i + 1) : QString("n"));
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(10, 5, 10, 5);
    QLabel* cells[] = {
        cell("#" + QString::number(i + 1), kit::TextStyle::Figure, podium ? podium_color(i) : c.GRAY3),
        name_cell(e.name.empty() ? "?" : qs(e.name), podium ? kit::TextStyle::Section : kit::TextStyle::Text),
        cell(qs(fmt_count(e.score)), kit::TextStyle::Figure, Tone::Yellow),
        cell(short_fans(static_cast<double>(e.fans)), kit::TextStyle::Small, Tone::Orange),
        cell(qs(fmt_reputation(e.rep)), kit::TextStyle::Small, Tone::Cyan),
        cell(QString::number(e.gigs), kit::TextStyle::Small, Tone::Green),
        cell(e.date.empty() ? "?" : qs(e.date), kit::TextStyle::Small, Tone::Gray3),
    };
    for (int col = Place; col <= Date; ++col) {
      row->addWidget(cells[col]);
      columns[col].push_back(cells[col]);
    }
    row->addStretch();
    list->add(card);
    local_cards.push_back(card);
  }
  lay->addWidget(list, 1);
  // Widths are settled in a second pass, when every label exists. At scale 1, a score column whose
  // longest text measures 90 px gets max(80, 90 + 12) = 102, and one whose longest is 50 px keeps
  // its 80.
  for (int col = Place; col <= Date; ++col) {
    // A name keeps its column: a long one ends in "…" rather than pushing the others out.
    int width = sc(widths[col]);
    if (col != Name)
      for (QLabel* l : columns[col]) {
        // Applies the style sheet's font now. A label that has not been shown yet could otherwise
        // be measured in the wrong font.
        l->ensurePolished();
        width = std::max(width, l->fontMetrics().horizontalAdvance(l->text()) + sc(kColumnGap));
      }
    for (QLabel* l : columns[col]) l->setFixedWidth(width);
  }
}

HighscoreDialog::~HighscoreDialog() = default;

// An object given in the context takes precedence over the one belonging to the window. The result
// can be null, so callers check it.
HighscoreUploads* HighscoreDialog::uploads() const {
  return ctx_.uploads ? ctx_.uploads : HighscoreUploads::of(ctx_.window);
}

void HighscoreDialog::build_global(QVBoxLayout* lay) {
  lay->addWidget(kit::separator());
  // The global part has a place of its own, filled once the list is known.
  global_lay_ = new QVBoxLayout;
  global_lay_->setContentsMargins(0, 0, 0, 0);
  global_lay_->setSpacing(lay->spacing());
  lay->addLayout(global_lay_, 1);
  // With no server or no time to wait, no job is started and the offline notice appears at once.
  if (!highscore_server_configured(ctx_.server) || ctx_.top_list_wait_ms <= 0) {
    show_global({});
    return;
  }
  global_loading = kit::text(tq("hs_global_loading"), kit::TextStyle::Small, Tone::Gray3, kit::Wrap::Yes);
  global_loading->setObjectName("hs_global_loading");
  global_lay_->addWidget(global_loading);
  global_lay_->addStretch(1);
  const HighscoreServer server = ctx_.server;
  // The fetch works on its own copy of the server settings and reads nothing from the dialog. The
  // cancel flag is handed on to get_scores, so that cancelling the job can reach a request under
  // way.
  top_job_ = std::make_unique<BackgroundJob<std::vector<GlobalScoreRow>>>(
      this, [server](JobControl& c) { return get_scores(10, server, &c.cancel_flag()); }, nullptr,
      [this](JobOutcome<std::vector<GlobalScoreRow>> out) {
        // A failed fetch is treated as an empty list, so both show the same offline notice.
        show_global(out.ok() ? *out.value : std::vector<GlobalScoreRow>{});
      });
  // What has not arrived by then is dropped: the fetch is cancelled and the list counts
  // as empty.
  QTimer::singleShot(ctx_.top_list_wait_ms, this, [this] {
    if (!top_job_ || top_job_->delivered()) return;
    top_job_->cancel();
    show_global({});
  });
}

// Called directly, by the job or by the timeout, and the first call wins. While global_loading is
// set the result is still awaited; afterwards the notice or the caption marks the place as filled.
void HighscoreDialog::show_global(const std::vector<GlobalScoreRow>& rows) {
  if (!global_loading && (global_offline || global_caption)) return;  // shown already
  const Palette& c = colors();
  if (global_loading) {
    // The place is emptied of the loading line and its stretch.
    while (QLayoutItem* item = global_lay_->takeAt(0)) {
      if (QWidget* w = item->widget()) w->deleteLater();
      delete item;
    }
    global_loading = nullptr;
  }
  // Has its own catch because it also runs from the job's callback and the timer, when the
  // constructor's try block is long over.
  try {
    if (rows.empty()) {
      global_offline = kit::text(tq("hs_global_offline"), kit::TextStyle::Small, Tone::Gray3, kit::Wrap::Yes);
      global_offline->setObjectName("hs_global_offline");
      global_lay_->addWidget(global_offline);
      global_lay_->addStretch(1);
      return;
    }
    global_caption = kit::text(tq("hs_global_caption", {{"host", ss(host_text(ctx_.server))}}), kit::TextStyle::Label,
                               Tone::Cyan, kit::Wrap::Yes);
    global_lay_->addWidget(global_caption);
    auto* list = new ScrollWidget;
    // Matches the ten rows requested in build_global and holds even if the server sends more.
    const size_t shown = std::min<size_t>(rows.size(), 10);
    for (size_t i = 0; i < shown; ++i) {
      const GlobalScoreRow& r = rows[i];
      const bool podium = i < 3;
      auto* bar = new QFrame;
      bar->setProperty("hsglobal", podium ? "top" : "n");
      auto* row = new QHBoxLayout(bar);
      row->setContentsMargins(10, 4, 10, 4);
      row->setSpacing(8);
      // Here the whole podium shares gold and one bar style, unlike the local cards with a colour
      // for each place.
      row->addWidget(cell("#" + QString::number(i + 1), kit::TextStyle::SmallValue, podium ? c.GOLD : c.GRAY3));
      row->addWidget(name_cell(r.player_name.empty() ? "?" : qs(r.player_name),
                               podium ? kit::TextStyle::SmallValue : kit::TextStyle::Small),
                     1);
      row->addWidget(cell(short_fans(r.fans), kit::TextStyle::Small, Tone::Green));
      row->addWidget(cell(tq("hs_rep_short", {{"rep", r.reputation}}), kit::TextStyle::Caption, Tone::Cyan));
      row->addWidget(cell(stage_name(r.stage), kit::TextStyle::Caption, Tone::Gray3));
      list->add(bar);
      global_rows.push_back(bar);
    }
    global_lay_->addWidget(list, 1);
  } catch (const std::exception& e) {
    log_line(std::string("[Highscore] ") + e.what());
  }
}

// Consent is read once, while building. Depending on it, either the upload and withdraw buttons
// exist or the consent button does, and the members of the other branch are not set here.
void HighscoreDialog::build_actions(QVBoxLayout* lay) {
  lay->addWidget(kit::separator());
  auto* row = new QHBoxLayout;
  if (has_consent()) {
    upload_btn = kit::button(kit::ButtonKind::Plain, tq("score_upload_now"));
    upload_btn->setObjectName("hs_upload");
    connect(upload_btn, &QPushButton::clicked, this, &HighscoreDialog::upload);
    row->addWidget(upload_btn);
    auto* col = new QVBoxLayout;
    col->addWidget(kit::text(tq("consent_given"), kit::TextStyle::Caption, Tone::Green, kit::Wrap::Yes));
    upload_status = kit::text(tq("click_upload"), kit::TextStyle::Caption, Tone::Green, kit::Wrap::Yes);
    upload_status->setObjectName("hs_upload_status");
    col->addWidget(upload_status);
    // The consent text promises that participation can be withdrawn at any time.
    withdraw_btn = kit::button(kit::ButtonKind::Plain, tq("hs_withdraw"));
    withdraw_btn->setObjectName("hs_withdraw");
    withdraw_btn->setFlat(true);
    // Closes after storing the answer, because the buttons on show were chosen for a player who
    // had consented.
    connect(withdraw_btn, &QPushButton::clicked, this, [this] {
      save_highscore_consent(false);
      send_message(ctx_, tq("hs_withdrawn"), Tone::Gray3);
      accept();
    });
    col->addWidget(withdraw_btn, 0, Qt::AlignLeft);
    row->addLayout(col);
  } else {
    consent_btn = kit::button(kit::ButtonKind::Plain, tq("highscore_global"));
    consent_btn->setObjectName("hs_consent");
    const HighscoreContext ctx = ctx_;
    // The dialog closes first and the consent dialog opens from a timer, when this one may already
    // be destroyed. The lambda therefore holds a copy of the context, and the timer hangs on the
    // window, or on the application without one; if that window goes first, nothing opens.
    connect(consent_btn, &QPushButton::clicked, this, [this, ctx] {
      accept();
      QWidget* target = ctx.window;
      QTimer::singleShot(ui_ms(ctx.consent_delay_ms), target ? static_cast<QObject*>(target) : qApp,
                         [ctx] { show_consent_dialog(ctx); });
    });
    row->addWidget(consent_btn);
  }
  row->addStretch();
  row->addWidget(close_btn);
  lay->addLayout(row);
}

void HighscoreDialog::set_status(const QString& text, Tone tone) {
  // The status label exists only when the dialog was built with consent given.
  if (!upload_status) return;
  upload_status->setText(text);
  kit::set_text_look(upload_status, kit::TextStyle::Caption, tone);
}

// Sends either the running game or the best stored entry, whichever scores higher, then leaves the
// result to a callback.
void HighscoreDialog::upload() {
  if (!upload_btn) return;
  // A table that cannot be read counts as empty, so a running game can still be uploaded.
  std::vector<HighscoreEntry> entries;
  try {
    entries = load_highscores();
  } catch (...) {
  }
  std::optional<ScoreSubmission> sub;
  const Player* human = human_of(ctx_.gs);
  // The running game needs at least one week played and a score above the stored best: 5000
  // against 4200 sends the game, while a tie sends the stored entry.
  if (human && human->weeks_played >= 1 && (entries.empty() || calc_score(*human) > entries.front().score)) {
    sub = submission_of(*human, human->name);
  } else if (!entries.empty()) {
    const HighscoreEntry& best = entries.front();
    ScoreSubmission s;
    // An entry without a name goes out under the default player name, cut to the same 40
    // characters.
    s.player_name = utf8_left(best.name.empty() ? t("hs_default_player") : best.name, 40);
    s.stage = 0;  // the local table keeps no stage
    s.fans = best.fans;
    s.reputation = whole(best.rep);
    s.money = whole(best.money);
    s.weeks = weeks_of_entry(best);
    sub = s;
  }
  if (!sub) {
    set_status(tq("no_scores_yet"), Tone::Red);
    return;
  }
  // Disabled before the upload starts, so a second click cannot send the score again while the
  // first is under way.
  upload_btn->setEnabled(false);
  upload_btn->setText(tq("hs_uploading"));
  set_status(tq("connecting"), Tone::Yellow);
  // Paints the new texts immediately, without waiting for control to return to the event loop.
  repaint();
  const std::string version = _get_version();
  log_line("[Highscore] Starte Upload: " + dump_json(submission_json(*sub, version), {-1, false}));

  // The upload belongs to the window's uploads, so it goes on and its result reaches
  // the footer also after this dialog closed.
  HighscoreUploads* owner = uploads();
  if (!owner) return;
  // Becomes null when the dialog is destroyed. The callback may run after that, so it must test
  // `self` before touching a button or label, and everything else it needs is copied.
  QPointer<HighscoreDialog> self(this);
  const HighscoreContext ctx = ctx_;
  const ScoreSubmission copy = *sub;
  const HighscoreServer server = ctx_.server;
  owner->start(
      [copy, version, server](const std::atomic<bool>& cancel) {
        // The worker uses copies alone, so changes in the game or the end of the dialog do not
        // affect it. The cancel flag belongs to the uploads object and is passed on by address.
        return submit_score_from_dialog(copy, version, server, &cancel);
      },
      [self, ctx](const SubmitResult& r) {
        if (r.ok) {
          // The message goes out before the test of `self`, so the player hears of the result even
          // with the dialog closed. After a success the button stays disabled.
          send_message(ctx, tq("msg_rank_worldwide", {{"rank", r.rank}}), Tone::Green);
          if (!self) return;
          self->upload_btn->setText(tq("hs_uploaded"));
          self->upload_btn->setEnabled(false);
          self->set_status(tq("msg_rank_worldwide", {{"rank", r.rank}}) + " " +
                               tq("hs_view_on", {{"host", ss(host_text(ctx.server))}}),
                           Tone::Green);
        } else {
          send_message(ctx, tq("upload_failed", {{"msg", r.message}}), Tone::Red);
          if (!self) return;
          // The button becomes a retry. Clicking it runs upload() from the start, so the score to
          // send is chosen afresh.
          self->upload_btn->setEnabled(true);
          self->upload_btn->setText(tq("btn_retry"));
          self->set_status(tq("error_msg", {{"msg", r.message}}), Tone::Red);
        }
      });
}

void show_highscore_dialog(const HighscoreContext& ctx) {
  // The dialog lives on this stack frame and is gone once run_modal returns. Code that runs later
  // must not hold a plain pointer to it.
  HighscoreDialog dlg(ctx);
  if (ctx.window) {
    ctx.window->raise();
    ctx.window->activateWindow();
  }
  // The window was raised first and the dialog second, so the dialog ends up on top.
  dlg.raise();
  dlg.activateWindow();
  run_modal(dlg);
}

// ---------------------------------------------------------------- consent dialog

ConsentDialog::ConsentDialog(const HighscoreContext& ctx, QWidget* parent) : QDialog(parent), ctx_(ctx) {
  const Palette& c = colors();
  setWindowTitle(tq("consent_title"));
  setWindowFlag(Qt::Window, true);
  setModal(true);
  setFixedSize(560, 520);
  // Two strings, each filled by its own arg() calls and then joined. The numbering starts again at
  // %1 in the second, so %1 is PANEL2 in the first and PANEL in the second.
  style_dialog(
      this, "consent_dialog", c.BG2, c.WHITE,
      QString("QFrame#consent_box { background-color: %1; border: 1px solid %2; border-radius: 4px; }"
              "QFrame#consent_box QLabel { border: none; }"
              "QLineEdit#consent_name { background-color: %3; color: %4; border: 1px solid %2;"
              " border-radius: 4px; padding: 6px 10px; font-family: \"%5\"; font-size: %6px; }"
              "QLineEdit#consent_name:focus { border: 1px solid %7; }"
              "QCheckBox#consent_box_tick { color: %4; font-family: \"%5\"; font-size: %8px; }"
              "QCheckBox#consent_box_tick::indicator { width: 16px; height: 16px; border-radius: 3px; }"
              "QCheckBox#consent_box_tick::indicator:checked { background-color: %9; border: 2px solid %9; }"
              "QCheckBox#consent_box_tick::indicator:unchecked { background-color: %3; border: 2px solid %2; }")
              .arg(c.PANEL2, c.BORDER, c.PANEL, c.WHITE, font_family())
              .arg(sc(12))
              .arg(c.ORANGE)
              .arg(sc(11))
              .arg(c.GREEN) +
          QString("QPushButton#consent_decline { background-color: %1; color: %2; border: 1px solid %3;"
                  " border-radius: 4px; padding: 8px 16px; font-family: \"%4\"; font-size: %5px; }"
                  "QPushButton#consent_decline:hover { background-color: %3; color: %6; }"
                  "QPushButton#consent_accept { background-color: %8; color: %7; border: 1px solid %7;"
                  " border-radius: 4px; padding: 8px 16px; font-family: \"%4\"; font-size: %5px;"
                  " font-weight: bold; }"
                  "QPushButton#consent_accept:hover { background-color: %7; color: #000; }")
              .arg(c.PANEL, c.GRAY3, c.BORDER, font_family())
              .arg(sc(11))
              .arg(c.WHITE, c.GREEN, c.CONSENT_BG));
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(20, 20, 20, 20);
  lay->setSpacing(10);
  lay->addWidget(display_text(tq("consent_heading"), DialogStyle::FormHeading, Tone::Orange, kit::Wrap::Yes));
  lay->addWidget(kit::separator(Tone::Orange));
  lay->addWidget(kit::text(tq("consent_intro"), kit::TextStyle::Small, Tone::Gray3, kit::Wrap::Yes));
  // The server on a line of its own, so the sentence reads the same with none set.
  const std::string host = highscore_host(ctx_.server);
  server_lbl = kit::text(host.empty() ? tq("consent_no_server") : tq("consent_server", {{"host", host}}),
                         kit::TextStyle::Small, Tone::Cyan, kit::Wrap::Yes);
  server_lbl->setObjectName("consent_server");
  // The line contains a configured host name, and plain text keeps Qt from reading any part of it
  // as markup.
  server_lbl->setTextFormat(Qt::PlainText);
  lay->addWidget(server_lbl);

  auto* box = new QFrame;
  box->setObjectName("consent_box");
  auto* bl = new QVBoxLayout(box);
  bl->setContentsMargins(14, 10, 14, 10);
  bl->setSpacing(4);
  bl->addWidget(kit::text(tq("setup_data_transfer"), kit::TextStyle::SmallValue, Tone::Cyan, kit::Wrap::Yes));
  // This list tells the player what is sent, so it has to match submission_of plus the version. A
  // field added there needs a line here.
  for (const char* key : {"consent_item_name", "consent_item_stage", "consent_item_fans", "consent_item_rep",
                          "consent_item_money", "consent_item_weeks", "consent_item_version"})
    bl->addWidget(kit::text("  *  " + tq(key), kit::TextStyle::Small, Tone::White, kit::Wrap::Yes));
  lay->addWidget(box);
  lay->addWidget(kit::text(tq("consent_not_sent"), kit::TextStyle::Caption, Tone::Gray3, kit::Wrap::Yes));
  lay->addWidget(kit::text(tq("consent_public"), kit::TextStyle::Caption, Tone::Gray3, kit::Wrap::Yes));
  lay->addWidget(kit::separator());
  lay->addWidget(kit::text(tq("setup_name_label"), kit::TextStyle::Section, Tone::Orange, kit::Wrap::Yes));

  name_edit = new QLineEdit;
  name_edit->setObjectName("consent_name");
  name_edit->setMaxLength(40);
  name_edit->setPlaceholderText(tq("consent_name_placeholder"));
  // Suggests the running game's name, which the player can change. try_accept sends whatever
  // stands in the field.
  if (game_running(ctx_.gs)) name_edit->setText(qs(utf8_left(human_of(ctx_.gs)->name, 40)));
  lay->addWidget(name_edit);

  // A QCheckBox starts unticked, so agreeing takes an act of the player. Its text is a wrapping
  // label of its own.
  agree_box = new QCheckBox;
  agree_box->setObjectName("consent_box_tick");
  add_wrapping_check(lay, agree_box, tq("consent_checkbox"), kit::TextStyle::Small, Tone::White)
      ->setObjectName("consent_box_text");

  error_lbl = kit::text(QString(), kit::TextStyle::Small, Tone::Red, kit::Wrap::Yes);
  error_lbl->setObjectName("consent_error");
  // A hidden label takes no room in the layout until show_error brings it up.
  error_lbl->hide();
  lay->addWidget(error_lbl);

  auto* row = new QHBoxLayout;
  row->setSpacing(8);
  decline_btn = kit::button(kit::ButtonKind::Plain, tq("btn_decline_short"));
  decline_btn->setObjectName("consent_decline");
  connect(decline_btn, &QPushButton::clicked, this, &ConsentDialog::decline);
  row->addWidget(decline_btn);
  row->addStretch();
  accept_btn = kit::button(kit::ButtonKind::Plain, tq("consent_upload").replace('&', "&&"));  // "&" is no shortcut mark
  accept_btn->setObjectName("consent_accept");
  connect(accept_btn, &QPushButton::clicked, this, &ConsentDialog::try_accept);
  row->addWidget(accept_btn);
  lay->addLayout(row);
}

void ConsentDialog::show_error(const QString& text) {
  error_lbl->setText(text);
  error_lbl->show();
}

// Checks the tick first and the name second, and stores nothing until both pass. After a failed
// check the dialog stays open with the reason shown.
void ConsentDialog::try_accept() {
  if (!agree_box->isChecked()) {
    show_error(tq("setup_consent_error"));
    return;
  }
  // Trimmed before counting, so "  A " has length 1 and is refused. The length is in characters,
  // not bytes: a lone "Ö" takes two bytes in UTF-8 and is refused too.
  const std::string name = trim(ss(name_edit->text()));
  if (utf8_length(name) < 2) {
    show_error(tq("name_too_short"));
    return;
  }
  // Consent is stored before the test for a running game, so without one it still holds for later
  // uploads although nothing is sent now.
  save_highscore_consent(true);
  accept();
  if (!game_running(ctx_.gs)) {
    send_message(ctx_, tq("no_active_game"), Tone::Gray3);
    return;
  }
  // Takes the typed name instead of the player's, and the running game's values even if a stored
  // entry scores higher. The copy fixes them as they are now, while the game may go on.
  const ScoreSubmission copy = submission_of(*human_of(ctx_.gs), name);
  const HighscoreServer server = ctx_.server;
  const std::string version = _get_version();
  // The player agreed to this upload: it belongs to the window, not to this dialog,
  // which closes at once.
  HighscoreUploads* owner = uploads();
  if (!owner) return;
  const HighscoreContext ctx = ctx_;
  // Neither lambda captures the dialog, which lives on the stack of show_consent_dialog and can be
  // gone before the server answers. The result reaches the player through the copied context's
  // message callback.
  owner->start(
      [copy, version, server](const std::atomic<bool>& cancel) { return submit_score(copy, version, server, &cancel); },
      [ctx, copy](const SubmitResult& r) {
        if (r.ok)
          send_message(ctx,
                       tq("consent_uploaded_as", {{"name", copy.player_name}}) + " " +
                           tq("msg_rank_worldwide", {{"rank", r.rank}}),
                       Tone::Green);
        else
          send_message(ctx, tq("upload_failed", {{"msg", r.message}}), Tone::Red);
      });
}

HighscoreUploads* ConsentDialog::uploads() const {
  return ctx_.uploads ? ctx_.uploads : HighscoreUploads::of(ctx_.window);
}

// Declining is stored as an answer with its date, replacing any consent given earlier, before the
// dialog closes.
void ConsentDialog::decline() {
  save_highscore_consent(false);
  reject();
}

void show_consent_dialog(const HighscoreContext& ctx, QWidget* parent_dlg) {
  // An explicit parent dialog comes before the window, so the consent dialog is modal over the
  // dialog that asked for it.
  ConsentDialog dlg(ctx, parent_dlg ? parent_dlg : ctx.window);
  if (ctx.window) {
    ctx.window->raise();
    ctx.window->activateWindow();
  }
  dlg.raise();
  dlg.activateWindow();
  run_modal(dlg);
}

}  // namespace mv
