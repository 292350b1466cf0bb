/*
 * Holds two modal dialogs in which the user decides something that changes the player. The dilemma
 * dialog only records which option box was pressed; show_dilemma_dialog applies the effect after
 * it has closed. The negotiation dialog works the other way round: Negotiation keeps the mood, the
 * offers and the rules, the widgets show its answers, and conclude() signs the residency while the
 * dialog is still open. Both report the outcome through TurnServices, so the message and the top
 * bar follow the change.
 */
#include "dialogs/decision_dialogs.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QStyle>
#include <QVBoxLayout>
#include <cmath>

#include "base/format.h"
#include "base/text.h"
#include "data/player.h"
#include "dialogs/dialog_kit.h"
#include "dialogs/modal_runner.h"
#include "dialogs/week_dialogs.h"
#include "dialogs/week_look.h"
#include "systems/career/residency/residency.h"
#include "systems/career/residency/residency_actions.h"
#include "systems/common/finance.h"
#include "ui/qstr.h"
#include "ui_shell/styles.h"
#include "ui_shell/turn_services.h"
#include "ui_shell/widgets.h"

namespace mv {

namespace {

// Qt does not reapply style rules that select on a property when that property changes later.
// Taking the style off and putting it on again makes the new value count.
void repolish(QWidget* w) {
  w->style()->unpolish(w);
  w->style()->polish(w);
}

}  // namespace

QStringList dilemma_effect_parts(const Json& effect, const Player* player) {
  QStringList parts;
  for (const std::string& text : dilemma_effect_texts(effect, player)) parts << qs(text);
  return parts;
}

// ---------------------------------------------------------------- weekly decision

DilemmaOptionBox::DilemmaOptionBox(const QString& label, const QStringList& effect_parts, const char* tone,
                                   QWidget* parent)
    : QFrame(parent) {
  setObjectName("dilemma_option");
  // The tone name serves twice: as a property that style rules can select on, and as the title's
  // text colour, which falls back to white for a name that is not known.
  setProperty("dilemma_box", tone);
  setAttribute(Qt::WA_Hover, true);
  setCursor(Qt::PointingHandCursor);
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(14, 10, 14, 10);
  lay->setSpacing(4);
  auto* title = kit::text(label, kit::TextStyle::Section, tone_from_name(tone).value_or(Tone::White), kit::Wrap::Yes);
  title->setObjectName("dilemma_option_label");
  // Lets a press on the title pass through to the box, which is the widget that handles it. The
  // effect row below does the same, and there the setting covers its labels too.
  title->setAttribute(Qt::WA_TransparentForMouseEvents);
  lay->addWidget(title);
  if (!effect_parts.isEmpty()) {
    // One label per part, so each stays one text of the language tables.
    auto* eff = see_through(new QWidget);
    eff->setObjectName("dilemma_effect");
    eff->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* row = new QHBoxLayout(eff);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(sc(8));
    for (int i = 0; i < effect_parts.size(); ++i) {
      // The bar goes before each part except the first, so three parts get two bars.
      if (i > 0) row->addWidget(kit::text("|", kit::TextStyle::Small, Tone::Gray3));
      auto* part = kit::text(effect_parts[i], kit::TextStyle::Small, Tone::Gray3);
      part->setObjectName("dilemma_effect_part");
      row->addWidget(part);
    }
    row->addStretch();
    lay->addWidget(eff);
  }
}

// Any mouse button chooses, and already on the press. Accepting the event keeps it from travelling
// on to the dialog.
void DilemmaOptionBox::mousePressEvent(QMouseEvent* event) {
  event->accept();
  emit chosen();
}

DilemmaDialog::DilemmaDialog(const WeeklyDecision& decision, QWidget* parent, const Player* player) : QDialog(parent) {
  setObjectName("dilemma_dialog");
  setWindowTitle(tq("dilemma_title"));
  setModal(true);
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(20, 20, 20, 20);
  lay->setSpacing(10);
  lay->addWidget(kit::text(tq("dilemma_heading"), kit::TextStyle::Title, Tone::Yellow, kit::Wrap::Yes));
  lay->addWidget(kit::separator(Tone::Yellow));
  auto* text = kit::text(qs(decision.text), kit::TextStyle::Body, Tone::Gray3, kit::Wrap::Yes);
  text->setObjectName("dilemma_text");
  lay->addWidget(text);
  lay->addWidget(kit::separator());
  static const char* kTones[] = {"ORANGE", "CYAN", "RED"};
  // The three tones repeat, so a fourth option (i = 3) is orange again. An option without a label
  // is shown by its number counted from 1. The index is captured by value, since the loop variable
  // is gone by the time a box is pressed.
  for (size_t i = 0; i < decision.options.size(); ++i) {
    const DecisionOption& o = decision.options[i];
    const QString label =
        o.label.empty() ? tq("dilemma_option_n", {{"n", static_cast<unsigned long>(i + 1)}}) : qs(o.label);
    auto* box = new DilemmaOptionBox(label, dilemma_effect_parts(o.effect, player), kTones[i % 3]);
    connect(box, &DilemmaOptionBox::chosen, this, [this, i] { choose(i); });
    boxes.push_back(box);
    lay->addWidget(box);
  }
  lay->addStretch();
  // As tall as the question and its options: a short dilemma leaves no empty band.
  fit_to_content(this, 520);
}

void DilemmaDialog::choose(size_t index) {
  choice_ = index;
  accept();
}

std::optional<std::string> show_dilemma_dialog(QWidget* parent, TurnServices& services, GameState&, Player& player,
                                               const WeeklyDecision& decision) {
  DilemmaDialog dlg(decision, parent, &player);
  run_modal(dlg);
  // Without a choice, or with an index outside the options, nothing is applied and the caller gets
  // no label.
  if (!dlg.choice() || *dlg.choice() >= decision.options.size()) return std::nullopt;
  const DecisionOption& option = decision.options[*dlg.choice()];
  // The effect is applied before the top bar is refreshed, so the bar shows the player's new
  // values. An option with an empty label is reported and returned as "?".
  apply_dilemma_choice(player, option.effect);
  const std::string label = option.label.empty() ? "?" : option.label;
  services.set_msg(tq("decided", {{"label", label}}), Tone::Yellow);
  services.update_topbar();
  return label;
}

// ---------------------------------------------------------------- negotiation

namespace {

QPushButton* neg_button(const QString& text, const char* tone, const char* name) {
  auto* b = kit::button(kit::ButtonKind::Plain, text);
  b->setObjectName(name);
  b->setProperty("negbtn", tone);
  // Push buttons in a dialog are auto-default otherwise, and Enter could then press one of them
  // and sign or cancel by accident.
  b->setAutoDefault(false);
  return b;
}

// Turns an identifier into a caption, for example "very_strict" into "VERY STRICT".
QString personality_text(const std::string& p) {
  QString s = qs(p).toUpper();
  s.replace('_', ' ');
  return s;
}

}  // namespace

// The services, game state and player are kept as references and used by later clicks, so they
// must outlive the dialog. The terms are read once from the club's data and are afterwards reached
// through neg_.
NegotiationDialog::NegotiationDialog(TurnServices& services, GameState& gs, Player& player, const Json& club_data,
                                     QWidget* parent)
    : QDialog(parent), services_(services), gs_(gs), player_(player), neg_(negotiation_terms(club_data)) {
  const NegotiationTerms& t = neg_.terms();
  setObjectName("negotiation_dialog");
  setAttribute(Qt::WA_StyledBackground, true);
  setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
  setModal(true);
  setFixedSize(540, 480);
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(22, 18, 22, 18);
  lay->setSpacing(10);
  lay->addWidget(display_text("💰 " + tq("negotiation_title", {{"club", t.club_name}}), DialogStyle::FormHeading,
                              Tone::Green, kit::Wrap::Yes));
  lay->addWidget(kit::text(qs(t.club_name) + " · " + personality_text(t.personality), kit::TextStyle::Small,
                           Tone::Gray3, kit::Wrap::Yes));
  lay->addWidget(kit::separator(Tone::Green));
  operator_line = kit::text(tq("offer_coming"), kit::TextStyle::Body, Tone::White, kit::Wrap::Yes);
  operator_line->setObjectName("neg_operator");
  lay->addWidget(operator_line);
  lay->addWidget(kit::text(tq("operator_mood"), kit::TextStyle::Small, Tone::Gray3, kit::Wrap::Yes));
  mood_bar = new QProgressBar;
  mood_bar->setObjectName("neg_mood");
  mood_bar->setRange(0, 100);
  mood_bar->setValue(neg_.mood());
  mood_bar->setTextVisible(false);
  mood_bar->setFixedHeight(12);
  lay->addWidget(mood_bar);
  lay->addWidget(kit::separator());
  lay->addWidget(kit::text(tq("your_demand"), kit::TextStyle::Body, Tone::Gray3, kit::Wrap::Yes));
  slider = new QSlider(Qt::Horizontal);
  slider->setObjectName("neg_slider");
  // The upper end is never below the floor: with a floor of 300 and a top fee of 250 the slider
  // covers just 300 to 300. setValue() then clamps the opening demand into that range.
  slider->setRange(neg_.demand_floor(), std::max(neg_.demand_floor(), t.max_fee));
  slider->setValue(t.opening_demand);
  lay->addWidget(slider);
  demand_line = kit::text("", kit::TextStyle::Heading, Tone::Green, kit::Wrap::Yes);
  demand_line->setObjectName("neg_demand");
  lay->addWidget(demand_line);
  // The slider got its value before the connection below existed, so the first amount has to be
  // shown by hand.
  show_demand(slider->value());
  connect(slider, &QSlider::valueChanged, this, [this](int v) { show_demand(v); });

  auto* args = new QHBoxLayout;
  args->setSpacing(8);
  // The position of a caption becomes its Argument by a cast in the click handler, so this order
  // must match the order of that enum. A negative fan count is shown as 0.
  const QString captions[3] = {tq("neg_arg_rep", {{"rep", fmt_reputation(player.reputation)}}),
                               tq("fig_neg_arg_fans", {{"fans", fmt_fans(std::max<int64_t>(0, player.fans_social))}}),
                               tq("neg_arg_history")};
  for (int i = 0; i < 3; ++i) {
    auto* b = kit::button(kit::ButtonKind::Plain, captions[i]);
    b->setObjectName("neg_argument");
    b->setProperty("negarg", true);
    b->setAutoDefault(false);
    connect(b, &QPushButton::clicked, this, [this, i] { use_argument(static_cast<Argument>(i)); });
    arg_btns[i] = b;
    args->addWidget(b);
  }
  args->addStretch();
  lay->addLayout(args);

  result_line = kit::text("", kit::TextStyle::Label, Tone::Orange, kit::Wrap::Yes);
  result_line->setObjectName("neg_result");
  lay->addWidget(result_line);
  lay->addStretch();

  auto* row = new QHBoxLayout;
  cancel_btn = neg_button(tq("btn_cancel"), "RED", "neg_cancel");
  connect(cancel_btn, &QPushButton::clicked, this, &QDialog::reject);
  row->addWidget(cancel_btn);
  row->addStretch();
  accept_btn = neg_button(tq("btn_accept_short"), "GREEN", "neg_accept");
  // The button has two jobs: before signing it takes the offer on the table, and once conclude()
  // has set signed_ it only closes the dialog.
  connect(accept_btn, &QPushButton::clicked, this, [this] {
    if (signed_)
      accept();
    else
      accept_offer();
  });
  row->addWidget(accept_btn);
  counter_btn = neg_button(tq("counteroffer"), "CYAN", "neg_counter");
  connect(counter_btn, &QPushButton::clicked, this, &NegotiationDialog::counter);
  row->addWidget(counter_btn);
  lay->addLayout(row);
  center_over(this, parent);
}

void NegotiationDialog::show_demand(int amount) {
  demand_line->setText(tq("neg_demand_line", {{"amount", fmt_money(amount)}}));
}

void NegotiationDialog::say(const QString& text, Tone tone) {
  operator_line->setText(text);
  kit::set_text_look(operator_line, kit::TextStyle::Body, tone);
}

// When Negotiation does not take the argument, nothing changes on screen. When it does, the button
// is disabled so the same point cannot be made again, and the raised line quotes the button's own
// caption.
void NegotiationDialog::use_argument(Argument a) {
  if (!neg_.use_argument(a)) return;
  QPushButton* b = arg_btns[static_cast<int>(a)];
  b->setEnabled(false);
  mood_bar->setValue(neg_.mood());
  say(tq("negotiation_good_point", {{"name", ss(b->text())}}), Tone::Green);
}

void NegotiationDialog::counter() {
  const Negotiation::Answer a = neg_.counter(slider->value());
  // The mood is refreshed before the answer is looked at, so it is right for every outcome,
  // including those that return early.
  mood_bar->setValue(neg_.mood());
  switch (a.kind) {
    case CounterAnswer::Closed:
      return;
    // After a break-off only the cancel button still leads on. It gets a new caption and the
    // closing property, and needs repolish() for that property to show.
    case CounterAnswer::BrokeOff:
      result_line->setText(tq("negotiation_abort"));
      say(tq("negotiation_abort_detail"), Tone::Red);
      counter_btn->setEnabled(false);
      accept_btn->setEnabled(false);
      for (QPushButton* b : arg_btns) b->setEnabled(false);
      cancel_btn->setText(tq("negotiation_close_rejected"));
      cancel_btn->setProperty("closing", true);
      repolish(cancel_btn);
      return;
    case CounterAnswer::Agreed:
      say(tq("negotiation_ok_fair", {{"amount", fmt_money(a.amount)}}), Tone::Green);
      conclude(a.amount);
      return;
    // No further counteroffer is possible, but the final amount can still be accepted. The slider
    // stays where it was; the fee to sign comes from neg_.accept(), not from the slider.
    case CounterAnswer::Final:
      say(tq("negotiation_final", {{"amount", fmt_money(a.amount)}}), Tone::Orange);
      accept_btn->setEnabled(true);
      counter_btn->setEnabled(false);
      show_demand(a.amount);
      return;
    case CounterAnswer::TooMuch:
      say(tq("negotiation_too_much", {{"amount", fmt_money(a.amount)}}), Tone::Yellow);
      {
        // The operator's amount becomes the new lower end and the current value: after an answer
        // of 550 the slider starts at 550 and stands there. Signals are blocked because both calls
        // could report a change; show_demand() then updates the line once.
        const QSignalBlocker block(slider);
        slider->setMinimum(a.amount);
        slider->setValue(a.amount);
      }
      show_demand(a.amount);
      return;
  }
}

void NegotiationDialog::accept_offer() {
  // An empty result means there is nothing to accept, and the dialog stays as it is.
  if (const auto fee = neg_.accept()) conclude(*fee);
}

// Reached both from an agreed counteroffer and from accepting an offer. The residency is signed
// here and may be refused; then the reason is shown, signed_ stays false and neither offering nor
// accepting goes on.
void NegotiationDialog::conclude(int fee) {
  const ActionResult r = conclude_residency(gs_, player_, neg_.terms().club_id, fee);
  if (!r.ok) {
    result_line->setText("✕ " + qs(r.text()));
    kit::set_text_look(result_line, kit::TextStyle::Label, Tone::Red);
    counter_btn->setEnabled(false);
    accept_btn->setEnabled(false);
    services_.set_msg(qs(r.text()), Tone::Red);
    return;
  }
  // From here the change to the game has been made, so cancelling is switched off and the accept
  // button becomes the one that closes.
  signed_ = true;
  result_line->setText("✓ " + tq("negotiation_success", {{"club", neg_.terms().club_name}, {"fee", fmt_money(fee)}}));
  kit::set_text_look(result_line, kit::TextStyle::Section, Tone::Green);
  say(tq("negotiation_welcome"), Tone::Green);
  counter_btn->setEnabled(false);
  cancel_btn->setEnabled(false);
  for (QPushButton* b : arg_btns) b->setEnabled(false);
  slider->setEnabled(false);
  accept_btn->setEnabled(true);
  accept_btn->setText(tq("negotiation_close_accepted"));
  accept_btn->setProperty("closing", true);
  repolish(accept_btn);
  services_.set_msg(qs(r.text()), Tone::Green);
  services_.update_topbar();
}

// No result is read after the run, because conclude() has already stored a signed residency and
// reported it.
void show_negotiation_dialog(QWidget* parent, TurnServices& services, GameState& gs, Player& player,
                             const Json& club_data) {
  NegotiationDialog dlg(services, gs, player, club_data, parent);
  run_modal(dlg);
}

}  // namespace mv
