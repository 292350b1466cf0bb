/*
 * Runs the store page from search to purchase. build() makes the widgets and hands over to
 * catalog_at_hand(), at once or when the loader is done, and that starts the first search.
 * do_search() replaces search_ and resets the row counts, add_portion() takes the next records
 * from it, and make_card() turns each into a card. A purchase hides its card and starts a timer,
 * which may lead back to do_search() for a fresh selection.
 */
#include "pages/store/store_tab.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "base/format.h"
#include "base/lang.h"
#include "base/text.h"
#include "data/player.h"
#include "pages/store/store_card.h"
#include "pages/store/store_look.h"
#include "services/catalog_loader.h"
#include "services/cover_fetcher.h"
#include "systems/economy/store_actions.h"
#include "systems/economy/store_covers.h"
#include "systems/game_state.h"
#include "systems/music/catalog.h"
#include "systems/music/harmony.h"
#include "ui/kit.h"
#include "ui/picture_text.h"
#include "ui/qstr.h"
#include "ui/scroll_widget.h"
#include "ui/ui_timing.h"

namespace mv {

using kit::ButtonKind;
using kit::TextStyle;
using kit::Wrap;

StoreTab::StoreTab(const PageContext& ctx) : PageBase(ctx) {}

// The fetches end before the cards they report to.
StoreTab::~StoreTab() { covers_.reset(); }

void StoreTab::build() {
  setObjectName("store_page");
  QVBoxLayout* lay = kit::page_frame(this, "store_title", Tone::Orange);

  if (!catalog_exists()) {
    // Without a catalog there is nothing to sell: the way to make one.
    auto* hint = new QFrame;
    hint->setObjectName("store_hint");
    auto* box = new QVBoxLayout(hint);
    box->setContentsMargins(16, 12, 16, 12);
    box->setSpacing(6);
    box->addWidget(kit::text(tq("store_no_catalog"), TextStyle::Section, Tone::Orange));
    box->addWidget(kit::text(tq("store_no_catalog_scan"), TextStyle::Body, Tone::White));
    box->addWidget(kit::text(tq("store_no_catalog_where"), TextStyle::Label, Tone::Cyan));
    box->addWidget(kit::text(tq("store_no_catalog_once"), TextStyle::Small, Tone::Gray3, Wrap::Yes));
    lay->addWidget(hint);
    lay->addStretch(1);
    // The list, the field and the timers stay null on this path, which is why do_search(),
    // load_more() and search_pending() check for null first.
    return;
  }

  header_ = kit::text(tq("loading_library"), TextStyle::Small, Tone::Gray3);
  header_->setObjectName("store_header");
  lay->addWidget(header_);

  auto* bar = new QFrame;
  bar->setObjectName("store_search_bar");
  auto* row = new QHBoxLayout(bar);
  row->setContentsMargins(10, 6, 10, 6);
  row->setSpacing(8);
  row->addWidget(new PictureText(QStringLiteral("🔍"), TextStyle::Symbol, Tone::White));
  query_ = new QLineEdit;
  query_->setObjectName("store_query");
  query_->setPlaceholderText(tq("shop_search_ph"));
  row->addWidget(query_, 1);
  style_ = new QComboBox;
  style_->setObjectName("store_style");
  style_->setFixedWidth(160);
  // Must stay the first entry: do_search() reads index 0 as no style filter.
  style_->addItem(tq("shop_all_styles"));
  row->addWidget(style_);
  search_btn_ = kit::button(ButtonKind::Primary, tq("shop_search_btn"), [this] { do_search(); });
  search_btn_->setObjectName("store_search");
  row->addWidget(search_btn_);
  connect(query_, &QLineEdit::returnPressed, this, [this] { do_search(); });
  // Typing searches too, once the keys have rested: a keystroke itself only restarts
  // the timer.
  typing_timer_ = new QTimer(this);
  typing_timer_->setSingleShot(true);
  connect(typing_timer_, &QTimer::timeout, this, [this] { do_search(); });
  // textEdited comes from the user's typing, not from setText(). With a rest of 300 ms, keys at 0,
  // 200 and 400 ms lead to one search at 700 ms.
  connect(query_, &QLineEdit::textEdited, this, [this] {
    if (!loading_) typing_timer_->start(ui_ms(STORE_TYPING_REST_MS));
  });
  lay->addWidget(bar);

  list_ = new ScrollWidget;
  list_->setObjectName("store_list");
  lay->addWidget(list_, 1);

  // Both timers have to exist before catalog_at_hand() is called, because do_search() stops them.
  refill_timer_ = new QTimer(this);
  refill_timer_->setSingleShot(true);
  connect(refill_timer_, &QTimer::timeout, this, [this] { refill_if_needed(); });

  if (catalog_ready()) {
    catalog_at_hand();
    return;
  }
  // A large catalog takes a second or more to parse: that happens on a job of its
  // own while the page says it is loading, and the search waits for it.
  query_->setEnabled(false);
  style_->setEnabled(false);
  search_btn_->setEnabled(false);
  // Set before the request, so the callback's reset comes after it in any case.
  loading_ = true;
  CatalogLoader::instance().request(this, [this] {
    loading_ = false;
    query_->setEnabled(true);
    style_->setEnabled(true);
    search_btn_->setEnabled(true);
    catalog_at_hand();
  });
}

// An unreadable header only changes the text; the styles and the first search still follow. The
// styles are appended without clearing, so a second run on the same widgets would list them twice.
void StoreTab::catalog_at_hand() {
  if (const std::optional<StoreHeader> head = store_header())
    header_->setText(tq("shop_music_header", {{"n", head->total}, {"date", head->date}}));
  else
    header_->setText(tq("store_catalog_unreadable"));
  for (const std::string& g : get_all_genres()) style_->addItem(qs(g));
  do_search();
}

void StoreTab::do_search() {
  if (!list_) return;
  guarded([&] {
    list_->clear();
    // The old button must no longer count as a row in visible_rows().
    more_ = nullptr;
    offered_ = 0;
    bought_ = 0;
    // This search stands in for any that is still waiting. Without the stops, pressing Enter right
    // after typing would search once now and again when the timer fires.
    refill_timer_->stop();
    typing_timer_->stop();
    if (!catalog_exists()) return;
    const std::string query = trim(ss(query_->text()));
    // Index 0 is the entry for all styles and -1 means no choice; both give an empty style.
    const std::string style = style_->currentIndex() <= 0 ? std::string() : ss(style_->currentText());
    search_ = CatalogSearch(ctx.player, query, style, fresh_search_seed());
    // Left before add_portion(), which would answer an empty result with the text for the end of a
    // list.
    if (search_.matches() == 0) {
      list_->add(kit::text(tq("store_nothing_found"), TextStyle::Body, Tone::Gray3, Wrap::Yes));
      return;
    }
    add_portion();
  });
}

void StoreTab::load_more() {
  if (!list_) return;
  guarded([&] {
    if (more_) {
      // The click that leads here comes from this very button, so it is hidden now and deleted
      // only once control is back in the event loop.
      more_->hide();
      more_->deleteLater();
      more_ = nullptr;
    }
    add_portion();
  });
}

void StoreTab::add_portion() {
  const std::vector<LibraryEntry> portion = search_.next_portion();
  if (portion.empty()) {
    list_->add(kit::text(tq("store_no_more"), TextStyle::Body, Tone::Gray3, Wrap::Yes));
    return;
  }
  // The entry is captured by copy, as the portion is gone when this method returns.
  for (const LibraryEntry& e : portion) list_->add_later([this, e] { return make_card(e); });
  offered_ += static_cast<int>(portion.size());
  if (const int more = search_.more_available(); more > 0) {
    more_ = kit::button(ButtonKind::Plain, tq("store_load_more", {{"n", fmt_count(more)}}), [this] { load_more(); });
    more_->setObjectName("store_more");
    more_->setFixedHeight(40);
    list_->add(more_);
  }
}

StoreCard* StoreTab::make_card(const LibraryEntry& e) {
  const StoreCardView v = store_card_view(ctx.gs, ctx.player, e);
  StoreCard::Content c;
  c.cover = stored_cover(e);
  // Without a stored picture the symbol tells the cases apart: a note when the entry carries cover
  // data, a disc when it has neither data nor a thumb, and nothing when a thumb is named, since
  // the fetch below may still fill the square.
  if (c.cover.isNull()) c.symbol = !e.cover_b64.empty() ? "🎵" : e.thumb.empty() ? "💿" : QString();
  c.artist = qs(v.artist);
  c.title = qs(v.title);
  c.release = qs(v.release);
  c.style = qs(v.style);
  c.wanted = qs(v.wanted);
  c.hype = qs(v.hype);
  c.hype_color = kit::tone_color(v.hype_tone);
  if (std::optional<KeyBadge> key = key_badge_for(e, key_badge_skill(ctx.player))) c.key = std::move(*key);
  c.button.text = tq("store_buy_btn", {{"price", v.price_text}});
  c.button.color = kit::tone_color(Tone::Orange);
  c.button.border = c.button.color;
  c.button.bold = true;
  // The same verdict drives the grey button and the tooltip with the reason.
  c.enabled = v.buy.ok;
  auto* card = new StoreCard(std::move(c));
  card->setObjectName("store_card");
  if (!v.buy.ok) card->setToolTip(qs(v.buy.text()));
  // The entry is copied into the handler because the reference does not outlive this call.
  connect(card, &StoreCard::buy_clicked, this, [this, card, e] { buy(card, e); });
  if (!v.thumb.empty()) {
    // Made with the first card that needs it, then shared by the later ones.
    if (!covers_) covers_ = std::make_unique<CoverFetcher>();
    // A new search can remove the card before its picture arrives; the pointer is then null and
    // the picture is dropped.
    QPointer<StoreCard> target(card);
    covers_->fetch(v.thumb, [target](const QImage& img) {
      if (target) target->set_cover(img);
    });
  }
  return card;
}

void StoreTab::buy(StoreCard* card, const LibraryEntry& entry) {
  guarded([&] {
    const ActionResult r = buy_catalog_record(ctx.gs, ctx.player, entry);
    ctx.shell.message(r);
    if (!r.ok) return;
    // Hidden rather than deleted: this call comes from the card's own signal. offered_ still
    // includes the card, so bought_ has to take it off.
    card->hide();
    ++bought_;
    // Counted from the last purchase: a run of purchases refills once.
    refill_timer_->start(ui_ms(300));
  });
}

bool StoreTab::search_pending() const { return typing_timer_ && typing_timer_->isActive(); }

// 50 cards offered, 3 bought and a load-more button give 50 - 3 + 1 = 48.
int StoreTab::visible_rows() const { return offered_ - bought_ + (more_ ? 1 : 0); }

void StoreTab::refill_if_needed() {
  // The refill reads the field and the style as they are now and starts the counts anew.
  if (store_needs_refill(visible_rows())) do_search();
}

}  // namespace mv
