#pragma once
// The week that has just ended in one scrollable dialog: gigs, the week plan's
// effects, income and costs, fan changes, events and the rivals. It lays out a
// WeekSummary of the core and changes nothing.
#include <QDialog>

#include "systems/week_summary.h"

class QPushButton;
class QVBoxLayout;

namespace mv {

class WeekSummaryDialog : public QDialog {
  Q_OBJECT
 public:
  // `window_height` is the main window's height; the dialog takes up to 88 % of
  // it.
  WeekSummaryDialog(const WeekSummary& summary, int window_height, QWidget* parent = nullptr);

  QPushButton* continue_btn = nullptr;
  // The section headings in order, for tests ("gigs", "plan", "money", "fans",
  // "events", "rivals").
  QStringList sections;

 private:
  QVBoxLayout* add_scroll_body(QVBoxLayout* outer);
  void add_gigs(QVBoxLayout* lay, const WeekSummary& s);
  void add_plan(QVBoxLayout* lay, const WeekSummary& s);
  void add_money(QVBoxLayout* lay, const WeekSummary& s);
  void add_fans(QVBoxLayout* lay, const WeekSummary& s);
  void add_events(QVBoxLayout* lay, const WeekSummary& s);
  void add_rivals(QVBoxLayout* lay, const WeekSummary& s);
  void add_footer(QVBoxLayout* outer);
  void heading(QVBoxLayout* lay, const QString& id, const QString& text, const QString& color);
};

// A signed whole number with comma thousands and "+" when positive ("+1,234",
// "-56").
QString signed_grouped(int64_t n);

}  // namespace mv
