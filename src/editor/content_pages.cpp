/*
 * Shows a JSON array of rows as an editable table and carries it through editing, deleting,
 * reloading and saving. The model works by reference on the array the page owns, so a cell typed
 * in place lands there directly, while the dialog, the delete step and the new button change the
 * array first and then reset the model. Both routes end in changed(), which marks the page dirty
 * and calls the refilled() hook; a save or reload clears the mark and calls the hook itself.
 * make_table() has to run before any of these, because it creates the model they refill.
 */
#include "editor/content_pages.h"

#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <set>

#include "editor/editor_prompts.h"
#include "editor/field_edit_dialog.h"
#include "ui/qstr.h"

namespace mv::editor {

// ---------------------------------------------------------------- RowsModel

RowsModel::RowsModel(Json& rows, std::vector<EditorColumn> columns, QObject* parent)
    : QAbstractTableModel(parent), rows_(rows), columns_(std::move(columns)) {}

int RowsModel::rowCount(const QModelIndex& parent) const {
  // A valid parent means a child of a cell, and a flat table has none. Rows that are not a JSON
  // array count as an empty table, so the bounds checks below reject any index into them.
  return parent.isValid() || !rows_.is_array() ? 0 : static_cast<int>(rows_.size());
}

int RowsModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

QVariant RowsModel::data(const QModelIndex& index, int role) const {
  // An index can outlive the row it was made for when the array shrinks, so it is checked against
  // the current size before the array is read.
  if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount()) return {};
  if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
  // Display and edit roles share one text, so an in-place editor starts from exactly what the cell
  // shows.
  return qs(cell_text(rows_[static_cast<size_t>(index.row())], columns_[static_cast<size_t>(index.column())]));
}

QVariant RowsModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole) return {};
  // Rows are numbered from 1 for the reader: section 0 shows 1.
  if (orientation == Qt::Vertical) return section + 1;
  if (section < 0 || section >= columnCount()) return {};
  return qs(columns_[static_cast<size_t>(section)].header);
}

Qt::ItemFlags RowsModel::flags(const QModelIndex& index) const {
  Qt::ItemFlags f = QAbstractTableModel::flags(index);
  // A column is editable only if its kind is not ReadOnly and it has a key; a column without a key
  // names no field to write to.
  if (index.isValid() && index.column() < columnCount() &&
      columns_[static_cast<size_t>(index.column())].kind != CellKind::ReadOnly && !columns_[index.column()].key.empty())
    f |= Qt::ItemIsEditable;
  return f;
}

bool RowsModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (role != Qt::EditRole || !index.isValid() || index.row() >= rowCount() || index.column() >= columnCount())
    return false;
  Json& row = rows_[static_cast<size_t>(index.row())];
  // A refused value ends here: no signal goes out, on_edit is not called, and so the page does not
  // become dirty.
  if (!set_cell(row, columns_[static_cast<size_t>(index.column())], ss(value.toString()))) return false;
  // A cell may feed a computed one (the effect summary): the whole row changes.
  emit dataChanged(this->index(index.row(), 0), this->index(index.row(), columnCount() - 1));
  if (on_edit) on_edit();
  return true;
}

// A full reset makes the views read all rows again and drops their selection and current cell. It
// is for changes made to the array directly; setData() announces its own.
void RowsModel::refill() {
  beginResetModel();
  endResetModel();
}

// ---------------------------------------------------------------- ChoiceDelegate

ChoiceDelegate::ChoiceDelegate(std::vector<std::string> options, QObject* parent)
    : QStyledItemDelegate(parent), options_(std::move(options)) {}

QWidget* ChoiceDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const {
  auto* box = dark_combo(new QComboBox(parent));
  for (const auto& o : options_) box->addItem(qs(o));
  return box;
}

void ChoiceDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
  auto* box = static_cast<QComboBox*>(editor);
  const int i = box->findText(index.data(Qt::EditRole).toString());
  // findText() gives -1 for a text that is not among the options; max() turns that into 0, so the
  // box then stands on the first option.
  box->setCurrentIndex(std::max(i, 0));
}

void ChoiceDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
  // Going through the model rather than the row keeps its checks, its change signal and the
  // on_edit call for choice cells too.
  model->setData(index, static_cast<QComboBox*>(editor)->currentText(), Qt::EditRole);
}

// ---------------------------------------------------------------- RowsPage

void show_message(QWidget* owner, QMessageBox::Icon icon, const QString& title, const QString& text) {
  // The text may hold ids and names the player typed: tell shows it as plain text.
  tell(owner, icon, title, text);
}

// Only takes over the list; model_ and table_ stay null until make_table() is called.
RowsPage::RowsPage(EditorList list)
    : rows_(std::move(list.rows)), mark_(std::move(list.mark)), unreadable_(list.unreadable) {}

QVBoxLayout* RowsPage::frame() {
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(16, 12, 16, 12);
  lay->setSpacing(8);
  return lay;
}

QTableView* RowsPage::make_table(std::vector<EditorColumn> columns, bool editable) {
  // Stretch columns and choice options are noted now, because the columns are moved into the model
  // before the view exists to receive them.
  std::vector<int> stretch;
  std::vector<std::pair<int, std::vector<std::string>>> choices;
  for (size_t i = 0; i < columns.size(); ++i) {
    if (columns[i].stretch) stretch.push_back(static_cast<int>(i));
    if (columns[i].kind == CellKind::Choice) choices.emplace_back(static_cast<int>(i), columns[i].options);
  }
  // The model keeps a reference to rows_, so the page must replace the contents of that member and
  // never the object itself.
  model_ = new RowsModel(rows_, std::move(columns), this);
  model_->on_edit = [this] { changed(); };
  table_ = new QTableView;
  table_->setObjectName("ed_custom_table");
  table_->setModel(model_);
  table_->setAlternatingRowColors(true);
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  // Double-click is left out of the triggers, which leaves it free for a page to open the edit
  // dialog with.
  table_->setEditTriggers(editable ? QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed |
                                         QAbstractItemView::SelectedClicked
                                   : QAbstractItemView::NoEditTriggers);
  // A view does not own its column delegates, so the table is made their parent to have them
  // deleted with it.
  for (const auto& [col, options] : choices) table_->setItemDelegateForColumn(col, new ChoiceDelegate(options, table_));
  table_->verticalHeader()->setVisible(false);
  // Fixed widths: sizing every column to its contents measures each of the rows.
  auto* head = table_->horizontalHeader();
  head->setSectionResizeMode(QHeaderView::Interactive);
  head->setDefaultSectionSize(120);
  // The call without a column sets the mode of all sections, so the stretch columns must come
  // after it, and after setModel(), which creates the sections.
  for (int c : stretch) head->setSectionResizeMode(c, QHeaderView::Stretch);
  return table_;
}

QTableWidget* RowsPage::make_builtin_table(const std::vector<QString>& headers,
                                           const std::vector<std::vector<std::string>>& cells, int max_height,
                                           const std::vector<int>& stretch,
                                           const std::function<QString(size_t, size_t)>& colour) {
  auto* table = new QTableWidget(static_cast<int>(cells.size()), static_cast<int>(headers.size()));
  table->setObjectName("ed_builtin_table");
  QStringList labels;
  for (const auto& h : headers) labels << h;
  table->setHorizontalHeaderLabels(labels);
  // Cells beyond the last header are dropped, and a row shorter than the headers leaves its
  // remaining cells without an item.
  for (size_t r = 0; r < cells.size(); ++r)
    for (size_t c = 0; c < cells[r].size() && c < headers.size(); ++c) {
      auto* item = new QTableWidgetItem(qs(cells[r][c]));
      // Both an absent colour function and an empty answer from it leave the cell in the table's
      // own text colour.
      if (colour)
        if (const QString shade = colour(r, c); !shade.isEmpty()) item->setForeground(QColor(shade));
      table->setItem(static_cast<int>(r), static_cast<int>(c), item);
    }
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table->setAlternatingRowColors(true);
  table->verticalHeader()->setVisible(false);
  table->setMaximumHeight(max_height);
  auto* head = table->horizontalHeader();
  head->setSectionResizeMode(QHeaderView::ResizeToContents);
  for (int c : stretch) head->setSectionResizeMode(c, QHeaderView::Stretch);
  return table;
}

// The flag is set before the hook runs, so an override of refilled() already sees the page as
// dirty.
void RowsPage::changed() {
  dirty_ = true;
  refilled();
}

void RowsPage::delete_selected() {
  if (!table_) return;
  // The selection lists cells, not rows: one selected row of five columns gives five indexes. The
  // set reduces them to one entry and keeps the rows sorted.
  std::set<int> chosen;
  for (const QModelIndex& i : table_->selectionModel()->selectedIndexes()) chosen.insert(i.row());
  if (chosen.empty()) return;
  if (chosen.size() > 1) {
    if (!ask_yes_no(this, tq("ed_del_confirm_title"),
                    tq("ed_del_confirm", {{"n", static_cast<int64_t>(chosen.size())}})))
      return;
  }
  // Erases from the highest row down, since each erase shifts the rows after it. With rows 2 and 5
  // chosen, 5 goes first and 2 still means the same row; the other way round, old row 5 would have
  // moved to 4.
  for (auto it = chosen.rbegin(); it != chosen.rend(); ++it)
    if (*it >= 0 && static_cast<size_t>(*it) < rows_.size()) rows_.erase(static_cast<size_t>(*it));
  table_->clearSelection();
  model_->refill();
  changed();
}

// A row outside the array is ignored. When the dialog returns false the page is left as it was,
// with no refill and no dirty mark; otherwise `after` sees the row with the new values already in
// it, before the table shows them.
void RowsPage::edit_at(int row, const std::vector<FormField>& fields, const std::function<void(Json&)>& after) {
  if (row < 0 || static_cast<size_t>(row) >= rows_.size()) return;
  std::vector<EditField> edit;
  for (const FormField& f : fields) {
    EditField e;
    e.key = f.key;
    e.caption = qs(f.caption);
    e.kind = f.kind;
    e.options = f.options;
    e.min = f.min;
    e.max = f.max;
    e.decimals = f.decimals;
    e.fallback = f.fallback;
    edit.push_back(std::move(e));
  }
  Json& target = rows_[static_cast<size_t>(row)];
  if (!edit_row(this, target, edit)) return;
  if (after) after(target);
  model_->refill();
  changed();
}

void RowsPage::reload_rows() {
  // Only the file name of the stored path is handed on: "dir/a.json" is read again as "a.json".
  EditorList again = read_editor_list(QFileInfo(QString::fromStdString(mark_.path)).fileName().toStdString());
  // Assigning into rows_ keeps the model's reference valid; the refill below then tells the view
  // that the contents are new.
  rows_ = pick_ ? pick_(again.rows) : std::move(again.rows);
  mark_ = std::move(again.mark);
  unreadable_ = again.unreadable;
  dirty_ = false;
  model_->refill();
  refilled();
}

void RowsPage::run_save(const std::function<EditorOutcome(Json&)>& save) {
  // Another copy of the game may have written the file since this page read it.
  if (changed_since_read(mark_)) {
    // Only overwrite goes on to the save. Reload replaces the page's rows and saves nothing, and
    // cancel leaves rows, mark and dirty flag untouched.
    switch (ask_changed_on_disk(this, QFileInfo(QString::fromStdString(mark_.path)).fileName())) {
      case ChangedOnDisk::overwrite:
        break;
      case ChangedOnDisk::reload:
        reload_rows();
        return;
      case ChangedOnDisk::cancel:
        return;
    }
  }
  const EditorOutcome out = save(rows_);
  // After the page's own write the old mark no longer matches the file, so a new one is taken;
  // otherwise the next save would ask about a change this page made itself.
  if (out.ok && mark_.taken) {
    note_own_write(mark_.path);
    mark_ = mark_read(mark_.path);
  }
  if (!out.ok) {
    // The rows stay in the page, so nothing typed is lost.
    show_message(this, QMessageBox::Warning, tq("ed_dlg_error"), qs(out.message));
    return;
  }
  // Calls refilled() directly, because changed() would set the dirty flag again. The refill is
  // needed since the save function gets the rows by non-const reference and may have altered them.
  dirty_ = false;
  model_->refill();
  refilled();
  show_message(this, QMessageBox::Information, tq("ed_saved_title"), qs(out.message));
}

// ---------------------------------------------------------------- ItemPage

ItemPage::ItemPage(EditorList list, ItemPageSpec spec) : RowsPage(std::move(list)), spec_(std::move(spec)) {
  // Handed to the base so that a reload picks out the same part of the file's rows for this page.
  pick_ = spec_.pick;
  auto* lay = frame();
  if (unreadable_) {
    auto* warn = editor_text(tq("ed_err_unreadable", {{"file", ss(spec_.file)}}), kit::TextStyle::Small, Tone::Red);
    warn->setWordWrap(true);
    lay->addWidget(warn);
  }
  auto* intro = editor_text(spec_.intro, kit::TextStyle::Small, Tone::Gray3);
  intro->setWordWrap(true);
  lay->addWidget(intro);
  lay->addWidget(make_builtin_table(spec_.builtin_headers, spec_.builtin_cells, spec_.builtin_height,
                                    spec_.builtin_stretch, spec_.builtin_colour));
  lay->addWidget(kit::separator());
  lay->addWidget(editor_text(spec_.heading, kit::TextStyle::Label, Tone::Orange));
  if (!spec_.hint.isEmpty()) lay->addWidget(editor_text(spec_.hint, kit::TextStyle::Caption, Tone::Gray3));
  // The stretch factor of 1 gives the spare height to this table.
  lay->addWidget(make_table(spec_.columns, true), 1);
  // The field list is asked for again on each double-click, so it can follow what has changed
  // since the page was built.
  connect(table_, &QTableView::doubleClicked, this, [this](const QModelIndex& i) { edit_at(i.row(), spec_.fields()); });

  auto* row = new QHBoxLayout;
  auto* add = editor_button(Tone::Green, tq("ed_btn_new"), 100, "ed_btn_new");
  auto* del = editor_button(Tone::Red, tq("ed_btn_del"), 100, "ed_btn_del");
  auto* save = editor_button(Tone::Orange, tq("ed_btn_save"), 130, "ed_btn_save");
  row->addWidget(add);
  row->addWidget(del);
  row->addStretch(1);
  row->addWidget(save);
  lay->addLayout(row);
  lay->addWidget(editor_text(tq("ed_dbl_hint"), kit::TextStyle::Caption, Tone::Gray3));

  connect(add, &QPushButton::clicked, this, [this] {
    // new_row receives the rows as they stand before the new one is added, and the new row goes to
    // the end. It is in memory only until a save.
    rows_.push_back(spec_.new_row(rows_));
    model_->refill();
    changed();
  });
  connect(del, &QPushButton::clicked, this, [this] { delete_selected(); });
  connect(save, &QPushButton::clicked, this, [this] { run_save(spec_.save); });
}

std::vector<QString> header_texts(std::initializer_list<const char*> keys) {
  std::vector<QString> out;
  // "=ID" gives the fixed text "ID", while a key without the leading "=" is looked up through
  // tq().
  for (const char* k : keys) out.push_back(k[0] == '=' ? qs(k + 1) : tq(k));
  return out;
}

}  // namespace mv::editor
