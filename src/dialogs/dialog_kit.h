#pragma once
// Small helpers shared by the shell's dialogs: the dialog frame colours and labels in
// the theme font.
#include <QBoxLayout>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QMessageBox>

namespace mv {

// Gives a dialog its background and text colour in the theme font (one sheet on the
// dialog, by object name, so child widgets keep their own looks).
void style_dialog(QDialog* dlg, const QString& object_name, const QString& bg, const QString& fg,
                  const QString& extra_rules = QString());
// A plain-text label in the theme font at `px` pixels (already scaled by the caller).
QLabel* dlg_label(const QString& text, const QString& color, int px, bool bold = false, bool wrap = false);
// A check box with a sentence that wraps: the text-less box `box` and a word-wrapped
// label beside it in the theme font, which ticks the box when clicked. The row is
// added to `layout`; returns the label (for a later change of language).
QLabel* add_wrapping_check(QBoxLayout* layout, QCheckBox* box, const QString& text, const QString& color, int px);
// Fixes a dialog (its layout already filled) at `width` and at the height its content
// needs at that width, so no empty band stays under a short text; at least `min_height`.
void fit_to_content(QDialog* dialog, int width, int min_height = 0);
// Keeps a dialog, with the frame the window system draws around it, within `area` (a
// screen's available area): a dialog made larger than it is held to it, and its
// content, which keeps the size it was made for, scrolls inside. A dialog that fits is
// left as it is. Every modal dialog passes through it before it is shown (run_modal);
// fit_to_content applies it too.
void fit_to_screen(QDialog* dialog, const QRect& area);
// The same on the available area of the screen that shows the dialog's parent.
void fit_to_screen(QDialog* dialog);
// Centres a widget on the available area of the screen that shows `anchor` (or the
// primary screen).
void center_on_screen(QWidget* widget, QWidget* anchor);

// Gives a message box the game's look wherever it opens: the dialogs' ground, the
// theme font, the game's buttons and a sign in the game's colours for its icon.
void give_game_look(QMessageBox& box);

// A message box in the player's language: plain text, the title and text given, one
// button "btn_ok". Runs through the modal runner (exec() when none).
void show_message(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text);

// A question before something that cannot be undone: `yes` (the action, not the
// default) and `no` (the default, also Escape and closing the box). True only when
// the player chose `yes`. The box's object name is "confirm_box"; its buttons are
// "confirm_yes" and "confirm_no". It runs through the modal runner (exec() when none).
bool confirm_action(QWidget* parent, const QString& title, const QString& text, const QString& yes, const QString& no);

}  // namespace mv
