#pragma once
// A push button whose action is refused now. A disabled button swallows the click and
// leaves the player with a tooltip only; a refused one looks like a disabled one (GRAY
// on PANEL, under the mouse too) and shows the refusal as its tooltip, but still takes
// the click, so the action runs and its refusal lands in the footer.
#include <QString>

class QPushButton;

namespace mv::kit {

// Marks `button` refused with `refusal` as its tooltip; an empty refusal offers it
// again (pointing hand, no tooltip).
void set_refused(QPushButton* button, const QString& refusal);
bool is_refused(const QPushButton* button);

// The style rule of refused buttons, part of the kit's rules.
QString refused_button_rules();

}  // namespace mv::kit
