/*
 * Builds the windows shown before, during and after a game session: the setup form, a progress
 * window, the question before leaving, and the summary after a load. The constructors do nearly
 * all the work, creating the widgets and keeping those needed later in members. Setup, exit and
 * recap answer through accept or reject, and setup also fills result_data before it accepts. The
 * progress window is driven by its caller instead: open_over once, then report as the work
 * advances. Style sheets find widgets by object name or property, so those strings must stay the
 * same in both places.
 */
#include "dialogs/game_dialogs.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include "base/format.h"
#include "base/text.h"
#include "data/player.h"
#include "dialogs/dialog_kit.h"
#include "systems/career/player_name.h"
#include "systems/game_state.h"
#include "ui/qstr.h"
#include "ui_shell/styles.h"
#include "ui_shell/widgets.h"

namespace mv {

namespace {

// Returns the key itself, not its text. The static tables below therefore hold no language; tq
// looks the text up each time one is shown.
constexpr const char* KEY(const char* k) { return k; }

// A choice list that draws its own small arrow: the styled lists of the game have none.
class ArrowCombo : public QComboBox {
 protected:
  // The base class paints first, so the triangle lies on top of the finished box. For a box 496
  // wide and 40 high the centre is (480, 20), with corners at (475, 17.5), (485, 17.5) and (480,
  // 23.5). The sheet's right padding of 32 keeps the text clear of it.
  void paintEvent(QPaintEvent* e) override {
    QComboBox::paintEvent(e);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(colors().GRAY2));
    const QPointF c(width() - 16, height() / 2.0);
    const QPointF tri[3] = {c + QPointF(-5, -2.5), c + QPointF(5, -2.5), c + QPointF(0, 3.5)};
    p.drawPolygon(tri, 3);
  }
};

// A frameless dialog draws its rounded border on an inner frame named `name`; the
// corners outside it stay see-through. The frame's look is body_rule's, in the
// dialog's sheet.
QFrame* rounded_body(QDialog* dlg, const QString& name) {
  // Has to be set before the dialog is first shown. With the layout's zero margins the frame fills
  // the whole window, so its border is the window's visible edge.
  dlg->setAttribute(Qt::WA_TranslucentBackground, true);
  auto* outer = new QVBoxLayout(dlg);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* body = new QFrame;
  body->setObjectName(name);
  outer->addWidget(body);
  return body;
}

// The first arg call fills %1 and %2 together; each later call fills the lowest number still open,
// so border_px goes to %3, border to %4 and radius to %5. Changing the order of the calls would
// put values in the wrong places.
QString body_rule(const QString& name, const QString& bg, const QString& border, int border_px, int radius) {
  return QString("QFrame#%1 { background-color: %2; border: %3px solid %4; border-radius: %5px; }")
      .arg(name, bg)
      .arg(border_px)
      .arg(border)
      .arg(radius);
}

}  // namespace

// ---------------------------------------------------------------- SetupDialog

QString SetupDialog::win_condition_text(int index) {
  // Same order as win_condition_values and the entries of win_combo. Position 2, for example, is
  // the value "money", the entry setup_win_economic and the text gamemode_money_desc; a new goal
  // has to go into all three at the same position.
  static const char* const keys[] = {KEY("setup_win_desc_sandbox"), KEY("gamemode_headliner_desc"),
                                     KEY("gamemode_money_desc"),    KEY("gamemode_rep_desc"),
                                     KEY("gamemode_producer_desc"), KEY("gamemode_time_desc")};
  // A combo box without a selection reports -1, which gives an empty text here rather than a read
  // outside the table.
  return index >= 0 && index < 6 ? tq(keys[index]) : QString();
}

// The positions match the entries of diff_combo, so "hardcore" at 2 belongs to setup_diff_hard.
// The list is static, so the returned reference stays valid.
const std::vector<std::string>& SetupDialog::difficulty_values() {
  static const std::vector<std::string> v = {"easy", "normal", "hardcore"};
  return v;
}

// These strings are what SetupResult carries, independent of the display language; the translated
// names live in the combo box alone.
const std::vector<std::string>& SetupDialog::win_condition_values() {
  static const std::vector<std::string> v = {"sandbox", "headliner", "money", "reputation", "producer", "time"};
  return v;
}

SetupDialog::SetupDialog(QWidget* parent) : QDialog(parent) {
  const Palette& c = colors();
  const QString fam = font_family();
  setWindowTitle(tq("menu_new_game"));
  setModal(true);
  setFixedSize(560, 520);
  // One arg call takes all eight values, so a value's position is its number: fam is %4 and
  // ORANGE2 is %5. The combo boxes are matched by the property setup="1" because three of them
  // share the rule.
  style_dialog(
      this, "setup_dialog", c.BG2, c.WHITE,
      QString("QLineEdit#setup_name, QComboBox[setup=\"1\"] { background-color: %1; color: %2; border: 1px solid %3;"
              " border-radius: 4px; padding: 8px 10px; font-size: 14px; font-family: \"%4\"; }"
              "QComboBox[setup=\"1\"] { padding-right: 32px; }"
              "QComboBox[setup=\"1\"] QAbstractItemView { background-color: %1; color: %2;"
              " selection-background-color: %5; border: 1px solid %3; padding: 4px; }"
              "QComboBox[setup=\"1\"] QAbstractItemView::item { padding: 6px 10px; min-height: 24px; }"
              "QComboBox[setup=\"1\"]::drop-down { border: none; width: 28px; }"
              "QPushButton#setup_cancel { background-color: %1; color: %6; border: 1px solid %3; border-radius: 4px;"
              " padding: 0px 28px; font-size: 14px; font-weight: bold; font-family: \"%4\"; }"
              "QPushButton#setup_cancel:hover { background-color: %7; color: %2; border-color: %8; }"
              "QPushButton#setup_start { background-color: %5; color: %2; border: 2px solid %8; border-radius: 4px;"
              " padding: 0px 28px; font-size: 14px; font-weight: bold; font-family: \"%4\"; }"
              "QPushButton#setup_start:hover { background-color: %8; }")
          .arg(c.PANEL, c.WHITE, c.BORDER, fam, c.ORANGE2, c.GRAY2, c.PANEL2, c.ORANGE));

  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(32, 28, 32, 28);
  lay->setSpacing(16);
  lay->addWidget(dialog_text(tq("setup_title"), DialogStyle::Title, Tone::Orange));
  lay->addWidget(kit::separator(Tone::Orange));

  // Label, field and optional description sit 4 pixels apart inside a block, while the blocks are
  // 16 apart, so a description reads as part of its field.
  auto field_block = [&](const char* label_key, QWidget* field, QLabel* extra = nullptr) {
    auto* block = new QVBoxLayout;
    block->setSpacing(4);
    block->addWidget(dialog_text(tq(label_key), kit::TextStyle::Text, Tone::Gray2));
    block->addWidget(field);
    if (extra) block->addWidget(extra);
    lay->addLayout(block);
  };

  name_input = new QLineEdit("BEDROOM DJ");
  name_input->setObjectName("setup_name");
  // The limit applies to typing and pasting; start still passes the text through
  // player_name_from_input, which settles the final name.
  name_input->setMaxLength(static_cast<int>(kPlayerNameMaxChars));
  name_input->setFixedHeight(40);
  field_block("setup_player_name", name_input);

  // The items carry their translated text and no value. Position is the sole link to the value
  // lists, so entries must be added in the order of those lists.
  auto make_combo = [](const std::vector<const char*>& keys, int current) {
    auto* box = new ArrowCombo;
    box->setProperty("setup", "1");
    // The styled delegate lets the pop-up's rows take their padding from the sheet.
    box->setItemDelegate(new QStyledItemDelegate(box));
    box->setFixedHeight(40);
    for (const char* k : keys) box->addItem(tq(k));
    box->setCurrentIndex(current);
    return box;
  };
  diff_combo = make_combo({KEY("setup_diff_easy"), KEY("setup_diff_normal"), KEY("setup_diff_hard")}, 1);
  diff_desc = dialog_text(tq("setup_normal_desc"), kit::TextStyle::Caption, Tone::Gray3, kit::Wrap::Yes);
  diff_desc->setObjectName("setup_diff_desc");
  // Connected after make_combo has set the starting index, so that first selection doesn't arrive
  // here and the label needs its opening text from the constructor. An index outside 0 to 2 leaves
  // the previous description standing.
  connect(diff_combo, &QComboBox::currentIndexChanged, this, [this](int i) {
    static const char* const descs[] = {KEY("setup_desc_easy"), KEY("setup_desc_normal"), KEY("setup_desc_hard")};
    if (i >= 0 && i < 3) diff_desc->setText(tq(descs[i]));
  });
  field_block("setup_difficulty", diff_combo, diff_desc);

  win_combo = make_combo({KEY("setup_win_sandbox"), KEY("setup_win_headliner"), KEY("setup_win_economic"),
                          KEY("setup_win_fame"), KEY("setup_win_producer"), KEY("setup_win_timelimit")},
                         0);
  // What the chosen goal asks of the player, as the difficulty explains itself.
  win_desc = dialog_text(win_condition_text(0), kit::TextStyle::Caption, Tone::Gray3, kit::Wrap::Yes);
  win_desc->setObjectName("setup_win_desc");
  connect(win_combo, &QComboBox::currentIndexChanged, this,
          [this](int i) { win_desc->setText(win_condition_text(i)); });
  field_block("setup_win_condition", win_combo, win_desc);
  // Here the position is the value itself: the entry at index 2 gives num_ai 2, with no list in
  // between.
  ai_combo = make_combo({KEY("setup_ai_0"), KEY("setup_ai_1"), KEY("setup_ai_2"), KEY("setup_ai_3")}, 0);
  field_block("setup_ai_count", ai_combo);
  lay->addStretch();

  auto* row = new QHBoxLayout;
  cancel_btn = kit::button(kit::ButtonKind::Plain, tq("btn_cancel"));
  cancel_btn->setObjectName("setup_cancel");
  start_btn = kit::button(kit::ButtonKind::Plain, tq("setup_start_btn"));
  start_btn->setObjectName("setup_start");
  // An auto-default button becomes the default while it has the focus. With that off for both,
  // Enter in the name field presses start.
  for (QPushButton* b : {cancel_btn, start_btn}) {
    b->setFixedHeight(46);
    b->setAutoDefault(false);
  }
  start_btn->setDefault(true);
  row->addWidget(cancel_btn);
  row->addStretch();
  row->addWidget(start_btn);
  lay->addLayout(row);
  connect(cancel_btn, &QPushButton::clicked, this, &QDialog::reject);
  connect(start_btn, &QPushButton::clicked, this, &SetupDialog::start);
}

// Turns the list positions into values and stores them before accept, so a caller that sees the
// dialog accepted finds result_data filled. After a cancel it stays empty.
void SetupDialog::start() {
  SetupResult r;
  r.name = player_name_from_input(ss(name_input->text()));
  // No selection (-1) counts as the first entry, "easy" here and "sandbox" below. The at call
  // throws if a combo box has more entries than its value list.
  r.difficulty = difficulty_values().at(static_cast<size_t>(std::max(0, diff_combo->currentIndex())));
  r.win_condition = win_condition_values().at(static_cast<size_t>(std::max(0, win_combo->currentIndex())));
  r.num_ai = std::max(0, ai_combo->currentIndex());
  result_data = r;
  accept();
}

// ---------------------------------------------------------------- ProgressDialog

ProgressDialog::ProgressDialog(Kind kind, const QString& save_name, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
  const Palette& c = colors();
  // The kind decides the accent colour, the title, the height and whether there is a name line:
  // 200 pixels with it, 180 without.
  const bool load = kind == Kind::Load;
  const Tone accent_tone = load ? Tone::Cyan : Tone::Orange;
  const QString accent = colors().tone(accent_tone);
  setObjectName("progress_dialog");
  setWindowModality(Qt::ApplicationModal);
  setFixedSize(480, load ? 200 : 180);
  QFrame* body = rounded_body(this, "progress_body");
  // The arg call belongs to the second string alone; body_rule returns its part already filled, so
  // both can number from %1. The chunk's radius of 5 is the bar's 6 less its border of 1.
  setStyleSheet(body_rule("progress_body", c.PROGRESS_BG, accent, 2, 8) +
                QString("QProgressBar#progress_bar { background-color: %2; border: 1px solid %3;"
                        " border-radius: 6px; }"
                        "QProgressBar#progress_bar::chunk { background-color: %1; border-radius: 5px; }")
                    .arg(accent, c.PROGRESS_TRACK, c.PROGRESS_EDGE));
  auto* lay = new QVBoxLayout(body);
  lay->setContentsMargins(32, 24, 32, 24);
  lay->setSpacing(12);
  auto* title =
      dialog_text(load ? tq("load_game") + " ..." : tq("loading_title"), DialogStyle::ProgressTitle, accent_tone);
  title->setAlignment(Qt::AlignCenter);
  lay->addWidget(title);
  bar = new QProgressBar;
  bar->setObjectName("progress_bar");
  bar->setRange(0, 100);
  bar->setValue(0);
  bar->setTextVisible(false);
  bar->setFixedHeight(14);
  lay->addWidget(bar);
  if (load) {
    // The save name is shortened with a limit of 40 before display. For a new game this block is
    // skipped and name_lbl stays null, so code using it has to check.
    name_lbl = dialog_text(qs(utf8_left(ss(save_name), 40)), kit::TextStyle::Section, Tone::Orange);
    name_lbl->setAlignment(Qt::AlignCenter);
    lay->addWidget(name_lbl);
  }
  status_lbl = dialog_text(QString(), kit::TextStyle::Body, Tone::Gray2);
  status_lbl->setAlignment(Qt::AlignCenter);
  lay->addWidget(status_lbl);
}

// A percent of 130 shows as 100 and -5 as 0. The caller's work blocks the event loop between
// calls, so without processEvents the new value wouldn't be painted; held-back user input is
// delivered later, not dropped.
void ProgressDialog::report(int percent, const std::string& text) {
  bar->setValue(std::clamp(percent, 0, 100));
  status_lbl->setText(qs(text));
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// Placed before it is shown, so it doesn't jump. It uses show rather than exec and returns at
// once, leaving the caller free to do the work and call report.
void ProgressDialog::open_over(QWidget* anchor) {
  center_on_screen(this, anchor);
  show();
  raise();
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// ---------------------------------------------------------------- ExitDialog

ExitDialog::ExitDialog(QWidget* parent, Kind kind) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
  // The kind changes only the title and the confirm button's text. Both kinds answer with accept
  // or reject, and acting on that is up to the caller.
  const bool quit = kind == Kind::Quit;
  const Palette& c = colors();
  setObjectName("exit_dialog");
  setModal(true);
  setFixedSize(520, 170);
  QFrame* body = rounded_body(this, "exit_body");
  setStyleSheet(body_rule("exit_body", c.BG2, c.RED, 2, 6) +
                QString("QPushButton#exit_yes { background-color: %3; color: %1; border: 1px solid %1;"
                        " border-radius: 4px; padding: 7px 22px; font-size: 13px; font-weight: bold; }"
                        "QPushButton#exit_yes:hover { background-color: %1; color: %2; }"
                        "QPushButton#exit_no { padding: 7px 18px; }")
                    .arg(c.RED, c.WHITE, c.DANGER_BG));
  auto* lay = new QVBoxLayout(body);
  lay->setContentsMargins(28, 22, 28, 22);
  lay->setSpacing(12);
  auto* title = dialog_text(tq(quit ? "quit_dialog_title" : "exit_dialog_title"), kit::TextStyle::Heading, Tone::White);
  // Side margins of 28 leave at most 464 of the 520 pixels, so 460 still fits.
  title->setMinimumWidth(460);
  auto* warning = dialog_text(tq("exit_dialog_warning"), kit::TextStyle::Small, Tone::Red);
  warning->setMinimumWidth(460);
  lay->addWidget(title);
  lay->addWidget(warning);
  auto* row = new QHBoxLayout;
  cancel_btn = dialog_button(DialogButton::Standard, tq("btn_cancel"));
  cancel_btn->setObjectName("exit_no");
  confirm_btn = kit::button(kit::ButtonKind::Plain, tq(quit ? "quit_confirm" : "exit_confirm"));
  confirm_btn->setObjectName("exit_yes");
  row->addWidget(cancel_btn);
  row->addStretch();
  row->addWidget(confirm_btn);
  lay->addLayout(row);
  connect(cancel_btn, &QPushButton::clicked, this, &QDialog::reject);
  connect(confirm_btn, &QPushButton::clicked, this, &QDialog::accept);
  // Centres on the parent's top-level window, since a child widget's own geometry is relative to
  // its parent. A window at x 100 and 1280 wide puts the dialog at 100 + (1280 - 520) / 2 = 480.
  // Without a parent the position isn't set here.
  if (parent) {
    const QRect r = parent->window()->geometry();
    move(r.x() + (r.width() - width()) / 2, r.y() + (r.height() - height()) / 2);
  }
}

// ---------------------------------------------------------------- recap

std::string recap_money_text(double money) { return fmt_money(money); }

// Formats the numbers first and puts them into translated sentences, separate from any widget.
// stage_color is passed on as the stage's own string, not as a line of text.
RecapLines recap_lines(const Player& player, const GameState& gs) {
  RecapLines r;
  const StageRow& stage = player.get_stage_data();
  r.year_week = t("recap_year_week", {{"year", gs.current_year()}, {"week", gs.current_week_in_year()}});
  r.stage = t("recap_stage", {{"stage", stage.name}});
  r.stage_color = stage.color;
  r.fans = t("recap_fans", {{"fans", fmt_count(player.total_fans())}});
  r.rep = t("recap_rep", {{"rep", fmt_reputation(player.reputation)}});
  r.money = t("fig_recap_money", {{"money", recap_money_text(player.money)}});
  r.gigs = t("recap_gigs", {{"gigs", static_cast<long long>(player.gigs_played)}});
  return r;
}

RecapDialog::RecapDialog(const Player& player, const GameState& gs, QWidget* parent) : QDialog(parent) {
  const Palette& c = colors();
  setWindowTitle(tq("welcome_back"));
  setModal(true);
  setFixedSize(420, 380);
  style_dialog(this, "recap_dialog", c.BG2, c.WHITE);
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(20, 20, 20, 20);
  lay->setSpacing(8);
  lay->addWidget(dialog_text(tq("welcome_back"), DialogStyle::Title, Tone::Orange));
  auto* name = dialog_text(qs(player.name), kit::TextStyle::Heading, QColor(qs(player.color)));
  name->setObjectName("recap_name");
  lay->addWidget(name);
  lay->addWidget(kit::separator(Tone::Orange));
  const RecapLines r = recap_lines(player, gs);
  // The pairs point into r, so r must outlive the loop below. The order here is the order on
  // screen, and the stage line alone takes its colour from the data.
  const std::pair<const std::string*, QString> lines[] = {
      {&r.year_week, c.GRAY3}, {&r.stage, qs(r.stage_color)}, {&r.fans, c.ORANGE},
      {&r.rep, c.CYAN},        {&r.money, c.YELLOW},          {&r.gigs, c.GREEN},
  };
  for (const auto& [text, color] : lines) {
    auto* l = dialog_text(qs(*text), kit::TextStyle::Text, QColor(color));
    l->setObjectName("recap_line");
    lay->addWidget(l);
  }
  lay->addStretch();
  continue_btn = dialog_button(DialogButton::Proceed, tq("btn_continue_play"), [this] { accept(); });
  lay->addWidget(continue_btn);
}

}  // namespace mv
