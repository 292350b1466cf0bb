/*
 * Turns the game state's weekly snapshots and the player's finance records into Qt charts, draws
 * them off screen and shows the resulting picture in a label. A click on a tab or range button
 * stores the choice and calls render_chart, which goes through render_stats_chart to
 * build_stats_chart and then grab_chart; the first drawing comes from a short timer. The dialog
 * keeps references to the game state and the player, so both must outlive it. The summary tiles
 * are filled once at construction, while each drawing reads the snapshots anew.
 */
#include "dialogs/stats_dialog.h"

#include <QAreaSeries>
#include <QBarSeries>
#include <QBarSet>
#include <QButtonGroup>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QHBoxLayout>
#include <QLabel>
#include <QLegend>
#include <QLineSeries>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QStackedBarSeries>
#include <QTimer>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>
#include <exception>
#include <memory>

#include "base/lang.h"
#include "base/text.h"
#include "data/player.h"
#include "dialogs/dialog_kit.h"
#include "dialogs/modal_runner.h"
#include "systems/common/finance.h"
#include "systems/economy/loans.h"
#include "systems/game_state.h"
#include "systems/week/stats.h"
#include "ui/qstr.h"
#include "ui/ui_timing.h"
#include "ui_shell/styles.h"
#include "ui_shell/widgets.h"

namespace mv {

namespace {

// The chart's own colours (a dark plot that sits on the panel).
QColor chart_back() { return QColor(colors().BG2); }
QColor chart_frame() { return QColor(colors().BORDER); }
QColor chart_text() { return QColor(colors().TEXT_SOFT); }
QColor chart_grid() { return QColor(colors().GRID); }

// The size is in points, not pixels, unlike the pixel sizes in the dialog's style rules.
QFont points(int pt, bool bold = false) {
  QFont f(font_family());
  f.setPointSizeF(pt);
  f.setBold(bold);
  return f;
}

// Changes its own copy of the colour; alpha is a fraction from 0 (clear) to 1 (solid).
QColor with_alpha(QColor c, double alpha) {
  c.setAlphaF(static_cast<float>(alpha));
  return c;
}

// Shared by the value axes and the category axis under the bars; range and ticks are left to the
// caller.
void style_axis(QAbstractAxis* axis, const QString& title) {
  axis->setLabelsColor(chart_text());
  axis->setLabelsFont(points(9));
  axis->setLinePen(QPen(chart_frame(), 1));
  QColor grid = chart_grid();
  grid.setAlphaF(0.7f);
  QPen gp(grid, 0.5, Qt::DashLine);
  axis->setGridLinePen(gp);
  axis->setTitleText(title);
  axis->setTitleBrush(chart_text());
  axis->setTitleFont(points(9));
}

// Labels are printed without decimals, so a tick at 2.5 would not show its fraction; the callers
// choose ranges and steps with that in mind or let applyNiceNumbers round them.
QValueAxis* value_axis(const QString& title) {
  auto* a = new QValueAxis;
  style_axis(a, title);
  a->setLabelFormat("%.0f");
  return a;
}

// The week axis from the first to the last shown week, labelled on whole weeks only.
QValueAxis* week_axis(int first, int last) {
  // The range spans at least one week, because a single snapshot would give an axis of no length:
  // first 7 and last 7 become 7 to 8.
  QValueAxis* a = value_axis(tq("stats_weeks_label"));
  a->setRange(first, std::max(last, first + 1));
  // Dynamic ticks start at the anchor and repeat at the interval, so they count from the first
  // week: first 12 with a step of 5 gives 12, 17, 22.
  a->setTickType(QValueAxis::TicksDynamic);
  a->setTickAnchor(first);
  a->setTickInterval(week_axis_step(first, last));
  return a;
}

// A line with the area below it filled in the same colour.
QAreaSeries* filled_line(const std::vector<QPointF>& points_, const QColor& color, double width, const QString& name) {
  // With no lower line given, the area reaches down to the zero line. The caller hands the
  // returned series to a chart, which then owns it.
  auto* upper = new QLineSeries;
  for (const QPointF& p : points_) upper->append(p);
  auto* area = new QAreaSeries(upper);
  area->setName(name);
  QPen pen(color, width);
  area->setPen(pen);
  // The line keeps the full colour while the fill is mostly transparent, so the grid stays
  // readable behind it.
  area->setBrush(with_alpha(color, 0.18));
  return area;
}

// Starts from 0 to 1, so zero is always inside the range and empty or all-zero input still gives a
// usable one, 0 to 1.05. The top gets 5% of the span as headroom: values 200 and 1000 give 0 to
// 1050. The low end gets none.
void range_of(const std::vector<double>& values, double& lo, double& hi) {
  lo = 0;
  hi = 1;
  for (double v : values) hi = std::max(hi, v);
  for (double v : values) lo = std::min(lo, v);
  hi += (hi - lo) * 0.05;
}

// Takes the first player with this name whose colour is a valid hex value; null entries are passed
// over, and a name without a match gets grey.
QColor player_color(const GameState& gs, const std::string& name) {
  for (const auto& p : gs.players)
    if (p && p->name == name && is_hex_color(qs(p->color))) return QColor(qs(p->color));
  return QColor(colors().GRAY2);
}

// Switches on the legend that new_chart hides. Charts with a single series do not call it and rely
// on their title.
void style_legend(QChart* chart, int pt, Qt::Alignment where) {
  QLegend* legend = chart->legend();
  legend->setVisible(true);
  legend->setAlignment(where);
  legend->setFont(points(pt));
  legend->setLabelColor(chart_text());
  legend->setBackgroundVisible(true);
  legend->setBrush(chart_back());
  legend->setPen(QPen(chart_frame()));
}

// What every chart draws from: the snapshots of the chosen range, oldest first, and
// the human player with the colour of their line.
struct ChartInput {
  const GameState& gs;
  const Player& human;
  // These point into the game state's history, so the history must not grow or shrink while a
  // chart is being built. build_stats_chart puts in at least one entry, which the calls to front()
  // and back() depend on.
  std::vector<const StatSnapshot*> snaps;
  QColor mine;
};

// A player missing from a snapshot counts as 0 fans, so a line still gets one point for each
// snapshot.
double fans_of(const StatSnapshot* s, const std::string& name) {
  const PlayerStats* ps = s->find(name);
  return ps ? static_cast<double>(ps->fans) : 0.0;
}

// Gives the caller an unattached chart that it must own or hand on, with no series, no axes and
// the legend hidden.
QChart* new_chart() {
  auto* chart = new QChart;
  chart->setBackgroundBrush(chart_back());
  chart->setPlotAreaBackgroundBrush(chart_back());
  chart->setPlotAreaBackgroundVisible(true);
  chart->setBackgroundRoundness(0);
  chart->setMargins(QMargins(6, 6, 6, 6));
  chart->setTitleBrush(chart_text());
  chart->setTitleFont(points(11));
  chart->legend()->setVisible(false);
  // The picture is grabbed right after the chart is built, so an animation would be caught before
  // its end.
  chart->setAnimationOptions(QChart::NoAnimation);
  // Axis figures grouped as the game's language writes numbers (75.781.537 / 75,781,537).
  chart->setLocalizeNumbers(true);
  // The locale is set from the game's language rather than the system's; languages other than "de"
  // get the English grouping.
  chart->setLocale(get_current_language() == "de" ? QLocale(QLocale::German, QLocale::Germany)
                                                  : QLocale(QLocale::English, QLocale::UnitedStates));
  return chart;
}

// The human's fans (scaled to their range) or reputation (0-100) as a filled line.
void add_own_line(QChart* chart, const ChartInput& in, bool fans) {
  const std::string& me = in.human.name;
  std::vector<QPointF> pts;
  std::vector<double> ys;
  for (const StatSnapshot* s : in.snaps) {
    const PlayerStats* ps = s->find(me);
    // Without an entry for the human in a snapshot, both fans and reputation are drawn as 0 for
    // that week instead of leaving a gap.
    const double y = fans ? fans_of(s, me) : (ps ? ps->rep : 0.0);
    pts.emplace_back(s->week, y);
    ys.push_back(y);
  }
  QAreaSeries* series = filled_line(pts, fans ? in.mine : QColor(colors().CYAN), 2.5, tq("stats_you"));
  chart->addSeries(series);
  QValueAxis* x = week_axis(in.snaps.front()->week, in.snaps.back()->week);
  QValueAxis* y = value_axis(tq(fans ? "stats_fans_label" : "stats_rep_label"));
  // Fans have no upper bound, so their axis follows the data; reputation keeps a fixed scale, so
  // its height means the same in every range.
  if (fans) {
    double lo, hi;
    range_of(ys, lo, hi);
    y->setRange(lo, hi);
  } else {
    y->setRange(0, 100);
  }
  // The series and both axes must belong to the chart before attachAxis can join them, so the
  // order of these calls matters.
  chart->addAxis(x, Qt::AlignBottom);
  chart->addAxis(y, Qt::AlignLeft);
  series->attachAxis(x);
  series->attachAxis(y);
  chart->setTitle(tq(fans ? "stats_chart_title_fans" : "stats_chart_title_rep"));
}

// The weekly income stacked by kind from the finance records of the range; the week
// labels go into `weeks` and each bar's height into `totals`.
QAbstractBarSeries* income_by_kind(QChart* chart, const std::vector<FinanceHistoryEntry>& fin, size_t n,
                                   std::vector<int>& weeks, std::vector<double>& totals) {
  // Takes the newest records, at most as many as there are snapshots in the range: 30 records with
  // n = 26 start at index 4. The two histories are matched by count here, not by week number.
  const size_t m = std::min(fin.size(), n);
  std::vector<const FinanceHistoryEntry*> recs;
  for (size_t i = fin.size() - m; i < fin.size(); ++i) recs.push_back(&fin[i]);
  for (const FinanceHistoryEntry* r : recs) weeks.push_back(r->week);
  struct Cat {
    // A pointer to the member lets one loop read a different income field of the same record for
    // each kind.
    double FinanceHistoryEntry::*value;
    QString color;
    const char* label;
  };
  const Palette& pc = colors();
  // The order of this table is the stacking order from the axis upwards, and also the order in the
  // legend.
  const Cat cats[] = {{&FinanceHistoryEntry::gig_income, pc.ORANGE, "stats_inc_gigs"},
                      {&FinanceHistoryEntry::streaming, pc.CYAN, "stats_inc_streaming"},
                      {&FinanceHistoryEntry::resident, pc.PURPLE, "stats_inc_resident"},
                      {&FinanceHistoryEntry::merch, pc.PINK, "stats_inc_merch"},
                      {&FinanceHistoryEntry::track_income, pc.AMBER, "stats_inc_tracks"},
                      {&FinanceHistoryEntry::remix_income, pc.GREEN, "stats_inc_remix"}};
  auto* stacked = new QStackedBarSeries;
  stacked->setBarWidth(0.7);
  totals.assign(recs.size(), 0.0);
  for (const Cat& cat : cats) {
    bool any = false;
    // A kind without a positive amount in the whole range gets no bar set, which also keeps it out
    // of the legend.
    for (const FinanceHistoryEntry* r : recs) any = any || r->*cat.value > 0;
    if (!any) continue;
    auto* set = new QBarSet(tq(cat.label));
    set->setColor(with_alpha(QColor(cat.color), 0.85));
    set->setBorderColor(with_alpha(QColor(cat.color), 0.85));
    for (size_t i = 0; i < recs.size(); ++i) {
      // Negative amounts would stack below the axis; the chart shows income only.
      const double v = std::max(0.0, recs[i]->*cat.value);
      // Zeros are appended too, because a value's position in the set must match the position of
      // its week in `weeks`.
      set->append(v);
      totals[i] += v;
    }
    stacked->append(set);
  }
  // With no income of any kind there are no sets, and the legend stays hidden rather than showing
  // an empty box.
  if (!stacked->barSets().isEmpty()) style_legend(chart, 8, Qt::AlignTop);
  return stacked;
}

// Without finance records: the growth of the total earned from one snapshot to the next.
QAbstractBarSeries* income_from_snapshots(const ChartInput& in, std::vector<int>& weeks, std::vector<double>& totals) {
  const std::string& me = in.human.name;
  auto* plain = new QBarSeries;
  plain->setBarWidth(0.7);
  auto* set = new QBarSet(tq("stats_you"));
  QColor g(colors().GREEN);
  set->setColor(with_alpha(g, 0.85));
  set->setBorderColor(with_alpha(g, 0.85));
  // Starts at 1 because a gain needs a snapshot before it, so n snapshots give n - 1 bars and a
  // single one gives none. Totals of 100, 250 and 240 give gains of 150 and 0: a falling total is
  // cut off at zero.
  for (size_t i = 1; i < in.snaps.size(); ++i) {
    const PlayerStats* now = in.snaps[i]->find(me);
    const PlayerStats* before = in.snaps[i - 1]->find(me);
    const double gain = std::max(0.0, (now ? now->earned : 0.0) - (before ? before->earned : 0.0));
    set->append(gain);
    totals.push_back(gain);
    weeks.push_back(in.snaps[i]->week);
  }
  plain->append(set);
  return plain;
}

// Moves each bar of `series` to its week: a bar chart places bar i at x = i, so the
// bars are spread over one slot per week from the first to the last (weeks without a
// record stay empty) and bar i stands at x = its week − the first week.
void spread_to_weeks(QAbstractBarSeries* series, const std::vector<int>& weeks) {
  // No weeks means no slots to spread over, and min_element on an empty list could not be
  // dereferenced below.
  if (weeks.empty()) return;
  const int first = *std::min_element(weeks.begin(), weeks.end());
  const int last = *std::max_element(weeks.begin(), weeks.end());
  for (QBarSet* set : series->barSets()) {
    // One slot per week, gaps included: weeks 10, 11 and 13 with the values 5, 7 and 9 become 5,
    // 7, 0, 9. Two records of the same week are added together in one slot.
    QList<qreal> values(last - first + 1, 0.0);
    for (size_t i = 0; i < weeks.size() && static_cast<qsizetype>(i) < set->count(); ++i)
      values[weeks[i] - first] += set->at(static_cast<qsizetype>(i));
    // The old values are dropped only after they have been copied into their slots; the set itself
    // stays, so its colour and label are kept.
    set->remove(0, set->count());
    set->append(values);
  }
}

// A numeric week axis under bars that stand at x = week − first: labelled with the
// week numbers at the same whole steps as the fans chart's week axis.
QCategoryAxis* bar_week_axis(int first, int last) {
  auto* a = new QCategoryAxis;
  style_axis(a, tq("stats_weeks_label"));
  // Puts each label at its value instead of in the middle between two values, so a week number
  // stands right under its bar.
  a->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
  // Bars are centred on whole numbers, so half a slot on each side keeps the first and the last
  // bar from being cut.
  a->setRange(-0.5, last - first + 0.5);
  a->setStartValue(-0.5);
  const int step = week_axis_step(first, last);
  // The first week is named too, unless a step's label would stand too close to it.
  const int next = (first / step + 1) * step;
  // With a step of 5, first week 7 is labelled because the next label, 10, is 3 away and the limit
  // is 5 / 2 = 2; week 9 is not, as 10 is only 1 away. A first week that is a multiple of the step
  // is left to the loop, which would otherwise name it twice.
  if (first % step != 0 && next - first >= step / 2) a->append(QString::number(first), 0);
  // Runs upwards because a category axis needs rising end values. With first week 7, week 10 lands
  // at x = 3.
  for (int w = first; w <= last; ++w)
    if (w % step == 0) a->append(QString::number(w), w - first);
  return a;
}

void add_income_bars(QChart* chart, const ChartInput& in) {
  std::vector<int> weeks;
  std::vector<double> totals;
  const std::vector<FinanceHistoryEntry>& fin = in.human.finance_history;
  // Finance records are preferred because they split the income by kind; the snapshots serve only
  // when there are none. Both ways fill `weeks` and `totals` in step with each other.
  QAbstractBarSeries* bars = fin.empty() ? income_from_snapshots(in, weeks, totals)
                                         : income_by_kind(chart, fin, in.snaps.size(), weeks, totals);
  // Must come before the axis is used: bar_week_axis labels x = week - first, which holds only
  // once the bars have been spread.
  spread_to_weeks(bars, weeks);
  chart->addSeries(bars);
  const int first = weeks.empty() ? 0 : *std::min_element(weeks.begin(), weeks.end());
  const int last = weeks.empty() ? 0 : *std::max_element(weeks.begin(), weeks.end());
  QCategoryAxis* x = bar_week_axis(first, last);
  QValueAxis* y = value_axis(tq("stats_income_label"));
  double lo, hi;
  range_of(totals, lo, hi);
  // Only the upper end of the computed range is used, since negative amounts were already cut to
  // zero and bars stand on the axis.
  y->setRange(0, hi);
  // Rounds the range and tick spacing to even figures, so it has to follow setRange.
  y->applyNiceNumbers();
  chart->addAxis(x, Qt::AlignBottom);
  chart->addAxis(y, Qt::AlignLeft);
  bars->attachAxis(x);
  bars->attachAxis(y);
  chart->setTitle(tq("stats_chart_title_inc"));
}

// The fans of the human and up to four rivals, one line each, the human's first.
void add_comparison(QChart* chart, const ChartInput& in) {
  const std::string& me = in.human.name;
  std::vector<std::string> names;
  // The names come from the oldest snapshot in the range, so a player who first appears in a later
  // one gets no line.
  for (const auto& [name, _] : in.snaps.front()->players) names.push_back(name);
  auto mine_it = std::find(names.begin(), names.end(), me);
  // Moves the human to the front and keeps the others in order: A, B, me, C becomes me, A, B, C.
  // It runs before the cut to five, so the human's line cannot be dropped.
  if (mine_it != names.end()) std::rotate(names.begin(), mine_it, mine_it + 1);
  if (names.size() > 5) names.resize(5);
  QValueAxis* x = week_axis(in.snaps.front()->week, in.snaps.back()->week);
  QValueAxis* y = value_axis(tq("stats_fans_label"));
  // One pair of axes serves all the lines, which puts every player on the same scale; the fan
  // range is set after the loop, when all values are known.
  chart->addAxis(x, Qt::AlignBottom);
  chart->addAxis(y, Qt::AlignLeft);
  std::vector<double> all;
  for (const std::string& name : names) {
    auto* line = new QLineSeries;
    const bool is_me = name == me;
    line->setName(is_me ? tq("stats_you") : qs(name));
    line->setPen(QPen(is_me ? in.mine : player_color(in.gs, name), is_me ? 2.5 : 1.8));
    for (const StatSnapshot* s : in.snaps) {
      const double v = fans_of(s, name);
      line->append(s->week, v);
      all.push_back(v);
    }
    chart->addSeries(line);
    line->attachAxis(x);
    line->attachAxis(y);
  }
  double lo, hi;
  range_of(all, lo, hi);
  y->setRange(lo, hi);
  style_legend(chart, 9, Qt::AlignTop);
  chart->setTitle(tq("stats_chart_title_cmp"));
}

// The chart drawn into a picture of at least 600 x 300 pixels (the view takes the chart).
QImage grab_chart(QChart* chart, QSize area) {
  // The view takes ownership of the chart and deletes it on return, so the caller must not use its
  // pointer afterwards.
  QChartView view(chart);
  view.setRenderHint(QPainter::Antialiasing);
  view.setBackgroundBrush(chart_back());
  view.setFrameShape(QFrame::NoFrame);
  view.setStyleSheet("background: transparent; border: none;");
  // The view is never shown, so it gets its size here; the lower limits keep the axes and labels
  // readable when the label is small.
  view.resize(std::max(600, area.width()), std::max(300, area.height()));
  return view.grab().toImage();
}

}  // namespace

QChart* build_stats_chart(const GameState& gs, const Player& human, StatsChart which, int range_weeks) {
  const auto& hist = gs.stat_history;
  if (hist.size() < 2) return nullptr;
  // The lower limit of 1 is applied before the cast, because a negative number would turn into a
  // huge unsigned one. A range of 9999 with 40 snapshots gives 40, a range of -3 gives 1.
  const size_t n = std::min(hist.size(), static_cast<size_t>(std::max(1, range_weeks)));
  ChartInput in{gs, human, {}, is_hex_color(qs(human.color)) ? QColor(qs(human.color)) : QColor(colors().ORANGE)};
  for (size_t i = hist.size() - n; i < hist.size(); ++i) in.snaps.push_back(&hist[i]);
  // Holds the chart while it is filled, so an exception on the way frees it; release() then passes
  // ownership to the caller.
  std::unique_ptr<QChart> chart(new_chart());
  QChart* c = chart.get();
  switch (which) {
    case StatsChart::Fans:
    case StatsChart::Reputation:
      add_own_line(c, in, which == StatsChart::Fans);
      break;
    case StatsChart::Income:
      add_income_bars(c, in);
      break;
    case StatsChart::Compare:
    default:
      add_comparison(c, in);
      break;
  }
  return chart.release();
}

StatsChartPicture render_stats_chart(const GameState& gs, const Player& human, StatsChart which, int range_weeks,
                                     QSize area) {
  StatsChartPicture out;
  // The same limit as in build_stats_chart, checked first so that its null result does not reach
  // grab_chart.
  if (gs.stat_history.size() < 2) {
    out.text = tq("stats_no_data");
    return out;
  }
  try {
    QChart* chart = build_stats_chart(gs, human, which, range_weeks);
    out.image = grab_chart(chart, area);
  } catch (const std::exception& e) {
    // A null image is how render_chart knows to show the text, so no picture may be left beside
    // the error message.
    out.image = QImage();
    out.text = tq("stats_chart_error", {{"msg", e.what()}});
  }
  return out;
}

// ---------------------------------------------------------------- dialog

namespace {

// The chart tabs by object name (their text key) and the colour of each when chosen.
const std::pair<const char*, const char*> kTabs[] = {{"stats_tab_fans", "ORANGE"},
                                                     {"stats_tab_income", "GREEN"},
                                                     {"stats_tab_rep", "CYAN"},
                                                     {"stats_tab_compare", "PURPLE"}};

// Writes the three rules of each tab button with its object name as selector. The tab's own colour
// is looked up in the palette by name and fills %6, used for the checked text and underline. All
// the values go into one arg call, so a percent sign inside one of them is not taken for a
// placeholder.
QString tab_rules(const Palette& c) {
  QString q;
  for (const auto& [name, tone] : kTabs)
    q += QString(
             "QPushButton#%1 { background-color: %2; color: %3; border: 1px solid %4; border-radius: 0px;"
             " padding: 0px 16px; font-size: 12px; font-weight: bold; font-family: \"%5\"; }"
             "QPushButton#%1:checked { background-color: %8; color: %6; border-bottom: 3px solid %6; }"
             "QPushButton#%1:hover { color: %7; }")
             .arg(name, c.PANEL, c.GRAY2, c.BORDER, font_family(), c.value(tone), c.WHITE, c.NAV_ACTIVE);
  return q;
}

}  // namespace

StatsDialog::StatsDialog(const GameState& gs, const Player& human, QWidget* parent)
    : QDialog(parent), gs_(gs), human_(human) {
  const Palette& c = colors();
  setWindowTitle(tq("footer_stats"));
  setModal(true);
  resize(760, 620);
  setMinimumSize(600, 480);
  // The tiles and range buttons are selected by the properties statstile and statsrange, which are
  // set on the widgets further down; the tabs and the chart area are selected by object name.
  style_dialog(this, "stats_dialog", c.BG2, c.WHITE,
               QString("QFrame[statstile] { background-color: %1; border-radius: 4px; }"
                       "QLabel#stats_chart { background-color: %1; border: 1px solid %2; }"
                       "QPushButton[statsrange] { background-color: %1; color: %3; border: 1px solid %2;"
                       " border-radius: 3px; padding: 0px 10px; font-size: 11px; font-family: \"%4\"; }"
                       "QPushButton[statsrange]:checked { background-color: %5; color: %6; border: 1px solid %3; }"
                       "QPushButton[statsrange]:hover { color: %6; }")
                       .arg(c.PANEL, c.BORDER, c.GRAY2, font_family(), c.PANEL2, c.WHITE) +
                   tab_rules(c));
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(20, 16, 20, 16);
  lay->setSpacing(8);
  lay->addWidget(kit::text(tq("stats_title_label"), kit::TextStyle::Title, Tone::Orange, kit::Wrap::Yes));
  lay->addWidget(kit::separator(Tone::Orange));

  const int64_t streams = human.all_streams();
  // Counts released tracks only; unreleased ones and null entries are left out of the tile.
  int64_t released = 0;
  for (const auto& tr : human.tracks)
    if (tr && tr->released) ++released;
  const double debt = get_total_debt(human);
  struct Tile {
    const char* key;
    QString value;
    QString color;
  };
  // The order here becomes the order of tile_values, so a tile put in the middle shifts the
  // positions behind it.
  const Tile tiles[] = {
      {"stats_total_earned", qs(fmt_money(human.total_earned)), c.YELLOW},
      {"stats_gigs", QString::number(human.gigs_played), c.GREEN},
      {"stats_tracks", QString::number(released), c.PURPLE},
      {"stats_streams", qs(fmt_count(streams)), c.CYAN},
      {"stats_debt", qs(fmt_money(debt)), debt > 0 ? c.RED : c.GRAY3},
  };
  auto* tiles_row = new QHBoxLayout;
  tiles_row->setSpacing(12);
  for (const Tile& t : tiles) {
    auto* tile = new QFrame;
    tile->setProperty("statstile", true);
    auto* tl = new QVBoxLayout(tile);
    tl->setContentsMargins(10, 6, 10, 6);
    tl->addWidget(kit::text(tq(t.key), kit::TextStyle::Fine, Tone::Gray3, kit::Wrap::Yes));
    QLabel* v = kit::text(t.value, kit::TextStyle::Section, QColor(t.color), kit::Wrap::Yes);
    tile_values.push_back(v);
    tl->addWidget(v);
    tiles_row->addWidget(tile);
  }
  lay->addLayout(tiles_row);
  lay->addWidget(kit::separator());

  auto* bar = new QHBoxLayout;
  bar->setSpacing(0);
  auto* tab_group = new QButtonGroup(this);
  // The index is at once the position in kTabs, the button's id and the StatsChart value that the
  // click handler casts it to, so tabs and enum must keep the same order.
  for (int i = 0; i < 4; ++i) {
    QPushButton* b = kit::button(kit::ButtonKind::Plain, tq(kTabs[i].first));
    b->setObjectName(kTabs[i].first);
    b->setCheckable(true);
    b->setFixedHeight(30);
    tab_group->addButton(b, i);
    bar->addWidget(b);
    tab_btns.push_back(b);
  }
  // Matches the initial value of chart_. Checking a button from code does not send idClicked, so
  // nothing is drawn here, where chart_area does not exist yet.
  tab_btns[0]->setChecked(true);
  connect(tab_group, &QButtonGroup::idClicked, this, [this](int id) { choose_chart(static_cast<StatsChart>(id)); });
  bar->addStretch();
  // A group of its own, so that choosing a range does not uncheck the tab; within a group one
  // button is checked at a time.
  auto* range_group = new QButtonGroup(this);
  // Stands in the same order as kRanges, which the click handler indexes with the button's id.
  const QString range_labels[] = {"12W", "26W", "52W", tq("stats_all_time")};
  for (int i = 0; i < 4; ++i) {
    QPushButton* b = kit::button(kit::ButtonKind::Plain, range_labels[i]);
    b->setCheckable(true);
    b->setFixedHeight(28);
    b->setProperty("statsrange", true);
    range_group->addButton(b, i);
    bar->addSpacing(i == 0 ? 0 : 4);
    bar->addWidget(b);
    range_btns.push_back(b);
  }
  // Index 1 is 26 weeks, the initial value of range_; change both together.
  range_btns[1]->setChecked(true);
  connect(range_group, &QButtonGroup::idClicked, this, [this](int id) { choose_range(kRanges[id]); });
  lay->addLayout(bar);

  chart_area = new QLabel;
  chart_area->setObjectName("stats_chart");
  chart_area->setAlignment(Qt::AlignCenter);
  // Plain text keeps an error message with angle brackets from being read as markup.
  chart_area->setTextFormat(Qt::PlainText);
  chart_area->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  // A label showing a picture otherwise asks for at least the picture's size, and the dialog could
  // then not be made smaller again.
  chart_area->setMinimumSize(1, 1);
  lay->addWidget(chart_area, 1);

  QPushButton* close = dialog_button(DialogButton::Standard, tq("stats_close"));
  connect(close, &QPushButton::clicked, this, &QDialog::accept);
  auto* row = new QHBoxLayout;
  row->addStretch();
  row->addWidget(close);
  lay->addLayout(row);

  QPointer<StatsDialog> self(this);
  // Waits until the layout has given the chart area its real size, which render_chart uses for the
  // picture. The timer is tied to the dialog, so closing and destroying it early cancels the call.
  QTimer::singleShot(ui_ms(kRenderDelayMs), this, [self] {
    if (self) self->render_chart();
  });
}

// Also runs when the chosen tab is clicked again, which simply draws the chart anew.
void StatsDialog::choose_chart(StatsChart chart) {
  chart_ = chart;
  render_chart();
}

void StatsDialog::choose_range(int weeks) {
  range_ = weeks;
  render_chart();
}

void StatsDialog::render_chart() {
  StatsChartPicture pic = render_stats_chart(gs_, human_, chart_, range_, chart_area->size());
  if (pic.image.isNull()) {
    // A label holds either a picture or a text, so the old picture is cleared first and the text
    // is set last.
    chart_area->setPixmap(QPixmap());
    chart_area->setText(pic.text.isEmpty() ? tq("stats_no_data") : pic.text);
    return;
  }
  chart_area->setText(QString());
  chart_area->setPixmap(QPixmap::fromImage(pic.image));
}

// Returns without a dialog when there is no game state or no current player. The dialog lives on
// the stack and refers to both objects, so they must stay in place until run_modal returns.
void show_stats_dialog(const GameState* gs, QWidget* parent) {
  if (!gs) return;
  const Player* human = gs->current_player();
  if (!human) return;
  StatsDialog dlg(*gs, *human, parent);
  run_modal(dlg);
}

}  // namespace mv
