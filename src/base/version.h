#pragma once
#include <string>
#include <vector>

namespace mv {

inline constexpr const char* VERSION = "6.7.42";
inline constexpr const char* VERSION_DATE = "2026-06-26";

std::string get_version();       // "v6.7.42"
std::string get_version_full();  // "v6.7.42 (2026-06-26)"
// The changelog's first lines: up to (not including) the (n+1)-th line starting
// with "## ", each without trailing blanks, at most 40 lines.
std::vector<std::string> get_latest_changes(int n = 5);
// Same, from a given file (tests).
std::vector<std::string> read_changes(const std::string& path, int n);

}  // namespace mv
