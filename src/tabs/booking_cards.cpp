#include "tabs/booking_cards.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <utility>

#include "ui/palette.h"

namespace mv {

GigCard::GigCard(const QColor& edge, const QColor& ground, std::vector<Line> lines, QWidget* parent)
    : LineCard(edge, std::move(lines), parent), ground_(ground) {
  // The lines' height as the line card measures them, to set them in the middle of a
  // card that its buttons make taller.
  for (const Line& line : this->lines()) {
    int h = 0;
    for (const Part& part : line)
      if (part.kind != Part::Kind::Bar)
        h = std::max(h, QFontMetrics(kit_font(QStringLiteral("Courier New"), sc(part.px), part.bold)).height() +
                            (part.kind == Part::Kind::Tag ? 2 : 0));
    lines_height_ += h + (lines_height_ > 0 ? kLineGap : 0);
  }
}

int GigCard::add_named_button(const QString& name, const Button& button) {
  names_ << name;
  return add_button(button);
}

int GigCard::add_named_primary(const QString& name, const QString& text) {
  names_ << name;
  return add_primary_button(text);
}

int GigCard::button_index(const QString& name) const { return static_cast<int>(names_.indexOf(name)); }

void GigCard::paint_content(QPainter& p, const QRect& room) {
  // The card's own ground goes under the texts; the strip and the buttons stay as the
  // painted card draws them.
  if (ground_.isValid()) p.fillRect(QRect(kEdge, 0, width() - kEdge, height()), ground_);
  const int below = room.height() - lines_height_;
  LineCard::paint_content(p, below > 0 ? room.adjusted(0, below / 2, 0, -(below - below / 2)) : room);
}

}  // namespace mv
