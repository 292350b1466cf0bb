/*
 * Builds the modal dialog that closes a week, reading a WeekSummaryView and turning it into
 * painted rows. The constructor works from top to bottom: header, scrolling body, the sections in
 * reading order, then the footer. The sections share body_, which add_scroll_body must set first,
 * and they go in through section(), which also records their ids in order. Plan and money are
 * always added, while gigs, fans, events and rivals are left out when their lists are empty. The
 * look comes from one sheet on the dialog that finds widgets by object name, so a renamed widget
 * loses its rules.
 */
#include "dialogs/week_summary_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

#include "dialogs/dialog_kit.h"
#include "dialogs/week_look.h"
#include "dialogs/week_rows.h"
#include "ui/qstr.h"
#include "ui_shell/styles.h"
#include "ui_shell/widgets.h"

namespace mv {

namespace {

using Cell = WeekRows::Cell;
using Row = WeekRows::Row;

Cell text(const QString& text, const QString& color, int px, bool bold = false) {
  return WeekRows::cell(text, color, px, bold);
}

// A card with a coloured strip at its left edge.
WeekRows* strip_card(const QString& strip_color, int spacing) {
  auto* card = new WeekRows(spacing);
  card->setObjectName("wsum_card");
  card->set_ground(WeekRows::Ground::Strip, QColor(strip_color), QMargins(13, 6, 10, 6), 2);
  return card;
}

// The summary's scrolling body. The dialog's size is set from the window, so the
// body gives a plain size hint instead of measuring every wrapped line of the week
// for one, which was most of the time the dialog took to open.
class SummaryScroll : public QScrollArea {
 public:
  QSize sizeHint() const override { return {sc(400), sc(300)}; }
};

// The dialog's rules: the header, the scroll bar, the footer strip and its button.
QString summary_rules() {
  const Palette& c = colors();
  // The arg calls fill the lowest numbers still open, so their order matters: the five strings
  // take %1 to %5, the size takes %6, and the last pair takes %7 and %8. A new placeholder has to
  // keep that sequence.
  return QString(
             "QLabel#wsum_header { background: %1; color: %2; padding: 12px; %3 }"
             "QScrollArea#wsum_scroll QScrollBar:vertical { width: 6px; background: %4; }"
             "QScrollArea#wsum_scroll QScrollBar::handle:vertical { background: %5; border-radius: 3px; }"
             "QScrollArea#wsum_scroll QScrollBar::add-line:vertical, "
             "QScrollArea#wsum_scroll QScrollBar::sub-line:vertical { height: 0px; }"
             "QFrame#wsum_footer { background: %2; border-top: 1px solid %5; }"
             "QPushButton#wsum_continue { background: %1; color: %2; font-size: %6px; font-weight: bold; "
             "border: none; border-radius: 4px; font-family: \"%7\"; }"
             "QPushButton#wsum_continue:hover { background: %8; }")
      .arg(c.ORANGE, c.BG2, header_font_css(sc(15)), c.PANEL, c.BORDER)
      .arg(sc(14))
      .arg(font_family(), c.CYAN);
}

}  // namespace

WeekRows* WeekSummaryDialog::section(const QString& id, const QString& heading, const QString& color) {
  // Callers with an empty list return before they get here, so the ids name just the sections that
  // are on screen.
  sections << id;
  auto* rows = new WeekRows(4);
  rows->setObjectName("wsum_" + id);
  body_->addWidget(rows);
  // The heading begins with an emoji.
  rows->add_text(text(heading, color, 12, true).as_picture().named("wsum_heading"), 12, 2);
  // An empty colour name would give an invalid QColor, so the line falls back to the border
  // colour.
  rows->add_line(QColor(color.isEmpty() ? colors().BORDER : color));
  return rows;
}

WeekSummaryDialog::WeekSummaryDialog(const WeekSummaryView& s, int window_height, QWidget* parent) : QDialog(parent) {
  const Palette& c = colors();
  setWindowTitle(qs(s.title));
  setWindowModality(Qt::ApplicationModal);
  setMinimumSize(520, 500);
  // The height is 88 % of the window's, held between 500 and 780: a window of 800 gives 704, one
  // of 500 gives 440 and is raised to 500, and one of 1000 gives 880 and is cut to 780.
  resize(600, std::max(500, std::min(780, static_cast<int>(window_height * 0.88))));
  style_dialog(this, "week_summary", c.BG2, c.WHITE, see_through_css() + summary_rules());

  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);

  auto* header = new QLabel(qs(s.header));
  header->setObjectName("wsum_header");
  header->setAlignment(Qt::AlignCenter);
  outer->addWidget(header);

  // This has to come before the sections, since each of them adds its widgets to body_. The
  // stretch after the last section takes the spare height, so a short week stays at the top.
  add_scroll_body(outer);
  add_gigs(s);
  add_plan(s);
  add_money(s);
  add_fans(s);
  add_events(s);
  add_rivals(s);
  body_->addStretch();
  add_footer(outer);
}

// The scrolling list the sections go into.
void WeekSummaryDialog::add_scroll_body(QVBoxLayout* outer) {
  // The mv:: is needed: inside the class the plain name finds this method and not the free
  // function that makes the scroll area.
  body_ = new QVBoxLayout(mv::add_scroll_body(outer, new SummaryScroll, "wsum_scroll", "wsum_body"));
  body_->setContentsMargins(20, 14, 20, 14);
  body_->setSpacing(4);
}

// 1. The gigs of the week, one card each.
void WeekSummaryDialog::add_gigs(const WeekSummaryView& s) {
  const Palette& c = colors();
  if (s.gigs.empty()) return;
  // The returned rows hold just the heading and its line. The cards are added to body_ after them
  // as widgets of their own, because one WeekRows has one ground for all its rows.
  section("gigs", "🎧  " + tq("wsum_gigs_header"), c.YELLOW);
  for (const SummaryGigView& g : s.gigs) {
    const QString color = tone_value(g.tone);
    WeekRows* card = strip_card(color, 3);
    body_->addWidget(card);
    card->add_row(Row({text(qs(g.venue), c.WHITE, 13, true).stretching(), text(qs(g.rating), color, 13, true)}));
    card->add_row(Row({text(qs(g.fans), c.GREEN, 11), text(qs(g.fee), c.YELLOW, 11).stretching()}, 12));
    // The narrative and the remark below are optional; an empty one adds no row.
    if (!g.narrative.empty()) card->add_text(text(qs(g.narrative), c.GRAY2, 11).wrapping(true), 2, 2);
    if (!g.hardcore.empty()) card->add_text(text(qs(g.hardcore), c.RED, 11, true).as_picture());
  }
}

// 2. What each activity of the week plan did.
void WeekSummaryDialog::add_plan(const WeekSummaryView& s) {
  const Palette& c = colors();
  WeekRows* rows = section("plan", "📅  " + tq("wsum_plan_header"), c.CYAN);
  for (const SummaryPlanView& r : s.plan) {
    const Cell hours = text(qs(r.hours), r.idle ? c.GRAY2 : c.WHITE, 13, true);
    // With fixed widths and no spacing the effects start at the same offset in every row, 155 + 36
    // + 10 = 201, so they line up as a column and wrap inside it.
    rows->add_row(Row({text(qs(r.label), c.GRAY2, 13).fixed_at(155), hours.fixed_at(36).at_right(),
                       Cell{}.fixed_at(10),  // room before the effect
                       text(qs(r.effect), tone_value(r.tone), 12).wrapping().named("wsum_plan_effect")},
                      0));
  }
}

// 3. Income and costs, and the net balance.
void WeekSummaryDialog::add_money(const WeekSummaryView& s) {
  const Palette& c = colors();
  WeekRows* rows = section("money", "💶  " + tq("wsum_income_header"), c.GREEN);
  for (const SummaryMoneyView& r : s.money)
    rows->add_row(Row({text(qs(r.label), c.GRAY2, 12).stretching(),
                       text(qs(r.amount), tone_value(r.tone), 12, true).at_right().named("wsum_money_value")}));
  // The line parts the single amounts from the net balance, which is taken ready from the view and
  // not summed here.
  rows->add_line(QColor(c.BORDER));
  rows->add_row(Row({text(tq("wsum_net_balance"), c.WHITE, 13, true).stretching(),
                     text(qs(s.net), tone_value(s.net_tone), 14, true).at_right().named("wsum_net")}));
}

// 4. The fan base by segment.
void WeekSummaryDialog::add_fans(const WeekSummaryView& s) {
  const Palette& c = colors();
  if (s.fans.empty()) return;
  WeekRows* rows = section("fans", "❤️  " + tq("fanbase_section_title"), c.ORANGE);
  // The change stretches and stands at the right, against the fixed column of 65, so the figures
  // line up even when a label is longer than its minimum of 150.
  for (const SummaryFanView& f : s.fans)
    rows->add_row(Row({text(qs(f.label), tone_value(f.tone), 12).at_least(150),
                       text(qs(f.change), tone_value(f.change_tone), 12, true).stretching().at_right(),
                       text(qs(f.now), c.GRAY3, 11).fixed_at(65)}));
  // The hint belongs to the fans section: with no segments the method has returned already and the
  // hint is not shown either.
  if (s.churn_hint) rows->add_text(text(tq("fanbase_burnout_churn_hint"), c.RED, 11).wrapping(true), 2);
}

// 5. The week's events.
void WeekSummaryDialog::add_events(const WeekSummaryView& s) {
  const Palette& c = colors();
  if (s.events.empty()) return;
  WeekRows* rows = section("events", "📣  " + qs(s.events_heading), c.GRAY2);
  for (const SummaryLine& e : s.events) rows->add_text(text(qs(e.text), tone_value(e.tone), 12).wrapping());
}

// 6. The rivals, one card each.
void WeekSummaryDialog::add_rivals(const WeekSummaryView& s) {
  const Palette& c = colors();
  if (s.rivals.empty()) return;
  section("rivals", "⚡  " + tq("week_rivals_title"), c.RED);
  for (const SummaryRivalView& r : s.rivals) {
    WeekRows* card = strip_card(c.RED, 2);
    body_->addWidget(card);
    card->add_row(Row({text("◆ " + qs(r.name), c.RED, 12, true).stretching(), text(qs(r.stage), c.GRAY3, 10),
                       text(qs(r.fans), c.CYAN, 10), text(qs(r.money), c.YELLOW, 10)},
                      10));
    for (const SummaryLine& l : r.lines) card->add_text(text(qs(l.text), tone_value(l.tone), 11).wrapping());
  }
}

// The strip with the continue button under the list.
void WeekSummaryDialog::add_footer(QVBoxLayout* outer) {
  auto* strip = new QFrame;
  strip->setObjectName("wsum_footer");
  // The strip goes into the outer layout and not into body_, so the button stays in view while the
  // list scrolls.
  outer->addWidget(strip);
  auto* fh = new QHBoxLayout(strip);
  fh->setContentsMargins(16, 8, 16, 10);
  fh->addStretch();
  continue_btn = kit::button(kit::ButtonKind::Plain, tq("week_continue"));
  continue_btn->setObjectName("wsum_continue");
  continue_btn->setFixedSize(180, 38);
  // Accepting closes the dialog; nothing is written back, as the view was only read.
  connect(continue_btn, &QPushButton::clicked, this, &QDialog::accept);
  fh->addWidget(continue_btn);
}

}  // namespace mv
