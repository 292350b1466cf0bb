#pragma once
// What the tour page shows, decided here: the templates the player may book (open by
// the player's stage, with the refusal that greys a booking), and the running tour
// with one line per stop in its stop order and the line's tone.
#include <optional>
#include <string>
#include <vector>

#include "base/tone.h"
#include "systems/action_result.h"

namespace mv {

class GameState;
class Player;

// One template as the page offers it, in table order.
struct TourOffer {
  std::string id;
  std::string name;    // translated
  int slot_count = 0;  // "slots" is a Qt keyword in code
  int weeks = 0;       // the template's duration
  int min_stage = 0;
  std::string bonus;      // the fan bonus with one decimal, in the display language
  bool open = false;      // the player's stage reaches the template's minimum
  ActionResult can_book;  // can_book_tour now
};
// The five templates: stage 0 opens the weekend tour alone, stage 4 all five.
std::vector<TourOffer> tour_offers(const GameState& gs, const Player& player);

// A stop's line: a played stop with its result, fee, fans and travel ("great" GREEN,
// "ok" YELLOW, any other RED; "?" when it has no result), a stop ahead with its week
// and fee in GRAY3.
struct TourStopLine {
  std::string text;
  Tone tone = Tone::Gray3;
  bool played = false;
};
// The running tour: its name, the stops played of all, the totals, the end week and
// the bar's range (0 to at least 1, so a tour without stops shows an empty bar).
struct RunningTourView {
  std::string name;
  std::string stats;  // played of all stops, earned, costs and the end week
  int done = 0;
  int total = 0;
  int bar_max = 1;
  std::vector<TourStopLine> stops;
};
// The player's tour while it runs; none without one or after it ended.
std::optional<RunningTourView> running_tour_view(const Player& player);

}  // namespace mv
