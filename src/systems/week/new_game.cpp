/*
 * Builds the starting state of a game in a fixed order: old players and controllers are cleared,
 * then come market, charts, humans and rivals. Humans are added before rivals because the rival
 * loop looks names up in the player list and continues the colour sequence after them. Both kinds
 * of player get the balance values and a network, while the difficulty reaches them by different
 * routes. A progress callback, if given, is told of the steps along the way.
 */
#include "systems/week/new_game.h"

#include <algorithm>
#include <exception>
#include <memory>

#include "base/console.h"
#include "base/lang.h"
#include "base/rng.h"
#include "data/player.h"
#include "data/tables.h"
#include "systems/career/network.h"
#include "systems/career/player_name.h"
#include "systems/game_state.h"
#include "systems/music/catalog.h"
#include "systems/music/charts.h"
#include "systems/music/market.h"
#include "systems/rivals/rival.h"
#include "systems/week/balance.h"

namespace mv {

std::string rival_profile_for(int index) {
  static const char* profiles[] = {"networker", "producer", "grinder"};
  // The double modulo keeps the index within 0..2 for negative input too: -1 gives -1 + 3 = 2,
  // "grinder", and 4 gives 1, "producer".
  return profiles[((index % 3) + 3) % 3];
}

void setup_players(GameState& gs, const std::vector<std::string>& human_names, int ai_count,
                   const std::string& difficulty, const SetupProgress& progress) {
  auto report = [&](int pct, const std::string& text) {
    if (progress) progress(pct, text);
  };
  ai_count = std::clamp(ai_count, 0, 3);

  gs.difficulty = difficulty;
  gs.players.clear();
  gs.ai_controllers.clear();

  report(5, t("loading_market"));
  gs.market = reset_market();

  report(15, t("loading_charts"));
  gs.chart_system = std::make_unique<ChartSystem>();

  report(20, t("loading_library"));
  // A catalog that is missing, empty or throws does not stop the new game: the chart system made
  // above simply stays without library entries.
  try {
    auto catalog = load_catalog();
    if (catalog && !catalog->entries.empty()) {
      report(30, t("loading_library_tracks"));
      gs.chart_system->build_from_library(catalog->entries, 2024);
    }
  } catch (const std::exception& e) {
    console_line(log_week(), std::string("[ChartSystem] Library-Load: ") + e.what());
  }

  report(45, t("loading_player"));
  const auto& colors = PLAYER_COLORS();
  for (size_t i = 0; i < human_names.size(); ++i) {
    auto p = std::make_unique<Player>(player_name_from_input(human_names[i]), colors[i % colors.size()], true);
    apply_balance_to_player(*p);
    apply_difficulty(*p, difficulty);
    init_network_for_player(*p);
    gs.players.push_back(std::move(p));
  }

  const auto& names = AI_NAMES();
  for (int i = 0; i < ai_count; ++i) {
    // Sees the humans and the rivals of earlier rounds, since each is in gs.players before the
    // next name is drawn.
    auto name_taken = [&](const std::string& n) { return gs.find_player(n) != nullptr; };
    bool any_free = std::any_of(names.begin(), names.end(), [&](const auto& n) { return !name_taken(n); });
    std::string name;
    if (any_free) {
      // Redrawing until a name is free ends only because any_free has shown that one exists.
      do name = rng().choice(names);
      while (name_taken(name));
    } else {
      // More players than rival names: number the names so they stay distinct.
      for (int n = 2; name.empty() || name_taken(name); ++n) name = rng().choice(names) + " " + std::to_string(n);
    }
    // Rivals share the stretch from 55 percent: with three of them the reports are 55, 66 and 78.
    report(55 + static_cast<int>(static_cast<double>(i) / std::max(1, ai_count) * 35),
           t("loading_ai", {{"name", name}}));
    const std::string profile = rival_profile_for(i);
    auto p = std::make_unique<Player>(name, colors[(human_names.size() + static_cast<size_t>(i)) % colors.size()],
                                      false, profile);
    apply_balance_to_player(*p);
    // Rivals do not go through apply_difficulty; "hardcore" only sets their starting money, after
    // the balance has been applied.
    if (difficulty == "hardcore") p->money = 1500.0;
    init_network_for_player(*p);
    // Taken before the move: the Player stays at its heap address when the list takes over
    // ownership, so the reference remains valid for the controller.
    Player& ref = *p;
    gs.players.push_back(std::move(p));
    gs.ai_controllers[name] = std::make_unique<AIPlayer>(ref, profile);
  }

  for (const auto& p : gs.players) gs._week_start_stage[p->name] = p->stage;
  report(100, t("loading_done"));
}

}  // namespace mv
