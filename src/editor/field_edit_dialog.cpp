// Placeholder until the field edit dialog is built.
#include "editor/field_edit_dialog.h"

namespace mv::editor {

bool edit_row(QWidget* parent, Json& row, const std::vector<EditField>& fields, const QString& title) {
  (void)parent, (void)row, (void)fields, (void)title;
  return false;
}

std::optional<std::vector<std::string>> pick_styles(QWidget* parent, const std::vector<std::string>& current,
                                                    const std::vector<std::string>& all) {
  (void)parent, (void)current, (void)all;
  return std::nullopt;
}

}  // namespace mv::editor
