#pragma once
// Remix commissions and streaming: artists and labels commission the player to
// remix one of their tracks; the player accepts one commission at a time, hands
// it in from the remix page and is graded and paid at once; finished remixes
// earn streaming money every week, fading with age.
//
// Every change the remix page makes goes through the actions of
// systems/music/remix_actions.h (each with a `can_…` twin that answers the same rule
// without changing anything). The weekly
// streaming is drawn and paid only by the weekly step's streaming hook;
// anything that merely shows an expected figure (the finance preview) uses
// expected_track_income (systems/economy/track_income.h) for the released tracks
// and expected_remix_streaming for each finished remix, which draw nothing and
// change nothing.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/json_io.h"
#include "data/remix_offer.h"
#include "systems/action_result.h"
#include "systems/common/streaming_line.h"

namespace mv {

class GameState;
class Player;
struct WeekContext;

struct StreamingWeek {
  int64_t streams = 0;
  double earned = 0.0;
  std::vector<StreamingLine> lines;  // tracks first, then remixes
};

// The choices the remix page hands in with a remix.
struct RemixDecisions {
  std::optional<RemixOffer> offer;    // none: style "techno", tempo 128
  std::string struktur = "original";  // "original" or "kreativ"
  std::string bpm = "behalten";       // "behalten" (keep the tempo) or "anpassen" (club tempo)
  std::string element = "synths";     // "vocals", "synths", "drums" or "bass"
  std::string zeit = "normal";        // effort: "schnell", "normal" or "viel"
  double minigame_score = 0.0;        // the waveform mini-game's score
  double minigame_max = 100.0;        // its highest possible score
};

// A grade of a handed-in remix by its quality.
struct RemixGrade {
  const char* letter;        // "S", "A", "B", "C" or "D"
  double fee_share;          // share of the fee paid
  double rep_factor;         // factor on the commission's reputation reward
  const char* feedback_key;  // translation key of the client's feedback
};
RemixGrade remix_grade(int quality);

// ---- the commissions

// Gives commissions that lack an id one of their own, so every commission can be
// named by the actions below. Called by the weekly step and the remix page.
void init_remix_system(Player& player);

// A new remix commission for the player (not yet stored), status "open". Its id
// is unique among the player's commissions.
RemixOffer generate_remix_offer(Player& player, int current_week);

// The commission of a remix request from the random events (not yet stored): the
// requester is the label, the request's catalog track (if any) the track, and
// its fee and deadline are the request's. Its id is unique among the player's
// commissions.
RemixOffer remix_offer_for_request(Player& player, const std::string& requester, int64_t fee, int deadline,
                                   const std::optional<std::string>& cat_title,
                                   const std::optional<std::string>& cat_artist, int current_week);

// A remix request's commission when its deadline comes: an offer still open
// lapses (status "expired"); one being worked on or handed in stays as it is.
// Returns whether it lapsed. Unknown ids change nothing.
bool lapse_request_offer(Player& player, const std::string& offer_id);

// The commission being worked on, or none.
const RemixOffer* get_active_remix(const Player& player);
// The commissions still open, oldest first.
std::vector<const RemixOffer*> open_remix_offers(const Player& player);
const RemixOffer* find_remix_offer(const Player& player, const std::string& offer_id);

// ---- grading and hand-in

// The quality of a remix made with these choices by this player: 5-100.
int calc_remix_quality(const RemixDecisions& decisions, const Player& player);

// Taking on, turning down and handing in a commission: systems/remix_actions.h.

// ---- streaming

// One week of streams: released tracks report their last weekly streams (paid
// with the track income), finished remixes draw new streams, which are added to
// their `streams_earned`. Only the weekly step calls this: every call draws.
StreamingWeek calc_weekly_streaming(Player& player);

// What one finished remix is expected to earn the player in the coming week:
// its mean weekly streams times 0.004 euros times its share, to cents; 0 while
// it does not stream. Draws nothing.
double expected_remix_streaming(const RemixOffer& remix, const Player& player);

// The remix fees paid on delivery in the week being ended (the week's "Remix"
// transactions), summed; 0 when none.
double week_remix_income(const Player& player);

// ---- weekly hooks (the weekly step keeps their order)

// Reports the remix fees paid this week as the week's remix income.
void remix_fees_hook(WeekContext& c);
// Draws the week's streams once, pays the remixes' share (times the skill
// streaming bonus) and stores the breakdown in the week result.
void streaming_hook(WeekContext& c);

}  // namespace mv
