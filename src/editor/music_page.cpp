/*
 * Shows the music catalog as a filterable table and edits it in memory until a save writes it. The
 * entries live in catalog_, the table model works on that same vector, and search_texts_ is
 * rebuilt from it after each change so that the filter matches. Each action changes the catalog
 * first and then calls refill(), which picks the entries to show and updates the count. Typed
 * cells wait in the model and enter the catalog only in save(), which also compares the file with
 * the mark taken when it was read.
 */
#include "editor/music_page.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <set>

#include "base/console.h"
#include "editor/catalog_table_model.h"
#include "editor/editor_prompts.h"
#include "services/catalog_loader.h"
#include "systems/editor/editor_catalog.h"
#include "ui/qstr.h"

namespace mv::editor {

// Has to wait for the background read before it reads the catalog itself; the widgets come next,
// and the first refill needs them all.
MusicPage::MusicPage(const Progress& progress) {
  // The catalog is read in the background from the start menu on; should it still be
  // read, the loading window says so and keeps painting until it is.
  CatalogLoader::instance().wait_until_ready([&progress] {
    if (progress) progress(5, tq("loading_library"));
  });
  EditorCatalog read = read_editor_catalog();
  catalog_ = std::move(read.entries);
  // The mark belongs to the same read as the entries; save() hands it over to find out whether the
  // file changed in between.
  read_mark_ = std::move(read.mark);
  search_texts_ = catalog_search_texts(catalog_);
  if (read.state == JsonFileState::unreadable)
    console_line(log_editor(), "[Editor] catalog file could not be read — shown empty; a save keeps it aside");

  auto* root = new QVBoxLayout(this);
  root->setContentsMargins(16, 12, 16, 12);
  root->setSpacing(8);

  auto* tools = new QHBoxLayout;
  search_ = new QLineEdit;
  search_->setObjectName("ed_music_search");
  search_->setPlaceholderText(tq("ed_music_search"));
  search_->setFixedHeight(32);
  count_ = editor_text({}, kit::TextStyle::Small, Tone::Gray3);
  count_->setTextFormat(Qt::PlainText);
  QPushButton* add = editor_button(Tone::Green, tq("ed_btn_new_track"));
  add->setFixedWidth(140);
  QPushButton* random = editor_button(Tone::Cyan, tq("ed_btn_random"));
  random->setFixedWidth(120);
  QPushButton* del_all = editor_button(Tone::Red, tq("ed_btn_del_all"));
  del_all->setFixedWidth(130);
  tools->addWidget(search_, 1);
  tools->addWidget(count_);
  tools->addWidget(add);
  tools->addWidget(random);
  tools->addWidget(del_all);
  root->addLayout(tools);
  root->addWidget(kit::separator());

  // The model gets the address of catalog_, so the vector is changed in place, and each method
  // that changes it calls refill() before it returns.
  model_ = new CatalogTableModel(&catalog_, this);
  table_ = new QTableView;
  table_->setModel(model_);
  table_->setAlternatingRowColors(true);
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->setEditTriggers(QAbstractItemView::DoubleClicked);
  // Rows stay in the order of model_->shown(), by which delete_selected() and save() find the
  // entries behind them.
  table_->setSortingEnabled(false);
  table_->setWordWrap(false);
  QHeaderView* header = table_->horizontalHeader();
  for (int col = 0; col < kCatalogColumnCount; ++col)
    header->setSectionResizeMode(col, col < 2 ? QHeaderView::Stretch : QHeaderView::ResizeToContents);
  // Fitting a column to its contents measures at most this many rows, those on screen
  // first: every entry of a large catalog would cost a refill on each keystroke.
  header->setResizeContentsPrecision(50);
  // Fixed rows all take one height from the font, so none is measured: a font height of 16 gives
  // rows of 26.
  table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 10);
  root->addWidget(table_, 1);

  auto* bottom = new QHBoxLayout;
  QPushButton* del_sel = editor_button(Tone::Red, tq("ed_btn_del_sel"));
  del_sel->setFixedWidth(180);
  QPushButton* save_btn = editor_button(Tone::Orange, tq("ed_btn_save"));
  save_btn->setFixedWidth(140);
  bottom->addWidget(del_sel);
  bottom->addStretch(1);
  bottom->addWidget(save_btn);
  root->addLayout(bottom);

  connect(search_, &QLineEdit::textChanged, this, [this] { refill(); });
  connect(add, &QPushButton::clicked, this, [this] { add_track(); });
  connect(random, &QPushButton::clicked, this, [this] { add_random(); });
  connect(del_all, &QPushButton::clicked, this, [this] { delete_all(); });
  connect(del_sel, &QPushButton::clicked, this, [this] { delete_selected(); });
  connect(save_btn, &QPushButton::clicked, this, [this] { save(); });

  refill(progress);
}

// Edits sit in two places: changed_ covers the catalog itself, the model covers cells typed but
// not yet taken over.
bool MusicPage::has_unsaved_edits() const { return changed_ || model_->has_edits(); }

// Matches the search text against search_texts_ and not the entries, so those texts must be up to
// date before this runs.
void MusicPage::refill(const Progress& progress) {
  model_->refill(shown_entries(search_texts_, ss(search_->text())));
  const size_t n = catalog_.size();
  // Only the constructor passes a progress function; the buttons and the search field refill
  // without reports.
  if (progress)
    for (const FillProgress& p : fill_progress(model_->shown().size()))
      progress(p.percent, tq("ed_music_shown", {{"n", n}, {"shown", p.shown}}));
  count_->setText(tq("ed_music_shown", {{"n", n}, {"shown", model_->shown().size()}}));
}

// Call after the change, not before: the search texts are built from the catalog as it stands now.
void MusicPage::catalog_changed() {
  changed_ = true;
  search_texts_ = catalog_search_texts(catalog_);
}

// The new track is appended at the end and goes through the current filter, so it may not be
// visible while a search is set.
void MusicPage::add_track() {
  catalog_.push_back(new_catalog_track(ss(tq("ed_music_new")), editor_current_year()));
  catalog_changed();
  refill();
}

void MusicPage::add_random() {
  catalog_.push_back(random_catalog_track(ss(tq("ed_self_release")), editor_current_year()));
  catalog_changed();
  refill();
}

void MusicPage::delete_selected() {
  // A selected row yields one index per cell; the set keeps each row once, in ascending order.
  // Rows 5 and 2 selected across the table give {2, 5}.
  std::set<int> rows;
  for (const QModelIndex& index : table_->selectionModel()->selectedIndexes()) rows.insert(index.row());
  if (rows.empty()) return;
  if (rows.size() > 1 && !ask_yes_no(this, tq("ed_dlg_del_sel"), tq("ed_music_delete_sel", {{"n", rows.size()}})))
    return;
  // Table rows count the filtered entries, not the catalog, so the shown list goes along to
  // translate them. The page counts as changed only if something was deleted.
  if (delete_shown_rows(catalog_, model_->shown(), std::vector<int>(rows.begin(), rows.end())) > 0) catalog_changed();
  refill();
}

void MusicPage::delete_all() {
  if (!ask_yes_no(this, tq("ed_dlg_del_all"), tq("ed_music_delete_all"))) return;
  // Clearing a catalog that was already empty is no change and leaves the page's state as it was.
  const bool had_entries = !catalog_.empty();
  catalog_.clear();
  if (had_entries) catalog_changed();
  // Clearing the field would fire textChanged and refill the table once more; with signals
  // blocked, the call below is the only refill.
  search_->blockSignals(true);
  search_->clear();
  search_->blockSignals(false);
  refill();
}

void MusicPage::save() {
  // The typed cells go into the page's catalog first; should the write fail they stay
  // there, so nothing typed is lost and the page still counts as unsaved.
  // A typed number that is no number is passed over; the note names each such cell,
  // since the refill below takes its text out of the table.
  const QString ignored = qs(ignored_cells_note(table_to_catalog(catalog_, model_->shown(), model_->edits())));
  auto with_ignored = [&ignored](const QString& text) { return ignored.isEmpty() ? text : text + "\n\n" + ignored; };
  // Sets changed_ before the refill empties the model's edits, so that a cancelled or failed save
  // below still leaves the page unsaved. The new search texts also let the filter see the typed
  // values.
  catalog_changed();
  refill();
  std::string error;
  CheckedSave r = save_editor_catalog_checked(catalog_, editor_today(), read_mark_, false, &error);
  if (r == CheckedSave::changed_on_disk) {
    // Another copy of the game scanned or saved since this page read the file.
    switch (ask_changed_on_disk(this, QStringLiteral("morvane_catalog.json"))) {
      case ChangedOnDisk::overwrite:
        // The same save with the check overridden; its result goes through the common test below.
        r = save_editor_catalog_checked(catalog_, editor_today(), read_mark_, true, &error);
        break;
      case ChangedOnDisk::reload:
        // Gives up the cells taken over above as well, since the whole catalog is replaced.
        reload();
        return;
      case ChangedOnDisk::cancel:
        return;
    }
  }
  // Catches a failed first write and a failed overwrite alike; changed_ stays set, so the user can
  // try again.
  if (r != CheckedSave::saved) {
    console_line(log_editor(), "[Editor] catalog not saved: " + error);
    tell(this, QMessageBox::Critical, tq("ed_save_failed_title"),
         with_ignored(tq("ed_music_save_failed", {{"error", error}})));
    return;
  }
  changed_ = false;
  console_line(log_editor(), "[Editor] catalog saved: " + std::to_string(catalog_.size()) + " entries");
  tell(this, ignored.isEmpty() ? QMessageBox::Information : QMessageBox::Warning, tq("ed_saved_title"),
       with_ignored(tq("ed_music_saved", {{"n", catalog_.size()}})));
}

// Entries, mark and search texts are replaced together; an old mark would make the next save
// report a change on disk again.
void MusicPage::reload() {
  EditorCatalog read = read_editor_catalog();
  catalog_ = std::move(read.entries);
  read_mark_ = std::move(read.mark);
  changed_ = false;
  search_texts_ = catalog_search_texts(catalog_);
  refill();  // drops the typed cells too
  console_line(log_editor(), "[Editor] catalog read again: " + std::to_string(catalog_.size()) + " entries");
}

EditorPage* music_page(const Progress& progress) { return new MusicPage(progress); }

}  // namespace mv::editor
