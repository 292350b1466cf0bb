#include "ui/refused_button.h"

#include <QPushButton>
#include <QStyle>

#include "ui/palette.h"

namespace mv::kit {

void set_refused(QPushButton* b, const QString& refusal) {
  const bool refused = !refusal.isEmpty();
  if (is_refused(b) == refused && b->toolTip() == refusal) return;
  b->setProperty("refused", refused);
  b->setToolTip(refusal);
  b->setCursor(refused ? Qt::ArrowCursor : Qt::PointingHandCursor);
  // A property rule is matched when the button is polished: once shown, look again.
  if (b->testAttribute(Qt::WA_WState_Polished)) {
    b->style()->unpolish(b);
    b->style()->polish(b);
  }
}

bool is_refused(const QPushButton* b) { return b->property("refused").toBool(); }

QString refused_button_rules() {
  const Palette& c = colors();
  // After the kinds' rules, so it wins over their hover look.
  return QString(
             "QPushButton[refused=\"true\"], QPushButton[refused=\"true\"]:hover, "
             "QPushButton[refused=\"true\"]:pressed { background-color: %1; color: %2; border-color: %2; }\n")
      .arg(c.PANEL, c.GRAY);
}

}  // namespace mv::kit
