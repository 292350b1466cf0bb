#pragma once
// The Camelot key badge of a record: its detail grows with the DJ skill and the
// harmonic-mix node of the skill tree.
#include <QLabel>
#include <optional>

#include "data/library_entry.h"

namespace mv {

// What a key badge shows: its text, whether the key is minor ("…A") and the code
// for the tooltip.
struct KeyBadge {
  QString text;
  bool minor = false;
  QString code;
};

// The badge of a track's Camelot key (from the harmony rules: the key tag, or a key
// derived from the track itself), or none: none without a key, or without
// `harmonic_mix` below DJ skill 30.
// Text: with the node, the key description at level 60 (skill >= 60) or 30 (skill >= 30);
// otherwise the code alone ("8A").
std::optional<KeyBadge> key_badge_for(const LibraryEntry& track, int dj_skill, bool harmonic_mix);

// The badge as a small label, or none. Minor and major keys take the colours of the
// kit's key-badge rules (light blue and green).
QLabel* _key_badge(const LibraryEntry& track, int dj_skill, bool harmonic_mix);

}  // namespace mv
