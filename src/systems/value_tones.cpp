/*
 * Maps plain numbers to display tones by testing fixed cut-offs in order, so the first match
 * decides and the last return catches every remaining value. No state is kept, and hype stays in
 * step with quality because it calls the same function.
 */
#include "systems/value_tones.h"

namespace mv {

Tone quality_tone(double quality) {
  // The comparison is strict: exactly 0.7 is Yellow here, while set_score_tone makes it Green.
  if (quality > 0.7) return Tone::Green;
  if (quality > 0.4) return Tone::Yellow;
  return Tone::Red;
}

Tone hype_tone(double hype) { return quality_tone(hype); }

Tone set_score_tone(double score) {
  if (score >= 0.7) return Tone::Green;
  if (score >= 0.5) return Tone::Yellow;
  return Tone::Red;
}

Tone wear_tone(double wear) {
  if (wear > 0.7) return Tone::Red;
  if (wear > 0.4) return Tone::Yellow;
  return Tone::Gray2;
}

Tone chance_tone(double chance) {
  if (chance > 0.15) return Tone::Green;
  if (chance > 0.08) return Tone::Yellow;
  return Tone::Gray2;
}

Tone burnout_tone(double risk) {
  if (risk > 60) return Tone::Red;
  if (risk > 30) return Tone::Yellow;
  return Tone::Green;
}

Tone offer_weeks_tone(int weeks_left) {
  if (weeks_left <= 1) return Tone::Red;
  if (weeks_left == 2) return Tone::Yellow;
  return Tone::Gray3;
}

}  // namespace mv
