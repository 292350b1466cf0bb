#pragma once
// The questions and file choices of the editor's backup and theme pages, run through
// the window's modal runner so that widget tests answer them without a keyboard.
#include <QMessageBox>
#include <QString>
#include <functional>

class QWidget;

namespace mv::editor {

enum class FileAsk { save, open };
// Chooses a file: the chosen path, or empty when cancelled.
using FilePrompt =
    std::function<QString(FileAsk kind, const QString& title, const QString& proposed, const QString& filter)>;
QString ask_file(QWidget* parent, FileAsk kind, const QString& title, const QString& proposed, const QString& filter);
// Test hook: answers every file choice; an empty prompt restores the toolkit's dialogs.
void set_file_prompt(FilePrompt prompt);

// Gives a box of the editor the game's look (dialog_kit's give_game_look) and a 2 px
// frame in the colour of its sign (the editor's border shade without one), so that it
// stands apart from the table it opens over. Every box below has it. Called on a box
// that still names its icon (the game's look replaces it with a drawn sign).
void give_box_look(QMessageBox& box);
// The colour of that frame for a box's icon.
QString box_frame_colour(QMessageBox::Icon icon);

// A Yes/No question; true for Yes.
bool ask_yes_no(QWidget* parent, const QString& title, const QString& text);
// A box with one OK button; the text is shown as plain text.
void tell(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text);

// What to do with a file that another program changed since the page read it.
enum class ChangedOnDisk { overwrite, reload, cancel };
// Asks it for the file named `file_name`; the buttons are named "changed_overwrite",
// "changed_reload" and "changed_cancel"; closing the box cancels.
ChangedOnDisk ask_changed_on_disk(QWidget* parent, const QString& file_name);

}  // namespace mv::editor
