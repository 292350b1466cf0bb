#pragma once
// Record-label contracts of the player: the five labels, the clauses a contract
// may carry, the contract's weekly step, and the label page's actions (demo
// submission, signing an offer, delivering the album, leaving early).
//
// The contract record itself (`LabelContract`) and the demo record (`LabelDemo`)
// are in data/label_records.h; the player keeps them in `label_contract` and
// `label_demos`.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/label_records.h"
#include "systems/action_result.h"
#include "systems/week_records.h"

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
  std::string desc;      // display text
};
// The five labels, smallest first. Built on first use, in the language of that moment.
const std::vector<LabelRow>& LABEL_ROSTER();
// The roster row of that id, or none.
const LabelRow* find_label(const std::string& label_id);

// The seven clauses (display texts built on first use); the bad ones come first.
const std::vector<ContractClause>& CONTRACT_CLAUSES();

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

// One week of the contract for `stream_income`, the player's track income before the
// label's share. Recoups the advance from the label's share, enforces the social,
// tour and album clauses (reputation and money of the player) and ends the contract
// when its weeks are over. It never pays the income: the caller pays `player_share`.
LabelWeek tick_week(LabelContract& contract, Player& player, double stream_income);

// Delivers a due album of `tracks_count` tracks: (true, the bonus int(advance x 0.2 x
// min(1, tracks / 8))) the first time, else (false, 0). The bonus is returned, not paid.
std::pair<bool, int64_t> deliver_album(LabelContract& contract, int tracks_count);

// Ends the contract. When the advance is not yet recouped, 1.5 x the rest is taken
// from the player's money (logged under "Label"); returns what was taken.
double terminate_early(LabelContract& contract, Player& player);

// A fresh offer from a random label of tier at most min(4, max(1, stage + 1)).
LabelContract get_label_offer(const Player& player, const GameState& gs);

// The contract's week with no track income (its clauses only); [] without an active one.
std::vector<EventNote> process_contract(Player& player, LabelContract* contract, const GameState& gs);

// The player's contract (active or ended), or none.
LabelContract* get_label_contract(Player& player);
const LabelContract* get_label_contract(const Player& player);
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
// Multiplies the week's streams of a released track (already ticked, `earned` its
// income) by `mult`: the extra streams are counted on the track and paid at the same
// rate. Returns the week's income with them.
double scale_week_streams(Track& track, double earned, double mult);

// ---------------------------------------------------------------- week hook

// Pays the week's track income by the running contract (its player share), or whole
// without one, and runs the contract's week.
void pay_track_income_hook(WeekContext& c);

// ---------------------------------------------------------------- actions of the label page

// A demo of an unreleased own track (quality at least 0.15) to a label: takes the
// label's demo fee, appends a pending demo answered within one to three weeks.
ActionResult can_submit_label_demo(const GameState& gs, const Player& player, const std::string& label_id,
                                   const std::string& track_title);
ActionResult submit_label_demo(GameState& gs, Player& player, const std::string& label_id,
                               const std::string& track_title);

// Signs the offer of demo `index` (status "offer"): a new contract on the demo's
// terms, the advance paid into money, the demo "accepted". Refused while a contract runs.
ActionResult can_accept_label_offer(const GameState& gs, const Player& player, size_t index);
ActionResult accept_label_offer(GameState& gs, Player& player, size_t index);
// Declines an offer: the demo is "rejected" and that label takes no demo for 8 weeks.
ActionResult can_decline_label_offer(const GameState& gs, const Player& player, size_t index);
ActionResult decline_label_offer(GameState& gs, Player& player, size_t index);

// Hands in the album of the running contract with the player's released tracks; the
// bonus is paid.
ActionResult can_deliver_label_album(const GameState& gs, const Player& player);
ActionResult deliver_label_album(GameState& gs, Player& player);

// What leaving the running contract now would cost (0 when recouped or none).
double termination_penalty(const Player& player);
ActionResult can_terminate_label_contract(const GameState& gs, const Player& player);
ActionResult terminate_label_contract(GameState& gs, Player& player);

}  // namespace mv
