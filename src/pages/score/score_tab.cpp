/*
 * Shows the ranking as a scrolling list of painted cards. build() asks score_ranking for the rows
 * and makes a ScoreCard from each in the order given. The card turns its row into ready text parts
 * in the constructor and keeps no reference to the row. Measuring and painting then work from
 * those parts, so a changed ranking needs new cards.
 */
#include "pages/score/score_tab.h"

#include <QFontMetrics>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

#include "pages/common/edge_card.h"
#include "pages/score/score_look.h"
#include "systems/career/standings.h"
#include "ui/kit.h"
#include "ui/scroll_widget.h"

namespace mv {

namespace {

// One player's card, painted: the rank, the name over the stage, and at the right the
// fans, the reputation, the money and, for the human, the mark that it is the player.
class ScoreCard : public EdgeCard {
 public:
  explicit ScoreCard(const ScoreRow& row) {
    setObjectName("score_card");
    setProperty("player_name", qs(row.name));
    setProperty("rank", row.rank);
    const QColor own = QColor(safe_color(qs(row.color)));
    bg_ = row.is_human ? QColor(score_shades().HUMAN_BG) : score_rival_ground();
    // The human's card is edged in the player's own colour. A rival's colour shows in the name
    // alone.
    edge_ = row.is_human ? own : score_rival_edge();
    rank_ = part("#" + QString::number(row.rank), kit::tone_color(row.rank_tone), 16, true);
    name_ = part(qs(row.name), own, 14, true);
    stage_ = part(qs(row.stage_name),
                  row.stage_color.empty() ? kit::tone_color(Tone::Gray3) : QColor(safe_color(qs(row.stage_color))), 12,
                  false);
    right_ = {part("👥 " + qs(row.fans), kit::tone_color(Tone::Orange), 12, true),
              part("⭐ " + qs(row.reputation), kit::tone_color(Tone::Cyan), 12, true),
              part("💶 " + qs(row.money), kit::tone_color(Tone::Yellow), 12, true)};
    // Added last, so it stands at the far right: paint_texts fills the right side from the end of
    // this list.
    if (row.is_human) right_.push_back(part(tq("score_you"), kit::tone_color(Tone::Green), 12, true));
  }

  QStringList texts() const override {
    QStringList out{rank_.text, name_.text, stage_.text};
    for (const Part& p : right_) out << p.text;
    return out;
  }
  QSize sizeHint() const override {
    int right = 0;
    // The gap counted with each part also keeps the leftmost one away from the name.
    for (const Part& p : right_) right += p.width + kGap;
    // The fixed rank column must match the step in paint_texts, or the hint and the painted layout
    // disagree.
    const int left = kEdge + kPad + sc(36) + std::max(name_.width, stage_.width);
    return {left + right + kPad, height_hint()};
  }

 protected:
  void paint_texts(QPainter& p, int mid) override {
    int x = kEdge + kPad;
    draw(p, rank_, x, mid);
    // A fixed step instead of the rank's own width lines the names up between "#1" and "#10".
    x += sc(36);
    const int line = QFontMetrics(name_.font).height();
    // Name and stage are set around the middle by the name's line height: with a line of 18, the
    // name goes 9 above and the stage 10 below.
    draw(p, name_, x, mid - line / 2);
    draw(p, stage_, x, mid + line / 2 + 1);
    int rx = width() - kPad;
    // Walks backwards from the right edge, so the parts read from left to right in the order they
    // were added.
    for (auto it = right_.rbegin(); it != right_.rend(); ++it) {
      rx -= it->width;
      draw(p, *it, rx, mid);
      rx -= kGap;
    }
  }

 private:
  int height_hint() const override { return QFontMetrics(name_.font).height() * 2 + sc(14); }

  static constexpr int kPad = 10, kGap = 14;
  Part rank_, name_, stage_;
  std::vector<Part> right_;
};

}  // namespace

ScoreTab::ScoreTab(const PageContext& ctx) : PageBase(ctx) {}

void ScoreTab::build() {
  setObjectName("score_page");
  QVBoxLayout* lay = kit::page_frame(this, "score_title", Tone::Yellow);
  auto* scroll = new ScrollWidget;
  scroll->setObjectName("score_list");
  lay->addWidget(scroll, 1);
  for (const ScoreRow& row : score_ranking(ctx.gs)) scroll->add(new ScoreCard(row));
}

}  // namespace mv
