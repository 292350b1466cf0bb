// The clubs page (the player's own clubs in the world's cities, with an add form)
// and the random-events page.
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QVBoxLayout>

#include "base/text.h"
#include "data/world.h"
#include "editor/content_pages.h"
#include "editor/editor_pages.h"
#include "editor/field_edit_dialog.h"
#include "systems/editor/style_preview.h"
#include "systems/music/catalog.h"
#include "ui/palette.h"
#include "ui/qstr.h"

namespace mv::editor {

namespace {

// The add form's inputs, in the shades of the field edit dialog.
QString form_sheet() {
  const EditorShades& c = editor_shades();
  const Palette& pal = editor_palette();
  // The order of the arg calls matters, as each fills the lowest numbers still open: the font and
  // orange take %1 and %2, the two sizes %3 and %4, and the five shades %5 to %9.
  return QString(
             "QLineEdit#ed_club_input, QSpinBox#ed_club_input { background: %5; color: %6;"
             " border: 1px solid %7; padding: 3px; border-radius: 2px; font-family: '%1'; font-size: %3px; }"
             "QLineEdit#ed_club_input:focus, QSpinBox#ed_club_input:focus { border: 1px solid %2; }"
             "QPushButton#ed_club_styles { background: %5; color: %8; border: 1px solid %9;"
             " border-radius: 3px; font-family: '%1'; font-size: %4px; padding: 4px 8px; text-align: left; }"
             "QPushButton#ed_club_styles:hover { border: 1px solid %2; }")
      .arg(editor_font_family(), pal.ORANGE)
      .arg(sc(11))
      .arg(sc(10))
      .arg(c.FIELD_BG, c.FIELD_TEXT, c.CHOICE_EDGE, c.CHOSEN_TEXT, c.CHOSEN_EDGE);
}

// The table, the delete button and the add form all work on the rows held by RowsPage, and Save
// passes save_clubs to run_save. The form keeps its own styles_ apart from the rows until a club
// is added.
class ClubsPage : public RowsPage {
 public:
  ClubsPage() : RowsPage(read_editor_list(CLUBS_FILE)) {
    auto* lay = frame();
    // The page is still built in full when the file could not be read; the red line tells the
    // player why their clubs are not listed.
    if (unreadable_) {
      auto* warn = editor_text(tq("ed_err_unreadable", {{"file", CLUBS_FILE}}), kit::TextStyle::Small, Tone::Red);
      warn->setWordWrap(true);
      lay->addWidget(warn);
    }
    info_ = editor_text({}, kit::TextStyle::Small, Tone::Gray3);
    info_->setObjectName("ed_clubs_info");
    lay->addWidget(info_);
    lay->addWidget(make_table(club_columns(), false), 1);
    // The genres are fetched at each double click, not once when the page is built, so the edit
    // form offers the list as it is at that moment.
    connect(table_, &QTableView::doubleClicked, this,
            [this](const QModelIndex& i) { edit_at(i.row(), club_form_fields(get_all_genres()), finish_club_edit); });
    lay->addWidget(kit::separator());
    lay->addWidget(editor_text(tq("ed_club_add_header"), kit::TextStyle::Label, Tone::Orange));
    lay->addWidget(build_form());

    auto* buttons = new QHBoxLayout;
    auto* del = editor_button(Tone::Red, tq("ed_btn_del"), 100, "ed_btn_del");
    auto* save = editor_button(Tone::Orange, tq("ed_btn_save"), 130, "ed_btn_save");
    buttons->addWidget(del);
    buttons->addStretch(1);
    buttons->addWidget(save);
    lay->addLayout(buttons);
    lay->addWidget(editor_text(tq("ed_dbl_hint"), kit::TextStyle::Caption, Tone::Gray3));
    connect(del, &QPushButton::clicked, this, [this] { delete_selected(); });
    connect(save, &QPushButton::clicked, this, [this] { run_save(save_clubs); });
    // Sets the count for the first time, once info_ exists. It is called here because a virtual
    // call from the base constructor would not reach this class's override.
    refilled();
  }

 protected:
  void refilled() override { info_->setText(tq("ed_clubs_info", {{"n", static_cast<int64_t>(rows_.size())}})); }

 private:
  QWidget* build_form() {
    auto* form = new QWidget;
    form->setStyleSheet(form_sheet());
    auto* grid = new QGridLayout(form);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(2);
    // Each input under its caption (at the scale, as the inputs); `span` columns of a
    // 14-column grid.
    auto place = [&](int line, int col, int span, const QString& caption, QWidget* input) {
      grid->addWidget(kit::text(caption, kit::TextStyle::Fine, Tone::Gray3), line * 2, col, 1, span);
      grid->addWidget(input, line * 2 + 1, col, 1, span);
    };
    auto line_edit = [](const QString& placeholder, const char* name) {
      auto* e = new QLineEdit;
      // All the text and number inputs share this object name, which is what form_sheet selects
      // on; the "field" property tells them apart.
      e->setObjectName("ed_club_input");
      e->setProperty("field", name);
      e->setPlaceholderText(placeholder);
      return e;
    };
    auto spin = [](int lo, int hi, int start, int step, const char* name) {
      auto* s = new QSpinBox;
      s->setObjectName("ed_club_input");
      s->setProperty("field", name);
      // The range must be set before the value: a new spin box goes only to 99, so a start of 500
      // would be cut down to that.
      s->setRange(lo, hi);
      s->setSingleStep(step);
      s->setValue(start);
      return s;
    };

    city_ = dark_combo(new QComboBox);
    city_->setObjectName("ed_club_city");
    // The label is only what the player sees; the city's id travels as the item's data, and
    // add_club reads it from there.
    for (const CityRow& c : WORLD_CITIES()) city_->addItem(qs(city_label(c.id)), qs(c.id));
    id_ = line_edit(tq("ed_club_id_ph"), "id");
    name_ = line_edit(tq("ed_club_name_ph"), "name");
    place(0, 0, 4, tq("ed_col_city"), city_);
    place(0, 4, 4, tq("ed_col_id"), id_);
    place(0, 8, 6, tq("ed_col_name"), name_);

    // The spin boxes keep their numbers inside these ranges, so add_club takes the values without
    // checking them again.
    capacity_ = spin(50, 50000, 500, 50, "capacity");
    min_rep_ = spin(0, 100, 20, 1, "min_rep");
    min_stage_ = spin(0, 4, 0, 1, "min_stage");
    fee_ = spin(0, 100000, 300, 50, "fee");
    styles_btn_ = own_button({});
    styles_btn_->setObjectName("ed_club_styles");
    styles_btn_->setCursor(Qt::PointingHandCursor);
    // Needs styles_btn_ to exist already, and gives the button its first text from the default
    // styles.
    show_styles();
    place(1, 0, 2, tq("ed_col_capacity"), capacity_);
    place(1, 2, 2, caption_of("ed_field_min_rep"), min_rep_);
    place(1, 4, 2, caption_of("ed_field_min_stage"), min_stage_);
    place(1, 6, 2, tq("ed_club_fee_caption"), fee_);
    place(1, 8, 6, tq("ed_col_styles"), styles_btn_);

    desc_ = line_edit(tq("ed_clubs_desc_ph"), "desc");
    auto* add = editor_button(Tone::Green, tq("ed_btn_add"), 130, "ed_btn_add");
    place(2, 0, 12, tq("ed_col_desc"), desc_);
    grid->addWidget(add, 5, 12, 1, 2, Qt::AlignRight);

    connect(styles_btn_, &QPushButton::clicked, this, [this] { choose_styles(); });
    connect(add, &QPushButton::clicked, this, [this] { add_club(); });
    return form;
  }

  static QString caption_of(const char* key) { return qs(caption_without_colon(key)); }

  void show_styles() { styles_btn_->setText("🎵 " + qs(styles_preview(styles_, t("ed_none_chosen"))) + "  ▼"); }

  void choose_styles() {
    const auto chosen = pick_styles(this, styles_, get_all_genres());
    // No value means the choice was abandoned, and the styles stay as they were. That differs from
    // an empty choice, handled next.
    if (!chosen) return;
    // Choosing nothing falls back to Techno, so a club added from this form has at least one
    // style.
    styles_ = chosen->empty() ? std::vector<std::string>{"Techno"} : *chosen;
    show_styles();
  }

  // Turns the form into a row, puts it into rows_ and refreshes the table. Only the id is required
  // here, and one made of blanks counts as missing.
  void add_club() {
    if (trim(ss(id_->text())).empty()) {
      show_message(this, QMessageBox::Warning, tq("ed_dlg_error"), tq("ed_dlg_club_id_req"));
      return;
    }
    ClubForm f;
    f.city_id = ss(city_->currentData().toString());
    f.id = ss(id_->text());
    f.name = ss(name_->text());
    f.capacity = capacity_->value();
    f.min_rep = min_rep_->value();
    f.min_stage = min_stage_->value();
    f.fee = fee_->value();
    f.desc = ss(desc_->text());
    f.styles = styles_;
    put_club_row(rows_, club_row_from_form(f));
    // Only the texts are cleared. City, numbers and styles stay, so several similar clubs can be
    // added in a row.
    id_->clear();
    name_->clear();
    desc_->clear();
    // The model is refilled after rows_ has changed, so the table shows the new club.
    model_->refill();
    changed();
  }

  QLabel* info_ = nullptr;
  QComboBox* city_ = nullptr;
  QLineEdit *id_ = nullptr, *name_ = nullptr, *desc_ = nullptr;
  QSpinBox *capacity_ = nullptr, *min_rep_ = nullptr, *min_stage_ = nullptr, *fee_ = nullptr;
  QPushButton* styles_btn_ = nullptr;
  std::vector<std::string> styles_{"Techno"};
};

}  // namespace

EditorPage* clubs_page() { return new ClubsPage; }

// Needs no page class of its own: the spec describes the built-in events, the player's event table
// and the functions for new rows, form fields and saving, and ItemPage runs on it.
EditorPage* events_page() {
  ItemPageSpec spec;
  spec.file = qs(EVENTS_FILE);
  spec.intro = tq("ed_ev_builtin");
  spec.heading = tq("ed_ev_custom");
  spec.hint = tq("ed_ev_prob_hint");
  spec.builtin_headers = header_texts({"ed_col_id", "ed_col_text", "ed_col_type", "ed_col_prob"});
  spec.builtin_cells = builtin_event_cells();
  // Column 1 is the event's text, the widest content, so it takes the spare width.
  spec.builtin_stretch = {1};
  // The lambda keeps its own copy of the cells, because the spec is moved into the page and this
  // local one is gone after the return. Only column 2, the type, is coloured: "good" green, "bad"
  // red and anything else yellow; the other columns return an empty string.
  spec.builtin_colour = [cells = spec.builtin_cells](size_t r, size_t c) -> QString {
    if (c != 2) return {};
    const Palette& pal = editor_palette();
    const std::string& type = cells[r][c];
    return type == "good" ? pal.GREEN : type == "bad" ? pal.RED : pal.YELLOW;
  };
  spec.columns = event_columns();
  spec.new_row = [](const Json& rows) { return new_event_row(rows); };
  spec.fields = event_form_fields;
  spec.save = [](Json& rows) { return save_events(rows); };
  return new ItemPage(read_editor_list(EVENTS_FILE), std::move(spec));
}

}  // namespace mv::editor
