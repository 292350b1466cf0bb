/*
 * Runs a fee negotiation between the player and a club's operator. negotiation_terms reads a saved
 * record into terms with defaults for absent values, and a Negotiation starts from them. Arguments
 * raise the mood, the mood widens how far counter lets the offer rise, and a demand set too high
 * lowers it again. The talk ends in agreement, through counter or accept, or breaks off when
 * patience runs out.
 */
#include "systems/career/residency/negotiation.h"

#include <algorithm>
#include <cmath>

#include "base/text.h"

namespace mv {

namespace {
int whole_fee(const Json& j, const char* key, int fallback) {
  const auto it = j.is_object() ? j.find(key) : j.end();
  if (!j.is_object() || it == j.end() || !it->is_number()) return fallback;
  const double v = it->get<double>();
  if (!std::isfinite(v)) return fallback;
  // The clamp comes before the cast because a double outside the int range has no defined
  // conversion. Fractions are cut towards zero, so 199.9 becomes 199.
  return static_cast<int>(std::clamp(std::trunc(v), -1e9, 1e9));
}
}  // namespace

NegotiationTerms negotiation_terms(const Json& d) {
  NegotiationTerms t;
  t.club_id = jstr(d, "club_id");
  // A record without its club id names the club through the application it answers.
  if (t.club_id.empty() && d.is_object() && d.contains("ap_ref")) t.club_id = jstr(d["ap_ref"], "club_id");
  t.club_name = jstr(d, "club_name");
  if (t.club_name.empty()) t.club_name = jstr(d, "name", "?");
  if (t.club_name.empty()) t.club_name = "?";
  t.base_fee = std::max(0, whole_fee(d, "base_fee", 150));
  t.max_fee = std::max(0, whole_fee(d, "max_fee", 400));
  t.personality = jstr(d, "personality", "fair");
  if (t.personality.empty()) t.personality = "fair";
  const bool has_start = d.is_object() && d.contains("start_offer") && d["start_offer"].is_number();
  // Without a numeric start_offer, a base fee of 150 opens with an offer of 120 and a demand of
  // 165.
  t.opening_offer = has_start ? whole_fee(d, "start_offer", 0) : static_cast<int>(0.8 * t.base_fee);
  t.opening_demand = has_start ? whole_fee(d, "start_offer", 0) : static_cast<int>(1.1 * t.base_fee);
  t.opening_offer = std::max(0, t.opening_offer);
  return t;
}

int operator_patience(const std::string& personality) {
  if (personality == "generous") return 4;
  if (personality == "tough") return 2;
  if (personality == "very_tough") return 1;
  return 3;
}

int argument_mood(Argument a) {
  switch (a) {
    case Argument::Reputation:
      return 8;
    case Argument::Fans:
      return 6;
    case Argument::GigHistory:
      return 10;
  }
  return 0;
}

Negotiation::Negotiation(const NegotiationTerms& terms)
    : terms_(terms),
      offer_(terms.opening_offer),
      patience_(operator_patience(terms.personality)),
      demand_floor_(terms.opening_offer) {}

bool Negotiation::use_argument(Argument a) {
  if (!can_use(a)) return false;
  used_[static_cast<int>(a)] = true;
  // The mood stops at 100, so an argument used near the top gains less than its full value.
  mood_ = std::min(100, mood_ + argument_mood(a));
  return true;
}

Negotiation::Answer Negotiation::counter(int demand) {
  if (!can_counter()) return {CounterAnswer::Closed, 0};
  ++counters_;
  // The current counter is already counted, so a patience of 3 answers three demands and breaks
  // off at the fourth, whatever it asks.
  if (counters_ > patience_) {
    broken_ = true;
    return {CounterAnswer::BrokeOff, 0};
  }
  // At mood 50 with fees from 150 to 400 the reach is 0.5 × 250 × 0.6 = 75, so an offer of 120 can
  // rise to 195. A demand up to 195 is agreed, up to 225 gets 195 as the final offer, and 226 gets
  // 175.
  const int reach = static_cast<int>(mood_ / 100.0 * (terms_.max_fee - terms_.base_fee) * 0.6);
  const int o = std::min(terms_.max_fee, offer_ + reach);
  if (demand <= o) {
    offer_ = demand;
    agreed_ = true;
    return {CounterAnswer::Agreed, demand};
  }
  if (demand <= o + 30) {
    offer_ = o;
    final_ = true;
    mood_ = std::max(0, mood_ - 15);
    return {CounterAnswer::Final, o};
  }
  // Based on the raised offer, yet it can fall below the previous one: with no reach, 120 becomes
  // 108.
  const int c = static_cast<int>(0.9 * o);
  mood_ = std::max(0, mood_ - 25);
  offer_ = c;
  demand_floor_ = c;
  return {CounterAnswer::TooMuch, c};
}

std::optional<int> Negotiation::accept() {
  if (!open()) return std::nullopt;
  agreed_ = true;
  return offer_;
}

}  // namespace mv
