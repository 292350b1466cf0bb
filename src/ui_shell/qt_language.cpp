/*
 * Keeps at most one Qt translator installed and swaps it when the language changes.
 * switch_language saves the choice first, then loads Qt's texts for whatever get_current_language
 * reports.
 */
#include "ui_shell/qt_language.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QTranslator>
#include <memory>

#include "base/console.h"
#include "base/lang.h"

namespace mv {

QString qt_translation_file(const std::string& code) {
  if (code.empty() || code == "en") return {};
  const QDir dir(QLibraryInfo::path(QLibraryInfo::TranslationsPath));
  return dir.filePath(QStringLiteral("qtbase_%1.qm").arg(QString::fromStdString(code)));
}

bool apply_qt_language(const std::string& code) {
  static std::unique_ptr<QTranslator> current;
  if (!QCoreApplication::instance()) return false;
  // The old translator goes before the new file is tried, so English or a failed load does not
  // leave the previous language showing.
  if (current) {
    QCoreApplication::removeTranslator(current.get());
    current.reset();
  }
  const QString file = qt_translation_file(code);
  if (file.isEmpty()) return false;
  auto translator = std::make_unique<QTranslator>();
  // A missing or unreadable file leaves Qt's English; the game's own texts follow the
  // language regardless.
  if (!QFileInfo(file).isFile() || !translator->load(file)) {
    console_line(log_start(), "[Lang] Qt translation not found: " + file.toStdString());
    return false;
  }
  QCoreApplication::installTranslator(translator.get());
  // The application holds only a pointer, so the translator must live on here until it is removed.
  current = std::move(translator);
  return true;
}

void switch_language(const std::string& code) {
  save_language(code);
  apply_qt_language(get_current_language());
}

}  // namespace mv
