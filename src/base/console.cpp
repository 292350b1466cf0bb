/*
 * Prints a line if its category lets the level through, info to stdout and warnings to stderr;
 * both share write_line.
 */
#include "base/console.h"

#include <cstdio>
#include <string>

namespace mv {

// Defined without a level, so info and warnings pass until a logging rule turns them off.
Q_LOGGING_CATEGORY(log_start, "morvane.start")
Q_LOGGING_CATEGORY(log_files, "morvane.files")
Q_LOGGING_CATEGORY(log_save, "morvane.save")
Q_LOGGING_CATEGORY(log_week, "morvane.week")
Q_LOGGING_CATEGORY(log_music, "morvane.music")
Q_LOGGING_CATEGORY(log_editor, "morvane.editor")
Q_LOGGING_CATEGORY(log_scores, "morvane.scores")
Q_LOGGING_CATEGORY(log_pages, "morvane.pages")

namespace {

void write_line(std::FILE* to, std::string_view line) {
  // One write of the whole line, so lines of two threads never interleave.
  std::string whole(line);
  whole.push_back('\n');
  std::fwrite(whole.data(), 1, whole.size(), to);
  // Output to a pipe or file is usually buffered; the flush makes the line appear at once.
  std::fflush(to);
}

}  // namespace

void console_line(const QLoggingCategory& area, std::string_view line) {
  if (area.isInfoEnabled()) write_line(stdout, line);
}

void console_error(const QLoggingCategory& area, std::string_view line) {
  if (area.isWarningEnabled()) write_line(stderr, line);
}

}  // namespace mv
