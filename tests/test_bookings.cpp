#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "base/lang.h"
#include "base/rng.h"
#include "base/text.h"
#include "data/player.h"
#include "data/tables.h"
#include "data/world.h"
#include "systems/common/finance.h"
#include "systems/game_state.h"
#include "systems/gigs/booking_actions.h"
#include "systems/gigs/booking_offers.h"
#include "systems/gigs/bookings.h"
#include "systems/gigs/calendar_view.h"
#include "systems/gigs/set_planner.h"
#include "systems/gigs/sets.h"
#include "systems/save/save_files.h"
#include "systems/week/finance_preview.h"
#include "systems/week/sim_driver.h"
#include "systems/week/turn.h"
#include "systems/week/weekly_step.h"
#include "systems/world/tour_actions.h"
#include "systems/world/tours.h"
#include "systems/world/travel.h"
#include "systems/world/travel_actions.h"
#include "test_support.h"

namespace {

class BookingsTest : public mvtest::CoreTest {
 protected:
  mv::GameState gs;
  mv::Player& add_player(const std::string& name = "ANNA") {
    gs.players.push_back(std::make_unique<mv::Player>(name, "#FA4C29"));
    return *gs.players.back();
  }
  static std::vector<mv::BookingOffer> home_offers(const std::vector<mv::BookingOffer>& all) {
    std::vector<mv::BookingOffer> out;
    for (const auto& o : all)
      if (!o.is_world_club) out.push_back(o);
    return out;
  }
  // A set that scores 0.69 anywhere without a profile: any style, no tempo (0.5 for
  // tempo fit and flow), hype 0.2, one key throughout.
  static constexpr double OK_SET_SCORE = 0.69;
  static void bring_ok_set(mv::Player& p) {
    std::vector<mv::LibraryEntry> set(5);
    for (auto& e : set) {
      e.style = "Techno";
      e.key = "8A";
      e.hype = 0.2;
    }
    mv::save_set_for_booking(p, offer("bar_klein", 100).id, set);
  }

  static mv::BookingOffer offer(const std::string& venue_id, int64_t fee) {
    mv::BookingOffer o;
    o.id = venue_id + "_w2_1234";
    o.venue_id = venue_id;
    o.venue_name = "CLUB";
    o.fee = fee;
    o.week = 2;
    o.accepted = true;
    return o;
  }
};

TEST_F(BookingsTest, OfferCountFollowsReputationAndBurnout) {
  mv::Player& p = add_player();
  std::set<size_t> seen;
  p.reputation = 45;
  for (int i = 0; i < 300; ++i) {
    const size_t home = home_offers(mv::generate_booking_offers(gs, p)).size();
    EXPECT_GE(home, 1u);
    EXPECT_LE(home, 3u);
    seen.insert(home);
  }
  EXPECT_EQ(seen, (std::set<size_t>{1, 2, 3}));

  p.reputation = 0;
  p.is_burned_out = true;
  for (int i = 0; i < 50; ++i) EXPECT_EQ(home_offers(mv::generate_booking_offers(gs, p)).size(), 1u);
}

TEST_F(BookingsTest, HomeOffersComeFromTheStageAndTheOneBelowAndNeedTheWayHomeFromAbroad) {
  mv::Player& p = add_player();
  p.stage = 2;
  p.reputation = 90;
  p.current_city = "tokyo";
  std::set<std::string> venues;
  for (int i = 0; i < 200; ++i)
    for (const auto& o : home_offers(mv::generate_booking_offers(gs, p))) {
      const mv::VenueRow* row = mv::find_row(mv::VENUES(), o.venue_id);
      ASSERT_NE(row, nullptr) << o.venue_id;
      EXPECT_TRUE(row->min_stage == 1 || row->min_stage == 2) << o.venue_id;
      EXPECT_TRUE(o.needs_travel);  // played in Berlin, made while the player is in Tokyo
      EXPECT_EQ(o.city_id, "berlin");
      EXPECT_GE(o.week, gs.current_week + 1);
      EXPECT_LE(o.week, gs.current_week + 3);
      EXPECT_GE(o.ttl, 2);
      EXPECT_LE(o.ttl, 5);
      EXPECT_GE(o.fee, static_cast<int64_t>(row->base_fee * 0.7));
      venues.insert(o.venue_id);
    }
  EXPECT_EQ(venues, (std::set<std::string>{"bar_mittel", "club_klein", "club_mittel", "club_gross"}));
}

// The week's new offers never repeat a gig the player already holds an offer for:
// with every home venue already asking for each of the next three weeks, the weekly
// step adds no second offer of the same club, city and week.
TEST_F(BookingsTest, TheWeekOffersNoGigThePlayerAlreadyHolds) {
  mv::Player& p = add_player();
  gs.phase = "playing";
  p.is_human = true;
  p.reputation = 80;
  const int week = gs.current_week;
  int n = 0;
  for (const mv::VenueRow& v : mv::VENUES()) {
    if (v.min_stage != 0) continue;
    for (int w = week + 1; w <= week + 3; ++w) {
      mv::BookingOffer o = offer(v.id, 100);
      o.id = v.id + "_held_" + std::to_string(++n);
      o.city_id = "berlin";
      o.week = w;
      o.ttl = 5;
      o.accepted = false;
      p.booking_offers.push_back(o);
    }
  }
  const size_t held = p.booking_offers.size();
  for (uint64_t seed = 1; seed <= 20; ++seed) {
    mv::rng().seed(seed);
    p.booking_offers.resize(held);
    gs.current_week = week;
    mv::process_week_end(gs);
    for (size_t i = held; i < p.booking_offers.size(); ++i) {
      const mv::BookingOffer& fresh = p.booking_offers[i];
      for (size_t k = 0; k < held; ++k) {
        const mv::BookingOffer& old = p.booking_offers[k];
        EXPECT_FALSE(old.venue_id == fresh.venue_id && old.week == fresh.week && old.city_id == fresh.city_id)
            << "seed " << seed << ": " << fresh.venue_id << " week " << fresh.week;
      }
    }
  }
}

TEST_F(BookingsTest, WorldOffersVisitTwoCitiesThenFour) {
  mv::Player& p = add_player();
  p.reputation = 100;
  for (int stage : {0, 1, 2, 4}) {
    p.stage = stage;
    for (int i = 0; i < 20; ++i) {
      std::set<std::string> cities;
      for (const auto& o : mv::generate_booking_offers(gs, p))
        if (o.is_world_club) {
          cities.insert(o.city_id);
          EXPECT_EQ(o.ttl, 3);
          EXPECT_EQ(o.needs_travel, o.city_id != "berlin");
          EXPECT_EQ(o.travel_cost.value_or(-1) == 0, o.city_id == "berlin");
        }
      // A city without a club open to the player is passed over; at stage 4 every club is open.
      if (stage == 4)
        EXPECT_EQ(cities.size(), 4u);
      else
        EXPECT_LE(cities.size(), stage >= 2 ? 4u : 2u) << stage;
      for (const auto& id : cities) EXPECT_LE(mv::find_city(id)->stage_min, stage) << id;
    }
  }
}

TEST_F(BookingsTest, NoShowCostsFeeShareReputationAndCityReputation) {
  mv::Player& p = add_player();
  p.money = 1000;
  p.reputation = 30;
  p.city_rep = mv::CityReputation{};
  p.city_rep->add("hamburg", 50);
  mv::BookingOffer o = offer("uebel", 1000);
  o.city_id = "hamburg";
  o.needs_travel = true;
  auto r = mv::simulate_gig(gs, p, o);
  ASSERT_TRUE(r);
  EXPECT_TRUE(r->is_no_show());
  EXPECT_EQ(r->fee, -300);
  EXPECT_EQ(r->city_id, "hamburg");
  EXPECT_EQ(r->error, "No-Show: hamburg – " + mv::fmt_money(300));
  EXPECT_DOUBLE_EQ(p.money, 700);
  EXPECT_DOUBLE_EQ(p.reputation, 25);
  EXPECT_DOUBLE_EQ(p.city_rep->get("hamburg"), 40);
  EXPECT_EQ(p.gigs_played, 0);

  // Being in the offer's city is enough.
  p.current_city = "hamburg";
  r = mv::simulate_gig(gs, p, o);
  ASSERT_TRUE(r);
  EXPECT_FALSE(r->is_no_show());
}

TEST_F(BookingsTest, CrowdFloorMiniGameBonusAndBurnout) {
  // A fresh player's raw score stays below 0.38, so the floor decides.
  struct Case {
    int stage;
    bool burned_out;
    double bonus;
    double crowd;
    const char* result;
  };
  for (const Case& c : std::vector<Case>{{0, false, 0.0, 0.38, "BAD"},
                                         {1, false, 0.0, 0.30, "BAD"},
                                         {0, false, 0.25, 0.63, "OK"},
                                         {0, true, 0.0, 0.38 * 0.4, "BAD"}}) {
    mv::Player& p = add_player("P" + std::to_string(gs.players.size()));
    p.stage = c.stage;
    p.is_burned_out = c.burned_out;
    // Without a set the crowd keeps 45 % (at least 0.05); with a middling set the
    // crowd shows the score before the set.
    auto r = mv::simulate_gig(gs, p, offer("bar_klein", 100), c.bonus);
    ASSERT_TRUE(r);
    EXPECT_NEAR(r->crowd_score, std::max(0.05, c.crowd * 0.45), 1e-12) << c.stage << " " << c.bonus;
    EXPECT_STREQ(r->result.c_str(), "BAD");
    mv::Player& q = add_player("Q" + std::to_string(gs.players.size()));
    q.stage = c.stage;
    q.is_burned_out = c.burned_out;
    bring_ok_set(q);
    r = mv::simulate_gig(gs, q, offer("bar_klein", 100), c.bonus);
    ASSERT_TRUE(r);
    EXPECT_NEAR(r->crowd_score, mv::round_half_even(c.crowd * 0.6 + OK_SET_SCORE * 0.4, 3), 1e-12) << c.stage;
    (void)c.result;
  }
  // The floor shrinks by 0.08 a stage: at stage 4 it is 0.06 and the raw score shows.
  mv::Player& p = add_player("P4");
  p.stage = 4;
  auto r = mv::simulate_gig(gs, p, offer("bar_klein", 100));
  ASSERT_TRUE(r);
  EXPECT_LT(r->crowd_score, 0.30);
  EXPECT_GE(r->crowd_score, 0.05);
}

TEST_F(BookingsTest, RatingThresholds) {
  EXPECT_STREQ(mv::gig_rating(0.7), "OK");
  EXPECT_STREQ(mv::gig_rating(0.7000001), "GREAT");
  EXPECT_STREQ(mv::gig_rating(0.4), "BAD");
  EXPECT_STREQ(mv::gig_rating(0.4000001), "OK");
}

TEST_F(BookingsTest, FeeWithAgentAnd360Deal) {
  const mv::FeeBreakdown b = mv::compute_gig_fee(1000, 1.0, 1.0, 0, true, 0.15, true, 0.55);
  EXPECT_EQ(b.final_fee, 722);
  EXPECT_EQ(b.base, 1000);
  using F = std::vector<std::pair<std::string, int>>;
  EXPECT_EQ(b.factors, (F{{"agent", -15}, {"label_360", -15}, {"crowd", 55}}));

  const mv::FeeBreakdown c = mv::compute_gig_fee(1000, 0.65, 1.2, 0, false, 0.15, false, 0.8);
  EXPECT_EQ(c.final_fee, 780);  // int(int(650) * 1.2)
  EXPECT_EQ(c.factors, (F{{"city_rep", -35}, {"skill", 20}, {"crowd", 80}}));
  EXPECT_EQ(mv::compute_gig_fee(10, 1.0, 1.0, 150, false, 0, false, 0.5).final_fee, 150);
}

TEST_F(BookingsTest, GigPaysAndFilesTheFee) {
  mv::Player& p = add_player();
  p.money = 0;
  bring_ok_set(p);
  auto r = mv::simulate_gig(gs, p, offer("bar_klein", 200), 0.25);
  ASSERT_TRUE(r);
  // A first gig in Berlin: city reputation 0 gives the 0.65 fee factor.
  EXPECT_EQ(r->fee, 130);
  EXPECT_EQ(r->offer_fee, 200);
  EXPECT_DOUBLE_EQ(p.money, 130);
  EXPECT_DOUBLE_EQ(p.total_earned, 130);
  EXPECT_EQ(p.gigs_played, 1);
  EXPECT_EQ(p.gigs_this_month, 1);
  ASSERT_TRUE(p.city_rep);
  EXPECT_DOUBLE_EQ(p.city_rep->get("berlin"), 3);  // an OK gig
  EXPECT_EQ(r->fee_breakdown.factors.front(), (std::pair<std::string, int>{"city_rep", -35}));
}

TEST_F(BookingsTest, AZeroFeeProbeGigShowsAnOfferOfNothingAndNoClaimOfNoDeductions) {
  // A probe gig pays nothing; the rider skill lifts the fee to its lowest 50.
  mv::Player& p = add_player();
  p.skill_tree_unlocked = {"rider_demands"};
  mv::BookingOffer probe = offer("bar_klein", 0);
  probe.is_probe_gig = true;
  const auto played = mv::simulate_gig(gs, p, probe);
  ASSERT_TRUE(played);
  EXPECT_EQ(played->offer_fee, 0);
  EXPECT_EQ(played->fee, 50);
  EXPECT_EQ(mv::offered_fee(*played), 0);
  EXPECT_FALSE(mv::paid_without_deductions(*played));
  // Results without the offer fee fall back to the breakdown's base, then to the fee paid.
  using Factors = std::vector<std::pair<std::string, int>>;
  struct Case {
    const char* what;
    int64_t fee;
    std::optional<int64_t> offer_fee, base;
    Factors factors;
    int64_t offered;
    bool no_deductions;
  };
  const Case cases[] = {
      {"probe gig", 50, 0, std::nullopt, {}, 0, false},
      {"offer fee before base", 120, 120, 999, {{"crowd", 70}}, 120, true},
      {"base of nothing", 80, std::nullopt, 0, {}, 0, false},
      {"agent's cut", 80, std::nullopt, 80, {{"agent", -15}}, 80, false},
      {"neither", 80, std::nullopt, std::nullopt, {}, 80, true},
  };
  for (const Case& c : cases) {
    mv::GigResult r;
    r.fee = c.fee;
    r.offer_fee = c.offer_fee;
    r.fee_breakdown.base = c.base;
    r.fee_breakdown.factors = c.factors;
    EXPECT_EQ(mv::offered_fee(r), c.offered) << c.what;
    EXPECT_EQ(mv::paid_without_deductions(r), c.no_deductions) << c.what;
  }
}

TEST_F(BookingsTest, UnknownVenueWithoutNameGivesNothing) {
  mv::Player& p = add_player();
  mv::BookingOffer o = offer("nowhere", 100);
  o.venue_name.clear();
  const double money = p.money;
  EXPECT_FALSE(mv::simulate_gig(gs, p, o));
  EXPECT_DOUBLE_EQ(p.money, money);
  o.venue_name = "PARTY";
  auto r = mv::simulate_gig(gs, p, o);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->venue, "PARTY");
}

TEST_F(BookingsTest, ThreeBadGigsInARowBlacklistTheVenue) {
  mv::Player& p = add_player();
  auto play = [&](double bonus) {
    // The good night brings a set; the bad ones none.
    if (bonus > 0) bring_ok_set(p);
    const std::string result = mv::simulate_gig(gs, p, offer("bar_klein", 100), bonus)->result;
    mv::save_set_for_booking(p, offer("bar_klein", 100).id, {});
    return result;
  };
  auto blacklist_news = [&] {
    int n = 0;
    for (const auto& e : gs.news_feed) n += e.text_key == "news_blacklist";
    return n;
  };
  EXPECT_EQ(play(0), "BAD");
  EXPECT_EQ(play(0), "BAD");
  EXPECT_EQ(play(0.25), "OK");  // starts the count again
  EXPECT_EQ(play(0), "BAD");
  EXPECT_EQ(play(0), "BAD");
  EXPECT_EQ(blacklist_news(), 0);
  EXPECT_FALSE(p.venue_blacklist);
  EXPECT_EQ(play(0), "BAD");
  EXPECT_EQ(blacklist_news(), 1);
  ASSERT_TRUE(p.venue_blacklist);
  EXPECT_EQ(*p.venue_blacklist, std::vector<std::string>{"bar_klein"});
  EXPECT_EQ(play(0), "BAD");  // again at every further bad gig
  EXPECT_EQ(blacklist_news(), 2);
  EXPECT_EQ(p.venue_blacklist->size(), 1u);
}

TEST_F(BookingsTest, BadGigWearsGearAndRaisesBurnout) {
  mv::Player& p = add_player();
  p.reputation = 1;
  mv::simulate_gig(gs, p, offer("bar_klein", 100));
  EXPECT_DOUBLE_EQ(p.reputation, 0);
  EXPECT_DOUBLE_EQ(p.equipment_wear["ctrl_cheap"], 0.05);
  EXPECT_EQ(p.burnout_risk, 5);
}

TEST_F(BookingsTest, MainStageGigSetsTheHeadlinerVenue) {
  mv::Player& p = add_player();
  mv::simulate_gig(gs, p, offer("festival_main", 100));
  EXPECT_EQ(p.best_venue, "festival_main");
}

TEST_F(BookingsTest, GigHistoryKeepsFiftyAndFilesNoShows) {
  mv::Player& p = add_player();
  for (int i = 0; i < 60; ++i) {
    mv::GigResult r;
    r.venue = "V" + std::to_string(i);
    r.venue_id = "v" + std::to_string(i);
    r.result = "OK";
    mv::_record_gig_history(gs, p, r);
  }
  ASSERT_EQ(p.gig_history.size(), 50u);
  EXPECT_EQ(p.gig_history[0].venue_id, "v10");

  mv::GigResult no_show;
  no_show.venue_id = "uebel";
  no_show.venue_name = "LAUT";
  no_show.result = "NO_SHOW";
  no_show.fee = -30;
  gs.current_week = 9;
  mv::_record_gig_history(gs, p, no_show);
  const mv::GigHistoryEntry e = p.gig_history.back();
  EXPECT_EQ(e.venue_id, "uebel");
  EXPECT_EQ(e.result, "NO_SHOW");
  EXPECT_EQ(e.venue_name, "");
  EXPECT_EQ(e.week, 9);
  EXPECT_EQ(p.gig_history.size(), 50u);
}

TEST_F(BookingsTest, OfferRecordsRoundTripWithUnknownKeys) {
  mv::Json j = {{"id", "x_w3_1000"}, {"venue_id", "x"}, {"fee", 120.7}, {"week", 3}, {"custom_note", "keep"}};
  mv::BookingOffer o = j.get<mv::BookingOffer>();
  EXPECT_EQ(o.fee, 120);
  EXPECT_EQ(o.ttl, 5);
  EXPECT_EQ(o.city_id, "berlin");
  mv::Json back = o;
  EXPECT_EQ(back["custom_note"], "keep");
  EXPECT_EQ(back.get<mv::BookingOffer>().id, "x_w3_1000");
}

// A year of a career through the core's week end (the window's turn flow plays the
// same gig phase and step): gigs taken by the new-week dialog's rule, a tour tried
// over them and booked once its weeks are free, a journey to Cologne with a gig at
// home taken there, the way home. Every accepted gig ends played (a no-show counts:
// it is filed and named) or named in the week's notes, and never shows up open again.
// An offer made in one language names its venue in the other once the player switches:
// on the booking page and in the new week's list, in the week's preview, the calendar and
// the set planner, and for the gig itself; the same after a save and a load. An offer of
// an older save without a venue id keeps the name it was saved with.
TEST_F(BookingsTest, OffersNameTheirVenueInTheLanguageOnShow) {
  mv::Player& p = add_player();
  p.is_human = true;
  gs.current_week = 5;
  const auto living_room_offer = [&] {
    for (int draw = 0; draw < 100; ++draw)
      for (const mv::BookingOffer& o : generate_booking_offers(gs, p))
        if (o.venue_id == "living_room") return o;
    return mv::BookingOffer{};
  };
  mv::load_language("de");
  mv::BookingOffer made = living_room_offer();
  ASSERT_EQ(made.venue_name, "WOHNZIMMER-PARTY");
  mv::BookingOffer probe = offer("tresor", 0);  // a probe set, saved with the residency page's mark
  probe.venue_name = "Reaktor (Probe-Gig)";
  probe.is_probeset = true;
  mv::BookingOffer older = offer("", 80);
  older.id = "older";
  older.venue_name = "WOHNZIMMER-PARTY";
  for (mv::BookingOffer* o : {&made, &probe, &older}) {
    o->accepted = true;
    o->week = gs.current_week;
  }
  p.booking_offers = {made, probe, older};

  // Each offer's name where it is shown, in list order.
  struct Shown {
    std::vector<std::string> booking, planner, calendar, preview;
  };
  const auto shown = [](const mv::GameState& state, const mv::Player& player) {
    Shown s;
    for (const mv::BookingOffer& o : player.booking_offers) s.booking.push_back(mv::offer_venue(o));
    for (const mv::PlannerBooking& b : mv::planner_bookings(player)) s.planner.push_back(b.venue_name);
    for (const mv::AgendaWeek& w : mv::calendar_agenda(state, player).weeks)
      for (const mv::AgendaItem& it : w.items)
        if (it.kind == mv::AgendaKind::Gig) s.calendar.push_back(it.title);
    for (const mv::PreviewLine& line : mv::build_finance_preview(state, player).income)
      if (line.category == mv::TxCategory::Gig) s.preview.push_back(line.description);
    return s;
  };
  const auto expect_names = [&](const mv::GameState& state, const mv::Player& player,
                                const std::vector<std::string>& names) {
    const Shown s = shown(state, player);
    EXPECT_EQ(s.booking, names);
    EXPECT_EQ(s.planner, names);
    EXPECT_EQ(s.calendar, names);
    // The probe set pays nothing: the preview leaves it out.
    EXPECT_EQ(s.preview, (std::vector<std::string>{mv::t("preview_gig", {{"venue", names[0]}}),
                                                   mv::t("preview_gig", {{"venue", names[2]}})}));
  };
  const std::vector<std::string> english = {"LIVING ROOM PARTY", "Reaktor (probe gig)", "WOHNZIMMER-PARTY"};
  const std::vector<std::string> german = {"WOHNZIMMER-PARTY", "Reaktor (Probe-Gig)", "WOHNZIMMER-PARTY"};

  mv::load_language("en");
  expect_names(gs, p, english);
  {
    SCOPED_TRACE("a save and a load");
    const mv::LoadedGame g = mv::load_game_document(mv::build_save_document(gs, nullptr, "x"));
    const mv::Player& loaded = *g.state->players[0];
    expect_names(*g.state, loaded, english);
    mv::load_language("de");
    expect_names(*g.state, loaded, german);
    mv::load_language("en");
  }
  // The gig and the offers of the weeks after the switch are named in the new language.
  const std::optional<mv::GigResult> gig = mv::simulate_gig(gs, p, made, 0.0);
  ASSERT_TRUE(gig);
  EXPECT_EQ(gig->venue, "LIVING ROOM PARTY");
  EXPECT_EQ(living_room_offer().venue_name, "LIVING ROOM PARTY");
  mv::load_language("de");
}

TEST(CareerBookings, AYearOfBookingsToursAndJourneysLosesNoAcceptedGig) {
  mv::rng().seed(7);
  mv::SimOptions opt;
  opt.human_name = "ANNA";
  opt.rivals = 1;
  auto game = mv::new_sim_game(opt);
  mv::GameState& gs = *game;
  mv::Player& p = *gs.current_player();
  std::map<std::string, mv::BookingOffer> booked;
  std::map<std::string, std::string> ends;
  auto note_accepted = [&] {
    for (const mv::BookingOffer& o : p.booking_offers)
      if (o.accepted && !booked.count(o.id)) booked[o.id] = o;
  };
  auto find = [&](const std::string& id) -> const mv::BookingOffer* {
    for (const mv::BookingOffer& o : p.booking_offers)
      if (o.id == id) return &o;
    return nullptr;
  };
  bool take = true, tour_refused = false, went_home = false;
  int tour_week = 0;
  std::string home_gig;
  const int64_t gigs_at_start = p.gigs_played;
  int64_t gigs_seen = 0;

  for (int i = 0; i < 52 && gs.phase == "playing"; ++i) {
    const int cw = gs.current_week;
    // The new-week dialog: the first new offer its rule lets the player take.
    if (take)
      for (size_t k = 0; k < p.booking_offers.size(); ++k)
        if (!p.booking_offers[k].accepted && p.booking_offers[k].week > cw && mv::take_offer_at(p, k, true, cw).ok)
          break;
    note_accepted();
    if (!tour_refused && i >= 2 && i < 8 && mv::gig_in_tour_weeks(p, cw, cw + 2)) {
      const mv::ActionResult r = mv::book_tour(gs, p, "weekend");
      EXPECT_FALSE(r.ok);
      EXPECT_EQ(r.key, "tour_gig_conflict");
      tour_refused = true;
    }
    if (i == 8) take = false;
    if (i >= 8 && !tour_week && mv::can_book_tour(gs, p, "weekend").ok) {
      ASSERT_TRUE(mv::book_tour(gs, p, "weekend").ok);
      tour_week = cw;
    }
    if (tour_week && cw == tour_week + 3) take = true;
    if (tour_week && cw == tour_week + 5) {
      ASSERT_TRUE(mv::start_journey(gs, p, "koeln", cw).ok);
      take = false;
    }
    if (home_gig.empty() && p.current_city == std::optional<std::string>("koeln")) {
      for (const mv::BookingOffer& o : p.booking_offers)
        if (!o.accepted && o.city_id == "berlin" && o.week > cw && mv::accept_offer(gs, p, o.id).ok) {
          home_gig = o.id;
          break;
        }
      note_accepted();
      if (!home_gig.empty()) {
        EXPECT_FALSE(mv::get_travel_warning(p, gs).empty());
        ASSERT_TRUE(mv::away_stay(gs, p));
        EXPECT_TRUE(mv::away_stay(gs, p)->can_go_home);
      }
    }
    if (!home_gig.empty() && !went_home && ends.count(home_gig)) {
      ASSERT_TRUE(mv::travel_home(gs, p).ok);
      went_home = true;
      take = true;
    }

    p.money = std::max(p.money, 5000.0);
    const mv::WeekEnd end = mv::end_week(gs);
    gigs_seen += static_cast<int64_t>(end.gigs.played.size());
    const mv::WeekResult* mine = end.results.find(p.name);
    ASSERT_NE(mine, nullptr);
    for (const auto& [id, o] : booked) {
      if (ends.count(id)) continue;
      if (const mv::BookingOffer* now = find(id)) {
        EXPECT_TRUE(now->accepted) << o.venue_name << " open again in week " << cw;
        continue;
      }
      const bool filed = std::any_of(p.gig_history.begin(), p.gig_history.end(), [&](const mv::GigHistoryEntry& g) {
        return g.week == cw && g.venue_id == o.venue_id;
      });
      const bool told = std::any_of(mine->events.begin(), mine->events.end(), [&](const mv::EventNote& e) {
        return !o.venue_name.empty() && e.text.find(o.venue_name) != std::string::npos;
      });
      EXPECT_TRUE((filed && o.week <= cw) || told) << o.venue_name << " (week " << o.week << ") lost in week " << cw;
      ends[id] = filed && o.week <= cw ? "played" : "told";
    }
  }
  EXPECT_EQ(gs.phase, "playing");
  EXPECT_TRUE(tour_refused);
  ASSERT_NE(tour_week, 0);
  ASSERT_FALSE(home_gig.empty());
  EXPECT_TRUE(went_home);
  EXPECT_EQ(p.current_city, std::optional<std::string>("berlin"));
  EXPECT_GT(booked.size(), 5u);
  // The gig at home, due while the player stayed in Cologne, was a no-show.
  EXPECT_EQ(ends[home_gig], "played");
  const auto missed = std::find_if(p.gig_history.begin(), p.gig_history.end(), [&](const mv::GigHistoryEntry& g) {
    return g.week == booked[home_gig].week && g.venue_id == booked[home_gig].venue_id;
  });
  ASSERT_NE(missed, p.gig_history.end());
  EXPECT_EQ(missed->result, "NO_SHOW");
  // The tour's three stops count as gigs beside the gigs the week ends played.
  ASSERT_TRUE(p.active_tour);
  int64_t stops = 0;
  for (const mv::TourStop& s : p.active_tour->stops) stops += s.played ? 1 : 0;
  EXPECT_EQ(stops, 3);
  EXPECT_EQ(p.gigs_played - gigs_at_start, gigs_seen + stops);
}

}  // namespace
