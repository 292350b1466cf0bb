#pragma once
// The rules of the week's end that the window's turn flow shows but does not
// decide: the order of the gig result dialogs, what a no-show costs, the toasts
// of the rivals' week, when the burnout and crisis popups open, the season's
// icon, what the new-week dialog lists and which notifications follow it.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/tone.h"
#include "systems/common/week_records.h"
#include "systems/gigs/bookings.h"

namespace mv {

class GameState;
class Player;

// A notification: icon, translated text and colour.
struct ToastNote {
  std::string icon;
  std::string text;
  Tone tone = Tone::White;
};

// ---- gig phase

// The week's played gigs in the order their result dialogs open: ordinary gigs
// first, then probe gigs, each group in play order.
std::vector<GigResult> results_in_dialog_order(const std::vector<GigResult>& played);
// What a no-show cost: the penalty as a positive amount (0 for any other
// result).
int64_t no_show_penalty(const GigResult& result);
// The footer line of a no-show: `msg_no_show` with the venue and the penalty.
std::string no_show_message(const GigResult& result);

// ---- around the weekly step

// Fan segments just before the step ({hardcore, regular, casual, total}); the
// week summary shows the changes from it.
void remember_fans(Player& player);

// Whether the player collapsed in the step that just ran: burned out now and
// not when the week began. Decided by the player's state, not by the words of a
// note.
bool collapsed_this_week(bool burned_out_before, const Player& after);

// The crisis line: money below it after the step opens the crisis popup.
inline constexpr double CRISIS_MONEY_LINE = -500.0;
// Whether the crisis popup opens now: money below the line and not opened in
// `current_week` yet. When it opens, the week is noted on the player, so the
// popup opens at most once a week.
bool take_crisis_popup(Player& player, int current_week);

// The weeks of forced rest the burnout popup names: the weeks counted, 3 when the
// player has none counted.
int burnout_weeks_shown(const Player& player);

// The colour of a rival's toast by its type: "good" GREEN, "neutral" GRAY2, any
// other (and "bad", and none) YELLOW.
Tone rival_toast_tone(const std::string& type);
// The rivals' toasts of the week, rival by rival in player order: a stage-up
// first
// ("⚡", RED), then the rival's own notes ("⚠" when a note has no icon).
std::vector<ToastNote> rival_toasts(const GameState& gs, const WeekResults& results);

// The icon of the season of a week in the year: summer "☀️", winter "❄️",
// spring "🌱", autumn "🍂". Chosen by the season itself, whatever the language.
const char* season_icon(int week_in_year);

// ---- the new week

struct NewWeekView {
  std::vector<size_t> offers;               // indices of offers neither seen nor accepted
  std::optional<std::string> burnout_hint;  // a burnout risk of 65 or more
  bool shows() const { return !offers.empty() || burnout_hint.has_value(); }
};
inline constexpr int NEW_WEEK_BURNOUT_HINT = 65;
NewWeekView new_week_view(const Player& player);
// The new-week dialog's title: `week_header` with each "  ·  " shortened to " ·
// ".
std::string new_week_title(int week_in_year, int year);
// The line under an offer's venue: city, genre (when it names one) and "+" the
// fee.
std::string new_week_offer_line(const BookingOffer& offer);

inline constexpr int BURNOUT_TOAST_RISK = 70;
inline constexpr size_t MAX_WEEK_NOTIFICATIONS = 3;
// The notifications of the new week, at most three, in this order: remix
// requests due next week, this week (they lapse in this week's step) or missed, a critical burnout risk, unseen offers.
// Every offer is marked seen when the unseen-offers note is made (also when it
// is dropped).
std::vector<ToastNote> week_notifications(Player& player, int current_week);

}  // namespace mv
