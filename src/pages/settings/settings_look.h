#pragma once
// The settings page's own look: the volume slider, the mute and library-music buttons in
// their states, the language box and the catalog's frame.
#include <QString>

namespace mv {

// The page's rules for the application style sheet (its row among the page builders gives them).
QString settings_sheet();

}  // namespace mv
