// The styles page.
#include "editor/styles_page.h"

#include <QAbstractTableModel>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include "base/console.h"
#include "data/tables.h"
#include "editor/editor_pages.h"
#include "editor/editor_prompts.h"
#include "systems/editor/editor_styles.h"
#include "ui/palette.h"
#include "ui/qstr.h"
#include "ui/ui_timing.h"

namespace mv::editor {

// The player's styles as table rows: name, lowest and highest tempo, aliases.
class StyleRowsModel : public QAbstractTableModel {
 public:
  // The rows are held by reference, not copied: cell edits go straight into the page's own list,
  // and the list must outlive the model's use. The callback tells the page that a cell was
  // changed.
  StyleRowsModel(std::vector<Json>& rows, std::function<void()> edited, QObject* parent)
      : QAbstractTableModel(parent), rows_(rows), edited_(std::move(edited)) {}
  // A flat table: a cell has no children, so a valid parent gets 0 rows, and likewise 0 columns
  // below.
  int rowCount(const QModelIndex& parent = {}) const override {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
  }
  int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : 4; }
  // Display and edit roles give the same text, so a cell's editor opens with what the cell shows.
  QVariant data(const QModelIndex& i, int role) const override {
    if (!i.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)) return {};
    const Json& r = rows_[i.row()];
    switch (static_cast<StyleColumn>(i.column())) {
      case StyleColumn::Name:
        return qs(style_name(r));
      case StyleColumn::Lo:
        return QString::number(style_lo(r));
      case StyleColumn::Hi:
        return QString::number(style_hi(r));
      case StyleColumn::Aliases:
        return qs(style_alias_text(r));
    }
    return {};
  }
  QVariant headerData(int section, Qt::Orientation o, int role) const override {
    if (o != Qt::Horizontal || role != Qt::DisplayRole) return {};
    // Indexed by column number, so the order has to match StyleColumn, by which data() and
    // setData() choose the value.
    static const char* keys[] = {"ed_col_name", "ed_col_bpm_min", "ed_col_bpm_max", "ed_col_aliases"};
    return section >= 0 && section < 4 ? tq(keys[section]) : QVariant();
  }
  // The base class leaves cells read-only; without this flag a double click would open no editor.
  Qt::ItemFlags flags(const QModelIndex& i) const override {
    return QAbstractTableModel::flags(i) | Qt::ItemIsEditable;
  }
  // Takes the input as text for all columns and leaves the parsing to set_style_cell(). A refused
  // value returns before the callback, so it does not mark the page as unsaved.
  bool setData(const QModelIndex& i, const QVariant& v, int role) override {
    if (!i.isValid() || role != Qt::EditRole) return false;
    // A tempo that is no whole number (NaN, an infinity, a text) is refused: the cell
    // shows the stored value again.
    if (!set_style_cell(rows_[i.row()], static_cast<StyleColumn>(i.column()), ss(v.toString()))) return false;
    emit dataChanged(i, i);
    edited_();
    return true;
  }
  // Run by refill() after rows were added, removed or replaced. The view reads everything again
  // and loses its current cell and selection.
  void reset() {
    beginResetModel();
    endResetModel();
  }

 private:
  std::vector<Json>& rows_;
  std::function<void()> edited_;
};

namespace {

// The rules of the built-in styles' cards, set once on the grid that holds them.
QString cards_sheet() {
  const EditorShades& c = editor_shades();
  const Palette& pal = editor_palette();
  // The rule names the cards by object name, so the labels inside them get no border of their own.
  return QString(
             "QWidget#ed_style_card { background-color: %1; border: 1px solid %2; border-radius: 4px; padding: 4px; }")
      .arg(pal.PANEL, c.BORDER);
}

// A built-in style's card: its name and its tempo range, at the scale.
QWidget* builtin_card(const BuiltinStyleCard& s) {
  auto* card = new QWidget;
  // Must match the name in cards_sheet(), or the card stays without its look.
  card->setObjectName("ed_style_card");
  // Has the style sheet's background and border painted on a plain QWidget.
  card->setAttribute(Qt::WA_StyledBackground);
  // Built-in styles are for reading only, so the card takes no input.
  card->setEnabled(false);
  card->setMinimumSize(200, 36);
  auto* lay = new QVBoxLayout(card);
  lay->setContentsMargins(6, 4, 6, 4);
  lay->setSpacing(0);
  lay->addWidget(kit::text(qs(s.name), kit::TextStyle::SmallValue, Tone::Cyan));
  // A style with lo 120 and hi 130 reads "120–130 BPM".
  lay->addWidget(kit::text(QString("%1–%2 BPM").arg(s.lo).arg(s.hi), kit::TextStyle::Fine, Tone::Gray3));
  return card;
}

QLabel* caption(const QString& text) { return editor_text(text, kit::TextStyle::Fine, Tone::Gray3); }

}  // namespace

// Reads the rows first, since the model refers to them, then builds the page from top to bottom
// and connects the buttons. The closing refill() fills in the count label, which is created empty.
StylesPage::StylesPage() {
  const EditorShades& c = editor_shades();
  const Palette& pal = editor_palette();
  const StyleRows read = read_style_rows();
  rows_ = read.rows;
  // Taken from the same read as the rows, so that save() can tell whether the file was written
  // since.
  read_mark_ = read.mark;

  // The built-in grid, the table and the form are taller than a small screen: they
  // scroll, and the row of buttons stays in view below them.
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* scroll = new QScrollArea;
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  auto* content = new QWidget;
  scroll->setWidget(content);
  outer->addWidget(scroll);
  auto* lay = new QVBoxLayout(content);
  lay->setContentsMargins(16, 12, 16, 12);
  lay->setSpacing(10);
  auto* hints = editor_text(tq("ed_styles_hint") + "\n" + tq("ed_styles_bpm_hint"), kit::TextStyle::Small, Tone::Gray3);
  hints->setWordWrap(true);
  lay->addWidget(hints);
  if (read.unreadable) {
    auto* warn = editor_text(tq("ed_styles_unreadable"), kit::TextStyle::SmallValue, Tone::Red);
    warn->setWordWrap(true);
    lay->addWidget(warn);
  }
  lay->addWidget(kit::separator());

  const std::vector<BuiltinStyleCard> cards = builtin_style_cards();
  lay->addWidget(editor_text(tq("ed_styles_builtin", {{"n", std::to_string(cards.size())}}), kit::TextStyle::SmallValue,
                             Tone::Gray2));
  auto* cards_box = new QWidget;
  cards_box->setStyleSheet(cards_sheet());
  auto* grid = new QGridLayout(cards_box);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setSpacing(4);
  // Three cards to a row: the card at index 7 goes to row 2, column 1, both counted from 0.
  for (size_t i = 0; i < cards.size(); ++i)
    grid->addWidget(builtin_card(cards[i]), static_cast<int>(i / 3), static_cast<int>(i % 3));
  lay->addWidget(cards_box);
  lay->addWidget(kit::separator());

  count_ = editor_text({}, kit::TextStyle::Label, Tone::Orange);
  lay->addWidget(count_);
  // Cell edits are already in rows_ when the callback runs, so setting the flag is all that is
  // left to do; save() has no typed cells to collect.
  model_ = new StyleRowsModel(
      rows_, [this] { dirty_ = true; }, this);
  table_ = new QTableView;
  table_->setModel(model_);
  table_->setEditTriggers(QAbstractItemView::DoubleClicked);
  table_->verticalHeader()->setVisible(false);
  table_->verticalHeader()->setDefaultSectionSize(32);
  // The first three columns take 220 + 90 + 90 = 400 pixels at the start; the aliases get the rest
  // of the width.
  table_->horizontalHeader()->setStretchLastSection(true);
  table_->setColumnWidth(0, 220);
  table_->setColumnWidth(1, 90);
  table_->setColumnWidth(2, 90);
  table_->setMinimumHeight(200);
  table_->setMaximumHeight(280);
  // Each arg() call fills the lowest numbers still open, so the order of the calls matters: the
  // first takes %1 to %4, then the font size %5, the header colors %6 and %7, the header's font
  // size %8 and the selected text %9. %3 and %7 occur twice and are filled in both places.
  table_->setStyleSheet(QString("QTableView { background-color: %1; color: %2; gridline-color: %3; font-family: '%4';"
                                " font-size: %5px; }"
                                "QHeaderView::section { background-color: %6; color: %7; font-weight: bold;"
                                " font-size: %8px; padding: 6px; border: 1px solid %3; }"
                                "QTableView::item { padding: 4px; }"
                                "QTableView::item:selected { background-color: %7; color: %9; }")
                            .arg(pal.PANEL2, pal.WHITE, c.BORDER, editor_font_family())
                            .arg(sc(12))
                            .arg(pal.PANEL, pal.CYAN)
                            .arg(sc(11))
                            .arg(pal.BG));
  lay->addWidget(table_);
  lay->addWidget(kit::separator());

  const QString input_look = QString(
                                 "background-color: %1; color: %2; border: 1px solid %3; padding: 7px;"
                                 " font-family: '%4'; font-size: %5px; border-radius: 3px;")
                                 .arg(pal.PANEL2, pal.WHITE, c.BORDER, editor_font_family())
                                 .arg(sc(13));
  name_ = new QLineEdit;
  name_->setPlaceholderText(tq("ed_styles_new_ph"));
  name_->setMinimumWidth(180);
  aliases_ = new QLineEdit;
  aliases_->setPlaceholderText(tq("ed_styles_aliases_ph"));
  aliases_->setToolTip(tq("ed_styles_aliases_tip"));
  lo_ = new QSpinBox;
  hi_ = new QSpinBox;
  for (auto [box, start] : {std::pair{lo_, kStyleDefaultLo}, std::pair{hi_, kStyleDefaultHi}}) {
    // The range has to come before the value: a fresh spin box ends at 99 and would cut a higher
    // start value down to that.
    box->setRange(60, 240);
    box->setValue(start);
    box->setFixedWidth(75);
  }
  auto* form = new QHBoxLayout;
  // Puts a caption above an input and adds the pair to the form. The two text fields pass a
  // stretch of 2 and share the spare width; the tempo boxes pass 0 and keep their fixed one.
  auto column = [&](const QString& cap, QWidget* input, int stretch) {
    input->setStyleSheet(input_look);
    auto* col = new QVBoxLayout;
    col->setSpacing(2);
    col->addWidget(caption(cap));
    col->addWidget(input);
    form->addLayout(col, stretch);
  };
  column(tq("ed_col_name"), name_, 2);
  column(tq("ed_col_bpm_min"), lo_, 0);
  column(tq("ed_col_bpm_max"), hi_, 0);
  column(tq("ed_styles_aliases_label"), aliases_, 2);
  lay->addLayout(form);

  auto* buttons = new QHBoxLayout;
  QPushButton* add_btn = editor_button(Tone::Green, tq("ed_styles_add_btn"));
  add_btn->setFixedWidth(160);
  QPushButton* del_btn = editor_button(Tone::Red, tq("ed_styles_del_btn"));
  del_btn->setFixedWidth(120);
  save_ = editor_button(Tone::Orange, tq("ed_styles_save_btn"));
  save_->setFixedWidth(130);
  buttons->addWidget(add_btn);
  buttons->addWidget(del_btn);
  buttons->addStretch();
  buttons->addWidget(save_);
  buttons->setContentsMargins(16, 8, 16, 12);
  lay->addStretch();
  outer->addLayout(buttons);

  connect(add_btn, &QPushButton::clicked, this, [this] { add(); });
  // Enter in the name field adds the style just as the button does; the aliases field has no such
  // shortcut.
  connect(name_, &QLineEdit::returnPressed, this, [this] { add(); });
  connect(del_btn, &QPushButton::clicked, this, [this] { remove_current(); });
  connect(save_, &QPushButton::clicked, this, [this] { save(); });
  refill();
}

// To be called after each change to the number of rows or from outside the model, since neither
// the view nor the count label follows rows_ by itself.
void StylesPage::refill() {
  model_->reset();
  count_->setText(tq("ed_styles_custom", {{"n", std::to_string(rows_.size())}}));
}

// add_style() checks the input against the existing rows and GENRES(). On any result but Added the
// form keeps what was typed, so it can be corrected and tried again.
void StylesPage::add() {
  if (add_style(rows_, ss(name_->text()), lo_->value(), hi_->value(), ss(aliases_->text()), GENRES()) !=
      AddStyle::Added)
    return;
  dirty_ = true;
  refill();
  name_->clear();
  aliases_->clear();
  // Back to the constructor's start values, ready for the next style.
  lo_->setValue(kStyleDefaultLo);
  hi_->setValue(kStyleDefaultHi);
}

// Removes the row of the current cell, one per click and without asking; the file stays as it is
// until save().
void StylesPage::remove_current() {
  const QModelIndex at = table_->currentIndex();
  // The refill after a removal clears the current cell, so a second click does nothing until a row
  // is chosen again.
  if (!at.isValid() || at.row() >= static_cast<int>(rows_.size())) return;
  rows_.erase(rows_.begin() + at.row());
  dirty_ = true;
  refill();
}

// Writes all rows at once. dirty_ is cleared only after a successful write or a reload; cancelling
// or a failed write leaves it as it was.
void StylesPage::save() {
  // Another copy of the game may have written the file since this page read it.
  if (changed_since_read(read_mark_)) {
    switch (ask_changed_on_disk(this, QStringLiteral("custom_styles.json"))) {
      case ChangedOnDisk::overwrite:
        // Leaves only the switch and goes on to the write below.
        break;
      case ChangedOnDisk::reload: {
        const StyleRows again = read_style_rows();
        // Assigned into the same vector, since the model holds a reference to it.
        rows_ = again.rows;
        read_mark_ = again.mark;
        dirty_ = false;
        refill();
        return;
      }
      case ChangedOnDisk::cancel:
        return;
    }
  }
  const bool ok = save_style_rows(rows_);
  if (ok) {
    // The page's own write also changes the file, so it is noted and a new mark taken; with the
    // old mark the next save would ask about a change on disk that came from here.
    note_own_write(read_mark_.path);
    read_mark_ = mark_read(read_mark_.path);
  }
  // Runs before the result is looked at, so the table shows the rows as they now stand after a
  // failure too.
  refill();  // ranges may have been put in order
  if (!ok) {
    tell(this, QMessageBox::Warning, tq("ed_tab_styles"), tq("ed_styles_save_failed"));
    return;
  }
  dirty_ = false;
  console_line(log_editor(), "[Editor] " + std::to_string(rows_.size()) + " custom styles saved");
  // The button itself confirms the save with the number of styles and gets its usual caption back
  // after 2000 ms as converted by ui_ms().
  save_->setText(tq("ed_styles_saved", {{"n", std::to_string(rows_.size())}}));
  // The page may be closed before the time is up; the pointer then turns null, and with the button
  // as its context the timer call is dropped as well.
  QPointer<QPushButton> b = save_;
  QTimer::singleShot(ui_ms(2000), save_, [b] {
    if (b) b->setText(tq("ed_styles_save_btn"));
  });
}

// The page is created without a parent, so the caller has to take it over.
EditorPage* styles_page() { return new StylesPage; }

}  // namespace mv::editor
