#pragma once
// The record library page (tab id "library"): the player's records with hype, age and
// key, sorted, searched and filtered, the week's hot style that sells dearer, and the
// second-hand market: one record per card's button, or every old record at once after
// a question. The list is the core's (library_view); the page lays it out as painted
// cards built as they scroll into view.
#include <string>

#include "pages/page_base.h"
#include "systems/economy/record_actions.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace mv {

class ScrollWidget;

class LibraryTab : public PageBase {
  Q_OBJECT
 public:
  explicit LibraryTab(const PageContext& ctx);
  void build() override;

  // Lists the records again by the filter row's choices.
  void refresh();
  // Sells the record a card shows, at the price the card was built with.
  void sell(const RecordRef& ref);
  // Asks first, then sells every old record of the collection.
  void sell_all_old();

  QComboBox* sort_box = nullptr;
  QLineEdit* search = nullptr;
  QCheckBox* old_only = nullptr;
  QLabel* count_line = nullptr;
  QLabel* totals = nullptr;
  QPushButton* sell_all_btn = nullptr;
  ScrollWidget* list = nullptr;

 private:
  QWidget* card(const LibraryRow& row);
  LibraryFilter filter() const;
};

}  // namespace mv
