#pragma once
// The player's own record label: founding it, the demo tapes the scene's artists
// send, signed artists and their streaming income, releases of the player's own
// tracks, vinyl pressings and marketing campaigns, the label's weekly step and the
// own-label page's actions.
//
// The records (`OwnLabel`, `DemoTape`, `SignedArtist`, `VinylRelease`,
// `MarketingCampaign`) are in data/label_records.h; the player keeps the label in
// `own_label`. The weekly steps here change money; the actions below pay the prices.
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

// ---------------------------------------------------------------- constants and tables

namespace own_label {
inline constexpr int64_t FOUND_COST = 25000;  // euros
inline constexpr int MIN_STAGE = 2;
inline constexpr int MIN_OWN_RELEASES = 5;
inline constexpr double MONTHLY_FIXED = 500.0;  // charged as a quarter each week
inline constexpr double WEEKLY_FIXED = MONTHLY_FIXED / 4;
}  // namespace own_label

struct DemoArtistRow {
  std::string name;
  std::string genre;
  std::pair<double, double> quality_range;
};
const std::vector<DemoArtistRow>& DEMO_ARTISTS();

struct VinylTier {
  std::string id;
  std::string name;
  int64_t cost = 0;
  int copies = 0;
  int fan_gain_base = 0;
  int rep_bonus = 0;
  int weeks = 0;
};
const std::vector<VinylTier>& VINYL_TIERS();
const VinylTier* find_vinyl_tier(const std::string& id);

struct CampaignRow {
  std::string id;
  std::string name;
  int64_t cost = 0;
  double stream_mult = 1.0;
  int fan_gain_week = 0;
  int fan_gain_event = 0;
  int rep_bonus = 0;
  int duration_weeks = 4;
  std::string desc;
};
const std::vector<CampaignRow>& DIGITAL_CAMPAIGNS();
const CampaignRow* find_campaign(const std::string& id);

// The eleven genres that count as one family when a demo is matched to the label.
const std::vector<std::string>& TECHNO_FAMILY();

// ---------------------------------------------------------------- founding

// Whether the player may found a label, and one reason (key and values) per unmet
// condition, in the order stage, released tracks, money.
std::pair<bool, std::vector<ActionResult>> can_found_label(const Player& player);

// A new active label of `player`, founded in `current_week`.
OwnLabel make_own_label(const std::string& name, const std::string& genre, const Player& player, int current_week);

// The player's own label, or none.
OwnLabel* get_own_label(Player& player);
const OwnLabel* get_own_label(const Player& player);

// ---------------------------------------------------------------- the label's operations

// The label's week: fixed cost, artists, reputation, demos, vinyl, campaigns. The
// notes hold exactly one finance marker for an active label; [] for an inactive one.
std::vector<EventNote> tick_week(OwnLabel& label, Player& player, int current_week);
// The stream factor of the label's campaigns: the highest of those that have run
// through a weekly step and still run (a campaign started this week counts from the
// next), 1.0 without one.
double own_label_stream_mult(const OwnLabel& label);

// Puts the track out under the label's name; the label's reputation grows with its quality.
void release_own_track(OwnLabel& label, Track& track);

// Signs the artist of `demo` for `advance` and `label_cut`; the demo becomes "signed".
SignedArtist sign_artist(OwnLabel& label, DemoTape& demo, int64_t advance, double label_cut, int current_week);
void reject_demo(DemoTape& demo);
// A pending demo lapses.
void expire(DemoTape& demo);

// A new pressing (none for an unknown tier); the label's reputation + half the tier's bonus.
std::optional<VinylRelease> press_vinyl(OwnLabel& label, const std::string& tier_id, const std::string& track_title,
                                        int current_week);
// A new campaign (none for an unknown id).
std::optional<MarketingCampaign> start_campaign(OwnLabel& label, const std::string& campaign_id, int current_week);

// A demo tape from that artist row, matched against the label's genre.
DemoTape make_demo_tape(const DemoArtistRow& row, const std::string& label_genre, int current_week);

// The weekly steps of the companions.
std::pair<std::vector<EventNote>, double> tick_week(SignedArtist& artist, const OwnLabel& label, int current_week);
std::pair<std::vector<EventNote>, double> tick_week(VinylRelease& vinyl, Player& player);
std::vector<EventNote> tick_week(MarketingCampaign& campaign, Player& player);

// ---------------------------------------------------------------- week hook

// Runs the label's week for a player whose label is active and files its finance marker.
void own_label_hook(WeekContext& c);

// ---------------------------------------------------------------- actions of the own-label page

// What signing the artist of `demo` at the label cut the page's slider shows costs:
// the cut held to own_label::SIGNING_CUT_MIN..SIGNING_CUT_MAX, and the advance the artist asks
// for it. The artist asks `advance_offer` at the cut it wants (1 - `royalty_ask`);
// each point of cut more for the label raises the advance by 2 %, each point less
// lowers it. The page shows these numbers and signing pays exactly them.
namespace own_label {
inline constexpr double SIGNING_CUT_MIN = 0.2;
inline constexpr double SIGNING_CUT_MAX = 0.8;
}  // namespace own_label
struct SigningTerms {
  int64_t advance = 0;
  double label_cut = 0.5;
};
SigningTerms artist_signing_terms(const DemoTape& demo, double label_cut);

ActionResult can_found_own_label(const GameState& gs, const Player& player);
// Pays own_label::FOUND_COST and founds the label; an empty name gives "MEIN LABEL", a long one
// is cut to 30 characters, an empty genre gives "Techno".
ActionResult found_own_label(GameState& gs, Player& player, const std::string& name, const std::string& genre);

ActionResult can_sign_label_artist(const GameState& gs, const Player& player, size_t demo_index, double label_cut);
ActionResult sign_label_artist(GameState& gs, Player& player, size_t demo_index, double label_cut);
ActionResult can_reject_label_demo(const GameState& gs, const Player& player, size_t demo_index);
ActionResult reject_label_demo(GameState& gs, Player& player, size_t demo_index);

// Releases an unreleased own track under the label (the release itself runs as any release).
ActionResult can_release_on_own_label(const GameState& gs, const Player& player, const std::string& track_title);
ActionResult release_on_own_label(GameState& gs, Player& player, const std::string& track_title);

// Orders a pressing of one of the player's released tracks and pays its cost.
ActionResult can_press_label_vinyl(const GameState& gs, const Player& player, const std::string& tier_id,
                                   const std::string& track_title);
ActionResult press_label_vinyl(GameState& gs, Player& player, const std::string& tier_id,
                               const std::string& track_title);

// Starts a campaign and pays its cost; the same campaign does not run twice at once.
ActionResult can_start_label_campaign(const GameState& gs, const Player& player, const std::string& campaign_id);
ActionResult start_label_campaign(GameState& gs, Player& player, const std::string& campaign_id);

}  // namespace mv
