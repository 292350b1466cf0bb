#pragma once
// What the week being ended is expected to bring, as the end-of-week preview
// lists it before the player confirms: the gigs the gig phase will play, the
// week's money movements so far, the streaming, merch and residency income, the
// month-end costs, loan instalments, hotel, second homes, journeys and the
// distributor. A projection only: building it changes nothing of the game (no
// random draws, no counters), so the preview shows the same lines however often
// it is opened.
#include <string>
#include <vector>

#include "base/json_io.h"
#include "data/transaction.h"

namespace mv {

class GameState;
class Player;

// One line of the preview.
struct PreviewLine {
  std::string description;  // as shown: within PREVIEW_DESCRIPTION_MAX characters, "…" ending a cut one
  double amount = 0.0;      // signed euros: income above 0, a cost below 0
  TxCategory category = TxCategory::Other;  // the logged category, or the line's own
  // Already in the money: a movement logged this week.
  bool booked = false;
};

// The lines that add up: money + total_income - total_costs = expected_money. What the
// week has already moved stands apart in `booked`: it is in the money already.
struct FinancePreview {
  std::vector<PreviewLine> booked;  // logged this week, in log order
  double booked_total = 0.0;        // their signed sum
  std::vector<PreviewLine> income;  // still to come, amount > 0, in gathering order
  std::vector<PreviewLine> costs;   // still to come, amount < 0, in gathering order
  double total_income = 0.0;
  double total_costs = 0.0;     // the costs' absolute amounts summed
  double balance = 0.0;         // total_income - total_costs: what the money still changes by
  double money = 0.0;           // the money now
  double expected_money = 0.0;  // money + balance
  int week_in_year = 1;
  int year = 1;
};

inline constexpr size_t PREVIEW_DESCRIPTION_MAX = 30;

// The preview of the current player's week. The week's logged movements except
// category "Gig" (the gig lines stand for those) are the booked lines; the lines
// still to come are gathered in this order:
// due gigs (offer fee), released tracks' streaming estimate, each streaming remix's expected
// earnings, merch, the weekly income bonus, residencies, at a month end rent and software, loan
// instalments, hotel, second-home rents, journeys completed by the coming step,
// at a month end the distributor. Lines of amount 0 are dropped.
FinancePreview build_finance_preview(const GameState& gs, const Player& player);

}  // namespace mv
