/*
 * Shows one record as a painted row in which the names get the room that the other parts leave.
 * The constructor measures the texts; place_content() then hands out the room from the right end
 * to values, check and badge, and gives the rest to artist and title. A name too long for that
 * rest scrolls: place_content() starts the timer, step() moves the offsets, and paint_content()
 * draws the names shifted by them. Painting and names_room() both rely on the positions of the
 * last placing.
 */
#include "pages/common/track_card.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTimer>
#include <algorithm>

#include "pages/common/card_fonts.h"
#include "pages/common/record_look.h"
#include "ui/marquee.h"

namespace mv {

namespace {

// The key badge's padding and border, and the other badge's padding.
constexpr int kKeyPad = 3, kBadgePad = 4;
// The gap between the key row's caption and its badge.
constexpr int kCaptionGap = 5;

// The card's fonts.
struct CardFonts {
  QFont artist, title, number, value, caption, badge, key, check;
};

// Only the badge and key fonts take the theme's family; the others keep the fixed-width face under
// every theme.
const CardFonts& fonts() {
  return card_fonts<CardFonts>([](CardFonts& f, const QString& fam) {
    f.artist = kit_font(kCardMono, sc(10), false);
    f.title = kit_font(kCardMono, sc(12), true);
    f.number = kit_font(kCardMono, sc(11), true);
    f.value = kit_font(kCardMono, sc(10), false);
    f.caption = kit_font(kCardMono, sc(9), false);
    f.badge = kit_font(fam, sc(10), true);
    f.key = kit_font(fam, sc(9), true);
    f.check = kit_font(kCardMono, sc(12), true);
  });
}

int text_w(const QFont& f, const QString& text) { return card_text_w(f, text); }

}  // namespace

// The base class is initialised before content_, so content.edge is read before the content is
// moved away.
TrackCard::TrackCard(Content content, QWidget* parent)
    : PaintedCard(content.edge, parent), content_(std::move(content)) {
  const CardFonts& f = fonts();
  lines_[0].width = text_w(f.artist, content_.artist);
  lines_[1].width = text_w(f.title, content_.title);
  names_h_ = QFontMetrics(f.artist).height() + QFontMetrics(f.title).height();
  number_w_ = text_w(f.number, content_.number);
  badge_w_ = content_.badge.isEmpty() ? 0 : text_w(f.badge, content_.badge) + 2 * kBadgePad;
  check_w_ = content_.check ? text_w(f.check, "✓") : 0;

  const int value_h = QFontMetrics(f.value).height();
  values_w_ = std::max(text_w(f.value, content_.bpm), text_w(f.value, content_.hype));
  values_h_ = 2 * value_h;
  if (content_.key) {
    caption_w_ = text_w(f.caption, content_.key_caption);
    // Padding on both sides plus one pixel of border at each: a key text 20 wide makes a badge of
    // 20 + 6 + 2 = 28.
    key_w_ = text_w(f.key, content_.key->text) + 2 * kKeyPad + 2;
    key_h_ = std::max(QFontMetrics(f.key).height() + 2, QFontMetrics(f.caption).height());
    values_w_ = std::max(values_w_, caption_w_ + kCaptionGap + key_w_);
    values_h_ += key_h_;
    setToolTip("Camelot Key: " + content_.key->code);
  }
  // Applies to a card without a key as well, so its column starts where those of its neighbours
  // do.
  if (!content_.widest_key.isEmpty())
    values_w_ = std::max(values_w_, text_w(f.caption, content_.key_caption) + kCaptionGap +
                                        text_w(f.key, content_.widest_key) + 2 * kKeyPad + 2);
  // With values_chars at 7 the column is at least as wide as seven zeros in the value font.
  if (content_.values_chars > 0) values_w_ = std::max(values_w_, text_w(f.value, QString(content_.values_chars, '0')));
  if (!content_.button.text.isEmpty()) add_button(content_.button);
  connect(this, &PaintedCard::button_clicked, this, [this] { emit clicked(); });
}

QSize TrackCard::minimumSizeHint() const {
  // The names count for 40 px only, whatever their length, because they can scroll; each optional
  // part adds its own width and a gap.
  int w = kEdge + kLeft + kRight + 40 + values_w_ + buttons_width();
  for (int part : {number_w_, badge_w_, check_w_})
    if (part > 0) w += part + kGap;
  const int h = std::max({names_h_, values_h_, buttons_height()}) + kTop + kBottom;
  return {w, h};
}

QSize TrackCard::sizeHint() const { return minimumSizeHint(); }

int TrackCard::names_room() const {
  int end = values_x_ - kGap;
  // The badge stands left of the check, and the check left of the values, so the last test that
  // holds gives the leftmost part, which is where the names must end.
  if (check_w_ > 0) end = check_x_ - kGap;
  if (badge_w_ > 0) end = badge_x_ - kGap;
  return std::max(0, end - names_x_);
}

// Works from the right edge inwards, moving `right` past each part that is present. The positions
// must be set before names_room() is called below, since it reads them.
void TrackCard::place_content(const QRect& room) {
  int right = room.right() + 1;
  values_x_ = right - values_w_;
  right = values_x_ - kGap;
  if (check_w_ > 0) {
    check_x_ = right - check_w_;
    right = check_x_ - kGap;
  }
  if (badge_w_ > 0) {
    badge_x_ = right - badge_w_;
    right = badge_x_ - kGap;
  }
  names_x_ = room.left() + (number_w_ > 0 ? number_w_ + kGap : 0);

  const int names = names_room();
  bool any = false;
  for (Line& l : lines_) {
    // An excess of up to 4 px is tolerated: in a room of 100 a name 104 wide stands still and one
    // 105 wide scrolls.
    const bool scrolls = l.width > names + 4;
    // Only a name that begins to scroll is reset. One that was already scrolling keeps its offset
    // and pause, so a resize does not throw it back to its start.
    if (scrolls && !l.scrolls) {
      l.offset = 0;
      l.pause = MarqueeLabel::kStartPause;
    } else if (!scrolls) {
      l.offset = 0;
    }
    l.scrolls = scrolls;
    any = any || scrolls;
  }
  // Made when a name first needs it, so cards whose names fit carry no timer; the card is its
  // parent and deletes it.
  if (any && !timer_) {
    timer_ = new QTimer(this);
    timer_->setInterval(MarqueeLabel::kTickMs);
    connect(timer_, &QTimer::timeout, this, &TrackCard::step);
  }
  if (timer_) {
    // A running timer is left alone, because start() would begin its interval again and repeated
    // placings would hold up the tick.
    if (any && !timer_->isActive()) timer_->start();
    if (!any) timer_->stop();
  }
}

bool TrackCard::scrolling(int line) const { return line >= 0 && line < 2 && lines_[line].scrolls; }

int TrackCard::scroll_offset(int line) const { return line >= 0 && line < 2 ? lines_[line].offset : 0; }

void TrackCard::step() {
  const int room = names_room();
  bool moved = false;
  for (Line& l : lines_) {
    if (!l.scrolls) continue;
    // At the end, once its pause is over, the name starts again from its beginning.
    if (l.pause == 0 && l.offset > 0 && l.offset >= l.width - room + 8) {
      // A name 200 wide in a room of 100 turns back at offset 108, which is 8 px past the point
      // where its end comes into view.
      l.offset = 0;
      l.pause = MarqueeLabel::kStartPause;
      moved = true;
      continue;
    }
    // The call stands left of the ||, so it runs for both lines. With `moved` first, a moving
    // artist would keep the title from being stepped.
    moved = marquee_step(l.offset, l.pause, l.width, room, MarqueeLabel::kEndPause) != MarqueeTick::Waited || moved;
  }
  // One repaint serves both lines, and ticks spent waiting in a pause cause none.
  if (moved) update();
}

QStringList TrackCard::content_texts() const {
  QStringList out;
  for (const QString& s :
       {content_.number, content_.artist, content_.title, content_.badge, content_.bpm, content_.hype,
        content_.key ? content_.key_caption : QString(), content_.key ? content_.key->text : QString()})
    if (!s.isEmpty()) out << s;
  return out;
}

void TrackCard::paint_content(QPainter& p, const QRect& room) {
  const Palette& c = colors();
  const CardFonts& f = fonts();
  const int mid = room.top() + room.height() / 2;

  if (number_w_ > 0) draw_centred(p, f.number, QColor(c.GRAY3), room.left(), mid, content_.number);

  // Artist over title, each clipped to the names' room and scrolled when too long.
  {
    const QFontMetrics fa(f.artist), ft(f.title);
    // The two names are centred as one block: heights of 12 and 14 start 13 px above the middle,
    // with the title directly under the artist.
    const int top = mid - names_h_ / 2;
    p.save();
    // The clip keeps a shifted name from running over the number at its left or the badge, check
    // and values at its right.
    p.setClipRect(QRect(names_x_, room.top(), names_room(), room.height()));
    draw_static_text(p, f.artist, QColor(c.GRAY3), names_x_ - lines_[0].offset, top + fa.ascent(), content_.artist);
    draw_static_text(p, f.title, QColor(c.WHITE), names_x_ - lines_[1].offset, top + fa.height() + ft.ascent(),
                     content_.title);
    p.restore();
  }

  if (badge_w_ > 0) {
    const QFontMetrics fm(f.badge);
    const QRect box(badge_x_, mid - fm.height() / 2, badge_w_, fm.height());
    small_box(p, box, content_.badge_bg, std::nullopt);
    p.setFont(f.badge);
    p.setPen(content_.badge_color);
    p.drawText(box, Qt::AlignCenter, content_.badge);
  }
  if (check_w_ > 0) draw_centred(p, f.check, QColor(c.GREEN), check_x_, mid, "✓");

  // Tempo, hype and the key row, top to bottom.
  const QFontMetrics fv(f.value);
  int y = mid - values_h_ / 2;
  draw_static_text(p, f.value, QColor(c.CYAN), values_x_, y + fv.ascent(), content_.bpm);
  y += fv.height();
  draw_static_text(p, f.value, content_.hype_color, values_x_, y + fv.ascent(), content_.hype);
  y += fv.height();
  if (content_.key) {
    const RecordShades& w = record_shades();
    const int row_mid = y + key_h_ / 2;
    draw_centred(p, f.caption, QColor(c.GRAY3), values_x_, row_mid, content_.key_caption);
    const QFontMetrics fk(f.key);
    // The extra 2 px match the border allowed for in key_w_ and key_h_, so the box fits the row
    // that was measured for it.
    const QRect box(values_x_ + caption_w_ + kCaptionGap, row_mid - (fk.height() + 2) / 2, key_w_, fk.height() + 2);
    const QColor edge(content_.key->minor ? w.KEY_MINOR : w.KEY_MAJOR);
    small_box(p, box, QColor(w.KEY_BADGE_BG), edge);
    draw_static_text(p, f.key, edge, box.left() + (box.width() - text_w(f.key, content_.key->text)) / 2,
                     box.top() + (box.height() - fk.height()) / 2 + fk.ascent(), content_.key->text);
  }
}

}  // namespace mv
