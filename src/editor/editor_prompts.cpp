#include "editor/editor_prompts.h"

#include <QFileDialog>

#include "app/modal_runner.h"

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
  box.setTextFormat(Qt::PlainText);
  box.setDefaultButton(QMessageBox::No);
  return run_modal(box) == QMessageBox::Yes;
}

void tell(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text) {
  QMessageBox box(icon, title, text, QMessageBox::Ok, parent);
  box.setTextFormat(Qt::PlainText);
  run_modal(box);
}

}  // namespace mv::editor
