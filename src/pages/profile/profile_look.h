#pragma once
// The profile page's own look: the player's card framed, and its line drawn, in the
// colour of the career stage the player has reached.
#include <QString>

namespace mv {

// The page's rules for the application style sheet (its row among the page builders gives them).
QString profile_sheet();

}  // namespace mv
