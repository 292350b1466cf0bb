// The colour theme page: the sixteen palette colours, the font family and the base
// size, with a live preview; apply, reset, and the exchange files of other players.
// Every value passes the theme rules (systems/editor/theme_rules.h) before it reaches a style
// sheet or the theme file.
#include <QAbstractButton>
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
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QToolTip>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <utility>

#include "base/console.h"
#include "base/paths.h"
#include "editor/editor_pages.h"
#include "editor/editor_prompts.h"
#include "systems/editor/theme_rules.h"
#include "ui/qstr.h"
#include "ui_shell/styles.h"

namespace mv::editor {

namespace {

// The page's own rules, set once on the page: its many small widgets carry names, not
// style sheets of their own (a sheet per widget made the first build slow).
QString theme_page_sheet() {
  const EditorShades& c = editor_shades();
  const Palette& pal = editor_palette();
  const QString f = editor_font_family();
  // The chained arg calls fill the lowest markers left: %1 and %2 first, then %3 with the pixel
  // size, then %4 to %6. Adding a marker in the middle shifts what the later calls fill. The
  // separate theme_px rule must stay below the one it shares with theme_title, because with equal
  // selectors the later size, 12px, wins over 16px.
  QString sheet =
      QString(
          "QGroupBox#theme_group { border: 1px solid %1; border-radius: 4px; margin-top: 14px;"
          " padding: 12px 10px 8px 10px; color: %2; font-weight: bold; font-size: %3px; }"
          "QGroupBox#theme_group::title { subcontrol-origin: margin; left: 10px; padding: 0 4px; }"
          "QLabel#theme_desc, QLabel#theme_note { color: %4; font-size: 10px; font-family: '%5'; background: "
          "transparent; }"
          "QLabel#theme_title, QLabel#theme_px { color: %6; font-size: 16px; font-family: '%5'; font-weight: bold;"
          " background: transparent; }"
          "QLabel#theme_px { font-size: 12px; }"
          "QFrame#theme_sep { background-color: %1; border: none; }")
          .arg(c.BORDER, pal.CYAN)
          .arg(sc(11))
          .arg(c.GRAY3, f, pal.ORANGE);
  return sheet;
}

// The look of the small "↺" button that puts one value back to its default: the
// editor's grey button, inverted under the mouse.
void paint_undo(QPainter& p, const QRect& r, bool hot) {
  const EditorShades& c = editor_shades();
  const Palette& pal = editor_palette();
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QColor(c.GRAY3));
  p.setBrush(QColor(hot ? c.GRAY3 : pal.PANEL));
  // A one-pixel pen is centred on its path, so the outline is moved in by half a pixel. For a 28
  // by 28 button it runs from 0.5 to 27.5, which keeps it inside the widget and sharp under
  // antialiasing.
  p.drawRoundedRect(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
  QFont f(editor_font_family());
  f.setPixelSize(sc(11));
  f.setBold(true);
  p.setFont(f);
  p.setPen(hot ? QColor(Qt::black) : QColor(c.GRAY3));
  p.drawText(r, Qt::AlignCenter, QStringLiteral("↺"));
}

// The "↺" button of the font rows.
class UndoButton : public QAbstractButton {
 public:
  UndoButton(const QString& tip, QWidget* parent) : QAbstractButton(parent) {
    setToolTip(tip);
    // The same 28 by 28 as the undo spot that ColourLine paints, so the font rows and the colour
    // rows show equal buttons.
    setFixedSize(28, 28);
    setCursor(Qt::PointingHandCursor);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    paint_undo(p, rect(), underMouse() && isEnabled());
  }
  // paintEvent picks its look from underMouse(), so entering and leaving must each ask for a
  // repaint, or the old look could stay.
  void enterEvent(QEnterEvent*) override { update(); }
  void leaveEvent(QEvent*) override { update(); }
};

// A setting's name over its description, measured once.
struct TwoLines {
  QString name, desc;
  QFont name_font, desc_font;
  QSize size;
  int name_h = 0;
  // Fonts and sizes are fixed here, while paint() reads the colours afresh each time. The text
  // must not change afterwards, because size and name_h would no longer fit it.
  TwoLines(const QString& n, const QString& d) : name(n), desc(d) {
    name_font.setFamily(editor_font_family());
    name_font.setPixelSize(11);
    name_font.setBold(true);
    desc_font.setFamily(editor_font_family());
    desc_font.setPixelSize(10);
    const QFontMetrics nm(name_font), dm(desc_font);
    name_h = nm.height();
    // As wide as the longer line and as high as both together; the owning widgets build their size
    // hints from this.
    size = QSize(std::max(nm.horizontalAdvance(name), dm.horizontalAdvance(desc)), name_h + dm.height());
  }
  // Both lines from the left of `r`, the pair centred in its height.
  void paint(QPainter& p, const QRect& r) const {
    // In a 28 pixel row, a pair 24 pixels high starts 2 pixels down. A pair higher than `r` gives
    // a negative offset and sticks out above and below.
    const int top = r.top() + (r.height() - size.height()) / 2;
    const int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;
    p.setFont(name_font);
    p.setPen(QColor(editor_palette().WHITE));
    p.drawText(QRect(r.left(), top, r.width(), name_h), flags, name);
    p.setFont(desc_font);
    p.setPen(QColor(editor_shades().GRAY3));
    p.drawText(QRect(r.left(), top + name_h, r.width(), size.height() - name_h), flags, desc);
  }
};

// A setting's name over its description as one painted widget (two labels each were
// styled and measured on their own).
class NameDesc : public QWidget {
 public:
  NameDesc(const QString& name, const QString& desc, QWidget* parent) : QWidget(parent), lines_(name, desc) {
    // The fixed vertical policy holds the widget at the height of its hint, so spare room in the
    // layout does not stretch the row.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  }
  QSize sizeHint() const override { return lines_.size; }
  QSize minimumSizeHint() const override { return lines_.size; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    lines_.paint(p, rect());
  }

 private:
  TwoLines lines_;
};

// One colour setting painted as one widget: the swatch (a click opens the colour
// picker), the name over its description and the "↺" that puts the default back, with
// the hex field as its only child. As five widgets, a row was styled five times.
class ColourLine : public QWidget {
 public:
  ColourLine(const QString& name, const QString& desc, const QString& text, const QString& undo_tip, QWidget* parent)
      : QWidget(parent), lines_(name, desc), undo_tip_(undo_tip) {
    // Without tracking, Qt sends move events only while a button is held, and the hover look and
    // the hand cursor would not follow the mouse.
    setMouseTracking(true);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    field_ = new QLineEdit(text, this);
    // Seven characters are "#" and six hex digits, the same form that pick_color() writes.
    field_->setMaxLength(7);
    field_->setFixedWidth(kField);
  }
  QLineEdit* field() const { return field_; }
  // Repaints only the swatch, and only on a real change, since this runs at each keystroke in the
  // field. colour_ starts as an invalid QColor, so the first valid colour does get painted.
  void set_colour(const QColor& colour) {
    if (colour == colour_) return;
    colour_ = colour;
    update(swatch_rect());
  }
  // Set by the page after construction. An empty one is allowed: the click then does nothing.
  std::function<void()> on_pick, on_undo;

  QSize sizeHint() const override {
    return QSize(kSide + kGap + lines_.size.width() + kGap + kField + kGap + kSide,
                 std::max({kHeight, lines_.size.height(), field_->sizeHint().height()}));
  }
  QSize minimumSizeHint() const override { return sizeHint(); }
  // This rectangle and undo_rect() serve painting, hit testing and tooltips alike, so what is
  // drawn is also what can be clicked. Both are worked out from the current size, so they follow a
  // resize with nothing to update.
  QRect swatch_rect() const { return QRect(0, (height() - kHeight) / 2, kSwatchW, kHeight); }
  QRect undo_rect() const { return QRect(width() - kSide, (height() - kHeight) / 2, kSide, kHeight); }

 protected:
  enum class Spot { none, swatch, undo };
  static constexpr int kSwatchW = 36, kSide = 28, kHeight = 28, kGap = 10, kField = 90;

  Spot spot_at(const QPoint& pos) const {
    if (swatch_rect().contains(pos)) return Spot::swatch;
    if (undo_rect().contains(pos)) return Spot::undo;
    return Spot::none;
  }
  // Mouse moves come in great numbers, so cursor and repaint are touched only when the spot under
  // the mouse changes.
  void set_hover(Spot s) {
    if (s == hover_) return;
    hover_ = s;
    if (s == Spot::none)
      unsetCursor();
    else
      setCursor(Qt::PointingHandCursor);
    update();
  }
  // The row has no layout, so the hex field is placed by hand, left of the undo spot. In a row 500
  // wide its x is 500 - 28 - 10 - 90 = 372; with a height of 28 and a field 22 high, its y is 3.
  void resizeEvent(QResizeEvent*) override {
    const int h = field_->sizeHint().height();
    field_->setGeometry(width() - kSide - kGap - kField, (height() - h) / 2, kField, h);
  }
  void paintEvent(QPaintEvent*) override {
    const EditorShades& c = editor_shades();
    const Palette& pal = editor_palette();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QColor(hover_ == Spot::swatch ? pal.CYAN : c.BORDER));
    p.setBrush(colour_);
    p.drawRoundedRect(QRectF(swatch_rect()).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
    const int left = kSwatchW + kGap;
    // The text gets the room between the swatch and the field, with a gap on either side. In a row
    // 500 wide it starts at 46 and is 372 - 10 - 46 = 316 wide. It relies on resizeEvent() having
    // placed the field.
    lines_.paint(p, QRect(left, 0, field_->x() - kGap - left, height()));
    paint_undo(p, undo_rect(), hover_ == Spot::undo);
  }
  void mouseMoveEvent(QMouseEvent* e) override { set_hover(spot_at(e->position().toPoint())); }
  void leaveEvent(QEvent*) override { set_hover(Spot::none); }
  void mousePressEvent(QMouseEvent* e) override {
    // Remembers where a left press began, for mouseReleaseEvent() to compare; another button
    // clears it.
    pressed_ = e->button() == Qt::LeftButton ? spot_at(e->position().toPoint()) : Spot::none;
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    // A click counts only when press and release hit the same spot, so a press on the swatch that
    // is dragged to the undo spot does nothing. pressed_ is cleared before the call, because
    // on_pick opens a dialog that runs its own event loop before it returns.
    const Spot s = pressed_;
    pressed_ = Spot::none;
    if (e->button() != Qt::LeftButton || s == Spot::none || spot_at(e->position().toPoint()) != s) return;
    const auto& call = s == Spot::swatch ? on_pick : on_undo;
    if (call) call();
  }
  bool event(QEvent* e) override {
    // One widget stands for several controls, so the tip is chosen by position here instead of
    // with setToolTip(). The rectangle given to showText() makes the tip vanish once the mouse
    // leaves that spot. Between the spots an old tip is hidden and the event is ignored.
    if (e->type() == QEvent::ToolTip) {
      auto* help = static_cast<QHelpEvent*>(e);
      const Spot s = spot_at(help->pos());
      if (s == Spot::none) {
        QToolTip::hideText();
        e->ignore();
      } else {
        QToolTip::showText(help->globalPos(), s == Spot::swatch ? tq("ed_theme_pick_tip") : undo_tip_, this,
                           s == Spot::swatch ? swatch_rect() : undo_rect());
      }
      return true;
    }
    return QWidget::event(e);
  }

 private:
  TwoLines lines_;
  // Held per row, as it names that row's own default value.
  QString undo_tip_;
  QLineEdit* field_ = nullptr;
  QColor colour_;
  Spot hover_ = Spot::none, pressed_ = Spot::none;
};

// The live preview: the theme's background and border, three accent swatches, the
// title and a line of text in the chosen family and size.
class ThemePreview : public QWidget {
 public:
  struct Look {
    // Already resolved colours: the preview does no checking of its own and paints what
    // update_preview() hands it.
    QColor bg, border, swatches[3], title, text;
    QString family;
  };
  // The offsets in paintEvent() are chosen for this fixed size, so change them together.
  explicit ThemePreview(QWidget* parent) : QWidget(parent) { setFixedSize(380, 80); }
  void set_look(const Look& look) {
    look_ = look;
    update();
  }
  const Look& look() const { return look_; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), look_.bg);
    p.setPen(look_.border);
    // drawRect() with a one-pixel pen covers one pixel more than the rectangle's width and height,
    // so 380 by 80 is cut to 379 by 79 to keep the right and bottom edges visible.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    // The three swatches start at 12, 38 and 64, which leaves x at 90. The title then starts at 94
    // and is 380 - 90 - 16 = 274 wide, so it ends at 368, 12 pixels from the right edge like the
    // text line below it.
    int x = 12;
    for (const QColor& c : look_.swatches) {
      p.fillRect(QRect(x, 12, 20, 20), c);
      x += 26;
    }
    QFont title(look_.family);
    title.setPixelSize(sc(13));
    title.setBold(true);
    p.setFont(title);
    p.setPen(look_.title);
    p.drawText(QRect(x + 4, 8, width() - x - 16, 28), Qt::AlignLeft | Qt::AlignVCenter, tq("ed_theme_preview_title"));
    QFont text(look_.family);
    text.setPixelSize(sc(11));
    p.setFont(text);
    p.setPen(look_.text);
    p.drawText(QRect(12, 40, width() - 24, height() - 48), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
               tq("ed_ui_preview_text"));
  }

 private:
  Look look_;
};

// The edited theme lives in the widgets and in family_. fill() and the row helpers write it there,
// and collect() reads it back as one Json for saving, exporting and comparing. Typing, picking and
// importing change only the page and its preview; apply() and reset_all() are what change the
// theme file and the running program.
class ThemePage : public EditorPage {
 public:
  ThemePage() {
    setObjectName("ed_theme_page");
    setStyleSheet(theme_page_sheet());
  }

  // built_ is tested first because collect() reads the size slider, which is null until build()
  // has run. A page that was not yet shown has no edits.
  bool has_unsaved_edits() const override { return built_ && collect() != baseline_; }

 protected:
  // The page is filled when it is first polished, that is once it stands in the
  // editor's frame: filled before, all its widgets were styled again on the move.
  bool event(QEvent* e) override {
    // Qt can polish a widget more than once, so built_ keeps the content from being made twice.
    if (e->type() == QEvent::Polish && !built_) build();
    return EditorPage::event(e);
  }

 private:
  // The header, the colour groups, the font rows and the preview, from the theme file.
  void build() {
    // Set before any widget is made, so that an event arriving during the build cannot start a
    // second one.
    built_ = true;
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(20, 14, 20, 14);
    outer->setSpacing(8);

    auto* head = new QHBoxLayout;
    outer->addLayout(head);
    head->addWidget(named_label(this, tq("ed_tab_theme"), "theme_title"));
    head->addStretch(1);
    // Buttons are appended to the header in the order of the calls, right of the stretch. The
    // object names are handles for finding them and do not appear in the page's sheet.
    auto add_button = [&](const char* key, Tone tone, int width, const char* tip, const char* name) {
      QPushButton* b = editor_button(tone, tq(key));
      b->setParent(this);
      b->setFixedWidth(width);
      b->setToolTip(tq(tip));
      b->setObjectName(name);
      head->addWidget(b);
      return b;
    };
    QPushButton* import_btn = add_button("ed_btn_theme_import", Tone::Cyan, 160, "ed_theme_tip_import", "theme_import");
    QPushButton* export_btn =
        add_button("ed_btn_theme_export", Tone::Yellow, 160, "ed_theme_tip_export", "theme_export");
    QPushButton* apply_btn = add_button("ed_btn_apply", Tone::Green, 140, "ed_theme_tip_apply", "theme_apply");
    QPushButton* reset_btn = add_button("ed_btn_reset_all", Tone::Red, 100, "ed_theme_tip_reset", "theme_reset");
    QLabel* note = named_label(this, tq("ed_theme_note"), "theme_note");
    note->setWordWrap(true);
    outer->addWidget(note);
    auto* line = new QFrame(this);
    line->setObjectName("theme_sep");
    line->setFixedHeight(1);
    outer->addWidget(line);

    // Built from the top down: each widget is made inside the frame it stays in, so
    // its look is worked out once rather than again for every frame it moves into.
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    outer->addWidget(scroll, 1);
    auto* body = new QWidget;
    // The scroll area takes ownership of the body here, before the body gets its content.
    scroll->setWidget(body);
    auto* col = new QVBoxLayout(body);
    col->setContentsMargins(0, 0, 8, 0);
    col->setSpacing(10);

    // The rows are filled from the theme in use, with the defaults passed along. color_row() reads
    // each colour key as a string with no fallback, so this Json must hold them all.
    const Json values = theme_page_values(get_current_theme(), theme_defaults());
    for (const ThemeGroup& g : theme_groups()) {
      auto* box = group_box(body, tq(g.title_key));
      col->addWidget(box);
      auto* rows = new QVBoxLayout(box);
      rows->setSpacing(4);
      for (const ThemeColorKey& k : g.colors) color_row(box, rows, k, values);
    }
    typography_group(body, col, values);
    preview_group(body, col);
    col->addStretch(1);

    connect(apply_btn, &QPushButton::clicked, this, [this] { apply(); });
    connect(reset_btn, &QPushButton::clicked, this, [this] { reset_all(); });
    connect(export_btn, &QPushButton::clicked, this, [this] { export_theme(); });
    connect(import_btn, &QPushButton::clicked, this, [this] { import_theme(); });
    // The first moment this can run: it needs the colour rows, family_ and the preview widget. The
    // row builders therefore do not call it while they are being set up.
    update_preview();
    // Taken from the widgets by the same route has_unsaved_edits() uses, not from the values read
    // above. A page nobody has touched thus compares equal, even where collecting writes a value
    // differently from the file.
    baseline_ = collect();
  }

  // Neither pointer owns anything: the line belongs to its group box, and the field is the line's
  // own child, kept here for short access.
  struct ColorRow {
    ColourLine* line = nullptr;
    QLineEdit* field = nullptr;
  };

  static QGroupBox* group_box(QWidget* parent, const QString& title) {
    auto* box = new QGroupBox(as_written(title), parent);
    // Must match the selector in theme_page_sheet(), which gives the box its border and title.
    box->setObjectName("theme_group");
    return box;
  }

  static UndoButton* reset_button(QWidget* parent, const QString& tip) {
    auto* b = new UndoButton(tip, parent);
    b->setObjectName("theme_undo");
    return b;
  }

  void color_row(QWidget* parent, QVBoxLayout* rows, const ThemeColorKey& k, const Json& values) {
    const std::string key = k.key;
    const std::string def = theme_default_color(theme_defaults(), k.key);
    ColorRow r;
    r.line = new ColourLine(tq(k.name_key), tq(std::string(k.name_key) + "_desc"), qs(values[key].get<std::string>()),
                            tq("ed_theme_reset_tip", {{"value", def}}), parent);
    r.line->setObjectName(qs("theme_row_" + key));
    r.field = r.line->field();
    r.field->setObjectName(qs("theme_field_" + key));
    rows->addWidget(r.line);
    // The row has to be in the map before paint_swatch() looks it up by key.
    rows_[key] = r;
    paint_swatch(key);

    // textEdited fires for the user's typing but not for setText(). set_color() and fill()
    // therefore refresh the swatch and the preview themselves, and fill() can do so once for the
    // whole theme instead of once per field.
    connect(r.field, &QLineEdit::textEdited, this, [this, key] {
      paint_swatch(key);
      update_preview();
    });
    // Key and default are captured by value, since both callbacks outlive this call.
    r.line->on_undo = [this, key, def] { set_color(key, def); };
    r.line->on_pick = [this, key] { pick_color(key); };
  }

  void typography_group(QWidget* parent, QVBoxLayout* col, const Json& values) {
    auto* box = group_box(parent, tq("ed_theme_typo"));
    col->addWidget(box);
    auto* rows = new QVBoxLayout(box);

    auto* fam_row = new QHBoxLayout;
    rows->addLayout(fam_row);
    fam_row->addWidget(new NameDesc(tq("ed_ui_font"), tq("ed_theme_font_desc"), box), 1);
    family_label_ = new QLabel(box);
    family_label_->setObjectName("theme_family");
    // A family name is shown letter for letter, and Qt does not try to read it as rich text.
    family_label_->setTextFormat(Qt::PlainText);
    family_label_->setFixedWidth(200);
    fam_row->addWidget(family_label_);
    QPushButton* pick = editor_button(Tone::Gray3, tq("ed_btn_font_pick"));
    pick->setParent(box);
    pick->setFixedWidth(160);
    fam_row->addWidget(pick);
    UndoButton* fam_undo = reset_button(box, tq("ed_theme_reset_tip", {{"value", kThemeDefaultFamily}}));
    fam_row->addWidget(fam_undo);
    // Comes after family_label_ is made, because set_family() writes to that label.
    set_family(jstr(values, "font_family", kThemeDefaultFamily));

    auto* size_row = new QHBoxLayout;
    rows->addLayout(size_row);
    size_row->addWidget(new NameDesc(tq("ed_theme_size"), tq("ed_theme_size_desc"), box), 1);
    size_ = new QSlider(Qt::Horizontal, box);
    size_->setObjectName("theme_size");
    // The range must be set before the value: a slider clamps to the range it has at that moment.
    size_->setRange(kThemeFontSizeMin, kThemeFontSizeMax);
    size_->setFixedWidth(180);
    size_label_ = named_label(box, {}, "theme_px");
    size_label_->setFixedWidth(50);
    size_row->addWidget(size_);
    size_row->addWidget(size_label_);
    UndoButton* size_undo = reset_button(box, tq("ed_theme_reset_tip", {{"value", std::to_string(kThemeDefaultSize)}}));
    size_row->addWidget(size_undo);
    connect(size_, &QSlider::valueChanged, this, [this](int v) {
      size_label_->setText(tq("ed_theme_px", {{"n", std::to_string(v)}}));
    });
    size_->setValue(theme_font_size(values["font_size"]));
    // setValue() emits nothing when the slider already sits at that value, as it can right after
    // setRange(). The label would then stay empty, so it is written once by hand.
    size_label_->setText(tq("ed_theme_px", {{"n", std::to_string(size_->value())}}));

    connect(pick, &QPushButton::clicked, this, [this] { pick_font(); });
    // set_family() changes only family_ and its label, so its callers refresh the preview
    // themselves. The size needs no such step, as its label follows valueChanged.
    connect(fam_undo, &QAbstractButton::clicked, this, [this] {
      set_family(kThemeDefaultFamily);
      update_preview();
    });
    connect(size_undo, &QAbstractButton::clicked, this, [this] { size_->setValue(kThemeDefaultSize); });
  }

  void preview_group(QWidget* parent, QVBoxLayout* col) {
    auto* box = group_box(parent, tq("ed_ui_preview"));
    col->addWidget(box);
    auto* row = new QHBoxLayout(box);
    preview_ = new ThemePreview(box);
    preview_->setObjectName("theme_preview");
    row->addWidget(preview_);
    QLabel* hint = named_label(
        box, tq("ed_ui_preview_hint") + "\n" + tq("ed_theme_preview_apply") + "\n" + tq("ed_theme_preview_restart"),
        "theme_desc");
    hint->setWordWrap(true);
    row->addWidget(hint, 1);
  }

  // The colour a field holds, or its default while it holds none (the preview and the
  // swatches never take text that is no colour).
  QString shown_color(const std::string& key) const {
    // What is shown is the value theme_color() returns, not the raw text. at() throws for a key
    // without a row, so a wrong key shows up at once instead of adding an empty row.
    if (auto v = theme_color(ss(rows_.at(key).field->text()))) return qs(*v);
    return qs(theme_default_color(theme_defaults(), key));
  }

  // Only for keys that color_row() has registered: operator[] would add a row with null pointers
  // for any other.
  void paint_swatch(const std::string& key) { rows_[key].line->set_colour(QColor(shown_color(key))); }

  // Shared by the undo spot and the colour picker. setText() does not fire textEdited, hence the
  // two refreshes here.
  void set_color(const std::string& key, const std::string& value) {
    rows_[key].field->setText(qs(value));
    paint_swatch(key);
    update_preview();
  }

  void set_family(const std::string& family) {
    // family_ keeps what theme_family() returns, not the argument, since the name is put between
    // quotes in the label's sheet below and also goes into the saved theme.
    family_ = theme_family(family);
    family_label_->setText("  " + qs(family_));
    // The two-argument arg() replaces both markers in one pass, so a percent sign in the family
    // name is not taken for a marker.
    family_label_->setStyleSheet(QString("color: %1; font-family: '%2'; font-size: 12px; background: transparent;")
                                     .arg(editor_palette().CYAN, qs(family_)));
  }

  void update_preview() {
    ThemePreview::Look look;
    // Each key named here needs a row from theme_groups(), or shown_color() throws.
    look.bg = QColor(shown_color("BG"));
    look.border = QColor(shown_color("BORDER"));
    look.swatches[0] = QColor(shown_color("ORANGE"));
    look.swatches[1] = QColor(shown_color("CYAN"));
    look.swatches[2] = QColor(shown_color("GREEN"));
    // The title shares the colour of the first swatch, ORANGE, so an edit of that key shows in two
    // places.
    look.title = look.swatches[0];
    look.text = QColor(shown_color("WHITE"));
    look.family = qs(family_);
    preview_->set_look(look);
  }

  // Puts a whole theme on the page, for reset and import. A missing colour gets the UNSET_COLOUR
  // text and a missing family the default. Each key of theme_color_keys() must have been given a
  // row by build(), as the pointers are used unchecked. baseline_ is left to the caller.
  void fill(const Json& values) {
    for (const std::string& key : theme_color_keys()) {
      rows_[key].field->setText(qs(jstr(values, key.c_str(), ss(editor_shades().UNSET_COLOUR))));
      paint_swatch(key);
    }
    set_family(jstr(values, "font_family", kThemeDefaultFamily));
    size_->setValue(theme_font_size(values["font_size"]));
    update_preview();
  }

  Json collect() const {
    std::map<std::string, std::string> fields;
    // Hands over the raw field texts, including any that are no colour; collect_theme() decides
    // what becomes of them, while shown_color() deals with them for the display alone.
    for (const auto& [key, r] : rows_) fields[key] = ss(r.field->text());
    return collect_theme(fields, family_, size_->value());
  }

  void pick_color(const std::string& key) {
    const QColor start(shown_color(key));
    const QColor chosen = QColorDialog::getColor(start, this, tq("ed_theme_color_title", {{"key", key}}),
                                                 QColorDialog::ShowAlphaChannel | QColorDialog::DontUseNativeDialog);
    // A cancelled dialog returns an invalid colour and changes nothing. Otherwise red 255, green
    // 136, blue 0 becomes "#FF8800", which fits the field's seven characters.
    if (chosen.isValid()) set_color(key, ss(chosen.name(QColor::HexRgb).toUpper()));
  }

  void pick_font() {
    bool ok = false;
    const QFont f = QFontDialog::getFont(&ok, QFont(qs(family_)), this, {}, QFontDialog::DontUseNativeDialog);
    if (!ok || f.family().isEmpty()) return;
    // Only the family is taken over; the size and style picked in the dialog are dropped, as the
    // size has its own slider.
    set_family(ss(f.family()));
    update_preview();
  }

  void apply() {
    // Collected once, so that what is written to the file is exactly what becomes the baseline
    // further down.
    const Json theme = collect();
    std::string error;
    // On failure the page returns before anything else changes: the program keeps its look, and
    // the edits still count as unsaved.
    if (!save_theme(theme, &error)) {
      tell(this, QMessageBox::Warning, tq("ed_dlg_error"), tq("ed_theme_save_failed") + "\n" + qs(error));
      return;
    }
    // The order matters: the file is written, then loaded, and only then is the loaded theme put
    // on the application.
    load_theme();
    apply_theme_to_app();
    baseline_ = theme;
    console_line(log_editor(), "[Editor] theme saved and applied");
    tell(this, QMessageBox::Information, tq("ed_theme_saved_title"), tq("ed_theme_saved_text"));
  }

  void reset_all() {
    if (!ask_yes_no(this, tq("ed_theme_reset_title"), tq("ed_theme_reset_text"))) return;
    std::string error;
    // The fields are touched only after the reset has succeeded, so a failure leaves the user's
    // edits on the page.
    if (!reset_theme(&error)) {
      tell(this, QMessageBox::Warning, tq("ed_dlg_error"), tq("ed_theme_reset_failed") + "\n" + qs(error));
      return;
    }
    // The default font and sheet go to the running program at once, with the page.
    apply_theme_to_app();
    // The defaults stand in for the current theme as well, so no edited value survives on the
    // page.
    fill(theme_page_values(theme_defaults(), theme_defaults()));
    baseline_ = collect();
    console_line(log_editor(), "[Editor] theme reset to the defaults");
  }

  void export_theme() {
    // Exports what the page shows, applied or not. The theme file and the baseline stay as they
    // are, so unsaved edits remain unsaved.
    const Json theme = collect();
    const QString chosen = ask_file(this, FileAsk::save, tq("ed_theme_export_title"),
                                    qs(home_dir() + "/morvanedyn_theme.json"), tq("ed_theme_filter"));
    if (chosen.isEmpty()) return;
    const std::string path = theme_export_path(ss(chosen));
    // The check runs on the path that theme_export_path() returned, because that is the file about
    // to be written.
    const QFileInfo info(qs(path));
    if (info.exists() && !ask_yes_no(this, tq("ed_theme_overwrite_title"),
                                     tq("ed_theme_overwrite_text", {{"name", ss(info.fileName())}})))
      return;
    JsonWriteOptions opt;
    opt.indent = 2;
    std::string error;
    // The theme is named after the file without its last suffix: "my.theme.json" gives "my.theme".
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
    // 1 << 20 is 1,048,576 bytes, or 1 MiB, the most that is accepted for a chosen file.
    limits.max_bytes = 1 << 20;
    std::string error;
    const Json doc = read_json_file_bounded(ss(chosen), limits, Json(), &error);
    // A failed read is told by the error text, not by the document, so the string must be empty
    // before the call.
    if (!error.empty()) {
      tell(this, QMessageBox::Warning, tq("ed_dlg_error"), tq("ed_import_failed") + "\n" + qs(error));
      return;
    }
    const ThemeImport in = read_theme_import(doc, theme_defaults());
    // Nothing on the page has changed up to here, so a refused file leaves the current edits as
    // they were.
    if (!in.ok) {
      tell(this, QMessageBox::Warning, qs(in.error_title), qs(in.error));
      return;
    }
    // Only the page is filled. baseline_ is not moved, so an imported theme that differs from it
    // counts as unsaved until it is applied.
    fill(in.values);
    tell(this, QMessageBox::Information, tq("ed_theme_imported_title"),
         tq("ed_theme_imported_text", {{"name", ss(QFileInfo(chosen).fileName())}}));
  }

  std::map<std::string, ColorRow> rows_;
  std::string family_ = kThemeDefaultFamily;
  // These widget pointers are null until build() has run; the widgets themselves belong to their
  // Qt parents.
  QLabel* family_label_ = nullptr;
  QSlider* size_ = nullptr;
  QLabel* size_label_ = nullptr;
  ThemePreview* preview_ = nullptr;
  // The theme as last loaded, applied or reset, in the form collect() gives; the page has unsaved
  // edits while the two differ.
  Json baseline_;
  bool built_ = false;
};

}  // namespace

// The page comes without a parent, so the caller has to place it in a frame or delete it. Its
// content appears only when it is polished.
EditorPage* theme_page() { return new ThemePage; }

}  // namespace mv::editor
