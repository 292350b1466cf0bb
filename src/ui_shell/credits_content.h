#pragma once
// The credits content shared by the start menu's credits dialog and the in-game
// credits page: four inner tabs (credits, disclaimer, version, thanks) built from
// translation keys, the shipped music list, the version and the changelog. The two
// differ only in sizes, colours and a few lines; `CreditsLook` says which.
#include <QString>
#include <QTabWidget>
#include <QUrl>

class QPushButton;

namespace mv {
class CreditsColumn;
}

namespace mv {

enum class CreditsLook { Dialog, Page };

// The four inner tabs in document mode, each a scroll area with its painted column of
// sections (credits_column.h), made as a child of `parent` when given. A tab's column
// is filled when the tab is first shown (the first at once). Nothing in it keeps state;
// links open their address in the desktop's browser.
QTabWidget* make_credits_tabs(CreditsLook look, QWidget* parent = nullptr);
// The column of the inner tab at `index`; null for none.
CreditsColumn* credits_column(QTabWidget* tabs, int index);

// The style sheet of the inner tabs for a look (the dialog's sheet also covers the
// dialog frame; see credits_dialog).
QString credits_tabs_style(CreditsLook look);

// The addresses the credits link to (placeholders of this project).
QUrl credits_dev_url();
QUrl credits_maker_url();
QUrl credits_source_url();
QUrl credits_ai_tool_url();
QUrl credits_ai_maker_url();

}  // namespace mv
