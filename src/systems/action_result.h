#pragma once
// What a player action returns to the page that asked for it: whether it went
// through, a message (a translation key with its values) and the tone it is shown in,
// and which parts of the game it changed, so the page knows what to show again. Every change a page
// makes goes through a function of the core that returns one of these; a
// matching `can_…` function answers the same rule without changing anything.
#include <cstdint>
#include <string>
#include <utility>

#include "base/lang.h"
#include "base/tone.h"

namespace mv {

// Parts of the game an action changed; the window refreshes what they touch.
enum class Changed : uint32_t {
  Nothing = 0,
  Money = 1u << 0,    // the top bar's money
  Gear = 1u << 1,     // equipment and software
  Library = 1u << 2,  // records
  Loans = 1u << 3,    // loans
  Plan = 1u << 4,     // week plan and templates
  Offers = 1u << 5,   // booking offers
  Tracks = 1u << 6,   // produced tracks and releases
  Career = 1u << 7,   // career systems (labels, residencies, network, ...)
  Stats = 1u << 8,    // skills, reputation, fans, burnout
};
constexpr Changed operator|(Changed a, Changed b) {
  return static_cast<Changed>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr bool any(Changed set, Changed part) {
  return (static_cast<uint32_t>(set) & static_cast<uint32_t>(part)) != 0;
}

struct ActionResult {
  bool ok = false;
  std::string key;  // translation key of the message; empty for none
  TArgs values;     // its placeholder values
  Changed changed = Changed::Nothing;
  // The tone of the message: GREEN for a success, RED for a refusal, unless the action
  // says otherwise (a mild refusal in YELLOW, a notice in CYAN).
  Tone tone = Tone::Red;

  // The message in the current language ("" without a key).
  std::string text() const { return key.empty() ? std::string() : t(key, values); }
  // The same result shown in another tone.
  ActionResult with_tone(Tone other) const {
    ActionResult r = *this;
    r.tone = other;
    return r;
  }

  static ActionResult success(std::string key, TArgs values = {}, Changed changed = Changed::Nothing) {
    return ActionResult{true, std::move(key), std::move(values), changed, Tone::Green};
  }
  static ActionResult failure(std::string key, TArgs values = {}) {
    return ActionResult{false, std::move(key), std::move(values), Changed::Nothing, Tone::Red};
  }
};

}  // namespace mv
