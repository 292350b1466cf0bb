#pragma once
// What the press page shows: up to three articles written from the player's career,
// and the newest entries of the news feed in the current language. The articles come
// from a generator of their own seeded with the player's fans and the week, so the
// page shows the same articles on every rebuild and the game's generator is not
// touched. (The rivals' weekly press mentions are another thing: rival_pressure.h.)
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/tone.h"

namespace mv {

class GameState;
class Player;
struct NewsEntry;

// The papers an article can come from.
const std::vector<std::string>& PROFILE_PRESS_SOURCES();

struct ProfilePressArticle {
  std::string headline;
  std::string text;
  std::string source;
  int week = 0;
};

inline constexpr size_t PROFILE_PRESS_MAX = 3;

// The career's articles in the order local scene (500 fans and stage 1), gigs (10
// played), release (the last released track) and international (stage 3), each with
// the next source of the page's own generator, the first three of them: a player who
// meets all four rules gets no international article.
std::vector<ProfilePressArticle> profile_press_articles(const GameState& gs, const Player& player);

// One entry of the news feed as the press page shows it.
struct PressNewsLine {
  std::string text;         // in the current language; a player's line begins with the week and the name
  Tone tone = Tone::Gray3;  // GREEN for good news, RED for bad, GRAY3 otherwise
  std::string week;         // "W12"; empty for an entry without a week
};

inline constexpr size_t PRESS_NEWS_SHOWN = 40;
// The newest 40 entries of the news feed, newest first.
std::vector<PressNewsLine> press_news_lines(const GameState& gs, size_t limit = PRESS_NEWS_SHOWN);
PressNewsLine press_news_line(const NewsEntry& entry);

}  // namespace mv
