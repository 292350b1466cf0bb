#pragma once
// Loans: up to three open loans, repaid in weekly instalments by the weekly step.
#include <string>
#include <vector>

#include "systems/weekly_step.h"

namespace mv {

class Player;

// Weekly repayments; each repayment is logged with category "Kredit".
std::vector<EventNote> process_loans(Player& player);
// Sum of `remaining` over the open loans; 0 without loans.
double get_total_debt(const Player& player);
// Sum of `weekly_payment` over the open loans as they stand; 0 without loans.
double get_weekly_loan_payments(const Player& player);

}  // namespace mv
