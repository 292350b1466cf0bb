// The finance page built with the stand-in shell: a new career's empty forms, the
// latest movements, loans repaid and taken through the buttons, three loans without
// offers, and a build that leaves the player as it was.
#include <gtest/gtest.h>

#include <QLabel>
#include <QTabWidget>
#include <memory>

#include "base/format.h"
#include "base/lang.h"
#include "data/player.h"
#include "page_support.h"
#include "pages/common/line_card.h"
#include "pages/finance/finance_chart.h"
#include "pages/finance/finance_tab.h"
#include "pages/finance/finance_table.h"
#include "systems/common/finance.h"
#include "systems/economy/loan_actions.h"
#include "systems/save/save_files.h"
#include "systems/week/week_finance.h"
#include "ui/painted_rows.h"
#include "ui/qstr.h"
#include "ui/scroll_widget.h"

namespace {

class FinancePageTest : public mvtest::PageTest {
 protected:
  // Dereferences without a check, so the fixture's game must already have a current player.
  mv::Player& p() { return *gs->current_player(); }
  // Asks each scroll list for all its rows before returning, so name lookups do not depend on
  // which rows a list has made by then. Only lists that exist right after build() are covered. The
  // caller owns the page, and card pointers taken from it end with it.
  std::unique_ptr<mv::FinanceTab> page() {
    auto tab = std::make_unique<mv::FinanceTab>(ctx());
    tab->build();
    for (auto* list : tab->findChildren<mv::ScrollWidget*>()) list->build_all_rows();
    return tab;
  }
  // Gives null when fewer than n + 1 cards carry the name, so callers check the pointer before
  // using it.
  static mv::LineCard* card(QWidget* page, const char* name, int n = 0) {
    const auto all = page->findChildren<mv::LineCard*>(name);
    return n < all.size() ? all[n] : nullptr;
  }
  // A missing label and a label without text both come back as an empty string, which fails any
  // comparison with a real text.
  static QString label_text(QWidget* page, const char* name) {
    const auto* l = page->findChild<QLabel*>(name);
    return l ? l->text() : QString();
  }
  // Files weeks 1 to `weeks` in rising order. Income grows with the week while spending stays at
  // 80, so a row can be recognised by its sum: week 1 has 100 in and 20 net, week 30 has 3000 in
  // and 2920 net.
  static void add_history(mv::Player& player, int weeks) {
    for (int w = 1; w <= weeks; ++w) {
      mv::FinanceHistoryEntry e;
      e.week = e.week_in_year = w;
      e.total_in = 100.0 * w;
      e.total_out = 80;
      e.net = e.total_in - e.total_out;
      mv::file_finance_history(player, e);
    }
  }
};

TEST_F(FinancePageTest, ANewCareerShowsTheEmptyForms) {
  auto tab = page();
  ASSERT_EQ(tab->tabs()->count(), 4);
  EXPECT_EQ(tab->tabs()->tabText(0), mv::tq("finance_tab_overview"));
  EXPECT_EQ(label_text(tab.get(), "finanzen_no_loans"), mv::tq("finanzen_no_loans"));
  // The translated heading leaves its bracket open; the count and the closing part are appended to
  // it.
  EXPECT_EQ(label_text(tab.get(), "finanzen_loans_heading"), mv::tq("finanzen_active_loans") + "0/3):");
  // Without movements the table is left out altogether, not shown empty.
  EXPECT_EQ(tab->findChild<mv::FinanceTable*>("finanzen_transactions"), nullptr);
  EXPECT_EQ(tab->findChildren<mv::LineCard*>("finanzen_offer").size(), 4);
  // Each history page holds only the line that there is nothing yet.
  for (int i = 1; i < 4; ++i) {
    QWidget* inner = tab->show_inner(i);
    EXPECT_EQ(label_text(inner, "finanzen_no_data"), mv::tq("finance_no_data")) << i;
    EXPECT_EQ(inner->findChild<mv::FinanceChart*>(), nullptr) << i;
    EXPECT_EQ(inner->findChild<mv::FinanceTable*>(), nullptr) << i;
    EXPECT_EQ(inner->findChild<QLabel*>("finanzen_period_title"), nullptr) << i;
  }
}

// The inner pages fill the page at every size, though no layout places them.
TEST_F(FinancePageTest, TheInnerPagesFollowThePageSize) {
  auto tab = page();
  // Qt sends a resize event at once only to a visible widget. On a hidden page the tab widget
  // could still have its old geometry when it is compared.
  tab->show();
  // The second size is smaller, so shrinking is checked as well as growing.
  for (const QSize size : {QSize(1280, 700), QSize(1024, 560)}) {
    tab->resize(size);
    EXPECT_EQ(tab->tabs()->geometry(), QRect(QPoint(0, 0), size));
  }
}

TEST_F(FinancePageTest, HistoryPagesShowChartTableAndSummary) {
  add_history(p(), 30);
  auto tab = page();
  // From 30 weeks the week page keeps the last twelve, the month page has seven full months plus
  // one row for the two weeks left over, and all weeks fall into one year.
  const int expected_rows[] = {12, 8, 1};  // weeks, months of four weeks, one year
  for (int i = 1; i < 4; ++i) {
    QWidget* inner = tab->show_inner(i);
    const auto* table = inner->findChild<mv::FinanceTable*>("finanzen_table");
    ASSERT_NE(table, nullptr) << i;
    EXPECT_EQ(table->row_count(), expected_rows[i - 1]) << i;
    const auto* chart = inner->findChild<mv::FinanceChart*>("finanzen_chart");
    ASSERT_NE(chart, nullptr) << i;
    EXPECT_EQ(static_cast<int>(chart->rows().size()), expected_rows[i - 1]);
    EXPECT_NE(inner->findChild<mv::PairList*>("finanzen_summary"), nullptr);
  }
  const auto* weeks = tab->show_inner(1)->findChild<mv::FinanceTable*>("finanzen_table");
  // Rows run from old to new: with weeks 19 to 30 shown, row 0 is 30 - 12 + 1 = 19 and row 11 is
  // week 30, whose income is 100 * 30.
  EXPECT_EQ(weeks->row(0)[0].text, "W19");
  EXPECT_EQ(weeks->row(11)[1].text, "3000€");
}

TEST_F(FinancePageTest, TheLatestMovementsAreListedNewestFirst) {
  // The amount doubles as a running number, so the text in row 0 tells which movement it is. Of
  // the 25, only the latest 15 are listed.
  for (int i = 1; i <= 25; ++i) mv::log_transaction(p(), i, mv::TxCategory::Gig, "Club");
  auto tab = page();
  const auto* table = tab->findChild<mv::FinanceTable*>("finanzen_transactions");
  ASSERT_NE(table, nullptr);
  ASSERT_EQ(table->row_count(), 15);
  EXPECT_EQ(table->row(0)[2].text, mv::qs("+" + mv::fmt_money(25)));
}

TEST_F(FinancePageTest, RepayingIsGreyedWhenShortAndRepaysWhenNot) {
  p().loans = {mv::LoanEntry{"klein", "SCHNELLKREDIT", 1080, 90, 12, 1000}};
  // One cent below the 1080 still owed, the closest amount that must be refused.
  p().money = 1079.99;
  {
    auto tab = page();
    mv::LineCard* loan = card(tab.get(), "finanzen_loan_card");
    ASSERT_TRUE(loan && loan->button_count() == 1);
    EXPECT_TRUE(loan->button_refused(0));
    EXPECT_EQ(loan->button_refusal(0), mv::tq("shop_no_money_repay"));
    // Emitting the signal goes past the greyed button, so the handler has to check the money
    // itself: loan and money stay, one red line appears and no refresh is asked for.
    emit loan->button_clicked(0);  // a click that still arrives
    EXPECT_EQ(p().loans.size(), 1u);
    EXPECT_EQ(p().money, 1079.99);
    ASSERT_EQ(shell.lines.size(), 1u);
    EXPECT_EQ(shell.lines[0].tone, mv::Tone::Red);
    EXPECT_EQ(shell.refreshes, 0);
  }
  // Exactly the sum owed is enough and leaves 0. A second page is built so that its button is
  // judged by the new amount.
  p().money = 1080;
  auto tab = page();
  mv::LineCard* loan = card(tab.get(), "finanzen_loan_card");
  ASSERT_TRUE(loan && !loan->button_refused(0));
  emit loan->button_clicked(0);
  EXPECT_TRUE(p().loans.empty());
  EXPECT_EQ(p().money, 0);
  EXPECT_EQ(shell.lines.back().tone, mv::Tone::Green);
  // The counter covers the whole test, so 1 also shows that the refused click added nothing.
  EXPECT_EQ(shell.refreshes, 1);
}

TEST_F(FinancePageTest, TakingALoanPaysOutAndLogsItOnce) {
  // At this stage and reputation only the loan "klein" is open.
  p().stage = 0;
  p().reputation = 5;
  const double before = p().money;
  auto tab = page();
  // Only the small loan is open, with its button; the others say why they are closed.
  mv::LineCard* open = nullptr;
  for (mv::LineCard* offer : tab->findChildren<mv::LineCard*>("finanzen_offer")) {
    // The card's "offer" property tells open offers from closed ones, independent of the language.
    const bool is_open = offer->property("offer").toString() == "open";
    EXPECT_EQ(offer->button_count(), is_open ? 1 : 0);
    if (is_open)
      open = offer;
    else
      EXPECT_FALSE(offer->lines().back()[0].text.isEmpty());  // the reason, last
  }
  ASSERT_NE(open, nullptr);
  EXPECT_EQ(open->property("loan_id").toString(), "klein");
  EXPECT_FALSE(open->button_refused(0));
  emit open->button_clicked(0);
  EXPECT_EQ(p().money, before + 1000);
  ASSERT_EQ(p().loans.size(), 1u);
  // The total is compared with 1, so the payout must be the only movement logged since the career
  // began.
  EXPECT_EQ(p().rt.all_transactions.size(), 1u);
  EXPECT_EQ(shell.lines.back().tone, mv::Tone::Green);
  EXPECT_EQ(shell.refreshes, 1);
}

TEST_F(FinancePageTest, ThreeLoansLeaveNoOffers) {
  p().stage = 3;
  p().reputation = 60;
  // The loans are taken through the game's own rules, not written into the list, so stage and
  // reputation above must satisfy all three. A refusal ends the test here and names the loan.
  for (const char* id : {"klein", "mittel", "label"}) ASSERT_TRUE(mv::apply_for_loan(*gs, p(), id).ok) << id;
  auto tab = page();
  EXPECT_EQ(label_text(tab.get(), "finanzen_loans_heading"), mv::tq("finanzen_active_loans") + "3/3):");
  EXPECT_EQ(tab->findChildren<mv::LineCard*>("finanzen_loan_card").size(), 3);
  EXPECT_TRUE(tab->findChildren<mv::LineCard*>("finanzen_offer").isEmpty());
  EXPECT_EQ(label_text(tab.get(), "finanzen_max_loans"), mv::tq("finanzen_max_loans"));
}

TEST_F(FinancePageTest, BuildingThePageChangesNothingOfThePlayer) {
  add_history(p(), 40);
  p().loans = {mv::LoanEntry{"", "", 500, 50, 10, 400}};  // an older entry without kind or name
  // Amounts run from 0 down to -29, so a movement of zero is among them.
  for (int i = 0; i < 30; ++i) mv::log_transaction(p(), -i, mv::TxCategory::Rent, "x");
  const mv::Json before = mv::build_save_document(*gs, nullptr, "vorher");
  const size_t logged = p().rt.all_transactions.size();
  auto tab = page();
  // Visits every tab, so whatever a tab does on becoming current happens between the two save
  // documents.
  for (int i = 0; i < 4; ++i) tab->tabs()->setCurrentIndex(i);
  const mv::Json after = mv::build_save_document(*gs, nullptr, "vorher");
  EXPECT_EQ(before.at("players"), after.at("players"));
  EXPECT_EQ(p().rt.all_transactions.size(), logged);
}

// The table measures its columns once, and again after every change: a longer row or a
// header widens the fitted columns.
TEST_F(FinancePageTest, TableColumnsFitTheirTextsAfterEveryChange) {
  mv::FinanceTable table({{true, false}, {false, false}}, 11, false);
  const QColor white(mv::colors().WHITE);
  table.add_row({{"Gig", white, false}, {"Club", white, false}});
  const QSize first = table.sizeHint();
  const int first_min = table.minimumSizeHint().width();
  // Only the first column gets a longer text, so the extra width must come from it; the extra
  // height comes from the second row.
  table.add_row({{"Streaming-Einnahmen", white, true}, {"Club", white, false}});
  EXPECT_GT(table.sizeHint().width(), first.width());
  EXPECT_GT(table.minimumSizeHint().width(), first_min);
  EXPECT_GT(table.sizeHint().height(), first.height());
  // Measured again with both rows in place, so the last comparison shows the effect of the header
  // alone. Its first text is longer than any text in the column below.
  const int rows_min = table.minimumSizeHint().width();
  table.set_header({"Kategorie mit einem langen Namen", "Text"});
  EXPECT_GT(table.minimumSizeHint().width(), rows_min);
}

}  // namespace
