#pragma once
// The own-label mechanics beneath the own-label page's checked actions
// (systems/career/label/own_label_actions.h) and the label's weekly step: they change the label
// and the player without asking whether they may. For the core and its tests only;
// pages call the actions.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "systems/career/label/own_label.h"

namespace mv {

// The label's week: fixed cost, artists, reputation, demos, vinyl, campaigns. The
// notes hold exactly one finance marker for an active label; [] for an inactive one.
std::vector<EventNote> tick_week(OwnLabel& label, Player& player, int current_week);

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

// The weekly steps of the companions.
std::pair<std::vector<EventNote>, double> tick_week(SignedArtist& artist, const OwnLabel& label, int current_week);
std::pair<std::vector<EventNote>, double> tick_week(VinylRelease& vinyl, Player& player);
std::vector<EventNote> tick_week(MarketingCampaign& campaign, Player& player);

}  // namespace mv
