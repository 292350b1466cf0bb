#pragma once
// What the week summary lists about the week that has just ended: the played
// gigs, what the frozen week plan did, the week's money with its net, the
// changes of the fan segments, the week's events and what each rival did. Built
// once after the weekly step; the summary dialog only lays it out.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/json_io.h"
#include "data/gig_records.h"
#include "data/transaction.h"
#include "systems/common/week_records.h"
#include "systems/week/week_end.h"

namespace mv {

class GameState;
class Player;

struct SummaryGig {
  std::string venue;   // "?" when the result names none
  std::string result;  // "GREAT", "OK", "BAD" ("OK" when missing)
  Tone tone = Tone::White;
  int64_t fans_gain = 0;
  int64_t fee = 0;
  std::string narrative;  // atmosphere and crowd sentences; empty when it could
                          // not be made
  int64_t hardcore_gain = 0;
};

struct SummaryPlanRow {
  std::string label;  // translated activity name
  int hours = 0;
  std::string effect;
  Tone tone = Tone::Gray2;
};

struct SummaryMoneyRow {
  std::string label;
  double amount = 0.0;  // absolute euros
  bool income = true;   // false: shown as a cost
};

struct SummaryFanRow {
  std::string label;
  Tone tone = Tone::White;
  int64_t change = 0;
  int64_t now = 0;
};

struct SummaryLine {
  std::string text;
  Tone tone = Tone::Gray3;
};

struct SummaryRival {
  std::string name;
  int stage = 0;
  int64_t fans = 0;
  double money = 0.0;
  std::vector<SummaryLine> lines;  // never empty: an idle rival has the idle line
};

struct WeekSummary {
  int week_in_year = 1;
  int year = 1;
  std::vector<SummaryGig> gigs;
  std::vector<SummaryPlanRow> plan;  // always six rows
  std::vector<SummaryMoneyRow> money;
  double net = 0.0;
  std::vector<SummaryFanRow> fans;  // empty when no segment changed
  bool churn_hint = false;          // burned out and a segment changed
  std::vector<SummaryLine> events;  // at most SUMMARY_EVENTS_MAX
  std::vector<SummaryRival> rivals;
};

inline constexpr size_t SUMMARY_EVENTS_MAX = 10;

// ---- the summary as its dialog shows it, every figure written out

struct SummaryGigView {
  std::string venue;
  std::string rating;  // the result in words
  Tone tone = Tone::White;
  std::string fans;       // the fans won
  std::string fee;        // the fee with its sign
  std::string narrative;  // empty when there is none
  std::string hardcore;   // the hardcore fans won; empty when none
};

struct SummaryPlanView {
  std::string label;
  std::string hours;  // "—" for an activity without hours
  bool idle = false;  // no hours in the plan
  std::string effect;
  Tone tone = Tone::Gray2;
};

struct SummaryMoneyView {
  std::string label;
  std::string amount;  // signed: a cost is negative
  Tone tone = Tone::Green;
};

struct SummaryFanView {
  std::string label;
  Tone tone = Tone::White;
  std::string change;  // signed, grouped
  Tone change_tone = Tone::Green;
  std::string now;  // the segment's fans after the week
};

struct SummaryRivalView {
  std::string name;
  std::string stage;
  std::string fans;
  std::string money;
  std::vector<SummaryLine> lines;
};

struct WeekSummaryView {
  int week_in_year = 1;
  int year = 1;
  std::string title;   // the window's title
  std::string header;  // the week and the year
  std::vector<SummaryGigView> gigs;
  std::vector<SummaryPlanView> plan;
  std::vector<SummaryMoneyView> money;
  std::string net;
  Tone net_tone = Tone::Green;
  std::vector<SummaryFanView> fans;
  bool churn_hint = false;
  std::string events_heading;
  std::vector<SummaryLine> events;
  std::vector<SummaryRivalView> rivals;
};

// The summary with every figure in the language's format: money and fee changes
// with their signs, the fan changes grouped and signed, a net of nothing without
// a sign; a gain is green and a loss red.
WeekSummaryView week_summary_view(const WeekSummary& summary);

// A signed whole number grouped as the language groups it, with "+" when positive
// ("+1,234", "-56").
std::string signed_grouped(int64_t n);

// The summary of the human's week. `result` is the human's result, `all` every
// player's; the week in the year and the year are those of the week that ended.
// Reads only, apart from the process-wide generator that picks the gig
// sentences.
WeekSummary build_week_summary(const GameState& gs, Player& human, const WeekResult& result, const WeekResults& all,
                               int week_in_year, int year);

// ---- pieces, exposed for tests

// One played gig as the summary shows it, from a stored gig result.
SummaryGig summary_gig(const GigResult& gig_result);
// The gig's two sentences: atmosphere by the capacity (below 200, below 600,
// else), crowd by the crowd score (0.75 or more, 0.45 or more, else), each one
// of two texts picked by the process-wide generator.
std::string gig_narrative(int64_t capacity, double crowd_score);
// The six plan rows from the frozen plan (the live plan when none), the burnout
// state and risk after the step and the contacts the player has met.
std::vector<SummaryPlanRow> plan_rows(const Player& player, int active_contacts);
// The week's movements summed into rows by what they were for (gigs, streaming,
// rent, ...; a category without a row of its own under its own name), income and
// costs apart; sums of 0 are left out.
std::vector<SummaryMoneyRow> money_rows(const std::vector<TransactionEntry>& moves);
struct WeekMoney {
  std::vector<SummaryMoneyRow> rows;
  double net = 0.0;
};
// The rows and the net of a week: the net is the change of money since `start_money`
// (a row "wsum_money_other" holds what no entry names, so the rows add up to it);
// without a start the net is the rows' sum.
WeekMoney week_money(const std::vector<TransactionEntry>& moves, std::optional<double> start_money, double money);
// The fan segments that changed since the snapshot; empty without a snapshot.
std::vector<SummaryFanRow> fan_rows(const Player& player);
// One rival's card from its result (an empty result when it has none).
SummaryRival rival_card(const Player& rival, const WeekResult* result);

}  // namespace mv
