/*
 * Turns the chart into plain values a page can lay out, without changing the chart. charts_view
 * first settles whether there is a chart and whether it has entries, then builds a row per listed
 * entry from its rank, and last adds the player's best position. Colours, marks, badges and row
 * grounds follow from the rank, the previous rank, the owner and the hype. A separate function
 * supplies the hint about the music catalog.
 */
#include "systems/music/charts_view.h"

#include <algorithm>

#include "base/lang.h"
#include "base/text.h"
#include "systems/game_state.h"
#include "systems/music/catalog.h"
#include "systems/music/charts.h"

namespace mv {

ChartMove chart_move(int rank, int prev_rank) {
  // Tested first, because 0 means no earlier rank; compared as a number it would make each new
  // entry look like a fall. Rank 3 after 7 is a rise, since smaller ranks are better.
  if (prev_rank <= 0) return ChartMove::New;
  if (rank < prev_rank) return ChartMove::Up;
  if (rank > prev_rank) return ChartMove::Down;
  return ChartMove::Same;
}

const char* chart_move_mark(ChartMove move) {
  switch (move) {
    case ChartMove::New:
      return "✦";
    case ChartMove::Up:
      return "▲";
    case ChartMove::Down:
      return "▼";
    case ChartMove::Same:
      break;
  }
  return "–";
}

Tone chart_move_tone(ChartMove move) {
  switch (move) {
    case ChartMove::New:
      return Tone::Cyan;
    case ChartMove::Up:
      return Tone::Green;
    case ChartMove::Down:
      return Tone::Red;
    case ChartMove::Same:
      break;
  }
  return Tone::Gray3;
}

ChartOwner chart_owner(const ChartEntry& e) {
  // The human test goes first, so an entry flagged as the player's is the player's own whatever
  // owner it names.
  if (is_human_chart_entry(e)) return ChartOwner::Own;
  if (e.owner != "library") return ChartOwner::Rival;
  return ChartOwner::Other;
}

namespace {

Tone rank_tone(int rank) { return rank <= 10 ? Tone::Orange : rank <= 50 ? Tone::Yellow : Tone::Gray3; }

Tone chart_hype_tone(double hype) { return hype > 0.6 ? Tone::Green : hype > 0.35 ? Tone::Yellow : Tone::Gray3; }

ChartRowView row_view(const ChartEntry& e, int rank) {
  ChartRowView r;
  r.rank = rank;
  r.rank_tone = rank_tone(rank);
  r.move = chart_move(rank, e.prev_rank);
  r.owner = chart_owner(e);
  r.title = (r.owner == ChartOwner::Own ? "◆ " : "") + e.title;
  r.artist = e.artist;
  r.genre = e.genre;
  r.badge = r.owner == ChartOwner::Own     ? t("charts_badge_own")
            : r.owner == ChartOwner::Rival ? t("charts_badge_rival")
                                           : "";
  // Halves go to the even neighbour: a hype of 0.125 is 12.5 and shows as "12%".
  r.hype = std::to_string(whole(round_half_even(e.hype * 100))) + "%";
  r.hype_tone = chart_hype_tone(e.hype);
  // Ownership beats rank, so the player's entry at rank 3 has the player's ground and not that of
  // the top ten.
  r.kind = r.owner == ChartOwner::Own ? ChartRowKind::Own
           : rank <= 10               ? ChartRowKind::Top
           : rank % 2 == 0            ? ChartRowKind::Even
                                      : ChartRowKind::Odd;
  return r;
}

ChartPositionView position_view(int pos, int total) {
  ChartPositionView v;
  v.pos = pos;
  v.total = total;
  v.icon = pos == 1 ? "🏆" : pos == 2 ? "🥈" : pos == 3 ? "🥉" : "📍";
  v.tone = pos == 1 ? Tone::Orange : pos <= 10 ? Tone::Green : pos <= 50 ? Tone::Yellow : Tone::Gray2;
  return v;
}

}  // namespace

ChartsView charts_view(const GameState& gs, const Player& player) {
  ChartsView v;
  // Without a chart system the view keeps its initial state, NoChart, which differs from a chart
  // that has no entries.
  if (!gs.chart_system) return v;
  const ChartSystem& chart = *gs.chart_system;
  if (chart.entries.empty()) {
    v.state = ChartsView::State::Empty;
    return v;
  }
  v.state = ChartsView::State::Listed;
  const std::vector<ChartEntry> top = chart.get_top(CHARTS_LISTED);
  v.rows.reserve(top.size());
  for (size_t i = 0; i < top.size(); ++i) v.rows.push_back(row_view(top[i], static_cast<int>(i + 1)));
  // The best entry may rank beyond the list (the chart keeps up to 150): it is named
  // with its rank and the list's length all the same.
  if (const std::optional<int> pos = chart.get_player_position(player))
    v.position = position_view(*pos, static_cast<int>(v.rows.size()));
  return v;
}

std::optional<ChartCatalogHint> chart_catalog_hint(const MusicCatalog* catalog, bool file_exists) {
  if (!catalog) {
    if (file_exists) return std::nullopt;  // there, but it could not be read
    return ChartCatalogHint{t("charts_catalog_missing"), Tone::Gray3};
  }
  // When no entries were taken over, the size of a "tracks" array among the extra data is shown
  // instead; without such an array the count stays 0.
  int64_t n = static_cast<int64_t>(catalog->entries.size());
  if (n == 0)
    if (const auto it = catalog->extra.find("tracks"); it != catalog->extra.end() && it->is_array())
      n = static_cast<int64_t>(it->size());
  return ChartCatalogHint{t("charts_catalog_found", {{"n", static_cast<long long>(n)}}), Tone::Yellow};
}

}  // namespace mv
