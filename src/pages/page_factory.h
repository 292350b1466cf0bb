#pragma once
// Every page of a running game is built afresh by one factory from its id and the page
// context, through its builder (pages/page_builders.h). A page class (DashboardTab,
// PlanTab, ...) derives from PageBase, takes the context in its constructor and enters
// the builders' table with &build_page<DashboardTab>.
#include <memory>
#include <string>
#include <vector>

#include "pages/page_base.h"
#include "pages/page_builders.h"

namespace mv {

// Puts a page not yet laid out under the widget that will show it, hidden: a page is
// filled before it is shown, and its host shows it once it has a place there (the
// window's stack, the studio's inner tabs, the shop's record store).
void place_page(QWidget* page, QWidget* host);

// The builder of a page class: constructs the page from the context, then builds it.
template <class Page>
BgWidget* build_page(const PageContext& ctx, QWidget* host) {
  auto page = std::make_unique<Page>(ctx);
  place_page(page.get(), host);
  page->build();
  return page.release();
}

// The page of an id without a page of its own: its name from the page table (or
// "unknown page") as the title, in GRAY2, with the line that it is coming.
class PlaceholderTab : public PageBase {
  Q_OBJECT
 public:
  PlaceholderTab(const PageContext& ctx, std::string tab_id);
  void build() override;
  const std::string& tab_id() const { return tab_id_; }

 private:
  std::string tab_id_;
};

// The page of an id, built by its builder in `builds`. An id outside them gives a
// PlaceholderTab. A builder's error passes on to the caller (the half-built page is
// deleted).
BgWidget* make_tab(const std::string& page_id, const PageContext& ctx, const std::vector<PageBuild>& builds,
                   QWidget* host = nullptr);
// The same from the game's builders.
BgWidget* make_tab(const std::string& page_id, const PageContext& ctx, QWidget* host = nullptr);
// The page of an id from the game's builders, or null when the program has no page for
// it (a host that shows another page inside shows its own line instead).
BgWidget* make_built_page(const std::string& page_id, const PageContext& ctx, QWidget* host);

}  // namespace mv
