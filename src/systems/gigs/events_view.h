#pragma once
// What the events page shows, decided here: the money and stage line, the planned
// events with their weeks and cancellation fee, the last three played events with
// their verdict and profit, the support acts to choose from, and the formats the
// stage opens with their break-even for the act chosen at the moment.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/tone.h"
#include "data/own_event_records.h"
#include "systems/action_result.h"

namespace mv {

class GameState;
class Player;

// How many played events the page lists.
inline constexpr size_t EVENTS_SHOWN_PLAYED = 3;

// A format's figures with a support act (none: nullptr): the visitors needed to cover
// venue and act at the format's ticket price (the capacity at a free ticket), and the
// profit of a full house after both are paid.
struct EventBreakEven {
  int64_t attendance = 0;
  double profit = 0.0;
};
EventBreakEven event_break_even(const EventFormat& format, const SupportAct* act);

// A planned event's card. `index` is its place in the player's list, for the cancel
// action; `penalty` is what cancelling would take now (never more than the money held).
struct PlannedEventCard {
  size_t index = 0;
  std::string name;
  int week = 0;
  int weeks_left = 0;  // 0 once the play week has come
  int64_t break_even = 0;
  std::string line;  // week, weeks left and break-even
  double penalty = 0.0;
  ActionResult can_cancel;
};

// The card of the event at `index` of the player's list; none when there is no such
// event or it is not planned.
std::optional<PlannedEventCard> planned_event_card(const GameState& gs, const Player& player, size_t index);

// A played event's card: the verdict and the profit, GREEN above 0, else RED.
struct PlayedEventCard {
  std::string name;
  std::string result;
  std::string profit;
  Tone tone = Tone::Red;
};

// One entry of the support drop-down: `name` "" for none.
struct SupportChoice {
  std::string name;
  std::string label;
};

// A format the stage opens, with the support act chosen.
struct EventFormatCard {
  std::string id;
  std::string name;
  std::string cost_info;   // venue, ticket, capacity and risk (whole percent)
  std::string break_even;  // break-even visitors and a full house's profit
  EventBreakEven figures;
  ActionResult can_book;  // can_plan_event with the act: venue and act together
};

struct EventsView {
  std::string header;                     // money and stage
  std::vector<PlannedEventCard> planned;  // booking order
  std::vector<PlayedEventCard> played;    // the last played first, at most three
  std::vector<SupportChoice> support;     // none first, then the acts in table order
  std::vector<EventFormatCard> formats;   // open formats in table order
};

// The format cards for `support_act` ("" for none). The figures take the act's cost
// when the table knows the act (none otherwise); the booking verdict is
// can_plan_event's, which refuses an unknown act.
std::vector<EventFormatCard> event_format_cards(const GameState& gs, const Player& player,
                                                const std::string& support_act);

// The whole page for the act chosen. Reads only.
EventsView events_view(const GameState& gs, const Player& player, const std::string& support_act = "");

}  // namespace mv
