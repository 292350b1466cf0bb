// A save of a long career, made by the game's own actions and weekly steps, loads as
// the same game: reading the stored file and writing the loaded game again gives
// exactly the stored document. Every career record the game keeps (labels, the own
// label, journeys and tours, the contact network, own events, rival memory, offers,
// remixes, mixtapes, residency applications and contracts, DJ sets, the gig
// history) is in the file in the form the game itself writes, so any change to how
// one of them is written or read shows here as a difference.
//
// The fixture was made by DISABLED_WriteCareerFixture below (run it with
// --gtest_also_run_disabled_tests and MV_WRITE_FIXTURE set to the target path).
#include <cstdlib>
#include <string>
#include <vector>

#include "base/json_io.h"
#include "base/rng.h"
#include "data/player.h"
#include "source_dir.h"
#include "systems/career/label/label_actions.h"
#include "systems/career/label/label_contract.h"
#include "systems/career/label/own_label.h"
#include "systems/career/label/own_label_actions.h"
#include "systems/career/network.h"
#include "systems/career/network_actions.h"
#include "systems/career/residency/residency.h"
#include "systems/career/residency/residency_actions.h"
#include "systems/economy/loan_actions.h"
#include "systems/economy/loans.h"
#include "systems/game_state.h"
#include "systems/gigs/booking_actions.h"
#include "systems/gigs/own_event_actions.h"
#include "systems/gigs/own_events.h"
#include "systems/gigs/set_actions.h"
#include "systems/gigs/sets.h"
#include "systems/music/production.h"
#include "systems/music/production_actions.h"
#include "systems/music/release_events.h"
#include "systems/music/remix.h"
#include "systems/music/remix_actions.h"
#include "systems/music/studio.h"
#include "systems/music/studio_actions.h"
#include "systems/save/save_files.h"
#include "systems/week/sim_driver.h"
#include "systems/world/tour_actions.h"
#include "systems/world/tours.h"
#include "systems/world/travel.h"
#include "systems/world/travel_actions.h"
#include "test_support.h"

namespace {

using mv::Json;

const std::string FIXTURE = std::string(MORVANE_SOURCE_DIR) + "/tests/fixtures/save_career_systems.json";
const std::string BEFORE_TYPED_RECORDS =
    std::string(MORVANE_SOURCE_DIR) + "/tests/fixtures/save_before_typed_records.json";

class SaveCareerFixtureTest : public mvtest::CoreTest {};

#define ASSERT_OK(action)                                      \
  do {                                                         \
    const mv::ActionResult result_ = (action);                 \
    ASSERT_TRUE(result_.ok) << #action << ": " << result_.key; \
  } while (0)

// One own production, finished in the studio and named.
mv::Track* produce(mv::GameState& gs, mv::Player& p, const std::string& title) {
  p.rt.prod_done_this_week = false;
  mv::ProductionOutcome out = mv::finish_production(gs, p, mv::studio_setup(gs, p), 0.8, mv::StudioDecisions{});
  if (!out.result.ok || !out.track) return nullptr;
  mv::name_produced_track(gs, p, *out.track, title);
  return out.track;
}

// A game of eighty weeks in which the human uses every career system the pages
// offer, and the rivals play theirs.
TEST_F(SaveCareerFixtureTest, DISABLED_WriteCareerFixture) {
  const char* out = std::getenv("MV_WRITE_FIXTURE");
  ASSERT_NE(out, nullptr);
  mv::rng().seed(4711);
  mv::SimOptions opt;
  opt.rivals = 3;
  auto gs = mv::new_sim_game(opt);
  mv::GameState& g = *gs;
  mv::Player& h = *g.players[0];

  mv::play_sim_weeks(g, 30, opt);
  ASSERT_EQ(g.phase, "playing");
  h.money += 250000;
  h.reputation = std::max(h.reputation, 70.0);
  h.fans_social += 60000;
  h.skill_djing = 100;
  opt.crowd_bonus = 0.25;
  h.skill_production = std::max(h.skill_production, 60.0);
  h.update_stage();

  // Studio, releases, labels.
  h.distributor = "bandcamp";
  std::vector<std::string> titles;
  for (int i = 0; i < 8; ++i) {
    mv::Track* t = produce(g, h, "Nachtfahrt " + std::to_string(i + 1));
    ASSERT_NE(t, nullptr);
    titles.push_back(t->title);
  }
  const size_t first = h.tracks.size() - 8;
  for (size_t i = 3; i < 8; ++i) mv::release_own_track(g, h, *h.tracks[first + i]);
  ASSERT_OK(mv::submit_label_demo(g, h, "indie_small", titles[0]));
  const mv::ActionResult founded = mv::found_own_label(g, h, "Tiefgarage Records", "Techno");
  ASSERT_TRUE(founded.ok) << founded.key;
  ASSERT_OK(mv::release_on_own_label(g, h, titles[1]));
  mv::network_tick_week(h, g);  // the network page's pool
  ASSERT_TRUE(h.network);
  for (size_t i = 0; i < h.network->npcs.size(); ++i)
    if (mv::can_meet_contact_at(g, h, i).ok) {
      ASSERT_OK(mv::meet_contact_at(g, h, i));
      break;
    }

  // Sets, mixtapes, residencies, remixes, events, travel, a tour.
  mv::accept_offers_simply(g, h, opt);
  std::vector<mv::LibraryEntry> tape(h.music_library.begin(), h.music_library.begin() + 6);
  ASSERT_OK(mv::save_mixtape(g, h, "Warm-up", tape));
  ASSERT_OK(mv::save_mixtape(g, h, "", tape, "tresor"));
  for (const mv::ResidentClub& c : mv::get_available_resident_clubs(h)) {
    if (mv::can_send_mixtape(g, h, c.key(), 0).ok) {
      ASSERT_OK(mv::send_mixtape(g, h, c.key(), 0));
      break;
    }
  }
  for (const mv::ResidentClub& c : mv::get_available_resident_clubs(h)) {
    if (mv::can_apply_for_residency(g, h, c.key()).ok) {
      ASSERT_OK(mv::apply_for_residency(g, h, c.key()));
      break;
    }
  }
  mv::init_remix_system(h);
  h.remix_offers.push_back(mv::generate_remix_offer(h, g.current_week));
  h.remix_offers.push_back(mv::generate_remix_offer(h, g.current_week));
  ASSERT_OK(mv::accept_remix(g, h, h.remix_offers[0].id));
  ASSERT_OK(mv::submit_remix(g, h, mv::RemixDecisions{}).result);
  ASSERT_OK(mv::accept_remix(g, h, h.remix_offers[1].id));
  ASSERT_OK(mv::plan_event(g, h, "club_night", "SCENE DJ"));
  ASSERT_OK(mv::rent_second_home(g, h, "hamburg"));
  ASSERT_OK(mv::start_journey(g, h, "hamburg", g.current_week + 3));
  ASSERT_OK(mv::book_tour(g, h, mv::TOUR_TEMPLATES().front().id));

  // The residency's answer, its probe set and the fee agreed.
  bool resident = false;
  for (int week = 0; week < 30 && !resident; ++week) {
    mv::play_sim_week(g, opt);
    ASSERT_EQ(g.phase, "playing");
    for (const mv::ResidentApplication& a : mv::get_resident_applications(h)) {
      if (a.status == "probeset" && mv::book_probe_set(g, h, a.club_id).ok)
        for (const mv::BookingOffer& o : h.booking_offers)
          if (o.is_probeset && mv::can_quick_travel(g, h, o.id).ok) ASSERT_OK(mv::quick_travel(g, h, o.id));
      if (a.status == "negotiating") resident = mv::conclude_residency(g, h, a.club_id, 450).ok;
    }
  }
  ASSERT_TRUE(resident);

  // The answers of the weeks: a label offer signed, demos of the own label signed,
  // pressings and campaigns.
  for (size_t i = 0; i < h.label_demos.size(); ++i)
    if (mv::can_accept_label_offer(g, h, i).ok) {
      ASSERT_OK(mv::accept_label_offer(g, h, i));
      break;
    }
  if (!h.label_contract) h.label_contract = mv::make_label_contract("indie_mid", h.name, g.current_week);
  for (size_t i = 0; i < h.own_label->demo_tapes.size(); ++i)
    if (mv::can_sign_label_artist(g, h, i, 500, 50).ok) {
      ASSERT_OK(mv::sign_label_artist(g, h, i, 500, 50));
      break;
    }
  for (const auto& t : h.tracks)
    if (t->released && mv::can_press_label_vinyl(g, h, mv::VINYL_TIERS().front().id(), t->title).ok) {
      ASSERT_OK(mv::press_label_vinyl(g, h, mv::VINYL_TIERS().front().id(), t->title));
      break;
    }
  ASSERT_OK(mv::start_label_campaign(g, h, mv::DIGITAL_CAMPAIGNS().front().id()));
  for (const mv::ResidentContract& c : mv::get_resident_contracts(h))
    ASSERT_OK(mv::store_booking_set(g, h, mv::resident_set_key(c.club_id),
                                    {h.music_library.end() - 5, h.music_library.end()}));
  ASSERT_OK(mv::plan_event(g, h, "house_party"));

  mv::play_sim_weeks(g, 25, opt);
  ASSERT_EQ(g.phase, "playing");

  // A second club's probe set, booked and not yet played when the game is saved.
  bool probe_booked = false;
  for (int week = 0; week < 30 && !probe_booked; ++week) {
    for (const mv::ResidentClub& c : mv::get_available_resident_clubs(h))
      if (mv::can_send_mixtape(g, h, c.key(), 1).ok) ASSERT_OK(mv::send_mixtape(g, h, c.key(), 1));
    mv::play_sim_week(g, opt);
    ASSERT_EQ(g.phase, "playing");
    for (const mv::ResidentApplication& a : mv::get_resident_applications(h))
      if (a.status == "probeset") probe_booked = mv::book_probe_set(g, h, a.club_id).ok;
  }
  ASSERT_TRUE(probe_booked);
  mv::accept_offers_simply(g, h, opt);
  // A remix request of the random events, still open, and a loan running.
  mv::RemixRequest request;
  request.requester = "Tresor Records";
  request.fee = 800;
  request.deadline = g.current_week + 4;
  request.week = g.current_week + 1;
  request.cat_title = "Nachtfahrt";
  request.cat_artist = "KLANGFORM";
  mv::RemixOffer commission = mv::remix_offer_for_request(h, request.requester, 800, request.deadline,
                                                          request.cat_title, request.cat_artist, g.current_week);
  request.offer_id = commission.id;
  h.remix_offers.push_back(commission);
  h.pending_remixes.push_back(request);
  ASSERT_OK(mv::apply_for_loan(g, h, "mittel"));

  Json doc = mv::build_save_document(g, nullptr, "Karriere");
  // Kept small: long histories and the rivals' records lose their older entries, and
  // the file is written without indentation. Neither changes what a load makes of it.
  auto keep_last = [](Json& list, size_t n) {
    if (list.size() > n) list.erase(list.begin(), list.end() - static_cast<long>(n));
  };
  auto keep_first = [](Json& list, size_t n) {
    if (list.size() > n) list.erase(list.begin() + static_cast<long>(n), list.end());
  };
  keep_last(doc["stat_history"], 6);
  keep_last(doc["news_feed"], 6);
  keep_first(doc["chart_entries"], 12);
  keep_last(doc["players"][0]["finance_history"], 6);
  for (size_t r = 1; r < doc["players"].size(); ++r) {
    Json& rival = doc["players"][r];
    keep_first(rival["music_library"], 6);
    keep_first(rival["music_library_details"], 6);
    rival["music_library_more"] = Json::array();
    keep_last(rival["gig_history"], 4);
    keep_last(rival["booking_offers"], 4);
  }
  ASSERT_TRUE(mv::write_json_file(out, doc, {.indent = -1}));
}

// The keys of the human's record that the fixture must hold filled, so it keeps
// covering every career record.
const char* const CAREER_KEYS[] = {
    "booking_offers", "pending_remixes",       "gig_history",        "network",        "planned_events",
    "mixtapes",       "resident_applications", "resident_contracts", "second_homes",   "label_demos",
    "remix_offers",   "completed_remixes",     "travel_plan",        "label_contract", "own_label",
    "booking_sets",   "active_tour",           "finance_history",    "tracks",         "resident_application_mixtapes",
};

// Two saves of that career: the stored one, and one the writer above made just before
// the career lists became typed records (same keys, the game's numbers of that day).
TEST_F(SaveCareerFixtureTest, ACareerSaveLoadsAsTheSameDocument) {
  for (const std::string& file : {FIXTURE, BEFORE_TYPED_RECORDS}) {
    SCOPED_TRACE(file);
    Json before = mv::read_json_file(file);
    ASSERT_TRUE(before.is_object()) << file;
    const Json& human = before["players"][0];
    for (const char* key : CAREER_KEYS)
      EXPECT_TRUE(human.contains(key) && !human[key].is_null() && !human[key].empty()) << key;
    EXPECT_TRUE(before["players"][1]["ai_state"].is_object());

    mv::LoadedGame g = mv::load_game(file);
    Json again = mv::build_save_document(*g.state, g.calendar.get(), before["save_name"].get<std::string>());
    before.erase("save_date");
    again.erase("save_date");
    // The week's social posts and the yearly sums are saved since a later version; the
    // files have none, and the sums are made from the weekly history a file holds.
    const mv::Player& h = *g.state->players[0];
    ASSERT_FALSE(h.finance_years.empty());
    EXPECT_EQ(Json(h.finance_years), Json(mv::finance_years_of(h.finance_history)));
    for (Json& player : again["players"])
      for (const char* key : {"_social_posts_week", "_social_posts_done_week", "finance_years"}) player.erase(key);
    EXPECT_EQ(before, again) << Json::diff(before, again).dump(1).substr(0, 4000);
  }
}

}  // namespace
