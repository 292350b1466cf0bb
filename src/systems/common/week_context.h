#pragma once
// What the hooks of one player's week share. A system that owns a weekly hook
// includes this header and writes the hook's body beside its own rules; the
// weekly step only keeps the order in which the hooks run.
#include <optional>
#include <string>
#include <vector>

#include "data/player.h"
#include "systems/common/week_records.h"

namespace mv {

class GameState;

struct WeekContext {
  WeekContext(GameState& g, Player& pl, WeekResult& res) : gs(g), p(pl), r(res) {}
  GameState& gs;
  Player& p;
  WeekResult& r;
  double gig_income = 0.0;      // the turn flow's gig fees of this player's week
  double booking_factor = 1.0;  // the market's fee factor of this week
  bool year_end = false;        // the last week of a year
  int stage_before = 0;         // the stage as the week began
  double track_income = 0.0;    // the released tracks' income of the week
  double rent_charged = 0.0;    // month end: what was charged
  double software_charged = 0.0;
  std::optional<FinanceHistoryEntry> history_entry;  // filed once the whole week has run

  const WeekPlan& plan() const { return p.active_plan(); }
  int networking_hours() const { return plan().networking; }
  void note(const std::string& text, const std::string& type) { r.events.emplace_back(text, type); }
  void add_notes(const std::vector<EventNote>& notes) { r.events.insert(r.events.end(), notes.begin(), notes.end()); }
};

}  // namespace mv
