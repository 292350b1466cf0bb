/*
 * Builds the record library page and turns its clicks into sales. build() creates the widgets,
 * then refresh() reads the filter row through filter(), asks library_view() for the matching rows
 * and queues one card per row. A card's click goes to sell() with the record's reference; the
 * button below the list goes to sell_all_old(). A successful sale ends in refresh() again, since
 * the rows name records by their index in the music library, and a sale can change those
 * positions.
 */
#include "pages/library/library_tab.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>
#include <iterator>
#include <utility>

#include "base/format.h"
#include "base/text.h"
#include "data/player.h"
#include "dialogs/dialog_kit.h"
#include "dialogs/modal_runner.h"
#include "pages/library/library_card.h"
#include "systems/economy/store_covers.h"
#include "systems/game_state.h"
#include "systems/music/harmony.h"
#include "ui/kit.h"
#include "ui/refused_button.h"
#include "ui/scroll_widget.h"

namespace mv {

using kit::ButtonKind;
using kit::TextStyle;
using kit::Wrap;

namespace {

// The sort choices in the order of the chooser.
constexpr std::pair<const char*, LibrarySort> kSorts[] = {
    {"lib_sort_hype_desc", LibrarySort::HypeDesc},
    {"lib_sort_hype_asc", LibrarySort::HypeAsc},
    {"lib_sort_bpm", LibrarySort::Bpm},
    {"lib_sort_date", LibrarySort::Newest},
    {"lib_sort_genre", LibrarySort::Style},
    {"lib_sort_price", LibrarySort::Price},
};

// The size the cover image is requested at; it has to agree with the card's own constant, or the
// image would be rescaled into the card's cover square.
constexpr int kCoverPx = 48;

// The number and price in the question come from the given sale, so it should be worked out just
// before asking.
bool confirm_sale(QWidget* parent, const OldRecordsSale& sale) {
  return confirm_action(
      parent, tq("lib_sell_all_title"),
      tq("lib_sell_all_text", {{"n", static_cast<int64_t>(sale.indices.size())}, {"price", fmt_money(sale.total)}}),
      tq("lib_sell_all_yes"), tq("lib_sell_all_no"));
}

}  // namespace

LibraryTab::LibraryTab(const PageContext& ctx) : PageBase(ctx) {}

void LibraryTab::build() {
  setObjectName("library_page");
  const Player& p = ctx.player;
  const HotStyle hot_style = week_hot_style(ctx.gs.current_week);

  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(16, 12, 16, 12);
  lay->setSpacing(8);
  auto* head = new QHBoxLayout;
  head->addWidget(kit::text("💿  " + tq("lib_title").toUpper(), TextStyle::Title, Tone::Cyan));
  head->addStretch();
  // This plain count stands until refresh() finds rows and replaces it with the fuller line, so it
  // stays in view when the first listing is empty.
  count_line =
      kit::text(tq("lib_count", {{"n", static_cast<int64_t>(p.music_library.size())}}), TextStyle::Body, Tone::Gray3);
  count_line->setObjectName("lib_count");
  head->addWidget(count_line);
  lay->addLayout(head);
  lay->addWidget(kit::separator(Tone::Cyan));

  // The week's hot style and what it adds to a sale.
  auto* hot = new QFrame;
  hot->setObjectName("lib_hot");
  auto* hl = new QHBoxLayout(hot);
  hl->setContentsMargins(12, 6, 12, 6);
  auto* hot_name = kit::text("🔥  " + tq("lib_hot_style").toUpper() + "  " + qs(to_upper(hot_style.style)),
                             TextStyle::Label, Tone::Orange);
  hot_name->setObjectName("lib_hot_style");
  hl->addWidget(hot_name);
  hl->addStretch();
  auto* bonus = kit::text(tq("lib_hot_bonus", {{"bonus", hot_style.bonus}}), TextStyle::Body, Tone::Yellow);
  bonus->setObjectName("lib_hot_bonus");
  hl->addWidget(bonus);
  lay->addWidget(hot);

  // Sort, search and the box for old records only.
  auto* filters = new QHBoxLayout;
  filters->setSpacing(8);
  sort_box = new QComboBox;
  sort_box->setObjectName("lib_sort");
  // The entries keep the table's order, because filter() reads the chosen index back as a position
  // in kSorts.
  for (const auto& [key, sort] : kSorts) sort_box->addItem(tq(key));
  filters->addWidget(sort_box);
  search = new QLineEdit;
  search->setObjectName("lib_search");
  search->setFixedWidth(sc(150));
  search->setPlaceholderText(tq("lib_search_placeholder"));
  filters->addWidget(search);
  old_only = new QCheckBox(tq("lib_filter_old"));
  old_only->setObjectName("lib_old_only");
  filters->addWidget(old_only);
  filters->addStretch();
  lay->addLayout(filters);

  list = new ScrollWidget;
  list->setObjectName("lib_list");
  list->_layout->setSpacing(4);
  lay->addWidget(list, 1);

  // The totals as the page was built (the first listing fills them in); sales change
  // them at the next build.
  auto* bottom = new QHBoxLayout;
  totals = kit::text(QString(), TextStyle::Body, Tone::Gray2);
  totals->setObjectName("lib_totals");
  bottom->addWidget(totals);
  bottom->addStretch();
  sell_all_btn = kit::button(ButtonKind::Danger, tq("lib_sell_all_old"), [this] { sell_all_old(); });
  sell_all_btn->setObjectName("lib_sell_all");
  const ActionResult can_sell_all = can_sell_old_records(ctx.gs, p);
  // An empty string goes in when the sale is possible, otherwise the reason against it. This is
  // settled here, and refresh() leaves it alone.
  kit::set_refused(sell_all_btn, can_sell_all.ok ? QString() : qs(can_sell_all.text()));
  bottom->addWidget(sell_all_btn);
  lay->addLayout(bottom);

  // Connected once everything exists: the first addItem() already moves the chooser from no index
  // to 0, and refresh() needs the list, the totals and the three filter widgets. The explicit call
  // below makes the first listing.
  connect(sort_box, &QComboBox::currentIndexChanged, this, [this] { refresh(); });
  connect(search, &QLineEdit::textChanged, this, [this] { refresh(); });
  connect(old_only, &QCheckBox::toggled, this, [this] { refresh(); });
  refresh();
}

LibraryFilter LibraryTab::filter() const {
  LibraryFilter f;
  const int i = sort_box->currentIndex();
  // A chooser without a selection reports -1; an index outside the table leaves LibraryFilter's
  // default order.
  if (i >= 0 && i < static_cast<int>(std::size(kSorts))) f.sort = kSorts[i].second;
  f.query = ss(search->text());
  f.old_only = old_only->isChecked();
  return f;
}

void LibraryTab::refresh() {
  const LibraryView view = library_view(ctx.gs, ctx.player, filter());
  if (totals->text().isEmpty())
    totals->setText(
        tq("lib_totals", {{"value", fmt_money(view.total_value)}, {"paid", fmt_money(view.purchase_value)}}));
  list->clear();
  if (view.rows.empty()) {
    // The count line keeps what it said.
    auto* none = kit::text(tq("library_no_tracks"), TextStyle::Text, Tone::Gray3);
    none->setObjectName("lib_empty");
    list->add(none);
    return;
  }
  // fmt_percent() is given a fraction, so an average of 64 goes in as 0.64.
  count_line->setText(
      tq("lib_tracks_count",
         {{"n", view.total}, {"hype", fmt_percent(view.average_hype_pct / 100.0)}, {"old", view.old_count}}));
  // The row is captured by value, as the view is gone when a card is built after this call.
  for (const LibraryRow& row : view.rows) list->add_later([this, row] { return card(row); });
}

QWidget* LibraryTab::card(const LibraryRow& row) {
  // The index must still point at the same record when the card is built, which may be after
  // refresh() has returned.
  const LibraryEntry& e = ctx.player.music_library[row.ref.index];
  const Palette& c = colors();
  LibraryCard::Content content;
  content.edge = QColor(c.tone(record_edge_tone(row)));
  content.hype_color = QColor(c.tone(record_hype_tone(row.hype)));
  content.cover = stored_cover(e, sc(kCoverPx));
  // A style of "House" gives "HO"; a record without a style gets the note sign.
  content.initials = e.style.empty() ? QString("♫") : qs(utf8_left(to_upper(e.style), 2));
  content.artist = qs(e.artist) + (row.hot ? " 🔥" : "");
  content.title = qs(e.title);
  const std::string bpm = std::to_string(row.tempo);
  // The test is for a known age, so a record of 0 weeks still gets the text with the age.
  content.details = row.age_weeks ? tq("lib_card_details_age",
                                       {{"style", row.style}, {"bpm", bpm}, {"age", fmt_age_weeks(*row.age_weeks)}})
                                  : tq("lib_card_details", {{"style", row.style}, {"bpm", bpm}});
  content.key = key_badge_for(e, key_badge_skill(ctx.player));
  content.hype = qs(fmt_percent(row.hype));
  content.hype_caption = tq("library_hype");
  content.button.text = tq("lib_sell_btn") + "\n" + qs(fmt_money(row.sell_price));
  content.button.color = QColor(row.hot ? c.ORANGE : c.GRAY3);
  content.button.border = QColor(row.hot ? c.ORANGE : c.GRAY3);
  content.button.bold = true;
  content.button.width = sc(130);
  content.button.pad_y = sc(12);
  auto* card = new LibraryCard(std::move(content));
  card->setObjectName("lib_card");
  // The reference is copied into the handler, because row need not outlive this call.
  connect(card, &LibraryCard::clicked, this, [this, ref = row.ref] { sell(ref); });
  return card;
}

void LibraryTab::sell(const RecordRef& ref) {
  guarded([&] {
    const ActionResult r = sell_record(ctx.gs, ctx.player, ref);
    // The result is shown either way; a refused sale leaves the list as it is.
    ctx.shell.message(r);
    if (r.ok) refresh();
  });
}

void LibraryTab::sell_all_old() {
  guarded([&] {
    // Checked again at the click, since the button's state dates from build() and single sales may
    // have changed the collection.
    const ActionResult state = can_sell_old_records(ctx.gs, ctx.player);
    if (!state.ok) {
      ctx.shell.message(state);
      return;
    }
    // No filter is passed to the sale, so old records hidden by the search are counted and sold
    // too.
    if (!confirm_sale(ctx.shell.dialog_parent(), old_records_sale(ctx.gs, ctx.player))) return;
    const ActionResult r = sell_old_records(ctx.gs, ctx.player);
    ctx.shell.message(r);
    if (r.ok) refresh();
  });
}

}  // namespace mv
