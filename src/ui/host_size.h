#pragma once
// The size a page is laid out in before it is shown.
class QWidget;

namespace mv::kit {

// Gives a page placed in its host (the window's page stack), not yet shown, the host's
// size, so it is laid out once at the size it is shown in. page_frame() does this; a
// page that lays out its own frame calls it first.
void take_host_size(QWidget* page);

}  // namespace mv::kit
