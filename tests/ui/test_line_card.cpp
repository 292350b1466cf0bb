// The painted line card's placing: the parts set at the end of a line stand together
// at the right end of the room, in their order and apart from each other, and the
// parts before them are cut where they start.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <vector>

#include "pages/common/line_card.h"
#include "ui/palette.h"
#include "ui_support.h"

namespace {

using mv::LineCard;
using LineCardTest = mvtest::UiTest;

TEST_F(LineCardTest, EndPartsStandTogetherAtTheRightEndInTheirOrder) {
  const QColor white(mv::colors().WHITE);
  struct Case {
    const char* name;
    LineCard::Line line;
    size_t first_end;  // the first part set at the end
  };
  const std::vector<Case> cases = {
      {"one figure at the end", {LineCard::text("NACHTBUS", white), LineCard::end_text("+120€", white)}, 1},
      {"three figures at the end",
       {LineCard::text("NACHTBUS", white), LineCard::end_text("Techno", white),
        LineCard::end_text("Q:80%", white, 11, true), LineCard::end_text("Hype:40%", white)},
       1},
      {"a long name before them",
       {LineCard::text(QString(80, 'W'), white, 12, true), LineCard::end_text("House", white),
        LineCard::end_text("Q:55%", white)},
       1},
      {"a card of end parts only", {LineCard::end_text("A", white), LineCard::end_text("B", white)}, 0},
  };
  for (const Case& c : cases) {
    LineCard card(white, {c.line});
    const int button = card.add_button({"GO", white, white, true, 8, 3, 0});
    card.resize(400, card.sizeHint().height());
    card.show();
    QCoreApplication::processEvents();
    const int room_right = card.button_rect(button).left() - mv::PaintedCard::kGap;
    const size_t n = c.line.size();
    // The last part ends at the room's end; each end part follows the one before it.
    EXPECT_EQ(card.part_left(0, n - 1) + card.part_width(0, n - 1), room_right) << c.name;
    for (size_t j = c.first_end + 1; j < n; ++j) {
      const int prev_end = card.part_left(0, j - 1) + card.part_width(0, j - 1);
      EXPECT_GT(card.part_left(0, j), prev_end) << c.name << " part " << j;
      EXPECT_LE(card.part_left(0, j) - prev_end, 8) << c.name << " part " << j;
    }
    // The parts before them start at the room's left.
    if (c.first_end > 0) {
      EXPECT_EQ(card.part_left(0, 0), mv::PaintedCard::kEdge + mv::PaintedCard::kLeft) << c.name;
    }
  }
}

}  // namespace
