// The editor's window, its page stack and the loading window.
#include "editor/editor_dialog.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "base/console.h"
#include "editor/editor_prompts.h"
#include "ui/palette.h"
#include "ui/qstr.h"
#include "ui_shell/startup.h"

namespace mv::editor {

const std::vector<EditorPageEntry>& editor_page_table() {
  static const std::vector<EditorPageEntry> table{
      {"ed_tab_music", [](const Progress& p) { return music_page(p); }},
      {"ed_tab_dj", [](const Progress&) { return equipment_page("dj"); }},
      {"ed_tab_prod", [](const Progress&) { return equipment_page("prod"); }},
      {"ed_tab_sw", [](const Progress&) { return software_page(); }},
      {"ed_tab_clubs", [](const Progress&) { return clubs_page(); }},
      {"ed_tab_events", [](const Progress&) { return events_page(); }},
      {"ed_tab_assets", [](const Progress&) { return assets_page(); }},
      {"ed_tab_theme", [](const Progress&) { return theme_page(); }},
      {"ed_tab_styles", [](const Progress&) { return styles_page(); }},
  };
  return table;
}

EditorSize editor_size_for(const QSize& available) {
  const QSize minimum = QSize(1280, 780).boundedTo(available);
  const QSize initial = QSize(1360, 840).boundedTo(available).expandedTo(minimum);
  return {minimum, initial};
}

QRect editor_geometry(const QRect& available, const QMargins& frame) {
  const QRect inner = available.marginsRemoved(frame);
  const QSize size = editor_size_for(inner.size()).initial;
  QRect r(QPoint(0, 0), size);
  r.moveCenter(inner.center());
  // The frame's top left corner never leaves the area, even where the centre rounds.
  r.moveLeft(std::max(r.left(), inner.left()));
  r.moveTop(std::max(r.top(), inner.top()));
  return r;
}

// ---------------------------------------------------------------- loading window

LoadingWindow::LoadingWindow(QWidget* owner) : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint) {
  setAttribute(Qt::WA_DeleteOnClose);
  // Nothing but this window takes input while the editor loads.
  setWindowModality(Qt::ApplicationModal);
  setFixedSize(480, 180);
  setObjectName("ed_loading");
  const Palette& pal = editor_palette();
  setStyleSheet(QString("QDialog#ed_loading { background-color: %2; border: 2px solid %1; border-radius: 8px; }"
                        "QProgressBar { background-color: %3; border: 1px solid %4; border-radius: 6px; }"
                        "QProgressBar::chunk { background-color: %1; border-radius: 5px; }")
                    .arg(pal.ORANGE, pal.PROGRESS_BG, pal.PROGRESS_TRACK, pal.PROGRESS_EDGE) +
                editor_kit_rules());
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(32, 24, 32, 24);
  lay->setSpacing(12);
  auto* title = editor_text(tq("ed_loading_title"), kit::TextStyle::Title, Tone::Orange);
  title->setAlignment(Qt::AlignCenter);
  lay->addWidget(title);
  bar_ = new QProgressBar;
  bar_->setRange(0, 100);
  bar_->setValue(0);
  bar_->setTextVisible(false);
  bar_->setFixedHeight(14);
  lay->addWidget(bar_);
  status_ = editor_text({}, kit::TextStyle::Body, Tone::Gray2);
  status_->setAlignment(Qt::AlignCenter);
  lay->addWidget(status_);
}

void LoadingWindow::progress(int percent, const QString& text) {
  bar_->setValue(std::clamp(percent, 0, 100));
  if (!text.isEmpty()) status_->setText(text);
  // A page reports its rows in quick steps: painting each would cost more than the
  // loading itself, so the window is painted at most every few frames and at the end.
  if (painted_.isValid() && painted_.elapsed() < 40 && percent < 100) return;
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  painted_.start();
}

int LoadingWindow::value() const { return bar_->value(); }
QString LoadingWindow::status() const { return status_->text(); }

// ---------------------------------------------------------------- page-stack handle

class StackHandle : public PageStackHandle {
 public:
  explicit StackHandle(EditorDialog& d) : d_(d) {}
  int currentIndex() const override { return d_.current_index(); }
  void setCurrentIndex(int index) override { d_.switch_to(index); }
  void clear() override { d_.forget_pages(); }

 private:
  EditorDialog& d_;
};

// ---------------------------------------------------------------- the dialog

namespace {

// The page stack asks for the room of the page shown, not of the tallest page built:
// a short page fills the window with its buttons at the foot, and only a page taller
// than the window scrolls.
class PageStack : public QStackedWidget {
 public:
  QSize sizeHint() const override { return currentWidget() ? currentWidget()->sizeHint() : QSize(); }
  QSize minimumSizeHint() const override {
    return currentWidget() ? currentWidget()->minimumSizeHint().expandedTo(currentWidget()->minimumSize()) : QSize();
  }
  // The page area asks this of a stack whose pages wrap texts: the least height of the
  // page shown (the stack's own layout would answer the tallest page's wish).
  int heightForWidth(int width) const override {
    QWidget* page = currentWidget();
    if (!page) return 0;
    QLayout* lay = page->layout();
    return lay && lay->hasHeightForWidth() ? lay->totalMinimumHeightForWidth(width) : minimumSizeHint().height();
  }
};

QWidget* bar_frame(const char* name) {
  auto* f = new QWidget;
  f->setObjectName(name);
  f->setAttribute(Qt::WA_StyledBackground);
  return f;
}

}  // namespace

EditorDialog::EditorDialog(QWidget* parent, std::vector<EditorPageEntry> pages)
    : QDialog(parent), table_(std::move(pages)), built_(table_.size(), nullptr) {
  const Palette& pal = editor_palette();
  for (const EditorPageEntry& e : table_) labels_ << tq(e.label_key);
  handle_ = std::make_unique<StackHandle>(*this);

  setWindowTitle(tq("ed_window_title"));
  setModal(true);
  setStyleSheet(editor_style_sheet());

  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(0, 0, 0, 0);
  lay->setSpacing(0);

  QWidget* header = bar_frame("ed_header");
  auto* h = new QHBoxLayout(header);
  h->setContentsMargins(20, 10, 20, 10);
  h->addWidget(editor_text(tq("ed_header_title"), kit::TextStyle::Title, Tone::Orange));
  h->addStretch();
  page_button_ = own_button(QStringLiteral("▼  ") + as_written(labels_.value(0)));
  page_button_->setFixedHeight(36);
  page_button_->setMinimumWidth(280);
  page_button_->setStyleSheet(
      QString("QPushButton { background-color: %1; color: %2; border: 1px solid %2; border-radius: 4px;"
              " font-family: '%3'; font-size: %4px; font-weight: bold; padding: 4px 14px; text-align: left; }"
              "QPushButton:hover { background-color: %5; border-color: %6; }")
          .arg(pal.PANEL, pal.CYAN, editor_font_family())
          .arg(sc(12))
          .arg(pal.PANEL2, pal.ORANGE));
  connect(page_button_, &QPushButton::clicked, this,
          [this] { page_menu()->popup(page_button_->mapToGlobal(QPoint(0, page_button_->height()))); });
  h->addWidget(page_button_);
  h->addSpacing(12);
  // At least 180 px, wider where the language and the scale need it.
  QPushButton* import = editor_button(Tone::Gray3, tq("ed_btn_import"));
  QPushButton* export_ = editor_button(Tone::Cyan, tq("ed_btn_export"));
  import->setObjectName("ed_btn_import");
  export_->setObjectName("ed_btn_export");
  for (QPushButton* b : {import, export_}) b->setMinimumWidth(180);
  connect(import, &QPushButton::clicked, this, [this] { import_backup(this, *handle_); });
  connect(export_, &QPushButton::clicked, this, [this] { export_backup(this); });
  h->addWidget(import);
  h->addWidget(export_);
  lay->addWidget(header);

  stack_ = new PageStack;
  for (size_t i = 0; i < table_.size(); ++i) stack_->addWidget(new QWidget);
  // On a screen lower than a page needs, the page scrolls between the header and the
  // footer, which stay in view with the close button.
  scroll_ = new QScrollArea;
  scroll_->setObjectName("ed_page_scroll");
  scroll_->setWidgetResizable(true);
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setWidget(stack_);
  lay->addWidget(scroll_, 1);

  QWidget* footer = bar_frame("ed_footer");
  auto* f = new QHBoxLayout(footer);
  f->setContentsMargins(20, 10, 20, 10);
  f->addWidget(editor_text(tq("ed_footer_hint"), kit::TextStyle::Small, Tone::Gray2));
  f->addStretch();
  QPushButton* close = editor_button(Tone::Gray3, tq("ed_btn_close"));
  close->setObjectName("ed_btn_close");
  close->setMinimumWidth(120);
  connect(close, &QPushButton::clicked, this, &EditorDialog::reject);
  f->addWidget(close);
  lay->addWidget(footer);

  // Before it shows, the frame of the window it opens over stands for its own.
  fit_to(screen_available_area(parent), window_frame_margins(parent));
}

void EditorDialog::fit_to(const QRect& available, const QMargins& frame) {
  const QRect r = editor_geometry(available, frame);
  // The page area scrolls: the window needs only the header and the footer.
  setMinimumSize(editor_size_for(available.marginsRemoved(frame).size()).minimum.boundedTo(r.size()));
  setGeometry(r);
}

// Closing discards the pages: each ends its work first.
EditorDialog::~EditorDialog() {
  for (EditorPage* p : built_)
    if (p) p->stop_work();
}

void EditorDialog::open_first_page() {
  auto* loading = new LoadingWindow(this);
  QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
  if (screen) loading->move(screen->availableGeometry().center() - loading->rect().center());
  loading->show();
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  const Progress step = [this, loading](int percent, const QString& text) {
    loading_steps_.push_back(percent);
    loading->progress(percent, text);
  };
  step(5, tq("ed_loading_start"));
  switch_to(0, step);
  step(100, tq("loading_done"));
  loading->hide();
  loading->close();
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void EditorDialog::switch_to(int index, const Progress& progress) {
  if (index < 0 || index >= static_cast<int>(table_.size())) return;
  if (!built_[index]) {
    EditorPage* page = table_[index].build(progress);
    QWidget* placeholder = stack_->widget(index);
    stack_->removeWidget(placeholder);
    placeholder->deleteLater();
    stack_->insertWidget(index, page);
    built_[index] = page;
  }
  stack_->setCurrentIndex(index);
  // Its room is now the page's: the page area lays the stack out again at once.
  stack_->updateGeometry();
  QEvent relayout(QEvent::LayoutRequest);
  QCoreApplication::sendEvent(scroll_, &relayout);
  // A page opens at its top, whatever the page before was scrolled to.
  scroll_->verticalScrollBar()->setValue(0);
  scroll_->horizontalScrollBar()->setValue(0);
  page_button_->setText(QStringLiteral("▼  ") + as_written(labels_.value(index)));
}

int EditorDialog::current_index() const { return stack_->currentIndex(); }

EditorPage* EditorDialog::built_page(int index) const {
  return index >= 0 && index < static_cast<int>(built_.size()) ? built_[index] : nullptr;
}

QMenu* EditorDialog::page_menu() {
  if (!menu_) {
    const Palette& pal = editor_palette();
    menu_ = new QMenu(page_button_);
    menu_->setStyleSheet(QString("QMenu { background-color: %1; color: %2; border: 1px solid %3; border-radius: 4px;"
                                 " font-family: '%4'; font-size: %5px; }"
                                 "QMenu::item { padding: 8px 24px; }"
                                 "QMenu::item:selected { background-color: %3; color: %6; }")
                             .arg(pal.PANEL2, pal.WHITE, pal.CYAN, editor_font_family())
                             .arg(sc(12))
                             .arg(pal.BG));
    for (int i = 0; i < labels_.size(); ++i) {
      QAction* a = menu_->addAction(as_written(labels_[i]));
      a->setData(i);
      connect(a, &QAction::triggered, this, [this, i] { switch_to(i); });
    }
  }
  return menu_;
}

void EditorDialog::forget_pages() {
  const int shown = stack_->currentIndex();
  for (size_t i = 0; i < built_.size(); ++i) {
    EditorPage* page = built_[i];
    if (!page) continue;
    page->stop_work();
    stack_->removeWidget(page);
    page->deleteLater();
    built_[i] = nullptr;
    stack_->insertWidget(static_cast<int>(i), new QWidget);
  }
  stack_->setCurrentIndex(shown);
}

bool EditorDialog::may_discard() {
  const bool unsaved =
      std::any_of(built_.begin(), built_.end(), [](EditorPage* p) { return p && p->has_unsaved_edits(); });
  if (!unsaved) return true;
  return ask_yes_no(this, tq("ed_unsaved_title"), tq("ed_unsaved_close"));
}

void EditorDialog::reject() {
  if (!may_discard()) return;
  console_line(log_editor(), "[Editor] closed");
  QDialog::reject();
}

// ---------------------------------------------------------------- opening

void open_ingame_editor(QWidget* parent) {
  // A click that reaches the start menu while the editor loads must not open a second
  // editor inside the first.
  static bool open = false;
  if (open) return;
  open = true;
  struct Reset {
    ~Reset() { open = false; }
  } reset;
  EditorDialog dlg(parent);
  dlg.open_first_page();
  dlg.exec();
}

}  // namespace mv::editor
