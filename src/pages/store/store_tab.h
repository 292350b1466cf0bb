#pragma once
// The record store: searches the music catalog by text and style, shows the hits as
// cards with their cover, facts and price, fifty at a time, and buys one record per
// press through the core's buy_catalog_record. A search draws its selection once
// (CatalogSearch), so loading more never repeats or skips a record. A catalog that is
// not parsed yet is loaded on a background job while the page says so; covers with a
// picture address come from the cover fetcher.
#include <QPointer>
#include <memory>
#include <string>

#include "data/library_entry.h"
#include "pages/page_base.h"
#include "systems/economy/record_actions.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace mv {

class CoverFetcher;
class ScrollWidget;
class StoreCard;

// How long the keys rest before typed text is searched.
inline constexpr int STORE_TYPING_REST_MS = 300;

class StoreTab : public PageBase {
  Q_OBJECT
 public:
  explicit StoreTab(const PageContext& ctx);
  ~StoreTab() override;
  void build() override;

  // Runs a search with the field's text and the chosen style and shows its first page.
  void do_search();
  // Appends the search's next page in place of the load-more button.
  void load_more();
  // After a purchase: a fresh search when fewer than five rows are still visible.
  void refill_if_needed();
  // Cards and the load-more button still visible.
  int visible_rows() const;
  // Whether typed text waits for its search.
  bool search_pending() const;
  // Whether the catalog is being loaded in the background.
  bool loading() const { return loading_; }

 private:
  void catalog_at_hand();
  void add_portion();
  StoreCard* make_card(const LibraryEntry& entry);
  void buy(StoreCard* card, const LibraryEntry& entry);

  QLabel* header_ = nullptr;
  QLineEdit* query_ = nullptr;
  QComboBox* style_ = nullptr;
  QPushButton* search_btn_ = nullptr;
  ScrollWidget* list_ = nullptr;
  QPointer<QPushButton> more_;
  QTimer* refill_timer_ = nullptr;
  QTimer* typing_timer_ = nullptr;
  CatalogSearch search_;
  int offered_ = 0;  // cards added by the current search
  int bought_ = 0;   // of them bought (hidden)
  bool loading_ = false;
  std::unique_ptr<CoverFetcher> covers_;
};

}  // namespace mv
