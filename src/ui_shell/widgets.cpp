/*
 * Marks separators and cards with a "kit" property for the application style sheet and adds a
 * sheet of their own only where needed, while the tab button writes its whole sheet from the
 * current palette.
 */
#include "ui_shell/widgets.h"

namespace mv {

QFrame* make_sep(const QString& color, bool vertical) {
  auto* f = new QFrame;
  f->setProperty("kit", "sep");
  QString own;
  set_tone(f, color, own, "background-color");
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
  // Case is ignored, so "#2a2a3c" matches "#2A2A3C"; one differing colour is enough for an own
  // sheet, which then sets both.
  if (border_color.compare(colors().BORDER, Qt::CaseInsensitive) != 0 ||
      bg.compare(colors().PANEL, Qt::CaseInsensitive) != 0)
    f->setStyleSheet(card_style(safe_color(border_color), safe_color(bg)));
  return f;
}

// ---------------------------------------------------------------- NavButton

NavButton::NavButton(const QString& text, const QString& color, QWidget* parent)
    : QPushButton(text, parent), _color(color) {
  setCursor(Qt::PointingHandCursor);
  set_active(false);
}

// Colours are read here, so a button keeps its old ones after a palette change until this runs
// again.
void NavButton::set_active(bool active) {
  _active = active;
  const QString c = _color.isEmpty() ? colors().ORANGE : (is_hex_color(_color) ? _color : colors().ORANGE);
  const QString font = "padding: 10px 20px; font-size: 13px; font-weight: bold; font-family: \"Courier New\";";
  if (active) {
    setStyleSheet(QString("QPushButton { color: %1; background: %3; border: none; "
                          "border-bottom: 2px solid %1; %2 }")
                      .arg(c, font, colors().NAV_ACTIVE));
  } else {
    // The transparent 2 px border holds the underline's space, so the text doesn't shift on hover
    // or activation.
    setStyleSheet(QString("QPushButton { color: %3; background: transparent; border: none; "
                          "border-bottom: 2px solid transparent; %2 }"
                          "QPushButton:hover { color: %1; border-bottom: 2px solid %1; }")
                      .arg(c, font, colors().GRAY2));
  }
}

}  // namespace mv
