#pragma once
// The tone a value is shown in, decided once for every screen that shows it: a track's
// quality and hype, a set's score, the wear of gear, a chance, the burnout risk and the
// weeks an offer has left.
#include "base/tone.h"

namespace mv {

// A track's quality (0..1): GREEN above 0.7, YELLOW above 0.4, else RED.
Tone quality_tone(double quality);
// A track's or record's hype (0..1), by the same steps as the quality.
Tone hype_tone(double hype);
// A set's score (0..1): GREEN from 0.7, YELLOW from 0.5, else RED.
Tone set_score_tone(double score);
// The wear of gear (0..1): RED above 0.7, YELLOW above 0.4, else GRAY2.
Tone wear_tone(double wear);
// A weekly chance (0..1), such as a viral hit's: GREEN above 0.15, YELLOW above 0.08,
// else GRAY2.
Tone chance_tone(double chance);
// The burnout risk (0..100): RED above 60, YELLOW above 30, else GREEN.
Tone burnout_tone(double risk);
// The weeks an open offer has left: RED at 1 or less, YELLOW at 2, else GRAY3.
Tone offer_weeks_tone(int weeks_left);

}  // namespace mv
