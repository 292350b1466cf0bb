/*
 * Answers the table view's questions from two layers: the page's catalog, reached through the list
 * of shown indices, and the typed texts laid over it. The catalog itself is never written here;
 * setData stores a text, data prefers it, and edits hands the texts out for saving. Both layers go
 * by table row, so they are replaced together in refill.
 */
#include "editor/catalog_table_model.h"

#include "ui/qstr.h"

namespace mv::editor {

CatalogTableModel::CatalogTableModel(const std::vector<LibraryEntry>* entries, QObject* parent)
    : QAbstractTableModel(parent), entries_(entries) {}

void CatalogTableModel::refill(std::vector<size_t> shown) {
  beginResetModel();
  shown_ = std::move(shown);
  // Edits are keyed by table row, so after a refill they would land on other entries.
  edits_.clear();
  endResetModel();
}

std::vector<CellEdit> CatalogTableModel::edits() const {
  std::vector<CellEdit> out;
  out.reserve(edits_.size());
  for (const auto& [cell, text] : edits_)
    out.push_back({static_cast<size_t>(cell.first), static_cast<CatalogColumn>(cell.second), ss(text)});
  return out;
}

int CatalogTableModel::rowCount(const QModelIndex& parent) const {
  // A flat table: cells have no children, so a valid parent has no rows.
  return parent.isValid() ? 0 : static_cast<int>(shown_.size());
}

int CatalogTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kCatalogColumnCount;
}

QVariant CatalogTableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)) return {};
  const size_t row = static_cast<size_t>(index.row());
  // The second test covers a catalog that has shrunk since the last refill; such a row shows empty
  // cells instead of reading past the end.
  if (row >= shown_.size() || shown_[row] >= entries_->size()) return {};
  if (auto it = edits_.find({index.row(), index.column()}); it != edits_.end()) return it->second;
  return qs(catalog_cell_text((*entries_)[shown_[row]], static_cast<CatalogColumn>(index.column())));
}

QVariant CatalogTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole) return {};
  if (orientation == Qt::Vertical) return section + 1;
  if (section < 0 || section >= kCatalogColumnCount) return {};
  return tq(catalog_column_key(static_cast<CatalogColumn>(section)));
}

Qt::ItemFlags CatalogTableModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

bool CatalogTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!index.isValid() || role != Qt::EditRole || index.row() >= rowCount()) return false;
  const QString text = value.toString();
  // Typing back what the cell showed is no edit.
  if (text == data(index, Qt::DisplayRole).toString()) return true;
  // Typing into the same cell again replaces its earlier text, so a cell has at most one edit.
  edits_[{index.row(), index.column()}] = text;
  emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
  return true;
}

}  // namespace mv::editor
