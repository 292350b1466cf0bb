// A save written by an earlier build of the game loads as the same game: reading
// the stored file and writing the loaded game again gives the same document. The
// file pins the save layout: any change to how a record is written or read shows
// here as a difference.
//
// The fixture was made by DISABLED_WriteFixture below (run it with
// --gtest_also_run_disabled_tests and MV_WRITE_FIXTURE set to the target path).
#include <cstdlib>
#include <string>

#include "base/json_io.h"
#include "base/rng.h"
#include "data/player.h"
#include "data/remix_offer.h"
#include "data/set_records.h"
#include "source_dir.h"
#include "systems/economy/loan_actions.h"
#include "systems/economy/loans.h"
#include "systems/game_state.h"
#include "systems/gigs/calendar.h"
#include "systems/music/release_events.h"
#include "systems/save/save_files.h"
#include "systems/save/save_internal.h"
#include "systems/week/sim_driver.h"
#include "test_support.h"

namespace {

using mv::Json;

const std::string FIXTURE = std::string(MORVANE_SOURCE_DIR) + "/tests/fixtures/save_before_field_lists.json";

class SaveFixtureTest : public mvtest::CoreTest {};

// A record with every key a save keeps, so a load has nothing to draw for it.
mv::LibraryEntry full_record(int i, const std::string& style) {
  mv::LibraryEntry e;
  e.id = "rec" + std::to_string(i);
  e.title = "Record " + std::to_string(i);
  e.artist = "Artist " + std::to_string(i % 5);
  e.label = i % 3 ? "Label" : "";
  e.year = "2021";
  e.style = style;
  e.genre = "Electronic";
  e.key = std::to_string(i % 12 + 1) + (i % 2 ? "A" : "B");
  e.bpm = 122.0 + i % 15;
  e.energy = 0.65;
  e.hype = 0.55;
  e.price = 8.99;
  e.week_bought = 1 + i % 40;
  e.keep_core_keys();
  return e;
}

// A game of sixty weeks with two rivals and a little of everything a save holds.
TEST_F(SaveFixtureTest, DISABLED_WriteFixture) {
  const char* out = std::getenv("MV_WRITE_FIXTURE");
  ASSERT_NE(out, nullptr);
  mv::rng().seed(2024);
  mv::SimOptions opt;
  opt.rivals = 2;
  auto gs = mv::new_sim_game(opt);
  mv::Player& h = *gs->players[0];
  const char* styles[] = {"Techno", "House", "Minimal"};
  for (int i = 0; i < 53; ++i) h.music_library.push_back(full_record(i, styles[i % 3]));
  h.music_library[2].track_type = "own_production";
  h.music_library[2].quality = 0.64;
  h.music_library[51].original_artist = "Someone";
  for (size_t r = 1; r < gs->players.size(); ++r)
    for (int i = 0; i < 4; ++i)
      gs->players[r]->music_library.push_back(full_record(100 * static_cast<int>(r) + i, "Techno"));
  for (int i = 0; i < 3; ++i) {
    auto t = std::make_unique<mv::Track>("Song " + std::to_string(i), "Techno", 0.4 + 0.1 * i, h.name, 1 + i);
    if (i < 2) {
      t->released = true;
      t->release_week = 2 + i;
    }
    if (i == 0) {
      t->key = "8A";
      t->style = "techno";
      t->label = "Eigenes Label";
      t->label_own = true;
      t->bpm = 131.5;
      t->energy = 0.8;
      t->went_viral = true;
    }
    h.tracks.push_back(std::move(t));
  }
  h.city_rep = mv::CityReputation{};
  h.city_rep->add("berlin", 35);
  h.city_rep->add("hamburg", 12);
  for (int i = 0; i < 13; ++i) h.add_press_mention("auto", "Artikel " + std::to_string(i), i % 4 != 0, 1 + i);
  h.reputation = 15;

  mv::play_sim_weeks(*gs, 45, opt);
  h.money += 2000;
  ASSERT_TRUE(mv::apply_for_loan(*gs, h, "klein").ok);
  ASSERT_TRUE(mv::apply_for_loan(*gs, h, "mittel").ok);
  mv::play_sim_weeks(*gs, 15, opt);
  ASSERT_EQ(gs->phase, "playing");

  // Career records the stand-in systems do not make yet, in the form they take.
  h.locked_week_plan = mv::WeekPlan{12, 8, 4, 6, 2, 30};
  h.prod_done_week = gs->current_week - 1;
  h.skill_path = "producer";
  h.skill_tree_unlocked = {"prod_1", "prod_2"};
  h.skill_points_earned = 4;
  h.skill_points_spent = 2;
  h.skill_point_log = {"+2 (Track fertig produziert)"};
  h.achievements = std::set<std::string>{"first_gig", "first_track"};
  h.endgame_achieved = {"club_owner"};
  h.endgame_track_quality = 0.05;
  h.endgame_gig_fee_bonus = 0.1;
  h.weekly_income_bonus = 25.0;
  h.merch_unlocked = true;
  h.merch_income_weekly = 12.5;
  h.merch_items = {"shirt", "tote"};
  h.distributor = "bandcamp";
  h.home_city = "berlin";
  h.current_city = "hamburg";
  h.city_history = std::vector<std::string>{"berlin", "hamburg"};
  h.is_traveling = false;
  h.second_homes = {Json{{"city_id", "hamburg"}, {"weekly_rent", 150}}.get<mv::SecondHome>()};
  h.travel_plan = {Json{{"city_id", "berlin"}, {"week", gs->current_week + 2}}.get<mv::TravelPlan>()};
  h.mixtapes = Json::array({{{"name", "Tape"},
                             {"week", 30},
                             {"quality", {{"score", 0.7}}},
                             {"tracklist", Json::array({{{"title", "A"}, {"artist", "B"}, {"bpm", 128}}})}}})
                   .get<std::vector<mv::SavedMixtape>>();
  h.resident_applications =
      Json::array(
          {{{"club_id", "tresor"},
            {"status", "pending"},
            {"response_week", gs->current_week + 3},
            {"mixtape",
             {{"name", "Bewerbung"}, {"week", 50}, {"quality", {{"score", 0.8}}}, {"tracklist", Json::array()}}}}})
          .get<std::vector<mv::ResidentApplication>>();
  h.resident_contracts = Json::array({{{"club_id", "berghain"}, {"weeks_left", 8}, {"fee", 900}}})
                             .get<std::vector<mv::ResidentContract>>();
  h.remix_offers = {Json{{"artist", "X"}, {"label", "Y"}, {"fee", 300}, {"status", "open"}}.get<mv::RemixOffer>()};
  h.active_remix = Json{{"artist", "Z"}, {"deadline", gs->current_week + 4}}.get<mv::RemixOffer>();
  h.completed_remixes = {Json{{"artist", "Q"}, {"streams", 1200}}.get<mv::RemixOffer>()};
  h.pending_remixes = {Json{{"artist", "P"}, {"week", 55}}.get<mv::RemixRequest>()};
  h.planned_events = {Json{{"format_id", "party"}, {"name", "Kellerparty"}, {"week_planned", gs->current_week + 1}}
                          .get<mv::PlannedEvent>()};
  h.booking_sets = mv::booking_sets_from_json(Json{{"club_w70_1234", Json::array({"rec1", "rec2"})}});
  h.current_set = mv::set_tracks_from_json(Json::array({"rec3"}));
  h.network = mv::NetworkSystem{};
  h.network->from_list(Json::array({{{"name", "Mia"},
                                     {"role", "promoter"},
                                     {"city", "berlin"},
                                     {"genre", "Techno"},
                                     {"reputation", 40},
                                     {"backstory", "..."},
                                     {"relationship", 55},
                                     {"interactions", 3},
                                     {"unlocked", true},
                                     {"active", true}}}));
  h.label_contract =
      Json{{"label_id", "indie_mid"}, {"label_name", "DUNKELHEIT MUSIK"}, {"advance", 9000}, {"album_deadline", 90}}
          .get<mv::LabelContract>();
  h.label_demos = {Json{{"label_id", "indie_small"}, {"status", "offer"}, {"advance", 3000}}.get<mv::LabelDemo>()};
  h.own_label =
      Json{
          {"name", "Eigenes Label"}, {"own_releases", 1}, {"demo_tapes", Json::array({{{"artist_name", "KLANGFORM"}}})}}
          .get<mv::OwnLabel>();
  h.active_tour = Json{{"id", "eu"}, {"stops", Json::array()}}.get<mv::Tour>();
  h.career_path = "dj";
  h.venue_blacklist = std::vector<std::string>{"club_klein"};
  h.blacklisted_venues = {{"bar_klein", 3}};
  h.equipment_wear = {{"ctrl_cheap", 0.35}};
  h.stream_cut = 0.1;
  h.stream_cut_weeks = 2;
  h.booking_lock = true;
  h.booking_lock_weeks = 1;
  h.fan_plateau_weeks_left = 3;
  gs->_bad_gig_count[h.name]["club_klein"] = 2;

  mv::GameCalendar calendar(gs->current_year());
  calendar.add_gig(gs->current_week_in_year(), "Tresor", 800, h.name);
  calendar.add_release(gs->current_week_in_year() + 1, "Song 2");
  Json doc = mv::build_save_document(*gs, &calendar, "Fixture");
  // Kept small: the long histories lose their older entries, and the file is
  // written without indentation. Neither changes what a load makes of it.
  auto keep_last = [](Json& list, size_t n) {
    if (list.size() > n) list.erase(list.begin(), list.end() - static_cast<long>(n));
  };
  keep_last(doc["stat_history"], 8);
  keep_last(doc["news_feed"], 8);
  Json& human = doc["players"][0];
  keep_last(human["finance_history"], 8);
  keep_last(human["gig_history"], 6);
  ASSERT_TRUE(mv::write_json_file(out, doc, {.indent = -1}));
}

// A saved player's lists as the typed records write them again.
void typed_as_written(Json& player) {
  using mv::save_detail::clean_mixtape;
  auto each = [&player](const char* key, auto&& f) {
    Json kept = Json::array();
    for (const Json& e : player[key])
      if (e.is_object()) kept.push_back(f(e));
    player[key] = std::move(kept);
  };
  auto tape = [](const Json& m) { return clean_mixtape(Json(clean_mixtape(m).get<mv::SavedMixtape>())); };
  each("mixtapes", tape);
  for (size_t i = 0; i < player["resident_application_mixtapes"].size(); ++i) {
    Json& m = player["resident_application_mixtapes"][i];
    if (m.is_object()) m = tape(m);
  }
  each("resident_applications", [](const Json& a) {
    Json written = Json(a.get<mv::ResidentApplication>());
    written.erase("mixtape");
    return written;
  });
  each("resident_contracts", [](const Json& c) { return Json(c.get<mv::ResidentContract>()); });
  each("pending_remixes", [](const Json& r) { return Json(r.get<mv::RemixRequest>()); });
  each("gig_history", [](const Json& g) { return Json(g.get<mv::GigHistoryEntry>()); });
  if (!player["booking_sets"].is_null())
    player["booking_sets"] = mv::booking_sets_to_json(mv::booking_sets_from_json(player["booking_sets"]));
  player["current_set"] = mv::set_tracks_to_json(mv::set_tracks_from_json(player["current_set"]));
  Json& barred = player["venue_blacklist"];
  barred = barred.is_array() ? Json(mv::save_detail::string_list(barred)) : Json();
  if (!player["career_path"].is_string()) player["career_path"] = nullptr;
}

TEST_F(SaveFixtureTest, AnEarlierSaveLoadsAsTheSameGame) {
  Json before = mv::read_json_file(FIXTURE);
  ASSERT_TRUE(before.is_object()) << FIXTURE;
  mv::LoadedGame g = mv::load_game(FIXTURE);
  Json again = mv::build_save_document(*g.state, g.calendar.get(), before["save_name"].get<std::string>());
  // The time of writing differs by nature; the game id is newer than the file, so
  // the loaded game has a fresh one.
  before.erase("save_date");
  again.erase("save_date");
  // Remix commissions are written in full since they became typed records: the
  // file's shorter maps come back with every key, their values unchanged.
  for (Json& player : before["players"]) {
    for (const char* key : {"remix_offers", "completed_remixes"})
      for (Json& r : player[key]) r = Json(r.get<mv::RemixOffer>());
    if (player["active_remix"].is_object()) player["active_remix"] = Json(player["active_remix"].get<mv::RemixOffer>());
    // So are the label records: demos, the contract and the own label.
    for (Json& d : player["label_demos"]) d = Json(d.get<mv::LabelDemo>());
    if (player["label_contract"].is_object())
      player["label_contract"] = Json(player["label_contract"].get<mv::LabelContract>());
    if (player["own_label"].is_object()) player["own_label"] = Json(player["own_label"].get<mv::OwnLabel>());
    // Own events too: the short maps of the file come back as whole event records.
    for (Json& e : player["planned_events"]) e = Json(e.get<mv::PlannedEvent>());
    // Journeys, second homes and the tour are typed records too.
    for (Json& j : player["travel_plan"]) j = Json(j.get<mv::TravelPlan>());
    for (Json& h : player["second_homes"]) h = Json(h.get<mv::SecondHome>());
    if (player["active_tour"].is_object()) player["active_tour"] = Json(player["active_tour"].get<mv::Tour>());
    // And the residency lists, the DJ sets, the gig history, the venues barred and
    // the remix requests: what the file holds of another shape comes back as the
    // typed record makes of it (the older two-key remix request with the defaults
    // of the keys it lacks and its own key kept).
    typed_as_written(player);
  }
  EXPECT_FALSE(before.contains("game_id"));
  EXPECT_TRUE(mv::valid_game_id(again["game_id"].get<std::string>()));
  again.erase("game_id");
  // The week's social posts and the yearly sums are saved since a later version; the
  // file has none (the sums are made from its weekly history, checked below).
  for (Json& player : again["players"])
    for (const char* key : {"_social_posts_week", "_social_posts_done_week", "finance_years"}) player.erase(key);
  EXPECT_EQ(before, again) << Json::diff(before, again).dump(1).substr(0, 4000);

  // A few values straight from the loaded game.
  const mv::GameState& s = *g.state;
  EXPECT_EQ(s.current_week, 61);
  ASSERT_EQ(s.players.size(), 3u);
  const mv::Player& h = *s.players[0];
  EXPECT_TRUE(h.is_human);
  EXPECT_EQ(h.music_library.size(), 83u);  // 53 given, the rest bought in play
  EXPECT_EQ(h.music_library[2].track_type, "own_production");
  EXPECT_EQ(h.music_library[51].original_artist, "Someone");
  ASSERT_EQ(h.tracks.size(), 3u);
  EXPECT_EQ(h.tracks[0]->key, "8A");
  EXPECT_EQ(h.tracks[0]->went_viral, true);
  ASSERT_EQ(mv::get_loans(h).size(), 1u);  // the small loan is paid off
  EXPECT_EQ(mv::get_loans(h)[0].id, "mittel");
  EXPECT_EQ(mv::get_loans(h)[0].weeks_left, 9);
  ASSERT_TRUE(h.locked_week_plan);
  EXPECT_EQ(*h.locked_week_plan, (mv::WeekPlan{12, 8, 4, 6, 2, 30}));
  EXPECT_EQ(h.prod_done_week, 60);
  ASSERT_TRUE(h.city_rep);
  EXPECT_EQ(h.city_rep->get("berlin"), 100);
  EXPECT_EQ(h.city_rep->get("hamburg"), 12);
  EXPECT_EQ(h.press_mentions.size(), 10u);
  EXPECT_EQ(h.finance_history.size(), 8u);
  ASSERT_EQ(h.finance_years.size(), 1u);  // weeks 53 to 60 of the second year
  EXPECT_EQ(h.finance_years[0].year, h.finance_history[0].year);
  EXPECT_EQ(h.finance_years[0].weeks, 8);
  EXPECT_EQ(h.booking_offers.size(), 37u);
  ASSERT_EQ(h.resident_applications.size(), 1u);
  ASSERT_TRUE(h.resident_applications[0].mixtape);
  EXPECT_EQ(h.resident_applications[0].mixtape->name, "Bewerbung");
  // The older remix request of two keys reads with the defaults of the rest, its
  // unknown key kept; as an open request without a deadline it lapses in the next
  // weekly step.
  ASSERT_EQ(h.pending_remixes.size(), 1u);
  EXPECT_EQ(h.pending_remixes[0].week, 55);
  EXPECT_EQ(h.pending_remixes[0].status, "open");
  EXPECT_EQ(h.pending_remixes[0].deadline, 0);
  EXPECT_EQ(h.pending_remixes[0].extra, (Json{{"artist", "P"}}));
  EXPECT_EQ(h.career_path, "dj");
  EXPECT_EQ(s._bad_gig_count.at(h.name).at("club_klein"), 2);
  EXPECT_EQ(g.calendar->entries.size(), 13u);

  mv::Player& human = *g.state->players[0];
  mv::simulate_random_events(*g.state, human);
  EXPECT_EQ(human.pending_remixes[0].status, "expired");
}

}  // namespace
