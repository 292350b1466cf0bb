/*
 * Lays out the map page and keeps its city panel and the map in step. A click on the map arrives
 * in select, which refills the panel through show_city and then hands the view the city and its
 * route. A change of the arrival week goes through show_route, which rewrites the route texts and
 * the map's preview without refilling the panel. shown_ holds the city for these steps and for
 * booking; week_ is null while the panel offers no journey, and show_route and book test it first.
 */
#include "pages/world_map/world_map_tab.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "base/format.h"
#include "base/text.h"
#include "data/player.h"
#include "data/world.h"
#include "pages/world_map/world_map_look.h"
#include "pages/world_map/world_map_view.h"
#include "systems/gigs/booking_actions.h"
#include "systems/world/travel_actions.h"
#include "systems/world/world_map.h"
#include "ui/kit.h"
#include "ui/painted_rows.h"
#include "ui/refused_button.h"
#include "ui/scroll_widget.h"

namespace mv {

using kit::ButtonKind;
using kit::TextStyle;
using kit::Wrap;

namespace {

// The legend under the map: a coloured dot and a name per entry, painted as one row.
class MapLegend : public QWidget, public kit::TextSource {
 public:
  // The gap comes before the dot, on top of the 14 pixels that follow the entry before, and so
  // sets a new group apart.
  void add(const QColor& color, const QString& text, int gap_before = 0) {
    entries_.push_back({color, text, gap_before});
  }
  QStringList texts() const override {
    QStringList out;
    for (const Entry& e : entries_) out << tq("weltkarte_legend_dot") << e.text;
    return out;
  }
  QSize sizeHint() const override { return {width_of(), QFontMetrics(legend_font()).height() + 4}; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    const QFont f = legend_font();
    p.setFont(f);
    const QFontMetrics fm(f);
    const QString dot = tq("weltkarte_legend_dot");
    const QColor gray = kit::tone_color(Tone::Gray3);
    int x = 0;
    // Baseline that centres the text in the row: with height 20, ascent 11 and descent 3 it is (20
    // + 11 - 3) / 2 = 14, so the glyphs span 3 to 17.
    const int base = (height() + fm.ascent() - fm.descent()) / 2;
    for (const Entry& e : entries_) {
      x += e.gap;
      p.setPen(e.color);
      p.drawText(x, base, dot);
      x += fm.horizontalAdvance(dot) + 4;
      p.setPen(gray);
      p.drawText(x, base, e.text);
      x += fm.horizontalAdvance(e.text) + 14;
    }
  }

 private:
  struct Entry {
    QColor color;
    QString text;
    int gap;
  };
  QFont legend_font() const { return kit_font(QStringLiteral("Courier New"), sc(11), false, font()); }
  // Adds up the same advances as paintEvent, including the 14 pixels after the last entry. A
  // spacing changed in one place must change in the other, or the hinted width no longer fits the
  // painted row.
  int width_of() const {
    const QFontMetrics fm(legend_font());
    int w = 0;
    for (const Entry& e : entries_)
      w += e.gap + fm.horizontalAdvance(tq("weltkarte_legend_dot")) + 4 + fm.horizontalAdvance(e.text) + 14;
    return w;
  }
  std::vector<Entry> entries_;
};

}  // namespace

WorldMapTab::WorldMapTab(const PageContext& ctx) : PageBase(ctx) {}

void WorldMapTab::build() {
  setObjectName("weltkarte_page");
  // Must exist before page_frame is called: its argument header_side() reads the view's zoom for
  // the label.
  view_ = new WorldMapView(ctx.player);
  QVBoxLayout* lay = kit::page_frame(this, "weltkarte_title", Tone::Cyan, header_side());

  auto* row = new QHBoxLayout;
  row->setSpacing(8);
  // The panel beside it has a fixed width, so the map takes the width that is left.
  row->addWidget(view_, 5);
  auto* panel = new QFrame;
  panel->setObjectName("weltkarte_panel");
  panel->setFixedWidth(sc(290));
  auto* panel_lay = new QVBoxLayout(panel);
  panel_lay->setContentsMargins(10, 10, 6, 10);
  panel_ = new ScrollWidget;
  panel_->setObjectName("weltkarte_city_panel");
  panel_lay->addWidget(panel_);
  row->addWidget(panel);
  lay->addLayout(row, 1);
  lay->addWidget(legend());

  connect(view_, &WorldMapView::city_clicked, this, [this](const QString& id) { select(ss(id)); });
  connect(view_, &WorldMapView::zoom_changed, this,
          [this] { zoom_label_->setText(qs(map_zoom_label(view_->zoom()))); });

  // The view has no final size yet. It remembers the city and centres on it again at each resize,
  // until the user moves or zooms the map. The panel is filled by show_city rather than select, so
  // the map opens with no city selected.
  const std::string here = current_city_id(ctx.player);
  view_->centre_on(here);
  show_city(here);
}

QWidget* WorldMapTab::header_side() {
  auto* side = new QWidget;
  auto* row = new QHBoxLayout(side);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(8);
  const std::string here = current_city_id(ctx.player);
  // A city id missing from the table still gets a label, the id itself in capitals.
  const CityRow* c = find_city(here);
  auto* where =
      kit::text(tq("map_location", {{"city", c ? map_city_name(*c) : to_upper(here)}}), TextStyle::Figure, Tone::White);
  where->setObjectName("weltkarte_location");
  row->addWidget(where);
  row->addSpacing(12);
  auto* out = kit::button(ButtonKind::Small, tq("weltkarte_zoom_out"), [this] { view_->zoom_button(false); });
  out->setObjectName("weltkarte_zoom_out");
  row->addWidget(out);
  // Only the starting text; the zoom_changed connection in build keeps it current, for buttons and
  // wheel alike.
  zoom_label_ = kit::text(qs(map_zoom_label(view_->zoom())), TextStyle::Value, Tone::White);
  zoom_label_->setObjectName("weltkarte_zoom");
  // Keeps the zoom buttons from shifting while the label's text fits this width.
  zoom_label_->setMinimumWidth(sc(44));
  zoom_label_->setAlignment(Qt::AlignCenter);
  row->addWidget(zoom_label_);
  auto* in = kit::button(ButtonKind::Small, tq("weltkarte_zoom_in"), [this] { view_->zoom_button(true); });
  in->setObjectName("weltkarte_zoom_in");
  row->addWidget(in);
  return side;
}

QWidget* WorldMapTab::legend() {
  auto* box = new MapLegend;
  box->setObjectName("weltkarte_legend");
  const WorldMapShades& s = world_map_shades();
  box->add(s.local, tq("map_cat_local"));
  box->add(s.regional, tq("map_cat_regional"));
  box->add(s.national, tq("map_cat_national"));
  box->add(s.international, tq("map_cat_intl"));
  // The wider gap parts the four region colours from the marks and lines that follow.
  box->add(s.current, tq("map_legend_location"), 24);
  box->add(s.planned, tq("map_legend_travel"));
  box->add(s.gig, tq("map_legend_gig"));
  box->add(s.preview_line, tq("map_legend_route"));
  return box;
}

void WorldMapTab::select(const std::string& city_id) {
  show_city(city_id);
  // The selection and the route the panel shows reach the map together: one redraw.
  std::optional<std::vector<RouteLeg>> route;
  // show_city has just set shown_ and made a new week_, so this is the route for the first arrival
  // week. Without a journey to offer (the player's own city, an unknown one, or one with no route)
  // route stays empty, and that clears the preview of the city chosen before.
  if (week_) route = journey_preview(ctx.gs, ctx.player, shown_, week_->value()).route;
  view_->set_selection(city_id, route);
}

void WorldMapTab::show_city(const std::string& city_id) {
  panel_->clear();
  shown_ = city_id;
  // Emptied by hand so that the null tests elsewhere hold from here on, whenever the old widgets
  // are really deleted. The branches below that offer no journey leave them null.
  week_.clear();
  route_desc_.clear();
  route_hours_.clear();
  route_cost_.clear();
  book_.clear();
  const CityRow* c = find_city(city_id);
  if (!c) {
    panel_->add(kit::text(tq("weltkarte_pick_city"), TextStyle::Body, Tone::Gray3, Wrap::Yes));
    return;
  }
  const bool here = city_id == current_city_id(ctx.player);
  auto* head = kit::text(tq("weltkarte_city_heading", {{"city", map_city_name(*c)}, {"country", c->country}}),
                         TextStyle::Heading, here ? Tone::Green : Tone::Cyan, Wrap::Yes);
  head->setObjectName("weltkarte_city");
  panel_->add(head);
  auto* desc = kit::text(qs(c->desc()), TextStyle::Small, Tone::Gray3, Wrap::Yes);
  // The description is shown literally; a character such as < in the city data is not read as
  // markup.
  desc->setTextFormat(Qt::PlainText);
  panel_->add(desc);
  panel_->add(kit::separator());

  const CityStanding s = city_standing(ctx.player, city_id);
  auto* rep_row = new QWidget;
  auto* rep_lay = new QHBoxLayout(rep_row);
  rep_lay->setContentsMargins(0, 0, 0, 0);
  rep_lay->addWidget(kit::text(tq("weltkarte_local_rep"), TextStyle::Label, Tone::White));
  auto* rep = kit::text(tq("weltkarte_rep_value", {{"rep", s.reputation}}), TextStyle::Value, s.tone);
  rep->setObjectName("weltkarte_rep");
  rep_lay->addWidget(rep);
  rep_lay->addStretch();
  panel_->add(rep_row);
  // The bar takes a share, not points: a reputation of 37 fills 0.37 of it.
  auto* bar = new RatioBar(s.reputation / 100.0, s.tone, 6);
  bar->setFixedWidth(sc(240));
  panel_->add(bar);
  if (s.reputation > 0) {
    auto* fee =
        kit::text(tq("map_fee_mult", {{"mult", fmt_decimal(s.fee_multiplier, 2)}}), TextStyle::Body, s.fee_tone);
    fee->setObjectName("weltkarte_fee");
    panel_->add(fee);
    if (s.crowd_bonus > 0)
      panel_->add(kit::text(tq("map_crowd_bonus", {{"pct", fmt_percent(s.crowd_bonus)}}), TextStyle::Body, Tone::Cyan));
  } else {
    auto* none = kit::text(tq("map_no_rep"), TextStyle::Body, Tone::Gray3);
    none->setObjectName("weltkarte_no_rep");
    panel_->add(none);
  }

  if (here) {
    auto* at = kit::text(tq("map_current_city"), TextStyle::Label, Tone::Green);
    at->setObjectName("weltkarte_here");
    panel_->add(at);
  } else {
    const auto [first, last] = arrival_weeks(ctx.gs);
    // Worked out for the first week, the value the spin box starts with, so the same result fills
    // the texts below.
    const JourneyPreview v = journey_preview(ctx.gs, ctx.player, city_id, first);
    panel_->add(kit::separator());
    // Only this reason drops the whole route part. Any other refusal keeps the week box and shows
    // its reason, as another week may give another answer.
    if (!v.route && v.can_book.key == "reise_no_route") {
      // No week changes that: the city is not linked within three stops.
      auto* none = kit::text(tq("weltkarte_no_route"), TextStyle::Body, Tone::Red, Wrap::Yes);
      none->setObjectName("weltkarte_no_route");
      panel_->add(none);
    } else {
      panel_->add(kit::text(tq("weltkarte_route"), TextStyle::Label, Tone::Orange));
      // Starts empty, like the hours and the cost; show_route_texts fills all three once the
      // button exists too.
      route_desc_ = kit::text(QString(), TextStyle::Small, Tone::White, Wrap::Yes);
      route_desc_->setObjectName("weltkarte_route_desc");
      panel_->add(route_desc_);
      auto* totals = new QWidget;
      auto* totals_lay = new QHBoxLayout(totals);
      totals_lay->setContentsMargins(0, 0, 0, 0);
      route_hours_ = kit::text(QString(), TextStyle::Body, Tone::Yellow);
      route_cost_ = kit::text(QString(), TextStyle::Value, Tone::Red);
      route_cost_->setObjectName("weltkarte_route_cost");
      totals_lay->addWidget(route_hours_);
      totals_lay->addStretch();
      totals_lay->addWidget(route_cost_);
      panel_->add(totals);
      panel_->add(kit::separator());
      auto* week_row = new QWidget;
      auto* week_lay = new QHBoxLayout(week_row);
      week_lay->setContentsMargins(0, 0, 0, 0);
      week_lay->addWidget(kit::text(tq("weltkarte_arrival_week"), TextStyle::Body, Tone::White));
      week_ = new QSpinBox;
      week_->setObjectName("weltkarte_week");
      week_->setRange(first, last);
      week_->setValue(first);
      week_lay->addWidget(week_);
      week_lay->addStretch();
      panel_->add(week_row);
      book_ = kit::button(ButtonKind::Primary, tq("map_travel_btn"), [this] { book(); });
      book_->setObjectName("weltkarte_book");
      panel_->add(book_);
      // Comes after the button is made, because it also sets whether the button refuses.
      show_route_texts(v);
      // Connected after the range and the first value are set, so that neither of them triggers
      // show_route.
      connect(week_.data(), &QSpinBox::valueChanged, this, [this] { show_route(); });
    }
  }

  const std::vector<ClubCard> clubs = city_club_cards(ctx.player, city_id);
  if (!clubs.empty()) {
    panel_->add(kit::separator());
    panel_->add(
        kit::text(tq("weltkarte_clubs", {{"count", static_cast<int>(clubs.size())}}), TextStyle::Label, Tone::Gray2));
    // One painted list: a big city has eight clubs.
    auto* list = new PairList(sc(12), 4);
    list->setObjectName("weltkarte_club_list");
    // The name's colour tells whether the club is open to the player's choice of row; the fee is
    // listed either way.
    for (const ClubCard& club : clubs)
      list->add_row(qs(club.name), club.open ? Tone::Green : Tone::Gray, qs(fmt_money(club.fee)), Tone::Yellow);
    panel_->add(list);
  }
}

void WorldMapTab::show_route_texts(const JourneyPreview& v) {
  // show_city makes the three labels and the button together, so one test stands for all four.
  if (!route_desc_) return;
  if (v.route) {
    route_desc_->setText(qs(v.description));
    route_hours_->setText(tq("map_travel_hours", {{"h", v.hours}}));
    route_cost_->setText(qs(fmt_money(static_cast<double>(v.cost))));
  } else {
    route_desc_->setText(qs(v.can_book.text()));
    // Cleared so that the hours and cost of the week chosen before do not stay beside the refusal.
    route_hours_->clear();
    route_cost_->clear();
  }
  // Apart from the branch above: a journey can have a route and still be refused, and then its
  // description and cost stay visible while the button carries the reason.
  kit::set_refused(book_, v.can_book.ok ? QString() : qs(v.can_book.text()));
}

void WorldMapTab::show_route() {
  if (!week_) return;
  const JourneyPreview v = journey_preview(ctx.gs, ctx.player, shown_, week_->value());
  show_route_texts(v);
  // An empty route removes the preview line; the selected city stays as it is.
  view_->set_preview(v.route);
}

void WorldMapTab::book() {
  if (!week_) return;
  const int week = week_->value();
  // A copy, because booking refreshes the page, and a refill of the panel overwrites shown_.
  const std::string city = shown_;
  guarded([&] { show_and_refresh(start_journey(ctx.gs, ctx.player, city, week)); });
}

}  // namespace mv
