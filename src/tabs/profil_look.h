#pragma once
// The profile page's own look: the player's card framed, and its line drawn, in the
// colour of the career stage the player has reached.
#include <QString>

namespace mv {

// The page's rules for the application style sheet (its registry row gives them).
QString profil_sheet();

}  // namespace mv
