/*
 * Measures and paints one record card from a Content value that the constructor takes over. The
 * constructor works out the height of the text block and gives the button to the base card;
 * minimumSizeHint() and paint_content() then build on that height and the same spacing constants,
 * so a change to the painted lines has to be made in the measurement too. A cover that comes later
 * only replaces the picture and asks for a repaint, since the square's size is fixed.
 */
#include "pages/store/store_card.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

#include "pages/common/card_fonts.h"
#include "pages/common/record_look.h"
#include "systems/economy/store_covers.h"
#include "ui/palette.h"
#include "ui/picture_text.h"

namespace mv {

namespace {

constexpr int kKeyPad = 3;

struct CardFonts {
  QFont small, title, value, symbol, key;
};

const CardFonts& fonts() {
  return card_fonts<CardFonts>([](CardFonts& f, const QString& fam) {
    f.small = kit_font(kCardMono, sc(10), false);
    f.title = kit_font(kCardMono, sc(12), true);
    f.value = kit_font(kCardMono, sc(10), true);
    // The symbol's size is passed without sc(), as is the cover square it stands in.
    f.symbol = kit_font(fam, 32, false);
    f.key = kit_font(fam, sc(9), true);
  });
}

}  // namespace

StoreCard::StoreCard(Content content, QWidget* parent)
    : PaintedCard(QColor(colors().BORDER), parent), content_(std::move(content)) {
  const CardFonts& f = fonts();
  const int small_h = QFontMetrics(f.small).height();
  // Must match the lines paint_content() draws: artist, release, style and hype count as small
  // lines, the title as its own. With a small line of 13 px and a title of 16 px that is 4 * 13 +
  // 16 = 68.
  text_h_ = 4 * small_h + QFontMetrics(f.title).height();
  if (!content_.enabled) {
    // A button that cannot be pressed is drawn in the palette's grey.
    content_.button.color = QColor(colors().GRAY);
    content_.button.border = QColor(colors().GRAY);
  }
  add_button(content_.button);
  // A grey button still takes the click: the purchase is refused and the footer says why.
  connect(this, &PaintedCard::button_clicked, this, &StoreCard::buy_clicked);
}

void StoreCard::set_cover(const QImage& cover) {
  // A null image changes nothing, so the symbol or the earlier cover stays.
  if (cover.isNull()) return;
  content_.cover = cover;
  update();
}

QSize StoreCard::minimumSizeHint() const {
  const int w = kEdge + kLeft + STORE_COVER_PX + kGap + 160 + buttons_width() + kRight;
  // The tallest of cover, text and buttons sets the height: a cover of 80 beside 68 of text and a
  // button of 30 gives 80 plus the two margins.
  const int h = std::max({STORE_COVER_PX, text_h_, buttons_height()}) + kTop + kBottom;
  return {w, h};
}

QSize StoreCard::sizeHint() const { return minimumSizeHint(); }

QStringList StoreCard::content_texts() const {
  QStringList out;
  // Empty facts are skipped, and a missing key counts as an empty one.
  for (const QString& s : {content_.artist, content_.title, content_.release, content_.style, content_.wanted,
                           content_.hype, content_.key ? content_.key->text : QString()})
    if (!s.isEmpty()) out << s;
  return out;
}

void StoreCard::paint_content(QPainter& p, const QRect& room) {
  const Palette& c = colors();
  const CardFonts& f = fonts();
  const QRect square(room.left(), room.top() + (room.height() - STORE_COVER_PX) / 2, STORE_COVER_PX, STORE_COVER_PX);
  p.fillRect(square, QColor(c.PANEL2));
  if (!content_.cover.isNull()) {
    p.drawImage(square, content_.cover);
  } else if (!content_.symbol.isEmpty()) {
    // A colour emoji: drawn from its picture, not shaped again for every card.
    const PaintedText symbol{content_.symbol, QColor(c.GRAY2), f.symbol, cached_advance(f.symbol, content_.symbol)};
    draw_text_picture(p, symbol, square.left() + (square.width() - symbol.width) / 2,
                      square.top() + square.height() / 2);
  }

  // QRect::right() is the last pixel inside, hence the + 1: a square from 10 with a width of 80
  // ends at 89, and the text starts at 90 + kGap.
  const int x = square.right() + 1 + kGap;
  const int width = std::max(0, room.right() + 1 - x);
  p.save();
  // A long title is cut at the room's edge; save() and restore() keep the clip from reaching later
  // painting.
  p.setClipRect(QRect(x, room.top(), width, room.height()));
  int y = room.top() + (room.height() - text_h_) / 2;
  auto line = [&](const QFont& font, const QColor& color, const QString& text) {
    const QFontMetrics fm(font);
    p.setFont(font);
    p.setPen(color);
    // drawText() takes the baseline, so the ascent is added to the line's top.
    p.drawText(x, y + fm.ascent(), text);
    y += fm.height();
    return fm;
  };
  line(f.small, QColor(c.GRAY3), content_.artist);
  line(f.title, QColor(c.WHITE), content_.title);
  line(f.small, QColor(c.CYAN), content_.release);
  line(f.small, QColor(c.PURPLE), content_.style + "  " + content_.wanted);
  // The hype, then the key badge beside it.
  const QFontMetrics fv(f.value);
  // Kept before line() moves y on, since the badge sits on the hype's line.
  const int hype_top = y;
  line(f.value, content_.hype_color, content_.hype);
  if (content_.key) {
    const RecordShades& w = record_shades();
    const QFontMetrics fk(f.key);
    const int kx = x + cached_advance(f.value, content_.hype) + kGap;
    const QRect box(kx, hype_top + (fv.height() - fk.height() - 2) / 2,
                    cached_advance(f.key, content_.key->text) + 2 * kKeyPad + 2, fk.height() + 2);
    const QColor edge(content_.key->minor ? w.KEY_MINOR : w.KEY_MAJOR);
    small_box(p, box, QColor(w.KEY_BADGE_BG), edge);
    p.setFont(f.key);
    p.setPen(edge);
    p.drawText(box, Qt::AlignCenter, content_.key->text);
  }
  p.restore();
}

}  // namespace mv
