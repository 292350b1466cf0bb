/*
 * Holds the table that describes the game's pages and answers questions from it: the row of an id,
 * the badge texts and the joined style rules. A row ties an id to its group, translation keys,
 * letter key, builder, badge and style function. Both tables are built on first use and then stay
 * unchanged, so references and pointers into them remain valid. A badge is a pair of functions,
 * one giving the text to show and one run for the opening of the page.
 */
#include "tabs/page_registry.h"

#include <algorithm>

#include "data/player.h"
#include "systems/production.h"
#include "systems/week_offers.h"
#include "tabs/achievements_look.h"
#include "tabs/achievements_tab.h"
#include "tabs/booking_look.h"
#include "tabs/booking_tab.h"
#include "tabs/charts_look.h"
#include "tabs/charts_tab.h"
#include "tabs/credits_tab.h"
#include "tabs/dashboard_look.h"
#include "tabs/dashboard_tab.h"
#include "tabs/endgame_look.h"
#include "tabs/endgame_tab.h"
#include "tabs/events_look.h"
#include "tabs/events_tab.h"
#include "tabs/finanzen_look.h"
#include "tabs/finanzen_tab.h"
#include "tabs/kalender_look.h"
#include "tabs/kalender_tab.h"
#include "tabs/label_look.h"
#include "tabs/label_tab.h"
#include "tabs/library_look.h"
#include "tabs/library_tab.h"
#include "tabs/markt_look.h"
#include "tabs/markt_tab.h"
#include "tabs/merch_look.h"
#include "tabs/merch_tab.h"
#include "tabs/mixtape_look.h"
#include "tabs/mixtape_tab.h"
#include "tabs/netzwerk_look.h"
#include "tabs/netzwerk_tab.h"
#include "tabs/plan_look.h"
#include "tabs/plan_tab.h"
#include "tabs/presse_look.h"
#include "tabs/presse_tab.h"
#include "tabs/production_look.h"
#include "tabs/production_tab.h"
#include "tabs/profil_look.h"
#include "tabs/profil_tab.h"
#include "tabs/remix_look.h"
#include "tabs/remix_tab.h"
#include "tabs/resident_look.h"
#include "tabs/resident_tab.h"
#include "tabs/rivals_tab.h"
#include "tabs/score_tab.h"
#include "tabs/set_planer_look.h"
#include "tabs/set_planer_tab.h"
#include "tabs/settings_look.h"
#include "tabs/settings_tab.h"
#include "tabs/shop_look.h"
#include "tabs/shop_tab.h"
#include "tabs/skilltree_look.h"
#include "tabs/skilltree_tab.h"
#include "tabs/social_look.h"
#include "tabs/social_tab.h"
#include "tabs/store_look.h"
#include "tabs/store_tab.h"
#include "tabs/tab_factory.h"
#include "tabs/tour_look.h"
#include "tabs/tour_tab.h"
#include "tabs/weltkarte_look.h"
#include "tabs/weltkarte_tab.h"

namespace mv {

namespace {

// Marks a translation key that is stored in a table and looked up later.
constexpr const char* KEY(const char* k) { return k; }

// The booking page: "● n" for n offers not seen yet; opening the page sees them all.
std::string booking_badge(const Player& player, int) {
  // The number passed in is not used, because the player's own offers tell which are unseen. Three
  // unseen offers give "● 3", none gives an empty text and so no badge.
  const size_t unseen = unseen_offer_count(player);
  return unseen > 0 ? "● " + std::to_string(unseen) : std::string();
}
// Unlike studio_opened(), this changes the player. The 0 carries no meaning, as booking_badge()
// ignores the number it is given.
int booking_opened(Player& player) {
  mark_all_offers_seen(player);
  return 0;
}
// Registry rows keep the address of this object, so it has to live as long as the table does.
const PageBadge kBookingBadge{&booking_badge, &booking_opened};

// The studio: "●" while more tracks wait unreleased than when the page was last opened.
std::string studio_badge(const Player& player, int seen) {
  // Strictly more: after 3 were seen, a fourth waiting track brings the dot, while 3 or fewer show
  // nothing.
  return unreleased_track_count(player) > seen ? std::string("●") : std::string();
}
// Leaves the player as it is; the count returned is the kind of number studio_badge() takes as
// `seen`.
int studio_opened(Player& player) { return unreleased_track_count(player); }
const PageBadge kStudioBadge{&studio_badge, &studio_opened};

using G = PageGroup;

}  // namespace

// G::Hidden has no entry here, although the last registry rows use it. The table stores
// translation keys, not texts, because it is filled only once and a text fixed then would not
// follow a change of language.
const std::vector<PageGroupRow>& page_groups() {
  static const std::vector<PageGroupRow> groups = {
      {G::Play, KEY("nav_group_spielen"), Tone::Orange},
      {G::Career, KEY("nav_group_karriere"), Tone::Cyan},
      {G::Growth, KEY("nav_group_entwicklung"), Tone::Purple},
      {G::Info, KEY("nav_group_info"), Tone::Yellow},
  };
  return groups;
}

// Ids must stay unique: find_page() returns the first match and page_badges() keeps the first
// entry of an id. An id need not match its label key; "plan" is labelled by the weekplan key and
// "produktion" by the studio key. A letter key of 0 means none, and the letters in use all differ.
// Null stands for no badge, no style rules of its own or, in the hidden rows, no tooltip. A new
// page needs its row here and the headers of its class and sheet above.
const std::vector<PageRow>& page_registry() {
  // id, group, label, tooltip, letter key, builder, badge, own style rules
  static const std::vector<PageRow> rows = {
      {"dashboard", G::Play, KEY("tab_lbl_dashboard"), KEY("tab_tooltip_dashboard"), 'D', &build_page<DashboardTab>,
       nullptr, &dashboard_sheet},
      {"plan", G::Play, KEY("tab_lbl_weekplan"), KEY("tab_tooltip_weekplan"), 'W', &build_page<PlanTab>, nullptr,
       &plan_sheet},
      {"booking", G::Play, KEY("tab_lbl_booking"), KEY("tab_tooltip_booking"), 'B', &build_page<BookingTab>,
       &kBookingBadge, &booking_sheet},
      {"set", G::Play, KEY("tab_lbl_set"), KEY("tab_tooltip_set"), 0, &build_page<SetPlanerTab>, nullptr,
       &set_planer_sheet},
      {"events", G::Play, KEY("tab_lbl_events"), KEY("tab_tooltip_tour"), 0, &build_page<EventsTab>, nullptr, nullptr},

      {"shop", G::Career, KEY("tab_lbl_shop"), KEY("tab_tooltip_shop"), 'S', &build_page<ShopTab>, nullptr,
       &shop_sheet},
      {"library", G::Career, KEY("tab_lbl_library"), KEY("tab_tooltip_library"), 0, &build_page<LibraryTab>, nullptr,
       &library_sheet},
      {"produktion", G::Career, KEY("tab_lbl_studio"), KEY("tab_tooltip_produktion"), 'P', &build_page<ProductionTab>,
       &kStudioBadge, &production_sheet},
      {"social", G::Career, KEY("tab_lbl_social"), KEY("tab_tooltip_social"), 0, &build_page<SocialTab>, nullptr,
       &social_sheet},
      {"label", G::Career, KEY("tab_lbl_label"), KEY("tab_tooltip_label"), 'L', &build_page<LabelTab>, nullptr,
       &label_sheet},
      {"tour", G::Career, KEY("tab_lbl_tour"), KEY("tab_tooltip_reise"), 'T', &build_page<TourTab>, nullptr,
       &tour_sheet},
      {"resident", G::Career, KEY("tab_lbl_resident"), KEY("tab_tooltip_resident"), 0, &build_page<ResidentTab>,
       nullptr, &resident_sheet},
      {"endgame", G::Career, KEY("tab_lbl_endgame"), KEY("tab_tooltip_endgame"), 0, &build_page<EndgameTab>, nullptr,
       &endgame_sheet},

      {"skilltree", G::Growth, KEY("tab_lbl_skills"), KEY("tab_tooltip_skilltree"), 0, &build_page<SkilltreeTab>,
       nullptr, &skilltree_sheet},
      {"netzwerk", G::Growth, KEY("tab_lbl_netzwerk"), KEY("tab_tooltip_netzwerk"), 'N', &build_page<NetzwerkTab>,
       nullptr, &netzwerk_sheet},
      {"merch", G::Growth, KEY("tab_lbl_merch"), KEY("tab_tooltip_merch"), 0, &build_page<MerchTab>, nullptr,
       &merch_sheet},
      {"finanzen", G::Growth, KEY("tab_lbl_finanzen"), KEY("tab_tooltip_finanzen"), 'F', &build_page<FinanceTab>,
       nullptr, &finanzen_sheet},
      {"markt", G::Growth, KEY("tab_lbl_markt"), KEY("tab_tooltip_markt"), 'M', &build_page<MarktTab>, nullptr,
       &markt_sheet},

      {"profil", G::Info, KEY("tab_lbl_profil"), KEY("tab_tooltip_profil"), 0, &build_page<ProfilTab>, nullptr,
       &profil_sheet},
      {"achievements", G::Info, KEY("tab_lbl_achievements"), KEY("tab_tooltip_achievements"), 'A',
       &build_page<AchievementsTab>, nullptr, &achievements_sheet},
      {"rivals", G::Info, KEY("tab_lbl_rivals"), KEY("tab_tooltip_rivals"), 0, &build_page<RivalsTab>, nullptr,
       nullptr},
      {"charts", G::Info, KEY("tab_lbl_charts"), KEY("tab_tooltip_charts"), 0, &build_page<ChartsTab>, nullptr,
       &charts_sheet},
      {"kalender", G::Info, KEY("tab_lbl_kalender"), KEY("tab_tooltip_kalender"), 0, &build_page<KalenderTab>, nullptr,
       &kalender_sheet},
      {"weltkarte", G::Info, KEY("tab_lbl_weltkarte"), KEY("tab_tooltip_weltkarte"), 0, &build_page<WorldMapTab>,
       nullptr, &weltkarte_sheet},
      {"presse", G::Info, KEY("tab_lbl_presse"), KEY("tab_tooltip_presse"), 0, &build_page<PresseTab>, nullptr,
       &presse_sheet},
      {"score", G::Info, KEY("tab_lbl_score"), KEY("tab_tooltip_score"), 0, &build_page<ScoreTab>, nullptr, nullptr},
      {"settings", G::Info, KEY("tab_lbl_settings"), KEY("tab_tooltip_settings"), 0, &build_page<SettingsTab>, nullptr,
       &settings_sheet},
      {"credits", G::Info, KEY("tab_lbl_credits"), KEY("tab_tooltip_credits"), 0, &build_page<CreditsTab>, nullptr,
       nullptr},

      {"remix", G::Hidden, KEY("tab_remix_lbl"), nullptr, 'R', &build_page<RemixTab>, nullptr, &remix_sheet},
      {"mixtape", G::Hidden, KEY("tab_mixtape_lbl"), nullptr, 0, &build_page<MixtapeTab>, nullptr, &mixtape_sheet},
      {"store", G::Hidden, KEY("store_tab_lbl"), nullptr, 0, &build_page<StoreTab>, nullptr, &store_sheet},
  };
  return rows;
}

// Compares the text of the ids, case included, row by row. An unknown id gives null, which callers
// must check, as PlaceholderTab::build() does before it reads the label key.
const PageRow* find_page(std::string_view id) {
  for (const PageRow& row : page_registry())
    if (id == row.id) return &row;
  return nullptr;
}

// Collects the badge texts under their page ids. Only pages with something to show get an entry,
// so an id missing from the map means no badge, whether its row has none or its text came out
// empty.
std::map<std::string, std::string> page_badges(const Player& player,
                                               const std::function<int(const std::string& page_id)>& seen) {
  std::map<std::string, std::string> badges;
  for (const PageRow& row : page_registry()) {
    if (!row.badge) continue;
    // `seen` may be an empty function; each page then counts as seen at 0, and the studio shows
    // its dot from the first unreleased track on.
    std::string text = row.badge->text(player, seen ? seen(row.id) : 0);
    if (!text.empty()) badges.emplace(row.id, std::move(text));
  }
  return badges;
}

// Joins the rules in registry order. Where two rules of equal weight set the same property, Qt
// lets the later one win, so moving a row can change the look.
QString page_sheets() {
  QString out;
  std::vector<QString (*)()> done;
  for (const PageRow& row : page_registry()) {
    // Rows without rules are skipped, and a function shared by several rows is called only for the
    // first. The search through `done` is linear, which is enough for a table this short.
    if (!row.sheet || std::find(done.begin(), done.end(), row.sheet) != done.end()) continue;
    done.push_back(row.sheet);
    out += row.sheet();
  }
  return out;
}

}  // namespace mv
