#pragma once
// The Camelot key badge of a record: its detail grows with the DJ skill and the
// harmonic-mix node of the skill tree.
#include <QLabel>
#include <optional>

#include "data/library_entry.h"
#include "systems/music/harmony.h"

namespace mv {

// What a key badge shows: its text, whether the key is minor ("…A") and the code
// for the tooltip.
struct KeyBadge {
  QString text;
  bool minor = false;
  QString code;
};

// The badge of a track's Camelot key as the core reads it (`key_badge_text`,
// systems/music/harmony.h), or none.
std::optional<KeyBadge> key_badge_for(const LibraryEntry& track, KeyBadgeSkill skill);

// The badge as a small label, or none. Minor and major keys take the colours of the
// kit's key-badge rules (light blue and green).
QLabel* _key_badge(const LibraryEntry& track, KeyBadgeSkill skill);

}  // namespace mv
