#pragma once
// The week plan's own look: its note boxes and its sliders in their activity's tone.
#include <QString>

namespace mv {

// The page's rules for the application style sheet (its row among the page builders gives them).
QString plan_sheet();

}  // namespace mv
