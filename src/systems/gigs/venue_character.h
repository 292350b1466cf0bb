#pragma once
// The character of the built-in venue types: the reputation a venue asks for and
// the styles its crowd likes or dislikes, and the factor that puts on a gig's crowd.
#include <string>
#include <vector>

namespace mv {

class Player;

// The character of a built-in venue type. Genre names are compared exactly.
struct VenuePersonality {
  std::string venue_id;
  double cred_req = 0;
  std::vector<std::string> bonus_genres;
  std::vector<std::string> penalty_genres;
  std::vector<std::string> genre_req;  // descriptive
  std::string desc;                    // descriptive
};
const std::vector<VenuePersonality>& VENUE_PERSONALITIES();

// Factor on the crowd score, 0.4..1.5; 1.0 for venues without a character.
double get_venue_crowd_modifier(const std::string& venue_id, const Player& player);

}  // namespace mv
