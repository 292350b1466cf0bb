/*
 * Turns tour data into ready-to-show text and tones for the tour page, changing neither game nor
 * player. One path walks the template table and asks can_book_tour about each entry; the other
 * reads the tour stored in the player and makes a line for each stop. Both build fresh values on
 * every call, so the page has to ask again after a booking, an abort or a week step.
 */
#include "systems/world/tour_view.h"

#include <algorithm>

#include "base/format.h"
#include "base/lang.h"
#include "base/text.h"
#include "data/player.h"
#include "systems/world/tour_actions.h"
#include "systems/world/tours.h"

namespace mv {

std::vector<TourOffer> tour_offers(const GameState& gs, const Player& player) {
  std::vector<TourOffer> out;
  for (const TourTemplate& tpl : TOUR_TEMPLATES()) {
    TourOffer o;
    o.id = tpl.id;
    o.name = t(tpl.name_key);
    o.slot_count = tpl.slot_count;
    o.weeks = tpl.duration_weeks;
    o.min_stage = tpl.min_stage;
    o.bonus = fmt_decimal(tpl.fan_bonus, 1);
    o.open = player.stage >= tpl.min_stage;
    // `open` looks at the stage alone. This can still refuse an open template, because of a
    // running tour or an accepted gig in its weeks.
    o.can_book = can_book_tour(gs, player, tpl.id);
    out.push_back(std::move(o));
  }
  return out;
}

namespace {

Tone result_tone(const std::string& result) {
  if (result == "great") return Tone::Green;
  if (result == "ok") return Tone::Yellow;
  return Tone::Red;
}

}  // namespace

std::optional<RunningTourView> running_tour_view(const Player& player) {
  const Tour* tour = get_active_tour(player);
  // The player keeps a tour after its last stop, marked inactive, so finding one is not enough.
  if (!tour || !tour->active) return std::nullopt;
  RunningTourView v;
  v.name = tour->name;
  v.done = tour->stops_played();
  v.total = static_cast<int>(tour->stops.size());
  v.bar_max = std::max(1, v.total);
  v.stats = t("tour_active_stats", {{"done", v.done},
                                    {"total", v.total},
                                    {"earned", fmt_money(tour->total_earned)},
                                    {"costs", fmt_money(tour->total_costs)},
                                    {"end", tour->end_week}});
  for (const TourStop& s : tour->stops) {
    TourStopLine line;
    line.played = s.played;
    if (s.played) {
      const std::string result = s.result ? to_upper(*s.result) : std::string();
      line.text = t("tour_stop_done", {{"city", tour_stop_city_name(s.city)},
                                       {"result", result.empty() ? std::string("?") : result},
                                       {"fee", fmt_money(static_cast<double>(s.fee))},
                                       {"fans", s.fans_gain},
                                       {"travel", fmt_money(static_cast<double>(s.travel_cost))}});
      // The tone is chosen from the stored lower-case result, not the upper-cased text; a missing
      // result becomes "" and falls through to Red.
      line.tone = result_tone(s.result.value_or(""));
    } else {
      line.text =
          t("tour_stop_pending",
            {{"city", tour_stop_city_name(s.city)}, {"week", s.week}, {"fee", fmt_money(static_cast<double>(s.fee))}});
      line.tone = Tone::Gray3;
    }
    v.stops.push_back(std::move(line));
  }
  return v;
}

}  // namespace mv
