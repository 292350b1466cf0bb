#pragma once
// What the mixtape page shows and how its draft tracklist grows, decided here: the
// styles and records the collection offers, the analysis and the chance of the draft
// for the chosen club, the saved mixtapes with the open applications they can go to,
// and the applications with their status. Reads only; keeping, deleting and sending
// mixtapes are the actions of systems/residency_actions.h.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "base/tone.h"
#include "data/library_entry.h"
#include "data/residency_records.h"
#include "systems/action_result.h"

namespace mv {

class GameState;
class Player;

// A draft holds at most this many records; it is graded from the smaller number on.
inline constexpr size_t MIXTAPE_DRAFT_MAX = 20;

// The styles the collection's chooser offers after "all styles": the distinct styles
// of the library in ascending order, a record without a style counted as "Techno".
std::vector<std::string> mixtape_styles(const std::vector<LibraryEntry>& library);
// The records the collection lists, as positions in the library: those of exactly
// that style ("" for every style; a record without a style matches no single style),
// not in the draft, by tempo from slow to fast (no tempo counts as 0; equal tempos
// keep the library's order).
std::vector<size_t> mixtape_collection(const std::vector<LibraryEntry>& library, const std::vector<LibraryEntry>& draft,
                                       const std::string& style);

enum class DraftEdit { Added, Full, AlreadyIn };
// Appends the record unless the draft is full or holds it already.
DraftEdit add_to_mixtape(std::vector<LibraryEntry>& draft, const LibraryEntry& record);

// The colour of a mixtape grade: A GREEN, B CYAN, C YELLOW, D ORANGE, F RED, any
// other WHITE; none for the top grade "S", shown in the page's own gold.
std::optional<Tone> mixtape_grade_tone(const std::string& grade);

// A record's energy as five blocks ("▓▓▓░░", the whole part of energy × 5 filled)
// and its tone: GREEN above 0.7, YELLOW above 0.4, else GRAY3.
std::string mixtape_energy_bar(const std::optional<double>& energy);
Tone mixtape_energy_tone(const std::optional<double>& energy);

// The draft's grade for a club ("" for the default sound).
struct MixtapeAnalysis {
  int score = 0;
  std::string grade = "F";
  std::optional<Tone> tone;  // none: the gold of "S"
  // "Ø BPM …  Ø Energie …  Style …"; none below four records.
  std::optional<std::string> details;
};
MixtapeAnalysis mixtape_analysis(const std::vector<LibraryEntry>& draft, const std::string& club_id);

// The chance the club invites the player for the draft (5-95 %), in GREEN above 60,
// YELLOW above 35, else RED. None without a club or with an empty draft; a draft too
// short to grade counts with a score of 0.
struct MixtapeChance {
  int pct = 0;
  Tone tone = Tone::Red;
};
std::optional<MixtapeChance> mixtape_chance(const Player& player, const ResidentClub* club,
                                            const std::vector<LibraryEntry>& draft);

// The club's sound in one line: its tempo range and its first two styles.
std::string mixtape_club_line(const std::string& club_id);

// How an application's status reads and in which tone: pending YELLOW, invited CYAN,
// accepted GREEN, rejected RED, probe set ORANGE, any other GRAY3.
struct ApplicationStatusLook {
  std::string text;
  Tone tone = Tone::Gray3;
};
ApplicationStatusLook application_status_look(const std::string& status);

// Whether an application still open or waiting for its answer carries the saved
// mixtape at that position (the same id; mixtapes of older saves by their name).
bool mixtape_in_active_application(const Player& player, size_t index);

// An application without a mixtape yet that a mixtape can be sent with.
struct MixtapeOpenApplication {
  std::string club_id;
  std::string club_name;
};

struct MixtapeCardView {
  size_t index = 0;  // position in the player's mixtapes
  std::string name;
  std::string grade_line;  // "A (84)"
  std::optional<Tone> tone;
  std::string info;  // "12 Tracks  ·  Ø 128 BPM"
};

struct MixtapeAppRow {
  std::string club_id;
  std::string club_name;
  ApplicationStatusLook status;
};

// The lists of the page; the clubs of its chooser are available_resident_clubs
// (systems/career/residency/residency.h).
struct MixtapePageView {
  std::vector<std::string> styles;
  std::vector<MixtapeCardView> saved;        // in list order
  std::vector<MixtapeOpenApplication> open;  // status "open", no mixtape
  std::vector<MixtapeAppRow> sent;           // every other application
};
MixtapePageView mixtape_page_view(const GameState& gs, const Player& player);

}  // namespace mv
