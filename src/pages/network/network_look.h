#pragma once
// The network page's own look: a contact's card framed in its relationship's tone.
#include <QString>

namespace mv {

// The page's rules for the application style sheet (its row among the page builders gives them).
QString network_sheet();

}  // namespace mv
