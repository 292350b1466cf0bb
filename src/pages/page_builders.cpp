/*
 * Holds the one table that ties a page's id to the function that builds it and to its own style
 * rules. page_builder() searches it for the page to open, and page_sheets() walks it to join the
 * rules into one text for the application style sheet. A new page needs a row here, or its id
 * finds no builder and its rules are not collected.
 */
#include "pages/page_builders.h"

#include <algorithm>

#include "pages/achievements/achievements_look.h"
#include "pages/achievements/achievements_tab.h"
#include "pages/booking/booking_look.h"
#include "pages/booking/booking_tab.h"
#include "pages/calendar/calendar_look.h"
#include "pages/calendar/calendar_tab.h"
#include "pages/charts/charts_look.h"
#include "pages/charts/charts_tab.h"
#include "pages/common/record_look.h"
#include "pages/credits/credits_tab.h"
#include "pages/dashboard/dashboard_look.h"
#include "pages/dashboard/dashboard_tab.h"
#include "pages/endgame/endgame_look.h"
#include "pages/endgame/endgame_tab.h"
#include "pages/events/events_look.h"
#include "pages/events/events_tab.h"
#include "pages/finance/finance_look.h"
#include "pages/finance/finance_tab.h"
#include "pages/label/label_look.h"
#include "pages/label/label_tab.h"
#include "pages/library/library_look.h"
#include "pages/library/library_tab.h"
#include "pages/market/market_look.h"
#include "pages/market/market_tab.h"
#include "pages/merch/merch_look.h"
#include "pages/merch/merch_tab.h"
#include "pages/mixtape/mixtape_look.h"
#include "pages/mixtape/mixtape_tab.h"
#include "pages/network/network_look.h"
#include "pages/network/network_tab.h"
#include "pages/page_factory.h"
#include "pages/page_sheets.h"
#include "pages/plan/plan_look.h"
#include "pages/plan/plan_tab.h"
#include "pages/press/press_look.h"
#include "pages/press/press_tab.h"
#include "pages/production/production_look.h"
#include "pages/production/production_tab.h"
#include "pages/profile/profile_look.h"
#include "pages/profile/profile_tab.h"
#include "pages/remix/remix_look.h"
#include "pages/remix/remix_tab.h"
#include "pages/resident/resident_look.h"
#include "pages/resident/resident_tab.h"
#include "pages/rivals/rivals_tab.h"
#include "pages/score/score_tab.h"
#include "pages/set_planner/set_planner_tab.h"
#include "pages/settings/settings_look.h"
#include "pages/settings/settings_tab.h"
#include "pages/shop/shop_look.h"
#include "pages/shop/shop_tab.h"
#include "pages/skill_tree/skill_tree_look.h"
#include "pages/skill_tree/skill_tree_tab.h"
#include "pages/social/social_look.h"
#include "pages/social/social_tab.h"
#include "pages/store/store_look.h"
#include "pages/store/store_tab.h"
#include "pages/tour/tour_look.h"
#include "pages/tour/tour_tab.h"
#include "pages/world_map/world_map_look.h"
#include "pages/world_map/world_map_tab.h"

namespace mv {

// The rows are made on the first call and live until the program ends, so the reference returned
// stays valid. A null third entry means the page has no rules of its own, as with "events" or
// "credits"; the second entry is set in each row.
const std::vector<PageBuild>& page_builds() {
  // id, builder, own style rules
  static const std::vector<PageBuild> rows = {
      {"dashboard", &build_page<DashboardTab>, &dashboard_sheet},
      {"plan", &build_page<PlanTab>, &plan_sheet},
      {"booking", &build_page<BookingTab>, &booking_sheet},
      {"set", &build_page<SetPlannerTab>, &record_sheet},
      {"events", &build_page<EventsTab>, nullptr},
      {"shop", &build_page<ShopTab>, &shop_sheet},
      {"library", &build_page<LibraryTab>, &library_sheet},
      {"produktion", &build_page<ProductionTab>, &production_sheet},
      {"social", &build_page<SocialTab>, &social_sheet},
      {"label", &build_page<LabelTab>, &label_sheet},
      {"tour", &build_page<TourTab>, &tour_sheet},
      {"resident", &build_page<ResidentTab>, &resident_sheet},
      {"endgame", &build_page<EndgameTab>, &endgame_sheet},
      {"skilltree", &build_page<SkillTreeTab>, &skill_tree_sheet},
      {"netzwerk", &build_page<NetworkTab>, &network_sheet},
      {"merch", &build_page<MerchTab>, &merch_sheet},
      {"finanzen", &build_page<FinanceTab>, &finance_sheet},
      {"markt", &build_page<MarketTab>, &market_sheet},
      {"profil", &build_page<ProfileTab>, &profile_sheet},
      {"achievements", &build_page<AchievementsTab>, &achievements_sheet},
      {"rivals", &build_page<RivalsTab>, nullptr},
      {"charts", &build_page<ChartsTab>, &charts_sheet},
      {"kalender", &build_page<CalendarTab>, &calendar_sheet},
      {"weltkarte", &build_page<WorldMapTab>, &world_map_sheet},
      {"presse", &build_page<PressTab>, &press_sheet},
      {"score", &build_page<ScoreTab>, nullptr},
      {"settings", &build_page<SettingsTab>, &settings_sheet},
      {"credits", &build_page<CreditsTab>, nullptr},
      {"remix", &build_page<RemixTab>, &remix_sheet},
      {"mixtape", &build_page<MixtapeTab>, &mixtape_sheet},
      {"store", &build_page<StoreTab>, &store_sheet},
  };
  return rows;
}

PageBuilder page_builder(std::string_view id) {
  // A plain search from the top, so with a repeated id the first row would win. The match is
  // exact: "netzwerk" finds the network page, "network" finds nothing.
  for (const PageBuild& row : page_builds())
    if (id == row.id) return row.builder;
  // An unknown id gives a null pointer, which the caller must test before calling it.
  return nullptr;
}

QString page_sheets() {
  QString out;
  // The functions already used, compared by address, so that a sheet shared by several pages goes
  // in once.
  std::vector<QString (*)()> done;
  for (const PageBuild& row : page_builds()) {
    // Skips rows without rules and sheets already taken. The null test comes first and also keeps
    // a null pointer from being called below.
    if (!row.sheet || std::find(done.begin(), done.end(), row.sheet) != done.end()) continue;
    done.push_back(row.sheet);
    // The rules follow the order of the table. In a Qt style sheet the later of two equally
    // specific rules wins, so moving a row can change the look where two pages' rules overlap.
    out += row.sheet();
  }
  return out;
}

}  // namespace mv
