#pragma once
// The week that has just ended in one scrollable dialog: gigs, the week plan's
// effects, income and costs, fan changes, events and the rivals. It lays out a
// WeekSummaryView of the core and changes nothing.
#include <QDialog>

#include "systems/week/week_summary.h"

class QPushButton;
class QVBoxLayout;

namespace mv {

class WeekRows;

class WeekSummaryDialog : public QDialog {
  Q_OBJECT
 public:
  // `window_height` is the main window's height; the dialog takes up to 88 % of
  // it.
  WeekSummaryDialog(const WeekSummaryView& summary, int window_height, QWidget* parent = nullptr);

  QPushButton* continue_btn = nullptr;
  // The section headings in order, for tests ("gigs", "plan", "money", "fans",
  // "events", "rivals").
  QStringList sections;

 private:
  void add_scroll_body(QVBoxLayout* outer);
  // A section's rows under its heading and a line in its colour, added to the list.
  WeekRows* section(const QString& id, const QString& text, const QString& color);
  void add_gigs(const WeekSummaryView& s);
  void add_plan(const WeekSummaryView& s);
  void add_money(const WeekSummaryView& s);
  void add_fans(const WeekSummaryView& s);
  void add_events(const WeekSummaryView& s);
  void add_rivals(const WeekSummaryView& s);
  void add_footer(QVBoxLayout* outer);

  QVBoxLayout* body_ = nullptr;
};

}  // namespace mv
