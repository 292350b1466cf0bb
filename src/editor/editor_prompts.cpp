#include "editor/editor_prompts.h"

#include <QFileDialog>
#include <QPushButton>

#include "dialogs/dialog_kit.h"
#include "dialogs/modal_runner.h"
#include "editor/editor_look.h"
#include "ui/qstr.h"

namespace mv::editor {

namespace {
FilePrompt& prompt_hook() {
  static FilePrompt hook;
  return hook;
}
}  // namespace

QString ask_file(QWidget* parent, FileAsk kind, const QString& title, const QString& proposed, const QString& filter) {
  if (prompt_hook()) return prompt_hook()(kind, title, proposed, filter);
  // The editor asks itself before it replaces a file, so the toolkit's own question
  // is left out.
  if (kind == FileAsk::save)
    return QFileDialog::getSaveFileName(parent, title, proposed, filter, nullptr, QFileDialog::DontConfirmOverwrite);
  return QFileDialog::getOpenFileName(parent, title, proposed, filter);
}

void set_file_prompt(FilePrompt prompt) { prompt_hook() = std::move(prompt); }

QString box_frame_colour(QMessageBox::Icon icon) {
  const EditorShades& c = editor_shades();
  const Palette& pal = editor_palette();
  switch (icon) {
    case QMessageBox::Critical:
      return pal.RED;
    case QMessageBox::Warning:
      return pal.ORANGE;
    case QMessageBox::Question:
      return pal.CYAN;
    case QMessageBox::Information:
      return pal.GREEN;
    case QMessageBox::NoIcon:
      break;
  }
  return c.BORDER;
}

void give_box_look(QMessageBox& box) {
  // The game's look draws the sign itself, after which the box no longer names its icon.
  const QMessageBox::Icon icon = box.icon();
  give_game_look(box);
  // The editor's tables have the boxes' own ground: without a frame (a screen without a
  // window manager draws none) a box's text would seem to lie on the table.
  box.setAttribute(Qt::WA_StyledBackground, true);
  box.setProperty("framed", true);
  box.setStyleSheet(box.styleSheet() + QString("QMessageBox { border: 2px solid %1; }").arg(box_frame_colour(icon)));
}

bool ask_yes_no(QWidget* parent, const QString& title, const QString& text) {
  QMessageBox box(QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No, parent);
  box.setObjectName("confirm_box");
  box.setTextFormat(Qt::PlainText);
  // The buttons keep their roles (Escape answers No) and speak the game's language.
  box.button(QMessageBox::Yes)->setText(tq("ed_btn_yes"));
  box.button(QMessageBox::Yes)->setObjectName("confirm_yes");
  box.button(QMessageBox::No)->setText(tq("ed_btn_no"));
  box.button(QMessageBox::No)->setObjectName("confirm_no");
  box.setDefaultButton(QMessageBox::No);
  give_box_look(box);
  return run_modal(box) == QMessageBox::Yes;
}

void tell(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text) {
  QMessageBox box(icon, title, text, QMessageBox::Ok, parent);
  box.setObjectName("message_box");
  box.setTextFormat(Qt::PlainText);
  box.button(QMessageBox::Ok)->setText(tq("btn_ok"));
  box.button(QMessageBox::Ok)->setObjectName("message_ok");
  give_box_look(box);
  run_modal(box);
}

ChangedOnDisk ask_changed_on_disk(QWidget* parent, const QString& file_name) {
  QMessageBox box(QMessageBox::Warning, tq("ed_changed_title"), tq("ed_changed_text", {{"name", ss(file_name)}}),
                  QMessageBox::NoButton, parent);
  box.setObjectName("changed_box");
  box.setTextFormat(Qt::PlainText);
  give_box_look(box);
  QPushButton* overwrite = box.addButton(tq("ed_changed_overwrite"), QMessageBox::DestructiveRole);
  overwrite->setObjectName("changed_overwrite");
  QPushButton* reload = box.addButton(tq("ed_changed_reload"), QMessageBox::ResetRole);
  reload->setObjectName("changed_reload");
  QPushButton* cancel = box.addButton(tq("ed_changed_cancel"), QMessageBox::RejectRole);
  cancel->setObjectName("changed_cancel");
  box.setDefaultButton(cancel);
  box.setEscapeButton(cancel);
  run_modal(box);
  if (box.clickedButton() == overwrite) return ChangedOnDisk::overwrite;
  if (box.clickedButton() == reload) return ChangedOnDisk::reload;
  return ChangedOnDisk::cancel;
}

}  // namespace mv::editor
