#pragma once
// The booking page's cards: an open offer (club, journey, expiry and fee, with its
// accept and decline buttons) and an accepted gig (on a green ground with its journey,
// a red one without, with the set planner's and the one-click journey's buttons).
// Painted cards of lines, one widget a card: the page lists sixty offers late in a
// career, and a frame of labels and buttons per offer cost the switch most of a frame.
#include <QColor>
#include <QString>
#include <QStringList>
#include <vector>

#include "pages/common/line_card.h"

namespace mv {

class GigCard : public LineCard {
  Q_OBJECT
 public:
  // `ground`: the card's ground right of its strip; invalid for the usual PANEL.
  GigCard(const QColor& edge, const QColor& ground, std::vector<Line> lines, QWidget* parent = nullptr);

  // Adds a button known by `name` (the first stands at the right end, each further one
  // left of it); returns its index.
  int add_named_button(const QString& name, const Button& button);
  // The same in the kit's Primary look.
  int add_named_primary(const QString& name, const QString& text);
  // The index of the button of that name; -1 when the card has none.
  int button_index(const QString& name) const;

 protected:
  void paint_content(QPainter& p, const QRect& room) override;

 private:
  QColor ground_;
  QStringList names_;
};

}  // namespace mv
