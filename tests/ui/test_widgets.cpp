// The shared widget kit.
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>
#include <cstdlib>

#include "dialogs/dialog_kit.h"
#include "ui_shell/widgets.h"
#include "ui_support.h"

namespace {

using mvtest::UiTest;
using WidgetsTest = UiTest;
using mv::kit::TextStyle;

// The list's layout keeps one item that is not a row, a stretch at the end, so a row's number is
// also its layout index and the count is the rows plus one.
TEST_F(WidgetsTest, ScrollWidgetKeepsItsStretchLast) {
  mv::ScrollWidget list;
  list.clear();
  // The stretch has to outlive clear() on an empty list as well as on a filled one; without it
  // count() would be 0 and itemAt(0) null.
  ASSERT_EQ(list._layout->count(), 1);
  EXPECT_NE(list._layout->itemAt(0)->spacerItem(), nullptr);

  auto* a = new QLabel("a");
  auto* b = new QLabel("b");
  list.add(a);
  list.add(b);
  EXPECT_EQ(list._layout->itemAt(0)->widget(), a);
  EXPECT_EQ(list._layout->itemAt(1)->widget(), b);
  // From here on a and b are no longer used, since the list has let go of its rows; the next row
  // starts again at index 0, before the stretch.
  list.clear();
  EXPECT_EQ(list._layout->count(), 1);
  auto* c = new QLabel("c");
  list.add(c);
  EXPECT_EQ(list._layout->itemAt(0)->widget(), c);
  EXPECT_NE(list._layout->itemAt(1)->spacerItem(), nullptr);
}

// Rows handed in for later are built in order: the first ones at once, the rest as
// the list is scrolled to its end; a plain row added meanwhile keeps its place.
TEST_F(WidgetsTest, ScrollWidgetBuildsLongListsAsTheyComeIntoView) {
  mv::ScrollWidget list;
  list.resize(300, 200);
  int built = 0;
  // The first portion, two full batches and three rows more, so the last batch is a partial one
  // and the remainder has to be built too.
  const int n = mv::ScrollWidget::kFirstRows + 2 * mv::ScrollWidget::kBatchRows + 3;
  // i is captured by value because a row may be built long after the loop has ended; built is
  // captured by reference so that it counts the calls as they happen.
  for (int i = 0; i < n; ++i)
    list.add_later([&built, i] {
      ++built;
      auto* row = new QLabel(QString::number(i));
      row->setFixedHeight(40);
      return row;
    });
  // Added while rows are still waiting, the finished label has to wait as well, otherwise it would
  // stand before rows that were handed in earlier.
  auto* tail = new QLabel("tail");
  list.add(tail);
  EXPECT_EQ(built, mv::ScrollWidget::kFirstRows);
  // The label counts as one waiting row: of the n + 1 entries the first portion is built, which
  // leaves 2 * kBatchRows + 4.
  EXPECT_EQ(list.pending_rows(), n + 1 - mv::ScrollWidget::kFirstRows);
  // A waiting widget has no parent yet; it gets one when its turn in the layout comes.
  EXPECT_EQ(tail->parentWidget(), nullptr);

  list.show();
  // Each round lets the pending events run and then scrolls to the current end, which asks for the
  // next batch. The guard ends the loop after 20 rounds, so a list that stops building fails the
  // assertion below instead of hanging the test.
  for (int guard = 0; guard < 20 && list.pending_rows() > 0; ++guard) {
    QCoreApplication::processEvents();
    list.verticalScrollBar()->setValue(list.verticalScrollBar()->maximum());
  }
  ASSERT_EQ(list.pending_rows(), 0);
  QCoreApplication::processEvents();  // rows added to a shown list show with the next events
  EXPECT_EQ(built, n);
  for (int i = 0; i < n; ++i)
    EXPECT_EQ(qobject_cast<QLabel*>(list._layout->itemAt(i)->widget())->text(), QString::number(i));
  // The label follows the n built rows at index n, just before the stretch.
  EXPECT_EQ(list._layout->itemAt(n)->widget(), tail);
  EXPECT_TRUE(tail->isVisibleTo(&list));

  // Cleared: nothing waits any more.
  list.add_later([] { return new QLabel("late"); });
  list.clear();
  EXPECT_EQ(list.pending_rows(), 0);
}

// Rows lower than the view's share of the first portion leave the list without a scroll
// range, so no range change asks for more: the shown list fills its view on its own.
TEST_F(WidgetsTest, ScrollListOfShortRowsFillsItsView) {
  mv::ScrollWidget list;
  list.resize(300, 400);
  // 150 rows of 10 px make at least 1500 px against a view of 400 px, so the view can be filled
  // while many rows still wait.
  for (int i = 0; i < 150; ++i)
    list.add_later([i] {
      auto* row = new QLabel(QString::number(i));
      row->setFixedHeight(10);
      return row;
    });
  list.show();
  // Nothing is scrolled here, events alone have to bring in the rows. The loop ends once there is
  // a scroll range, when no row waits any more, or after 40 rounds.
  for (int guard = 0; guard < 40 && list.verticalScrollBar()->maximum() == 0 && list.pending_rows() > 0; ++guard)
    QCoreApplication::processEvents();
  EXPECT_GT(list._layout->sizeHint().height(), list.viewport()->height());
  EXPECT_GT(list.pending_rows(), 0);  // one view's worth, not every row
}

// The bar and the number beside it are derived from the same value in different ways, so they may
// differ by one or more.
TEST_F(WidgetsTest, SkillBarPadsTheLabelAndRoundsHalvesToEven) {
  struct Case {
    double value;
    int bar;
    const char* shown;
  };
  // The bar drops the fraction and stays within 0 to 100: 73.5 gives 73, 99.9 gives 99, -3 gives 0
  // and 140 gives 100. The number is rounded, a half going to the even neighbour, and is not
  // limited: 72.5 shows 72, 73.5 shows 74, and -3 and 140 stay as they are.
  const Case cases[] = {{72.5, 72, "72"},  {73.5, 73, "74"}, {0.4, 0, "0"},
                        {99.9, 99, "100"}, {-3, 0, "-3"},    {140, 100, "140"}};
  for (const Case& c : cases) {
    mv::SkillBar bar("Mixing", c.value, mv::colors().GREEN);
    // The six letters are filled up with spaces to twelve characters; a longer name, like the
    // sixteen characters below, is neither padded nor cut.
    EXPECT_EQ(bar.label_text(), "Mixing      ");
    EXPECT_EQ(bar.bar_value(), c.bar) << c.value;
    EXPECT_EQ(bar.value_text(), c.shown);
  }
  mv::SkillBar shorter("Mixing", 10, mv::colors().GREEN);
  mv::SkillBar longer("Networking Skill", 10, mv::colors().GREEN);
  EXPECT_EQ(longer.label_text(), "Networking Skill");
  // Too long for its column: the label wraps and the row grows.
  EXPECT_GT(longer.sizeHint().height(), shorter.sizeHint().height());
}

// The first and last x in the rows y0..y1 of a painted image whose colour is close to
// `colour` (smoothed edges and text strokes are near it, not equal).
std::pair<int, int> colour_span(const QImage& img, int y0, int y1, const QColor& colour) {
  // A first of -1 means that no pixel matched, so callers check it before they use the span. The
  // rows are clamped to the image, and the span covers the matches of all the rows together, gaps
  // included.
  int first = -1, last = -1;
  for (int y = std::max(0, y0); y <= std::min(y1, img.height() - 1); ++y)
    for (int x = 0; x < img.width(); ++x) {
      const QColor p = img.pixelColor(x, y);
      // The differences of the three channels are added up: 10 off in each makes 30 and still
      // counts, 15 off in each makes 45 and does not.
      if (std::abs(p.red() - colour.red()) + std::abs(p.green() - colour.green()) + std::abs(p.blue() - colour.blue()) >
          40)
        continue;
      if (first < 0 || x < first) first = x;
      last = std::max(last, x);
    }
  return {first, last};
}

TEST_F(WidgetsTest, SkillBarFillsItsBarToTheValue) {
  const QColor green(mv::colors().GREEN);
  constexpr int kWidth = 415;
  // From left to right a row is label, spacing, bar, spacing, value; the bar gets the width that
  // the fixed columns leave.
  const int bar_x = mv::SkillBar::kLabelWidth + mv::SkillBar::kSpacing;
  const int bar_w = kWidth - bar_x - mv::SkillBar::kSpacing - mv::SkillBar::kValueWidth;
  for (const double share : {0.0, 0.5, 1.0}) {
    mv::SkillBar bar("Mixing", share * 100, mv::colors().GREEN);
    bar.resize(kWidth, bar.sizeHint().height());
    const int mid = bar.height() / 2;
    // Cutting the image at the bar's end keeps strokes of the number from being taken for the end
    // of the fill.
    const QImage img = bar.grab().toImage().copy(0, 0, bar_x + bar_w, bar.height());  // without the value
    const auto [first, last] = colour_span(img, mid, mid, green);
    // An empty bar has no pixel of its colour, so there is no span to compare with the expected
    // ends.
    if (share == 0.0) {
      EXPECT_EQ(first, -1);
      continue;
    }
    // The fill runs inside a rim of one pixel on each side: it starts at bar_x + 1 and has bar_w -
    // 2 pixels to share out, half of them at 0.5.
    EXPECT_NEAR(first, bar_x + 1, 1) << share;
    EXPECT_NEAR(last, bar_x + 1 + share * (bar_w - 2), 2) << share;
  }
}

TEST_F(WidgetsTest, PairListStacksItsRowsAndPutsValuesAtTheRightEdge) {
  mv::PairList list(13, 4);
  EXPECT_EQ(list.sizeHint().height(), 0);
  list.add_row("Money", mv::colors().GRAY3, "1.000 €", mv::colors().YELLOW);
  // The height of a single row is the unit for the rest of the test: row r starts at r * (one +
  // 4), 4 being the gap given to the constructor.
  const int one = list.sizeHint().height();
  EXPECT_GT(one, 0);
  list.add_row("A much longer left text", mv::colors().GRAY3, "77", mv::colors().GREEN);
  list.add_row("Fans", mv::colors().GRAY3, "12K", mv::colors().ORANGE);
  ASSERT_EQ(list.rows().size(), 3u);
  EXPECT_EQ(list.rows()[1].left.text, "A much longer left text");
  ASSERT_EQ(list.rows()[1].right.size(), 1u);
  EXPECT_EQ(list.rows()[1].right[0].text, "77");
  EXPECT_TRUE(list.rows()[1].right[0].bold);
  EXPECT_EQ(list.sizeHint().height(), 3 * one + 2 * 4);
  QFont mono("Courier New");
  mono.setPixelSize(13);
  const QFontMetrics fm(mono);
  EXPECT_GE(list.sizeHint().width(), fm.horizontalAdvance("A much longer left text") + 6 + fm.horizontalAdvance("77"));
  EXPECT_EQ(list.minimumSizeHint(), list.sizeHint());

  // The second row's value sits at the right edge, however wide the list is; the
  // other rows have none of its colour.
  list.resize(400, list.sizeHint().height());
  const QImage img = list.grab().toImage();
  // The second row covers y from one + 4 to 2 * one + 3, both included, as colour_span takes its
  // last row inclusively.
  const auto [first, last] = colour_span(img, one + 4, 2 * one + 4 - 1, QColor(mv::colors().GREEN));
  ASSERT_GE(first, 0);
  EXPECT_GT(first, 370);
  EXPECT_GE(last, 395);
  EXPECT_EQ(colour_span(img, 0, one - 1, QColor(mv::colors().GREEN)).first, -1);

  // Several values stand side by side, in order, the last at the edge; a line without
  // a value is only its text.
  mv::PairList rivals(13, 4);
  rivals.add_row({mv::PairList::part("Rival", mv::colors().PINK, true),
                  {mv::PairList::part("120K", mv::colors().ORANGE), mv::PairList::part("GLOBAL", mv::colors().CYAN)}});
  rivals.add_row("Only a line", mv::colors().GRAY3);
  EXPECT_TRUE(rivals.rows()[1].right.empty());
  rivals.resize(400, rivals.sizeHint().height());
  const QImage two = rivals.grab().toImage();
  // Each value has a colour of its own, so their spans in the same row can be told apart.
  const auto fans = colour_span(two, 0, one - 1, QColor(mv::colors().ORANGE));
  const auto stage = colour_span(two, 0, one - 1, QColor(mv::colors().CYAN));
  ASSERT_GE(fans.first, 0);
  ASSERT_GE(stage.first, 0);
  EXPECT_LT(fans.second + mv::PairList::kGap - 2, stage.first);
  // The last pixel is at 399; a few are allowed for because a letter's strokes end short of its
  // advance width.
  EXPECT_GE(stage.second, 393);

  // Narrower than its rows, the list cuts a long left text short of the values
  // instead of drawing it into them.
  mv::PairList narrow(13, 4);
  narrow.add_row({mv::PairList::part("DJ MAXIMILIAN VON DER WEIDE", mv::colors().PINK, true),
                  {mv::PairList::part("120K", mv::colors().ORANGE), mv::PairList::part("GLOBAL", mv::colors().CYAN)}});
  const int room = fm.horizontalAdvance("DJ MAXIMILIAN");
  // The values and both gaps fit in full, which leaves the left text about 13 of its 27
  // characters.
  narrow.resize(room + fm.horizontalAdvance("120K GLOBAL") + 2 * mv::PairList::kGap, narrow.sizeHint().height());
  const QImage cut = narrow.grab().toImage();
  const auto name = colour_span(cut, 0, one - 1, QColor(mv::colors().PINK));
  const auto value = colour_span(cut, 0, one - 1, QColor(mv::colors().ORANGE));
  ASSERT_GE(name.first, 0);
  ASSERT_GE(value.first, 0);
  // The two bounds work together: the text has to end before the first value, yet reach past half
  // of its room, so dropping it altogether would fail as well.
  EXPECT_LT(name.second, value.first);
  EXPECT_GT(name.second, room / 2);  // cut, not left out
}

TEST_F(WidgetsTest, ShareRowsFillEachBarToItsShareAndKeepValuesAtTheEdge) {
  mv::ShareRows rows(20, 110, 6, 4);  // large enough for solid text strokes
  EXPECT_EQ(rows.sizeHint().height(), 0);
  rows.add_row("Hardcore", mv::colors().RED, 0.25, "14K");
  const int one = rows.sizeHint().height();
  rows.add_row("Regular", mv::colors().YELLOW, 1.7, "6K");  // cut to a full bar
  rows.add_row("Casual", mv::colors().CYAN, -1, "0");       // cut to an empty bar
  ASSERT_EQ(rows.rows().size(), 3u);
  // Shares are limited to 0 to 1 when the row is added, so rows() already gives back the limited
  // number.
  EXPECT_DOUBLE_EQ(rows.rows()[1].share, 1.0);
  EXPECT_DOUBLE_EQ(rows.rows()[2].share, 0.0);
  EXPECT_EQ(rows.sizeHint().height(), 3 * one + 2 * 4);

  constexpr int kWidth = 400;
  rows.resize(kWidth, rows.sizeHint().height());
  const QImage img = rows.grab().toImage();
  QFont mono("Courier New");
  mono.setPixelSize(20);
  const QFontMetrics fm(mono);
  const int bar_x = 110 + mv::ShareRows::kGap;
  // The image is cut down to the bar's column because label and value may be drawn in the bar's
  // colour; the x values returned therefore count from bar_x. The value passed in must be the
  // row's own text, as its width decides where the bar ends.
  const auto bar_span = [&](int row, const QString& colour, const QString& value) {
    const int mid = row * (one + 4) + one / 2;
    const int bar_end = kWidth - fm.horizontalAdvance(value) - mv::ShareRows::kGap;
    return colour_span(img.copy(bar_x, 0, bar_end - bar_x, img.height()), mid, mid, QColor(colour));
  };
  const int first_bar = kWidth - fm.horizontalAdvance("14K") - mv::ShareRows::kGap - bar_x;
  const auto quarter = bar_span(0, mv::colors().RED, "14K");
  EXPECT_LE(quarter.first, 1);
  EXPECT_NEAR(quarter.second, first_bar / 4, 2);
  const int second_bar = kWidth - fm.horizontalAdvance("6K") - mv::ShareRows::kGap - bar_x;
  EXPECT_NEAR(bar_span(1, mv::colors().YELLOW, "6K").second, second_bar - 1, 2);  // a shorter value, a longer bar
  EXPECT_EQ(bar_span(2, mv::colors().CYAN, "0").first, -1);
  // Each value ends at the right edge.
  const int value_w = fm.horizontalAdvance("6K");
  // The cut starts 2 px inside the value's column, so the full bar of the same colour cannot be
  // mistaken for the text. Its width is value_w - 2, and the text may end up to 4 px before that.
  const auto value = colour_span(img.copy(kWidth - value_w + 2, 0, value_w - 2, img.height()), one + 4, 2 * one + 4 - 1,
                                 QColor(mv::colors().YELLOW));
  ASSERT_GE(value.first, 0);
  EXPECT_GE(value.second, value_w - 2 - 4);
}

TEST_F(WidgetsTest, DialogTextsTakeTheThemeFamilyKitTextsTheFixedOne) {
  // The order matters: the theme file has to exist before load_theme() reads it, and the style
  // sheet is built from the loaded theme.
  write_text(mv::theme_path(), R"({"font_family": "DejaVu Sans"})");
  mv::load_theme();
  qApp->setStyleSheet(mv::app_style_sheet());
  // With a scale other than 1, a size that skipped mv::sc() would show up in the pixel sizes
  // below.
  mv::set_scale(1.2);

  QWidget host;
  auto* lay = new QVBoxLayout(&host);
  QLabel* check = mv::add_wrapping_check(lay, new QCheckBox, "x", TextStyle::Small, mv::Tone::White);
  std::unique_ptr<QLabel> kit_text(mv::kit::text("x", TextStyle::Section, mv::Tone::Orange));
  std::unique_ptr<QLabel> dialog_text(mv::dialog_text("x", TextStyle::Section, mv::Tone::Orange));
  // The text holds markup on purpose: the label has to stay in plain text format, so that tags in
  // data are shown as characters and not interpreted.
  std::unique_ptr<QLabel> data_text(mv::dialog_text("<b>x</b>", TextStyle::Small, QColor("#123456")));
  std::unique_ptr<QLabel> display(mv::display_text("x", mv::DialogStyle::Headline, mv::Tone::Cyan));
  std::unique_ptr<QLabel> titled(mv::dialog_text("x", mv::DialogStyle::Title, mv::Tone::Cyan));
  struct Case {
    QLabel* label;
    const char* family;
    QColor colour;
    int px;  // before the scale
    bool bold;
  };
  const Case cases[] = {
      {kit_text.get(), "Courier New", QColor(mv::colors().ORANGE), 13, true},
      {dialog_text.get(), "DejaVu Sans", QColor(mv::colors().ORANGE), 13, true},
      {data_text.get(), "DejaVu Sans", QColor("#123456"), 11, false},
      {check, "DejaVu Sans", QColor(mv::colors().WHITE), 11, false},
      {display.get(), "Courier New", QColor(mv::colors().CYAN), 20, true},
      {titled.get(), "DejaVu Sans", QColor(mv::colors().CYAN), 18, true},
  };
  for (const Case& c : cases) {
    // These labels are never shown, and Qt applies a style sheet's font and colours when a widget
    // is polished; without this call the checks could read the defaults.
    c.label->ensurePolished();
    EXPECT_EQ(c.label->font().family(), c.family);
    EXPECT_EQ(text_color(c.label), c.colour) << c.family;
    EXPECT_EQ(c.label->font().pixelSize(), mv::sc(c.px)) << c.family;
    EXPECT_EQ(c.label->font().bold(), c.bold) << c.family;
    EXPECT_EQ(c.label->textFormat(), Qt::PlainText);
  }
  EXPECT_TRUE(check->wordWrap());
  EXPECT_FALSE(dialog_text->wordWrap());
}

TEST_F(WidgetsTest, DialogButtonsTakeTheWindowsLooksClickAndPointingHand) {
  qApp->setStyleSheet(mv::app_style_sheet());
  const std::pair<mv::DialogButton, bool> cases[] = {{mv::DialogButton::Standard, false},
                                                     {mv::DialogButton::Proceed, true}};
  for (const auto& [kind, bold] : cases) {
    int clicks = 0;
    // The handler refers to clicks, which is declared before the button and so outlives it.
    std::unique_ptr<QPushButton> b(mv::dialog_button(kind, "OK", [&] { ++clicks; }));
    b->click();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(b->cursor().shape(), Qt::PointingHandCursor);
    b->ensurePolished();
    // Both kinds share text colour and size; the weight alone tells them apart here.
    EXPECT_EQ(b->palette().color(QPalette::ButtonText), QColor(mv::colors().WHITE)) << bold;
    EXPECT_EQ(b->font().pixelSize(), mv::sc(13)) << bold;
    EXPECT_EQ(b->font().bold(), bold);
  }
}

TEST_F(WidgetsTest, SeparatorsAndCards) {
  std::unique_ptr<QFrame> h(mv::make_sep());
  EXPECT_EQ(h->maximumHeight(), 1);
  // The second argument turns the line upright, so the limit of one pixel moves from the height to
  // the width.
  std::unique_ptr<QFrame> v(mv::make_sep(mv::colors().ORANGE, true));
  EXPECT_EQ(v->maximumWidth(), 1);
  // The colour was passed as a value, but the line carries the name of its tone as a property.
  EXPECT_EQ(v->property("tone").toString(), "ORANGE");
  std::unique_ptr<QFrame> card(mv::make_card());
  // A card without a colour of its own sets no style sheet; one with a colour names it in its own
  // sheet.
  EXPECT_TRUE(card->styleSheet().isEmpty());
  std::unique_ptr<QFrame> red_card(mv::make_card(mv::colors().RED));
  EXPECT_TRUE(red_card->styleSheet().contains(mv::colors().RED));
}

// The page shown is marked: its button is underlined in its colour on the active
// ground and written in its colour; the others are gray, without the line.
TEST_F(WidgetsTest, NavButtonLooks) {
  mv::NavButton b("X", "#3CDC64");
  // The button is never shown, so it has to be polished and given its size here before it is
  // painted; each call paints the state of that moment.
  const auto look = [&b] {
    b.ensurePolished();
    b.resize(b.sizeHint());
    return b.grab().toImage();
  };
  EXPECT_FALSE(b.is_active());
  QImage idle = look();
  // The middle of the bottom pixel row is where the underline runs when the button is active.
  EXPECT_NE(idle.pixelColor(idle.width() / 2, idle.height() - 1), QColor("#3CDC64"));
  EXPECT_EQ(b.palette().color(QPalette::ButtonText), QColor(mv::colors().GRAY2));
  b.set_active(true);
  QImage active = look();
  EXPECT_EQ(active.pixelColor(active.width() / 2, active.height() - 1), QColor("#3CDC64"));
  // Two pixels below the top edge the ground is seen, clear of both text and underline.
  EXPECT_EQ(active.pixelColor(active.width() / 2, 2), QColor(mv::colors().NAV_ACTIVE));
  EXPECT_EQ(b.palette().color(QPalette::ButtonText), QColor("#3CDC64"));
}

TEST_F(WidgetsTest, MarqueeScrollsOnlyWhenClearlyTooWide) {
  mv::MarqueeLabel label("A fairly long title that needs to scroll", mv::colors().WHITE, "Courier New", 11);
  label.show();
  label.ensurePolished();
  // Measured after polishing, because the width depends on the font the label really ends up with.
  const int text_w = QFontMetrics(label.font()).horizontalAdvance(label._full_text);

  // An overhang of up to 4 px is tolerated without moving; the 40 px further down are clearly
  // beyond it.
  label.resize(text_w - 4, 20);  // at most 4 px too narrow: still
  label._check_scroll();
  EXPECT_FALSE(label._timer->isActive());

  label.resize(text_w - 40, 20);
  label._check_scroll();
  ASSERT_TRUE(label._timer->isActive());
  EXPECT_EQ(label._pause_counter, mv::MarqueeLabel::kStartPause);

  // The start pause, then one pixel per tick up to the end position.
  for (int i = 0; i < mv::MarqueeLabel::kStartPause; ++i) label._step();
  EXPECT_EQ(label._offset, 0);
  label._step();
  EXPECT_EQ(label._offset, 1);
  // The text is 40 px wider than the label and runs 8 px further, so the end is at offset 48.
  const int end = text_w - label.width() + 8;
  while (label._offset < end) label._step();
  EXPECT_EQ(label._offset, end);
  // Reaching the end sets the counter for the second pause in the same step.
  EXPECT_EQ(label._pause_counter, mv::MarqueeLabel::kEndPause);
  label._reset_scroll();
  EXPECT_EQ(label._offset, 0);
  EXPECT_EQ(label._pause_counter, mv::MarqueeLabel::kStartPause);

  // Set by hand to a place in mid-scroll, so that the check has something to bring back to 0 when
  // it stops the timer.
  label._offset = 12;
  label.resize(text_w + 50, 20);  // short enough now
  label._check_scroll();
  EXPECT_FALSE(label._timer->isActive());
  EXPECT_EQ(label._offset, 0);

  label.set_text("short");
  EXPECT_EQ(label._offset, 0);
  EXPECT_FALSE(label._timer->isActive());
}

}  // namespace
