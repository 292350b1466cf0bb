#include "pages/booking/booking_cards.h"

#include <QPainter>
#include <utility>

namespace mv {

GigCard::GigCard(const QColor& edge, const QColor& ground, std::vector<Line> lines, QWidget* parent)
    : LineCard(edge, std::move(lines), parent), ground_(ground) {}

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
  // The line card sets the lines in the middle of a card its buttons make taller.
  LineCard::paint_content(p, room);
}

}  // namespace mv
