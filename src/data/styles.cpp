#include "data/styles.h"

#include <map>
#include <mutex>

namespace mv {

// First version: the tempo table only; the scanner module completes the vocabulary.
namespace {
std::mutex g_mu;
std::map<std::string, std::pair<double, double>>& table() {
  static std::map<std::string, std::pair<double, double>> t;
  return t;
}
}  // namespace

std::optional<std::pair<double, double>> style_bpm(const std::string& style) {
  std::lock_guard<std::mutex> lock(g_mu);
  auto it = table().find(style);
  if (it == table().end()) return std::nullopt;
  return it->second;
}

void set_style_bpm(const std::string& style, double lo, double hi) {
  std::lock_guard<std::mutex> lock(g_mu);
  table()[style] = {lo, hi};
}

std::vector<std::string> genre_map_styles() { return {}; }

}  // namespace mv
