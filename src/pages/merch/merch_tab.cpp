/*
 * Builds the merch page from one MerchPageView: a header line, then a scrolled list with a card
 * per merch line. A card not yet owned has a button leading to buy(), which hands the purchase's
 * result to show_and_refresh().
 */
#include "pages/merch/merch_tab.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "systems/economy/merch_actions.h"
#include "ui/kit.h"
#include "ui/refused_button.h"
#include "ui/scroll_widget.h"

namespace mv {

using kit::ButtonKind;
using kit::TextStyle;

MerchTab::MerchTab(const PageContext& ctx) : PageBase(ctx) {}

void MerchTab::build() {
  setObjectName("merch_page");
  const MerchPageView v = merch_page_view(ctx.gs, ctx.player);
  QVBoxLayout* lay = kit::page_frame(this, "merch_title", Tone::Purple);
  auto* header = kit::text(qs(v.header), TextStyle::Body, Tone::Gray3);
  header->setObjectName("merch_header");
  lay->addWidget(header);
  lay->addWidget(kit::separator());

  auto* scroll = new ScrollWidget;
  scroll->setObjectName("merch_list");
  lay->addWidget(scroll, 1);
  for (const MerchCardView& c : v.cards) scroll->add(card(c));
}

QWidget* MerchTab::card(const MerchCardView& c) {
  auto* frame = new QFrame;
  frame->setObjectName("merch_card");
  frame->setProperty("line_id", qs(c.id));
  // Set while the card is being built: a style sheet reads the property when it is applied, so a
  // later change would not restyle the frame by itself.
  frame->setProperty("merchcard", c.owned ? "owned" : "open");
  auto* row = new QHBoxLayout(frame);
  row->setContentsMargins(12, 8, 10, 8);
  row->setSpacing(12);

  auto* lines = new QVBoxLayout;
  lines->setSpacing(3);
  lines->addWidget(kit::text(qs(c.name), TextStyle::Section, c.owned ? Tone::Green : Tone::White));
  lines->addWidget(kit::text(qs(c.cost_info), TextStyle::Small, Tone::Gray3));
  row->addLayout(lines, 1);

  if (c.owned) {
    auto* owned = kit::text(tq("merch_owned"), TextStyle::Label, Tone::Green);
    owned->setObjectName("merch_owned");
    row->addWidget(owned, 0, Qt::AlignVCenter);
  } else {
    // The handler keeps its own copy of the id, as c belongs to a view that is local to build().
    const std::string id = c.id;
    auto* btn = kit::button(ButtonKind::Primary, tq("merch_buy_btn"), [this, id] { buy(id); });
    btn->setObjectName("merch_buy");
    // A line that cannot be bought yet keeps its button, with the reason handed to set_refused().
    kit::set_refused(btn, c.can_buy.ok ? QString() : qs(c.can_buy.text()));
    row->addWidget(btn, 0, Qt::AlignVCenter);
  }
  return frame;
}

void MerchTab::buy(const std::string& line_id) {
  guarded([&] { show_and_refresh(buy_merch(ctx.gs, ctx.player, line_id)); });
}

}  // namespace mv
