#pragma once
// Qt's own texts (the folder chooser, the buttons of stock message boxes, the
// context menu of a text field) in the game's language.
#include <QString>
#include <string>

namespace mv {

// Where Qt's translation of its own texts for a language is looked for: Qt's
// translations folder, file "qtbase_<code>.qm". Empty for English, which Qt speaks.
QString qt_translation_file(const std::string& code);

// Puts Qt's translation for `code` in force, replacing the one before; English, or a
// language whose file the system lacks, leaves Qt's own English. Needs the
// application object. Returns whether a translation is in force.
bool apply_qt_language(const std::string& code);

// The player's choice of language from any screen: kept for the next start, and the
// game's texts and Qt's own take it at once. Widgets already built set their texts
// again themselves.
void switch_language(const std::string& code);

}  // namespace mv
