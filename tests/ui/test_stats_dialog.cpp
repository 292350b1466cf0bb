// The statistics dialog: its charts drawn offscreen from weekly snapshots into PNG
// pictures, the no-data text, the tiles and the range buttons.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <set>

#include "data/player.h"
#include "dialogs/stats_dialog.h"
#include "systems/game_state.h"
#include "systems/week/sim_driver.h"
#include "systems/week/stats.h"
#include "ui/qstr.h"
#include "ui/ui_timing.h"
#include "ui_support.h"

namespace {

// The fixture asks for a simulated game with one named player and two rivals. The tests fill the
// histories themselves, so the snapshots hold made-up figures and no week has to be simulated.
class StatsTest : public mvtest::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    mv::SimOptions opt;
    opt.human_name = "Testa";
    opt.rivals = 2;
    gs = mv::new_sim_game(opt);
    // A fatal failure in SetUp keeps the test body from running, so no test goes on to dereference
    // a null game or player.
    ASSERT_TRUE(gs);
    human = gs->current_player();
    ASSERT_NE(human, nullptr);
  }
  // `weeks` snapshots of all players, fans and money growing week by week; the first
  // rival's name also stands for one that has left the game.
  void fill_history(int weeks) {
    // Clearing first lets a test call this repeatedly with different lengths; `weeks` of 0 leaves
    // the history empty.
    gs->stat_history.clear();
    for (int w = 1; w <= weeks; ++w) {
      mv::StatSnapshot s;
      s.week = w;
      int i = 0;
      for (const auto& p : gs->players) {
        mv::PlayerStats ps;
        // The slope differs per player so the lines spread apart, and the `w % 3` term bends them:
        // the first player has 170, 240 and 220 fans in weeks 1 to 3.
        ps.fans = 100 + w * (40 + 25 * i) + (w % 3) * 30;
        ps.rep = std::min(100.0, 5.0 + w * 1.5 + i);
        ps.earned = w * 250.0 + (w % 4) * 90.0;
        // Entries are keyed by name and not by pointer, which is why the extra entry below needs
        // no player object behind it.
        s.players.emplace_back(p->name, ps);
        ++i;
      }
      mv::PlayerStats gone;
      gone.fans = 50 * w;
      s.players.emplace_back("Vergangen", gone);
      gs->stat_history.push_back(s);
    }
  }
  void fill_finance(int weeks) {
    human->finance_history.clear();
    for (int w = 1; w <= weeks; ++w) {
      mv::FinanceHistoryEntry e;
      e.week = w;
      // Gig income is never zero, while streaming drops to 0 each third week and track income in
      // even weeks. Week 3 thus has 360 from gigs and 120 from tracks, week 6 only 320 from gigs.
      e.gig_income = 300.0 + 20 * (w % 5);
      e.streaming = 40.0 * (w % 3);
      e.merch = 0.0;  // all zero: no bars, no legend entry
      e.track_income = w % 2 ? 120.0 : 0.0;
      human->finance_history.push_back(e);
    }
  }

  // The share of pixels that differ from the chart background, and the number of colours.
  static void measure(const QImage& img, double& share, size_t& colours) {
    const QRgb back = QColor("#0C0C18").rgb();
    size_t differ = 0;
    std::set<QRgb> seen;
    const QImage rgb = img.convertToFormat(QImage::Format_RGB32);
    // Every second pixel in both directions is enough, a quarter of the picture: 56000 samples at
    // 700 x 320.
    for (int y = 0; y < rgb.height(); y += 2)
      for (int x = 0; x < rgb.width(); x += 2) {
        // `QColor::rgb()` gives an opaque value, so the alpha byte is forced to full here too;
        // otherwise equal colours could compare as different.
        const QRgb px = rgb.pixel(x, y) | 0xFF000000u;
        if (px != back) ++differ;
        // The cap keeps the set small with many blended edge colours; callers only ask for more
        // than 8.
        if (seen.size() < 500) seen.insert(px);
      }
    share = static_cast<double>(differ) / ((rgb.height() / 2.0) * (rgb.width() / 2.0));
    colours = seen.size();
  }

  // Owns the game; `human` points to a player in it and must not be used once `gs` is reset.
  std::unique_ptr<mv::GameState> gs;
  mv::Player* human = nullptr;
};

TEST_F(StatsTest, EveryChartRendersToAPngThatIsNotBlank) {
  fill_history(30);
  struct Case {
    mv::StatsChart chart;
    bool with_finance;
  };
  const Case cases[] = {{mv::StatsChart::Fans, false},
                        {mv::StatsChart::Income, true},
                        {mv::StatsChart::Income, false},
                        {mv::StatsChart::Reputation, false},
                        {mv::StatsChart::Compare, false}};
  // The snapshots stay the same for all cases and only the finance history is switched, so the
  // income chart is drawn both with and without finance entries.
  for (const Case& c : cases) {
    if (c.with_finance)
      fill_finance(30);
    else
      human->finance_history.clear();
    // 12 weeks is shorter than the 30 filled in, 9999 is far longer, so both a cut-off and a
    // complete history are drawn.
    for (int range : {12, 9999}) {
      SCOPED_TRACE(::testing::Message() << "chart " << static_cast<int>(c.chart) << " finance " << c.with_finance
                                        << " range " << range);
      mv::StatsChartPicture pic = mv::render_stats_chart(*gs, *human, c.chart, range, QSize(700, 320));
      ASSERT_FALSE(pic.image.isNull()) << pic.text.toStdString();
      EXPECT_GE(pic.image.width(), 700);
      EXPECT_GE(pic.image.height(), 320);
      QByteArray png;
      QBuffer buf(&png);
      buf.open(QIODevice::WriteOnly);
      ASSERT_TRUE(pic.image.save(&buf, "PNG"));
      QImage back;
      // The picture is measured after a round trip through PNG bytes, so a fault in encoding shows
      // up as well as one in drawing.
      ASSERT_TRUE(back.loadFromData(png, "PNG"));
      double share = 0;
      size_t colours = 0;
      measure(back, share, colours);
      EXPECT_GT(share, 0.02) << "almost only background";
      EXPECT_GT(colours, 8u) << "hardly anything drawn";
    }
  }
}

TEST_F(StatsTest, SmallAreasStillGetTheMinimumSize) {
  fill_history(5);
  mv::StatsChartPicture pic = mv::render_stats_chart(*gs, *human, mv::StatsChart::Fans, 26, QSize(100, 50));
  ASSERT_FALSE(pic.image.isNull());
  EXPECT_GE(pic.image.width(), 600);
  EXPECT_GE(pic.image.height(), 300);
}

TEST_F(StatsTest, OneSnapshotShowsTheNoDataText) {
  for (int snapshots : {0, 1}) {
    fill_history(snapshots);
    for (auto chart :
         {mv::StatsChart::Fans, mv::StatsChart::Income, mv::StatsChart::Reputation, mv::StatsChart::Compare})
      for (int range : {12, 26, 52, 9999}) {
        // The size is the smallest one a chart is given, so a null picture here comes from the
        // missing history and not from the area.
        mv::StatsChartPicture pic = mv::render_stats_chart(*gs, *human, chart, range, QSize(600, 300));
        EXPECT_TRUE(pic.image.isNull());
        EXPECT_EQ(pic.text, mv::tq("stats_no_data"));
      }
  }
}

TEST_F(StatsTest, DialogDrawsAfterOpeningAndOnEachChoice) {
  mv::set_ui_time_scale(0.01);
  fill_history(30);
  mv::StatsDialog dlg(*gs, *human);
  dlg.resize(760, 620);
  dlg.show();
  QElapsedTimer clock;
  clock.start();
  // The chart is not expected to be there right after `show()`, so events are run until it
  // appears. The 3 second limit only ends the wait; the check after the loop reports the failure.
  while (dlg.chart_area->pixmap().isNull() && clock.elapsed() < 3000)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  EXPECT_FALSE(dlg.chart_area->pixmap().isNull());
  EXPECT_EQ(dlg.range_weeks(), 26);
  EXPECT_EQ(dlg.chart(), mv::StatsChart::Fans);

  // `click()` runs the connected slots before it returns, so the results can be checked without
  // running events again.
  dlg.range_btns[0]->click();
  EXPECT_EQ(dlg.range_weeks(), 12);
  dlg.tab_btns[3]->click();
  EXPECT_EQ(dlg.chart(), mv::StatsChart::Compare);
  EXPECT_TRUE(dlg.tab_btns[3]->isChecked());
  EXPECT_FALSE(dlg.tab_btns[0]->isChecked());
  EXPECT_FALSE(dlg.chart_area->pixmap().isNull());

  // Debt of exactly 0 is grey; the five tiles are there.
  ASSERT_EQ(dlg.tile_values.size(), 5u);
  EXPECT_EQ(text_color(dlg.tile_values[4]), QColor(mv::colors().GRAY3));
  mv::set_ui_time_scale(1.0);
}

}  // namespace
