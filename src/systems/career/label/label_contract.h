#pragma once
// Record-label contracts of the player: the five labels, the clauses a contract
// may carry, the contract's weekly step, and what the label page reads. The page's
// actions (demo submission, signing an offer, delivering the album, leaving early)
// are systems/label_actions.h.
//
// The contract record itself (`LabelContract`) and the demo record (`LabelDemo`)
// are in data/label_records.h; the player keeps them in `label_contract` and
// `label_demos`.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/finance_records.h"
#include "data/label_records.h"
#include "systems/action_result.h"
#include "systems/common/career_reads.h"
#include "systems/common/week_records.h"

namespace mv {

class GameState;
class Player;
class Track;
struct WeekContext;

// ---------------------------------------------------------------- tables

struct LabelRow {
  std::string id;
  std::string name;
  int tier = 1;
  int64_t advance_min = 0;  // the advance bounds, whole euros
  int64_t advance_max = 0;
  double royalty_cut = 0.6;  // the label's share of the track income
  double royalty_player = 0.4;
  int album_weeks = 0;  // 0: no album asked for
  int req_stage = 0;
  int64_t demo_fee = 0;  // euros the label page charges for a demo
  TableText desc;        // looked up when shown
};
// The five labels, smallest first; the descriptions are looked up when shown.
const std::vector<LabelRow>& LABEL_ROSTER();
// The roster row of that id, or none.
const LabelRow* find_label(const std::string& label_id);

// The seven clauses in the language of the moment; the bad ones come first.
std::vector<ContractClause> CONTRACT_CLAUSES();
// A clause's text in the current language; a clause the table does not know keeps the
// text it was drawn with.
std::string clause_text(const ContractClause& clause);

// ---------------------------------------------------------------- the contract

// What one week of a contract gives back.
struct LabelWeek {
  std::vector<EventNote> events;
  double label_cut = 0.0;     // the label's part of the week's track income
  double player_share = 0.0;  // what the player is paid of it
  double gig_cut = 0.0;       // 0.15 with the 360° clause
  double press_bonus = 0.0;   // 0.4 with the promotion clause
  double stream_mult = 1.0;   // 1.5 with the global distribution clause
};

// A new active contract with `label_id` (the first roster row's name and tier for an
// unknown id, which is kept), signed in `current_week`: 26-78 weeks, an advance drawn
// within the label's bounds, the album deadline when the label asks for one, and one
// or two bad clauses plus at most one good one.
LabelContract make_label_contract(const std::string& label_id, const std::string& player_name, int current_week);

// A fresh offer from a random label of tier at most min(4, max(1, stage + 1)).
LabelContract get_label_offer(const Player& player, const GameState& gs);

// The fine for a missed album: 30 % of the advance in whole cents, the amount taken,
// logged and named alike.
double album_fine(const LabelContract& contract);

// Where a contract's album stands. A missed deadline settles the album as a delivery
// does (the fine comes once), and the label asks for it no more: its deadline is
// cleared, so the saved contract keeps the keys it always had.
// A contract of an earlier version settled a missed album with its deadline kept, just
// as a delivery leaves it; such a contract reads as missed when the owner's finance
// record (`record`, their finance_history) shows the fine paid in the week the
// deadline was reached, else as delivered.
enum class AlbumState {
  NotAsked,   // no album in this contract
  Due,        // the deadline is ahead or just passed, not yet fined
  Delivered,  // handed in
  Missed,     // the deadline passed without it and the fine was taken
};
AlbumState album_state(const LabelContract& contract, const std::vector<FinanceHistoryEntry>& record = {});

// The player's contract when it is running, or none.
const LabelContract* active_label_contract(const Player& player);

// ---------------------------------------------------------------- what the clauses promise

// Factor on the streams of the player's released tracks this week: the global
// distribution clause of a running contract and the own label's running campaigns.
double track_stream_mult(const Player& player);
// The chance of the extra press draw that lifts a weekly article chance `base` by
// the promotion clause's 40 %: 0.4 x base / (1 - base) (1 when that is reached).
double promo_press_extra_chance(double base);
// The weekly chance of a press article for this reputation.
double press_article_chance(double reputation);
// Whether the press gets a second look this week: only with a running contract's
// promotion clause, at promo_press_extra_chance of the player's article chance.
bool promo_press_draw(const Player& player);

// ---------------------------------------------------------------- week hook

// Pays the week's track income by the running contract (its player share), or whole
// without one, and runs the contract's week.
void pay_track_income_hook(WeekContext& c);

// ---------------------------------------------------------------- what the label page shows

// What leaving the running contract now would cost, in whole euros: int(1.5 x the
// advance not yet recouped); 0 when recouped or without a running contract.
int64_t termination_penalty(const Player& player);

// The label page's actions are in systems/label_actions.h.

// Demos a player may send in one week.
inline constexpr int DEMOS_PER_WEEK = 2;
// Demos the player sent in the current week.
int demos_sent_this_week(const GameState& gs, const Player& player);
// The stage a label of this tier takes demos from: tiers 1 and 2 from stage 0, tier
// 3 from 1, tier 4 from 2, tier 5 from 3; any other tier from 0.
int label_tier_stage(int tier);

}  // namespace mv
