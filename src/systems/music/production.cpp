/*
 * Decides what the player may do on the production page and carries out its track release and
 * chart promotion. Two of the actions have a side-effect-free check, can_start_studio and
 * can_promote_track, and promote_track runs its own check again before it takes money. A release
 * passes through release_track, which changes fans, news and charts; the distributor's bonus, the
 * log entry and the page's message follow from its outcome. Promotion works on the chart entry
 * found by the track's title, so a released track without an entry cannot be promoted.
 */
#include "systems/music/production.h"

#include <algorithm>

#include "base/text.h"
#include "data/player.h"
#include "data/saved_ranges.h"
#include "data/user_content.h"
#include "systems/common/finance.h"
#include "systems/game_state.h"
#include "systems/music/charts.h"
#include "systems/music/production_actions.h"
#include "systems/music/release_events.h"

namespace mv {

// The studio is played during the week: it reads the plan of the running week, which the
// player may still raise, not the plan frozen when the last week ended.
int production_hours(const Player& player) { return std::max(0, player.week_plan.production); }

int missing_production_hours(const Player& player) {
  // A plan of 7 hours lacks 3; a plan of 12 gives -2, which the lower bound turns into 0.
  return std::max(0, MIN_PRODUCTION_HOURS - production_hours(player));
}

bool production_done_this_week(const GameState& gs, const Player& player) {
  return player.prod_done_week && *player.prod_done_week == gs.current_week;
}

// Tests the same two conditions as can_start_studio in the opposite order, so both allow a start
// in the same cases and differ only in the reason given when both apply. A new condition belongs
// in both.
StudioStartBlock studio_start_block(const GameState& gs, const Player& player) {
  if (production_done_this_week(gs, player)) return StudioStartBlock::Done;
  if (production_hours(player) < MIN_PRODUCTION_HOURS) return StudioStartBlock::Hours;
  return StudioStartBlock::None;
}

const std::vector<ProductionStyle>& production_styles() {
  // The first row doubles as the fallback of production_style_index, so "standard" has to stay on
  // top. The ids must be lower case, because the kept style is lowered before it is compared.
  static const std::vector<ProductionStyle> rows = {{"prod_style_standard", "standard"},
                                                    {"prod_style_experimental", "experimental"},
                                                    {"prod_style_commercial", "commercial"},
                                                    {"prod_style_underground", "underground"}};
  return rows;
}

size_t production_style_index(const Player& player) {
  const std::string kept = to_lower(player.rt.prod_style);
  const auto& rows = production_styles();
  for (size_t i = 0; i < rows.size(); ++i)
    if (kept == rows[i].id) return i;
  return 0;
}

void set_production_choice(Player& player, const std::optional<std::string>& genre, const std::string& style) {
  // An empty genre string is stored as no genre, so readers have one form of "none" to test for.
  player.rt.prod_genre = genre && !genre->empty() ? genre : std::nullopt;
  player.rt.prod_style = to_lower(style);
}

ActionResult can_start_studio(const GameState& gs, const Player& player) {
  if (production_hours(player) < MIN_PRODUCTION_HOURS) return ActionResult::failure("produktion_min_hours");
  if (production_done_this_week(gs, player))
    return ActionResult::failure("produktion_already_done").with_tone(Tone::Yellow);
  return ActionResult::success("");
}

bool has_release_channel(const Player& player) {
  // A distributor field that is set but empty counts as no distributor; the label contract then
  // decides.
  if (player.distributor && !player.distributor->empty()) return true;
  return player.label_contract && player.label_contract->active;
}

ActionResult can_release_track(const Player& player, const Track& track) {
  if (!has_release_channel(player)) return ActionResult::failure("distributor_no_sub");
  if (track.released) return ActionResult::failure("prod_already_released", {{"title", track.title}});
  return ActionResult::success("");
}

ReleaseReport release_own_track(GameState& gs, Player& player, Track& track, bool on_own_label) {
  ReleaseReport rep;
  // Both refusals return before anything is changed, so a refused release leaves fans, hype and
  // the log as they were.
  if (!on_own_label && !has_release_channel(player)) {
    rep.result = ActionResult::failure("distributor_no_sub");
    return rep;
  }
  if (track.released) {  // a page built before the release may still offer the button
    rep.result = ActionResult::failure("prod_already_released", {{"title", track.title}});
    return rep;
  }
  const ReleaseOutcome out = release_track(gs, player, track);
  if (player.label_contract && player.label_contract->active)
    count_up(player.label_contract->tracks_released, 1, COUNT_BOUND);

  // The chart entry above carries the hype without the distributor's bonus; the weekly
  // chart move takes the higher track hype over.
  if (player.distributor) {
    const auto rows = shared_distributor_catalog();
    for (const DistributorRow& row : *rows) {
      // An id that matches no row leaves the hype as it is.
      if (row.id != *player.distributor) continue;
      // Hype stays at or below 1.0: 0.95 with a bonus of 0.1 ends at 1.0, not 1.05.
      if (row.hype_bonus > 0) track.hype = std::min(1.0, track.hype + row.hype_bonus);
      break;
    }
  }
  log_transaction(player, 0.0, TxCategory::Release, tx_key("tx_released", {{"title", track.title}}));

  const Changed changed = Changed::Tracks | Changed::Stats;
  // The outcome has three states: true is a chart entry, false is a try that missed, and no value
  // means no entry was tried, which gets the plain release message.
  if (out.in_chart && *out.in_chart) {
    const std::optional<int> pos = gs.chart_system ? gs.chart_system->get_player_position(player) : std::nullopt;
    // A chart entry without a position to show falls back to the plain release message, and the
    // key bonus is then not reported.
    if (pos) {
      rep.result = ActionResult::success("chart_entry_success", {{"title", track.title}, {"pos", *pos}}, changed);
      rep.key_bonus = out.key_bonus;
    } else {
      rep.result = ActionResult::success(
          "msg_track_released", {{"title", track.title}, {"fans", static_cast<long long>(out.fans_gained)}}, changed);
    }
  } else if (out.in_chart) {
    rep.result = ActionResult::success("chart_entry_failed", {{"title", track.title}}, changed).with_tone(Tone::Yellow);
  } else {
    rep.result = ActionResult::success(
        "msg_track_released", {{"title", track.title}, {"fans", static_cast<long long>(out.fans_gained)}}, changed);
  }
  return rep;
}

namespace {
const ChartEntry* chart_entry_of(const GameState& gs, const Track& track) {
  if (!gs.chart_system) return nullptr;
  // Chart titles are compared after the same cut to CHART_TITLE_MAX, otherwise a long title would
  // never match. Two tracks whose cut titles agree therefore find the same entry, the first one in
  // the list.
  const std::string title = utf8_left(track.title, CHART_TITLE_MAX);
  for (const ChartEntry& e : gs.chart_system->entries)
    if (is_human_chart_entry(e) && e.title == title) return &e;
  return nullptr;
}
}  // namespace

bool is_charted(const GameState& gs, const Track& track) { return chart_entry_of(gs, track) != nullptr; }

int promo_weeks_left(const GameState& gs, const Track& track) {
  const ChartEntry* e = chart_entry_of(gs, track);
  return e ? std::max(0, e->promo_weeks) : 0;
}

ActionResult can_promote_track(const GameState& gs, const Player& player, const Track& track) {
  if (player.money < PROMO_COST) return ActionResult::failure("promo_no_money");
  if (!is_charted(gs, track)) return ActionResult::failure("promo_not_in_charts");
  return ActionResult::success("");
}

ActionResult promote_track(GameState& gs, Player& player, const Track& track) {
  // The check also guards the chart call below: it passes only when an entry was found, which
  // needs a chart system, so gs.chart_system is not null there.
  if (ActionResult r = can_promote_track(gs, player, track); !r.ok) return r;
  player.money -= PROMO_COST;
  log_transaction(player, -PROMO_COST, TxCategory::Promo, tx_key("promo_log", {{"title", track.title}}));
  gs.chart_system->apply_promo(track.title, PROMO_MULTIPLIER, PROMO_WEEKS);
  return ActionResult::success("promo_success", {{"title", track.title}}, Changed::Money | Changed::Tracks)
      .with_tone(Tone::Orange);
}

std::vector<Track*> tracks_awaiting_release(const Player& player) {
  std::vector<Track*> out;
  // The pointers are borrowed from the player, who keeps owning the tracks; they must not outlive
  // them.
  for (const auto& t : player.tracks)
    if (!t->released) out.push_back(t.get());
  return out;
}

int unreleased_track_count(const Player& player) {
  int n = 0;
  for (const auto& t : player.tracks)
    if (t && !t->released) ++n;
  return n;
}

std::vector<Track*> shown_released_tracks(const Player& player) {
  std::vector<Track*> out;
  for (const auto& t : player.tracks)
    if (t->released) out.push_back(t.get());
  // Drops from the front, where the oldest are: with 11 released tracks the first 3 go and 8 stay.
  // The size test keeps the end of the range from falling before its beginning.
  if (out.size() > RELEASED_TRACKS_SHOWN) out.erase(out.begin(), out.end() - RELEASED_TRACKS_SHOWN);
  return out;
}

int released_count(const Player& player) {
  return static_cast<int>(
      std::count_if(player.tracks.begin(), player.tracks.end(), [](const auto& t) { return t->released; }));
}

}  // namespace mv
