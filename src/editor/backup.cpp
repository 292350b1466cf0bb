// Placeholder until the backup page is built.
#include "editor/editor_pages.h"
#include "editor/placeholder_page.h"

namespace mv::editor {

void export_backup(QWidget* dialog) { (void)dialog; }

void import_backup(QWidget* dialog, PageStackHandle& pages) {
  (void)dialog;
  (void)pages;
}

}  // namespace mv::editor
