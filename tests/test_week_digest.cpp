// The results of whole games stay exactly what they were: a seeded ten-year game
// with three rivals on each difficulty ends in the state stored in
// tests/fixtures/ten_year_digests.json (money, fans, reputation, stage, tracks,
// records and charts of every player). Work that only makes the week faster must
// leave it as it is.
//
// A deliberate change of a rule changes these results. Then write the fixture
// again and commit it with the rule:
//   MORVANE_UPDATE_DIGESTS=1 ./morvane_tests --gtest_filter='TenYearDigest*'
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "base/json_io.h"
#include "base/rng.h"
#include "data/player.h"
#include "source_dir.h"
#include "systems/game_state.h"
#include "systems/music/charts.h"
#include "systems/week/sim_driver.h"
#include "test_support.h"

namespace {

using mv::Json;

const std::string DIGESTS = std::string(MORVANE_SOURCE_DIR) + "/tests/fixtures/ten_year_digests.json";

std::string hex_hash(const Json& j) {
  char buf[17];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(mv::fnv1a(j.dump())));
  return buf;
}

template <class T>
Json opt(const std::optional<T>& v) {
  return v ? Json(*v) : Json(nullptr);
}

Json tracks_of(const mv::Player& p) {
  Json out = Json::array();
  for (const auto& t : p.tracks)
    out.push_back({t->title, t->genre, t->quality, t->owner, t->week_created, t->streams, t->weekly_streams,
                   t->released, opt(t->release_week), t->hype, t->earned_total, opt(t->label), t->label_own,
                   opt(t->style), opt(t->key), opt(t->bpm), opt(t->energy), opt(t->went_viral)});
  return out;
}

Json records_of(const mv::Player& p) {
  Json out = Json::array();
  for (const auto& e : p.music_library)
    out.push_back({e.id, e.title, e.artist, e.style, e.genre, e.key, opt(e.bpm), opt(e.energy), opt(e.hype),
                   opt(e.price), opt(e.week_bought), opt(e.quality), e.track_type});
  return out;
}

Json charts_of(const mv::GameState& gs) {
  Json out = Json::array();
  if (!gs.chart_system) return out;
  for (const auto& e : gs.chart_system->entries)
    out.push_back({e.title, e.artist, e.genre, e.hype, e.owner, e.release_year, e.week_released, e.chart_score,
                   e.is_player, e.camelot_key, e.prev_rank, e.hype_delta, e.promo_weeks});
  return out;
}

// What a game ended in: the plain figures as they are (so a difference names itself),
// the long lists as a count and a hash of every value they hold.
Json game_digest(mv::GameState& gs) {
  Json d = Json::object();
  d["week"] = gs.current_week;
  d["phase"] = gs.phase;
  d["winner"] = gs.winner ? Json(gs.winner->name) : Json(nullptr);
  d["bankrupt"] = opt(gs._bankrupt_player);
  Json players = Json::array();
  for (const auto& p : gs.players) {
    Json row = Json::object();
    row["name"] = p->name;
    row["money"] = p->money;
    row["total_earned"] = p->total_earned;
    row["fans"] = {p->fans_local, p->fans_social, p->fans_streaming, p->fans_festival};
    row["fan_segments"] = {p->fans_hardcore(), p->fans_regular(), p->fans_casual()};
    row["reputation"] = p->reputation;
    row["stage"] = p->stage;
    row["gigs_played"] = p->gigs_played;
    row["chart_position"] = gs.chart_system ? opt(gs.chart_system->get_player_position(*p)) : Json(nullptr);
    const Json tracks = tracks_of(*p);
    row["tracks"] = tracks.size();
    row["tracks_hash"] = hex_hash(tracks);
    const Json records = records_of(*p);
    row["records"] = records.size();
    row["records_hash"] = hex_hash(records);
    players.push_back(row);
  }
  d["players"] = players;
  const Json charts = charts_of(gs);
  d["chart_entries"] = charts.size();
  d["charts_hash"] = hex_hash(charts);
  return d;
}

// The seed is one whose simple player lasts the ten years on every difficulty, so that
// each digest pins a whole game and not an early bankruptcy (about half of all seeds
// go bankrupt within the first years on normal: the simple player only takes gigs).
Json play_ten_years(const std::string& difficulty) {
  mv::rng().seed(39);
  mv::SimOptions opt;
  opt.difficulty = difficulty;
  opt.win_condition = "time";
  opt.rivals = 3;
  auto gs = mv::new_sim_game(opt);
  mv::play_sim_weeks(*gs, 520, opt);
  return game_digest(*gs);
}

class TenYearDigest : public mvtest::CoreTest {};

TEST_F(TenYearDigest, EachDifficultyEndsAsStored) {
  Json now = Json::object();
  for (const char* difficulty : {"easy", "normal", "hardcore"}) now[difficulty] = play_ten_years(difficulty);

  if (const char* update = std::getenv("MORVANE_UPDATE_DIGESTS"); update && std::string(update) == "1") {
    for (const char* difficulty : {"easy", "normal", "hardcore"})
      ASSERT_TRUE(now[difficulty]["bankrupt"].is_null()) << difficulty << ": pick a seed that lasts ten years";
    std::ofstream out(DIGESTS, std::ios::binary | std::ios::trunc);
    out << now.dump(2) << "\n";
    ASSERT_TRUE(out.good()) << "could not write " << DIGESTS;
    GTEST_SKIP() << "digests written to " << DIGESTS;
  }

  std::ifstream in(DIGESTS, std::ios::binary);
  ASSERT_TRUE(in) << "missing " << DIGESTS << " (write it with MORVANE_UPDATE_DIGESTS=1)";
  std::stringstream text;
  text << in.rdbuf();
  const Json stored = Json::parse(text.str(), nullptr, false);
  ASSERT_FALSE(stored.is_discarded()) << DIGESTS << " is no JSON";

  for (const char* difficulty : {"easy", "normal", "hardcore"}) {
    SCOPED_TRACE(difficulty);
    ASSERT_TRUE(stored.contains(difficulty));
    const Json& want = stored[difficulty];
    const Json& got = now[difficulty];
    // Field by field, so a failure says which player and which value moved.
    for (const auto& [key, value] : want.items()) {
      if (key != "players") {
        EXPECT_EQ(got.value(key, Json()), value) << key;
      }
    }
    ASSERT_EQ(got["players"].size(), want["players"].size());
    for (size_t i = 0; i < want["players"].size(); ++i)
      for (const auto& [key, value] : want["players"][i].items())
        EXPECT_EQ(got["players"][i].value(key, Json()), value) << want["players"][i]["name"] << " " << key;
  }
}

// The digest is only worth pinning when the same seed gives the same game every time.
TEST_F(TenYearDigest, SameSeedSameGame) {
  mv::rng().seed(5);
  mv::SimOptions opt;
  opt.rivals = 3;
  auto a = mv::new_sim_game(opt);
  mv::play_sim_weeks(*a, 60, opt);
  mv::rng().seed(5);
  auto b = mv::new_sim_game(opt);
  mv::play_sim_weeks(*b, 60, opt);
  EXPECT_EQ(game_digest(*a), game_digest(*b));
}

}  // namespace
