#pragma once
// The window's and the dialogs' building blocks: buttons and labels by colour and size,
// separator lines, cards, a statistic row and a tab-style button. They stand on the
// page kit (ui/kit.h, included with its scroll list, painted rows and marquee label),
// whose named styles and kinds the pages use instead.
//
// Looks come from the application style sheet (object properties such as
// kit="label", tone="ORANGE", px="15"); a widget gets a sheet of its own only for
// what those rules cannot express (a colour outside the palette, an unusual size).
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <functional>

#include "app/styles.h"
#include "ui/kit.h"
#include "ui/marquee.h"
#include "ui/painted_rows.h"
#include "ui/scroll_widget.h"

namespace mv {

// ---- factories (each returns a new widget without a parent)

// A push button: the primary look, else `color` as background and border (hover ORANGE,
// bold), else the standard look; `width` > 0 fixes the width in pixels (not scaled).
QPushButton* make_btn(const QString& text, std::function<void()> callback = {}, bool primary = false, int width = 0,
                      const QString& color = QString(), const QString& padding = "6px 14px");
// A label in "Courier New" at sc(size) px on a transparent background. Shown as plain
// text unless `format` says otherwise.
QLabel* make_label(const QString& text, const QString& color = colors().WHITE, int size = 13, bool bold = false,
                   bool wrap = true, Qt::TextFormat format = Qt::PlainText);
// A 1 px line in the colour, horizontal or vertical.
QFrame* make_sep(const QString& color = colors().BORDER, bool vertical = false);
// A framed card (card_style).
QFrame* make_card(const QString& border_color = colors().BORDER, const QString& bg = colors().PANEL);

// ---- classes

// Icon, label and value in one row.
class StatRow : public QWidget {
  Q_OBJECT
 public:
  StatRow(const QString& icon, const QString& label, const QString& value, const QString& val_color = colors().WHITE,
          QWidget* parent = nullptr);
};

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
