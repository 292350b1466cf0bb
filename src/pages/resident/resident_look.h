#pragma once
// The residency page's own look: the heading row over the clubs and the bar widths of
// a club's sound.
#include <QString>

namespace mv {

// The length of a club card's tempo and energy bars, before the scale.
inline constexpr int RESIDENT_BAR_WIDTH = 120;
// The room of the labels in front of them, before the scale.
inline constexpr int RESIDENT_LABEL_WIDTH = 64;

// The page's rules for the application style sheet (its row among the page builders gives them).
QString resident_sheet();

}  // namespace mv
