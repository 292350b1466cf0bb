#pragma once
// The game's console lines. Each goes through the logging category of its area, so a
// player or a developer can silence an area with Qt's logging rules
// (QT_LOGGING_RULES="morvane.week.info=false"), and is written whole as one line: on
// standard output for what happened, on standard error for a failure the game
// recovered from.
#include <QLoggingCategory>
#include <string_view>

namespace mv {

Q_DECLARE_LOGGING_CATEGORY(log_start)   // start-up: screen scale, crash log, language files
Q_DECLARE_LOGGING_CATEGORY(log_files)   // the writers and readers of the game's own files
Q_DECLARE_LOGGING_CATEGORY(log_save)    // saving, loading and listing games
Q_DECLARE_LOGGING_CATEGORY(log_week)    // the weekly turn and what it plays
Q_DECLARE_LOGGING_CATEGORY(log_music)   // music, tags, covers, videos
Q_DECLARE_LOGGING_CATEGORY(log_editor)  // the content editor and its files
Q_DECLARE_LOGGING_CATEGORY(log_scores)  // the highscore table and its uploads
Q_DECLARE_LOGGING_CATEGORY(log_pages)   // the menu and the pages

// Writes `line` and a line break on standard output, when the area lets info through.
void console_line(const QLoggingCategory& area, std::string_view line);
// Writes `line` and a line break on standard error, when the area lets warnings through.
void console_error(const QLoggingCategory& area, std::string_view line);

}  // namespace mv
