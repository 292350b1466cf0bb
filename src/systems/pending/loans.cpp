// Stand-in for loans until they are built: nobody has a loan.
#include "systems/loans.h"

namespace mv {

std::vector<EventNote> process_loans(Player&) { return {}; }
double get_total_debt(const Player&) { return 0.0; }
double get_weekly_loan_payments(const Player&) { return 0.0; }

}  // namespace mv
