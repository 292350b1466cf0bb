#pragma once
// What the charts page shows: the player's best position with its colour and icon, and
// the top 100 as rows with the movement mark against the rank before the last weekly
// move, the owner's badge and the hype with their tones. The page only lays it out.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/tone.h"

namespace mv {

class GameState;
class Player;
struct MusicCatalog;
struct ChartEntry;

inline constexpr int CHARTS_LISTED = 100;

// An entry's movement since the last weekly move: new (no rank before it, also every
// entry of a game just loaded from a save without ranks), up (a smaller rank than
// before), down, or the same.
enum class ChartMove { New, Up, Down, Same };
ChartMove chart_move(int rank, int prev_rank);
const char* chart_move_mark(ChartMove move);
Tone chart_move_tone(ChartMove move);

// Whose entry a row is: the player's own, a rival's, or anybody else's (the catalog).
enum class ChartOwner { Own, Rival, Other };
ChartOwner chart_owner(const ChartEntry& e);

// The ground of a row: the player's own, ranks 1-10, and the rest on even and odd ranks.
enum class ChartRowKind { Own, Top, Even, Odd };

struct ChartRowView {
  int rank = 0;
  Tone rank_tone = Tone::Gray3;
  ChartMove move = ChartMove::New;
  std::string title;  // "◆ " in front for the player's own
  ChartOwner owner = ChartOwner::Other;
  std::string artist;
  std::string genre;
  std::string badge;  // translated; "" for an entry of nobody in the game
  std::string hype;   // whole percent
  Tone hype_tone = Tone::Gray3;
  ChartRowKind kind = ChartRowKind::Even;
};

// The player's best position; `total` is the number of listed entries, so a position
// beyond the listed ones is named with the list's length.
struct ChartPositionView {
  int pos = 0;
  int total = 0;
  std::string icon;
  Tone tone = Tone::Gray2;
};

struct ChartsView {
  enum class State { NoChart, Empty, Listed };
  State state = State::NoChart;
  std::optional<ChartPositionView> position;
  std::vector<ChartRowView> rows;  // rank 1 first, at most CHARTS_LISTED
};

ChartsView charts_view(const GameState& gs, const Player& player);

// The line under an empty chart about the music catalog: its track count when there
// is one (its entries, else its `tracks`), a note that the file is missing when there
// is none, nothing when it could not be read.
struct ChartCatalogHint {
  std::string text;
  Tone tone = Tone::Gray3;
};
std::optional<ChartCatalogHint> chart_catalog_hint(const MusicCatalog* catalog, bool file_exists);

}  // namespace mv
