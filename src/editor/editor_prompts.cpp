#include "editor/editor_prompts.h"

#include <QFileDialog>
#include <QPushButton>

#include "app/modal_runner.h"
#include "dialogs/dialog_kit.h"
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
  give_game_look(box);
  return run_modal(box) == QMessageBox::Yes;
}

void tell(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text) {
  QMessageBox box(icon, title, text, QMessageBox::Ok, parent);
  box.setObjectName("message_box");
  box.setTextFormat(Qt::PlainText);
  box.button(QMessageBox::Ok)->setText(tq("btn_ok"));
  box.button(QMessageBox::Ok)->setObjectName("message_ok");
  give_game_look(box);
  run_modal(box);
}

}  // namespace mv::editor
