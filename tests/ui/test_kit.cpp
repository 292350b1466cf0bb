// The page kit: the page frame, texts by named style, buttons by kind, tones, the
// painted card and the texts painted widgets list.
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <cstdlib>
#include <memory>

#include "base/lang.h"
#include "pages/common/bg_widget.h"
#include "ui/chooser.h"
#include "ui/kit.h"
#include "ui/painted_card.h"
#include "ui/painted_rows.h"
#include "ui/picture_text.h"
#include "ui_shell/styles.h"
#include "ui_support.h"

namespace {

using mv::kit::ButtonKind;
using mv::kit::TextStyle;
using mvtest::UiTest;
using KitTest = UiTest;

TEST_F(KitTest, TextStylesGiveSizeWeightToneAndTheFixedFamily) {
  mv::set_scale(1.2);  // sizes follow the scale
  qApp->setStyleSheet(mv::app_style_sheet());
  struct Case {
    TextStyle style;
    int px;  // before the scale
    bool bold;
  };
  const Case cases[] = {
      {TextStyle::Title, 16, true},      {TextStyle::Heading, 14, true},  {TextStyle::Section, 13, true},
      {TextStyle::Label, 12, true},      {TextStyle::Text, 13, false},    {TextStyle::Body, 12, false},
      {TextStyle::Small, 11, false},     {TextStyle::Caption, 10, false}, {TextStyle::Fine, 9, false},
      {TextStyle::Value, 12, true},      {TextStyle::Figure, 13, true},   {TextStyle::SmallValue, 11, true},
      {TextStyle::LargeValue, 14, true}, {TextStyle::Symbol, 18, false}};
  for (const Case& c : cases) {
    std::unique_ptr<QLabel> l(mv::kit::text("<b>x</b>", c.style, mv::Tone::Cyan));
    l->ensurePolished();
    EXPECT_EQ(l->font().pixelSize(), mv::sc(c.px)) << c.px;
    EXPECT_EQ(l->font().bold(), c.bold) << c.px;
    EXPECT_EQ(l->font().family(), "Courier New");
    EXPECT_EQ(text_color(l.get()), QColor(mv::colors().CYAN));
    EXPECT_EQ(l->textFormat(), Qt::PlainText);  // a text from outside shows as written
    EXPECT_FALSE(l->wordWrap());
    EXPECT_TRUE(l->styleSheet().isEmpty());  // the application sheet covers it
  }
  std::unique_ptr<QLabel> wrapped(mv::kit::text("x", TextStyle::Body, mv::Tone::Gray3, mv::kit::Wrap::Yes));
  EXPECT_TRUE(wrapped->wordWrap());
  // A colour of the game's data outside the palette still shows.
  std::unique_ptr<QLabel> data(mv::kit::text("x", TextStyle::Label, QColor("#123456")));
  EXPECT_EQ(text_color(data.get()), QColor("#123456"));
}

TEST_F(KitTest, ALabelOnShowTakesANewToneAtOnce) {
  QWidget host;
  auto* lay = new QVBoxLayout(&host);
  QLabel* l = mv::kit::text("x", TextStyle::Figure, mv::Tone::Green);
  lay->addWidget(l);
  host.show();
  QCoreApplication::processEvents();
  EXPECT_EQ(text_color(l), QColor(mv::colors().GREEN));
  mv::kit::set_text_look(l, TextStyle::Figure, mv::Tone::Red);
  EXPECT_EQ(l->palette().color(QPalette::WindowText), QColor(mv::colors().RED));
}

TEST_F(KitTest, ToneColoursFollowThePalette) {
  const std::pair<mv::Tone, const char*> cases[] = {
      {mv::Tone::Green, "GREEN"}, {mv::Tone::Gray2, "GRAY2"}, {mv::Tone::Purple, "PURPLE"}, {mv::Tone::Pink, "PINK"}};
  for (const auto& [tone, name] : cases) {
    EXPECT_EQ(mv::kit::tone_color(tone), QColor(mv::colors().value(name))) << name;
    EXPECT_EQ(mv::tone_value(tone), mv::colors().value(name)) << name;
  }
}

TEST_F(KitTest, ButtonsByKindTakeTheirLookClickAndPointingHand) {
  struct Case {
    ButtonKind kind;
    const char* text_colour;  // palette name of the text
    int px;                   // font size, 0: the application's base size
    bool bold;
  };
  const Case cases[] = {
      {ButtonKind::Primary, "WHITE", 0, true},  {ButtonKind::Secondary, "WHITE", 12, false},
      {ButtonKind::Small, "WHITE", 11, false},  {ButtonKind::Filter, "GRAY3", 11, false},
      {ButtonKind::Confirm, "GREEN", 11, true}, {ButtonKind::Danger, "RED", 11, true},
  };
  for (const Case& c : cases) {
    int clicks = 0;
    std::unique_ptr<QPushButton> b(mv::kit::button(c.kind, "OK", [&] { ++clicks; }));
    b->click();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(b->cursor().shape(), Qt::PointingHandCursor);
    b->ensurePolished();
    EXPECT_EQ(b->palette().color(QPalette::ButtonText), QColor(mv::colors().value(c.text_colour))) << c.text_colour;
    EXPECT_EQ(b->font().pixelSize(), c.px ? c.px : mv::sc(13)) << c.text_colour;
    EXPECT_EQ(b->font().bold(), c.bold) << c.text_colour;
  }
  // A plain button takes no kit look: its page's own rules give it one.
  std::unique_ptr<QPushButton> plain(mv::kit::button(ButtonKind::Plain, "X"));
  EXPECT_FALSE(plain->property("button").isValid());
  EXPECT_EQ(plain->cursor().shape(), Qt::PointingHandCursor);
}

TEST_F(KitTest, PageFrameLaysOutTheTitleAndALineInTheTone) {
  mv::BgWidget page;
  auto* side = new QLabel("60H");
  QVBoxLayout* lay = mv::kit::page_frame(&page, "booking_title", mv::Tone::Orange, side);
  ASSERT_EQ(page.layout(), lay);
  EXPECT_EQ(lay->contentsMargins(), QMargins(16, 12, 16, 12));
  auto* title = page.findChild<mv::PictureText*>("page_title");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->text(), mv::tq("booking_title"));
  EXPECT_EQ(title->color(), QColor(mv::colors().ORANGE));
  EXPECT_EQ(title->text_font().pixelSize(), 16);
  EXPECT_TRUE(title->text_font().bold());
  EXPECT_EQ(side->parentWidget(), &page);  // at the right end of the title's row
  QFrame* line = nullptr;
  for (auto* f : page.findChildren<QFrame*>())
    if (f->property("kit") == "sep") line = f;
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->property("tone").toString(), "ORANGE");
  EXPECT_EQ(line->maximumHeight(), 1);
}

// A page placed in its host takes the host's size when it is framed, so it is laid out
// once at the size it is shown in; a page without a host or already on show keeps its
// own.
TEST_F(KitTest, PageFrameGivesAHiddenPageItsHostsSize) {
  struct Case {
    const char* name;
    bool host, shown;
    QSize expected;
  };
  const Case cases[] = {
      {"in a host", true, false, QSize(1100, 700)},
      {"without a host", false, false, QSize(300, 200)},
      {"already shown", true, true, QSize(300, 200)},
  };
  for (const Case& c : cases) {
    QWidget host;
    host.setContentsMargins(5, 5, 5, 5);
    host.resize(1110, 710);
    auto* page = new mv::BgWidget(c.host ? &host : nullptr);
    std::unique_ptr<QWidget> own(c.host ? nullptr : page);
    page->resize(300, 200);
    if (c.shown) {
      host.show();
      page->show();
    } else {
      page->hide();
    }
    mv::kit::page_frame(page, "booking_title", mv::Tone::Orange);
    EXPECT_EQ(page->size(), c.expected) << c.name;
  }
}

// A card of two buttons and one text, to exercise the painted card's own parts.
class TwoButtonCard : public mv::PaintedCard {
 public:
  TwoButtonCard() : PaintedCard(QColor(mv::colors().GREEN)) {
    add_button({"GO", QColor(mv::colors().GREEN), QColor(mv::colors().GREEN), true, 8, 3, 0});
    add_button({"NO", QColor(mv::colors().RED), QColor(), false, 8, 3, 40});
  }
  QSize sizeHint() const override { return {300, 40}; }
  QRect room;

 protected:
  void place_content(const QRect& r) override { room = r; }
  void paint_content(QPainter& p, const QRect& r) override {
    draw_centred(p, font(), QColor(mv::colors().WHITE), r.left(), r.center().y(), "Night Drive");
  }
  QStringList content_texts() const override { return {"Night Drive"}; }
};

void mouse(QWidget& w, QEvent::Type type, QPoint at) {
  QMouseEvent e(type, QPointF(at), w.mapToGlobal(QPointF(at)), Qt::LeftButton,
                type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&w, &e);
}

TEST_F(KitTest, PaintedCardPlacesItsButtonsHitsThemAndListsItsTexts) {
  TwoButtonCard card;
  card.resize(300, 40);
  card.show();
  QCoreApplication::processEvents();
  const QRect go = card.button_rect(0), no = card.button_rect(1);
  ASSERT_FALSE(go.isEmpty());
  EXPECT_EQ(no.width(), 40);                                 // a fixed width
  EXPECT_EQ(go.right(), 300 - mv::PaintedCard::kRight - 1);  // the first at the right end
  EXPECT_LT(no.right(), go.left());                          // the next left of it
  EXPECT_LT(card.room.right(), no.left());                   // the layout's room before them
  EXPECT_EQ(card.button_at(go.center()), 0);
  EXPECT_EQ(card.button_at(no.center()), 1);
  EXPECT_EQ(card.button_at(QPoint(20, 20)), -1);
  EXPECT_EQ(card.texts(), (QStringList{"Night Drive", "GO", "NO"}));

  std::vector<int> clicked;
  QObject::connect(&card, &mv::PaintedCard::button_clicked, [&](int i) { clicked.push_back(i); });
  // The pointing hand over a button only.
  QMouseEvent move(QEvent::MouseMove, QPointF(go.center()), card.mapToGlobal(QPointF(go.center())), Qt::NoButton,
                   Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&card, &move);
  EXPECT_EQ(card.cursor().shape(), Qt::PointingHandCursor);
  // A click counts where it was pressed and released on the same button.
  mouse(card, QEvent::MouseButtonPress, go.center());
  mouse(card, QEvent::MouseButtonRelease, go.center());
  mouse(card, QEvent::MouseButtonPress, no.center());
  mouse(card, QEvent::MouseButtonRelease, go.center());
  mouse(card, QEvent::MouseButtonPress, QPoint(20, 20));
  mouse(card, QEvent::MouseButtonRelease, QPoint(20, 20));
  EXPECT_EQ(clicked, std::vector<int>{0});
}

// A button its action refuses: grey, without the pointing hand, with the refusal as its
// tooltip and among the card's texts, yet its click still arrives (the page's action
// then answers it with the refusal); offered again, it is as before.
TEST_F(KitTest, ARefusedPaintedButtonIsGreyShowsItsRefusalAndStillTakesTheClick) {
  TwoButtonCard card;
  card.setToolTip("Karte");
  card.resize(300, 40);
  card.show();
  QCoreApplication::processEvents();
  const QRect go = card.button_rect(0), no = card.button_rect(1);
  const auto border_at_top = [&] {
    QImage shot(card.size(), QImage::Format_RGB32);
    card.render(&shot);
    return shot.pixelColor(go.center().x(), go.top());
  };
  EXPECT_EQ(border_at_top(), QColor(mv::colors().GREEN));
  std::vector<int> clicked;
  QObject::connect(&card, &mv::PaintedCard::button_clicked, [&](int i) { clicked.push_back(i); });

  card.set_button_refused(0, true, "Zu wenig Geld");
  EXPECT_TRUE(card.button_refused(0));
  EXPECT_FALSE(card.button_refused(1));
  EXPECT_EQ(border_at_top(), QColor(mv::colors().GRAY));
  QMouseEvent move(QEvent::MouseMove, QPointF(go.center()), card.mapToGlobal(QPointF(go.center())), Qt::NoButton,
                   Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&card, &move);
  EXPECT_NE(card.cursor().shape(), Qt::PointingHandCursor);
  // Pressed, it stays grey; released on it, the click reaches the page, whose action
  // then says the refusal in the footer.
  mouse(card, QEvent::MouseButtonPress, go.center());
  EXPECT_EQ(border_at_top(), QColor(mv::colors().GRAY));
  mouse(card, QEvent::MouseButtonRelease, go.center());
  EXPECT_EQ(clicked, std::vector<int>{0});
  EXPECT_EQ(border_at_top(), QColor(mv::colors().GRAY));
  EXPECT_EQ(card.tooltip_at(go.center()), "Zu wenig Geld");
  EXPECT_EQ(card.tooltip_at(no.center()), "Karte");  // the other button and the rest: the card's own
  EXPECT_EQ(card.tooltip_at(QPoint(20, 20)), "Karte");
  EXPECT_EQ(card.texts(), (QStringList{"Night Drive", "GO", "NO", "Zu wenig Geld"}));

  card.set_button_refused(0, false);
  EXPECT_EQ(border_at_top(), QColor(mv::colors().GREEN));
  mouse(card, QEvent::MouseButtonPress, go.center());
  mouse(card, QEvent::MouseButtonRelease, go.center());
  EXPECT_EQ(clicked, (std::vector<int>{0, 0}));
  EXPECT_EQ(card.tooltip_at(go.center()), "Karte");
  EXPECT_EQ(card.texts(), (QStringList{"Night Drive", "GO", "NO"}));
}

TEST_F(KitTest, PaintedRowsListTheTextsTheyPaint) {
  mv::PairList pairs(12, 4);
  pairs.add_row("Geld", mv::Tone::Gray3, "12,00€", mv::Tone::Yellow);
  pairs.add_row({mv::PairList::part("Rivale", QColor("#123456"), true),
                 {mv::PairList::part("5K", mv::Tone::Orange), mv::PairList::part("LOCAL", mv::Tone::Cyan)}});
  EXPECT_EQ(pairs.texts(), (QStringList{"Geld", "12,00€", "Rivale", "5K", "LOCAL"}));
  EXPECT_EQ(pairs.rows()[0].right[0].color, QColor(mv::colors().YELLOW));
  mv::ShareRows shares(10, 100, 6, 4);
  shares.add_row("Hardcore", mv::Tone::Red, 0.2, "1K");
  EXPECT_EQ(shares.texts(), (QStringList{"Hardcore", "1K"}));
  mv::SkillBar bar("DJing", 46.5, mv::Tone::Cyan);
  EXPECT_EQ(bar.texts(), (QStringList{"DJing", "46"}));
}

// The picture of a text is kept by text, font and colour: the same text in another
// colour or size is drawn anew, not copied from the first picture.
TEST_F(KitTest, PictureTextsAreDrawnInTheirOwnColourAndSize) {
  struct Case {
    TextStyle style;
    mv::Tone tone;
  } cases[] = {
      {TextStyle::Title, mv::Tone::Red}, {TextStyle::Title, mv::Tone::Green}, {TextStyle::Small, mv::Tone::Red}};
  QSize title_size;
  for (const Case& c : cases) {
    mv::PictureText text("MMM", c.style, c.tone);
    EXPECT_EQ(text.texts(), QStringList{"MMM"});
    const QSize size = text.sizeHint();
    ASSERT_GT(size.width(), 0);
    // As tall as a kit label of the style, so a row keeps its height.
    std::unique_ptr<QLabel> label(mv::kit::text("MMM", c.style, c.tone));
    label->ensurePolished();
    EXPECT_EQ(size.height(), label->sizeHint().height()) << static_cast<int>(c.style);
    if (c.style == TextStyle::Title && title_size.isEmpty()) title_size = size;
    if (c.style == TextStyle::Small) {
      EXPECT_LT(size.width(), title_size.width());
    }
    text.resize(size);
    QImage img(size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    text.render(&img, QPoint(), QRegion(), QWidget::DrawChildren);
    // The most covered pixel carries the text's colour.
    QColor strongest(0, 0, 0, 0);
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x)
        if (const QColor px = img.pixelColor(x, y); px.alpha() > strongest.alpha()) strongest = px;
    EXPECT_EQ(strongest.alpha(), 255) << static_cast<int>(c.tone);
    EXPECT_EQ(strongest.rgb(), mv::kit::tone_color(c.tone).rgb()) << static_cast<int>(c.tone);
  }
}

// Painted lines stand where kit labels of their styles would: each about as tall as
// the label, the spacing between them, as wide as the widest; their texts in order.
TEST_F(KitTest, PictureLinesTakeTheRoomOfTheirLabels) {
  mv::PictureLines lines(2);
  const std::pair<QString, TextStyle> rows[] = {
      {"DUNKELHEIT MUSIK  Tier 2", TextStyle::Section}, {"Track: A", TextStyle::Small}, {"Vorschuss", TextStyle::Body}};
  int height = 0, width = 0;
  for (const auto& [text, style] : rows) {
    lines.add_line(text, style, mv::Tone::Yellow);
    std::unique_ptr<QLabel> label(mv::kit::text(text, style, mv::Tone::Yellow));
    label->ensurePolished();
    height += (height ? 2 : 0) + label->sizeHint().height();
    width = std::max(width, mv::cached_advance(label->font(), text));
  }
  EXPECT_EQ(lines.sizeHint().width(), width);
  // Within a pixel a line of the labels' height (a label's font rounds its own way).
  EXPECT_LE(std::abs(lines.sizeHint().height() - height), 3);
  EXPECT_EQ(lines.texts(), (QStringList{"DUNKELHEIT MUSIK  Tier 2", "Track: A", "Vorschuss"}));
}

TEST_F(KitTest, ChooserKeepsItsItemsAndChoosesFromItsMenu) {
  mv::Chooser box(12);
  QSignalSpy changed(&box, &mv::Chooser::currentIndexChanged);
  EXPECT_EQ(box.currentIndex(), -1);
  EXPECT_FALSE(box.currentData().isValid());
  box.addItem("Alle Stile", QString());
  box.addItem("House", "House");
  box.addItem("Techno", "Techno");
  // The first item is chosen as it comes; later ones change nothing.
  EXPECT_EQ(changed.count(), 1);
  EXPECT_EQ(box.currentIndex(), 0);
  EXPECT_EQ(box.findText("Techno"), 2);
  EXPECT_EQ(box.findText("Trance"), -1);
  box.setCurrentIndex(2);
  box.setCurrentIndex(2);
  EXPECT_EQ(changed.count(), 2);
  EXPECT_EQ(box.currentData().toString(), "Techno");
  box.setCurrentIndex(7);  // outside the items: none chosen
  EXPECT_EQ(box.currentIndex(), -1);
  EXPECT_EQ(box.currentText(), QString());

  // The menu lists every item with the chosen one checked; an entry chooses its item.
  box.setCurrentIndex(1);
  QMenu* menu = box.open_menu();
  const auto actions = menu->actions();
  ASSERT_EQ(actions.size(), 3);
  EXPECT_TRUE(actions[1]->isChecked());
  EXPECT_EQ(actions[2]->text(), "Techno");
  actions[2]->trigger();
  EXPECT_EQ(box.currentText(), "Techno");
  menu->close();

  // Sized by its characters, never by a long item.
  const int width = box.sizeHint().width();
  box.addItem(QString(80, 'W'));
  EXPECT_EQ(box.sizeHint().width(), width);
  EXPECT_GT(width, 12 * box.fontMetrics().horizontalAdvance('X'));
  box.clear();
  EXPECT_EQ(box.count(), 0);
  EXPECT_EQ(box.currentIndex(), -1);
}

}  // namespace
