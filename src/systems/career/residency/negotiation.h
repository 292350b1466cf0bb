#pragma once
// The fee negotiation of a residency: after a passed probe gig the club's
// operator opens with an offer per night, and the player bargains with a demand,
// counter-offers and three arguments. The operator's patience depends on his
// personality and his mood on the arguments and on demands that go too far. An
// agreement is concluded through conclude_residency (systems/career/residency/residency.h).
#include <optional>
#include <string>

#include "base/json_io.h"
#include "systems/action_result.h"

namespace mv {

class GameState;
class Player;

// What the negotiation starts from, read from the club record of the week result.
struct NegotiationTerms {
  std::string club_id;    // `club_id`, else the club id of the application `ap_ref`
  std::string club_name;  // `club_name`, else `name`; "?" when both are missing
  int base_fee = 150;     // euros per night
  int max_fee = 400;
  std::string personality;   // "fair", "generous", "tough", "very_tough"
  int opening_offer = 120;   // `start_offer`, else the whole part of 0.8 x base fee
  int opening_demand = 165;  // `start_offer`, else the whole part of 1.1 x base fee
};
NegotiationTerms negotiation_terms(const Json& club_data);

// Counters the operator takes before he breaks off: fair 3, generous 4, tough 2,
// very tough 1, any other 3.
int operator_patience(const std::string& personality);

enum class Argument { Reputation, Fans, GigHistory };
// The mood an argument adds: reputation 8, fans 6, gig history 10.
int argument_mood(Argument argument);

// The operator's answer to a counter-offer.
enum class CounterAnswer {
  Agreed,    // the demand was within reach: agreed at the demand
  Final,     // a little above his reach: his last offer, take it or leave it
  TooMuch,   // far above: he comes back with 90 % of his reach
  BrokeOff,  // his patience ran out
  Closed,    // the negotiation is over or only the final offer is left
};

class Negotiation {
 public:
  explicit Negotiation(const NegotiationTerms& terms);

  const NegotiationTerms& terms() const { return terms_; }
  int offer() const { return offer_; }
  int mood() const { return mood_; }
  int counters() const { return counters_; }
  int patience() const { return patience_; }
  // The lowest demand the slider allows (the current offer; it follows a counter of
  // the operator).
  int demand_floor() const { return demand_floor_; }
  bool argument_used(Argument a) const { return used_[static_cast<int>(a)]; }
  bool broken_off() const { return broken_; }
  bool agreed() const { return agreed_; }
  bool open() const { return !broken_ && !agreed_; }
  bool can_counter() const { return open() && !final_; }
  bool can_use(Argument a) const { return open() && !argument_used(a); }

  // Uses an argument once: the mood rises by its amount (at most 100).
  bool use_argument(Argument a);
  // A counter-offer with the demand. The answer's amount: the agreed fee, the final
  // offer or the operator's counter (0 when broken off or closed).
  struct Answer {
    CounterAnswer kind;
    int amount = 0;
  };
  Answer counter(int demand);
  // Takes the current offer: the fee agreed (none when the negotiation is over).
  std::optional<int> accept();

 private:
  NegotiationTerms terms_;
  int offer_;
  int counters_ = 0;
  int patience_;
  int mood_ = 70;
  int demand_floor_;
  bool used_[3] = {false, false, false};
  bool final_ = false;
  bool broken_ = false;
  bool agreed_ = false;
};

}  // namespace mv
