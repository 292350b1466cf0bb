#pragma once
// The window's building blocks beside the page kit: separator lines and cards in a
// colour of their own, and a tab-style button. They stand on the page kit (ui/kit.h,
// included with its scroll list, painted rows and marquee label), whose named text
// styles and button kinds the pages and the dialogs build with.
//
// Looks come from the application style sheet (object properties such as
// kit="label", tone="ORANGE", px="15"); a widget gets a sheet of its own only for
// what those rules cannot express (a colour outside the palette, an unusual size).
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <functional>

#include "ui/kit.h"
#include "ui/marquee.h"
#include "ui/painted_rows.h"
#include "ui/scroll_widget.h"
#include "ui_shell/styles.h"

namespace mv {

// ---- factories (each returns a new widget without a parent)

// A 1 px line in the colour, horizontal or vertical.
QFrame* make_sep(const QString& color = colors().BORDER, bool vertical = false);
// A framed card (card_style).
QFrame* make_card(const QString& border_color = colors().BORDER, const QString& bg = colors().PANEL);

// ---- classes

// A tab-style button with an underline in its colour when active.
class NavButton : public QPushButton {
  Q_OBJECT
 public:
  NavButton(const QString& text, const QString& color, QWidget* parent = nullptr);
  void set_active(bool active);
  bool is_active() const { return _active; }

  QString _color;
  bool _active = false;
};

}  // namespace mv
