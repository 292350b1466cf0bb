#pragma once
// The editor's music catalog page: search, edit, add and delete catalog entries in
// memory; Save writes the whole catalog back into its file.
#include <vector>

#include "data/library_entry.h"
#include "editor/editor_pages.h"
#include "systems/editor/editor_catalog.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace mv::editor {

class CatalogTableModel;

class MusicPage : public EditorPage {
 public:
  // Reads the catalog file and fills the table, reporting to `progress` when given.
  explicit MusicPage(const Progress& progress = {});

  bool has_unsaved_edits() const override;

  // The page's actions, as its buttons call them.
  void add_track();
  void add_random();
  void delete_selected();  // asks first when several rows are selected
  void delete_all();       // asks first
  // Saves; an information box on success (a warning that names the number cells it
  // passed over, when some were no number), an error box on failure.
  void save();

  QLineEdit* search_field() const { return search_; }
  QTableView* table() const { return table_; }
  CatalogTableModel* model() const { return model_; }
  QLabel* count_label() const { return count_; }
  const std::vector<LibraryEntry>& catalog() const { return catalog_; }

 private:
  void refill(const Progress& progress = {});

  // The catalog changed: additions and deletions.
  void catalog_changed();

  // Reads the catalog file again, dropping what the page held.
  void reload();

  std::vector<LibraryEntry> catalog_;
  ReadMark read_mark_;               // the file as the page read it
  CatalogSearchTexts search_texts_;  // follows catalog_
  bool changed_ = false;             // entries added or deleted since the last save
  CatalogTableModel* model_ = nullptr;
  QLineEdit* search_ = nullptr;
  QLabel* count_ = nullptr;
  QTableView* table_ = nullptr;
};

}  // namespace mv::editor
