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

  explicit PlayerCopy(Player& p) : self(&p), state(p), rt(p.rt) {
    for (const auto& t : p.tracks) tracks.emplace_back(t.get(), std::make_unique<Track>(*t));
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
