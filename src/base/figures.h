#pragma once
// The rules behind figures that several pages show and the game compares: a
// reputation as a whole number and the requirements that name one, a skill as a whole
// number, and money in whole cents. The texts themselves come from base/format.h, which reads these.

namespace mv {

// The reputation as every page shows it, as a number: the nearest whole number (a half
// to the even one) within 0..100; not a number gives 0. fmt_reputation writes it.
int reputation_points(double reputation);
// Whether a reputation reaches a requirement the game shows ("reputation 10 needed"):
// the shown whole number decides, so a reputation shown as 10 always meets 10.
bool reputation_reaches(double reputation, double required);

// A skill (DJing, production, networking, social, business) as every screen shows it,
// as a number: the nearest whole number (a half to the even one) within 0..100; not a
// number gives 0. fmt_skill writes it; a skill bar fills to it.
int skill_points(double skill);

// A sum of money as the game moves it: whole cents (a half to the even one), so that
// the balance stays the sum of the amounts the summaries list; not a number gives 0.
double whole_cents(double euros);

}  // namespace mv
