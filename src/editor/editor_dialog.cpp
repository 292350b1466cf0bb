// Placeholder until the editor dialog is built.
#include "editor/editor_pages.h"

namespace mv::editor {

void open_ingame_editor(QWidget* parent) { (void)parent; }

}  // namespace mv::editor
