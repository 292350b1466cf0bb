/*
 * Draws the rivals as painted cards and puts them into a scrolling list. build() takes finished
 * view data from rival_cards and hands it to the list as one factory per card, or shows a line of
 * text when there are no rivals. A card has no child widgets: walk_card lays it out from top to
 * bottom, sizeHint runs it without a painter to get the height, and paintEvent runs it with one.
 * texts() lists the painted strings in walk_card's order, kept in step by hand, so a part added to
 * one belongs in the other too.
 */
#include "pages/rivals/rivals_tab.h"

#include <QFontMetrics>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>

#include "base/lang.h"
#include "pages/common/card_fonts.h"
#include "pages/rivals/rivals_look.h"
#include "systems/game_state.h"
#include "ui/scroll_widget.h"

namespace mv {

using kit::TextStyle;

namespace {

struct CardFonts {
  QFont name, threat, profile, caption, value, segment_title, segment, gap, week_title, week;
};

// Measuring and painting both take their fonts from here, so the line heights they work with
// agree.
const CardFonts& fonts() {
  return card_fonts<CardFonts>([](CardFonts& f, const QString& fam) {
    f.name = kit_font(fam, sc(17), true);
    f.threat = kit_font(fam, sc(13), true);
    f.profile = kit_font(fam, sc(12), false);
    f.profile.setItalic(true);
    f.caption = kit_font(fam, sc(13), false);
    f.value = kit_font(fam, sc(20), true);
    f.segment_title = kit_font(fam, sc(10), false);
    f.segment = kit_font(fam, sc(11), true);
    f.gap = kit_font(fam, sc(13), false);
    f.week_title = kit_font(fam, sc(12), true);
    f.week = kit_font(fam, sc(14), false);
  });
}

int line_h(const QFont& font) { return QFontMetrics(font).height(); }

// Uses the colour from the data when it is given and valid. An empty or unreadable one falls back
// to the tone, so a rival without a colour gets a white name.
QColor data_color(const std::string& color, Tone fallback) {
  const QColor c(safe_color(qs(color)));
  return color.empty() || !c.isValid() ? kit::tone_color(fallback) : c;
}

// Walks the card's parts from the top: paints them when a painter is given, and
// returns the height they take either way, so measuring and painting cannot part.
int walk_card(const RivalCardView& v, int width, QPainter* p) {
  const CardFonts& f = fonts();
  // A card narrower than its two pads gets an inner width of 0 instead of a negative one.
  const int inner = std::max(0, width - 2 * RivalCard::kPad);
  const int left = RivalCard::kPad;
  int y = RivalCard::kPad;
  // Captures y by reference, so it draws at the height the walk has reached, and it does not move
  // y itself. Callers add the line height afterwards, with or without a painter. Text wider than w
  // is cut with an ellipsis.
  auto text = [&](const QFont& font, const QColor& color, int x, int w, int h, int align, const QString& s) {
    if (!p) return;
    p->setFont(font);
    p->setPen(color);
    const QString shown = QFontMetrics(font).elidedText(s, Qt::ElideRight, std::max(0, w));
    p->drawText(QRect(x, y, w, h), align | Qt::AlignVCenter | Qt::TextSingleLine, shown);
  };
  // Moves y even when nothing is painted, or the measured height would miss the lines.
  auto rule = [&] {
    if (p) p->fillRect(QRect(left, y, inner, 1), rival_card_colors().line);
    y += 1 + RivalCard::kGap;
  };

  // Name at the left, the threat at the right.
  const int head = std::max(line_h(f.name), line_h(f.threat));
  const QString threat = qs(v.threat_text);
  const int threat_w = QFontMetrics(f.threat).horizontalAdvance(threat);
  // The name gives up the threat's width plus a gap, so a long name is elided before it reaches
  // the threat text on the same line.
  text(f.name, data_color(v.color, Tone::White), left, inner - threat_w - RivalCard::kGap, head, Qt::AlignLeft,
       "◆  " + qs(v.name));
  text(f.threat, kit::tone_color(threat_tone(v.threat)), left, inner, head, Qt::AlignRight, threat);
  y += head + 2;
  text(f.profile, kit::tone_color(Tone::Gray2), left, inner, line_h(f.profile), Qt::AlignLeft, qs(v.profile));
  y += line_h(f.profile) + RivalCard::kGap;
  rule();

  // Five figures side by side, a caption over a value.
  if (!v.figures.empty()) {
    const int n = static_cast<int>(v.figures.size());
    // Whole-pixel columns: an inner width of 616 with five figures gives 123 each and leaves 1
    // pixel over at the right. The emptiness check above also keeps this from dividing by zero.
    const int col = inner / n;
    for (int i = 0; i < n; ++i) {
      const RivalFigure& fig = v.figures[static_cast<size_t>(i)];
      const int x = left + i * col;
      text(f.caption, kit::tone_color(Tone::White), x, col - 4, line_h(f.caption), Qt::AlignLeft, qs(fig.caption));
      // The text helper reads y, so it is moved down for the value and put back for the next
      // column. The row's full height is added once, after the loop.
      const int saved = y;
      y += line_h(f.caption);
      text(f.value, data_color(fig.color, fig.tone), x, col - 4, line_h(f.value), Qt::AlignLeft, qs(fig.value));
      y = saved;
    }
    y += line_h(f.caption) + line_h(f.value) + RivalCard::kGap;
  }

  // The fan segments: a caption, then a bar and its share per segment.
  const int seg_h = std::max({line_h(f.segment_title), line_h(f.segment), RivalCard::kBarHeight});
  const QString seg_title = qs(t("fanbase_section_title")) + ":";
  int x = left;
  const int title_w = QFontMetrics(f.segment_title).horizontalAdvance(seg_title);
  text(f.segment_title, kit::tone_color(Tone::Gray3), x, title_w + 2, seg_h, Qt::AlignLeft, seg_title);
  x += title_w + 2 * RivalCard::kGap;
  for (const RivalSegment& s : v.segments) {
    const QColor c = kit::tone_color(s.tone);
    if (p) {
      // The bar is centred in the row: in a row 16 high, the 6 high bar starts 5 down.
      const QRect bar(x, y + (seg_h - RivalCard::kBarHeight) / 2, RivalCard::kBarWidth, RivalCard::kBarHeight);
      p->fillRect(bar, rival_card_colors().bar_ground);
      // The clamp keeps the filled part inside its ground. A share of 30 fills 15 of the 50
      // pixels, and 120 fills all 50.
      p->fillRect(QRect(bar.x(), bar.y(), RivalCard::kBarWidth * std::clamp(s.bar, 0, 100) / 100, bar.height()), c);
    }
    // Only x moves here: the segments share one row, so their number does not change the card's
    // height.
    x += RivalCard::kBarWidth + 4;
    const QString share = qs(s.share);
    const int w = QFontMetrics(f.segment).horizontalAdvance(share);
    text(f.segment, c, x, w + 2, seg_h, Qt::AlignLeft, share);
    x += w + 2 * RivalCard::kGap;
  }
  y += seg_h + RivalCard::kGap;

  // The gap to the player in fans and in reputation.
  const int gap_h = line_h(f.gap);
  text(f.gap, kit::tone_color(v.fans_gap.tone), left, inner / 2 - 4, gap_h, Qt::AlignLeft, qs(v.fans_gap.text));
  // The right half takes the odd pixel when the inner width does not divide evenly.
  text(f.gap, kit::tone_color(v.rep_gap.tone), left + inner / 2, inner - inner / 2, gap_h, Qt::AlignLeft,
       qs(v.rep_gap.text));
  y += gap_h + RivalCard::kGap;
  rule();

  // What the rival did in the last week played.
  text(f.week_title, kit::tone_color(Tone::Gray2), left, inner, line_h(f.week_title), Qt::AlignLeft,
       tq("rivals_this_week"));
  y += line_h(f.week_title) + 2;
  for (const RivalLine& line : v.week) {
    text(f.week, kit::tone_color(line.tone), left, inner, line_h(f.week), Qt::AlignLeft, qs(line.text));
    y += line_h(f.week) + 2;
  }
  // The last line, or the title in a week without lines, has already added 2 below itself. They
  // are taken off the bottom pad.
  return y + RivalCard::kPad - 2;
}

}  // namespace

// ---------------------------------------------------------------- RivalCard

RivalCard::RivalCard(RivalCardView view, QWidget* parent) : QWidget(parent), view_(std::move(view)) {
  setObjectName("rival_card");
  // Reads view_, since the parameter has been moved from by now.
  setProperty("rival", qs(view_.name));
  // The fixed vertical policy holds the card at the height sizeHint measured, whatever the list's
  // height.
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

// Gives the strings in full, also where painting cuts them with an ellipsis.
QStringList RivalCard::texts() const {
  QStringList out{"◆  " + qs(view_.name), qs(view_.threat_text), qs(view_.profile)};
  for (const RivalFigure& f : view_.figures) out << qs(f.caption) << qs(f.value);
  out << qs(t("fanbase_section_title")) + ":";
  for (const RivalSegment& s : view_.segments) out << qs(s.share);
  out << qs(view_.fans_gap.text) << qs(view_.rep_gap.text) << tq("rivals_this_week");
  for (const RivalLine& l : view_.week) out << qs(l.text);
  return out;
}

// Nothing in walk_card wraps, so the height depends on the fonts and the number of week lines, not
// on the width. The height measured here therefore still fits when the card is laid out wider or
// narrower.
QSize RivalCard::sizeHint() const { return {sc(640), walk_card(view_, sc(640), nullptr)}; }

void RivalCard::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // A one-pixel outline covers one pixel more than its rectangle each way, so the right and bottom
  // edges would fall outside the widget without this.
  const QRect frame = rect().adjusted(0, 0, -1, -1);
  p.fillRect(rect(), rival_card_colors().ground);
  p.setPen(kit::tone_color(threat_tone(view_.threat)));
  p.drawRect(frame);
  walk_card(view_, width(), &p);
}

// ---------------------------------------------------------------- RivalsTab

RivalsTab::RivalsTab(const PageContext& ctx) : PageBase(ctx) {}

void RivalsTab::build() {
  setObjectName("rivals_page");
  QVBoxLayout* lay = kit::page_frame(this, "rivals_title", Tone::Red);
  std::vector<RivalCardView> cards = rival_cards(ctx.gs, ctx.player, ctx.shell.last_week_results());
  if (cards.empty()) {
    auto* none = kit::text(tq("rivals_no_ai"), TextStyle::Text, Tone::Gray2);
    none->setObjectName("rivals_no_ai");
    lay->addWidget(none);
    lay->addStretch();
    return;
  }
  auto* scroll = new ScrollWidget;
  scroll->setObjectName("rivals_list");
  scroll->setFrameShape(QFrame::NoFrame);
  // The vector ends with build(), so each factory owns its card's data and can run later. The
  // captured view is const inside the lambda, so the card gets a copy.
  for (RivalCardView& c : cards) scroll->add_later([c = std::move(c)] { return new RivalCard(c); });
  lay->addWidget(scroll, 1);
}

}  // namespace mv
