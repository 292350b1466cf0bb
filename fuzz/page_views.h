/*
 * Runs the core's view functions on one loaded game and throws their results away; the (void)
 * casts mark that only the computing matters. page_views() holds the list of entries,
 * shown_player() picks whose figures they compute, and show_every_page() calls each entry in list
 * order with that player. Game state and player reach the entries as const references, so no entry
 * hands a result to the next. No returned value is judged here: trouble shows as an exception, a
 * crash or a sanitizer report from the call itself.
 */
#pragma once
// What the game's pages, dialogs, badges and top bar show of a loaded game, asked of
// the core as they ask for it: the view rows and the figures each page formats. A
// value the loader lets through that a view cannot compute with (an overflow, a cast
// out of range) hides here rather than in the weeks, so the fuzz targets show every
// page after a load, and so does the test of hostile saves
// (tests/test_save_mutations.cpp). The one list of views; a page that asks the core
// for something new adds it here.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "base/format.h"
#include "base/text.h"
#include "data/player.h"
#include "data/world.h"
#include "systems/career/dashboard.h"
#include "systems/career/endgame_actions.h"
#include "systems/career/label/label_actions.h"
#include "systems/career/label/own_label.h"
#include "systems/career/label/own_label_actions.h"
#include "systems/career/network_actions.h"
#include "systems/career/press_view.h"
#include "systems/career/profile_view.h"
#include "systems/career/residency/mixtape_view.h"
#include "systems/career/residency/residency.h"
#include "systems/career/residency/residency_view.h"
#include "systems/career/rivals_view.h"
#include "systems/career/skill_tree_view.h"
#include "systems/career/social.h"
#include "systems/career/standings.h"
#include "systems/economy/finance_view.h"
#include "systems/economy/loans.h"
#include "systems/economy/market_view.h"
#include "systems/economy/merch_actions.h"
#include "systems/economy/record_actions.h"
#include "systems/economy/shop_actions.h"
#include "systems/game_state.h"
#include "systems/gigs/booking_actions.h"
#include "systems/gigs/booking_offers.h"
#include "systems/gigs/calendar_view.h"
#include "systems/gigs/events_view.h"
#include "systems/gigs/set_planner.h"
#include "systems/music/charts_view.h"
#include "systems/music/production.h"
#include "systems/music/remix_view.h"
#include "systems/music/studio.h"
#include "systems/value_tones.h"
#include "systems/week/finance_preview.h"
#include "systems/week/week_end.h"
#include "systems/week/week_end_views.h"
#include "systems/week/week_plan.h"
#include "systems/world/tour_view.h"
#include "systems/world/travel.h"
#include "systems/world/world_map.h"

namespace fuzz {

// One page (or dialog, or the bars around the pages) and what it asks of the core.
struct PageView {
  // Points at a string literal in the list below, so it needs no owner.
  const char* name;
  // A plain function pointer: the lambdas convert to it because they capture nothing. An entry
  // that captured a variable would no longer compile, so what it needs has to come from gs and
  // player.
  void (*show)(const mv::GameState& gs, const mv::Player& player);
};

// Every page in the order of the navigation, then the week's dialogs and the bars.
inline const std::vector<PageView>& page_views() {
  using namespace mv;
  // Built on the first call and kept until the program ends, so a fuzz run that shows the pages
  // for input after input constructs the list once. The order written here is the order of the
  // calls.
  static const std::vector<PageView> views = {
      {"dashboard",
       [](const GameState& gs, const Player& p) {
         (void)fmt_money(p.money);
         (void)fmt_fans(p.total_fans());
         (void)fmt_reputation(p.reputation);
         (void)fmt_percent(p.burnout_risk / 100.0);
         (void)fmt_money(p.total_earned);
         (void)fmt_count(total_streams(p));
         (void)fmt_money(get_total_debt(p));
         (void)studio_level(p);
         (void)shown_skills(p);
         // Kept in a local because both of its rows, fans and rep, are formatted from the same
         // result.
         const StageProgress stage = stage_progress(p);
         for (const StageRowProgress& r : {stage.fans, stage.rep}) {
           (void)fmt_percent(r.progress);
           (void)fmt_count(whole(r.missing));
         }
         // virality_chance may give no value, and then nothing is formatted. The value is scaled
         // up for one decimal, so 0.125 is formatted as 12.5; burnout_risk above goes the other
         // way, 45 becoming 0.45, because fmt_percent is given a fraction.
         if (const std::optional<double> v = virality_chance(p)) (void)fmt_decimal(*v * 100.0, 1);
         (void)percent(dj_gear_wear(p));
         (void)fan_segment_shares(p);
         // The braced list in the next line names each segment by hand, so a segment added to
         // FanSegments is formatted only once it is added there too.
         const FanSegments seg = shown_fan_segments(p);
         for (int64_t n : {seg.hardcore, seg.regular, seg.casual}) (void)fmt_fans(n);
         (void)dashboard_away(gs, p);
         // The pointers are used unchecked: shown_rivals must return no null entry.
         for (const Player* r : shown_rivals(gs)) {
           (void)rival_list_name(r->name);
           (void)fmt_fans(r->total_fans());
         }
         (void)burnout_weeks_shown(p);
       }},
      {"plan",
       [](const GameState&, const Player& p) {
         (void)plan_totals(p.week_plan, p.burnout_risk);
         (void)frozen_plan_text(p.active_plan());
         (void)shows_vacation_tip(p);
       }},
      {"booking",
       [](const GameState& gs, const Player& p) {
         (void)get_gig_slots(p, gs);
         (void)accept_offer_button_enabled(gs, p);
         (void)unseen_offer_count(p);
         // The offers are walked as they stand in the player, not through a filtered list, so each
         // one that came out of the loader has its venue, city, fee and travel cost worked out. An
         // empty list skips the loop.
         for (const BookingOffer& o : p.booking_offers) {
           (void)offer_venue(o);
           (void)offer_city(o);
           (void)offer_lacks_journey(p, o);
           (void)fmt_money(static_cast<double>(o.fee));
           // Worked out once per offer; cost and net are then formatted from the same result, so
           // the two figures belong together.
           const OfferTravelCost cost = offer_travel_cost(p, o);
           (void)fmt_money(cost.cost);
           (void)fmt_money(cost.net);
           (void)offer_weeks_tone(offer_weeks_left(o, gs.current_week));
         }
       }},
      {"calendar",
       [](const GameState& gs, const Player& p) {
         (void)calendar_agenda(gs, p);
         (void)calendar_tasks(gs, p);
         (void)calendar_week_location(gs, p);
       }},
      {"set planner", [](const GameState&, const Player& p) { (void)planner_bookings(p); }},
      {"production",
       [](const GameState& gs, const Player& p) {
         (void)studio_setup(gs, p);
         (void)session_quality_range(gs, p);
         (void)studio_start_block(gs, p);
         (void)unreleased_track_count(p);
         // The two lists ask different questions: tracks awaiting release are looked up in the
         // charts, released ones have their remaining promo weeks counted from the game's state.
         // Both hold pointers that are dereferenced unchecked, so neither may contain null.
         for (const Track* t : tracks_awaiting_release(p)) (void)is_charted(gs, *t);
         for (const Track* t : shown_released_tracks(p)) (void)promo_weeks_left(gs, *t);
       }},
      {"charts", [](const GameState& gs, const Player& p) { (void)charts_view(gs, p); }},
      {"market", [](const GameState& gs, const Player&) { (void)market_view(gs); }},
      {"library",
       [](const GameState& gs, const Player& p) {
         (void)library_view(gs, p, LibraryFilter{});
         (void)old_records_sale(gs, p);
       }},
      {"shop",
       [](const GameState& gs, const Player& p) {
         (void)shop_dj_gear(gs, p);
         (void)shop_prod_gear(gs, p);
         (void)shop_software(gs, p);
         (void)shop_status(gs, p);
       }},
      {"merch", [](const GameState& gs, const Player& p) { (void)merch_page_view(gs, p); }},
      {"finance",
       [](const GameState& gs, const Player& p) {
         (void)finance_overview(p);
         (void)recent_transaction_lines(p);
         (void)open_loan_cards(gs, p);
         (void)loan_offers(gs, p);
         // Each period goes through the whole chain of rows, summary, table lines and chart, since
         // the same transactions grouped by week, month or year give different sums and scales.
         for (FinancePeriod period : {FinancePeriod::Week, FinancePeriod::Month, FinancePeriod::Year}) {
           // One set of rows feeds the summary, the table and the chart of its period, so the
           // three work from the same numbers.
           const std::vector<PeriodRow> rows = finance_period_rows(p, period);
           (void)period_summary(rows);
           // With no rows this loop does nothing, while period_summary and chart_geometry still
           // run and have to cope with an empty list.
           for (const PeriodRow& row : rows) (void)period_table_line(row);
           (void)chart_geometry(rows, 640, 260);
         }
       }},
      {"label",
       [](const GameState& gs, const Player& p) {
         (void)label_contract_badge(p);
         (void)label_demo_badge(p);
         (void)distributor_section(gs, p);
         (void)demo_section(gs, p);
         (void)contract_view(gs, p);
         (void)founding_view(gs, p);
         (void)demo_tape_views(gs, p);
         (void)artist_views(gs, p);
         (void)campaign_views(gs, p);
         (void)vinyl_tier_views();
         // A null pointer means there is no own label to show, and the badges and the stream
         // multiplier are skipped; they take a reference and could not be called without one.
         if (const OwnLabel* own = get_own_label(p)) {
           (void)own_label_demos_badge(*own);
           (void)own_label_artists_badge(*own);
           (void)own_label_stream_mult(*own);
         }
       }},
      {"resident", [](const GameState& gs, const Player& p) { (void)resident_page_view(gs, p); }},
      {"mixtape",
       [](const GameState& gs, const Player& p) {
         (void)mixtape_page_view(gs, p);
         // The address of club is good only for the duration of the call, which is enough because
         // the result is dropped at once.
         for (const ResidentClub& club : available_resident_clubs(p)) (void)mixtape_chance(p, &club, {});
       }},
      {"remix", [](const GameState& gs, const Player& p) { (void)remix_page_view(gs, p); }},
      {"events",
       [](const GameState& gs, const Player& p) {
         (void)events_view(gs, p);
         (void)event_format_cards(gs, p, "");
         // planned_event_card takes a position in planned_events rather than the event, hence the
         // index loop; the bound keeps i within the list, and an empty list makes no call.
         for (size_t i = 0; i < p.planned_events.size(); ++i) (void)planned_event_card(gs, p, i);
       }},
      {"tour",
       [](const GameState& gs, const Player& p) {
         (void)tour_offers(gs, p);
         (void)running_tour_view(p);
       }},
      {"world map",
       [](const GameState& gs, const Player& p) {
         (void)map_scene(p, std::nullopt, std::nullopt, Zoom{});
         // Depends on the game state alone, so it is taken once and used for every city below.
         // Only the first of the pair goes into the previews.
         const int arrive = arrival_weeks(gs).first;
         // Goes through the whole world table instead of the places the player knows, so standing,
         // clubs and journey are also computed for cities the save says nothing about. Three calls
         // per city make the cost of this entry grow with the table.
         for (const CityRow& city : WORLD_CITIES()) {
           (void)city_standing(p, city.id);
           (void)city_club_cards(p, city.id);
           (void)journey_preview(gs, p, city.id, arrive);
         }
       }},
      {"network", [](const GameState& gs, const Player& p) { (void)network_view(gs, p); }},
      {"social", [](const GameState& gs, const Player& p) { (void)social_page_view(gs, p); }},
      {"press",
       [](const GameState& gs, const Player& p) {
         (void)press_news_lines(gs);
         (void)profile_press_articles(gs, p);
       }},
      {"profile",
       [](const GameState& gs, const Player& p) {
         (void)profile_view(gs, p);
         (void)venue_standings(p);
       }},
      {"skill tree",
       [](const GameState& gs, const Player& p) {
         // The states, the branch counts and the loop over the nodes share this one layout, so
         // they speak of the same nodes.
         const SkillTreeLayout& layout = skill_tree_layout();
         (void)skill_node_states(gs, p, layout);
         (void)skill_points_view(p);
         (void)skill_log_line(p);
         (void)skill_branch_counts(p, layout);
         // A node may have no row behind it; the check keeps row->id from following a null
         // pointer.
         for (const SkillNode& node : layout.nodes)
           if (node.row) (void)skill_detail_view(gs, p, node.row->id);
       }},
      {"achievements", [](const GameState&, const Player& p) { (void)achievement_progress(p); }},
      {"endgame", [](const GameState& gs, const Player& p) { (void)endgame_goal_views(gs, p); }},
      {"rivals", [](const GameState& gs, const Player& p) { (void)rival_cards(gs, p, nullptr); }},
      {"score", [](const GameState& gs, const Player&) { (void)score_ranking(gs); }},
      {"week dialogs",
       [](const GameState& gs, const Player& p) {
         (void)build_finance_preview(gs, p);
         (void)new_week_view(p);
         (void)game_over_view(gs);
       }},
  };
  // A reference to the static list, so callers can hold on to it without copying.
  return views;
}

// The player the pages show: the first human one; none in a game without one.
inline const mv::Player* shown_player(const mv::GameState& gs) {
  // Empty slots are skipped before is_human is read. The pointer returned is not owned by the
  // caller and is good only while gs keeps that player. With several human players, the first in
  // the list wins.
  for (const auto& p : gs.players)
    if (p && p->is_human) return p.get();
  // show_every_page takes this null as nothing to show, so a game with only rivals runs no view at
  // all.
  return nullptr;
}

// Shows every page of the list to the player the pages show.
inline void show_every_page(const mv::GameState& gs) {
  // Exceptions are not caught here: one thrown by a view leaves the loop, the pages after it are
  // not shown, and the caller decides what it means.
  if (const mv::Player* p = shown_player(gs))
    for (const PageView& v : page_views()) v.show(gs, *p);
}

}  // namespace fuzz
