#pragma once
// What every page of the in-game content editor shares: its look (editor_look.h), the
// text of a button or menu entry as written, and the page base.
#include <QString>
#include <QWidget>

#include "editor/editor_look.h"

namespace mv::editor {

// `text` for a button, menu entry or group title, its "&" shown as written rather than
// taken as a shortcut mark ("Drum & Bass").
QString as_written(QString text);

// The base of every editor page. A page owns its rows and unsaved edits until the
// editor closes. It has its own meta-object, so that findChildren<EditorPage*>() and
// qobject_cast find the pages and only them (without it every widget matches).
class EditorPage : public QWidget {
  Q_OBJECT
 public:
  using QWidget::QWidget;
  // True while the page holds edits not yet saved; the editor asks before it closes
  // or rebuilds the page.
  virtual bool has_unsaved_edits() const { return false; }
  // Called before the page is discarded (editor closing, pages rebuilt after an
  // import): ends any work the page started (child processes, timers).
  virtual void stop_work() {}
};

}  // namespace mv::editor
