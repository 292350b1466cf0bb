#pragma once
// Tours: a run of gigs in different cities, one stop at a time.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace mv {

class Player;

struct TourStop {
  std::string city;
  std::string scope;
  std::string venue_id;
  int week = 0;
  int64_t fee = 0;
  bool played = false;
  std::optional<std::string> result;  // "great", "ok", "bad"
  int64_t fans_gain = 0;
  int64_t travel_cost = 0;
};

// What one played stop reports: the last stop reports `completed` and the tour's bonus fans.
struct TourStopOutcome {
  bool completed = false;
  int64_t bonus_fans = 0;
  int64_t fee = 0;
  int64_t fans = 0;
  std::string result;
};

class Tour {
 public:
  std::string id;
  std::string name;
  std::string player_name;
  int start_week = 0;
  int end_week = 0;
  int slots = 0;
  double fan_bonus = 1.0;
  double cost_mult = 1.0;
  bool active = true;
  bool completed = false;
  double total_earned = 0.0;
  double total_costs = 0.0;
  std::vector<TourStop> stops;

  // Plays a stop once; none for an index out of range or a stop already played.
  // The fee and the travel cost are logged with a category.
  std::optional<TourStopOutcome> play_stop(size_t stop_idx, double crowd_score, Player& player);
};

// The player's tour, or none.
Tour* get_active_tour(Player& player);

}  // namespace mv
