#pragma once
// Records the calendar lists, made for tests, screenshots and the calendar's
// benchmark: gig offers at home and away, journeys, residency contracts and
// applications, remix commissions and label demos. The residency lists are written in
// one place (set_residencies) so a change of their stored form touches only that.
#include <string>
#include <vector>

#include "base/json_io.h"
#include "data/booking_offer.h"
#include "data/label_records.h"
#include "data/player.h"
#include "data/remix_offer.h"
#include "data/residency_records.h"
#include "data/travel_records.h"
#include "systems/career/residency/residency.h"

namespace mvtest {

inline mv::BookingOffer calendar_offer(const std::string& venue, const std::string& city, int week, bool accepted,
                                       bool needs_travel, int64_t fee = 900) {
  mv::BookingOffer o;
  o.id = venue + "_" + std::to_string(week);
  o.venue_id = venue;
  o.venue_name = venue;
  o.city_id = city;
  o.fee = fee;
  o.week = week;
  o.ttl = 3;
  o.accepted = accepted;
  o.needs_travel = needs_travel;
  return o;
}

// A planned journey, departing the week before it arrives.
inline mv::TravelPlan calendar_journey(const std::string& destination, int arrive_week, int hours = 6,
                                       int64_t cost = 140) {
  mv::TravelPlan j;
  j.destination = destination;
  j.arrive_week = arrive_week;
  j.depart_week = arrive_week - 1;
  j.total_hours = hours;
  j.total_cost = cost;
  j.status = "planned";
  return j;
}

inline mv::ResidentContract calendar_contract(const std::string& club, double fee) {
  mv::ResidentContract c;
  c.club_id = club;
  c.club_name = club;
  c.fee = fee;
  return c;
}

inline mv::ResidentApplication calendar_application(const std::string& club, const std::string& status) {
  mv::ResidentApplication a;
  a.club_id = club;
  a.club_name = club;
  a.status = status;
  return a;
}

// Replaces the player's residency contracts and applications.
inline void set_residencies(mv::Player& p, const std::vector<mv::ResidentContract>& contracts,
                            const std::vector<mv::ResidentApplication>& applications = {}) {
  p.resident_contracts = contracts;
  p.resident_applications = applications;
}

inline mv::RemixOffer calendar_remix(const std::string& artist, int deadline, const std::string& status = "open") {
  mv::RemixOffer r;
  r.id = "remix_" + artist;
  r.artist = artist;
  r.track_name = artist + " Tune";
  r.fee = 600;
  r.streaming_pct = 20;
  r.deadline = deadline;
  r.status = status;
  return r;
}

inline mv::LabelDemo calendar_demo(const std::string& label, int response_week) {
  mv::LabelDemo d;
  d.label_id = label;
  d.label_name = label;
  d.track_title = "Demo for " + label;
  d.response_week = response_week;
  d.status = "pending";
  return d;
}

// What the calendar's benchmark and pictures add to a late career in `week`: three
// residencies (in place of the contracts it had; its applications stay), two journeys (to Hamburg and to London), six
// away gigs (three reached by those journeys, three not), four open remix offers and two pending demos.
inline void add_calendar_records(mv::Player& p, int week) {
  std::vector<mv::ResidentContract> contracts;
  for (const char* club : {"Tresorkeller", "Halle Ost", "Docks"}) contracts.push_back(calendar_contract(club, 650));
  set_residencies(p, contracts, mv::get_resident_applications(p));
  p.travel_plan.push_back(calendar_journey("hamburg", week + 2));
  p.travel_plan.push_back(calendar_journey("london", week + 6, 11, 320));
  for (int i = 0; i < 3; ++i) {
    p.booking_offers.push_back(calendar_offer("Hafenklub " + std::to_string(i), "hamburg", week + 3 + i, true, true));
    p.booking_offers.push_back(calendar_offer("Warehouse " + std::to_string(i), "paris", week + 4 + 2 * i, true, true));
  }
  p.booking_offers.back().travel_cost = 180;
  for (const char* artist : {"Nachtfalter", "Kollektiv 9", "Sundown", "Ferro"})
    p.remix_offers.push_back(calendar_remix(artist, week + 5 + static_cast<int>(p.remix_offers.size()) * 3));
  p.label_demos.push_back(calendar_demo("Tiefgrund", week + 1));
  p.label_demos.push_back(calendar_demo("Polarlicht", week + 3));
}

}  // namespace mvtest
