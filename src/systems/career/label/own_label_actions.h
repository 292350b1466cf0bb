#pragma once
// What the own-label page shows and may do: the founding form with its three
// requirements, the managed label's tabs (badges, demo tapes with their indicators
// and signing sliders, artists, vinyl tiers and running pressings, campaigns), and the
// actions: found the label, sign or turn down the artists of demo tapes, release an
// own track under the label, order vinyl pressings and start marketing campaigns.
// Each `can_…` answers its action's rule without changing anything; the action asks
// it first and changes nothing on a refusal.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "data/label_records.h"
#include "systems/action_result.h"

namespace mv {

class GameState;
class Player;

// ---------------------------------------------------------------- founding form

struct FoundingRequirement {
  bool met = false;
  std::string text;  // "Stage 2+  (aktuell: Stage 1)" and the like
};
struct FoundingView {
  // In the order stage, released tracks, starting capital.
  std::array<FoundingRequirement, 3> requirements;
  std::vector<std::string> genres;  // every known genre, sorted
  std::string default_genre;        // "Techno" when listed, else the first
  ActionResult can_found;
};
FoundingView founding_view(const GameState& gs, const Player& player);

// ---------------------------------------------------------------- managed label

// " [n]" behind the demo-tapes and artists tabs while there are pending tapes or
// active artists, else "".
std::string own_label_demos_badge(const OwnLabel& label);
std::string own_label_artists_badge(const OwnLabel& label);

// One of a tape's four indicators (energy, groove, sound, potential).
struct DemoIndicator {
  double value = 0.0;  // may lie below 0
  int bar_pct = 0;     // the value held to 0-1, whole percent
  int label_pct = 0;   // the value as the nearest whole percent (may read below 0)
};
// The four indicators of a tape: energy is its visible hype, the others the visible
// hype moved by a draw of -0.1..0.1 (groove), -0.15..0.15 (sound), -0.05..0.2
// (potential), each at most 1. The draws come from a generator seeded by the tape
// itself, so the page shows the same values on every build and never moves the
// game's generator.
std::array<DemoIndicator, 4> demo_indicators(const DemoTape& tape);

// Where the signing dialog's sliders start: the advance at the artist's ask moved to
// the nearest slider step within the range, the cut at 50 %. What the artist asks is
// shown beside them.
struct SigningSliders {
  int64_t advance_start = 500;
  int cut_start_pct = 50;
  int64_t asked_advance = 0;
  int asked_cut_pct = 0;  // 1 - royalty_ask as the nearest whole percent
};
SigningSliders signing_sliders(const DemoTape& tape);
// What signing pays for the advance slider at `step` (one step is
// SIGNING_ADVANCE_STEP euros), held to the slider's range.
int64_t signing_advance_at_step(int step);
// The text beside the advance slider: the advance signing pays, never the ask.
std::string signing_advance_text(int64_t advance);
// The artist's ask: the advance they want and the label's share as a percentage.
std::string signing_ask_text(const SigningSliders& sliders);

struct DemoTapeView {
  size_t index = 0;  // place in the label's demo_tapes (for sign and reject)
  std::string artist;
  std::string genre;
  int bpm = 0;
  bool genre_match = false;
  int weeks_left = 0;  // until the tape lapses, never below 0
  std::array<DemoIndicator, 4> indicators;
  SigningSliders sliders;
  ActionResult can_reject;
};
// The pending tapes in list order.
std::vector<DemoTapeView> demo_tape_views(const GameState& gs, const Player& player);

struct ArtistView {
  std::string name;
  std::string genre;
  int releases = 0;
  int weeks_left = 0;  // of the contract, never below 0
  bool recouped = false;
  int64_t open = 0;  // advance not yet recouped, whole euros
};
// The active artists in list order.
std::vector<ArtistView> artist_views(const GameState& gs, const Player& player);

struct VinylTierView {
  std::string id;
  std::string name;
  int64_t cost = 0;
  int copies = 0;
  double rep_gain = 0.0;  // what a pressing adds to the label's reputation
  int weeks = 0;
};
std::vector<VinylTierView> vinyl_tier_views();

struct CampaignView {
  std::string id;
  std::string name;
  std::string desc;
  int64_t cost = 0;
  bool running = false;
  int weeks_left = 0;  // of a running campaign, never below 0
  ActionResult can_start;
};
std::vector<CampaignView> campaign_views(const GameState& gs, const Player& player);

// ---------------------------------------------------------------- actions

// Refusals: "own_label_exists", then the first of unmet_label_conditions (stage,
// released tracks, money).
ActionResult can_found_own_label(const GameState& gs, const Player& player);
// Pays FOUND_COST and founds the label; a blank name gives "MEIN LABEL", a long one
// is cut to OWN_LABEL_NAME_MAX characters, an empty genre gives "Techno".
ActionResult found_own_label(GameState& gs, Player& player, const std::string& name, const std::string& genre);

// Signs the artist of pending demo `demo_index` for the sliders' advance (whole euros)
// and label cut (percent): the advance is paid (logged as "Label"). Refusals:
// "own_label_none", "own_label_no_demo", "own_label_bad_terms" for terms off the
// sliders, "own_label_no_money" when the money does not reach the advance.
ActionResult can_sign_label_artist(const GameState& gs, const Player& player, size_t demo_index, int64_t advance,
                                   int cut_pct);
ActionResult sign_label_artist(GameState& gs, Player& player, size_t demo_index, int64_t advance, int cut_pct);
// Turns the pending demo down. Refusals: "own_label_none", "own_label_no_demo".
ActionResult can_reject_label_demo(const GameState& gs, const Player& player, size_t demo_index);
ActionResult reject_label_demo(GameState& gs, Player& player, size_t demo_index);

// Releases an unreleased own track under the label (the release itself runs as any
// release). Refusals: "own_label_none", "own_label_no_track", "prod_already_released".
ActionResult can_release_on_own_label(const GameState& gs, const Player& player, const std::string& track_title);
ActionResult release_on_own_label(GameState& gs, Player& player, const std::string& track_title);

// Orders a pressing of one of the player's released tracks and pays its cost (logged
// as "Vinyl"); the label's reputation gains what the pressing brings, once.
// Refusals: "own_label_none", "own_label_no_tier", "own_label_no_track",
// "own_label_no_money".
ActionResult can_press_label_vinyl(const GameState& gs, const Player& player, const std::string& tier_id,
                                   const std::string& track_title);
ActionResult press_label_vinyl(GameState& gs, Player& player, const std::string& tier_id,
                               const std::string& track_title);

// Starts a campaign and pays its cost (logged as "Marketing"); the same campaign does
// not run twice at once. Refusals: "own_label_none", "own_label_no_campaign",
// "own_label_campaign_running", "own_label_no_money".
ActionResult can_start_label_campaign(const GameState& gs, const Player& player, const std::string& campaign_id);
ActionResult start_label_campaign(GameState& gs, Player& player, const std::string& campaign_id);

}  // namespace mv
