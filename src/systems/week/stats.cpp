/*
 * Closes a week: records each player's figures, moves the week counter on, autosaves at intervals
 * and checks whether the game is over. run_week_tail fixes that order, and the other steps depend
 * on it: the snapshot carries the week just played, while the autosave and the end check see the
 * counter already advanced. The file writing itself is supplied from outside through
 * set_autosave_writer, and without a writer no autosave is made. The autosave names can be read
 * back into their week number.
 */
#include "systems/week/stats.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <iostream>
#include <string_view>

#include "base/background_writes.h"
#include "base/text.h"
#include "data/player.h"
#include "data/saved_ranges.h"
#include "systems/game_state.h"

namespace mv {

void record_week(GameState& gs) {
  StatSnapshot snap;
  snap.week = gs.current_week;
  snap.year = gs.current_year();
  for (const auto& p : gs.players) {
    PlayerStats s;
    s.money = round_half_even(p->money, 2);
    s.fans = p->total_fans();
    s.rep = round_half_even(p->reputation, 1);
    s.streams = p->all_streams();
    s.gigs = p->gigs_played;
    s.stage = p->stage;
    s.tracks = static_cast<int64_t>(p->tracks.size());
    s.earned = round_half_even(p->total_earned, 2);
    snap.players.emplace_back(p->name, s);
  }
  gs.stat_history.push_back(std::move(snap));
  // Drops the oldest snapshots from the front, so the history holds at most STAT_HISTORY_MAX
  // weeks.
  if (gs.stat_history.size() > STAT_HISTORY_MAX)
    gs.stat_history.erase(gs.stat_history.begin(),
                          gs.stat_history.begin() + static_cast<long>(gs.stat_history.size() - STAT_HISTORY_MAX));
}

namespace {
AutosaveWriter& writer() {
  static AutosaveWriter w;
  return w;
}
}  // namespace

void set_autosave_writer(AutosaveWriter w) { writer() = std::move(w); }

namespace {
constexpr std::string_view AUTOSAVE_PREFIX = "AUTOSAVE_W";
}  // namespace

std::string autosave_name(int week) { return std::string(AUTOSAVE_PREFIX) + std::to_string(week); }

// Reads back what autosave_name wrote: "AUTOSAVE_W12" gives 12. A bare prefix, or anything but
// digits after it, gives nothing.
std::optional<int> autosave_week(const std::string& name) {
  if (name.size() <= AUTOSAVE_PREFIX.size() || name.compare(0, AUTOSAVE_PREFIX.size(), AUTOSAVE_PREFIX) != 0)
    return std::nullopt;
  const std::string digits = name.substr(AUTOSAVE_PREFIX.size());
  // Nine digits at most, so std::stoi cannot overflow an int or throw.
  if (digits.size() > 9 || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  return std::stoi(digits);
}

void write_autosave(GameState& gs) {
  // Nobody waits for an autosave: its file may reach the disk after the step.
  WritesBehind behind;
  try {
    // The counter has already moved on, so the name takes the week before it: the week just
    // played.
    if (writer()) writer()(gs, autosave_name(gs.current_week - 1));
  } catch (...) {
    // An autosave never interrupts the week.
  }
}

void run_week_tail(GameState& gs) {
  record_week(gs);
  // Counts weeks since the last autosave; every fourth one is due and starts the count again.
  gs._autosave_counter += 1;
  const bool autosave_due = gs._autosave_counter >= 4;
  if (autosave_due) gs._autosave_counter = 0;
  // The counter stops at the last week a game reaches (data/saved_ranges.h), which no
  // game plays to: a save holds no week beyond it.
  gs.current_week = std::min(gs.current_week + 1, LAST_WEEK);
  // Saved with the week counter already moved on: loading it resumes at the first
  // week not yet played.
  if (autosave_due) write_autosave(gs);
  check_game_end(gs);
}

// Ranks players when time runs out: reputation 80, 500000 fans and 20000 money score 8000 + 500 +
// 200 = 8700.
double time_score(const Player& p) {
  return p.reputation * 100 + static_cast<double>(p.total_fans()) * 0.001 + p.money * 0.01;
}

// "sandbox", "time" and unknown conditions fall through to false.
bool meets_win_condition(const GameState& gs, const Player& p) {
  const std::string& w = gs.win_condition;
  if (w == "headliner") return p.best_venue && *p.best_venue == "festival_main";
  if (w == "money") return p.money >= 500000;
  if (w == "reputation") return p.reputation >= 95;
  if (w == "producer")
    return std::any_of(p.tracks.begin(), p.tracks.end(), [](const auto& t) { return t && t->streams >= 1000000; });
  return false;
}

void declare_bankrupt(GameState& gs, Player& player) {
  gs.winner = nullptr;
  gs._bankrupt_player = player.name;
  gs.phase = "gameover";
}

// Players are checked in list order and the first one to meet an ending decides it. For each
// human, bankruptcy comes before any win, and it is the only ending in a sandbox game.
void check_game_end(GameState& gs) {
  for (const auto& p : gs.players) {
    if (p->is_human && p->money < BANKRUPTCY_LIMIT) {
      declare_bankrupt(gs, *p);
      return;
    }
    if (gs.win_condition == "sandbox") continue;
    if (gs.win_condition == "time") {
      if (gs.current_week > TIME_LIMIT_WEEKS) {
        // Humans and rivals are both ranked; on equal scores the earlier player in the list wins.
        Player* best = nullptr;
        for (const auto& q : gs.players)
          if (!best || time_score(*q) > time_score(*best)) best = q.get();
        gs.winner = best;
        gs.phase = "gameover";
        return;
      }
      continue;
    }
    if (meets_win_condition(gs, *p)) {
      gs.winner = p.get();
      gs.phase = "gameover";
      return;
    }
  }
}

// Picks the smallest step of the form 1, 2 or 5 times a power of ten that covers the span in at
// most 8 steps: 30 weeks give 5, 100 weeks give 20. A reversed range counts as span 0 and gives 1.
int week_axis_step(int first_week, int last_week) {
  // Subtracted in 64 bits, since the difference of two ints may not fit an int.
  const int64_t span = std::max<int64_t>(0, static_cast<int64_t>(last_week) - first_week);
  for (int64_t magnitude = 1;; magnitude *= 10)
    for (int64_t m : {1, 2, 5})
      if (span <= 8 * m * magnitude || m * magnitude >= 1000000000) return static_cast<int>(m * magnitude);
}

}  // namespace mv
