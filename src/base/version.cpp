/*
 * Builds the version texts and reads the changelog for display. A language code picks a file, the
 * file is read as far as the wanted sections reach, and a raw line can then be stripped of its
 * Markdown separately. Nothing read is cached, so each request opens the files again.
 */
#include "base/version.h"

#include <algorithm>
#include <fstream>

#include "base/lang.h"
#include "base/paths.h"
#include "base/text.h"
#include "source_dir.h"

namespace mv {

std::string get_version() { return std::string("v") + VERSION; }
std::string get_version_full() { return get_version() + " (" + VERSION_DATE + ")"; }

std::vector<std::string> read_changes(const std::string& path, int n) {
  std::vector<std::string> out;
  std::ifstream in(path);
  if (!in) return out;
  int headers = 0;
  std::string line;
  while (out.size() < 40 && std::getline(in, line)) {
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t' || line.back() == '\r' || line.back() == '\n'))
      line.pop_back();
    if (starts_with(line, "## ")) {
      ++headers;
      // With n = 2 the third header ends the reading before it is stored; n = 0 leaves just the
      // text above the first header.
      if (headers > n) break;
    }
    out.push_back(line);
  }
  return out;
}

std::string changelog_path(const std::string& code) {
  auto existing = [](const std::string& name) -> std::string {
    for (const std::string& dir : {program_dir(), std::string(MORVANE_SOURCE_DIR)}) {
      const std::string p = dir + "/" + name;
      if (std::ifstream(p)) return p;
    }
    return "";
  };
  // Only a plain language code names a file: nothing of it can leave the folder.
  const bool plain_code = !code.empty() && code.size() <= 5 &&
                          std::all_of(code.begin(), code.end(), [](char c) { return c >= 'a' && c <= 'z'; });
  if (plain_code && code != "en") {
    const std::string own = existing("CHANGELOG." + code + ".md");
    if (!own.empty()) return own;
  }
  const std::string english = existing("CHANGELOG.md");
  // With no file in either folder the path still names one beside the program; read_changes cannot
  // open it and gives an empty list.
  return english.empty() ? program_dir() + "/CHANGELOG.md" : english;
}

std::vector<std::string> get_latest_changes(int n) { return read_changes(changelog_path(get_current_language()), n); }

std::string plain_change_line(const std::string& line) {
  std::string s = line;
  size_t start = s.find_first_not_of(" \t");
  if (start == std::string::npos) return "";
  s = s.substr(start);
  std::string prefix;
  if (s[0] == '#') {
    const size_t text = s.find_first_not_of('#');
    s = text == std::string::npos ? std::string() : s.substr(text);
  } else if (starts_with(s, "- ") || starts_with(s, "* ")) {
    // The marker is cut before the loop below drops stars, which would otherwise leave "* item"
    // with nothing to show it is a list item.
    prefix = "• ";
    s = s.substr(2);
  }
  std::string out;
  out.reserve(s.size());
  for (char c : s)
    if (c != '`' && c != '*') out += c;
  return prefix + trim(out);
}

}  // namespace mv
