/*
 * Creates buttons, labels, lines and cards and picks the cheapest way to style each. Where a look
 * matches a named kit style or a palette tone, only a dynamic property is set and the application
 * style sheet does the rest. Other looks get a sheet built for that widget. The factories return
 * parentless widgets, so the caller has to place them in a layout or under a parent. StatRow is
 * assembled from the label factory, while NavButton rewrites its own sheet whenever its state
 * changes.
 */
#include "app/widgets.h"

#include <QHBoxLayout>

namespace mv {

namespace {

// Chooses between property and sheet: a colour the palette can name becomes the `tone` property,
// and any other is appended to `own_sheet` as a declaration such as "background-color: #123456; ".
// An `own_sheet` left empty tells the caller that no sheet is needed.
void set_tone(QWidget* w, const QString& color, QString& own_sheet, const char* own_property) {
  const QString name = colors().name_of(color);
  if (!name.isEmpty()) {
    w->setProperty("tone", name);
  } else {
    // An invalid QVariant removes the dynamic property, so no tone rule competes with the own
    // colour.
    w->setProperty("tone", QVariant());
    own_sheet += QString("%1: %2; ").arg(own_property, safe_color(color));
  }
}

}  // namespace

QPushButton* make_btn(const QString& text, std::function<void()> callback, bool primary, int width,
                      const QString& color, const QString& padding) {
  auto* b = new QPushButton(text);
  // The comparison is on the exact text, so "6px  14px" with two spaces counts as unusual and gets
  // its own sheet.
  const bool standard_padding = padding == "6px 14px";
  // `primary` is tested first, so `color` has no effect on a primary button.
  if (primary) {
    if (standard_padding)
      b->setProperty("kit", "primary");
    else
      b->setStyleSheet(primary_btn_style(padding));
  } else if (!color.isEmpty()) {
    const QString c = safe_color(color);
    b->setStyleSheet(btn_style(c, builtin_palette().WHITE, colors().ORANGE, c, true, padding));
  } else if (standard_padding) {
    b->setProperty("kit", "btn");
  } else {
    // The standard button keeps the built-in colours, as the kit's rule for it does.
    const Palette& p = builtin_palette();
    b->setStyleSheet(btn_style(p.PANEL2, p.WHITE, p.PANEL, p.BORDER, false, padding));
  }
  // 0 leaves the width to the layout.
  if (width) b->setFixedWidth(width);
  // An empty std::function would throw when called, so it is not connected. The lambda drops the
  // `checked` argument of clicked, and the button owns the callback through the connection.
  if (callback) QObject::connect(b, &QPushButton::clicked, b, [cb = std::move(callback)] { cb(); });
  b->setCursor(Qt::PointingHandCursor);
  return b;
}

QLabel* make_label(const QString& text, const QString& color, int size, bool bold, bool wrap, Qt::TextFormat format) {
  auto* l = new QLabel;
  // The format is set before the text, so the text is not first taken for rich text by automatic
  // detection.
  l->setTextFormat(format);
  l->setText(text);
  set_label_look(l, color, sc(size), bold, true);
  l->setWordWrap(wrap);
  return l;
}

QFrame* make_sep(const QString& color, bool vertical) {
  auto* f = new QFrame;
  f->setProperty("kit", "sep");
  QString own;
  set_tone(f, color, own, "background-color");
  // `own` is empty for a palette colour, and the line then keeps the kit's look alone.
  if (!own.isEmpty()) f->setStyleSheet(own + "border: none;");
  if (vertical)
    f->setFixedWidth(1);
  else
    f->setFixedHeight(1);
  return f;
}

QFrame* make_card(const QString& border_color, const QString& bg) {
  auto* f = new QFrame;
  f->setProperty("kit", "card");
  // Case is ignored because "#2a2a3a" and "#2A2A3A" are the same colour. If either colour differs
  // from the default, the sheet states both.
  if (border_color.compare(colors().BORDER, Qt::CaseInsensitive) != 0 ||
      bg.compare(colors().PANEL, Qt::CaseInsensitive) != 0)
    f->setStyleSheet(card_style(safe_color(border_color), safe_color(bg)));
  return f;
}

// ---------------------------------------------------------------- StatRow

StatRow::StatRow(const QString& icon, const QString& label, const QString& value, const QString& val_color,
                 QWidget* parent)
    : QWidget(parent) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 2, 0, 2);
  row->setSpacing(8);
  row->addWidget(make_label(icon, colors().WHITE, 14, false, false));
  auto* name = make_label(label, colors().GRAY3, 13, false, true);
  // The fixed width lets values line up in rows stacked below each other when their icons are
  // equally wide.
  name->setFixedWidth(80);
  row->addWidget(name);
  row->addWidget(make_label(value, val_color, 13, true, true));
  row->addStretch();
}

// ---------------------------------------------------------------- NavButton

NavButton::NavButton(const QString& text, const QString& color, QWidget* parent)
    : QPushButton(text, parent), _color(color) {
  setCursor(Qt::PointingHandCursor);
  // Gives the button its first sheet; `_color` is already set by the initialiser list.
  set_active(false);
}

void NavButton::set_active(bool active) {
  _active = active;
  // The colour goes into the sheet text, so anything but a hex colour, the empty string included,
  // becomes ORANGE.
  const QString c = _color.isEmpty() ? colors().ORANGE : (is_hex_color(_color) ? _color : colors().ORANGE);
  const QString font = "padding: 10px 20px; font-size: 13px; font-weight: bold; font-family: \"Courier New\";";
  if (active) {
    setStyleSheet(QString("QPushButton { color: %1; background: %3; border: none; "
                          "border-bottom: 2px solid %1; %2 }")
                      .arg(c, font, colors().NAV_ACTIVE));
  } else {
    // The transparent 2 px underline keeps the place of the coloured one, so the text does not
    // shift on hover or activation.
    setStyleSheet(QString("QPushButton { color: %3; background: transparent; border: none; "
                          "border-bottom: 2px solid transparent; %2 }"
                          "QPushButton:hover { color: %1; border-bottom: 2px solid %1; }")
                      .arg(c, font, colors().GRAY2));
  }
}

}  // namespace mv
