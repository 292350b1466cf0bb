#pragma once
#include <string>
#include <vector>

namespace mv {

inline constexpr const char* VERSION = "6.7.42";
inline constexpr const char* VERSION_DATE = "2026-06-26";

std::string get_version();       // "v6.7.42"
std::string get_version_full();  // "v6.7.42 (2026-06-26)"
// The changelog's first lines: up to (not including) the (n+1)-th line starting
// with "## ", each without trailing blanks, at most 40 lines. The changelog of the
// current language ("CHANGELOG.de.md") when there is one, else the English one.
std::vector<std::string> get_latest_changes(int n = 5);
// The changelog file of a language: "CHANGELOG.<code>.md" beside the program or in the
// sources for any language but English, when it exists; else "CHANGELOG.md".
std::string changelog_path(const std::string& code);
// A changelog line as the version page shows it: without its Markdown marks (heading
// hashes, code ticks, emphasis stars); a list item begins with "• ".
std::string plain_change_line(const std::string& line);
// Same, from a given file (tests).
std::vector<std::string> read_changes(const std::string& path, int n);

}  // namespace mv
