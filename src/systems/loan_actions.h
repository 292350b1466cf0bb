#pragma once
// What the finance page may do with loans: take one of the four kinds. Repayment is
// the weekly step's (systems/loans.h).
#include <string>

#include "systems/action_result.h"

namespace mv {

class GameState;
class Player;

// Whether apply_for_loan would grant that kind now. Refusals in this order: unknown
// kind ("loan_unknown"), three loans open ("loan_max_reached"), the same kind open
// ("loan_already_active"), stage too low ("loan_stage_needed"), reputation too low
// ("loan_rep_needed").
ActionResult can_apply_for_loan(const GameState& gs, const Player& player, const std::string& loan_id);
// Takes the loan when can_apply_for_loan allows it; nothing changes otherwise. On
// success ("loan_success") the amount is paid out and logged under the translated
// `fin_col_kredite` column (callers must not log it again).
ActionResult apply_for_loan(GameState& gs, Player& player, const std::string& loan_id);

}  // namespace mv
