// The colour theme page: the sixteen palette colours, the font family and the base
// size, with a live preview; apply, reset, and the exchange files of other players.
// Every value passes the theme rules (systems/theme_rules.h) before it reaches a style
// sheet or the theme file.
#include <QApplication>
#include <QColorDialog>
#include <QDate>
#include <QFileInfo>
#include <QFontDialog>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QVBoxLayout>
#include <cstdio>
#include <map>

#include "app/qstr.h"
#include "app/styles.h"
#include "base/paths.h"
#include "editor/editor_pages.h"
#include "editor/editor_prompts.h"
#include "systems/theme_rules.h"

namespace mv::editor {

namespace {

class ThemePage : public EditorPage {
 public:
  ThemePage() {
    setObjectName("ed_theme_page");
    const EditorPalette& c = ed_palette();
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(20, 14, 20, 14);
    outer->setSpacing(8);

    auto* head = new QHBoxLayout;
    head->addWidget(lbl(tq("ed_tab_theme"), c.ORANGE, 16, true));
    head->addStretch(1);
    auto add_button = [&](const char* key, const QString& colour, int width, const char* tip, const char* name) {
      QPushButton* b = btn(tq(key), colour, width);
      b->setToolTip(tq(tip));
      b->setObjectName(name);
      head->addWidget(b);
      return b;
    };
    QPushButton* import_btn = add_button("ed_btn_theme_import", c.CYAN, 160, "ed_theme_tip_import", "theme_import");
    QPushButton* export_btn = add_button("ed_btn_theme_export", c.YELLOW, 160, "ed_theme_tip_export", "theme_export");
    QPushButton* apply_btn = add_button("ed_btn_apply", c.GREEN, 140, "ed_theme_tip_apply", "theme_apply");
    QPushButton* reset_btn = add_button("ed_btn_reset_all", c.RED, 100, "ed_theme_tip_reset", "theme_reset");
    outer->addLayout(head);
    QLabel* note = lbl(tq("ed_theme_note"), c.GRAY3, 10);
    note->setWordWrap(true);
    outer->addWidget(note);
    outer->addWidget(make_sep());

    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* body = new QWidget;
    auto* col = new QVBoxLayout(body);
    col->setContentsMargins(0, 0, 8, 0);
    col->setSpacing(10);

    const Json values = theme_page_values(get_current_theme(), theme_defaults());
    for (const ThemeGroup& g : theme_groups()) {
      auto* box = group_box(tq(g.title_key));
      auto* rows = new QVBoxLayout(box);
      rows->setSpacing(4);
      for (const ThemeColorKey& k : g.colors) rows->addLayout(color_row(k, values));
      col->addWidget(box);
    }
    col->addWidget(typography_group(values));
    col->addWidget(preview_group());
    col->addStretch(1);
    scroll->setWidget(body);
    outer->addWidget(scroll, 1);

    connect(apply_btn, &QPushButton::clicked, this, [this] { apply(); });
    connect(reset_btn, &QPushButton::clicked, this, [this] { reset_all(); });
    connect(export_btn, &QPushButton::clicked, this, [this] { export_theme(); });
    connect(import_btn, &QPushButton::clicked, this, [this] { import_theme(); });
    update_preview();
    baseline_ = collect();
  }

  bool has_unsaved_edits() const override { return collect() != baseline_; }

 private:
  struct ColorRow {
    QPushButton* swatch = nullptr;
    QLineEdit* field = nullptr;
  };

  QGroupBox* group_box(const QString& title) {
    const EditorPalette& c = ed_palette();
    auto* box = new QGroupBox(as_written(title));
    box->setStyleSheet(QString("QGroupBox { border: 1px solid %1; border-radius: 4px; margin-top: 14px;"
                               " padding: 12px 10px 8px 10px; color: %2; font-weight: bold; font-size: %3px; }"
                               "QGroupBox::title { subcontrol-origin: margin; left: 10px; padding: 0 4px; }")
                           .arg(c.BORDER, c.CYAN)
                           .arg(sc(11)));
    return box;
  }

  QPushButton* reset_button(const QString& tip) {
    QPushButton* b = btn(QStringLiteral("↺"), ed_palette().GRAY3);
    b->setFixedSize(28, 28);
    b->setStyleSheet(b->styleSheet() + "QPushButton { padding: 0px; }");
    b->setToolTip(tip);
    return b;
  }

  QHBoxLayout* color_row(const ThemeColorKey& k, const Json& values) {
    const EditorPalette& c = ed_palette();
    const std::string key = k.key;
    auto* row = new QHBoxLayout;
    row->setSpacing(10);
    ColorRow r;
    r.swatch = new QPushButton;
    r.swatch->setFixedSize(36, 28);
    r.swatch->setToolTip(tq("ed_theme_pick_tip"));
    r.swatch->setCursor(Qt::PointingHandCursor);
    r.field = new QLineEdit(qs(values[key].get<std::string>()));
    r.field->setMaxLength(7);
    r.field->setFixedWidth(90);
    r.field->setObjectName(qs("theme_field_" + key));
    row->addWidget(r.swatch);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(0);
    texts->addWidget(lbl(tq(k.name_key), c.WHITE, 11, true));
    texts->addWidget(lbl(tq(std::string(k.name_key) + "_desc"), c.GRAY3, 10));
    row->addLayout(texts, 1);
    row->addWidget(r.field);
    const std::string def = theme_default_color(theme_defaults(), k.key);
    QPushButton* undo = reset_button(tq("ed_theme_reset_tip", {{"value", def}}));
    row->addWidget(undo);
    rows_[key] = r;
    paint_swatch(key);

    connect(r.field, &QLineEdit::textEdited, this, [this, key] {
      paint_swatch(key);
      update_preview();
    });
    connect(undo, &QPushButton::clicked, this, [this, key, def] { set_color(key, def); });
    connect(r.swatch, &QPushButton::clicked, this, [this, key] { pick_color(key); });
    return row;
  }

  QGroupBox* typography_group(const Json& values) {
    const EditorPalette& c = ed_palette();
    auto* box = group_box(tq("ed_theme_typo"));
    auto* rows = new QVBoxLayout(box);

    auto* fam_row = new QHBoxLayout;
    auto* fam_texts = new QVBoxLayout;
    fam_texts->setSpacing(0);
    fam_texts->addWidget(lbl(tq("ed_ui_font"), c.WHITE, 11, true));
    fam_texts->addWidget(lbl(tq("ed_theme_font_desc"), c.GRAY3, 10));
    fam_row->addLayout(fam_texts, 1);
    family_label_ = new QLabel;
    family_label_->setObjectName("theme_family");
    family_label_->setTextFormat(Qt::PlainText);
    family_label_->setFixedWidth(200);
    fam_row->addWidget(family_label_);
    QPushButton* pick = btn(tq("ed_btn_font_pick"), c.GRAY3, 160);
    fam_row->addWidget(pick);
    QPushButton* fam_undo = reset_button(tq("ed_theme_reset_tip", {{"value", kThemeDefaultFamily}}));
    fam_row->addWidget(fam_undo);
    rows->addLayout(fam_row);
    set_family(jstr(values, "font_family", kThemeDefaultFamily));

    auto* size_row = new QHBoxLayout;
    auto* size_texts = new QVBoxLayout;
    size_texts->setSpacing(0);
    size_texts->addWidget(lbl(tq("ed_theme_size"), c.WHITE, 11, true));
    size_texts->addWidget(lbl(tq("ed_theme_size_desc"), c.GRAY3, 10));
    size_row->addLayout(size_texts, 1);
    size_ = new QSlider(Qt::Horizontal);
    size_->setObjectName("theme_size");
    size_->setRange(kThemeFontSizeMin, kThemeFontSizeMax);
    size_->setFixedWidth(180);
    size_label_ = lbl({}, c.ORANGE, 12, true);
    size_label_->setFixedWidth(50);
    size_row->addWidget(size_);
    size_row->addWidget(size_label_);
    QPushButton* size_undo = reset_button(tq("ed_theme_reset_tip", {{"value", std::to_string(kThemeDefaultSize)}}));
    size_row->addWidget(size_undo);
    rows->addLayout(size_row);
    connect(size_, &QSlider::valueChanged, this, [this](int v) {
      size_label_->setText(tq("ed_theme_px", {{"n", std::to_string(v)}}));
    });
    size_->setValue(theme_font_size(values["font_size"]));
    size_label_->setText(tq("ed_theme_px", {{"n", std::to_string(size_->value())}}));

    connect(pick, &QPushButton::clicked, this, [this] { pick_font(); });
    connect(fam_undo, &QPushButton::clicked, this, [this] {
      set_family(kThemeDefaultFamily);
      update_preview();
    });
    connect(size_undo, &QPushButton::clicked, this, [this] { size_->setValue(kThemeDefaultSize); });
    return box;
  }

  QGroupBox* preview_group() {
    const EditorPalette& c = ed_palette();
    auto* box = group_box(tq("ed_ui_preview"));
    auto* row = new QHBoxLayout(box);
    preview_ = new QFrame;
    preview_->setObjectName("theme_preview");
    preview_->setFixedSize(380, 80);
    auto* inner = new QVBoxLayout(preview_);
    inner->setContentsMargins(12, 8, 12, 8);
    auto* swatch_row = new QHBoxLayout;
    for (int i = 0; i < 3; ++i) {
      preview_swatches_[i] = new QFrame;
      preview_swatches_[i]->setFixedSize(20, 20);
      swatch_row->addWidget(preview_swatches_[i]);
    }
    preview_title_ = new QLabel(tq("ed_theme_preview_title"));
    swatch_row->addWidget(preview_title_);
    swatch_row->addStretch(1);
    inner->addLayout(swatch_row);
    preview_text_ = new QLabel(tq("ed_ui_preview_text"));
    inner->addWidget(preview_text_);
    row->addWidget(preview_);
    QLabel* hint =
        lbl(tq("ed_ui_preview_hint") + "\n" + tq("ed_theme_preview_apply") + "\n" + tq("ed_theme_preview_restart"),
            c.GRAY3, 10);
    hint->setWordWrap(true);
    row->addWidget(hint, 1);
    return box;
  }

  // The colour a field holds, or its default while it holds none (the preview and the
  // swatches never take text that is no colour).
  QString shown_color(const std::string& key) const {
    if (auto v = theme_color(ss(rows_.at(key).field->text()))) return qs(*v);
    return qs(theme_default_color(theme_defaults(), key));
  }

  void paint_swatch(const std::string& key) {
    rows_[key].swatch->setStyleSheet(
        QString("QPushButton { background-color: %1; border: 1px solid %2; border-radius: 3px; }")
            .arg(shown_color(key), ed_palette().BORDER));
  }

  void set_color(const std::string& key, const std::string& value) {
    rows_[key].field->setText(qs(value));
    paint_swatch(key);
    update_preview();
  }

  void set_family(const std::string& family) {
    family_ = theme_family(family);
    family_label_->setText("  " + qs(family_));
    family_label_->setStyleSheet(QString("color: %1; font-family: '%2'; font-size: 12px; background: transparent;")
                                     .arg(ed_palette().CYAN, qs(family_)));
  }

  void update_preview() {
    const QString fam = qs(family_);
    preview_->setStyleSheet(QString("QFrame#theme_preview { background-color: %1; border: 1px solid %2; }")
                                .arg(shown_color("BG"), shown_color("BORDER")));
    const char* keys[3] = {"ORANGE", "CYAN", "GREEN"};
    for (int i = 0; i < 3; ++i)
      preview_swatches_[i]->setStyleSheet(QString("background-color: %1; border: none;").arg(shown_color(keys[i])));
    preview_title_->setStyleSheet(
        QString("color: %1; font-weight: bold; font-family: '%2'; font-size: %3px; background: transparent;")
            .arg(shown_color("ORANGE"), fam)
            .arg(sc(13)));
    preview_text_->setStyleSheet(QString("color: %1; font-family: '%2'; font-size: %3px; background: transparent;")
                                     .arg(shown_color("WHITE"), fam)
                                     .arg(sc(11)));
  }

  void fill(const Json& values) {
    for (const std::string& key : theme_color_keys()) {
      rows_[key].field->setText(qs(jstr(values, key.c_str(), "#FFFFFF")));
      paint_swatch(key);
    }
    set_family(jstr(values, "font_family", kThemeDefaultFamily));
    size_->setValue(theme_font_size(values["font_size"]));
    update_preview();
  }

  Json collect() const {
    std::map<std::string, std::string> fields;
    for (const auto& [key, r] : rows_) fields[key] = ss(r.field->text());
    return collect_theme(fields, family_, size_->value());
  }

  void pick_color(const std::string& key) {
    const QColor start(shown_color(key));
    const QColor chosen = QColorDialog::getColor(start, this, tq("ed_theme_color_title", {{"key", key}}),
                                                 QColorDialog::ShowAlphaChannel | QColorDialog::DontUseNativeDialog);
    if (chosen.isValid()) set_color(key, ss(chosen.name(QColor::HexRgb).toUpper()));
  }

  void pick_font() {
    bool ok = false;
    const QFont f = QFontDialog::getFont(&ok, QFont(qs(family_)), this, {}, QFontDialog::DontUseNativeDialog);
    if (!ok || f.family().isEmpty()) return;
    set_family(ss(f.family()));
    update_preview();
  }

  void apply() {
    const Json theme = collect();
    std::string error;
    if (!save_theme(theme, &error)) {
      tell(this, QMessageBox::Warning, tq("ed_dlg_error"), tq("ed_theme_save_failed") + "\n" + qs(error));
      return;
    }
    load_theme();
    apply_theme_to_app();
    baseline_ = theme;
    std::printf("[Editor] theme saved and applied\n");
    std::fflush(stdout);
    tell(this, QMessageBox::Information, tq("ed_theme_saved_title"), tq("ed_theme_saved_text"));
  }

  void reset_all() {
    if (!ask_yes_no(this, tq("ed_theme_reset_title"), tq("ed_theme_reset_text"))) return;
    std::string error;
    if (!reset_theme(&error)) {
      tell(this, QMessageBox::Warning, tq("ed_dlg_error"), tq("ed_theme_reset_failed") + "\n" + qs(error));
      return;
    }
    // The default font and sheet go to the running program at once, with the page.
    apply_theme_to_app();
    fill(theme_page_values(theme_defaults(), theme_defaults()));
    baseline_ = collect();
    std::printf("[Editor] theme reset to the defaults\n");
    std::fflush(stdout);
  }

  void export_theme() {
    const Json theme = collect();
    const QString chosen = ask_file(this, FileAsk::save, tq("ed_theme_export_title"),
                                    qs(home_dir() + "/morvanedyn_theme.json"), tq("ed_theme_filter"));
    if (chosen.isEmpty()) return;
    const std::string path = theme_export_path(ss(chosen));
    const QFileInfo info(qs(path));
    if (info.exists() && !ask_yes_no(this, tq("ed_theme_overwrite_title"),
                                     tq("ed_theme_overwrite_text", {{"name", ss(info.fileName())}})))
      return;
    JsonWriteOptions opt;
    opt.indent = 2;
    std::string error;
    if (!write_json_file(path, theme_export_file(theme, ss(info.completeBaseName()), QDate::currentDate()), opt,
                         &error)) {
      tell(this, QMessageBox::Warning, tq("ed_dlg_error"), tq("ed_export_failed") + ":\n" + qs(error));
      return;
    }
    tell(this, QMessageBox::Information, tq("ed_theme_exported_title"), tq("ed_theme_exported_text", {{"path", path}}));
  }

  void import_theme() {
    const QString chosen =
        ask_file(this, FileAsk::open, tq("ed_theme_import_title"), qs(home_dir()), tq("ed_theme_filter"));
    if (chosen.isEmpty()) return;
    JsonLimits limits;
    limits.max_bytes = 1 << 20;
    std::string error;
    const Json doc = read_json_file_bounded(ss(chosen), limits, Json(), &error);
    if (!error.empty()) {
      tell(this, QMessageBox::Warning, tq("ed_dlg_error"), tq("ed_import_failed") + "\n" + qs(error));
      return;
    }
    const ThemeImport in = read_theme_import(doc, theme_defaults());
    if (!in.ok) {
      tell(this, QMessageBox::Warning, qs(in.error_title), qs(in.error));
      return;
    }
    fill(in.values);
    tell(this, QMessageBox::Information, tq("ed_theme_imported_title"),
         tq("ed_theme_imported_text", {{"name", ss(QFileInfo(chosen).fileName())}}));
  }

  std::map<std::string, ColorRow> rows_;
  std::string family_ = kThemeDefaultFamily;
  QLabel* family_label_ = nullptr;
  QSlider* size_ = nullptr;
  QLabel* size_label_ = nullptr;
  QFrame* preview_ = nullptr;
  QFrame* preview_swatches_[3] = {};
  QLabel* preview_title_ = nullptr;
  QLabel* preview_text_ = nullptr;
  Json baseline_;
};

}  // namespace

EditorPage* theme_page() { return new ThemePage; }

}  // namespace mv::editor
