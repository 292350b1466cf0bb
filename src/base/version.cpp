#include "base/version.h"

#include <fstream>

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
      if (headers > n) break;
    }
    out.push_back(line);
  }
  return out;
}

std::vector<std::string> get_latest_changes(int n) {
  std::string p = program_dir() + "/CHANGELOG.md";
  std::ifstream probe(p);
  if (!probe) p = std::string(MORVANE_SOURCE_DIR) + "/CHANGELOG.md";
  return read_changes(p, n);
}

}  // namespace mv
