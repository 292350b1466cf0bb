#pragma once
// The music catalog page's table: a model over the page's catalog and the indices of
// the entries shown, so ten thousand entries cost no widget per cell. Cell edits are
// held here until Save takes them into the catalog; a refill drops them.
#include <QAbstractTableModel>
#include <map>
#include <utility>
#include <vector>

#include "data/library_entry.h"
#include "systems/editor/editor_catalog.h"

namespace mv::editor {

class CatalogTableModel : public QAbstractTableModel {
 public:
  // `entries` is the page's catalog; it outlives the model.
  explicit CatalogTableModel(const std::vector<LibraryEntry>* entries, QObject* parent = nullptr);

  // Shows these entries (indices into the catalog, in order) and drops unsaved cell edits.
  void refill(std::vector<size_t> shown);
  const std::vector<size_t>& shown() const { return shown_; }
  // The cells changed since the last refill, in row and column order.
  std::vector<CellEdit> edits() const;
  bool has_edits() const { return !edits_.empty(); }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

 private:
  const std::vector<LibraryEntry>* entries_;
  std::vector<size_t> shown_;
  std::map<std::pair<int, int>, QString> edits_;  // (row, column) -> typed text
};

}  // namespace mv::editor
