#pragma once
// Loans: four fixed kinds gated by stage and reputation, at most three open at
// once and one of each kind, repaid in equal weekly instalments by the weekly
// step (even into debt).
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "base/json_io.h"
#include "data/finance_records.h"
#include "systems/action_result.h"
#include "systems/common/week_records.h"

namespace mv {

class Player;

// How many loans may be open at once.
inline constexpr size_t MAX_OPEN_LOANS = 3;

// A kind of loan as the finance page offers it.
struct LoanOption {
  std::string id;  // "klein", "mittel", "label", "investor"
  std::string name;
  double amount = 0;  // euros paid out
  double rate = 0;    // the sum to repay is amount * (1 + rate)
  int weeks = 0;      // number of weekly instalments
  int min_stage = 0;
  double min_rep = 0;
  std::string desc;

  double total_repay() const { return amount * (1 + rate); }
  double weekly_payment() const { return total_repay() / weeks; }
};
void to_json(Json& j, const LoanOption& o);

// LoanEntry (one open loan) lives in data/finance_records.h.

// The four kinds in table order, names and descriptions translated now.
std::vector<LoanOption> get_loan_options();

// The player's open loans in the order taken (the `loans` list, also saved as
// `active_loans`).
std::vector<LoanEntry> get_loans(const Player& player);
// A loan's name as the pages show it: a kind the game names in both languages in the
// language on show, else its saved name, else its kind's id, else "Kredit".
std::string loan_display_name(const LoanEntry& loan);
// Replaces the player's open loans.
void set_loans(Player& player, const std::vector<LoanEntry>& loans);

// Taking a loan is the finance page's action: systems/loan_actions.h.

// Weekly repayments; each repayment is logged with category "Kredit". Money below
// -2000 afterwards costs 3 reputation with a crisis note.
std::vector<EventNote> process_loans(Player& player);
// Sum of `remaining` over the open loans; 0 without loans.
double get_total_debt(const Player& player);
// Sum of `weekly_payment` over the open loans as they stand; 0 without loans.
double get_weekly_loan_payments(const Player& player);

}  // namespace mv
