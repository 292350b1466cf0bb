#pragma once
// The editor's window: a header with the page button and the backup buttons, a stack
// of nine pages built on first display and then kept, and a footer with the close
// button. While the first page is built a loading window shows its progress.
#include <QDialog>
#include <QElapsedTimer>
#include <QMargins>
#include <QRect>
#include <QSize>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

#include "editor/editor_pages.h"

class QLabel;
class QMenu;
class QProgressBar;
class QPushButton;
class QScrollArea;
class QStackedWidget;

namespace mv::editor {

// One page of the editor: its label key and its builder (only the first page takes
// the loading progress).
struct EditorPageEntry {
  const char* label_key;
  std::function<EditorPage*(const Progress&)> build;
};
// The nine pages in menu order: music, dj, prod, sw, clubs, events, assets, theme,
// styles.
const std::vector<EditorPageEntry>& editor_page_table();

// The editor's sizes on a screen of the given available area: the wanted minimum of
// 1280 x 780 and first size of 1360 x 840, each held within the area, so that the
// close button stays on a 1366 x 768 screen.
struct EditorSize {
  QSize minimum, initial;
};
EditorSize editor_size_for(const QSize& available);
// Where the editor opens on a screen's available area when the window manager draws
// `frame` around it: the first size within the area less the frame, centred, so the
// title bar and the close button both stay on the screen.
QRect editor_geometry(const QRect& available, const QMargins& frame);

// The small frameless window that shows the loading progress.
class LoadingWindow : public QDialog {
  Q_OBJECT

 public:
  explicit LoadingWindow(QWidget* owner);
  // Sets the bar to `percent` and, when given, the status text; lets the window paint
  // without handing it any input.
  void progress(int percent, const QString& text = {});
  int value() const;
  QString status() const;

 private:
  QProgressBar* bar_;
  QLabel* status_;
  QElapsedTimer painted_;  // since the window was last painted
};

class EditorDialog : public QDialog {
  Q_OBJECT

 public:
  explicit EditorDialog(QWidget* parent, std::vector<EditorPageEntry> pages = editor_page_table());
  ~EditorDialog() override;

  // Sizes and places the editor within a screen's available area (see editor_geometry);
  // a page taller than the room left scrolls.
  void fit_to(const QRect& available, const QMargins& frame);
  // Builds and shows the first page behind the loading window.
  void open_first_page();
  // Shows the page at `index`, building it first when it is not built yet.
  void switch_to(int index, const Progress& progress = {});
  int current_index() const;
  // The built page at `index`, or none.
  EditorPage* built_page(int index) const;
  // The handle the backup import rebuilds the pages with.
  PageStackHandle& pages() { return *handle_; }
  QPushButton* page_button() const { return page_button_; }
  // The page menu as a click on the page button opens it.
  QMenu* page_menu();
  // The percentages the loading window showed, in order.
  const std::vector<int>& loading_steps() const { return loading_steps_; }
  // True when no built page holds unsaved edits, or the player agreed to lose them.
  bool may_discard();

  // Closing by the close button, the window's close button or Escape asks first when
  // a page holds unsaved edits.
  void reject() override;

 private:
  friend class StackHandle;
  void forget_pages();

  std::vector<EditorPageEntry> table_;
  QStringList labels_;
  QStackedWidget* stack_ = nullptr;
  QScrollArea* scroll_ = nullptr;
  QPushButton* page_button_ = nullptr;
  QMenu* menu_ = nullptr;
  std::vector<EditorPage*> built_;
  std::unique_ptr<PageStackHandle> handle_;
  std::vector<int> loading_steps_;
};

}  // namespace mv::editor
