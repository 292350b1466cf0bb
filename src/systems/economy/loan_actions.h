#pragma once
// What the finance page may do with loans: take one of the four kinds, or repay an open
// loan in full. The weekly instalments are the weekly step's (systems/economy/loans.h).
#include <cstddef>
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

// Whether repay_loan would repay the open loan at `index` (the order of Player::loans)
// now: refused for a position without a loan ("loan_unknown") and when the money, to
// the cent, is short of what is still owed ("shop_no_money_repay"). A player with
// exactly 5,600.00 may repay the 5,600 owed on the bank loan; 1,079.99 does not repay
// 1,080.
ActionResult can_repay_loan(const GameState& gs, const Player& player, size_t index);
// Repays that loan in full when can_repay_loan allows it: takes what is still owed
// (interest included, so repaying early saves nothing), logs it as a negative "Kredit"
// entry and removes that one entry from the list, leaving any equal entry beside it.
// Nothing changes on a refusal. Success: "finanzen_loan_repaid".
ActionResult repay_loan(GameState& gs, Player& player, size_t index);

}  // namespace mv
