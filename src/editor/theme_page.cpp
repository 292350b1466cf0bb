// Placeholder until the colour theme page is built.
#include "editor/editor_pages.h"
#include "editor/placeholder_page.h"

namespace mv::editor {

EditorPage* theme_page() { return placeholder_page("ed_tab_theme"); }

}  // namespace mv::editor
