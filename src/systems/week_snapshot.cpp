#include "systems/week_snapshot.h"

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ai/rival.h"
#include "data/player.h"
#include "systems/charts.h"
#include "systems/game_state.h"
#include "systems/market.h"

namespace mv {

namespace {

// Copies a value; owned objects are copied deeply so the snapshot never shares
// state with the live game.
template <class T>
void copy_into(T& dst, const T& src) {
  dst = src;
}
template <class T>
void copy_into(std::unique_ptr<T>& dst, const std::unique_ptr<T>& src) {
  if (!src)
    dst.reset();
  else if (dst)
    *dst = *src;
  else
    dst = std::make_unique<T>(*src);
}
template <class T>
void copy_into(std::vector<std::unique_ptr<T>>& dst, const std::vector<std::unique_ptr<T>>& src) {
  dst.clear();
  for (const auto& p : src) dst.push_back(p ? std::make_unique<T>(*p) : nullptr);
}

}  // namespace

// Every field of Player except the tracks (kept apart so their objects keep their
// addresses), the stored fan segments (private; put back through their setters)
// and the finance history, which the step only appends to once every player's
// hooks have run. A field added to Player must be added here as well.
#define MV_PLAYER_FIELDS(X)                                                                                     \
  X(name) X(color) X(is_human) X(ai_profile) X(money) X(monthly_costs) X(total_earned) X(skill_djing)             \
  X(skill_production) X(skill_networking) X(skill_social) X(skill_business) X(reputation) X(fans_local)           \
  X(fans_social) X(fans_streaming) X(fans_festival) X(dj_equipment) X(prod_equipment) X(software)                 \
  X(has_technics) X(stage) X(gigs_played) X(gigs_this_month) X(best_venue) X(music_library) X(booking_offers)     \
  X(has_agent) X(agent_cut) X(press_mentions) X(pr_budget) X(burnout_risk) X(is_burned_out)                       \
  X(burnout_weeks_left) X(burnout_survived) X(stream_cut) X(stream_cut_weeks) X(booking_lock)                     \
  X(booking_lock_weeks) X(weeks_played) X(week_plan) X(locked_week_plan) X(prod_done_week) X(merch_unlocked)      \
  X(merch_income_weekly) X(merch_items) X(pending_remixes) X(skill_path) X(skill_tree_unlocked)                   \
  X(planned_events) X(endgame_achieved) X(blacklisted_venues) X(equipment_wear) X(fan_plateau_weeks_left)         \
  X(city_rep) X(distributor) X(current_city) X(home_city) X(city_history) X(is_traveling) X(travel_plan)          \
  X(second_homes) X(skill_points_earned) X(skill_points_spent) X(skill_point_log) X(weekly_income_bonus)          \
  X(endgame_track_quality) X(endgame_gig_fee_bonus) X(mixtapes) X(resident_applications) X(resident_contracts)    \
  X(remix_offers) X(active_remix) X(completed_remixes) X(booking_sets) X(current_set) X(network)                  \
  X(label_contract) X(label_demos) X(own_label) X(active_tour) X(loans) X(achievements)        \
  X(gig_history) X(venue_blacklist) X(career_path) X(bio) X(hometown) X(favorite_genre) X(rt)

struct PlayerCopy {
#define MV_DECLARE(f) std::decay_t<decltype(Player::f)> f;
  MV_PLAYER_FIELDS(MV_DECLARE)
#undef MV_DECLARE
  Player* self = nullptr;
  std::vector<std::pair<Track*, std::unique_ptr<Track>>> tracks;  // object and its copy
  int64_t hardcore = 0, regular = 0, casual = 0;

  explicit PlayerCopy(Player& p) : self(&p) {
#define MV_CAPTURE(f) copy_into(f, p.f);
    MV_PLAYER_FIELDS(MV_CAPTURE)
#undef MV_CAPTURE
    for (const auto& t : p.tracks) tracks.emplace_back(t.get(), std::make_unique<Track>(*t));
    hardcore = p.fans_hardcore();
    regular = p.fans_regular();
    casual = p.fans_casual();
  }

  void restore() {
    Player& p = *self;
#define MV_RESTORE(f) copy_into(p.f, f);
    MV_PLAYER_FIELDS(MV_RESTORE)
#undef MV_RESTORE
    // Tracks that still exist get their old values back in place; tracks made during
    // the failed week are dropped.
    std::vector<std::unique_ptr<Track>> current = std::move(p.tracks);
    p.tracks.clear();
    for (auto& [ptr, copy] : tracks) {
      std::unique_ptr<Track> obj;
      for (auto& c : current)
        if (c.get() == ptr) obj = std::move(c);
      if (obj)
        *obj = *copy;
      else
        obj = std::make_unique<Track>(*copy);
      p.tracks.push_back(std::move(obj));
    }
    // Segments: only a segment whose value differs is stored again.
    if (p.fans_hardcore() != hardcore) p.set_fans_hardcore(static_cast<double>(hardcore));
    if (p.fans_regular() != regular) p.set_fans_regular(static_cast<double>(regular));
    if (p.fans_casual() != casual) p.set_fans_casual(static_cast<double>(casual));
  }
};

// The game state's fields the step may change, each captured and put back the same
// way. The statistics list is only appended to and is handled apart.
#define MV_STATE_FIELDS(X)                                                                        \
  X(current_week) X(current_player_idx) X(phase) X(win_condition) X(difficulty) X(winner)         \
  X(news_feed) X(market) X(chart_system) X(_autosave_counter) X(_bankrupt_player)                \
  X(_bad_gig_count) X(_week_start_stage)

struct WeekSnapshot::Data {
#define MV_DECLARE(f) std::decay_t<decltype(GameState::f)> f;
  MV_STATE_FIELDS(MV_DECLARE)
#undef MV_DECLARE
  size_t stat_history_size = 0;
  std::vector<std::pair<AIPlayer*, AIPlayer>> controllers;
  std::vector<PlayerCopy> players;
};

WeekSnapshot::WeekSnapshot(GameState& gs) : gs_(gs), d_(std::make_unique<Data>()) {
  Data& d = *d_;
#define MV_CAPTURE(f) copy_into(d.f, gs.f);
  MV_STATE_FIELDS(MV_CAPTURE)
#undef MV_CAPTURE
  d.stat_history_size = gs.stat_history.size();
  for (auto& [name, ctrl] : gs.ai_controllers)
    if (ctrl) d.controllers.emplace_back(ctrl.get(), *ctrl);
  d.players.reserve(gs.players.size());
  for (auto& p : gs.players) d.players.emplace_back(*p);
}

WeekSnapshot::~WeekSnapshot() = default;

void WeekSnapshot::restore() {
  Data& d = *d_;
#define MV_RESTORE(f) copy_into(gs_.f, d.f);
  MV_STATE_FIELDS(MV_RESTORE)
#undef MV_RESTORE
  // Statistics are only appended, by the tail, which cannot fail (the autosave
  // swallows its own failures); should it ever, the list is cut back to its old length.
  if (gs_.stat_history.size() > d.stat_history_size) gs_.stat_history.resize(d.stat_history_size);
  for (auto& [ptr, copy] : d.controllers) *ptr = copy;
  for (auto& p : d.players) p.restore();
}

}  // namespace mv
