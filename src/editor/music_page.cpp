// Placeholder until the music catalog page is built.
#include "editor/editor_pages.h"
#include "editor/placeholder_page.h"

namespace mv::editor {

EditorPage* music_page(const Progress& progress) {
  if (progress) progress(100, {});
  return placeholder_page("ed_tab_music");
}

}  // namespace mv::editor
