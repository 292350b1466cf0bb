#pragma once
// Mixtapes and residencies. The way to a residency runs through a mixtape: the
// player compiles records into a mixtape, graded against a club's sound; sends it
// with an application to a club currently looking for a resident; the club answers
// after a few weeks (the weekly step's residency answers draw against the chance
// computed here) and may invite the player to a probe gig; a passed probe gig leads
// to a fee negotiation and, when it succeeds, to a contract. A running contract
// pays its fee every week.
//
// The clubs on offer rotate with the player's four-week cycle (weeks_played / 4);
// the choice of a cycle is kept in the player's run-time fields.
#include <string>
#include <vector>

#include "data/residency_records.h"
#include "systems/action_result.h"

namespace mv {

class GameState;
class Player;
struct WeekContext;

// ---------------------------------------------------------------- tables

// The built-in residency clubs, each with the city it stands in.
const std::vector<ResidentClub>& RESIDENT_CLUBS();

// The sound a club expects from a mixtape.
struct ClubProfile {
  std::string id;
  std::vector<std::string> preferred;
  int bpm_min = 120;
  int bpm_max = 150;
  double energy_min = 0.5;
};
// Rows by club id, "_default" last.
const std::vector<ClubProfile>& CLUB_PROFILES();
// The club's row, else the "_default" row.
const ClubProfile& get_club_profile(const std::string& club_id);

// ---------------------------------------------------------------- grading and chances

// Text of the result of a tracklist too short to grade.
inline constexpr const char* MIXTAPE_TOO_SHORT = "Zu wenige Tracks";

// Grades a tracklist for a club's sound ("" for the default profile). Four tracks at
// least; a record without a tempo gets one fixed estimate from its style and
// identity, so the grade of the same tracklist never changes between gradings.
MixtapeResult calc_mixtape_quality(const std::vector<LibraryEntry>& tracklist, const std::string& club_id = "");
// The chance in percent (5-95) that the club invites the player: mixtape score,
// the player's reputation in the club's own city, the player's reputation, and the
// gigs played at that club.
int calc_resident_chance(const Player& player, const ResidentClub& club, const MixtapeResult& mixtape);

// ---------------------------------------------------------------- the player's records

// The player's residency lists, valid until the player changes.
const std::vector<ResidentApplication>& get_resident_applications(const Player& player);
const std::vector<ResidentContract>& get_resident_contracts(const Player& player);

// The built-in clubs followed by the user's clubs (world clubs marked as the user's)
// whose id is new. A club file that cannot be read adds nothing.
std::vector<ResidentClub> get_all_resident_clubs();
// The clubs on offer to this player now, without the clubs it has applied to or
// holds a contract with. Drawn once per four-week cycle and kept on the player.
std::vector<ResidentClub> get_available_resident_clubs(Player& player);
// The same clubs without keeping the draw: the cycle's kept choice, or the one the
// draw would keep now (the draw follows the player's name and the cycle).
std::vector<ResidentClub> available_resident_clubs(const Player& player);
// Drops the stored club choice when the four-week cycle has changed.
void refresh_resident_club_cycle(Player& player);
// The player's four-week cycle (weeks_played / 4).
int resident_cycle(const Player& player);
// Marks an application as turned down by its club in the weekly step of `current_week`
// and dates the answer to that week (`response_week`). The player reads it after the
// step has counted the week; the club takes no new application for the rest of the
// cycle in which it is read.
void reject_resident_application(ResidentApplication& application, int current_week);

// ---------------------------------------------------------------- the week

// What the running contracts pay this week: the sum of their fees per night.
double weekly_resident_fees(const Player& player);
// Weekly hook: every running residency is played once a week and pays its fee
// (money, total earned, the week's residency income, a "Resident" transaction).
void resident_fee_hook(WeekContext& c);

// Mixtapes, applications, probe gigs and contracts change through the actions of
// systems/residency_actions.h.

}  // namespace mv
