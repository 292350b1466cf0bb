#pragma once
// The Camelot key badge of a record: its detail grows with the DJ skill and the
// harmonic-mix node of the skill tree.
#include <QLabel>

#include "data/library_entry.h"

namespace mv {

// A small label with the track's Camelot key (from the harmony rules: the key tag, or
// a key derived from the track itself), or none: none without a key, or without
// `harmonic_mix` below DJ skill 30.
// Text: with the node, the key description at level 60 (skill >= 60) or 30 (skill >= 30);
// otherwise the code alone ("8A"). Minor and major keys take the colours of the kit's
// key-badge rules (light blue and green).
QLabel* _key_badge(const LibraryEntry& track, int dj_skill, bool harmonic_mix);

}  // namespace mv
