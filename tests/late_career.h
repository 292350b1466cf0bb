#pragma once
// A game ten years in with three rivals, in which the human has used every career
// system a page shows: an own label with signed artists, releases, pressings and a
// campaign, a label contract, a tour, a residency, known contacts, own events played,
// mixtapes sent, remixes handed in, open loans, merch, social posts, unlocked skills,
// a record library of 500 records, and a chart of 150 entries. The page benchmarks
// build their pages in it, and it serves for screenshots, so a page is measured and
// seen as it is late in a long career rather than empty.
//
// The weeks are played through the turn core as the headless player plays them
// (offers accepted, due gigs played, the weekly step); the human's career moves go
// through the core actions the pages call. Where no action exists yet (signing a
// distributor, unlocking merch, a social post) the record is set directly.
#include <memory>

#include "systems/game_state.h"

namespace mvtest {

// Builds the game afresh: the same game on every call (the process-wide generator
// is seeded first). Takes about as long as a ten-year headless game.
std::unique_ptr<mv::GameState> late_career_game();
// The same career played for its first `weeks` weeks only (52: a first-year game,
// with the record library, the first tracks and releases, and no label of its own
// yet), then finished as the whole one is: the measure a page's cost late in the
// career is held against.
std::unique_ptr<mv::GameState> late_career_game(int weeks);

}  // namespace mvtest
