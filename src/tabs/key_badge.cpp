#include "tabs/key_badge.h"

#include <array>

#include "app/qstr.h"
#include "app/styles.h"
#include "base/text.h"

namespace mv {

namespace {

// Key names of the Camelot wheel: index 0..11 = numbers 1..12.
constexpr std::array<const char*, 12> kMinorNames = {"Ab min", "Eb min", "Bb min", "F min", "C min",  "G min",
                                                     "D min",  "A min",  "E min",  "B min", "F# min", "Db min"};
constexpr std::array<const char*, 12> kMajorNames = {"B maj", "F# maj", "Db maj", "Ab maj", "Eb maj", "Bb maj",
                                                     "F maj", "C maj",  "G maj",  "D maj",  "A maj",  "E maj"};

// Number 1..12 and letter of a code such as "8A"; false for anything else.
bool parse_code(const std::string& code, int& number, char& letter) {
  if (code.size() < 2 || code.size() > 3) return false;
  letter = code.back();
  if (letter != 'A' && letter != 'B') return false;
  const std::string digits = code.substr(0, code.size() - 1);
  for (char ch : digits)
    if (ch < '0' || ch > '9') return false;
  if (digits[0] == '0') return false;
  number = std::stoi(digits);
  return number >= 1 && number <= 12;
}

std::string character_of(int number, char letter) {
  if (letter == 'A') {
    if (number >= 5 && number <= 7) return "dunkel / hypnotisch";
    if (number >= 8 && number <= 10) return "energetisch / treibend";
    return "klar / strukturiert";
  }
  if (number >= 8 && number <= 10) return "warm / emotional";
  if (number == 11 || number == 12 || number == 1) return "hell / euphorisch";
  return "schwelgend / melodisch";
}

}  // namespace

// The key tag read as a code; the tag's other notations and keys derived from the
// track itself come with the harmony rules of the set planner.
std::string badge_camelot_code(const LibraryEntry& track) {
  std::string raw = trim(track.key);
  if (raw.empty()) {
    auto it = track.extra.find("musical_key");
    if (it != track.extra.end() && it->is_string()) raw = trim(it->get<std::string>());
  }
  const std::string code = to_upper(raw);
  int number = 0;
  char letter = 0;
  return parse_code(code, number, letter) ? code : std::string();
}

std::string badge_key_label(const std::string& key, int level) {
  int number = 0;
  char letter = 0;
  const std::string code = to_upper(key);
  if (!parse_code(code, number, letter)) return "?";
  const std::string character = character_of(number, letter);
  const std::string name = letter == 'A' ? kMinorNames[number - 1] : kMajorNames[number - 1];
  if (level < 30) return character;
  if (level < 60) return character + " (" + name + ")";
  return code + " – " + name + " (" + character + ")";
}

QLabel* _key_badge(const LibraryEntry& track, int dj_skill, bool harmonic_mix) {
  const std::string code = badge_camelot_code(track);
  if (code.empty()) return nullptr;
  if (!harmonic_mix && dj_skill < 30) return nullptr;
  const bool minor = code.back() == 'A';
  std::string text;
  if (harmonic_mix && dj_skill >= 60)
    text = badge_key_label(code, 60);
  else if (harmonic_mix && dj_skill >= 30)
    text = badge_key_label(code, 30);
  else
    text = code;
  auto* l = new QLabel;
  l->setTextFormat(Qt::PlainText);
  l->setText(qs(text));
  l->setProperty("kit", "keybadge");
  l->setProperty("mode", minor ? "minor" : "major");
  l->setToolTip(qs("Camelot Key: " + code));
  return l;
}

}  // namespace mv
