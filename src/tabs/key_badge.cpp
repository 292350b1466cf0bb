/*
 * Decides how much of a track's key to show and builds the label for it; _key_badge() returns null
 * whenever key_badge_for() gives no badge.
 */
#include "tabs/key_badge.h"

#include "app/qstr.h"
#include "base/text.h"
#include "systems/harmony.h"

namespace mv {

std::optional<KeyBadge> key_badge_for(const LibraryEntry& track, int dj_skill, bool harmonic_mix) {
  const std::string code = to_upper(get_key_for_track(track));
  if (code.empty() || !is_camelot_code(code)) return std::nullopt;
  if (!harmonic_mix && dj_skill < 30) return std::nullopt;
  std::string text;
  // With the node, skill 29 falls through to the bare code, 30 to 59 takes the label at 30, and 60
  // upwards the label at 60.
  if (harmonic_mix && dj_skill >= 60)
    text = key_label(code, 60);
  else if (harmonic_mix && dj_skill >= 30)
    text = key_label(code, 30);
  else
    text = code;
  return KeyBadge{qs(text), code.back() == 'A', qs(code)};
}

QLabel* _key_badge(const LibraryEntry& track, int dj_skill, bool harmonic_mix) {
  const auto badge = key_badge_for(track, dj_skill, harmonic_mix);
  if (!badge) return nullptr;
  auto* l = new QLabel;
  l->setTextFormat(Qt::PlainText);
  l->setText(badge->text);
  l->setProperty("kit", "keybadge");
  l->setProperty("mode", badge->minor ? "minor" : "major");
  l->setToolTip("Camelot Key: " + badge->code);
  return l;
}

}  // namespace mv
