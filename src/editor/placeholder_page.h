#pragma once
// A page that only names itself: stands in for a page not built yet.
#include "editor/editor_kit.h"

namespace mv::editor {
EditorPage* placeholder_page(const char* label_key);
}
