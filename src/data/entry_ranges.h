#pragma once
// The ranges a record's numbers are held to wherever records come in from a file.
#include "data/library_entry.h"

namespace mv {

// Holds a record's numbers to what a record can be, so that a hand-edited file
// cannot hand the game a negative price or a hype of a trillion: price 0 to
// 999,999 euros, hype, energy and quality 0 to 1, tempo 0 (none) to 999, have and
// want 0 to a billion, week bought 0 to the last week a record names (WEEK_BOUND,
// data/saved_ranges.h); the year text keeps its first
// 16 characters. Numbers that are absent stay absent.
void hold_entry_ranges(LibraryEntry& e);

}  // namespace mv
