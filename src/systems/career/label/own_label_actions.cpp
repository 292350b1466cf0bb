/*
 * Builds what the own-label page displays from the player's label and the week, without changing
 * either. The founding form pairs each requirement with the player's present figure, while the
 * tabs filter the label's lists down to pending tapes and active artists and mark which campaigns
 * are running. Demo tapes take the longest path: demo_tape_views keeps each tape's place in the
 * label's list and attaches its indicators and slider starts. Whether a button may act is taken
 * from the matching `can_…` rule, so page and action agree on refusals.
 */
#include "systems/career/label/own_label_actions.h"

#include <algorithm>
#include <cmath>

#include "base/format.h"
#include "base/lang.h"
#include "base/rng.h"
#include "base/text.h"
#include "data/player.h"
#include "data/stage_names.h"
#include "systems/career/label/own_label.h"
#include "systems/common/finance.h"
#include "systems/game_state.h"
#include "systems/music/catalog.h"

namespace mv {

namespace {

// Counts the released entries of the player's tracks; a null entry is skipped before its flag is
// read.
int released_tracks(const Player& p) {
  return static_cast<int>(
      std::count_if(p.tracks.begin(), p.tracks.end(), [](const auto& tr) { return tr && tr->released; }));
}

// The bar is held to 0-1 but the number is not, so -0.04 draws an empty bar beside the figure -4.
DemoIndicator indicator(double value) {
  DemoIndicator d;
  d.value = value;
  d.bar_pct = percent(std::clamp(value, 0.0, 1.0));
  d.label_pct = static_cast<int>(std::lround(value * 100.0));
  return d;
}

}  // namespace

// ---------------------------------------------------------------- founding form

FoundingView founding_view(const GameState& gs, const Player& player) {
  FoundingView v;
  const int released = released_tracks(player);
  v.requirements[0] = {
      player.stage >= MIN_STAGE,
      t("own_label_req_stage", {{"need", stage_display_name(MIN_STAGE)}, {"stage", stage_display_name(player.stage)}})};
  // The text carries the player's present count whether or not the requirement is met, so the row
  // reads sensibly in both states.
  v.requirements[1] = {released >= MIN_OWN_RELEASES, t("own_label_req_releases", {{"n", released}})};
  v.requirements[2] = {player.money >= static_cast<double>(FOUND_COST),
                       t("own_label_req_money", {{"money", fmt_money(player.money)}})};
  v.genres = get_all_genres();
  std::sort(v.genres.begin(), v.genres.end());
  // With no genres at all the default stays empty; founding turns an empty genre into "Techno"
  // itself.
  if (std::find(v.genres.begin(), v.genres.end(), "Techno") != v.genres.end())
    v.default_genre = "Techno";
  else if (!v.genres.empty())
    v.default_genre = v.genres.front();
  // Asked separately because the three rows say nothing about a label that already runs, which
  // also refuses founding.
  v.can_found = can_found_own_label(gs, player);
  return v;
}

// ---------------------------------------------------------------- managed label

std::string own_label_demos_badge(const OwnLabel& label) {
  // Tapes that are no longer pending can still be in the list, so its size would overstate the
  // badge.
  const auto n = std::count_if(label.demo_tapes.begin(), label.demo_tapes.end(),
                               [](const DemoTape& d) { return d.status == "pending"; });
  return n > 0 ? " [" + std::to_string(n) + "]" : std::string();
}

std::string own_label_artists_badge(const OwnLabel& label) {
  const auto n =
      std::count_if(label.artists.begin(), label.artists.end(), [](const SignedArtist& a) { return a.active; });
  return n > 0 ? " [" + std::to_string(n) + "]" : std::string();
}

std::array<DemoIndicator, 4> demo_indicators(const DemoTape& tape) {
  // The tape is known by its artist and the week it came; both stay as long as it does.
  LocalRng gen(fnv1a(tape.artist_name + "|" + std::to_string(tape.week_received)));
  const double hype = tape.visible_hype;
  // The three draws come from one seeded sequence, so reordering them or adding one in between
  // changes the values shown for existing tapes. Only the top is capped: hype 0.05 with a draw of
  // -0.1 gives a groove of -0.05.
  const double groove = std::min(1.0, hype + gen.uniform(-0.1, 0.1));
  const double sound = std::min(1.0, hype + gen.uniform(-0.15, 0.15));
  const double potential = std::min(1.0, hype + gen.uniform(-0.05, 0.2));
  return {indicator(hype), indicator(groove), indicator(sound), indicator(potential)};
}

SigningSliders signing_sliders(const DemoTape& tape) {
  SigningSliders s;
  s.asked_advance = tape.advance_offer;
  // royalty_ask is the artist's share as a fraction, so an ask of 0.45 leaves the label 55
  // percent.
  s.asked_cut_pct = static_cast<int>(std::lround((1.0 - tape.royalty_ask) * 100.0));
  // Adding half a step before the whole-number division rounds to the nearest step: 1700 gives 3
  // steps and starts at 1500, 1750 gives 4 and starts at 2000. A negative ask counts as 0, which
  // the clamp below lifts to 500.
  const int64_t steps = (std::max<int64_t>(0, tape.advance_offer) + SIGNING_ADVANCE_STEP / 2) / SIGNING_ADVANCE_STEP;
  s.advance_start = std::clamp(steps * SIGNING_ADVANCE_STEP, SIGNING_ADVANCE_MIN, SIGNING_ADVANCE_MAX);
  // The cut starts at the middle of its 30-70 range whatever the artist asks.
  s.cut_start_pct = 50;
  return s;
}

// Steps 0 and 1 both give 500, and from step 50 on the result stays at 25000.
int64_t signing_advance_at_step(int step) {
  return std::clamp(static_cast<int64_t>(step) * SIGNING_ADVANCE_STEP, SIGNING_ADVANCE_MIN, SIGNING_ADVANCE_MAX);
}

std::string signing_advance_text(int64_t advance) {
  return t("own_label_advance_value", {{"advance", fmt_money(static_cast<double>(advance))}});
}

std::string signing_ask_text(const SigningSliders& sliders) {
  return t("own_label_artist_asks", {{"advance", fmt_money(static_cast<double>(sliders.asked_advance))},
                                     {"pct", fmt_percent(sliders.asked_cut_pct / 100.0)}});
}

std::vector<DemoTapeView> demo_tape_views(const GameState& gs, const Player& player) {
  std::vector<DemoTapeView> out;
  const OwnLabel* label = get_own_label(player);
  if (!label) return out;
  for (size_t i = 0; i < label->demo_tapes.size(); ++i) {
    const DemoTape& d = label->demo_tapes[i];
    if (d.status != "pending") continue;
    DemoTapeView v;
    // The place in the whole list, not among the pending tapes: if tape 0 is already signed, the
    // first view carries index 1. Signing and rejecting look the tape up by this number.
    v.index = i;
    v.artist = d.artist_name;
    v.genre = d.artist_genre;
    v.bpm = d.bpm;
    v.genre_match = d.genre_match;
    v.weeks_left = std::max(0, d.expires_week - gs.current_week);
    v.indicators = demo_indicators(d);
    v.sliders = signing_sliders(d);
    v.can_reject = can_reject_label_demo(gs, player, i);
    out.push_back(std::move(v));
  }
  return out;
}

std::vector<ArtistView> artist_views(const GameState& gs, const Player& player) {
  std::vector<ArtistView> out;
  const OwnLabel* label = get_own_label(player);
  if (!label) return out;
  for (const SignedArtist& a : label->artists) {
    if (!a.active) continue;
    ArtistView v;
    v.name = a.name;
    v.genre = a.genre;
    v.releases = a.releases;
    v.weeks_left = std::max(0, a.end_week - gs.current_week);
    v.recouped = a.is_recouped();
    // With 5000 paid and 1200 recouped, 3800 is open; income beyond the advance shows 0 instead of
    // a negative rest.
    v.open = whole(std::max(0.0, static_cast<double>(a.advance_paid) - a.advance_recouped));
    out.push_back(std::move(v));
  }
  return out;
}

std::vector<VinylTierView> vinyl_tier_views() {
  std::vector<VinylTierView> out;
  // press_vinyl adds half the tier's bonus, and that is all a pressing brings.
  for (const VinylTier& row : VINYL_TIERS()) {
    const VinylRelease& tier = row.pressing;
    // The braces fill VinylTierView by position, so its fields must keep this order.
    out.push_back({tier.tier_id, tier.tier_name, tier.cost, tier.copies, tier.rep_bonus / 2.0, tier.duration});
  }
  return out;
}

std::vector<CampaignView> campaign_views(const GameState& gs, const Player& player) {
  std::vector<CampaignView> out;
  const OwnLabel* label = get_own_label(player);
  for (const CampaignRow& row : DIGITAL_CAMPAIGNS()) {
    CampaignView v;
    v.id = row.id();
    v.name = row.campaign.name;
    v.desc = row.desc;
    v.cost = row.campaign.cost;
    // Without a label the campaigns are still listed, none of them running.
    if (label)
      for (const MarketingCampaign& m : label->campaigns)
        if (m.active && m.campaign_id == row.id()) {
          v.running = true;
          v.weeks_left = std::max(0, m.duration - m.weeks_active);
        }
    v.can_start = can_start_label_campaign(gs, player, row.id());
    out.push_back(std::move(v));
  }
  return out;
}

}  // namespace mv
