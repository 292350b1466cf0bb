#pragma once
// Letter case of the ASCII letters A-Z only, every other byte as it is, whatever the
// system locale says. Under a Turkish locale the C library lowers 'I' to itself (its
// small letter is the dotless 'ı') and raises 'i' to itself, so file extensions,
// protocol names, keys and codes are folded here, never through std::tolower or
// std::toupper. Texts shown to the player use to_lower/to_upper of base/text.h.
#include <string>
#include <string_view>

namespace mv {

constexpr char ascii_lower_char(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
constexpr char ascii_upper_char(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

inline std::string ascii_lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = ascii_lower_char(c);
  return out;
}

}  // namespace mv
