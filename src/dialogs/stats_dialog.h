#pragma once
// The statistics dialog of a running game: five summary tiles of the human player and
// one chart at a time (fans, weekly income, reputation, comparison with the rivals)
// over the last 12, 26 or 52 weeks or the whole game, drawn from the game state's
// weekly snapshots and the player's weekly finance records.
#include <QDialog>
#include <QImage>
#include <QSize>
#include <QString>
#include <vector>

class QChart;
class QLabel;
class QPushButton;

namespace mv {

class GameState;
class Player;

enum class StatsChart { Fans = 0, Income = 1, Reputation = 2, Compare = 3 };

// A drawn chart, or the text that stands in the chart area instead (too few
// snapshots, a drawing error).
struct StatsChartPicture {
  QImage image;
  QString text;
};

// Draws one chart of the last `range_weeks` snapshots (all when there are fewer) at
// least 600 x 300 pixels, larger when `area` is larger. Fewer than two snapshots give
// the no-data text.
StatsChartPicture render_stats_chart(const GameState& gs, const Player& human, StatsChart chart, int range_weeks,
                                     QSize area);

// The chart that render_stats_chart draws, built but not drawn (the caller owns it);
// null with fewer than two snapshots.
QChart* build_stats_chart(const GameState& gs, const Player& human, StatsChart chart, int range_weeks);

class StatsDialog : public QDialog {
  Q_OBJECT
 public:
  inline static constexpr int kRenderDelayMs = 120;
  inline static constexpr int kRanges[4] = {12, 26, 52, 9999};

  StatsDialog(const GameState& gs, const Player& human, QWidget* parent = nullptr);

  // Draws the chosen chart into the chart area.
  void render_chart();
  void choose_chart(StatsChart chart);
  void choose_range(int weeks);

  StatsChart chart() const { return chart_; }
  int range_weeks() const { return range_; }

  QLabel* chart_area = nullptr;
  std::vector<QPushButton*> tab_btns;
  std::vector<QPushButton*> range_btns;
  std::vector<QLabel*> tile_values;  // earned, gigs, tracks, streams, debt

 private:
  const GameState& gs_;
  const Player& human_;
  StatsChart chart_ = StatsChart::Fans;
  int range_ = 26;
};

// Builds and runs the dialog for the game state's current player; nothing without one.
void show_stats_dialog(const GameState* gs, QWidget* parent);

}  // namespace mv
