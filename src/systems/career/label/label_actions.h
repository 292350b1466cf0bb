#pragma once
// The label page's reads and actions: the four sections and their badges, the
// distributor subscription (subscribe, cancel), the demo section (offers, pending
// demos, the submission form with its label entries, past rejections), the running
// contract's figures, and the demo, offer, album and termination actions. Each
// `can_…` answers its action's rule without changing anything; the action asks it
// first and changes nothing on a refusal.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/tone.h"
#include "data/label_records.h"
#include "systems/action_result.h"

namespace mv {

class GameState;
class Player;
struct DistributorRow;

// ---------------------------------------------------------------- sections

inline constexpr const char* LABEL_SECTION_DISTRIBUTOR = "distributor";
inline constexpr const char* LABEL_SECTION_DEMO = "demo";
inline constexpr const char* LABEL_SECTION_CONTRACT = "contract";
inline constexpr const char* LABEL_SECTION_OWN_LABEL = "own_label";

// The section a build of the label page opens for a requested one: "own_label",
// "contract" and "demo" open themselves, anything else (none included) the distributor.
std::string label_section_for(const std::optional<std::string>& requested);

// Offers waiting for an answer (demos with status "offer").
int label_open_offers(const Player& player);
// The demo button's badge: " [n Angebot]" while offers wait, else "".
std::string label_demo_badge(const Player& player);
// The contract button's badge: " [aktiv]" while a contract runs, else "".
std::string label_contract_badge(const Player& player);

// The colour of a label's tier: 1 GREEN, 2 CYAN, 3 YELLOW, 4 ORANGE, 5 RED; a tier
// outside the table takes `outside` (GREEN on offer cards, CYAN in the contract view).
Tone label_tier_tone(int tier, Tone outside);
// The recoup progress's colour: GREEN when the advance is paid back, YELLOW above half
// of it, ORANGE below.
Tone recoup_tone(double recoup_share);

// ---------------------------------------------------------------- distributor

struct DistributorView {
  std::string id;
  std::string name;
  std::string desc;
  double monthly = 0.0;      // euros a month
  std::string monthly_text;  // the fee as every amount reads ("9,99€", "€9.99")
  int royalty_pct = 0;       // whole percentages, the fraction dropped
  int playlist_pct = 0;
  int hype_bonus_pct = 0;
  ActionResult can_subscribe;
};
struct DistributorSection {
  // The subscribed distributor when the catalog knows it; otherwise none, and the
  // rows open at the player's stage are offered (an unknown subscription stays).
  std::optional<DistributorView> active;
  std::vector<DistributorView> offers;  // catalog order, rows whose min_stage is reached
};
DistributorSection distributor_section(const GameState& gs, const Player& player);

// Subscribes to a distributor: the first month's fee is paid at once (logged as
// "Musik", "<name> Abo"); later months are the month-end step's. Refused with
// "label_distributor_unknown" for an id the catalog lacks, "label_distributor_locked"
// below the row's stage, "label_distributor_active" while another known
// subscription runs, "too_little_money" when the money does not reach the fee.
// Success: "msg_activated" with the name. The section's rows carry the same answer
// as `can_subscribe`.
ActionResult subscribe_distributor(GameState& gs, Player& player, const std::string& dist_id);
// Ends the subscription, with no refund: "distributor_cancelled" (YELLOW). Refused with
// "label_no_distributor" without one.
ActionResult can_cancel_distributor(const GameState& gs, const Player& player);
ActionResult cancel_distributor(GameState& gs, Player& player);

// Whether this distributor's fee was already paid this week (a subscription taken in
// the week); the month-end step does not charge it a second time.
bool distributor_paid_this_week(const Player& player, const DistributorRow& row);

// ---------------------------------------------------------------- demo section

struct LabelOfferView {
  size_t index = 0;        // the demo's place in label_demos (for accept/decline)
  std::string label_name;  // "?" for a label the roster lacks
  int tier = 1;
  Tone tier_tone = Tone::Green;
  std::string track_title;
  int64_t advance = 0;
  int player_pct = 40;  // the player's share of streaming income, whole percent
  int weeks = 52;
  ActionResult can_accept;
  ActionResult can_decline;
};
struct PendingDemoView {
  std::string label_name;
  std::string track_title;
  int weeks_left = 0;  // until the answer, never below 0
};
struct RejectedDemoView {
  std::string label_name;
  std::string track_title;
  std::optional<int> cooldown_week;  // set while the label still waits out a declined offer
};
// One entry of the form's label list.
struct DemoLabelChoice {
  enum class State { Available, Cooldown, Locked };
  std::string label_id;
  std::string name;
  int tier = 1;
  int64_t advance_min = 0, advance_max = 0;
  State state = State::Available;
  int cooldown_weeks = 0;  // weeks left (Cooldown)
  int needed_stage = 0;    // (Locked)
  // "COOLDOWN <name> (n Wo.)", "GESPERRT <name> (Stage n)" or "<name> Tier t Adv:min-max".
  std::string text;
};
struct DemoTrackChoice {
  std::string title;
  int quality_pct = 0;
  int hype_pct = 0;
};
struct DemoSection {
  std::vector<LabelOfferView> offers;
  std::vector<PendingDemoView> pending;
  std::vector<RejectedDemoView> rejections;  // the last five, list order
  std::vector<DemoTrackChoice> tracks;       // unreleased tracks, the player's order
  std::vector<DemoLabelChoice> labels;       // roster order
  int sent_this_week = 0;
  bool limit_reached = false;  // the form gives way to "label_demo_limit"
  bool any_available = false;  // whether any label takes a demo now (else the send button is refused)
};
DemoSection demo_section(const GameState& gs, const Player& player);
// Week until which the label takes no demo: the cooldown of the last rejected demo to
// it in list order, 0 without one.
int label_cooldown_until(const Player& player, const std::string& label_id);

// ---------------------------------------------------------------- contract section

struct ContractView {
  std::string label_name;
  int tier = 1;
  Tone tier_tone = Tone::Cyan;
  int player_pct = 0;  // whole percentages, the fraction dropped
  int label_pct = 0;
  int weeks_remaining = 0;
  int64_t advance = 0;
  double recouped = 0.0;
  double open = 0.0;          // the advance not yet recouped, at least 0
  double recoup_share = 1.0;  // 0-1; 1 when the advance is 0
  Tone recoup_tone = Tone::Green;
  std::vector<ContractClause> clauses;
  int64_t penalty = 0;  // what terminating costs now, whole euros
  // The album: weeks until its deadline (none when the label asks for none).
  std::optional<int> album_weeks_left;
  // A settled album: delivered (GREEN) or its deadline missed and fined (RED).
  bool album_settled = false;
  std::string album_status;
  Tone album_status_tone = Tone::Green;
  ActionResult can_deliver_album;
  ActionResult can_terminate;
};
// The running contract's figures; none without one.
std::optional<ContractView> contract_view(const GameState& gs, const Player& player);

// ---------------------------------------------------------------- actions

// A demo of an unreleased own track (quality at least 0.15) to a label: takes the
// label's demo fee, appends a pending demo answered within one to three weeks. At
// most DEMOS_PER_WEEK demos go out in a week, and a label of a tier whose stage
// (label_tier_stage) the player has not reached takes none; a refused demo costs
// nothing. Success: "label_demo_submitted_fee" (fee, weeks) or
// "label_demo_submitted_free" (weeks), the weeks until the answer. Refusals: "label_unknown", "label_demo_locked",
// "label_demo_limit", "label_demo_no_track", "label_demo_quality_low", "label_demo_cooldown", "label_demo_pending",
// "label_demo_no_money".
ActionResult can_submit_label_demo(const GameState& gs, const Player& player, const std::string& label_id,
                                   const std::string& track_title);
ActionResult submit_label_demo(GameState& gs, Player& player, const std::string& label_id,
                               const std::string& track_title);

// Signs the offer of demo `index` (status "offer"): a new contract on the demo's
// terms, the advance paid into money, the demo "accepted". Refusals: "label_no_offer",
// "label_contract_running".
ActionResult can_accept_label_offer(const GameState& gs, const Player& player, size_t index);
ActionResult accept_label_offer(GameState& gs, Player& player, size_t index);
// Declines an offer: the demo is "rejected" and that label takes no demo for 8 weeks
// (the notice in YELLOW).
// Refusal: "label_no_offer".
ActionResult can_decline_label_offer(const GameState& gs, const Player& player, size_t index);
ActionResult decline_label_offer(GameState& gs, Player& player, size_t index);

// Hands in the album of the running contract with the player's released tracks; the
// bonus is paid. Refusals: "label_no_contract", "label_album_not_due",
// "label_album_no_tracks".
ActionResult can_deliver_label_album(const GameState& gs, const Player& player);
ActionResult deliver_label_album(GameState& gs, Player& player);

// Leaves the running contract, paying termination_penalty (systems/career/label/label_contract.h);
// the notice in YELLOW.
// Refusals: "label_no_contract", "label_penalty_no_money" while the money does not
// reach the penalty.
ActionResult can_terminate_label_contract(const GameState& gs, const Player& player);
ActionResult terminate_label_contract(GameState& gs, Player& player);

}  // namespace mv
