// Placeholder until the studio pictures and venue videos page is built.
#include "editor/editor_pages.h"
#include "editor/placeholder_page.h"

namespace mv::editor {

EditorPage* assets_page() { return placeholder_page("ed_tab_assets"); }

}  // namespace mv::editor
