#pragma once
// The finance page: four inner pages built at once. The overview shows the balance, the
// running costs, the latest money movements, the open loans with a button that repays
// one in full, and the four kinds of loan with a button that takes one; the weeks,
// months and years show the history as a bar chart, a table and a summary line. What
// it shows is the core's finance_view; repaying and taking go through repay_loan and
// apply_for_loan and rebuild the page.
#include <cstddef>
#include <string>

#include "pages/page_base.h"
#include "systems/economy/finance_view.h"

class QTabWidget;
class QVBoxLayout;

namespace mv {

class FinanceTab : public PageBase {
  Q_OBJECT
 public:
  explicit FinanceTab(const PageContext& ctx);
  void build() override;

  // A loan card's button: repays the loan at that place of the player's list.
  void repay(size_t index);
  // An offer's button: takes a loan of that kind.
  void take(const std::string& loan_id);

  QTabWidget* tabs() const { return tabs_; }
  // Shows inner page `index`, building a history page on its first showing; the page.
  QWidget* show_inner(int index);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  // Fills the overview page, already in its tab: a tree built apart and then moved in
  // would take its style twice.
  void build_overview(QWidget* page);
  // A history page made in `holder`, its inner page.
  QWidget* build_history(QWidget* holder, FinancePeriod period);
  void add_balance(QVBoxLayout* lay);
  void add_costs(QVBoxLayout* lay);
  void add_transactions(QVBoxLayout* lay);
  void add_loans(QVBoxLayout* lay);
  void add_offers(QVBoxLayout* lay);
  QWidget* offer_card(const LoanOfferView& o);

  QTabWidget* tabs_ = nullptr;
};

}  // namespace mv
