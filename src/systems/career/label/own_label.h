#pragma once
// The player's own record label: founding it, the demo tapes the scene's artists
// send, signed artists and their streaming income, releases of the player's own
// tracks, vinyl pressings and marketing campaigns, the label's weekly step and the
// own-label page's reads (its actions are systems/career/label/own_label_actions.h).
//
// The records (`OwnLabel`, `DemoTape`, `SignedArtist`, `VinylRelease`,
// `MarketingCampaign`) are in data/label_records.h; the player keeps the label in
// `own_label`. The weekly step changes money; the actions pay the prices.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/label_records.h"
#include "systems/action_result.h"
#include "systems/common/week_records.h"

namespace mv {

class GameState;
class Player;
class Track;
struct WeekContext;

// ---------------------------------------------------------------- constants and tables

inline constexpr int64_t FOUND_COST = 25000;  // euros
inline constexpr int MIN_STAGE = 2;
inline constexpr int MIN_OWN_RELEASES = 5;
inline constexpr double MONTHLY_FIXED = 500.0;  // charged as a quarter each week
inline constexpr double WEEKLY_FIXED = MONTHLY_FIXED / 4;

struct DemoArtistRow {
  std::string name;
  std::string genre;
  std::pair<double, double> quality_range;
};
const std::vector<DemoArtistRow>& DEMO_ARTISTS();

// A pressing on offer: the pressing it orders (its tier's id and name, price, copies,
// fans, reputation and weeks), with no track, label or week yet.
struct VinylTier {
  VinylRelease pressing;
  const std::string& id() const { return pressing.tier_id; }
};
const std::vector<VinylTier>& VINYL_TIERS();
const VinylTier* find_vinyl_tier(const std::string& id);

// A campaign on offer: the campaign it starts, with no week yet, and its line on the
// page.
struct CampaignRow {
  MarketingCampaign campaign;
  std::string desc;
  const std::string& id() const { return campaign.campaign_id; }
};
const std::vector<CampaignRow>& DIGITAL_CAMPAIGNS();
const CampaignRow* find_campaign(const std::string& id);

// The eleven genres that count as one family when a demo is matched to the label.
const std::vector<std::string>& TECHNO_FAMILY();

// ---------------------------------------------------------------- founding

// The conditions of founding a label the player does not meet yet, one refusal (key
// and values) each, in the order stage, released tracks, money; empty when all are
// met. The page lists them all; can_found_own_label names the first.
std::vector<ActionResult> unmet_label_conditions(const Player& player);

// A new active label of `player`, founded in `current_week`.
OwnLabel make_own_label(const std::string& name, const std::string& genre, const Player& player, int current_week);

// The player's own label, or none.
OwnLabel* get_own_label(Player& player);
const OwnLabel* get_own_label(const Player& player);
// Whether the player runs an active label: the page then manages it, else it shows the
// founding form, and founding is refused only while one runs.
bool runs_own_label(const Player& player);

// ---------------------------------------------------------------- the label's figures

// The stream factor of the label's campaigns: the highest of those that have run
// through a weekly step and still run (a campaign started this week counts from the
// next), 1.0 without one.
double own_label_stream_mult(const OwnLabel& label);

// A demo tape from that artist row, matched against the label's genre.
DemoTape make_demo_tape(const DemoArtistRow& row, const std::string& label_genre, int current_week);

// ---------------------------------------------------------------- week hook

// Runs the label's week for a player whose label is active and files its finance marker.
void own_label_hook(WeekContext& c);

// ---------------------------------------------------------------- signing terms

// The own-label page's signing sliders: the advance runs from SIGNING_ADVANCE_MIN to
// SIGNING_ADVANCE_MAX in steps of SIGNING_ADVANCE_STEP, the label's cut from
// SIGNING_CUT_MIN_PCT to SIGNING_CUT_MAX_PCT percent. Signing pays exactly what they
// show; what the artist asked is not enforced.
inline constexpr int64_t SIGNING_ADVANCE_MIN = 500;
inline constexpr int64_t SIGNING_ADVANCE_MAX = 25000;
inline constexpr int64_t SIGNING_ADVANCE_STEP = 500;
inline constexpr int SIGNING_CUT_MIN_PCT = 30;
inline constexpr int SIGNING_CUT_MAX_PCT = 70;
// Whether the terms are positions of the two sliders.
bool signing_terms_valid(int64_t advance, int cut_pct);

// The longest name an own label may have, in characters.
inline constexpr size_t OWN_LABEL_NAME_MAX = 40;

// The own-label page's actions are in systems/career/label/own_label_actions.h; the mechanics
// beneath them are the core's own.

}  // namespace mv
