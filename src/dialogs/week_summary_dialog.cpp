#include "dialogs/week_summary_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

#include "app/qstr.h"
#include "app/styles.h"
#include "app/widgets.h"
#include "base/text.h"
#include "dialogs/dialog_kit.h"
#include "dialogs/week_look.h"
#include "systems/bookings.h"
#include "systems/finance.h"

namespace mv {

QString signed_grouped(int64_t n) { return (n > 0 ? "+" : "") + qs(fmt_count(n)); }

namespace {

QLabel* italic(QLabel* l) {
  l->setStyleSheet(l->styleSheet() + "font-style: italic;");
  return l;
}

// A card with a coloured bar at its left edge.
QFrame* left_bar_card(const QString& bar_color, int spacing) {
  const Palette& c = colors();
  auto* card = new QFrame;
  card->setObjectName("wsum_card");
  card->setStyleSheet(QString("QFrame#wsum_card { background: %1; border: "
                              "none; border-left: 3px solid %2; "
                              "border-radius: 3px; margin: 2px 0px; }")
                          .arg(c.PANEL, bar_color));
  auto* lay = new QVBoxLayout(card);
  lay->setContentsMargins(10, 6, 10, 6);
  lay->setSpacing(spacing);
  return card;
}

// The summary's scrolling body. The dialog's size is set from the window, so the
// body gives a plain size hint instead of measuring every wrapped line of the week
// for one, which was most of the time the dialog took to open.
class SummaryScroll : public QScrollArea {
 public:
  QSize sizeHint() const override { return {sc(400), sc(300)}; }
};

QWidget* row_of(std::initializer_list<std::pair<QWidget*, int>> parts, int spacing = 6) {
  auto* row = see_through(new QWidget);
  auto* h = new QHBoxLayout(row);
  h->setContentsMargins(0, 0, 0, 0);
  h->setSpacing(spacing);
  for (const auto& [w, stretch] : parts) h->addWidget(w, stretch);
  return row;
}

}  // namespace

void WeekSummaryDialog::heading(QVBoxLayout* lay, const QString& id, const QString& text, const QString& color) {
  sections << id;
  auto* h = make_label(text, color, 12, true);
  h->setObjectName("wsum_heading");
  h->setContentsMargins(0, 12, 0, 2);
  lay->addWidget(h);
  auto* sep = make_sep(color.isEmpty() ? colors().BORDER : color);
  sep->setContentsMargins(0, 2, 0, 2);
  lay->addWidget(sep);
}

WeekSummaryDialog::WeekSummaryDialog(const WeekSummary& s, int window_height, QWidget* parent) : QDialog(parent) {
  const Palette& c = colors();
  setWindowTitle(tq("wsum_title", {{"week", s.week_in_year}}));
  setWindowModality(Qt::ApplicationModal);
  setMinimumSize(520, 500);
  resize(600, std::max(500, std::min(780, static_cast<int>(window_height * 0.88))));
  style_dialog(this, "week_summary", c.BG2, c.WHITE, see_through_css());

  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);

  auto* header = new QLabel(tq("week_header", {{"wiy", s.week_in_year}, {"yr", s.year}}));
  header->setObjectName("wsum_header");
  header->setAlignment(Qt::AlignCenter);
  header->setStyleSheet(QString("QLabel#wsum_header { background: %1; color: %2; padding: 12px; %3 }")
                            .arg(c.ORANGE, c.BG2, header_font_css(sc(15))));
  outer->addWidget(header);

  QVBoxLayout* lay = add_scroll_body(outer);
  add_gigs(lay, s);
  add_plan(lay, s);
  add_money(lay, s);
  add_fans(lay, s);
  add_events(lay, s);
  add_rivals(lay, s);
  lay->addStretch();
  add_footer(outer);
}

// The scrolling list the sections go into, placed in the dialog before it is filled
// so its rows take their style once.
QVBoxLayout* WeekSummaryDialog::add_scroll_body(QVBoxLayout* outer) {
  const Palette& c = colors();
  auto* body = see_through(new QWidget);
  body->setObjectName("wsum_body");
  auto* scroll = new SummaryScroll;
  scroll->setObjectName("wsum_scroll");
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setStyleSheet(QString("QScrollBar:vertical { width: 6px; background: %1; }"
                                "QScrollBar::handle:vertical { background: %2; border-radius: 3px; }"
                                "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { "
                                "height: 0px; }")
                            .arg(c.PANEL, c.BORDER));
  see_through(scroll->viewport());
  scroll->setWidget(body);
  outer->addWidget(scroll, 1);
  auto* lay = new QVBoxLayout(body);
  lay->setContentsMargins(20, 14, 20, 14);
  lay->setSpacing(4);
  return lay;
}

// 1. The gigs of the week, one card each.
void WeekSummaryDialog::add_gigs(QVBoxLayout* lay, const WeekSummary& s) {
  const Palette& c = colors();
  if (s.gigs.empty()) return;
  heading(lay, "gigs", "🎧  " + tq("wsum_gigs_header"), c.YELLOW);
  for (const SummaryGig& g : s.gigs) {
    const QString color = tone_value(g.tone);
    QFrame* card = left_bar_card(color, 3);
    auto* cl = static_cast<QVBoxLayout*>(card->layout());
    cl->addWidget(row_of({{make_label(qs(g.venue), c.WHITE, 13, true, false), 1},
                          {make_label(qs(gig_rating_text(g.result)), color, 13, true, false), 0}}));
    cl->addWidget(
        row_of({{make_label(tq("wsum_gig_fans", {{"n", fmt_count(g.fans_gain)}}), c.GREEN, 11, false, false), 0},
                {make_label(qs(fmt_money_change(static_cast<double>(g.fee))), c.YELLOW, 11, false, false), 1}},
               12));
    if (!g.narrative.empty()) {
      auto* story = italic(make_label(qs(g.narrative), c.GRAY2, 11, false, true));
      story->setContentsMargins(0, 2, 0, 2);
      cl->addWidget(story);
    }
    if (g.hardcore_gain > 0)
      cl->addWidget(make_label("❤️  +" + QString::number(g.hardcore_gain) + " " + tq("fanbase_hardcore_label") +
                                   " " + tq("wsum_hardcore_from_gig"),
                               c.RED, 11, true));
    lay->addWidget(card);
  }
}

// 2. What each activity of the week plan did.
void WeekSummaryDialog::add_plan(QVBoxLayout* lay, const WeekSummary& s) {
  const Palette& c = colors();
  heading(lay, "plan", "📅  " + tq("wsum_plan_header"), c.CYAN);
  for (const SummaryPlanRow& r : s.plan) {
    auto* label = make_label(qs(r.label), c.GRAY2, 13, false, false);
    label->setFixedWidth(155);
    auto* hours = make_label(r.hours ? QString::number(r.hours) + "h" : QString("—"), r.hours ? c.WHITE : c.GRAY2, 13,
                             true, false);
    hours->setFixedWidth(36);
    hours->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* effect = make_label(qs(r.effect), tone_value(r.tone), 12, false, true);
    effect->setObjectName("wsum_plan_effect");
    auto* row = row_of({{label, 0}, {hours, 0}, {effect, 1}}, 0);
    static_cast<QHBoxLayout*>(row->layout())->insertSpacing(2, 10);
    lay->addWidget(row);
  }
}

// 3. Income and costs, and the net balance.
void WeekSummaryDialog::add_money(QVBoxLayout* lay, const WeekSummary& s) {
  const Palette& c = colors();
  heading(lay, "money", "💶  " + tq("wsum_income_header"), c.GREEN);
  for (const SummaryMoneyRow& r : s.money) {
    const QString amount = qs(fmt_money_change(r.income ? r.amount : -r.amount));
    auto* value = make_label(amount, r.income ? c.GREEN : c.RED, 12, true, false);
    value->setObjectName("wsum_money_value");
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lay->addWidget(row_of({{make_label(qs(r.label), c.GRAY2, 12, false, false), 1}, {value, 0}}));
  }
  lay->addWidget(make_sep());
  auto* net = make_label(qs(fmt_money_change(s.net)), s.net >= 0 ? c.GREEN : c.RED, 14, true, false);
  net->setObjectName("wsum_net");
  net->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  lay->addWidget(row_of({{make_label(tq("wsum_net_balance"), c.WHITE, 13, true, false), 1}, {net, 0}}));
}

// 4. The fan base by segment.
void WeekSummaryDialog::add_fans(QVBoxLayout* lay, const WeekSummary& s) {
  const Palette& c = colors();
  if (s.fans.empty()) return;
  heading(lay, "fans", "❤️  " + tq("fanbase_section_title"), c.ORANGE);
  for (const SummaryFanRow& f : s.fans) {
    auto* label = make_label(qs(f.label), tone_value(f.tone), 12, false, false);
    label->setMinimumWidth(150);
    auto* change = make_label(signed_grouped(f.change), f.change > 0 ? c.GREEN : c.RED, 12, true, false);
    change->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* now = make_label("→ " + qs(fmt_fans(f.now)), c.GRAY3, 11, false, false);
    now->setFixedWidth(65);
    lay->addWidget(row_of({{label, 0}, {change, 1}, {now, 0}}));
  }
  if (s.churn_hint) {
    auto* hint = italic(make_label(tq("fanbase_burnout_churn_hint"), c.RED, 11, false, true));
    hint->setContentsMargins(0, 2, 0, 0);
    lay->addWidget(hint);
  }
}

// 5. The week's events.
void WeekSummaryDialog::add_events(QVBoxLayout* lay, const WeekSummary& s) {
  const Palette& c = colors();
  if (s.events.empty()) return;
  heading(lay, "events", "📣  " + tq("week_ergebnis_title", {{"week", s.week_in_year}}), c.GRAY2);
  for (const SummaryLine& e : s.events) lay->addWidget(make_label(qs(e.text), tone_value(e.tone), 12, false, true));
}

// 6. The rivals, one card each.
void WeekSummaryDialog::add_rivals(QVBoxLayout* lay, const WeekSummary& s) {
  const Palette& c = colors();
  if (s.rivals.empty()) return;
  heading(lay, "rivals", "⚡  " + tq("week_rivals_title"), c.RED);
  for (const SummaryRival& r : s.rivals) {
    QFrame* card = left_bar_card(c.RED, 2);
    auto* cl = static_cast<QVBoxLayout*>(card->layout());
    cl->addWidget(
        row_of({{make_label("◆ " + qs(r.name), c.RED, 12, true, false), 1},
                {make_label(tq("wsum_rival_stage", {{"stage", r.stage}}), c.GRAY3, 10, false, false), 0},
                {make_label(tq("wsum_rival_fans", {{"fans", fmt_count(r.fans)}}), c.CYAN, 10, false, false), 0},
                {make_label(qs(fmt_money(static_cast<double>(whole(r.money)))), c.YELLOW, 10, false, false), 0}},
               10));
    for (const SummaryLine& l : r.lines) cl->addWidget(make_label(qs(l.text), tone_value(l.tone), 11, false, true));
    lay->addWidget(card);
  }
}

// The strip with the continue button under the list.
void WeekSummaryDialog::add_footer(QVBoxLayout* outer) {
  const Palette& c = colors();
  auto* strip = new QFrame;
  strip->setObjectName("wsum_footer");
  strip->setStyleSheet(
      QString("QFrame#wsum_footer { background: %1; border-top: 1px solid %2; }").arg(c.BG2, c.BORDER));
  auto* fh = new QHBoxLayout(strip);
  fh->setContentsMargins(16, 8, 16, 10);
  fh->addStretch();
  continue_btn = new QPushButton(tq("week_continue"));
  continue_btn->setObjectName("wsum_continue");
  continue_btn->setFixedSize(180, 38);
  continue_btn->setCursor(Qt::PointingHandCursor);
  continue_btn->setStyleSheet(QString("QPushButton { background: %1; color: %2; font-size: %3px; "
                                      "font-weight: bold; "
                                      "border: none; border-radius: 4px; font-family: \"%4\"; }"
                                      "QPushButton:hover { background: %5; }")
                                  .arg(c.ORANGE, c.BG2)
                                  .arg(sc(14))
                                  .arg(font_family(), c.CYAN));
  connect(continue_btn, &QPushButton::clicked, this, &QDialog::accept);
  fh->addWidget(continue_btn);
  outer->addWidget(strip);
}

}  // namespace mv
