#pragma once
// A released track's week as the weekly step plays it (Track::tick_week), read without
// playing it: the hype the tick leaves and the euros it earns on average.

namespace mv {

class Track;

// The hype the next weekly tick leaves; changes nothing.
double track_hype_after_week(const Track& track, int current_week);
// The euros the next weekly tick earns on average (its stream draw at its mean), 0
// while unreleased: the estimate the finance preview lists; changes nothing.
double expected_track_week_earnings(const Track& track, int current_week);

}  // namespace mv
