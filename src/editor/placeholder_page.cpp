/*
 * Builds a page whose only content is one gray label with the text of the given key.
 */
#include "editor/placeholder_page.h"

#include <QLabel>
#include <QVBoxLayout>

#include "ui/qstr.h"

namespace mv::editor {

EditorPage* placeholder_page(const char* label_key) {
  auto* page = new EditorPage;
  auto* lay = new QVBoxLayout(page);
  lay->addWidget(lbl(tq(label_key), ed_palette().GRAY3, 14));
  return page;
}

}  // namespace mv::editor
