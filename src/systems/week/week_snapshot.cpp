#include "systems/week/week_snapshot.h"

#include <cstring>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "base/member_count.h"
#include "data/player.h"
#include "systems/game_state.h"
#include "systems/music/charts.h"
#include "systems/music/market.h"
#include "systems/rivals/rival.h"

namespace mv {

namespace {

// Copies a value into the memory of the copy made a week before; owned objects are
// copied deeply so the snapshot never shares state with the live game.
template <class T>
void copy_into(T& dst, const T& src) {
  dst = src;
}
template <class T, class Free>
void copy_into(std::unique_ptr<T, Free>& dst, const std::unique_ptr<T, Free>& src) {
  if (!src)
    dst.reset();
  else if (dst)
    *dst = *src;
  else
    dst = std::make_unique<T>(*src);
}

// Whether two values are the same to the bit: numbers compare by their bits (a -0.0
// is not a 0.0), so a copy kept because it compared the same is exact.
bool same(double a, double b) { return std::memcmp(&a, &b, sizeof(double)) == 0; }
bool same(const Json& a, const Json& b) {
  if (a.type() != b.type()) return false;
  if (a.is_number_float()) return same(a.get<double>(), b.get<double>());
  if (a.is_object()) {
    if (a.size() != b.size()) return false;
    for (auto x = a.begin(), y = b.begin(); x != a.end(); ++x, ++y)
      if (x.key() != y.key() || !same(x.value(), y.value())) return false;
    return true;
  }
  if (a.is_array()) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
      if (!same(a[i], b[i])) return false;
    return true;
  }
  return a == b;
}

// The members of a news entry, for the layout check below: it fails the build when a
// member is added without being compared here. Members are counted, not bytes: a
// member that fits in the padding after `week` leaves the size as it was.
struct NewsLayout {
  int week;
  std::string week_str, text, text_key;
  Json text_params;
  std::optional<std::string> player;
  std::string player_color, type;
};
static_assert(member_count<NewsEntry>() == member_count<NewsLayout>(),
              "a member added to NewsEntry must be compared here");
bool same(const NewsEntry& a, const NewsEntry& b) {
  return a.week == b.week && a.week_str == b.week_str && a.text == b.text && a.text_key == b.text_key &&
         a.player == b.player && a.player_color == b.player_color && a.type == b.type &&
         same(a.text_params, b.text_params);
}
// Brings last week's copy of a log, which grows at the back and loses its oldest
// entries at the front, up to `src`: where the live log's first entry stands in the
// copy is found, the entries both hold are checked to be the same, the older ones
// are dropped from the copy and only the new ones copied. Anything else is copied whole.
template <class Log>
void update_log(Log& dst, const Log& src) {
  if (!src.empty())
    for (size_t k = 0; k < dst.size(); ++k) {
      if (!same(dst[k], src[0])) continue;
      const size_t both = std::min(dst.size() - k, src.size());
      bool held = true;
      for (size_t i = 1; i < both && held; ++i) held = same(dst[k + i], src[i]);
      if (!held) continue;
      dst.erase(dst.begin() + static_cast<std::ptrdiff_t>(k + both), dst.end());
      dst.erase(dst.begin(), dst.begin() + static_cast<std::ptrdiff_t>(k));
      dst.insert(dst.end(), src.begin() + static_cast<std::ptrdiff_t>(both), src.end());
      return;
    }
  dst = src;
}
void copy_into(std::deque<NewsEntry>& dst, const std::deque<NewsEntry>& src) { update_log(dst, src); }

// A member of `src` lent out for the moment of a copy and always handed back, its
// elements keeping their addresses.
template <class Member>
struct LentOut {
  explicit LentOut(Member& m) : home(m), held(std::move(m)) {}
  LentOut(const LentOut&) = delete;
  LentOut& operator=(const LentOut&) = delete;
  ~LentOut() { home = std::move(held); }
  Member& home;
  Member held;
};

// Copies `src` into `dst` except the members `m...`, which keep what `dst` held.
template <class Whole, class... Member>
void assign_except(Whole& dst, Whole& src, Member Whole::*... m) {
  std::tuple<Member...> kept{std::move(dst.*m)...};
  {
    const std::tuple<LentOut<Member>...> lent(src.*m...);
    dst = src;
  }
  std::apply([&](auto&... k) { ((dst.*m = std::move(k)), ...); }, kept);
}

// Sets `dst` to `src`, assigning only the fields that differ. Most records of a
// library look as they did a week before (only the hype moves), so last week's
// copy is brought up to date at a fraction of a full copy: an unchanged text is
// compared, not copied, and an empty map of unknown keys is not made again.
// Numbers are compared by their bits, so the copy is exact (a -0.0 stays -0.0).
template <class T>
void update(T& dst, const T& src) {
  if (!(dst == src)) dst = src;
}
// A text: compared in place (most are short or empty and equal), copied when not.
inline __attribute__((always_inline)) void update(std::string& dst, const std::string& src) {
  if (dst.size() != src.size() || (!dst.empty() && std::memcmp(dst.data(), src.data(), dst.size()) != 0)) dst = src;
}
void update(double& dst, double src) {
  if (!same(dst, src)) dst = src;
}
void update(std::optional<double>& dst, const std::optional<double>& src) {
  if (dst.has_value() != src.has_value() || (dst && !same(*dst, *src))) dst = src;
}
void update(Json& dst, const Json& src) {
  const bool both_empty = dst.is_object() && src.is_object() && dst.empty() && src.empty();
  if (!both_empty) dst = src;
}

// The members of a record, for the layout check below: it fails the build when a
// member is added to LibraryEntry without being brought up to date here.
struct EntryLayout {
  std::string title, artist, label, year, style, key, genre;
  std::optional<double> bpm, energy, hype, price;
  std::string catno;
  std::optional<int64_t> have, want;
  std::string thumb, cover_b64, id;
  std::optional<int64_t> week_bought;
  std::optional<double> quality;
  std::string track_type, original_artist;
  std::optional<std::string> country;
  Json extra;
  uint32_t kept_text_keys;
  std::string _file_path;
  bool _has_local_cover;
  Track* _track_ref;
};
static_assert(member_count<LibraryEntry>() == member_count<EntryLayout>(),
              "a member added to LibraryEntry must be brought up to date by the week snapshot");

void update_entry(LibraryEntry& dst, const LibraryEntry& src) {
  update(dst.title, src.title);
  update(dst.artist, src.artist);
  update(dst.label, src.label);
  update(dst.year, src.year);
  update(dst.style, src.style);
  update(dst.key, src.key);
  update(dst.genre, src.genre);
  update(dst.bpm, src.bpm);
  update(dst.energy, src.energy);
  update(dst.hype, src.hype);
  update(dst.price, src.price);
  update(dst.catno, src.catno);
  update(dst.have, src.have);
  update(dst.want, src.want);
  update(dst.thumb, src.thumb);
  update(dst.cover_b64, src.cover_b64);
  update(dst.id, src.id);
  update(dst.week_bought, src.week_bought);
  update(dst.quality, src.quality);
  update(dst.track_type, src.track_type);
  update(dst.original_artist, src.original_artist);
  update(dst.country, src.country);
  update(dst.extra, src.extra);
  dst.kept_text_keys = src.kept_text_keys;
  update(dst._file_path, src._file_path);
  dst._has_local_cover = src._has_local_cover;
  dst._track_ref = src._track_ref;
}

// Brings last week's copy of a list up to `src`, record by record in place: a record
// keeps its place in the list, new ones come at the end, and where records moved
// (a rival's library reordered) they are simply assigned anew.
template <class Record, class Update>
void update_list(std::vector<Record>& dst, const std::vector<Record>& src, Update update_one) {
  if (dst.size() > src.size()) dst.erase(dst.begin() + static_cast<std::ptrdiff_t>(src.size()), dst.end());
  for (size_t i = 0; i < dst.size(); ++i) update_one(dst[i], src[i]);
  dst.insert(dst.end(), src.begin() + static_cast<std::ptrdiff_t>(dst.size()), src.end());
}

struct RemixLayout {
  std::string id, artist, label, track_name, style;
  double orig_bpm;
  int64_t fee;
  int streaming_pct, deadline, week_offered;
  double rep_bonus;
  std::string status;
  double quality;
  int64_t streams_earned;
  bool from_catalog;
  std::optional<std::string> grade, feedback;
  std::optional<int> week_completed;
  std::optional<bool> streaming_active;
  Json extra;
};
static_assert(member_count<RemixOffer>() == member_count<RemixLayout>(),
              "a member added to RemixOffer must be brought up to date by the week snapshot");

void update_remix(RemixOffer& dst, const RemixOffer& src) {
  update(dst.id, src.id);
  update(dst.artist, src.artist);
  update(dst.label, src.label);
  update(dst.track_name, src.track_name);
  update(dst.style, src.style);
  update(dst.orig_bpm, src.orig_bpm);
  dst.fee = src.fee;
  dst.streaming_pct = src.streaming_pct;
  dst.deadline = src.deadline;
  dst.week_offered = src.week_offered;
  update(dst.rep_bonus, src.rep_bonus);
  update(dst.status, src.status);
  update(dst.quality, src.quality);
  dst.streams_earned = src.streams_earned;
  dst.from_catalog = src.from_catalog;
  update(dst.grade, src.grade);
  update(dst.feedback, src.feedback);
  dst.week_completed = src.week_completed;
  dst.streaming_active = src.streaming_active;
  update(dst.extra, src.extra);
}

}  // namespace

// A player as the step found it: the saved state in one copy, the run-time
// fields, the tracks (copied, and remembered by address so that the objects keep
// their addresses) and the stored fan segments (private; put back through their
// setters). Player has no other members; the layout check below fails the build
// when one is added outside PlayerState without being handled here.
//
// Player is no aggregate, so its members cannot be counted as the records' above are.
// Its bytes are accounted for instead: the members below fill it to the last byte,
// and PlayerState leaves no room at its end for a member of Player to sit in, so any
// further member, even one byte, makes Player larger than they are.
namespace player_layout {
struct AfterState : PlayerState {
  char one_more;
};
constexpr size_t kMembers = sizeof(PlayerState) + sizeof(std::vector<std::unique_ptr<Track>>) +  // tracks
                            sizeof(Player::Runtime) +                                            // rt
                            3 * sizeof(std::optional<int64_t>);  // hardcore, regular, casual
}  // namespace player_layout
static_assert(sizeof(player_layout::AfterState) > sizeof(PlayerState) && sizeof(Player) == player_layout::kMembers,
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
    // The library, by far the largest part, and the remix commissions, which only
    // grow, are brought up to date from last week's copies; the plain copy of the
    // rest skips them.
    assign_except<PlayerState>(state, p, &PlayerState::music_library, &PlayerState::remix_offers,
                               &PlayerState::completed_remixes);
    update_list(state.music_library, p.music_library, update_entry);
    update_list(state.remix_offers, p.remix_offers, update_remix);
    update_list(state.completed_remixes, p.completed_remixes, update_remix);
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
