#pragma once
// What the remix page shows, decided here: the open commissions with their urgency and
// whether they can be taken on, the last finished remixes with their grade and
// streams, and the commission being worked on. Reads only; the page's actions are
// systems/music/remix_actions.h, the mini-game's rules systems/remix_waveform.h.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/tone.h"
#include "systems/action_result.h"

namespace mv {

class GameState;
class Player;
struct RemixOffer;

// Weeks left of a commission shown urgent.
inline constexpr int REMIX_URGENT_WEEKS = 2;
// Finished remixes the page lists.
inline constexpr size_t REMIX_SHOWN_DONE = 4;

// One open commission's card.
struct RemixOfferCard {
  std::string id;
  std::string artist;
  std::string track_line;  // "\"track\"  style  128 BPM"
  std::string fee;         // money
  std::string share;       // "+15%"
  std::string deadline;    // "W12 (3W)"
  int weeks_left = 0;      // the deadline minus the current week; negative once it passed
  bool urgent = false;     // two weeks left or fewer
  ActionResult can_accept;
  ActionResult can_decline;
};

// One finished remix's row.
struct RemixDoneRow {
  std::string artist;
  std::string grade;    // "?" without one
  std::string streams;  // "" while 500 streams or fewer
};

// The commission being worked on.
struct RemixActiveView {
  std::string header;  // artist and track
  std::string detail;  // style, tempo, fee, share and deadline
  double bpm = 0.0;
  std::string bpm_button;  // "ORIG(128)"
};

struct RemixPageView {
  int done_count = 0;
  std::vector<RemixOfferCard> offers;  // open ones, in list order
  std::vector<RemixDoneRow> done;      // the last four, oldest first
  std::optional<RemixActiveView> active;
  ActionResult can_submit;
};
RemixPageView remix_page_view(const GameState& gs, const Player& player);

// A finished remix's streams as the list shows them: above 500 streams the whole
// thousands with "k▶" from 1000 on, else the number with "▶"; "" up to 500.
std::string remix_streams_text(int64_t streams);

// The colour of a grade: "A" GREEN, "B" CYAN, "C" YELLOW, "D" RED, any other WHITE;
// none for the top grade "S", shown in the page's own gold.
std::optional<Tone> remix_grade_tone(const std::string& grade);

}  // namespace mv
