#pragma once
// Small helpers shared by the shell's dialogs: the dialog frame colours and texts in
// the theme font, by the kit's named styles and tones.
#include <QBoxLayout>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <functional>

#include "ui/kit.h"

namespace mv {

// Gives a dialog its background and text colour in the theme font (one sheet on the
// dialog, by object name, so child widgets keep their own looks).
void style_dialog(QDialog* dlg, const QString& object_name, const QString& bg, const QString& fg,
                  const QString& extra_rules = QString());
// The dialogs' larger text sizes, beside the kit's named styles (sizes before the scale).
enum class DialogStyle {
  Title,          // 18 px bold: a dialog's title
  ProgressTitle,  // 17 px bold: the title of a load or a new game under way
  FormHeading,    // 15 px bold: the heading of a dialog's form (a negotiation, a consent, a hint)
  Headline,       // 20 px bold: a dialog's headline (a new stage's name, the end of a game)
  Banner,         // 24 px bold: the headline of a game lost
  StageBanner,    // 26 px bold: the headline of a new stage
  Beat,           // 36 px bold: the gig mini-game's beat
  Emblem,         // 20 px: a symbol beside a dialog's text
};
int dialog_px(DialogStyle style);
bool dialog_bold(DialogStyle style);

// A plain-text label in the kit's fixed family at a dialog's size, in a tone or a
// colour of the game's data.
QLabel* display_text(const QString& text, DialogStyle style, Tone tone, kit::Wrap wrap = kit::Wrap::No);
QLabel* display_text(const QString& text, DialogStyle style, const QColor& color, kit::Wrap wrap = kit::Wrap::No);
// A plain-text label in a kit text style or a dialog's size and a tone, in the theme
// font (the kit's texts keep the fixed family); the same in a colour of the game's data.
QLabel* dialog_text(const QString& text, kit::TextStyle style, Tone tone, kit::Wrap wrap = kit::Wrap::No);
QLabel* dialog_text(const QString& text, kit::TextStyle style, const QColor& color, kit::Wrap wrap = kit::Wrap::No);
QLabel* dialog_text(const QString& text, DialogStyle style, Tone tone, kit::Wrap wrap = kit::Wrap::No);
QLabel* dialog_text(const QString& text, DialogStyle style, const QColor& color, kit::Wrap wrap = kit::Wrap::No);

// The window's own buttons, by the application sheet's rules.
enum class DialogButton {
  Standard,  // the window's plain button: built-in PANEL2 ground and BORDER frame under every theme, 13 px
  Proceed,   // the way on: ORANGE2 ground, bold, 13 px, in the theme's colours
};
// A push button of the window's kind with the pointing hand; `on_click` runs on every
// click. A dialog's sheet may widen its padding by object name.
QPushButton* dialog_button(DialogButton kind, const QString& text, std::function<void()> on_click = {});
// A check box with a sentence that wraps: the text-less box `box` and a word-wrapped
// label beside it in the theme font, in the style and tone, which ticks the box when
// clicked. The row is added to `layout`; returns the label (for a later change of
// language).
QLabel* add_wrapping_check(QBoxLayout* layout, QCheckBox* box, const QString& text, kit::TextStyle style, Tone tone);
// Fixes a dialog (its layout already filled) at `width` and at the height its content
// needs at that width, so no empty band stays under a short text; at least `min_height`.
void fit_to_content(QDialog* dialog, int width, int min_height = 0);
// Keeps a dialog, with the frame the window system draws around it, within `area` (a
// screen's available area): a dialog made higher than it is made lower when its
// content can take less height (its buttons stay in view); otherwise, and where it is
// too wide, it is held to the area and its content, which keeps the size it was made
// for, scrolls inside. A dialog that fits is left as it is. Every modal dialog passes through it before it is shown
// (run_modal); fit_to_content applies it too.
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
