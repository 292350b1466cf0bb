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

// Copies a value into the memory of the copy made a week before; owned objects are
// copied deeply so the snapshot never shares state with the live game.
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

}  // namespace

// A player as the step found it: the saved state in one copy, the run-time
// fields, the tracks (copied, and remembered by address so that the objects keep
// their addresses) and the stored fan segments (private; put back through their
// setters). Player has no other members; the layout check below fails the build
// when one is added outside PlayerState without being handled here.
struct PlayerLayout : PlayerState {
  std::vector<std::unique_ptr<Track>> tracks;
  Player::Runtime rt;
  std::optional<int64_t> hardcore, regular, casual;
};
static_assert(sizeof(Player) == sizeof(PlayerLayout) && alignof(Player) == alignof(PlayerLayout),
              "a member added to Player outside PlayerState must be captured by the week snapshot");

struct PlayerCopy {
  Player* self = nullptr;
  PlayerState state;
  Player::Runtime rt;
  std::vector<std::pair<Track*, std::unique_ptr<Track>>> tracks;  // object and its copy
  int64_t hardcore = 0, regular = 0, casual = 0;

  PlayerCopy() = default;
  PlayerCopy(PlayerCopy&&) = default;
  PlayerCopy& operator=(PlayerCopy&&) = default;
  PlayerCopy(const PlayerCopy&) = delete;  // the copies of the tracks are owned
  PlayerCopy& operator=(const PlayerCopy&) = delete;

  // Copies the player into this copy's memory (what last week's copy left is reused).
  void take(Player& p) {
    self = &p;
    state = p;
    rt = p.rt;
    if (tracks.size() > p.tracks.size()) tracks.resize(p.tracks.size());
    for (size_t i = 0; i < p.tracks.size(); ++i) {
      if (i == tracks.size()) tracks.emplace_back(nullptr, nullptr);
      tracks[i].first = p.tracks[i].get();
      copy_into(tracks[i].second, p.tracks[i]);
    }
    hardcore = p.fans_hardcore();
    regular = p.fans_regular();
    casual = p.fans_casual();
  }

  void restore() {
    Player& p = *self;
    static_cast<PlayerState&>(p) = state;
    p.rt = rt;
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
// clang-format off
#define MV_STATE_FIELDS(X) \
  X(current_week) X(current_player_idx) X(phase) X(win_condition) X(difficulty) X(winner) \
  X(news_feed) X(market) X(chart_system) X(_autosave_counter) X(_bankrupt_player) \
  X(_bad_gig_count) X(_week_start_stage)
// clang-format on

struct WeekSnapshotStore {
#define MV_DECLARE(f) std::decay_t<decltype(GameState::f)> f;
  MV_STATE_FIELDS(MV_DECLARE)
#undef MV_DECLARE
  size_t stat_history_size = 0;
  std::vector<std::pair<AIPlayer*, AIPlayer>> controllers;
  size_t controller_count = 0;  // the entries of `controllers` taken this week
  std::vector<PlayerCopy> players;
};

void WeekSnapshotStoreFree::operator()(WeekSnapshotStore* store) const { delete store; }

WeekSnapshot::WeekSnapshot(GameState& gs) : gs_(gs), d_(std::move(gs._week_snapshot_store)) {
  if (!d_) d_.reset(new WeekSnapshotStore);
  WeekSnapshotStore& d = *d_;
#define MV_CAPTURE(f) copy_into(d.f, gs.f);
  MV_STATE_FIELDS(MV_CAPTURE)
#undef MV_CAPTURE
  d.stat_history_size = gs.stat_history.size();
  d.controller_count = 0;
  for (auto& [name, ctrl] : gs.ai_controllers) {
    if (!ctrl) continue;
    if (d.controller_count < d.controllers.size()) {
      d.controllers[d.controller_count].first = ctrl.get();
      d.controllers[d.controller_count].second = *ctrl;
    } else {
      d.controllers.emplace_back(ctrl.get(), *ctrl);
    }
    ++d.controller_count;
  }
  d.players.resize(gs.players.size());
  for (size_t i = 0; i < gs.players.size(); ++i) d.players[i].take(*gs.players[i]);
}

WeekSnapshot::~WeekSnapshot() { gs_._week_snapshot_store = std::move(d_); }

void WeekSnapshot::restore() {
  WeekSnapshotStore& d = *d_;
#define MV_RESTORE(f) copy_into(gs_.f, d.f);
  MV_STATE_FIELDS(MV_RESTORE)
#undef MV_RESTORE
  // Statistics are only appended, by the tail, which cannot fail (the autosave
  // swallows its own failures); should it ever, the list is cut back to its old length.
  if (gs_.stat_history.size() > d.stat_history_size) gs_.stat_history.resize(d.stat_history_size);
  for (size_t i = 0; i < d.controller_count; ++i) *d.controllers[i].first = d.controllers[i].second;
  for (auto& p : d.players) p.restore();
}

}  // namespace mv
