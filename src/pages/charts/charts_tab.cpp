/*
 * Shows the weekly chart as a position box above one painted list, or a message when there is
 * nothing to list. ChartsTab fetches the view once per build and moves its rows into ChartList,
 * which keeps them for its whole life. ChartList derives its height and the painted row positions
 * from the same row height and gap, so the two must change together. Fonts are shared by measuring
 * and painting through one cache, which keeps column widths and drawn texts in step.
 */
#include "pages/charts/charts_tab.h"

#include <QFontMetrics>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>

#include "pages/charts/charts_look.h"
#include "systems/game_state.h"
#include "systems/music/catalog.h"
#include "ui/scroll_widget.h"

namespace mv {

using kit::TextStyle;

namespace {

// Pixels between rows, not scaled. Both sizeHint and paintEvent count it.
constexpr int kRowGap = 2;

struct ListFonts {
  double scale = 0;
  QString family;
  QFont rank, mark, title, title_bold, small, badge, badge_bold, hype;
};

// One set of fonts for all lists, rebuilt when the scale or the font family differs from the one
// it was made with. The returned reference is to that single set, so a later call after such a
// change alters it in place.
const ListFonts& list_fonts() {
  static ListFonts f;
  if (f.scale != scale_factor() || f.family != font_family()) {
    f.scale = scale_factor();
    f.family = font_family();
    f.rank = kit_font(f.family, sc(13), true);
    f.mark = kit_font(f.family, sc(11), true);
    f.title = kit_font(f.family, sc(13), false);
    f.title_bold = kit_font(f.family, sc(13), true);
    f.small = kit_font(f.family, sc(12), false);
    f.badge = kit_font(f.family, sc(12), false);
    f.badge_bold = kit_font(f.family, sc(12), true);
    f.hype = kit_font(f.family, sc(12), true);
  }
  return f;
}

Tone title_tone(ChartOwner owner) {
  return owner == ChartOwner::Own ? Tone::Green : owner == ChartOwner::Rival ? Tone::Red : Tone::White;
}

}  // namespace

// ---------------------------------------------------------------- ChartList

ChartList::ChartList(std::vector<ChartRowView> rows, QWidget* parent) : QWidget(parent), rows_(std::move(rows)) {
  setObjectName("charts_list");
  // The height is fixed to sizeHint, so a layout with spare room does not stretch the list past
  // its last row.
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QStringList ChartList::row_texts(const ChartRowView& r) {
  return {QString::number(r.rank),
          qs(chart_move_mark(r.move)),
          qs(r.title),
          qs(r.artist),
          qs(r.genre),
          qs(r.badge),
          qs(r.hype)};
}

QStringList ChartList::texts() const {
  QStringList out;
  // Empty texts are left out, so a row without a badge adds fewer entries and the result can't be
  // split into rows by a fixed count.
  for (const ChartRowView& r : rows_)
    for (const QString& s : row_texts(r))
      if (!s.isEmpty()) out << s;
  return out;
}

int ChartList::row_height() const {
  const ListFonts& f = list_fonts();
  // The taller of the two larger fonts decides, plus scaled padding, so every row has the same
  // height and paintEvent can find a row by division.
  return std::max(QFontMetrics(f.rank).height(), QFontMetrics(f.title).height()) + sc(8);
}

int ChartList::badge_width() const {
  const ListFonts& f = list_fonts();
  int widest = sc(kBadgeWidth);
  for (const ChartRowView& r : rows_)
    if (!r.badge.empty()) {
      // Must be the same choice of font as in paintEvent: measuring an own badge in the regular
      // font could make the column too narrow and elide the bold text.
      const QFont& font = r.owner == ChartOwner::Own ? f.badge_bold : f.badge;
      widest = std::max(widest, QFontMetrics(font).horizontalAdvance(qs(r.badge)) + sc(2));
    }
  return widest;
}

QSize ChartList::sizeHint() const {
  const int n = static_cast<int>(rows_.size());
  // Gaps lie only between rows: 100 rows of 26 pixels give 100 * 26 + 99 * 2 = 2798. The max keeps
  // an empty list at height 0 instead of a negative one.
  return {sc(600), n * row_height() + std::max(0, n - 1) * kRowGap};
}

QSize ChartList::minimumSizeHint() const { return {sc(300), sizeHint().height()}; }

void ChartList::paintEvent(QPaintEvent* event) {
  QPainter p(this);
  const ListFonts& f = list_fonts();
  const ChartsShades& shades = charts_shades();
  const int line = row_height();
  const int step = line + kRowGap;
  const QRect dirty = event->rect();
  // Only rows touching the dirty area are painted. With a step of 28, a dirty area from y 60 to
  // 150 gives rows 2 to 5. For an empty list last is -1 and the loop does not run.
  const int first = std::max(0, dirty.top() / step);
  const int last = std::min(static_cast<int>(rows_.size()) - 1, dirty.bottom() / step);
  const int rank_w = sc(kRankWidth), mark_w = sc(kMarkWidth), badge_w = badge_width(), hype_w = sc(kHypeWidth);
  // Everything that does not stretch: the edge, the five fixed gaps and columns, the right margin
  // of 8, and the three gaps after title, artist and genre. It has to match the steps of x below,
  // or the hype column drifts off the right margin. At scale 1 with a badge column of 40 it is
  // 187.
  const int fixed = kEdge + 6 + rank_w + 6 + mark_w + 6 + badge_w + 6 + hype_w + 8 + 3 * 6;
  const int free = std::max(0, width() - fixed);
  // Genre takes the remainder, so rounding loses no pixel: at a width of 600 with 187 fixed, 413
  // are free and split into 206, 123 and 84.
  const int title_w = free * 5 / 10, artist_w = free * 3 / 10, genre_w = free - title_w - artist_w;

  auto cell = [&p](const QFont& font, const QColor& color, const QRect& box, int align, const QString& text) {
    p.setFont(font);
    p.setPen(color);
    // Elided to the column, so a long title ends in an ellipsis instead of running into the next
    // cell.
    const QString shown = QFontMetrics(font).elidedText(text, Qt::ElideRight, box.width());
    p.drawText(box, align | Qt::AlignVCenter | Qt::TextSingleLine, shown);
  };

  for (int i = first; i <= last; ++i) {
    const ChartRowView& r = rows_[static_cast<size_t>(i)];
    const int y = i * step;
    QString ground;
    QColor edge;
    // The ground and edge follow the row's kind, while the title and badge below follow its owner.
    switch (r.kind) {
      case ChartRowKind::Own:
        ground = shades.OWN_BG;
        edge = kit::tone_color(Tone::Green);
        break;
      case ChartRowKind::Top:
        ground = shades.TOP_BG;
        edge = kit::tone_color(Tone::Orange);
        break;
      case ChartRowKind::Even:
        ground = shades.EVEN_BG;
        edge = QColor(shades.REST_EDGE);
        break;
      case ChartRowKind::Odd:
        ground = shades.ODD_BG;
        edge = QColor(shades.REST_EDGE);
        break;
    }
    p.fillRect(QRect(0, y, width(), line), QColor(ground));
    // Painted after the ground, which covers the full width and would otherwise hide the edge.
    p.fillRect(QRect(0, y, kEdge, line), edge);

    int x = kEdge + 6;
    cell(f.rank, kit::tone_color(r.rank_tone), QRect(x, y, rank_w, line), Qt::AlignRight, QString::number(r.rank));
    x += rank_w + 6;
    cell(f.mark, kit::tone_color(chart_move_tone(r.move)), QRect(x, y, mark_w, line), Qt::AlignHCenter,
         qs(chart_move_mark(r.move)));
    x += mark_w + 6;
    const bool own = r.owner == ChartOwner::Own;
    cell(own ? f.title_bold : f.title, kit::tone_color(title_tone(r.owner)), QRect(x, y, title_w, line), Qt::AlignLeft,
         qs(r.title));
    x += title_w + 6;
    cell(f.small, kit::tone_color(Tone::Gray2), QRect(x, y, artist_w, line), Qt::AlignLeft, qs(r.artist));
    x += artist_w + 6;
    cell(f.small, kit::tone_color(Tone::Gray3), QRect(x, y, genre_w, line), Qt::AlignLeft, qs(r.genre));
    x += genre_w + 6;
    if (!r.badge.empty())
      cell(own ? f.badge_bold : f.badge, kit::tone_color(own ? Tone::Green : Tone::Red), QRect(x, y, badge_w, line),
           Qt::AlignLeft, qs(r.badge));
    // Advances even when no badge was drawn, so the hype column stays aligned across rows.
    x += badge_w + 6;
    cell(f.hype, kit::tone_color(r.hype_tone), QRect(x, y, hype_w, line), Qt::AlignRight, qs(r.hype));
  }
}

// ---------------------------------------------------------------- ChartsTab

ChartsTab::ChartsTab(const PageContext& ctx) : PageBase(ctx) {}

void ChartsTab::build() {
  setObjectName("charts_page");
  QVBoxLayout* lay = kit::page_frame(this, "charts_title", Tone::Orange);
  ChartsView view = charts_view(ctx.gs, ctx.player);
  switch (view.state) {
    case ChartsView::State::NoChart: {
      auto* none = kit::text(tq("charts_no_system"), TextStyle::Text, Tone::Red);
      none->setObjectName("charts_no_system");
      lay->addWidget(none);
      lay->addStretch();
      return;
    }
    case ChartsView::State::Empty:
      build_empty(lay);
      return;
    case ChartsView::State::Listed:
      break;
  }
  lay->addWidget(position_box(view));
  auto* scroll = new ScrollWidget;
  scroll->setObjectName("charts_scroll");
  scroll->setFrameShape(QFrame::NoFrame);
  // Takes the rows out of the view, so view.rows must not be read after this.
  scroll->add(new ChartList(std::move(view.rows)));
  lay->addWidget(scroll, 1);
}

void ChartsTab::build_empty(QVBoxLayout* lay) {
  lay->addWidget(kit::text(tq("chart_no_data"), TextStyle::Text, Tone::Gray2));
  lay->addWidget(kit::text(tq("chart_no_data_hint"), TextStyle::Small, Tone::Gray3, kit::Wrap::Yes));
  // The catalog is parsed here only when it is parsed already or missing: a large one
  // takes seconds, which a page switch must not wait for. A file not parsed yet shows
  // no hint, as one that cannot be read.
  const bool exists = catalog_exists();
  if (!exists || catalog_ready()) {
    // The shared pointer stays in scope while the hint is worked out from the raw pointer.
    const std::shared_ptr<const MusicCatalog> catalog = load_catalog();
    if (const std::optional<ChartCatalogHint> hint = chart_catalog_hint(catalog.get(), exists)) {
      auto* line = kit::text(qs(hint->text), TextStyle::Small, hint->tone);
      line->setObjectName("charts_catalog_hint");
      lay->addWidget(line);
    }
  }
  lay->addStretch();
}

QWidget* ChartsTab::position_box(const ChartsView& view) {
  auto* box = new QFrame;
  box->setObjectName("charts_pos");
  auto* row = new QHBoxLayout(box);
  row->setContentsMargins(12, 8, 12, 8);
  if (view.position) {
    const ChartPositionView& pos = *view.position;
    // The style sheet selects the frame by this property. It is set before the box is first shown,
    // since Qt does not restyle a widget by itself when a property changes later.
    box->setProperty("pos_tone", tone_name(pos.tone));
    auto* text = kit::text(tq("chart_player_position", {{"icon", pos.icon}, {"pos", pos.pos}, {"total", pos.total}}),
                           TextStyle::Heading, pos.tone);
    text->setObjectName("charts_position");
    row->addWidget(text);
    row->addStretch();
    row->addWidget(kit::text(tq("chart_reach_hint"), TextStyle::Small, Tone::Gray2));
  } else {
    box->setProperty("pos_tone", "none");
    auto* text = kit::text(tq("charts_not_in_charts"), TextStyle::Body, Tone::Gray2);
    text->setObjectName("charts_position");
    row->addWidget(text);
    row->addStretch();
  }
  return box;
}

}  // namespace mv
