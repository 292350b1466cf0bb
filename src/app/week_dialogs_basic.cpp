// Plain versions of the week's decision dialogs: no mini-game (a neutral
// crowd), the weekly decision as a list of its options, and no negotiation yet.
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <iostream>

#include "app/dialog_kit.h"
#include "app/modal_runner.h"
#include "app/qstr.h"
#include "app/styles.h"
#include "app/turn_services.h"
#include "app/week_dialogs.h"
#include "app/widgets.h"
#include "systems/bookings.h"
#include "systems/decisions.h"

namespace mv {

// Uses none of its arguments and returns at once, so a gig gets 0.0 without a window opening.
double run_gig_minigame(QWidget*, GameState&, Player&, const BookingOffer&) { return 0.0; }

// Builds one button per option, runs the dialog, and applies the chosen effect only after it has
// closed. Returns the chosen label, or nullopt when the dialog ended without a choice; in that
// case the player and the status line stay untouched.
std::optional<std::string> show_dilemma_dialog(QWidget* parent, TurnServices& services, GameState&, Player& player,
                                               const WeeklyDecision& decision) {
  const Palette& c = colors();
  QDialog dlg(parent);
  dlg.setWindowTitle(tq("dilemma_title"));
  dlg.setModal(true);
  dlg.setMinimumWidth(480);
  style_dialog(&dlg, "dilemma_dialog", c.BG2, c.WHITE);
  auto* lay = new QVBoxLayout(&dlg);
  lay->setContentsMargins(20, 20, 20, 20);
  lay->setSpacing(10);
  lay->addWidget(dlg_label(tq("dilemma_heading"), c.YELLOW, 16, true));
  lay->addWidget(make_sep(c.YELLOW));
  lay->addWidget(dlg_label(qs(decision.text), c.GRAY3, 12, false, true));
  lay->addWidget(make_sep());

  // Holds an index rather than a flag, so that option 0 differs from no choice.
  std::optional<size_t> chosen;
  for (size_t i = 0; i < decision.options.size(); ++i) {
    const std::string& label = decision.options[i].label;
    // An option without a label is numbered from 1: the first one, i = 0, shows n = 1.
    auto* btn =
        make_btn(label.empty() ? tq("dilemma_option_n", {{"n", static_cast<unsigned long>(i + 1)}}) : qs(label));
    btn->setObjectName("dilemma_option");
    // `i` is copied because the loop moves on, while `dlg` and `chosen` are locals held by
    // reference. This relies on run_modal returning only when the dialog is finished.
    QObject::connect(btn, &QPushButton::clicked, &dlg, [&dlg, &chosen, i] {
      chosen = i;
      dlg.accept();
    });
    lay->addWidget(btn);
  }
  run_modal(dlg);
  if (!chosen) return std::nullopt;

  const DecisionOption& option = decision.options[*chosen];
  // The effect is applied before update_topbar() so that the refresh can see the changed player.
  apply_dilemma_choice(player, option.effect);
  // The message and the return value use "?" for an empty label, not the numbered text of the
  // button.
  const std::string label = option.label.empty() ? "?" : option.label;
  services.set_msg(tq("decided", {{"label", label}}), c.YELLOW);
  services.update_topbar();
  return label;
}

// Opens no dialog and leaves the game state alone; it writes one console line with the club's
// name, passing "?" as the fallback.
void show_negotiation_dialog(QWidget*, TurnServices&, GameState&, Player&, const Json& club_data) {
  std::cout << "[Resident] Verhandlung mit " << jstr(club_data, "club_name", "?") << " folgt noch" << std::endl;
}

}  // namespace mv
