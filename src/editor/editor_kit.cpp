/*
 * Doubles every ampersand, which Qt then draws as a single one.
 */
#include "editor/editor_kit.h"

namespace mv::editor {

QString as_written(QString text) { return text.replace("&", "&&"); }

}  // namespace mv::editor
