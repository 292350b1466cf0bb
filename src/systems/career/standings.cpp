/*
 * Builds two read-only lists for display: players ranked by total fans, and one player's
 * achievements with totals and the next open one. Both use stable sorts, so equal entries keep the
 * order they came in.
 */
#include "systems/career/standings.h"

#include <algorithm>

#include "base/format.h"
#include "data/player.h"
#include "data/tables.h"
#include "systems/career/achievements.h"
#include "systems/game_state.h"

namespace mv {

std::vector<ScoreRow> score_ranking(const GameState& gs) {
  std::vector<const Player*> order;
  for (const auto& p : gs.players)
    if (p) order.push_back(p.get());
  // Equal fans still get different ranks: two leaders with 500 each become 1 and 2.
  std::stable_sort(order.begin(), order.end(),
                   [](const Player* a, const Player* b) { return a->total_fans() > b->total_fans(); });
  std::vector<ScoreRow> out;
  out.reserve(order.size());
  for (const Player* p : order) {
    ScoreRow r;
    r.rank = static_cast<int>(out.size()) + 1;
    // Borrowed from the game state, so a row must not outlive its player.
    r.player = p;
    r.name = p->name;
    r.color = p->color;
    r.is_human = p->is_human;
    r.rank_tone = r.rank == 1 ? Tone::Yellow : Tone::Gray3;
    const StageRow& stage = p->get_stage_data();
    r.stage_name = stage.name;
    r.stage_color = stage.color;
    r.fans = fmt_fans(p->total_fans());
    r.reputation = fmt_reputation(p->reputation);
    r.money = fmt_money(p->money);
    out.push_back(std::move(r));
  }
  return out;
}

AchievementProgress achievement_progress(const Player& player) {
  AchievementProgress out;
  std::vector<AchievementLine> held, open;
  for (Achievement& a : get_achievements()) {
    // The texts are moved out of the row, so it must not be read for them afterwards.
    AchievementLine line{a.id, std::move(a.name), std::move(a.desc), std::move(a.icon), false};
    // A player without an achievement set holds none.
    line.unlocked = player.achievements && player.achievements->count(line.id) > 0;
    ++out.total;
    if (line.unlocked) {
      ++out.unlocked;
      held.push_back(std::move(line));
    } else {
      // Copied before the line is moved below, and chosen before sorting, so table order decides.
      if (!out.next) out.next = line;
      open.push_back(std::move(line));
    }
  }
  // UTF-8 compared byte by byte orders by code point: the plain character order.
  const auto by_name = [](const AchievementLine& a, const AchievementLine& b) { return a.name < b.name; };
  std::stable_sort(held.begin(), held.end(), by_name);
  std::stable_sort(open.begin(), open.end(), by_name);
  out.lines = std::move(held);
  out.lines.insert(out.lines.end(), std::make_move_iterator(open.begin()), std::make_move_iterator(open.end()));
  return out;
}

}  // namespace mv
