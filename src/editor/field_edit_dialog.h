#pragma once
// The field edit dialog (one row of a user-content list, written back only on OK)
// and the style picker (a grid of toggle buttons).
#include <QString>
#include <optional>
#include <string>
#include <vector>

#include "base/json_io.h"

class QWidget;

namespace mv::editor {

// One field of the dialog: the row's key, the caption shown, the kind ("lang",
// "float", "int", "sint", "select", "multiselect", "str") and, for "select" and
// "multiselect", the options.
struct EditField {
  std::string key;
  QString caption;
  std::string kind = "str";
  std::vector<std::string> options;
  // Numeric kinds: the input's range and decimals, and the value a missing or
  // unreadable entry starts from. Unset, the kind's own: "float" 0..999999 with two
  // decimals, "int" 0..99999, "sint" -99999..99999, starting at 0.
  std::optional<double> min, max;
  std::optional<int> decimals;
  std::optional<double> fallback;
};

// Runs the dialog over `row`; true when confirmed with OK (the row was changed),
// false otherwise (the row is unchanged).
bool edit_row(QWidget* parent, Json& row, const std::vector<EditField>& fields, const QString& title = {});

// Runs the style picker; the chosen styles when the user pressed done, nothing when
// cancelled or closed. Chosen styles no longer among `all` stay chosen.
std::optional<std::vector<std::string>> pick_styles(QWidget* parent, const std::vector<std::string>& current,
                                                    const std::vector<std::string>& all);

}  // namespace mv::editor
