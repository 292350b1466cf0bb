/*
 * Turns the core's key badge for a track into Qt strings, then into a label whose "kit" and "mode"
 * properties the rules of record_sheet() match.
 */
#include "pages/common/key_badge.h"

#include "systems/music/harmony.h"
#include "ui/qstr.h"

namespace mv {

std::optional<KeyBadge> key_badge_for(const LibraryEntry& track, KeyBadgeSkill skill) {
  const auto badge = key_badge_text(track, skill);
  if (!badge) return std::nullopt;
  return KeyBadge{qs(badge->text), badge->minor, qs(badge->code)};
}

// The label is made without a parent, so the caller has to place it or delete it.
QLabel* _key_badge(const LibraryEntry& track, KeyBadgeSkill skill) {
  const auto badge = key_badge_for(track, skill);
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
