// Placeholder until the styles page is built.
#include "editor/editor_pages.h"
#include "editor/placeholder_page.h"

namespace mv::editor {

EditorPage* styles_page() { return placeholder_page("ed_tab_styles"); }

}  // namespace mv::editor
