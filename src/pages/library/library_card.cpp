/*
 * Measures and paints one record's card on top of PaintedCard. The constructor fixes the widths
 * and heights that depend on the content's texts; minimumSizeHint() turns them into the card's
 * size and paint_content() into positions, so both work from the same numbers. Painting places the
 * cover at the left and the hype at the right, and the names get what remains between them. The
 * button is handed to the base class, whose click signal comes back out as clicked().
 */
#include "pages/library/library_card.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

#include "pages/common/card_fonts.h"
#include "pages/common/record_look.h"

namespace mv {

namespace {

constexpr int kCoverPx = 48;
constexpr int kKeyPad = 3;

struct CardFonts {
  QFont artist, title, details, initials, hype, caption, key;
};

const CardFonts& fonts() {
  return card_fonts<CardFonts>([](CardFonts& f, const QString& fam) {
    f.artist = kit_font(kCardMono, sc(10), false);
    f.title = kit_font(kCardMono, sc(12), true);
    f.details = kit_font(kCardMono, sc(10), false);
    f.initials = kit_font(kCardMono, sc(14), true);
    f.hype = kit_font(kCardMono, sc(14), true);
    f.caption = kit_font(kCardMono, sc(9), false);
    f.key = kit_font(fam, sc(9), true);
  });
}

int text_w(const QFont& f, const QString& text) { return card_text_w(f, text); }

}  // namespace

// The base is initialised before content_, so content.edge is read before the move empties
// content.
LibraryCard::LibraryCard(Content content, QWidget* parent)
    : PaintedCard(content.edge, parent), content_(std::move(content)) {
  const CardFonts& f = fonts();
  cover_px_ = sc(kCoverPx);
  // The column takes the wider of figure and caption, since both are centred in it.
  hype_w_ = std::max(text_w(f.hype, content_.hype), text_w(f.caption, content_.hype_caption));
  if (content_.key) {
    // A key text 20 px wide gives a 28 px badge: 3 px of padding at each side and 2 px more.
    key_w_ = text_w(f.key, content_.key->text) + 2 * kKeyPad + 2;
    setToolTip("Camelot Key: " + content_.key->code);
  }
  names_h_ = QFontMetrics(f.artist).height() + QFontMetrics(f.title).height() + QFontMetrics(f.details).height();
  if (!content_.button.text.isEmpty()) add_button(content_.button);
  connect(this, &PaintedCard::button_clicked, this, [this] { emit clicked(); });
}

QSize LibraryCard::minimumSizeHint() const {
  // The 80 px are the least room for the names; the two gaps stand on either side of them.
  const int w = kEdge + kLeft + kRight + cover_px_ + 80 + hype_w_ + 2 * kGap + buttons_width();
  const int h = std::max({cover_px_, names_h_, buttons_height()}) + kTop + kBottom;
  return {w, h};
}

QSize LibraryCard::sizeHint() const { return minimumSizeHint(); }

void LibraryCard::paint_content(QPainter& p, const QRect& room) {
  const Palette& c = colors();
  const CardFonts& f = fonts();
  const int mid = room.top() + room.height() / 2;

  // The cover, or the style's first letters in the hype's colour.
  const QRect cover(room.left(), mid - cover_px_ / 2, cover_px_, cover_px_);
  if (!content_.cover.isNull()) {
    p.drawImage(cover, content_.cover);
  } else {
    p.fillRect(cover, QColor(c.BG2));
    p.setFont(f.initials);
    p.setPen(content_.hype_color);
    p.drawText(cover, Qt::AlignCenter, content_.initials);
  }

  // The hype at the right end of the room, over its caption.
  const int hype_x = room.right() + 1 - hype_w_;
  {
    const QFontMetrics fh(f.hype), fc(f.caption);
    // Figure and caption are centred as one block: heights of 18 and 12 around a middle of 40
    // start at 25.
    const int top = mid - (fh.height() + fc.height()) / 2;
    p.setFont(f.hype);
    p.setPen(content_.hype_color);
    p.drawText(QRect(hype_x, top, hype_w_, fh.height()), Qt::AlignHCenter | Qt::AlignVCenter, content_.hype);
    p.setFont(f.caption);
    p.setPen(QColor(c.GRAY3));
    p.drawText(QRect(hype_x, top + fh.height(), hype_w_, fc.height()), Qt::AlignHCenter | Qt::AlignVCenter,
               content_.hype_caption);
  }

  // Artist, title and the details line, clipped to the room between cover and hype.
  const int x = cover.right() + 1 + kGap;
  // Held at zero in a card too narrow for names, so the clip rectangle gets no negative width.
  const int room_w = std::max(0, hype_x - kGap - x);
  const QFontMetrics fa(f.artist), ft(f.title), fd(f.details);
  int y = mid - names_h_ / 2;
  // The clip has to be undone before returning, as the painter belongs to the caller.
  p.save();
  p.setClipRect(QRect(x, room.top(), room_w, room.height()));
  p.setFont(f.artist);
  p.setPen(QColor(c.GRAY3));
  p.drawText(x, y + fa.ascent(), content_.artist);
  y += fa.height();
  p.setFont(f.title);
  p.setPen(QColor(c.WHITE));
  p.drawText(x, y + ft.ascent(), content_.title);
  y += ft.height();
  p.setFont(f.details);
  p.setPen(QColor(c.GRAY2));
  p.drawText(x, y + fd.ascent(), content_.details);
  if (content_.key) {
    const RecordShades& w = record_shades();
    // The badge follows the details text inside the same clip, so a long details line can push it
    // partly or wholly out of sight.
    const int kx = x + text_w(f.details, content_.details) + kGap;
    const QFontMetrics fk(f.key);
    const QRect box(kx, y + (fd.height() - fk.height() - 2) / 2, key_w_, fk.height() + 2);
    const QColor edge(content_.key->minor ? w.KEY_MINOR : w.KEY_MAJOR);
    small_box(p, box, QColor(w.KEY_BADGE_BG), edge);
    p.setFont(f.key);
    p.setPen(edge);
    p.drawText(box, Qt::AlignCenter, content_.key->text);
  }
  p.restore();
}

QStringList LibraryCard::content_texts() const {
  QStringList out{content_.artist, content_.title, content_.details};
  if (content_.key) out << content_.key->text;
  out << content_.hype << content_.hype_caption;
  // The initials are listed under the same condition that makes paint_content() draw them.
  if (content_.cover.isNull() && !content_.initials.isEmpty()) out << content_.initials;
  return out;
}

}  // namespace mv
