#pragma once
// The shop page (tab id "shop"): a status line of the current gear, then four inner
// pages, DJ gear, studio gear, software and the record store. Each list is a column of
// row cards with the item's price and a buy button greyed by the core's rule; owned
// software with a monthly fee can be cancelled. Every purchase rebuilds the page on
// the inner page it was made on, which the window keeps as the page's last section.
#include <array>
#include <string>
#include <vector>

#include "pages/page_base.h"

class QLabel;
class QTabWidget;
class QVBoxLayout;

namespace mv {

struct ShopGearRow;

struct ActionResult;
class PictureText;
class ScrollWidget;

// The shop's inner pages, in the order of their tabs.
inline constexpr std::array<const char*, 4> SHOP_SECTIONS = {"dj", "prod", "software", "music"};
// The page the record store's inner page shows, when the program has it.
inline constexpr const char* SHOP_STORE_PAGE = "store";

class ShopTab : public PageBase {
  Q_OBJECT
 public:
  explicit ShopTab(const PageContext& ctx);
  void build() override;

  // Shows an inner page ("dj", "prod", "software" or "music"; anything else the first).
  void show_section(const std::string& section);
  const std::string& section() const { return section_; }

  // The actions of the rows' buttons.
  void buy_gear(const std::string& eq_id);
  void buy_software(const std::string& sw_id);
  // Asks first: what was paid for the month stays paid.
  void cancel_software(const std::string& sw_id);

  QTabWidget* tabs = nullptr;
  PictureText* status_dj = nullptr;
  PictureText* status_software = nullptr;
  QLabel* status_dj_quality = nullptr;
  QLabel* status_prod = nullptr;

 private:
  void open_tab(int index);
  // Shows the result; a success rebuilds the page on the inner page it was taken on.
  void finish(const ActionResult& r);
  void fill_gear(ScrollWidget* list, const std::vector<ShopGearRow>& rows);
  void fill_software(ScrollWidget* list);
  void fill_music(QVBoxLayout* lay);

  std::string section_;
};

}  // namespace mv
