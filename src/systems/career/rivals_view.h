#pragma once
// What the rivals page shows of each computer rival: how dangerous it is next to the
// player, its figures with their tones, the shares of its fan segments, the gap to the
// player and what it did in the last week that was played. The page only lays it out.
#include <cstdint>
#include <string>
#include <vector>

#include "base/tone.h"

namespace mv {

class GameState;
class Player;
class WeekResults;

// How a rival stands against the player, tested in this order: more than 500 fans
// ahead of the player or more than 10 reputation ahead is high; more than 2,000 fans
// and more than 5 reputation behind is low; anything else is even.
enum class Threat { High, Even, Low };
Threat rival_threat(const Player& player, const Player& rival);
const char* threat_key(Threat threat);
Tone threat_tone(Threat threat);

// Burnout risk from which a rival's card warns of it.
inline constexpr int RIVAL_BURNOUT_WARNING = 60;

// A line of text in a tone.
struct RivalLine {
  std::string text;
  Tone tone = Tone::Gray2;
};

// One fan segment: the bar's fill of 100 (the share cut to a whole number) and the
// share rounded to a whole number as the text.
struct RivalSegment {
  int bar = 0;
  std::string share;
  Tone tone = Tone::White;
};

// A caption over a value.
struct RivalFigure {
  std::string caption;
  std::string value;
  Tone tone = Tone::White;
  std::string color;  // a colour of the game's data that wins over the tone; "" for none
};

struct RivalCardView {
  std::string name;
  std::string color;  // the rival's own colour
  Threat threat = Threat::Even;
  std::string threat_text;
  std::string profile;                 // the play style, translated
  std::vector<RivalFigure> figures;    // stage, fans, reputation, money, burnout
  std::vector<RivalSegment> segments;  // hardcore, regular, casual
  RivalLine fans_gap;
  RivalLine rep_gap;
  std::vector<RivalLine> week;  // never empty
};

// One card per rival in game order. `last_week` holds the results of the last week
// played (none before the first week's end and after a load): without them a card
// says that no week has been played yet instead of calling the rival idle.
std::vector<RivalCardView> rival_cards(const GameState& gs, const Player& player, const WeekResults* last_week);

}  // namespace mv
