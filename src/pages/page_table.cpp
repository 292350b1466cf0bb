/*
 * Holds the fixed tables of the navigation and works out from them which badges a player sees. A
 * badge is a pair of functions: one turns the player and a remembered number into a text, the
 * other runs when the page is opened and returns the number to remember. That number is not kept
 * here: the caller stores it and hands it back through the seen function of page_badges. The
 * tables are filled on first use and stay unchanged until the program ends, so pointers into them
 * remain valid.
 */
#include "pages/page_table.h"

#include <algorithm>

#include "data/player.h"
#include "systems/gigs/booking_offers.h"
#include "systems/music/production.h"

namespace mv {

namespace {

// Marks a translation key that is stored in a table and looked up later.
constexpr const char* KEY(const char* k) { return k; }

// The booking page: "● n" for n offers not seen yet; opening the page sees them all.
std::string booking_badge(const Player& player, int) {
  // Three unseen offers give "● 3", none gives an empty text, which page_badges leaves out. The
  // remembered number is ignored because the player's offers themselves record what was seen.
  const size_t unseen = unseen_offer_count(player);
  return unseen > 0 ? "● " + std::to_string(unseen) : std::string();
}
// Changes the player, so the 0 returned is only there to fit the signature.
int booking_opened(Player& player) {
  mark_all_offers_seen(player);
  return 0;
}
// The page table stores the address of this pair, so it has to live as long as the table.
const PageBadge kBookingBadge{&booking_badge, &booking_opened};

// The studio: "●" while more tracks wait unreleased than when the page was last opened.
std::string studio_badge(const Player& player, int seen) {
  // The comparison is strict: opened with 3 tracks waiting, the page gets its dot at 4. Releasing
  // one track and finishing another leaves 3 and shows nothing. Before the first opening seen is
  // 0, so a single waiting track is enough.
  return unreleased_track_count(player) > seen ? std::string("●") : std::string();
}
int studio_opened(Player& player) { return unreleased_track_count(player); }
const PageBadge kStudioBadge{&studio_badge, &studio_opened};

using G = PageGroup;

}  // namespace

const std::vector<PageGroupRow>& page_groups() {
  static const std::vector<PageGroupRow> groups = {
      {G::Play, KEY("nav_group_spielen"), Tone::Orange},
      {G::Career, KEY("nav_group_karriere"), Tone::Cyan},
      {G::Growth, KEY("nav_group_entwicklung"), Tone::Purple},
      {G::Info, KEY("nav_group_info"), Tone::Yellow},
  };
  return groups;
}

// Callers keep pointers to these rows, so the vector must not grow or be reordered after it is
// built.
const std::vector<PageRow>& page_table() {
  // id, group, label, tooltip, letter key, badge
  static const std::vector<PageRow> rows = {
      {"dashboard", G::Play, KEY("tab_lbl_dashboard"), KEY("tab_tooltip_dashboard"), 'D', nullptr},
      {"plan", G::Play, KEY("tab_lbl_weekplan"), KEY("tab_tooltip_weekplan"), 'W', nullptr},
      {"booking", G::Play, KEY("tab_lbl_booking"), KEY("tab_tooltip_booking"), 'B', &kBookingBadge},
      {"set", G::Play, KEY("tab_lbl_set"), KEY("tab_tooltip_set"), 0, nullptr},
      {"events", G::Play, KEY("tab_lbl_events"), KEY("tab_tooltip_tour"), 0, nullptr},
      {"shop", G::Career, KEY("tab_lbl_shop"), KEY("tab_tooltip_shop"), 'S', nullptr},
      {"library", G::Career, KEY("tab_lbl_library"), KEY("tab_tooltip_library"), 0, nullptr},
      {"produktion", G::Career, KEY("tab_lbl_studio"), KEY("tab_tooltip_produktion"), 'P', &kStudioBadge},
      {"social", G::Career, KEY("tab_lbl_social"), KEY("tab_tooltip_social"), 0, nullptr},
      {"label", G::Career, KEY("tab_lbl_label"), KEY("tab_tooltip_label"), 'L', nullptr},
      {"tour", G::Career, KEY("tab_lbl_tour"), KEY("tab_tooltip_reise"), 'T', nullptr},
      {"resident", G::Career, KEY("tab_lbl_resident"), KEY("tab_tooltip_resident"), 0, nullptr},
      {"endgame", G::Career, KEY("tab_lbl_endgame"), KEY("tab_tooltip_endgame"), 0, nullptr},
      {"skilltree", G::Growth, KEY("tab_lbl_skills"), KEY("tab_tooltip_skilltree"), 0, nullptr},
      {"netzwerk", G::Growth, KEY("tab_lbl_netzwerk"), KEY("tab_tooltip_netzwerk"), 'N', nullptr},
      {"merch", G::Growth, KEY("tab_lbl_merch"), KEY("tab_tooltip_merch"), 0, nullptr},
      {"finanzen", G::Growth, KEY("tab_lbl_finanzen"), KEY("tab_tooltip_finanzen"), 'F', nullptr},
      {"markt", G::Growth, KEY("tab_lbl_markt"), KEY("tab_tooltip_markt"), 'M', nullptr},
      {"profil", G::Info, KEY("tab_lbl_profil"), KEY("tab_tooltip_profil"), 0, nullptr},
      {"achievements", G::Info, KEY("tab_lbl_achievements"), KEY("tab_tooltip_achievements"), 'A', nullptr},
      {"rivals", G::Info, KEY("tab_lbl_rivals"), KEY("tab_tooltip_rivals"), 0, nullptr},
      {"charts", G::Info, KEY("tab_lbl_charts"), KEY("tab_tooltip_charts"), 0, nullptr},
      {"kalender", G::Info, KEY("tab_lbl_kalender"), KEY("tab_tooltip_kalender"), 0, nullptr},
      {"weltkarte", G::Info, KEY("tab_lbl_weltkarte"), KEY("tab_tooltip_weltkarte"), 0, nullptr},
      {"presse", G::Info, KEY("tab_lbl_presse"), KEY("tab_tooltip_presse"), 0, nullptr},
      {"score", G::Info, KEY("tab_lbl_score"), KEY("tab_tooltip_score"), 0, nullptr},
      {"settings", G::Info, KEY("tab_lbl_settings"), KEY("tab_tooltip_settings"), 0, nullptr},
      {"credits", G::Info, KEY("tab_lbl_credits"), KEY("tab_tooltip_credits"), 0, nullptr},
      {"remix", G::Hidden, KEY("tab_remix_lbl"), nullptr, 'R', nullptr},
      {"mixtape", G::Hidden, KEY("tab_mixtape_lbl"), nullptr, 0, nullptr},
      {"store", G::Hidden, KEY("store_tab_lbl"), nullptr, 0, nullptr},
  };
  return rows;
}

const PageRow* find_page(std::string_view id) {
  // Compares the characters, not the pointers, and stops at the first match: a second row with the
  // same id would never be found.
  for (const PageRow& row : page_table())
    if (id == row.id) return &row;
  return nullptr;
}

std::map<std::string, std::string> page_badges(const Player& player,
                                               const std::function<int(const std::string& page_id)>& seen) {
  std::map<std::string, std::string> badges;
  // The result is a map sorted by id, so the table's order is lost here.
  for (const PageRow& row : page_table()) {
    if (!row.badge) continue;
    // Without a seen function each page counts as never opened and gets 0.
    std::string text = row.badge->text(player, seen ? seen(row.id) : 0);
    if (!text.empty()) badges.emplace(row.id, std::move(text));
  }
  return badges;
}

}  // namespace mv
