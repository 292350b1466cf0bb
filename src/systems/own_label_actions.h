#pragma once
// What the own-label page shows: the founding form with its three requirements, the
// managed label's tabs (badges, demo tapes with their indicators and signing sliders,
// artists, vinyl tiers and running pressings, campaigns). The actions themselves are
// in systems/own_label.h.
#include <array>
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
// The name a founding gives the label: the trimmed text cut to OWN_LABEL_NAME_MAX
// characters, "MEIN LABEL" when blank.
std::string own_label_name_for(const std::string& typed);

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

}  // namespace mv
