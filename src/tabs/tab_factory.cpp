#include "tabs/tab_factory.h"

#include "tabs/booking_tab.h"
#include "tabs/credits_tab.h"
#include "tabs/dashboard_tab.h"
#include "tabs/plan_tab.h"
#include "tabs/production_tab.h"
#include "tabs/set_planer_tab.h"
#include "tabs/settings_tab.h"

namespace mv {

const std::vector<TabEntry>& tab_table() {
  static const std::vector<TabEntry> table = {
      {"dashboard", &build_page<DashboardTab>},
      {"plan", &build_page<PlanTab>},
      {"booking", &build_page<BookingTab>},
      {"set", &build_page<SetPlanerTab>},
      {"events", nullptr},    {"shop", nullptr},      {"library", nullptr},  {"produktion", &build_page<ProductionTab>},
      {"social", nullptr},    {"label", nullptr},     {"tour", nullptr},     {"resident", nullptr},
      {"endgame", nullptr},   {"skilltree", nullptr}, {"netzwerk", nullptr}, {"merch", nullptr},
      {"finanzen", nullptr},  {"markt", nullptr},     {"profil", nullptr},   {"achievements", nullptr},
      {"rivals", nullptr},    {"charts", nullptr},    {"kalender", nullptr}, {"weltkarte", nullptr},
      {"presse", nullptr},    {"score", nullptr},
      {"settings", &build_page<SettingsTab>},
      {"credits", &build_page<CreditsTab>},
      {"remix", nullptr},     {"mixtape", nullptr},
  };
  return table;
}

bool is_tab_id(const std::string& tab_id) {
  for (const TabEntry& e : tab_table())
    if (tab_id == e.id) return true;
  return false;
}

void place_page(QWidget* page, QWidget* host) {
  if (!host) return;
  page->hide();
  page->setParent(host);
}

BgWidget* make_tab(const std::string& tab_id, const PageContext& ctx, const std::vector<TabEntry>& table,
                   QWidget* host) {
  for (const TabEntry& e : table)
    if (tab_id == e.id && e.builder) return e.builder(ctx, host);
  auto page = std::make_unique<PlaceholderTab>(ctx, tab_id);
  place_page(page.get(), host);
  page->build();
  return page.release();
}

BgWidget* make_tab(const std::string& tab_id, const PageContext& ctx, QWidget* host) {
  return make_tab(tab_id, ctx, tab_table(), host);
}

}  // namespace mv
