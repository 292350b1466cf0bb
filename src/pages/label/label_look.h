#pragma once
// The label page's own look: the four section buttons (the open one on a deep blue
// ground), the content frame, the offer cards framed in their label tier's colour and
// the own label's inner tabs.
#include <QString>

namespace mv {

struct LabelShades {
  QString SECTION_OPEN_BG;   // the open section's button and the buttons' hover
  QString CAMPAIGN_RUNNING;  // the frame of a running campaign's card
};
// Fixed shades: they keep their values under every theme.
const LabelShades& label_shades();

// The page's rules for the application style sheet (its row among the page builders gives them).
QString label_sheet();

}  // namespace mv
