#include "dialogs/new_week_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

#include "data/player.h"
#include "dialogs/dialog_kit.h"
#include "dialogs/week_look.h"
#include "dialogs/week_rows.h"
#include "systems/gigs/booking_actions.h"
#include "systems/gigs/booking_offers.h"
#include "ui/qstr.h"
#include "ui_shell/startup.h"
#include "ui_shell/styles.h"
#include "ui_shell/widgets.h"

namespace mv {

namespace {

// The row of an offer's card that says why it cannot be taken.
constexpr int kReasonRow = 2;

// An offer's card: its venue, its line and, while it cannot be taken, why (no slot
// left, out of reach), painted as one widget beside the toggle.
QWidget* offer_card(Player& player, const NewWeekOfferCard& offer, QPushButton*& toggle, WeekRows*& texts) {
  const Palette& c = colors();
  auto* card = new QFrame;
  card->setObjectName("nw_card");
  // A card keeps the height of its texts: a long list scrolls instead of squeezing it.
  card->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  auto* h = new QHBoxLayout(card);
  h->setContentsMargins(12, 8, 12, 8);
  h->setSpacing(8);
  texts = new WeekRows(2);
  texts->setObjectName("nw_texts");
  h->addWidget(texts, 1);
  texts->add_text(WeekRows::cell(qs(offer.venue), c.WHITE, 13, true).named("nw_venue"));
  texts->add_text(WeekRows::cell(qs(offer.line), c.GRAY2, 11).named("nw_sub"));
  texts->add_text(WeekRows::cell(QString(), c.RED, 11).wrapping().named("nw_reason"));

  toggle = kit::button(kit::ButtonKind::Plain, tq("week_accept_btn"));
  toggle->setObjectName("nw_accept");
  toggle->setCheckable(true);
  toggle->setAutoDefault(false);  // Return goes on to the week, it takes no offer
  // As wide as its longer text in the scaled font ("ANGENOMMEN" is cut in a fixed box).
  toggle->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  toggle->setMinimumSize(sc(110), sc(32));
  h->addWidget(toggle, 0, Qt::AlignVCenter);
  // Shown to the player now.
  set_offer_seen(player, offer.index);
  return card;
}

// The dialog's rules: the header, the offer cards and their toggles, the footer strip
// and its button (one sheet for the dialog rather than one per widget).
QString new_week_rules() {
  const Palette& c = colors();
  return QString(
             "QLabel#nw_header { background: %1; color: %2; padding: 10px; %3 }"
             "QWidget#nw_list_inner, QScrollArea#nw_list > QWidget#qt_scrollarea_viewport { background: transparent; }"
             "QFrame#nw_card { background: %4; border: 1px solid %5; border-radius: 4px; }"
             "QPushButton#nw_accept { background: %6; color: %7; border: 1px solid %7; border-radius: 3px; padding: 0 "
             "8px; "
             "font-size: %8px; font-weight: bold; }"
             "QPushButton#nw_accept:hover, QPushButton#nw_accept:checked { background: %7; color: %2; }"
             "QPushButton#nw_accept:disabled { background: %4; color: %12; border-color: %12; }"
             "QFrame#nw_footer { background: %2; border-top: 1px solid %5; }"
             "QPushButton#nw_go { background: %1; color: %2; font-size: %9px; font-weight: bold; "
             "border: none; border-radius: 4px; font-family: \"%10\"; }"
             "QPushButton#nw_go:hover { background: %11; }")
      .arg(c.CYAN, c.BG2, header_font_css(sc(14)), c.PANEL, c.BORDER, c.ACCEPT_BG, c.GREEN)
      .arg(sc(12))
      .arg(sc(14))
      .arg(font_family(), c.ORANGE, c.GRAY2);
}

}  // namespace

NewWeekDialog::NewWeekDialog(Player& player, const NewWeekContent& content, QWidget* parent) : QDialog(parent) {
  const Palette& c = colors();
  setWindowTitle(qs(content.title));
  setWindowModality(Qt::ApplicationModal);
  style_dialog(this, "new_week", c.BG2, c.WHITE, new_week_rules());

  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);
  auto* header = new QLabel(qs(content.header));
  header->setObjectName("nw_header");
  header->setAlignment(Qt::AlignCenter);
  outer->addWidget(header);

  // The offers scroll between the header and the footer: a career late in its years
  // brings fifty of them, and a card keeps its height however many there are. Placed
  // in the dialog before it is filled, so its cards take their style once.
  list = new QScrollArea;
  list->setObjectName("nw_list");
  list->setWidgetResizable(true);
  list->setFrameShape(QFrame::NoFrame);
  list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* list_inner = new QWidget;
  list_inner->setObjectName("nw_list_inner");
  list->setWidget(list_inner);
  outer->addWidget(list, 1);
  auto* body = new QVBoxLayout(list_inner);
  body->setContentsMargins(20, 12, 20, 12);
  body->setSpacing(8);
  if (!content.offers.empty()) {
    body->addWidget(kit::text(tq("week_new_gigs"), kit::TextStyle::Label, Tone::Yellow));
    body->addWidget(kit::separator(Tone::Yellow));
    const int current_week = content.current_week;
    for (const NewWeekOfferCard& offer : content.offers) {
      const size_t index = offer.index;
      QPushButton* toggle = nullptr;
      WeekRows* texts = nullptr;
      body->addWidget(offer_card(player, offer, toggle, texts));
      accept_btns.push_back(toggle);
      texts_.push_back(texts);
      indices_.push_back(index);
      connect(toggle, &QPushButton::toggled, this, [this, &player, index, toggle, current_week](bool on) {
        const ActionResult r = take_offer_at(player, index, on, current_week);
        if (!r.ok) {
          // Refused: the toggle goes back to what the offer is.
          const QSignalBlocker block(toggle);
          toggle->setChecked(new_week_toggle(player, index, current_week).accepted);
        }
        refresh_toggles(player, current_week);
      });
    }
    refresh_toggles(player, current_week);
  }
  if (content.burnout_hint) {
    auto* head = kit::text(tq("week_hints_header"), kit::TextStyle::Label, Tone::Gray2);
    head->setContentsMargins(0, 8, 0, 0);
    body->addWidget(head);
    body->addWidget(kit::separator());
    auto* hint = kit::text(qs(*content.burnout_hint), kit::TextStyle::Body, Tone::Red, kit::Wrap::Yes);
    hint->setObjectName("nw_hint");
    body->addWidget(hint);
  }
  body->addStretch();

  auto* strip = new QFrame;
  strip->setObjectName("nw_footer");
  outer->addWidget(strip);
  auto* fh = new QHBoxLayout(strip);
  fh->setContentsMargins(16, 8, 16, 10);
  fh->addStretch();
  go_btn = kit::button(kit::ButtonKind::Plain, tq("week_lets_go"));
  go_btn->setObjectName("nw_go");
  go_btn->setMinimumSize(sc(180), sc(38));
  go_btn->setDefault(true);
  connect(go_btn, &QPushButton::clicked, this, &QDialog::accept);
  fh->addWidget(go_btn);
  fit_height(header, list_inner, strip, parent);
}

void NewWeekDialog::fit_height(QWidget* header, QWidget* list_inner, QWidget* footer, QWidget* anchor) {
  // As tall as the header, every card and the footer, up to most of the screen.
  const QRect area = screen_available_area(anchor);
  const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list);
  const int width = std::min(sc(560), area.width());
  setFixedWidth(width);
  ensurePolished();
  list_inner->ensurePolished();
  QLayout* lay = list_inner->layout();
  lay->activate();
  const int content = lay->hasHeightForWidth() ? lay->totalHeightForWidth(width - bar) : lay->totalSizeHint().height();
  const int chrome = header->sizeHint().height() + footer->sizeHint().height();
  const int room = std::max(sc(200), area.height() * 9 / 10);
  setFixedHeight(std::clamp(chrome + content, sc(200), room));
}

void NewWeekDialog::refresh_toggles(const Player& player, int current_week) {
  // The same rule as the booking page: free slots, the booking lock, a reachable city.
  for (size_t i = 0; i < accept_btns.size(); ++i) {
    QPushButton* toggle = accept_btns[i];
    const NewWeekToggle shown = new_week_toggle(player, indices_[i], current_week);
    toggle->setText(qs(shown.label));
    toggle->setEnabled(shown.enabled);
    const QString reason = shown.enabled ? QString() : qs(shown.reason);
    toggle->setToolTip(reason);
    texts_[i]->set_text(kReasonRow, 0, reason);
  }
}

}  // namespace mv
