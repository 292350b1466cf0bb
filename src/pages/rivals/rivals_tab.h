#pragma once
// The rivals page: one card per computer rival with how dangerous it is next to the
// player, its figures, its fan segments, the gap to the player and what it did in the
// last week played. The page has no actions.
#include <QFont>
#include <QWidget>

#include "pages/page_base.h"
#include "systems/career/rivals_view.h"
#include "ui/kit.h"

namespace mv {

// A rival's card painted as one widget: a card costs one widget instead of some thirty
// labels and bars.
class RivalCard : public QWidget, public kit::TextSource {
  Q_OBJECT
 public:
  explicit RivalCard(RivalCardView view, QWidget* parent = nullptr);
  const RivalCardView& view() const { return view_; }
  QStringList texts() const override;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

  static constexpr int kPad = 12, kGap = 6, kBarWidth = 50, kBarHeight = 6;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  RivalCardView view_;
};

class RivalsTab : public PageBase {
  Q_OBJECT
 public:
  explicit RivalsTab(const PageContext& ctx);
  void build() override;
};

}  // namespace mv
