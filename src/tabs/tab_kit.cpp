/*
 * Makes the plain widgets that pages are put together from. The value labels turn their argument
 * into text and end in the QString overload, while both buttons come from one helper that tags
 * them with a "kit" property a style sheet can match. Labels and buttons are returned without a
 * parent, so the caller has to place them in a layout or delete them.
 */
#include "tabs/tab_kit.h"

#include <QVBoxLayout>

#include "app/qstr.h"
#include "app/widgets.h"
#include "base/text.h"

namespace mv {

BgWidget* _stub_tab(const QString& title, const QString& color, const QString& hint) {
  auto* page = new BgWidget;
  fill_stub_page(page, title, color, hint);
  return page;
}

void fill_stub_page(BgWidget* page, const QString& title, const QString& color, const QString& hint) {
  page->setProperty("kit", "stub");
  auto* lay = new QVBoxLayout(page);
  lay->setContentsMargins(16, 16, 16, 16);
  lay->setSpacing(8);
  auto* head = make_label("── " + title + " ──", color, 15, true, true);
  head->setObjectName("stub_title");
  lay->addWidget(head);
  lay->addWidget(make_sep(color));
  if (!hint.isEmpty()) {
    auto* h = make_label(hint, colors().GRAY3, 13, false, true);
    h->setObjectName("stub_hint");
    lay->addWidget(h);
  }
  // The stretch takes the remaining height and keeps the heading and hint at the top.
  lay->addStretch();
}

QLabel* section_label(const QString& text, const QString& color) {
  auto* l = new QLabel;
  // Without this QLabel guesses the format, and a text such as "<b>x</b>" would lose its tags and
  // turn bold.
  l->setTextFormat(Qt::PlainText);
  l->setText(text);
  set_label_look(l, color, 13, false, false);
  return l;
}

QLabel* value_label(const QString& value, const QString& color, bool bold) {
  auto* l = new QLabel;
  l->setTextFormat(Qt::PlainText);
  l->setText(value);
  set_label_look(l, color, 13, bold, false);
  return l;
}

QLabel* value_label(const std::string& value, const QString& color, bool bold) {
  return value_label(qs(value), color, bold);
}
// A string literal converts equally well to QString and std::string, so without this overload such
// a call would be ambiguous.
QLabel* value_label(const char* value, const QString& color, bool bold) { return value_label(qs(value), color, bold); }
QLabel* value_label(long long value, const QString& color, bool bold) {
  return value_label(QString::number(value), color, bold);
}
QLabel* value_label(double value, const QString& color, bool bold) {
  return value_label(qs(float_repr(value)), color, bold);
}

namespace {
QPushButton* kit_button(const QString& text, const char* kit, std::function<void()> callback) {
  auto* b = new QPushButton(text);
  b->setProperty("kit", kit);
  b->setCursor(Qt::PointingHandCursor);
  // Calling an empty std::function throws, so a button without a callback gets no connection. With
  // `b` as the context, the connection ends with the button.
  if (callback) QObject::connect(b, &QPushButton::clicked, b, [cb = std::move(callback)] { cb(); });
  return b;
}
}  // namespace

QPushButton* orange_btn(const QString& text, std::function<void()> callback, const QString& padding) {
  QPushButton* b = kit_button(text, "orange", std::move(callback));
  // The comparison is textual: "6px 14px 6px 14px" means the same inset but still takes the
  // branch.
  if (padding != "6px 14px") {
    // An unusual inset needs the whole look in the button's own sheet.
    const Palette& c = colors();
    b->setStyleSheet(QString("QPushButton { background-color: %1; color: %2; font-weight: bold; border: 1px solid %3;"
                             " border-radius: 3px; padding: %4; }"
                             "QPushButton:hover { background-color: %3; }"
                             "QPushButton:disabled { background-color: %5; color: %6; border-color: %6; }")
                         .arg(c.ORANGE2, c.WHITE, c.ORANGE, padding, c.PANEL, c.GRAY));
  }
  return b;
}

QPushButton* dark_btn(const QString& text, std::function<void()> callback) {
  return kit_button(text, "dark", std::move(callback));
}

}  // namespace mv
