// Save files: whole games survive a save and a load, names stay inside the save
// folder, autosaves rotate, older file forms still load, and a file that cannot
// be loaded leaves the running game alone.
#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <fstream>
#include <functional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "base/json_io.h"
#include "base/lang.h"
#include "base/rng.h"
#include "base/text.h"
#include "data/player.h"
#include "load_attempt.h"
#include "systems/career/highscores.h"
#include "systems/career/player_name.h"
#include "systems/career/year_report.h"
#include "systems/economy/shop_actions.h"
#include "systems/game_state.h"
#include "systems/gigs/calendar.h"
#include "systems/music/charts.h"
#include "systems/music/market.h"
#include "systems/rivals/rival.h"
#include "systems/save/save_files.h"
#include "systems/save/save_internal.h"
#include "systems/week/balance.h"
#include "systems/week/finance_preview.h"
#include "systems/week/sim_driver.h"
#include "systems/week/stats.h"
#include "systems/week/turn.h"
#include "systems/week/weekly_step.h"
#include "test_support.h"

namespace {

using mv::Json;

class SaveTest : public mvtest::CoreTest {
 protected:
  void TearDown() override { mv::set_autosave_writer({}); }

  std::string save_dir() const { return mv::SAVE_DIR(); }
  std::vector<std::string> files() const {
    std::vector<std::string> out;
    for (const QString& f : QDir(QString::fromStdString(save_dir())).entryList(QDir::Files, QDir::Name))
      out.push_back(f.toStdString());
    return out;
  }
  static std::string file_of(const std::string& path) {
    return QFileInfo(QString::fromStdString(path)).fileName().toStdString();
  }

  // A small game state with one human and one rival.
  static std::unique_ptr<mv::GameState> small_game() {
    auto gs = std::make_unique<mv::GameState>();
    gs->phase = "playing";
    gs->players.push_back(std::make_unique<mv::Player>("ANNA", "#FA4C29", true));
    gs->players.push_back(std::make_unique<mv::Player>("RIVAL", "#00AAFF", false, "producer"));
    return gs;
  }

  // A minimal document in the form of older saves; tests change what they look at.
  static Json old_doc() {
    return Json::parse(R"({
      "save_name": "alt", "current_week": 30, "current_player_idx": 0, "difficulty": "easy",
      "players": [
        {"name": "ANNA", "color": "#FA4C29", "is_human": true, "money": 1234.5,
         "prod_equipment": "monitors", "software": "",
         "fans_local": 1000, "fans_social": 200,
         "music_library": [
           {"title": "House Tune", "style": "House", "hype": 0.6},
           {"artist": "Nobody", "bpm": 0}
         ],
         "loans": [],
         "active_loans": [{"id": "klein", "remaining": 500}, {"id": "mittel", "remaining": 900}],
         "network": {"npcs": [{"name": "Mia", "role": "promoter", "relationship": 40, "unlocked": true}]},
         "resident_applications": [{"club_id": "tresor", "status": "pending", "response_week": 31}],
         "is_burned_out": true,
         "tracks": [{"title": "T1", "genre": "Techno", "quality": 0.5, "owner": "ANNA", "week_created": 3}]}
      ]})");
  }
  std::string write_doc(const std::string& file, const Json& doc) {
    mv::ensure_save_dir();
    const std::string path = save_dir() + "/" + file;
    EXPECT_TRUE(mv::write_json_file(path, doc));
    return path;
  }
};

// ---------------------------------------------------------------- whole games

// Records with every key a save keeps, so that a load has nothing to fill in.
mv::LibraryEntry record(int i, const std::string& style) {
  mv::LibraryEntry e;
  char id[16];
  std::snprintf(id, sizeof id, "%08x", 0x1000 + i);
  e.id = id;
  e.title = "Record " + std::to_string(i);
  e.artist = "Artist " + std::to_string(i % 7);
  e.label = i % 3 ? "Label" : "";
  e.year = "2019";
  e.style = style;
  e.genre = "Electronic";
  e.key = std::to_string(i % 12 + 1) + (i % 2 ? "A" : "B");
  e.bpm = 120.0 + i % 20;
  e.energy = 0.55;
  e.hype = 0.6;
  e.price = 9.99;
  e.week_bought = 1;
  e.catno = "CAT" + std::to_string(i);
  e.keep_core_keys();
  return e;
}

void enrich(mv::GameState& gs) {
  const char* styles[] = {"Techno", "House", "Minimal", "Acid"};
  for (const auto& p : gs.players) {
    const int n = p->is_human ? 80 : 160;  // beyond what music_library keeps
    for (int i = 0; i < n; ++i) p->music_library.push_back(record(i, styles[i % 4]));
  }
  mv::Player& h = *gs.players[0];
  mv::LibraryEntry own = record(999, "Techno");
  own.track_type = "own_production";
  own.quality = 0.72;
  h.music_library.insert(h.music_library.begin(), own);
  auto track = std::make_unique<mv::Track>("Own Song", "Techno", 0.7, h.name, 1);
  track->released = true;
  track->release_week = 1;
  track->key = "8A";
  track->style = "techno";
  track->label = "Mein Label";
  track->label_own = true;
  h.tracks.push_back(std::move(track));
  h.endgame_achieved = {"club_owner"};
  h.endgame_track_quality = 0.05;
  h.weekly_income_bonus = 25.0;
  h.resident_applications =
      Json::array(
          {{{"club_id", "tresor"},
            {"status", "pending"},
            {"response_week", 999},
            {"mixtape", {{"name", "Tape"}, {"week", 2}, {"quality", {{"score", 0.8}}}, {"tracklist", Json::array()}}}}})
          .get<std::vector<mv::ResidentApplication>>();
  h.booking_sets = std::vector<mv::BookingSet>{
      {"club_w9_1234", mv::set_tracks_from_json(Json::array({{{"id", "00001000"}, {"title", "Set Track"}}}))}};
  h.active_tour = Json{{"id", "eu"}, {"stops", Json::array()}}.get<mv::Tour>();
  h.career_path = "dj";
}

TEST_F(SaveTest, TwoHundredWeeksSurviveSaveAndLoadAndPlayOnAlike) {
  mv::rng().seed(99);
  mv::SimOptions opt;
  opt.rivals = 3;
  auto orig = mv::new_sim_game(opt);
  enrich(*orig);
  mv::play_sim_weeks(*orig, 200, opt);
  ASSERT_EQ(orig->phase, "playing");
  mv::GameCalendar calendar(orig->current_year());
  calendar.add_gig(orig->current_week_in_year(), "Tresor", 800, orig->players[0]->name);

  const std::string path = mv::save_game(*orig, &calendar, "Runde");
  Json first = mv::read_json_file(path);
  mv::LoadedGame copy = mv::load_game(path);
  ASSERT_TRUE(copy.state && copy.calendar);
  Json second = mv::build_save_document(*copy.state, copy.calendar.get(), "Runde");
  first.erase("save_date");
  second.erase("save_date");
  EXPECT_EQ(first, second) << Json::diff(first, second).dump().substr(0, 2000);
  // The library is whole again, the musical keys included.
  const mv::Player& h = *copy.state->players[0];
  ASSERT_EQ(h.music_library.size(), orig->players[0]->music_library.size());
  ASSERT_GT(h.music_library.size(), 80u);
  EXPECT_EQ(h.music_library[0].track_type, "own_production");
  EXPECT_EQ(h.music_library[80].key, orig->players[0]->music_library[80].key);
  EXPECT_EQ(copy.state->players[1]->music_library.size(), orig->players[1]->music_library.size());
  EXPECT_EQ(copy.calendar->entries.size(), calendar.entries.size());

  // Saving the loaded game again gives the same file, byte for byte, but for the
  // time of the save.
  std::string first_text, second_text;
  ASSERT_TRUE(mv::read_file(path, first_text));
  ASSERT_TRUE(mv::read_file(mv::save_game(*copy.state, copy.calendar.get(), "Runde", true), second_text));
  const std::regex save_date(R"("save_date": "[^"]*")");
  EXPECT_EQ(std::regex_replace(first_text, save_date, "DATE"), std::regex_replace(second_text, save_date, "DATE"));
  EXPECT_NE(first_text.find("\"music_library_more\""), std::string::npos);
  // And it is laid out exactly as every other file of the game.
  EXPECT_TRUE(first_text == mv::dump_json(Json::parse(first_text)));

  // What a load starts afresh is started afresh in the original too: the market
  // (taken over from the copy), the rival controllers and the run-time fields.
  *orig->market = *copy.state->market;
  for (const auto& p : orig->players) {
    const mv::Player::Runtime fresh_from_load = copy.state->find_player(p->name)->rt;
    p->rt = fresh_from_load;
    if (!p->is_human) orig->ai_controllers[p->name] = std::make_unique<mv::AIPlayer>(*p, *p->ai_profile);
  }
  const mv::MarketSystem market_at_load = *copy.state->market;

  mv::rng().seed(4242);
  mv::play_sim_weeks(*orig, 50, opt);
  *copy.state->market = market_at_load;
  mv::rng().seed(4242);
  mv::play_sim_weeks(*copy.state, 50, opt);
  Json a = mv::build_save_document(*orig, nullptr, "x");
  Json b = mv::build_save_document(*copy.state, nullptr, "x");
  a.erase("save_date");
  b.erase("save_date");
  EXPECT_EQ(a["players"], b["players"]) << Json::diff(a["players"], b["players"]).dump().substr(0, 2000);
  EXPECT_EQ(a, b) << Json::diff(a, b).dump().substr(0, 2000);
}

// A subscription bought in a month's last week, then a save, a load and the end of that
// week: the loaded game knows the purchase, so the preview foretells no fee for it, the
// month end charges none, and the week's finance record holds the purchase (its net is
// the whole week's change of money, from before the purchase).
TEST_F(SaveTest, ASubscriptionBoughtBeforeASaveIsChargedOnceInItsWeek) {
  auto gs = small_game();
  gs->current_week = 8;
  ASSERT_TRUE(gs->is_month_end());
  mv::Player& h = *gs->players[0];
  h.money = 1000;
  h.monthly_costs = 0;
  ASSERT_TRUE(mv::buy_software(*gs, h, "splice").ok);

  mv::LoadedGame g = mv::load_game(mv::save_game(*gs, nullptr, "Abo"));
  ASSERT_TRUE(g.state);
  mv::Player& loaded = *g.state->players[0];
  ASSERT_TRUE(loaded.is_human);
  EXPECT_DOUBLE_EQ(loaded.money, h.money);
  for (const mv::PreviewLine& l : mv::build_finance_preview(*g.state, loaded).costs)
    EXPECT_NE(l.description, mv::t("preview_software"));

  mv::end_week(*g.state);
  EXPECT_NEAR(loaded.money, 1000 - 7.99, 1e-9);
  std::vector<std::string> software_moves;
  for (const mv::TransactionEntry& tx : loaded.rt.last_week_moves)
    if (tx.category == mv::TxCategory::Software) software_moves.push_back(tx.text_key);
  // The purchase, and no month-end fee after it.
  EXPECT_EQ(software_moves, std::vector<std::string>{"tx_software_bought"});
  ASSERT_EQ(loaded.finance_history.size(), 1u);
  const mv::FinanceHistoryEntry& week = loaded.finance_history.back();
  EXPECT_NEAR(week.sw_costs, 7.99, 1e-9);
  EXPECT_NEAR(week.net, loaded.money - 1000, 1e-6);
}

// The career lists come back as the typed records they were: a set list, the barred
// venues and the career path stay absent until first set (and written as null then),
// while present but empty stays present; of the gig history the newest thirty are
// saved; an application keeps its mixtape through the separate list it is saved in.
TEST_F(SaveTest, CareerListsComeBackTypedWithTheirAbsence) {
  struct Case {
    const char* what;
    std::function<void(mv::Player&)> give;
    std::function<void(const mv::Player&, const Json&)> check;
  };
  const std::vector<Case> cases = {
      {"nothing given", [](mv::Player&) {},
       [](const mv::Player& p, const Json& pj) {
         EXPECT_FALSE(p.booking_sets);
         EXPECT_FALSE(p.venue_blacklist);
         EXPECT_FALSE(p.career_path);
         EXPECT_TRUE(pj["booking_sets"].is_null());
         EXPECT_TRUE(pj["venue_blacklist"].is_null());
         EXPECT_TRUE(pj["career_path"].is_null());
         EXPECT_EQ(pj["current_set"], Json::array());
       }},
      {"present and empty",
       [](mv::Player& p) {
         p.booking_sets.emplace();
         p.venue_blacklist.emplace();
       },
       [](const mv::Player& p, const Json& pj) {
         EXPECT_TRUE(p.booking_sets && p.booking_sets->empty());
         EXPECT_TRUE(p.venue_blacklist && p.venue_blacklist->empty());
         EXPECT_EQ(pj["booking_sets"], Json::object());
         EXPECT_EQ(pj["venue_blacklist"], Json::array());
       }},
      {"filled",
       [](mv::Player& p) {
         for (int i = 0; i < 40; ++i) {
           mv::GigHistoryEntry g;
           g.venue_id = "v" + std::to_string(i);
           g.week = i;
           p.gig_history.push_back(g);
         }
         p.venue_blacklist = std::vector<std::string>{"bar_klein"};
         p.career_path = "dj";
         mv::SavedMixtape tape;
         tape.name = "Tape";
         tape.week = 3;
         mv::ResidentApplication sent;
         sent.club_id = "ohm";
         sent.status = "pending";
         sent.mixtape = tape;
         mv::ResidentApplication open;
         open.club_id = "tresor";
         p.resident_applications = {sent, open};
         p.mixtapes = {tape};
       },
       [](const mv::Player& p, const Json& pj) {
         ASSERT_EQ(p.gig_history.size(), 30u);
         EXPECT_EQ(p.gig_history.front().venue_id, "v10");
         EXPECT_EQ(p.gig_history.back().week, 39);
         EXPECT_EQ(p.venue_blacklist, std::vector<std::string>{"bar_klein"});
         EXPECT_EQ(p.career_path, "dj");
         ASSERT_EQ(p.resident_applications.size(), 2u);
         ASSERT_TRUE(p.resident_applications[0].mixtape);
         EXPECT_EQ(p.resident_applications[0].mixtape->name, "Tape");
         EXPECT_FALSE(p.resident_applications[1].mixtape);
         EXPECT_FALSE(pj["resident_applications"][0].contains("mixtape"));
         EXPECT_TRUE(pj["resident_application_mixtapes"][1].is_null());
         ASSERT_EQ(p.mixtapes.size(), 1u);
         EXPECT_EQ(p.mixtapes[0].week, 3);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto gs = small_game();
    c.give(*gs->players[0]);
    const Json doc = mv::build_save_document(*gs, nullptr, "lists");
    mv::LoadedGame g = mv::load_game_document(doc);
    c.check(*g.state->players[0], doc["players"][0]);
    // Written again, the loaded game gives the same lists.
    const Json again = mv::build_save_document(*g.state, nullptr, "lists")["players"][0];
    for (const char* key :
         {"booking_sets", "current_set", "venue_blacklist", "career_path", "mixtapes", "resident_applications",
          "resident_application_mixtapes", "resident_contracts", "pending_remixes"})
      EXPECT_EQ(again[key], doc["players"][0][key]) << key;
  }
}

TEST_F(SaveTest, LoadReportsProgressAndRestartsWhatASaveDoesNotHold) {
  auto gs = small_game();
  gs->difficulty = "hardcore";
  gs->current_week = 60;
  gs->players[0]->rt.week_transactions.push_back({-10.0, mv::TxCategory::Rent, "", "", {}, {}});
  gs->players[0]->rt.gig_played_this_week = true;
  const std::string path = mv::save_game(*gs, nullptr, "p");
  mv::apply_difficulty_values("easy");

  std::vector<std::pair<int, std::string>> steps;
  mv::LoadedGame g = mv::load_game(path, [&](int pct, const std::string& text) { steps.emplace_back(pct, text); });
  std::vector<int> pcts;
  for (const auto& s : steps) pcts.push_back(s.first);
  EXPECT_EQ(pcts, (std::vector<int>{5, 20, 35, 45, 65, 90, 100}));
  EXPECT_NE(steps[4].second.find("RIVAL"), std::string::npos);

  const mv::GameState& s = *g.state;
  EXPECT_EQ(s.phase, "playing");
  EXPECT_EQ(s.current_week, 60);
  EXPECT_EQ(s._autosave_counter, 0);
  EXPECT_EQ(s.winner, nullptr);
  ASSERT_TRUE(s.market);
  EXPECT_FALSE(s.chart_system);  // this game had none
  EXPECT_TRUE(g.calendar->entries.empty());
  EXPECT_TRUE(s.ai_controllers.count("RIVAL"));
  EXPECT_FALSE(s.ai_controllers.count("ANNA"));
  // The week's money log is held, so the week's finance record stays whole; the
  // activity flags start afresh.
  ASSERT_EQ(s.players[0]->rt.week_transactions.size(), 1u);
  EXPECT_EQ(s.players[0]->rt.week_transactions[0].category, mv::TxCategory::Rent);
  EXPECT_DOUBLE_EQ(s.players[0]->rt.week_transactions[0].amount, -10.0);
  EXPECT_EQ(s.players[0]->rt.all_transactions.size(), 1u);
  EXPECT_TRUE(s.players[1]->rt.week_transactions.empty());
  EXPECT_FALSE(s.players[0]->rt.gig_played_this_week);
  EXPECT_EQ(s.players[0]->rt.difficulty, "hardcore");
  // The balance follows the saved difficulty; the players keep their money.
  EXPECT_EQ(mv::BALANCE().start_money, mv::difficulty_profile("hardcore").values.start_money);
  EXPECT_DOUBLE_EQ(s.players[0]->money, gs->players[0]->money);
}

TEST_F(SaveTest, AGameKeepsItsIdAcrossSaveAndLoad) {
  auto gs = small_game();
  ASSERT_TRUE(mv::valid_game_id(gs->game_id));
  EXPECT_EQ(gs->game_id.size(), 16u);
  EXPECT_NE(mv::GameState().game_id, gs->game_id);
  const Json doc = mv::build_save_document(*gs, nullptr, "id");
  EXPECT_EQ(doc["game_id"], gs->game_id);
  EXPECT_EQ(mv::load_game_document(doc).state->game_id, gs->game_id);
  // A save without an id, or with one no game makes, gets a valid id of its own.
  for (const Json& odd : {Json(), Json(42), Json("../../x"), Json(std::string(65, 'a'))}) {
    Json d = old_doc();
    if (!odd.is_null()) d["game_id"] = odd;
    const std::string id = mv::load_game_document(d).state->game_id;
    EXPECT_TRUE(mv::valid_game_id(id)) << odd.dump();
    EXPECT_EQ(id.size(), 16u) << odd.dump();
  }
}

// A save from before games had ids names one career however often it is loaded:
// its id comes from its content, the next save keeps it, and another save's
// content gives another id.
TEST_F(SaveTest, ASaveWithoutIdGetsOneIdForGood) {
  Json doc = old_doc();
  doc.erase("game_id");
  const std::string path = write_doc("alt.json", doc);
  const std::string first = mv::load_game(path).state->game_id;
  EXPECT_TRUE(mv::valid_game_id(first));
  EXPECT_EQ(mv::load_game(path).state->game_id, first);
  // The same document laid out otherwise in its file is the same save.
  std::ofstream(save_dir() + "/alt_compact.json") << doc.dump();
  EXPECT_EQ(mv::load_game(save_dir() + "/alt_compact.json").state->game_id, first);

  mv::LoadedGame g = mv::load_game(path);
  mv::process_week_end(*g.state);
  const std::string again = mv::save_game(*g.state, nullptr, "weiter");
  EXPECT_EQ(mv::load_game(again).state->game_id, first);

  Json other = doc;
  other["current_week"] = 31;
  EXPECT_NE(mv::load_game(write_doc("anders.json", other)).state->game_id, first);
}

TEST_F(SaveTest, ChartsAreRestoredWithKeyAndPromotion) {
  auto gs = small_game();
  gs->chart_system = std::make_unique<mv::ChartSystem>();
  mv::ChartEntry e;
  e.title = "Hit";
  e.artist = "ANNA";
  e.genre = "Techno";
  e.hype = 0.7;
  e.owner = "human";
  e.is_player = true;
  e.camelot_key = "8A";
  e.prev_rank = 3;
  e.promo_weeks = 2;
  gs->chart_system->entries.push_back(e);
  mv::LoadedGame g = mv::load_game(mv::save_game(*gs, nullptr, "c"));
  ASSERT_TRUE(g.state->chart_system);
  EXPECT_TRUE(g.state->chart_system->library_loaded);
  ASSERT_EQ(g.state->chart_system->entries.size(), 1u);
  const mv::ChartEntry& r = g.state->chart_system->entries[0];
  EXPECT_EQ(r.title, "Hit");
  EXPECT_EQ(r.camelot_key, "8A");
  EXPECT_EQ(r.prev_rank, 3);
  EXPECT_EQ(r.promo_weeks, 2);

  // An empty chart stays an empty chart.
  gs->chart_system->entries.clear();
  mv::LoadedGame h = mv::load_game(mv::save_game(*gs, nullptr, "c2"));
  ASSERT_TRUE(h.state->chart_system);
  EXPECT_TRUE(h.state->chart_system->entries.empty());
}

// ---------------------------------------------------------------- names and slots

TEST_F(SaveTest, AutosavesRotateThroughTenSlotsAndRemoveWeekFiles) {
  auto gs = small_game();
  mv::ensure_save_dir();
  std::ofstream(save_dir() + "/AUTOSAVE_W8.json") << "{}";
  gs->current_week = 1;
  EXPECT_EQ(file_of(mv::save_game(*gs, nullptr, "AUTOSAVE_W1")), "AUTOSAVE_00.json");
  EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(save_dir() + "/AUTOSAVE_W8.json")));
  gs->current_week = 12;
  EXPECT_EQ(file_of(mv::save_game(*gs, nullptr, "AUTOSAVE_W12")), "AUTOSAVE_01.json");
  // A slot comes due again and is overwritten; a typed name beginning with AUTOSAVE
  // goes into the slot of the current week as well.
  gs->current_week = 22;
  EXPECT_EQ(file_of(mv::save_game(*gs, nullptr, "AUTOSAVE mine")), "AUTOSAVE_01.json");
  EXPECT_EQ(files(), (std::vector<std::string>{"AUTOSAVE_00.json", "AUTOSAVE_01.json"}));
  EXPECT_EQ(mv::read_json_file(save_dir() + "/AUTOSAVE_01.json")["current_week"], 22);
  EXPECT_EQ(mv::read_json_file(save_dir() + "/AUTOSAVE_01.json")["save_name"], "AUTOSAVE_01");
}

TEST_F(SaveTest, WeeklyStepWritesItsAutosaveOnceInstalled) {
  auto gs = small_game();
  gs->players[0]->money = 1e6;
  mv::install_autosave();
  for (int i = 0; i < 4; ++i) mv::process_week_end(*gs);
  // The fourth step (week 4) writes slot 3, without a calendar, and resumes at week 5.
  EXPECT_EQ(files(), (std::vector<std::string>{"AUTOSAVE_03.json"}));
  mv::LoadedGame g = mv::load_game(save_dir() + "/AUTOSAVE_03.json");
  EXPECT_EQ(g.state->current_week, 5);
  EXPECT_TRUE(g.calendar->entries.empty());
}

TEST_F(SaveTest, SameNameTwiceKeepsBothFiles) {
  auto gs = small_game();
  const std::string a = mv::save_game(*gs, nullptr, "Abend");
  const std::string b = mv::save_game(*gs, nullptr, "Abend");
  const std::string c = mv::save_game(*gs, nullptr, "Abend");
  EXPECT_EQ(file_of(a), "Abend.json");
  EXPECT_TRUE(std::regex_match(file_of(b), std::regex(R"(Abend_\d{6}\.json)"))) << file_of(b);
  // Within the same second a third save does not overwrite the second.
  EXPECT_NE(b, c);
  EXPECT_EQ(files().size(), 3u);
  // One row per file, each under its own file name.
  std::set<std::string> names;
  for (const auto& s : mv::list_saves()) names.insert(s.name);
  EXPECT_EQ(names, (std::set<std::string>{file_of(a).substr(0, file_of(a).size() - 5),
                                          file_of(b).substr(0, file_of(b).size() - 5),
                                          file_of(c).substr(0, file_of(c).size() - 5)}));
}

// Agreeing to overwrite replaces the save of that name: one file, the newer game.
TEST_F(SaveTest, ReplacingASaveOverwritesItsFile) {
  auto gs = small_game();
  const std::string first = mv::save_game(*gs, nullptr, "Abend");
  gs->current_week = 9;
  EXPECT_EQ(mv::save_game(*gs, nullptr, "Abend", true), first);
  EXPECT_EQ(files().size(), 1u);
  EXPECT_EQ(mv::load_game(first).state->current_week, 9);
}

TEST_F(SaveTest, NamesAreCleanedAndStayInsideTheFolder) {
  const std::regex default_name(R"(Spielstand_\d{8}_\d{6})");
  struct Case {
    std::string given, expected;
  };
  const std::vector<Case> cases = {
      {"Mein Spiel 1", "Mein Spiel 1"},
      {"  Größe-ü.v2  ", "Größe-ü.v2"},
      {"東京 night", "東京 night"},
      {"a/b", "a_b"},
      {"../../x", "_.._x"},
      {"..", ""},
      {".hidden", "hidden"},
      {"!!!", "___"},
      {"   ", ""},
      {"", ""},
      {"tab\there", "tab_here"},
      {"a\\b", "a_b"},
      // The one file of the folder that is no save: a save never takes its name.
      {"language", "language_"},
      {" Language ", "Language_"},
      {"language.", "language."},
  };
  auto gs = small_game();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.given);
    const std::string cleaned = mv::clean_save_name(c.given);
    if (c.expected.empty())
      EXPECT_TRUE(std::regex_match(cleaned, default_name)) << cleaned;
    else
      EXPECT_EQ(cleaned, c.expected);
    const std::string path = mv::save_game(*gs, nullptr, c.given);
    const QFileInfo info(QString::fromStdString(path));
    EXPECT_EQ(info.absolutePath().toStdString(), save_dir());
    EXPECT_FALSE(info.fileName().startsWith('.'));
    EXPECT_TRUE(info.exists());
    // What was saved is listed, so it can be loaded, and it can be deleted.
    const auto listed = mv::list_saves();
    EXPECT_TRUE(std::any_of(listed.begin(), listed.end(), [&](const auto& row) { return row.path == path; }));
  }
  EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(save_dir() + "/language.json")));
  for (const auto& row : mv::list_saves()) EXPECT_TRUE(mv::delete_save(row.path)) << row.path;
  EXPECT_TRUE(files().empty());
  EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(home() + "/x.json")));
  EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(home() + "/../x.json")));
}

// A long name (130 umlauts are 260 bytes) must never make a save fail: the typed name,
// the default save name and a cleaned name are bound, and never cut inside a character.
TEST_F(SaveTest, LongNamesAreBoundAndEverySaveStillWorks) {
  auto repeat = [](const std::string& unit, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += unit;
    return s;
  };
  struct Case {
    std::string typed;
    std::string player;  // the name the game takes
  };
  const Case cases[] = {
      {repeat("ü", 130), repeat("ü", 40)},
      {repeat("🎧", 60), repeat("🎧", 40)},
      {"  BEDROOM DJ  ", "BEDROOM DJ"},
      {"   ", "DJ"},
      {repeat("a", 39) + " " + repeat("b", 10), repeat("a", 39)},
  };
  auto gs = small_game();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(mv::player_name_from_input(c.typed), c.player);
    for (const std::string& name : {mv::player_save_name(c.typed, 523), mv::clean_save_name(c.typed + "_W523")}) {
      EXPECT_LE(name.size(), mv::kSaveNameMaxBytes);
      const QString back = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
      EXPECT_EQ(back.toStdString(), name);  // whole characters: the bytes read back alike
      EXPECT_FALSE(back.contains(QChar::ReplacementCharacter));
      const std::string path = mv::save_game(*gs, nullptr, name);
      EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(path)));
    }
    EXPECT_LE(mv::utf8_length(mv::player_save_name(c.typed, 523)), 40u);
    EXPECT_TRUE(mv::ends_with(mv::player_save_name(c.typed, 523), "_W523"));
  }
}

// A save deleted after it was listed is reported as gone, not as unreadable or damaged.
TEST_F(SaveTest, ASaveDeletedMeanwhileIsReportedAsGone) {
  auto gs = small_game();
  const std::string path = mv::save_game(*gs, nullptr, "weg");
  ASSERT_TRUE(QFile::remove(QString::fromStdString(path)));
  try {
    mv::load_game(path);
    FAIL() << "loaded a file that is gone";
  } catch (const mv::SaveError& e) {
    EXPECT_EQ(e.fault(), mv::SaveFault::Missing);
    EXPECT_EQ(mv::load_failure_text(path, e.fault()), mv::t("load_failed_missing", {{"name", "weg"}}));
  }
}

TEST_F(SaveTest, DeletingIsHeldToTheSaveFolder) {
  auto gs = small_game();
  const std::string path = mv::save_game(*gs, nullptr, "weg");
  write_text(home() + "/outside.json", "{}");
  mv::ensure_save_dir();
  QFile::link(QString::fromStdString(home()), QString::fromStdString(save_dir() + "/up"));
  std::string error;
  for (const std::string& bad : {std::string("../outside.json"), home() + "/outside.json",
                                 save_dir() + "/../outside.json", save_dir() + "/up/outside.json",
                                 std::string("up/outside.json"), std::string("missing.json"), std::string("")}) {
    SCOPED_TRACE(bad);
    error.clear();
    EXPECT_FALSE(mv::delete_save(bad, &error));
    EXPECT_FALSE(error.empty());
  }
  EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(home() + "/outside.json")));
  EXPECT_TRUE(mv::delete_save("weg.json"));
  EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(path)));
  const std::string again = mv::save_game(*gs, nullptr, "weg");
  EXPECT_TRUE(mv::delete_save(again));
}

// Links and pipes in the save folder: a save replaces a link instead of writing
// through it, never creates a file outside the folder, and the list opens only
// regular files, so a named pipe cannot hang it.
TEST_F(SaveTest, LinksAndPipesInTheSaveFolderStayHarmless) {
  auto gs = small_game();
  gs->current_week = 1;
  mv::ensure_save_dir();
  const std::string outside = home() + "/outside";
  QDir().mkpath(QString::fromStdString(outside));
  write_text(outside + "/victim.json", "OLD");
  struct Case {
    const char* what;
    const char* link;     // the link in the save folder
    std::string target;   // what it points to
    const char* save_as;  // the name the game saves under
  };
  const Case cases[] = {
      {"autosave slot linked to a file outside", "AUTOSAVE_00.json", outside + "/victim.json", "AUTOSAVE_W1"},
      {"dangling link named like the save", "mysave.json", outside + "/created.json", "mysave"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string link = save_dir() + "/" + c.link;
    ASSERT_EQ(::symlink(c.target.c_str(), link.c_str()), 0);
    const std::string path = mv::save_game(*gs, nullptr, c.save_as);
    EXPECT_EQ(path, link);
    EXPECT_FALSE(QFileInfo(QString::fromStdString(path)).isSymLink());
    EXPECT_EQ(mv::read_json_file(path)["current_week"], 1);
  }
  std::string text;
  ASSERT_TRUE(mv::read_file(outside + "/victim.json", text));
  EXPECT_EQ(text, "OLD");
  EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(outside + "/created.json")));

  // Named pipes with save names, in the folder and behind a link; nobody writes to
  // them, so opening one for reading would wait for ever.
  ASSERT_EQ(::mkfifo((save_dir() + "/pipe.json").c_str(), 0600), 0);
  ASSERT_EQ(::mkfifo((outside + "/pipe").c_str(), 0600), 0);
  ASSERT_EQ(::symlink((outside + "/pipe").c_str(), (save_dir() + "/piped.json").c_str()), 0);
  ASSERT_EQ(::symlink("/dev/zero", (save_dir() + "/zero.json").c_str()), 0);
  std::vector<std::string> listed;
  for (const auto& row : mv::list_saves()) listed.push_back(file_of(row.path));
  std::sort(listed.begin(), listed.end());
  EXPECT_EQ(listed, (std::vector<std::string>{"AUTOSAVE_00.json", "mysave.json"}));
  std::string error;
  EXPECT_FALSE(mvtest::load_attempt(save_dir() + "/piped.json", &error));
}

// A save cut off by a kill leaves its temporary file; the next save (and the start
// of the program) removes it, but never a file a running write may still use, nor
// any file the writer did not name (a player's "career.json.backup" stays).
TEST_F(SaveTest, TemporaryFilesOfCutOffSavesAreRemoved) {
  mv::ensure_save_dir();
  struct Case {
    std::string name;
    bool old;        // untouched for an hour
    bool kind_file;  // a regular file (else a folder)
    bool removed;
  };
  const Case cases[] = {
      {".AUTOSAVE_00.json.0123456789abcdef.morvane-tmp", true, true, true},
      {".mein spiel.json.fedcba9876543210.morvane-tmp", true, true, true},
      {".AUTOSAVE_01.json.0123456789abcdef.morvane-tmp", false, true, false},  // a write may be running
      {".AUTOSAVE_02.json.0123456789abcdef.morvane-tmp", true, false, false},  // a folder
      // The player's own files and other programs' files, however they are named.
      {"career.json.backup", true, true, false},
      {"career.json.old001", true, true, false},
      {"AUTOSAVE_00.json.aB3xYz", true, true, false},
      {".keep.json.0123456789abcdef.tmp", true, true, false},
      {"notes.json.txt", true, true, false},
      {"keep.json", true, true, false},
      {"keep.json.bak", true, true, false},
      {".keep.json.0123456789abcdeg.morvane-tmp", true, true, false},  // not hex
      {"keep.json.0123456789abcdef.morvane-tmp", true, true, false},   // no leading dot
      {".0123456789abcdef.morvane-tmp", true, true, false},            // no name
  };
  auto make = [&] {
    for (const Case& c : cases) {
      const std::string path = save_dir() + "/" + c.name;
      if (c.kind_file)
        write_text(path, "{\"current_week\": 3");
      else
        QDir().mkpath(QString::fromStdString(path));
      if (c.old) {
        const utimbuf hour_ago{::time(nullptr) - 3600, ::time(nullptr) - 3600};
        ASSERT_EQ(::utime(path.c_str(), &hour_ago), 0) << c.name;
      }
    }
  };
  auto check = [&](const char* when) {
    for (const Case& c : cases)
      EXPECT_EQ(QFileInfo::exists(QString::fromStdString(save_dir() + "/" + c.name)), !c.removed)
          << when << ": " << c.name;
  };
  make();
  auto gs = small_game();
  mv::save_game(*gs, nullptr, "neu");
  check("after a save");

  make();
  mv::install_autosave();  // at start-up
  check("at start-up");
}

// ---------------------------------------------------------------- the list

TEST_F(SaveTest, ListShowsSavesNewestFirstAndSkipsOtherFiles) {
  auto gs = small_game();
  gs->current_week = 60;
  const std::string older = mv::save_game(*gs, nullptr, "alt");
  QFile f(QString::fromStdString(older));
  ASSERT_TRUE(f.open(QIODevice::ReadWrite));
  f.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime);
  f.close();
  const std::string newer = mv::save_game(*gs, nullptr, "neu");
  write_doc("language.json", Json{{"save_name", "nope"}, {"current_week", 1}});
  write_doc("other.json", Json{{"something", 1}});
  write_doc("list.json", Json::array({1, 2}));
  write_doc("stem_only.json", Json{{"current_week", 7}});
  mv::ensure_save_dir();
  std::ofstream(save_dir() + "/broken.json") << "{\"save_name\": ";

  const auto saves = mv::list_saves();
  std::vector<std::string> names;
  for (const auto& s : saves) names.push_back(s.name);
  ASSERT_EQ(names.size(), 3u) << Json(names).dump();
  EXPECT_EQ(names.back(), "alt");
  EXPECT_NE(std::find(names.begin(), names.end(), "stem_only"), names.end());
  const mv::SaveSummary& neu = *std::find_if(saves.begin(), saves.end(), [](const auto& s) { return s.name == "neu"; });
  EXPECT_EQ(neu.path, newer);
  EXPECT_EQ(neu.week, 60);
  EXPECT_EQ(neu.year, 2);
  EXPECT_EQ(neu.players, (std::vector<std::string>{"ANNA", "RIVAL"}));
  EXPECT_TRUE(std::regex_match(neu.date, std::regex(R"(\d\d\.\d\d\.\d{4} \d\d:\d\d)"))) << neu.date;
  const mv::SaveSummary& stem =
      *std::find_if(saves.begin(), saves.end(), [](const auto& s) { return s.name == "stem_only"; });
  EXPECT_EQ(stem.week, 7);
  EXPECT_EQ(stem.year, 1);
  EXPECT_TRUE(stem.players.empty());
}

// A save is listed under its file's name, whatever name it holds inside: a damaged or
// renamed file is found by the name it has on disk.
TEST_F(SaveTest, ListNamesEachSaveByItsFile) {
  mv::ensure_save_dir();
  std::ofstream(save_dir() + "/Sonntag.json") << R"({"save_name": "intern", "current_week": 3, "players": [)";
  const auto saves = mv::list_saves();
  ASSERT_EQ(saves.size(), 1u);
  EXPECT_EQ(saves[0].name, "Sonntag");
}

TEST_F(SaveTest, ListReadsOnlyTheHeadOfADocument) {
  // Everything after the shown values is never parsed: a break there goes unnoticed.
  std::istringstream head(R"({"save_name": "x", "save_date": "d", "current_week": 9, "current_year": 1,
                               "player_names": ["A"], "players": [ this is never read )");
  mv::save_detail::SaveHead h;
  ASSERT_TRUE(mv::save_detail::read_save_head(head, h));
  EXPECT_EQ(h.name, "x");
  EXPECT_EQ(h.week, 9);
  EXPECT_EQ(h.players, (std::vector<std::string>{"A"}));
}

// A file larger than any save is refused by size alone: the list leaves it out
// without scanning it, and the loader says it is too large instead of reading and
// parsing it. A save just under the limit is listed and read as usual.
TEST_F(SaveTest, FilesBeyondTheSizeLimitAreNeitherListedNorRead) {
  mv::ensure_save_dir();
  auto gs = small_game();
  const std::string small = mv::save_game(*gs, nullptr, "klein");
  // A well-formed head, then spaces up to the size (a sparse file: nothing is written).
  const std::string head = R"({"save_name": "riesig", "current_week": 3, "current_year": 1, "player_names": ["A"], )";
  struct Case {
    const char* file;
    int64_t size;
    bool refused;
  };
  const Case cases[] = {
      {"riesig.json", mv::SAVE_FILE_MAX_BYTES + 1, true},
      {"gewaltig.json", int64_t{228} << 20, true},
  };
  for (const Case& c : cases) {
    const std::string path = save_dir() + "/" + c.file;
    write_text(path, head);
    ASSERT_EQ(::truncate(path.c_str(), c.size), 0) << c.file;
  }
  std::vector<std::string> listed;
  for (const auto& s : mv::list_saves()) listed.push_back(file_of(s.path));
  EXPECT_EQ(listed, (std::vector<std::string>{file_of(small)}));

  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const std::string path = save_dir() + "/" + c.file;
    try {
      mv::load_game(path);
      ADD_FAILURE() << "loaded";
    } catch (const mv::SaveError& e) {
      EXPECT_EQ(e.fault(), mv::SaveFault::TooLarge);
      EXPECT_EQ(std::string(e.what()), mv::save_too_large_text(path, c.size));
      const std::string player_text = mv::load_failure_text(path, e.fault());
      const std::string mb = std::to_string((c.size + (1 << 20) - 1) >> 20);
      EXPECT_NE(player_text.find(mb + " MB"), std::string::npos) << player_text;
      EXPECT_NE(player_text.find("64 MB"), std::string::npos) << player_text;
    }
  }
  EXPECT_TRUE(mv::load_game(small).state);
}

// ---------------------------------------------------------------- the document

TEST_F(SaveTest, LibrariesAreCappedAndTheRestFollows) {
  auto gs = small_game();
  for (auto& p : gs->players)
    for (int i = 0; i < 10000; ++i) p->music_library.push_back(record(i, "Techno"));
  gs->players[0]->music_library[0].extra["nested"] = Json{{"a", 1}};
  gs->players[0]->music_library[1].extra["bpm_text"] = "fast";
  const Json doc = mv::build_save_document(*gs, nullptr, "big");
  const Json& human = doc["players"][0];
  const Json& rival = doc["players"][1];
  EXPECT_EQ(human["music_library"].size(), 50u);
  EXPECT_EQ(rival["music_library"].size(), 150u);
  EXPECT_EQ(human["music_library_more"].size(), 9950u);
  EXPECT_EQ(rival["music_library_more"].size(), 9850u);
  // Only the kept keys with plain values are written.
  const auto& fields = mv::TRACK_FIELDS();
  for (const auto& e : human["music_library"])
    for (const auto& [k, v] : e.items()) {
      EXPECT_NE(std::find(fields.begin(), fields.end(), k), fields.end()) << k;
      EXPECT_FALSE(v.is_structured()) << k;
    }
  EXPECT_FALSE(human["music_library_more"][0].contains("nested"));
  EXPECT_EQ(human["music_library_details"][0]["key"], "1B");
  EXPECT_EQ(human["music_library_more"][0]["key"], gs->players[0]->music_library[50].key);
}

// The unknown keys a record keeps are written cut to a safe depth.
TEST_F(SaveTest, FreeFormValuesLoseWhatTheyNestTooDeep) {
  Json deep = 1;
  for (int i = 0; i < 15; ++i) deep = Json::array({deep});
  Json out = mv::save_detail::safe(deep);
  int depth = 0;
  for (const Json* v = &out; v->is_array(); v = &(*v)[0]) ++depth;
  EXPECT_EQ(depth, 11);
  auto gs = small_game();
  mv::RemixRequest request;
  request.requester = "Label";
  request.extra = Json{{"path", deep}};
  gs->players[0]->pending_remixes = {request};
  const Json doc = mv::build_save_document(*gs, nullptr, "deep");
  const Json& kept = doc["players"][0]["pending_remixes"][0]["path"];
  ASSERT_TRUE(kept.is_array());
  depth = 0;
  for (const Json* v = &kept; v->is_array(); v = &(*v)[0]) ++depth;
  EXPECT_LT(depth, 15);
  EXPECT_LT(doc.dump().size(), 400u * 1024u);
  // A value given up is cut alike, and one within the depth comes back as it is.
  const Json shallow = out[0];
  EXPECT_FALSE(mv::save_detail::safe_as_is(deep));
  EXPECT_TRUE(mv::save_detail::safe_as_is(shallow));
  EXPECT_EQ(mv::save_detail::safe(Json(deep)), out);
  EXPECT_EQ(mv::save_detail::safe(Json(shallow)), shallow);
  // A file holding the deep value loads it cut as a save writes it.
  Json file = doc;
  file["players"][0]["pending_remixes"][0]["path"] = deep;
  const mv::LoadedGame loaded = mv::load_game_document(file);
  ASSERT_EQ(loaded.state->players[0]->pending_remixes.size(), 1u);
  EXPECT_EQ(loaded.state->players[0]->pending_remixes[0].extra["path"], kept);
}

// ---------------------------------------------------------------- older and odd files

TEST_F(SaveTest, OlderFileFormsLoad) {
  const std::string path = write_doc("old.json", old_doc());
  mv::LoadedGame g = mv::load_game(path);
  const mv::GameState& s = *g.state;
  EXPECT_EQ(s.difficulty, "easy");
  EXPECT_EQ(s.win_condition, "sandbox");
  EXPECT_FALSE(s.chart_system);
  EXPECT_TRUE(g.calendar->entries.empty());
  const mv::Player& p = *s.players[0];
  EXPECT_DOUBLE_EQ(p.money, 1234.5);
  EXPECT_EQ(p.prod_equipment, (std::vector<std::string>{"monitors"}));
  EXPECT_TRUE(p.software.empty());
  // The loans join: both names hold the two entries.
  EXPECT_EQ(p.loans.size(), 2u);
  const Json resaved = mv::build_save_document(s, nullptr, "x")["players"][0];
  EXPECT_EQ(resaved["loans"], resaved["active_loans"]);
  EXPECT_EQ(resaved["loans"].size(), 2u);
  // Fan segments derived from the fan channels.
  EXPECT_EQ(p.fans_hardcore(), 60);
  EXPECT_EQ(p.fans_regular(), 360);
  EXPECT_EQ(p.fans_casual(), 780);
  // A pending application without a mixtape, and a collapse's plan.
  ASSERT_EQ(p.resident_applications.size(), 1u);
  EXPECT_FALSE(p.resident_applications[0].mixtape);
  EXPECT_EQ(p.week_plan, (mv::WeekPlan{0, 0, 0, 0, 0, 60}));
  ASSERT_EQ(p.tracks.size(), 1u);
  EXPECT_DOUBLE_EQ(p.tracks[0]->hype, 0.5);
  // Library repair: a House record without tempo, a record without style or genre.
  ASSERT_EQ(p.music_library.size(), 2u);
  const mv::LibraryEntry& house = p.music_library[0];
  ASSERT_TRUE(house.bpm);
  EXPECT_GE(*house.bpm, 118.0);
  EXPECT_LE(*house.bpm, 128.0);
  EXPECT_EQ(house.genre, "House");
  const mv::LibraryEntry& bare = p.music_library[1];
  EXPECT_EQ(bare.style, "Techno");
  EXPECT_EQ(bare.genre, "Techno");
  EXPECT_EQ(bare.title, "Unbekannt");
  EXPECT_GE(*bare.bpm, 130.0);
  EXPECT_LE(*bare.bpm, 150.0);
  EXPECT_EQ(bare.week_bought, 1);
  EXPECT_GE(*bare.price, 7.99);
  EXPECT_LE(*bare.price, 19.99);
  EXPECT_TRUE(bare.has_key("label") && bare.has_key("year") && bare.has_key("cover_b64"));
  // The short network form cannot give contacts: the player gets a fresh pool.
  ASSERT_TRUE(p.network);
  EXPECT_EQ(p.network->npcs.size(), 8u);
}

TEST_F(SaveTest, HouseRecordsWithoutTempoGetAHouseTempo) {
  Json doc = old_doc();
  Json lib = Json::array();
  for (int i = 0; i < 200; ++i) lib.push_back({{"title", "H"}, {"style", "House"}});
  doc["players"][0]["music_library"] = lib;
  mv::LoadedGame g = mv::load_game_document(doc);
  for (const auto& e : g.state->players[0]->music_library) {
    EXPECT_GE(*e.bpm, 118.0);
    EXPECT_LE(*e.bpm, 128.0);
    EXPECT_DOUBLE_EQ(*e.bpm, mv::round_half_even(*e.bpm, 1));
  }
}

TEST_F(SaveTest, AFileThatCannotBeLoadedLeavesTheGameAlone) {
  mv::apply_difficulty_values("hardcore");
  const double before = mv::BALANCE().start_money;
  struct Case {
    const char* what;
    Json doc;
    const char* key;  // named in the message
  };
  Json no_week = old_doc();
  no_week.erase("current_week");
  Json no_players = old_doc();
  no_players.erase("players");
  Json no_name = old_doc();
  no_name["players"][0].erase("name");
  Json bad_track = old_doc();
  bad_track["players"][0]["tracks"][0].erase("quality");
  Json bad_calendar = old_doc();
  bad_calendar["calendar_entries"] = Json::array({{{"week", 3}, {"type", "gig"}}});
  Json text_week = old_doc();
  text_week["current_week"] = "dreißig";
  const std::vector<Case> cases = {
      {"missing current_week", no_week, "current_week"},
      {"missing players", no_players, "players"},
      {"player without name", no_name, "players[0].name"},
      {"track without quality", bad_track, "players[0].tracks[0].quality"},
      {"calendar entry without title", bad_calendar, "calendar_entries[0].title"},
      {"week as text", text_week, "current_week"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = write_doc("bad.json", c.doc);
    std::string error;
    EXPECT_FALSE(mvtest::load_attempt(path, &error));
    EXPECT_NE(error.find(c.key), std::string::npos) << error;
    EXPECT_THROW(mv::load_game(path), mv::SaveError);
  }
  std::string error;
  EXPECT_FALSE(mvtest::load_attempt(save_dir() + "/nowhere.json", &error));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(mv::BALANCE().start_money, before);
}

// Every count a save may hold must be one the game can go on computing with: sums
// of fans and of streams over many tracks stop at the top of the range instead of
// wrapping into negative scores (the sanitizer run checks that nothing overflows).
TEST_F(SaveTest, CountsAtTheLoadersLimitsAddUpWithoutWrapping) {
  struct Case {
    const char* what;
    int64_t fans_per_pool;
    int64_t streams_per_track;
    int tracks;
  };
  const Case cases[] = {
      {"ordinary career", 5000, 123456, 3},
      {"largest counts a save holds", mv::save_detail::MAX_FANS, INT64_MAX / 4, 12},
      {"streams beyond what a save holds", 0, INT64_MAX, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Json doc = old_doc();
    Json& pj = doc["players"][0];
    for (const char* pool : {"fans_local", "fans_social", "fans_streaming", "fans_festival"})
      pj[pool] = c.fans_per_pool;
    pj["tracks"] = Json::array();
    for (int i = 0; i < c.tracks; ++i)
      pj["tracks"].push_back({{"title", "T" + std::to_string(i)},
                              {"genre", "Techno"},
                              {"quality", 0.9},
                              {"owner", "ANNA"},
                              {"week_created", 2},
                              {"released", true},
                              {"release_week", 28},
                              {"hype", 1.0},
                              {"streams", c.streams_per_track},
                              {"weekly_streams", c.streams_per_track}});
    // Statistics of the year at both ends of the range.
    doc["stat_history"] = Json::array(
        {{{"week", 27}, {"year", 1}, {"players", {{"ANNA", {{"fans", INT64_MIN}, {"streams", INT64_MIN}}}}}},
         {{"week", 28}, {"year", 1}, {"players", {{"ANNA", {{"fans", INT64_MAX}, {"streams", INT64_MAX}}}}}}});
    mv::LoadedGame g = mv::load_game(write_doc("big.json", doc));
    mv::GameState& gs = *g.state;
    mv::Player& p = *gs.players[0];

    // Exact where nothing overflows, else the top of the range.
    const __int128 exact = static_cast<__int128>(c.streams_per_track) * c.tracks;
    const int64_t want_streams = exact > INT64_MAX ? INT64_MAX : static_cast<int64_t>(exact);
    EXPECT_EQ(p.all_streams(), want_streams);
    EXPECT_EQ(p.total_fans(), mv::sat_mul(4, c.fans_per_pool));

    const auto report = mv::generate_year_report(p, gs, 1);
    ASSERT_TRUE(report);
    EXPECT_EQ(report->fan_gain, INT64_MAX);
    EXPECT_EQ(report->total_streams, want_streams);

    mv::SimOptions opt;
    mv::play_sim_weeks(gs, 6, opt);  // gigs, releases, virality, achievements, statistics
    EXPECT_GE(p.total_fans(), 0);
    EXPECT_GE(p.all_streams(), std::min<int64_t>(want_streams, INT64_MAX / 2));
    ASSERT_FALSE(gs.stat_history.empty());
    const mv::PlayerStats* last = gs.stat_history.back().find("ANNA");
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->streams, p.all_streams());

    const mv::HighscoreEntry row = mv::save_highscore(p, gs, "laufend");
    EXPECT_GT(row.score, 0);
    EXPECT_EQ(row.streams, p.all_streams());
    EXPECT_EQ(row.fans, p.total_fans());
  }
}

}  // namespace
