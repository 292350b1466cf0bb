#pragma once
// The pieces the gear, software, clubs and random-events pages share: a table model
// over a page's rows (cells typed in place go straight into the row, so no refill can
// drop them), a combo-box delegate for choice cells, and the page base that holds the
// rows, deletes, opens the field edit dialog and saves.
#include <QAbstractTableModel>
#include <QMessageBox>
#include <QStyledItemDelegate>
#include <functional>
#include <vector>

#include "base/json_io.h"
#include "editor/editor_kit.h"
#include "systems/editor/editor_content.h"

class QLabel;
class QTableView;
class QTableWidget;
class QVBoxLayout;

namespace mv::editor {

// The rows of a page as a table: one row per entry, the columns' cell texts.
class RowsModel : public QAbstractTableModel {
 public:
  RowsModel(Json& rows, std::vector<EditorColumn> columns, QObject* parent);
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  // Refuses what the column does not take (a number cell: NaN, inf, text).
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;
  // After the rows changed outside the model.
  void refill();
  const std::vector<EditorColumn>& columns() const { return columns_; }
  // Called after a cell edit went into a row.
  std::function<void()> on_edit;

 private:
  Json& rows_;
  std::vector<EditorColumn> columns_;
};

// A combo box for a choice cell, instead of a widget per row.
class ChoiceDelegate : public QStyledItemDelegate {
 public:
  ChoiceDelegate(std::vector<std::string> options, QObject* parent);
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  void setEditorData(QWidget* editor, const QModelIndex& index) const override;
  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

 private:
  std::vector<std::string> options_;
};

// A message box owned by `owner`, its text shown as plain text.
void show_message(QWidget* owner, QMessageBox::Icon icon, const QString& title, const QString& text);

// A page that owns a list of rows shown in one custom table.
class RowsPage : public EditorPage {
 public:
  explicit RowsPage(EditorList list);
  bool has_unsaved_edits() const override { return dirty_; }

 protected:
  // The page's frame: margins, spacing, and the warning when its file was unreadable.
  QVBoxLayout* frame();
  // The custom table over the rows (object name "ed_custom_table").
  QTableView* make_table(std::vector<EditorColumn> columns, bool editable);
  // A read-only table of fixed cells (the built-in items), at most `max_height` px.
  QTableWidget* make_builtin_table(const std::vector<QString>& headers,
                                   const std::vector<std::vector<std::string>>& cells, int max_height,
                                   const std::vector<int>& stretch,
                                   const std::function<QString(size_t, size_t)>& colour = {});
  // Removes the rows that hold a selected cell; asks first when there are several.
  void delete_selected();
  // Opens the field edit dialog on a row; `after` finishes the row on OK.
  void edit_at(int row, const std::vector<FormField>& fields, const std::function<void(Json&)>& after = {});
  // Runs a save and shows what came of it; the rows stay whatever happens.
  void run_save(const std::function<EditorOutcome(Json&)>& save);
  void changed();
  virtual void refilled() {}
  // Reads the page's file again, dropping the page's rows and edits.
  void reload_rows();

  Json rows_;
  ReadMark mark_;                                    // the file as the page read it
  std::function<Json(const Json& file_rows)> pick_;  // the page's rows of the file (all when empty)
  bool dirty_ = false;
  bool unreadable_ = false;
  RowsModel* model_ = nullptr;
  QTableView* table_ = nullptr;
};

// What differs between the gear, software and random-events pages.
struct ItemPageSpec {
  QString file, intro, heading, hint;  // hint: under the heading, when not empty
  std::vector<QString> builtin_headers;
  std::vector<std::vector<std::string>> builtin_cells;
  int builtin_height = 160;
  std::vector<int> builtin_stretch;
  // The colour of a built-in cell (row, column); empty for the table's own.
  std::function<QString(size_t, size_t)> builtin_colour;
  std::vector<EditorColumn> columns;
  std::function<Json(const Json& rows)> new_row;
  std::function<std::vector<FormField>()> fields;
  std::function<EditorOutcome(Json&)> save;
  // The page's rows among the file's, when the file holds more (all when empty).
  std::function<Json(const Json& file_rows)> pick;
};

// The built-in items read-only above the player's own rows, with new, delete, save
// and the field edit dialog on a double-click.
class ItemPage : public RowsPage {
 public:
  ItemPage(EditorList list, ItemPageSpec spec);

 private:
  ItemPageSpec spec_;
};

// Header texts: translation keys, or fixed texts after a leading "=".
std::vector<QString> header_texts(std::initializer_list<const char*> keys);

}  // namespace mv::editor
