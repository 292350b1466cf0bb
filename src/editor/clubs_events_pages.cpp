// Placeholder until the clubs and random events page is built.
#include "editor/editor_pages.h"
#include "editor/placeholder_page.h"

namespace mv::editor {

EditorPage* clubs_page() { return placeholder_page("ed_tab_clubs"); }

EditorPage* events_page() { return placeholder_page("ed_tab_events"); }

}  // namespace mv::editor
