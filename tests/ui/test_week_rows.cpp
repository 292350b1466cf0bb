// The painted rows of the week's dialogs: where each text stands in a row, how a text
// that breaks into lines makes its row taller, what the rows list and their tooltips.
#include <gtest/gtest.h>

#include "dialogs/week_rows.h"
#include "ui/palette.h"
#include "ui_support.h"

namespace {

using Cell = mv::WeekRows::Cell;
using Row = mv::WeekRows::Row;

class WeekRowsTest : public mvtest::UiTest {
 protected:
  static Cell text(const QString& t, int px = 12, bool bold = false) {
    return mv::WeekRows::cell(t, mv::colors().WHITE, px, bold);
  }
};

// Fixed texts keep their widths, the stretching one takes what is left, a text at the
// right ends at the row's end; a row narrower than its texts cuts them at its end.
TEST_F(WeekRowsTest, TextsTakeTheirPlacesInARow) {
  struct Case {
    const char* what;
    int width;
    std::vector<Cell> cells;
    std::vector<std::pair<int, int>> boxes;  // left and width of each text's box
  };
  const int gap = 6;
  const Cell label = text("Label").fixed_at(100);
  const Cell rest = text("Text").stretching();
  const Cell four = text("1234");
  const int four_w = mv::cached_advance(mv::kit_font("Courier New", mv::sc(12), false, QFont()), "1234");
  const Case cases[] = {
      {"fixed, stretching, natural",
       400,
       {label, rest, four},
       {{0, 100}, {106, 400 - 112 - four_w}, {400 - four_w, four_w}}},
      {"the stretching text at the right",
       300,
       {rest.at_right(), four},
       {{0, 300 - gap - four_w}, {300 - four_w, four_w}}},
      {"two stretching texts share", 206, {rest, rest}, {{0, 100}, {106, 100}}},
      {"too narrow: cut at the end", 120, {label, label}, {{0, 100}, {106, 14}}},
  };
  for (const Case& c : cases) {
    mv::WeekRows rows;
    rows.add_row(Row(c.cells, gap));
    rows.resize(c.width, rows.heightForWidth(c.width));
    ASSERT_EQ(c.boxes.size(), c.cells.size()) << c.what;
    for (size_t i = 0; i < c.boxes.size(); ++i) {
      const QRect box = rows.text_box(0, static_cast<int>(i));
      EXPECT_EQ(box.left(), c.boxes[i].first) << c.what << " text " << i;
      EXPECT_EQ(box.width(), c.boxes[i].second) << c.what << " text " << i;
    }
  }
}

// A text that breaks takes more lines in less room; the others stay one line high,
// and the ground's margins and room add to the height.
TEST_F(WeekRowsTest, ABreakingTextMakesItsRowTallerInLessRoom) {
  const QString sentence = "A long sentence about the week that has just ended and all it brought with it.";
  mv::WeekRows plain;
  plain.add_text(text(sentence).wrapping());
  const int wide = plain.heightForWidth(2000);
  const int narrow = plain.heightForWidth(200);
  EXPECT_GT(wide, 0);
  EXPECT_GT(narrow, 2 * wide);
  EXPECT_EQ(plain.heightForWidth(2000), wide);  // asked again: the same

  mv::WeekRows cut;
  cut.add_text(text(sentence));  // one line, cut
  EXPECT_EQ(cut.heightForWidth(200), cut.heightForWidth(2000));

  // A row without a text takes no room until it gets one.
  mv::WeekRows reason(4);
  reason.add_text(text("Venue"));
  reason.add_text(text(""));
  const int one = reason.heightForWidth(300);
  reason.set_text(1, 0, "Out of reach");
  EXPECT_EQ(reason.heightForWidth(300), 2 * one + 4);

  mv::WeekRows card(4);
  card.set_ground(mv::WeekRows::Ground::Strip, QColor(mv::colors().RED), QMargins(13, 6, 10, 6), 2);
  card.add_text(text(sentence).wrapping());
  card.add_line(QColor(mv::colors().BORDER), 3, 3);
  EXPECT_EQ(card.heightForWidth(2023), 2 + 6 + wide + 4 + 3 + 1 + 3 + 6 + 2);
}

// What the rows list: their texts in reading order (no empty spacer), then the rows'
// tooltips; named texts can be found; a row's tooltip belongs to that row only.
TEST_F(WeekRowsTest, RowsListTheirTextsAndShowTheirTooltips) {
  mv::WeekRows rows(4);
  Row first({text("Hotel").stretching(), Cell{}.fixed_at(10), text("-40").named("amount")});
  first.tooltip = "booked";
  rows.add_row(first);
  rows.add_line(QColor(mv::colors().BORDER));
  rows.add_row(Row({text("Gig").stretching(), text("+120").named("amount")}));
  EXPECT_EQ(rows.texts(), (QStringList{"Hotel", "-40", "Gig", "+120", "booked"}));
  EXPECT_EQ(rows.texts_named("amount"), (QStringList{"-40", "+120"}));

  rows.resize(300, rows.heightForWidth(300));
  EXPECT_EQ(rows.tooltip_at(rows.text_box(0, 2).center()), "booked");
  EXPECT_EQ(rows.tooltip_at(rows.text_box(2, 0).center()), "");
  EXPECT_EQ(rows.tooltip_at(QPoint(5, rows.height() + 5)), "");
}

}  // namespace
