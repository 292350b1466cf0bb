#pragma once
// The two decision dialogs of the week's end: the weekly decision (a dilemma with
// two or three options, applied through apply_dilemma_choice) and the residency
// fee negotiation (rules in systems/career/residency/negotiation.h, concluded through
// conclude_residency). show_dilemma_dialog and show_negotiation_dialog
// (dialogs/week_dialogs.h) run them through run_modal.
#include <QDialog>
#include <QFrame>
#include <QStringList>
#include <optional>

#include "base/json_io.h"
#include "base/tone.h"
#include "systems/career/residency/negotiation.h"
#include "systems/week/decisions.h"

class QLabel;
class QProgressBar;
class QPushButton;
class QSlider;

namespace mv {

class GameState;
class Player;
class TurnServices;

// The parts of an option's effect line, as the core names them (dilemma_effect_texts:
// each figure it changes, for `player` when given), shown side by side, parted by "|";
// none when the effect changes none of them.
QStringList dilemma_effect_parts(const Json& effect, const Player* player = nullptr);

// One option of the weekly decision: a framed box that chooses on a mouse press.
class DilemmaOptionBox : public QFrame {
  Q_OBJECT
 public:
  DilemmaOptionBox(const QString& label, const QStringList& effect_parts, const char* tone, QWidget* parent = nullptr);
 signals:
  void chosen();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
};

class DilemmaDialog : public QDialog {
  Q_OBJECT
 public:
  // `player`, when given, is the one who chooses: an effect on a track in progress is
  // named only when there is one.
  explicit DilemmaDialog(const WeeklyDecision& decision, QWidget* parent = nullptr, const Player* player = nullptr);
  // The option chosen, none when the dialog was closed without a choice.
  std::optional<size_t> choice() const { return choice_; }
  void choose(size_t index);
  std::vector<DilemmaOptionBox*> boxes;

 private:
  std::optional<size_t> choice_;
};

class NegotiationDialog : public QDialog {
  Q_OBJECT
 public:
  NegotiationDialog(TurnServices& services, GameState& gs, Player& player, const Json& club_data,
                    QWidget* parent = nullptr);

  const Negotiation& negotiation() const { return neg_; }
  // Whether a contract was signed.
  bool signed_contract() const { return signed_; }

  // The buttons' actions.
  void use_argument(Argument argument);
  void counter();
  void accept_offer();

  QLabel* operator_line = nullptr;
  QLabel* demand_line = nullptr;
  QLabel* result_line = nullptr;
  QProgressBar* mood_bar = nullptr;
  QSlider* slider = nullptr;
  QPushButton* arg_btns[3] = {nullptr, nullptr, nullptr};
  QPushButton* cancel_btn = nullptr;
  QPushButton* accept_btn = nullptr;
  QPushButton* counter_btn = nullptr;

 private:
  void conclude(int fee);
  void show_demand(int amount);
  void say(const QString& text, Tone tone);

  TurnServices& services_;
  GameState& gs_;
  Player& player_;
  Negotiation neg_;
  bool signed_ = false;
};

}  // namespace mv
