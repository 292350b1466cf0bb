/*
 * Shows the shop as a status line above four inner tabs and carries out purchases and
 * cancellations. build() makes an empty holder for each tab and opens one of them; open_tab()
 * fills a holder the first time it is shown. The rows of the lists are handed over as functions
 * that build a card later, each with its own copy of the row's data. A row's button calls a rule
 * function and passes the result to finish(), which on success has the shell refresh the page, so
 * cards and status line are not updated in place.
 */
#include "pages/shop/shop_tab.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <functional>
#include <optional>

#include "base/format.h"
#include "dialogs/dialog_kit.h"
#include "dialogs/modal_runner.h"
#include "pages/page_factory.h"
#include "systems/action_result.h"
#include "systems/economy/gear_actions.h"
#include "systems/economy/shop_actions.h"
#include "ui/host_size.h"
#include "ui/kit.h"
#include "ui/picture_text.h"
#include "ui/refused_button.h"
#include "ui/scroll_widget.h"

namespace mv {

using kit::ButtonKind;
using kit::TextStyle;
using kit::Wrap;

namespace {

// The key under which the shell keeps the last inner page. Reading it in build() and storing it in
// open_tab() and finish() must use the same one.
constexpr const char* PAGE_ID = "shop";

// Turns a section's name into its tab position: "prod" gives 1. An unknown or empty name gives 0,
// so an outdated one still opens a valid page.
int section_index(const std::string& section) {
  for (size_t i = 0; i < SHOP_SECTIONS.size(); ++i)
    if (section == SHOP_SECTIONS[i]) return static_cast<int>(i);
  return 0;
}

// What one row card of a list shows and does.
struct ItemRow {
  QString id;
  QString name, desc;
  // Without a value the card gets no quality label at all.
  std::optional<double> quality;  // gear only
  QString price;
  bool owned = false;
  // Decides the caption of the buy button, and its text gives the reason for a refusal.
  ActionResult can_buy;
  std::function<void()> on_buy;
  // Left empty, it means that the card shows no cancel button.
  std::function<void()> on_cancel;  // an owned subscription's cancel button
};

// Builds one card, without a parent, from left to right: name and description, quality, price,
// then either the owned mark or the buy button. The sheet picks the card's frame by the owned
// property, which is set here before the card is shown.
QWidget* item_row(const ItemRow& item) {
  auto* card = new QFrame;
  card->setObjectName("shop_item");
  card->setProperty("owned", item.owned);
  card->setProperty("item_id", item.id);
  auto* row = new QHBoxLayout(card);
  row->setContentsMargins(10, 6, 10, 6);
  row->setSpacing(12);
  auto* info = new QVBoxLayout;
  info->setSpacing(2);
  info->addWidget(kit::text(item.name, TextStyle::Label, item.owned ? Tone::Green : Tone::White));
  if (!item.desc.isEmpty()) info->addWidget(kit::text(item.desc, TextStyle::Small, Tone::Gray2));
  row->addLayout(info, 1);
  if (item.quality)
    row->addWidget(
        kit::text(tq("shop_quality_value", {{"q", fmt_percent(*item.quality)}}), TextStyle::Value, Tone::Cyan));
  auto* price = kit::text(item.price, TextStyle::Value, Tone::Yellow);
  price->setObjectName("shop_price");
  row->addWidget(price);
  // An owned item leaves the function inside this branch, so it never gets a buy button. A cancel
  // action on an item that is not owned would not be shown.
  if (item.owned) {
    auto* owned = kit::text(tq("shop_owned"), TextStyle::Value, Tone::Green);
    owned->setObjectName("shop_owned");
    row->addWidget(owned);
    if (item.on_cancel) {
      auto* cancel = kit::button(ButtonKind::Danger, tq("shop_sw_cancel_btn"), item.on_cancel);
      cancel->setObjectName("shop_cancel");
      row->addWidget(cancel);
    }
    return card;
  }
  // A refusal greys the button and becomes its tooltip; a click says it in the footer.
  auto* buy = kit::button(ButtonKind::Primary, tq(item.can_buy.ok ? "eg_buy_btn" : "shop_too_expensive"), item.on_buy);
  buy->setObjectName("shop_buy");
  kit::set_refused(buy, item.can_buy.ok ? QString() : qs(item.can_buy.text()));
  row->addWidget(buy);
  return card;
}

}  // namespace

ShopTab::ShopTab(const PageContext& ctx) : PageBase(ctx) {}

void ShopTab::build() {
  setObjectName("shop_page");
  kit::take_host_size(this);
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(16, 12, 16, 12);
  lay->setSpacing(8);

  // The status line: the DJ gear with its wear, the first two programs, the studio's quality.
  const ShopStatus s = shop_status(ctx.gs, ctx.player);
  auto* bar = new QFrame;
  bar->setObjectName("shop_status");
  bar->setFixedHeight(34);
  auto* bl = new QHBoxLayout(bar);
  bl->setContentsMargins(12, 0, 12, 0);
  bl->setSpacing(12);
  // The two lines with a colour emoji are painted from their pictures, not shaped again.
  status_dj = new PictureText(
      "🎛 " + tq("shop_status_dj",
                   {{"name", s.dj_name}, {"q", fmt_percent(s.dj_gear_quality)}, {"wear", fmt_percent(s.dj_wear)}}),
      TextStyle::Body, dj_gear_status_tone(s.dj_wear));
  status_dj->setObjectName("shop_status_dj");
  bl->addWidget(status_dj);
  bl->addWidget(kit::upright_separator());
  // With no programs the list stays empty and the line shows a dash in its place.
  QStringList names;
  for (const std::string& n : s.software_names) names << qs(n);
  status_software =
      new PictureText("💻 " + (names.isEmpty() ? QString("–") : names.join(", ")), TextStyle::Body, Tone::Gray3);
  status_software->setObjectName("shop_status_software");
  bl->addWidget(status_software);
  bl->addWidget(kit::upright_separator());
  // The player's own DJ quality (gear and skill) stands apart from the gear's, named as such.
  status_dj_quality =
      kit::text(tq("shop_status_dj_quality", {{"q", fmt_percent(s.dj_quality)}}), TextStyle::Body, Tone::Cyan);
  status_dj_quality->setObjectName("shop_status_dj_quality");
  bl->addWidget(status_dj_quality);
  bl->addWidget(kit::upright_separator());
  status_prod = kit::text(tq("shop_status_prod", {{"q", fmt_percent(s.prod_quality)}}), TextStyle::Body, Tone::Purple);
  status_prod->setObjectName("shop_status_prod");
  bl->addWidget(status_prod);
  bl->addStretch();
  lay->addWidget(bar);

  tabs = new QTabWidget(this);
  tabs->setObjectName("shop_tabs");
  tabs->setDocumentMode(true);
  lay->addWidget(tabs, 1);
  // Runs parallel to SHOP_SECTIONS and is read with the same index. A section added there needs
  // its title here at the same position, or the loop reads past the end.
  const char* titles[] = {"shop_gear_tab", "tab_produktion_lbl", "shop_sw_tab", "shop_music_tab"};
  for (size_t i = 0; i < SHOP_SECTIONS.size(); ++i) {
    auto* holder = new QWidget;
    holder->setObjectName(qs(std::string("shop_section_") + SHOP_SECTIONS[i]));
    auto* hl = new QVBoxLayout(holder);
    hl->setContentsMargins(0, 8, 0, 0);
    hl->setSpacing(6);
    tabs->addTab(holder, tq(titles[i]));
  }
  // The inner page asked for, else the one shown last; each is built when first shown.
  std::optional<std::string> wanted = ctx.shell.take_pending_sub_tab();
  // A request for an inner page goes first, then the section kept by the shell; with neither, the
  // first section is shown.
  if (!wanted) wanted = ctx.shell.last_section(PAGE_ID);
  show_section(wanted.value_or(SHOP_SECTIONS[0]));
  // Connected only after the first section is open. Adding the first tab already makes it the
  // current one, and a connection made earlier would have filled the gear list even when another
  // section was wanted.
  connect(tabs, &QTabWidget::currentChanged, this, [this](int index) { open_tab(index); });
}

// The tab widget's signal is held back during the switch and open_tab called directly. That way it
// runs exactly once, also when the tab is already the current one and no signal would come, as for
// "dj" right after the tabs are made.
void ShopTab::show_section(const std::string& section) {
  const int index = section_index(section);
  if (tabs->currentIndex() != index) {
    const QSignalBlocker quiet(tabs);
    tabs->setCurrentIndex(index);
  }
  open_tab(index);
}

void ShopTab::open_tab(int index) {
  // An index of -1 is what a tab widget reports when it has no current page.
  if (index < 0 || index >= static_cast<int>(SHOP_SECTIONS.size())) return;
  section_ = SHOP_SECTIONS[static_cast<size_t>(index)];
  // Stored at each opening, so that a page built anew comes back to this section.
  ctx.shell.set_last_section(PAGE_ID, section_);
  QWidget* holder = tabs->widget(index);
  // A holder that was not filled yet has no such property, which reads as false. On later visits
  // the function ends here and the existing list stays as it is.
  if (holder->property("built").toBool()) return;
  // Set ahead of the filling, so that a repeated call cannot add a second list to the holder.
  holder->setProperty("built", true);
  // The cast relies on build(), which gives each holder a QVBoxLayout.
  auto* lay = static_cast<QVBoxLayout*>(holder->layout());
  // The store gets the holder's layout directly; the other three sections share the scrolling list
  // below.
  if (section_ == "music") {
    fill_music(lay);
    return;
  }
  auto* list = new ScrollWidget;
  list->setObjectName(qs("shop_list_" + section_));
  list->_layout->setSpacing(4);
  lay->addWidget(list, 1);
  if (section_ == "dj")
    fill_gear(list, shop_dj_gear(ctx.gs, ctx.player));
  else if (section_ == "prod")
    fill_gear(list, shop_prod_gear(ctx.gs, ctx.player));
  else
    fill_software(list);
}

// The rows may be a temporary of the caller, as in open_tab(), and the cards are built later. Each
// builder therefore captures its row by value, and the button's action in turn keeps its own copy
// of the id, as the card outlives the builder.
void ShopTab::fill_gear(ScrollWidget* list, const std::vector<ShopGearRow>& rows) {
  for (const ShopGearRow& g : rows) {
    list->add_later([this, g] {
      // The values follow the order of ItemRow's fields. The empty braces at the end are the
      // cancel action, which gear does not have.
      return item_row({qs(g.id),
                       qs(g.name),
                       qs(g.desc),
                       g.quality,
                       qs(fmt_money(g.price)),
                       g.owned,
                       g.can_buy,
                       [this, id = g.id] { buy_gear(id); },
                       {}});
    });
  }
}

// Works like fill_gear, but the rows have no quality, bring their price as finished text and may
// carry a cancel action.
void ShopTab::fill_software(ScrollWidget* list) {
  for (const ShopSoftwareRow& r : shop_software(ctx.gs, ctx.player)) {
    list->add_later([this, r] {
      std::function<void()> cancel;
      // Otherwise the function stays empty and item_row leaves the cancel button out.
      if (r.can_cancel.ok) cancel = [this, id = r.id] { cancel_software(id); };
      return item_row({qs(r.id), qs(r.name), qs(r.desc), std::nullopt, qs(r.price_text), r.owned, r.can_buy,
                       [this, id = r.id] { buy_software(id); }, cancel});
    });
  }
}

// The page is made with the music section's holder as its parent. When none is returned, the tab
// shows a short text instead of staying blank.
void ShopTab::fill_music(QVBoxLayout* lay) {
  // The record store is a page of its own, shown here once the program has it.
  if (BgWidget* page = make_built_page(SHOP_STORE_PAGE, ctx, tabs->widget(section_index("music")))) {
    page->setObjectName("shop_store");
    lay->addWidget(page, 1);
    page->show();
    return;
  }
  lay->addWidget(kit::text(tq("shop_store_soon"), TextStyle::Body, Tone::Gray3));
  lay->addStretch();
}

void ShopTab::buy_gear(const std::string& eq_id) {
  guarded([&] { finish(buy_equipment(ctx.gs, ctx.player, eq_id)); });
}

void ShopTab::buy_software(const std::string& sw_id) {
  // The prefix is needed: inside the class the plain name finds this method, which hides the free
  // function of the same name.
  guarded([&] { finish(mv::buy_software(ctx.gs, ctx.player, sw_id)); });
}

// Asks the rule before the question is put, so that a cancellation that would be refused is
// reported without a dialog. A "no" in the dialog leaves everything as it was and shows no
// message.
void ShopTab::cancel_software(const std::string& sw_id) {
  guarded([&] {
    const ActionResult state = can_cancel_software(ctx.gs, ctx.player, sw_id);
    if (!state.ok) {
      ctx.shell.message(state);
      return;
    }
    // The id stands in for the name if no row of the software list matches it.
    QString name = qs(sw_id);
    for (const ShopSoftwareRow& r : shop_software(ctx.gs, ctx.player))
      if (r.id == sw_id) name = qs(r.name);
    if (!confirm_action(ctx.shell.dialog_parent(), tq("shop_sw_cancel_title"),
                        tq("shop_sw_cancel_text", {{"name", ss(name)}}), tq("shop_sw_cancel_yes"),
                        tq("shop_sw_cancel_no")))
      return;
    finish(mv::cancel_software(ctx.gs, ctx.player, sw_id));
  });
}

// A refusal is only reported and the page stays as it stands. After a success the section is
// stored before the refresh, because build() reads it to choose the inner page to open.
void ShopTab::finish(const ActionResult& r) {
  ctx.shell.message(r);
  if (!r.ok) return;
  ctx.shell.set_last_section(PAGE_ID, section_);
  ctx.shell.refresh_page();
}

}  // namespace mv
