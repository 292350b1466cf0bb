// Placeholder until the gear and software page is built.
#include "editor/editor_pages.h"
#include "editor/placeholder_page.h"

namespace mv::editor {

EditorPage* equipment_page(const std::string& category) {
  return placeholder_page(category == "dj" ? "ed_tab_dj" : "ed_tab_prod");
}

EditorPage* software_page() { return placeholder_page("ed_tab_sw"); }

}  // namespace mv::editor
