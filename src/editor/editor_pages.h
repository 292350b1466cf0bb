#pragma once
// The builders of the editor's nine pages, in the order of the page menu, and the
// page-stack handle the backup import uses to rebuild the pages after a restore.
#include <QString>
#include <functional>
#include <string>

#include "editor/editor_kit.h"

class QWidget;

namespace mv::editor {

// Loading progress: a percentage and, when not empty, a status text.
using Progress = std::function<void(int percent, const QString& text)>;

EditorPage* music_page(const Progress& progress = {});    // "ed_tab_music"
EditorPage* equipment_page(const std::string& category);  // "dj" or "prod"
EditorPage* software_page();                              // "ed_tab_sw"
EditorPage* clubs_page();                                 // "ed_tab_clubs"
EditorPage* events_page();                                // "ed_tab_events"
EditorPage* assets_page();                                // "ed_tab_assets"
EditorPage* theme_page();                                 // "ed_tab_theme"
EditorPage* styles_page();                                // "ed_tab_styles"

// The editor's page stack as the backup import sees it.
class PageStackHandle {
 public:
  virtual ~PageStackHandle() = default;
  virtual int currentIndex() const = 0;
  // The same as choosing that page in the page menu.
  virtual void setCurrentIndex(int index) = 0;
  // Forgets every built page, so each is built afresh from disk when next shown.
  virtual void clear() = 0;
};

// The header's two backup buttons.
void export_backup(QWidget* dialog);
void import_backup(QWidget* dialog, PageStackHandle& pages);

// Opens the editor modally over `parent` and returns when it is closed.
void open_ingame_editor(QWidget* parent);

}  // namespace mv::editor
