/*
 * Shows the player's finances in four tabs: an overview, built at once, and three history pages
 * for weeks, months and years, built when first opened. The overview stacks balance, costs, recent
 * transactions, open loans and loan offers in one scrolling list; a history page has a chart, a
 * table and a summary made from the same rows. The figures and verdicts come from the core's view
 * functions, and the page lays them out. Buttons on the cards lead to repay() and take(), which
 * run the loan action and hand its result to show_and_refresh.
 */
#include "pages/finance/finance_tab.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>
#include <vector>

#include "data/player.h"
#include "pages/common/line_card.h"
#include "pages/finance/finance_chart.h"
#include "pages/finance/finance_table.h"
#include "systems/economy/loan_actions.h"
#include "systems/economy/loans.h"
#include "ui/kit.h"
#include "ui/painted_rows.h"
#include "ui/scroll_widget.h"

namespace mv {

using kit::TextStyle;

namespace {

// An inner page that paints its ground itself, in the sheet's BG (its palette's
// window), and says it covers itself whole: painting it never paints the tab pane and
// the page's picture beneath it (a style sheet switches a widget's own filling off).
class InnerPage : public QWidget {
 public:
  InnerPage() { setAttribute(Qt::WA_OpaquePaintEvent); }

 protected:
  // Qt does not clear an opaque widget before painting, so the whole exposed rectangle has to be
  // filled here, or old pixels would stay.
  void paintEvent(QPaintEvent* event) override { QPainter(this).fillRect(event->rect(), palette().window()); }
};

// A label in a size the kit's named styles do not have (the balance's 20 px).
QLabel* sized_text(const QString& text, Tone tone, int px, bool bold) {
  // The size is given unscaled and goes through sc() below, so callers pass 20, not sc(20).
  auto* label = new QLabel(text);
  // Plain text keeps Qt from reading markup into the string.
  label->setTextFormat(Qt::PlainText);
  set_label_look(label, tone_value(tone), sc(px), bold, true);
  return label;
}

FinanceTable::Cell cell(const std::string& text, Tone tone, bool bold = false) {
  return {qs(text), kit::tone_color(tone), bold};
}

// The refusal a painted button shows as its tooltip; none when the action may run.
QString refusal(const ActionResult& can) { return can.ok ? QString() : qs(can.text()); }

}  // namespace

FinanceTab::FinanceTab(const PageContext& ctx) : PageBase(ctx) {}

void FinanceTab::build() {
  setObjectName("finanzen_page");
  // The tab widget fills the page without a layout: a layout would ask it for its size
  // hint, which polishes and measures every inner page, shown or not.
  tabs_ = new QTabWidget(this);
  // This sets the size for now; later sizes come from resizeEvent().
  tabs_->setGeometry(rect());
  tabs_->setObjectName("finanzen_tabs");
  tabs_->setDocumentMode(true);
  tabs_->tabBar()->setExpanding(true);
  auto* overview = new InnerPage;
  overview->setObjectName("finanzen_overview");
  tabs_->addTab(overview, tq("finance_tab_overview"));
  build_overview(overview);
  // The history pages are filled when first shown: a visit that stays on the overview
  // builds no tables or charts.
  for (const char* key : {"finance_tab_weeks", "finance_tab_months", "finance_tab_years"}) {
    // The holder gets an empty layout, which is how show_inner() knows the page has yet to be
    // filled.
    auto* holder = new InnerPage;
    auto* hl = new QVBoxLayout(holder);
    hl->setContentsMargins(0, 0, 0, 0);
    tabs_->addTab(holder, tq(key));
  }
  // Connected after the tabs are in, because adding the first tab to an empty tab widget already
  // changes the current index. The call below then handles the starting tab.
  connect(tabs_, &QTabWidget::currentChanged, this, [this](int index) { show_inner(index); });
  show_inner(tabs_->currentIndex());
}

void FinanceTab::resizeEvent(QResizeEvent* event) {
  PageBase::resizeEvent(event);
  // With no layout to do it, the page's new rectangle is passed on by hand; the check skips this
  // while there is no tab widget.
  if (tabs_) tabs_->setGeometry(rect());
}

// Fills a history page the first time it is shown and returns the tab's widget, which is null for
// an index without a tab. Index 0, the overview, is returned untouched, and so is a holder whose
// layout already has an item, so coming back to a tab does not build it twice.
QWidget* FinanceTab::show_inner(int index) {
  QWidget* holder = tabs_->widget(index);
  if (index < 1 || !holder || !holder->layout() || holder->layout()->count() > 0) return holder;
  // The order must match the tab keys in build(). The overview takes index 0, so tab 1 reads
  // periods[0], the weeks, and tab 3 reads periods[2], the years.
  static constexpr FinancePeriod periods[] = {FinancePeriod::Week, FinancePeriod::Month, FinancePeriod::Year};
  holder->layout()->addWidget(build_history(holder, periods[index - 1]));
  return holder;
}

// ---- overview

void FinanceTab::build_overview(QWidget* page) {
  QVBoxLayout* frame = kit::page_frame(page, "finanzen_title", Tone::Yellow);
  // Lists are made in their parents: a scrolling list polishes its parts when it is
  // made, and moving it afterwards would polish them all again.
  auto* scroll = new ScrollWidget(page);
  scroll->setObjectName("finanzen_overview_list");
  frame->addWidget(scroll, 1);
  auto* body = new QWidget(scroll->_inner);
  scroll->add(body);
  auto* lay = new QVBoxLayout(body);
  lay->setContentsMargins(0, 0, 6, 0);
  lay->setSpacing(8);
  // The order of these calls is the order on screen, as each one appends to the same layout.
  add_balance(lay);
  add_costs(lay);
  add_transactions(lay);
  add_loans(lay);
  add_offers(lay);
}

void FinanceTab::add_balance(QVBoxLayout* lay) {
  const FinanceOverview v = finance_overview(ctx.player);
  auto* box = new QFrame;
  // finance_sheet() finds the box by this name; renaming it here alone would lose the ground and
  // the edge.
  box->setObjectName("finanzen_balance_box");
  auto* row = new QHBoxLayout(box);
  row->setContentsMargins(14, 8, 12, 8);
  auto* left = new QVBoxLayout;
  left->setSpacing(2);
  left->addWidget(kit::text(tq("finanzen_balance"), TextStyle::Label, Tone::Gray3));
  auto* money = sized_text(qs(v.balance), v.balance_tone, 20, true);
  money->setObjectName("finanzen_money");
  left->addWidget(money);
  row->addLayout(left);
  row->addStretch();
  row->addWidget(kit::text(tq("finanzen_total_earned"), TextStyle::Body, Tone::Gray3), 0, Qt::AlignVCenter);
  auto* earned = kit::text(qs(v.total_earned), TextStyle::Value, Tone::Green);
  earned->setObjectName("finanzen_earned");
  row->addWidget(earned, 0, Qt::AlignVCenter);
  lay->addWidget(box);
}

void FinanceTab::add_costs(QVBoxLayout* lay) {
  const FinanceOverview v = finance_overview(ctx.player);
  auto* row = new QHBoxLayout;
  row->setSpacing(6);
  // Adds a caption, its figure and a gap to the row, so the calls below also set the order from
  // left to right. The last argument is the figure's object name.
  const auto pair = [&](const char* key, const std::string& value, Tone tone, const char* name) {
    row->addWidget(kit::text(tq(key), TextStyle::Body, Tone::Gray3));
    auto* figure = kit::text(qs(value), TextStyle::Value, tone);
    figure->setObjectName(name);
    row->addWidget(figure);
    row->addSpacing(14);
  };
  pair("finance_monthly_costs", v.monthly_costs, Tone::Orange, "finanzen_rent");
  pair("finance_loan_weekly", v.loan_weekly, v.loan_weekly_tone, "finanzen_loan_weekly");
  pair("finance_total_monthly", v.total_monthly, v.total_monthly_tone, "finanzen_total_monthly");
  row->addStretch();
  lay->addLayout(row);
}

void FinanceTab::add_transactions(QVBoxLayout* lay) {
  const std::vector<TransactionLine> lines = recent_transaction_lines(ctx.player);
  // With no transactions the whole section is left out, its separator and heading included.
  if (lines.empty()) return;
  lay->addWidget(kit::separator());
  lay->addWidget(kit::text(tq("finanzen_last_transactions"), TextStyle::Section, Tone::Cyan));
  // Three column entries, to match the three cells of the rows added below.
  auto* table = new FinanceTable({{true, false}, {false, false}, {true, true}}, sc(11), false);
  table->setObjectName("finanzen_transactions");
  for (const TransactionLine& l : lines)
    table->add_row({cell(l.category, Tone::Gray3), cell(l.text, Tone::White), cell(l.amount, l.tone, true)});
  auto* scroll = new ScrollWidget(lay->parentWidget());
  scroll->setObjectName("finanzen_transaction_list");
  scroll->setMaximumHeight(sc(160));
  scroll->add(table);
  // The list is as high as its table plus 4, up to the cap: if sc(160) is 160, a table 60 high
  // gives 64 and one 300 high gives 160, with the rest reached by scrolling. The size hint is read
  // after the rows are in, since it has to count them.
  scroll->setMinimumHeight(std::min(sc(160), table->sizeHint().height() + 4));
  lay->addWidget(scroll);
}

void FinanceTab::add_loans(QVBoxLayout* lay) {
  const std::vector<LoanCardView> cards = open_loan_cards(ctx.gs, ctx.player);
  lay->addWidget(kit::separator());
  // The code adds the count, the limit and a closing "):", so the translated text has to end with
  // the opening bracket. One loan with a limit of three ends in "1/3):".
  auto* heading = kit::text(
      tq("finanzen_active_loans") + QString::number(cards.size()) + "/" + QString::number(MAX_OPEN_LOANS) + "):",
      TextStyle::Section, Tone::Red);
  heading->setObjectName("finanzen_loans_heading");
  lay->addWidget(heading);
  if (cards.empty()) {
    auto* none = kit::text(tq("finanzen_no_loans"), TextStyle::Body, Tone::Gray3);
    none->setObjectName("finanzen_no_loans");
    lay->addWidget(none);
    return;
  }
  for (const LoanCardView& c : cards) {
    auto* card = new LineCard(
        kit::tone_color(Tone::Red),
        {{LineCard::text(qs(c.name), kit::tone_color(Tone::White), 12, true)},
         {LineCard::text(qs(c.remaining), kit::tone_color(Tone::Red), 12)},
         {LineCard::text(tq("finance_loan_per_week", {{"amount", c.weekly}}), kit::tone_color(Tone::Orange), 12),
          LineCard::end_text(tq("finance_loan_remaining", {{"weeks", c.weeks_left}}), kit::tone_color(Tone::Gray3),
                             12)}});
    card->setObjectName("finanzen_loan_card");
    card->add_button({tq("finance_repay_full"), kit::tone_color(Tone::White), QColor(), false, 12, 5, 0});
    // Button 0 is the one just added. A loan that cannot be repaid now keeps its button, with the
    // reason as the tooltip.
    card->set_button_refused(0, !c.can_repay.ok, refusal(c.can_repay));
    // The handler outlives the local list of cards, so it captures the loan's position by value.
    const size_t index = c.index;
    connect(card, &PaintedCard::button_clicked, this, [this, index] { repay(index); });
    lay->addWidget(card);
  }
}

void FinanceTab::add_offers(QVBoxLayout* lay) {
  lay->addWidget(kit::separator());
  lay->addWidget(kit::text(tq("finanzen_loan_title"), TextStyle::Section, Tone::Orange));
  // At the limit a single message replaces all offers, and loan_offers is not asked.
  if (ctx.player.loans.size() >= MAX_OPEN_LOANS) {
    auto* max = kit::text(tq("finanzen_max_loans"), TextStyle::Body, Tone::Red);
    max->setObjectName("finanzen_max_loans");
    lay->addWidget(max);
    return;
  }
  for (const LoanOfferView& o : loan_offers(ctx.gs, ctx.player)) lay->addWidget(offer_card(o));
}

// Builds the card's lines first, since their number varies: name and info are fixed, the others
// depend on the offer. A closed offer with requirements that is already active has five lines:
// name, info, requirements in red, the active note and the reason it is closed.
QWidget* FinanceTab::offer_card(const LoanOfferView& o) {
  std::vector<LineCard::Line> lines{
      {LineCard::text(qs(o.name), kit::tone_color(o.available ? Tone::White : Tone::Gray3), 12, true)},
      {LineCard::text(qs(o.info), kit::tone_color(Tone::Gray3), 12)}};
  if (!o.requirements.empty())
    lines.push_back({LineCard::text(qs(o.requirements), kit::tone_color(o.available ? Tone::Gray3 : Tone::Red), 12)});
  // Tested apart from availability, so the note can stand on an open card as well as on a closed
  // one.
  if (o.active) lines.push_back({LineCard::text(tq("finance_already_active"), kit::tone_color(Tone::Yellow), 12)});
  // A closed kind says why in its last line, where an open one has its button.
  if (!o.available) lines.push_back({LineCard::text(qs(o.closed_reason), kit::tone_color(Tone::Gray3), 12)});
  auto* card = new LineCard(kit::tone_color(o.available ? Tone::Orange : Tone::Gray), std::move(lines));
  card->setObjectName("finanzen_offer");
  card->setProperty("offer", o.available ? "open" : "closed");
  card->setProperty("loan_id", qs(o.id));
  if (o.available) {
    card->add_primary_button(tq("finance_take_loan"));
    // Two verdicts work together: available decides whether there is a button at all, can_take
    // whether that button is refused with a reason.
    card->set_button_refused(0, !o.can_take.ok, refusal(o.can_take));
    const std::string id = o.id;
    connect(card, &PaintedCard::button_clicked, this, [this, id] { take(id); });
  }
  return card;
}

// ---- history

QWidget* FinanceTab::build_history(QWidget* holder, FinancePeriod period) {
  // The page is born inside its holder, so its lists are not moved to another parent later;
  // show_inner() then puts it into the holder's layout.
  auto* page = new QWidget(holder);
  page->setObjectName("finanzen_history");
  auto* lay = new QVBoxLayout(page);
  lay->setContentsMargins(16, 12, 16, 12);
  lay->setSpacing(8);
  // Not const, because the chart takes the rows over further down.
  std::vector<PeriodRow> rows = finance_period_rows(ctx.player, period);
  // The message page fills the holder's layout like any other, so an empty period is not queried
  // again when its tab is reopened.
  if (rows.empty()) {
    auto* none = kit::text(tq("finance_no_data"), TextStyle::Body, Tone::Gray3);
    none->setObjectName("finanzen_no_data");
    lay->addWidget(none);
    lay->addStretch();
    return page;
  }
  const char* title = period == FinancePeriod::Week    ? "finance_period_12w"
                      : period == FinancePeriod::Month ? "finance_period_12m"
                                                       : "finance_period_years";
  auto* heading = kit::text(tq(title), TextStyle::Section, Tone::Yellow);
  heading->setObjectName("finanzen_period_title");
  lay->addWidget(heading);
  lay->addWidget(kit::separator(Tone::Yellow));

  // Eight column entries; the header and the rows below must list their eight texts in this same
  // order, since cells are matched to columns by position alone.
  auto* table = new FinanceTable({{true, false},
                                  {false, false},
                                  {false, false},
                                  {false, false},
                                  {false, false},
                                  {false, false},
                                  {false, false},
                                  {false, false}},
                                 sc(10), true);
  table->setObjectName("finanzen_table");
  table->set_header({tq("fin_col_zeitraum"), tq("fin_col_einnahmen"), tq("fin_col_ausgaben"), tq("fin_col_netto"),
                     tq("fin_col_gigs"), tq("finanzen_col_remix"), tq("fin_col_streaming"),
                     tq("finanzen_col_resident")});
  for (const PeriodRow& r : rows) {
    const PeriodTableLine l = period_table_line(r);
    table->add_row({cell(l.label, Tone::White), cell(l.total_in, Tone::White), cell(l.total_out, Tone::White),
                    cell(l.net, l.net_tone, true), cell(l.gigs, Tone::White), cell(l.remix, Tone::White),
                    cell(l.streaming, Tone::White), cell(l.resident, Tone::White)});
  }
  // Has to come before the chart is made: the rows are moved into it, and reading them afterwards
  // would give no reliable figures.
  const PeriodSummary s = period_summary(rows);

  auto* chart = new FinanceChart(std::move(rows));
  chart->setObjectName("finanzen_chart");
  lay->addWidget(chart);
  lay->addWidget(kit::separator());
  auto* scroll = new ScrollWidget(page);
  scroll->setObjectName("finanzen_table_list");
  scroll->add(table);
  // The stretch gives the table the height left over, while the chart stays between its own
  // minimum and maximum.
  lay->addWidget(scroll, 1);

  auto* summary = new PairList(sc(12), 0);
  summary->setObjectName("finanzen_summary");
  // Income stands in the row's left part; expenses and net follow in its right part, in that
  // order.
  summary->add_row(
      PairList::Row{PairList::part(qs(s.income), Tone::Green, true),
                    {PairList::part(qs(s.expenses), Tone::Red, true), PairList::part(qs(s.net), s.net_tone, true)}});
  lay->addWidget(summary);
  return page;
}

// ---- actions

void FinanceTab::repay(size_t index) {
  // The index is a position among the loans as they stood when the cards were built. A repayment
  // can shift the ones after it, so the refresh is needed to give the remaining buttons their new
  // positions.
  guarded([&] { show_and_refresh(repay_loan(ctx.gs, ctx.player, index)); });
}

// Offers are named by id, so unlike a repayment this does not depend on the order of a list.
void FinanceTab::take(const std::string& loan_id) {
  // The loan action logs the payout itself; the page adds no second entry.
  guarded([&] { show_and_refresh(apply_for_loan(ctx.gs, ctx.player, loan_id)); });
}

}  // namespace mv
