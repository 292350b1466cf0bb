// Saves with numbers no game writes: the career fixture with some of its numbers
// replaced by hostile values (beyond the int range, weeks far in the past or the
// future, negative counts, fractions) loads, shows every page, plays three weeks,
// shows every page again, saves, and that save reads back as itself. The weeks'
// arithmetic and the pages' views meet only what a game can reach, so nothing
// overflows (the sanitizer build, `make test-sanitize`, stops at any wrap).
#include <cmath>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "../fuzz/page_views.h"
#include "base/json_io.h"
#include "base/rng.h"
#include "data/player.h"
#include "data/saved_ranges.h"
#include "source_dir.h"
#include "systems/game_state.h"
#include "systems/save/save_files.h"
#include "systems/save/save_internal.h"
#include "systems/week/balance.h"
#include "systems/week/sim_driver.h"
#include "test_support.h"

namespace {

using mv::Json;

const std::string FIXTURE = std::string(MORVANE_SOURCE_DIR) + "/tests/fixtures/save_career_systems.json";

const Json& fixture() {
  static const Json doc = mv::read_json_file(FIXTURE);
  return doc;
}

// Values no game writes, where numbers stand.
const std::vector<Json>& hostile_values() {
  static const std::vector<Json> values = {
      Json(-2147483649LL),
      Json(2147483648LL),
      Json(2147483647),
      Json(-2147483648LL),
      Json(1000000000000000000LL),
      Json(-1000000000000000000LL),
      Json(4.5e17),
      Json(18446744073709551615ULL),
      Json(1e308),
      Json(-1e308),
      Json(-1),
      Json(0),
      Json(0.5),
      Json(-0.5),
      Json(99999999),
      Json(1000001),
      Json(-1000001),
  };
  return values;
}

// Every number of a document (flags aside) with its place, in document order.
void numbers_of(Json& v, const std::string& where, std::vector<std::pair<std::string, Json*>>& out) {
  if (v.is_object()) {
    for (auto it = v.begin(); it != v.end(); ++it) numbers_of(it.value(), where + "/" + it.key(), out);
  } else if (v.is_array()) {
    for (size_t i = 0; i < v.size(); ++i) numbers_of(v[i], where + "/" + std::to_string(i), out);
  } else if (v.is_number()) {
    out.emplace_back(where, &v);
  }
}

// The fixture with one to three of its numbers replaced, drawn by `gen` (a generator
// of the test's own, so the game's draws stay the game's); `what` names the changes.
Json mutated(std::mt19937& gen, std::string& what) {
  Json doc = fixture();
  std::vector<std::pair<std::string, Json*>> numbers;
  numbers_of(doc, "", numbers);
  const uint32_t n = 1 + gen() % 3;
  for (uint32_t i = 0; i < n; ++i) {
    auto& [where, number] = numbers[gen() % numbers.size()];
    const Json& value = hostile_values()[gen() % hostile_values().size()];
    what += where + " = " + value.dump() + "; ";
    *number = value;
  }
  return doc;
}

Json saved(const mv::LoadedGame& g) {
  Json doc = mv::build_save_document(*g.state, g.calendar.get(), "mutation");
  doc.erase("save_date");
  return doc;
}

// Loads a document, plays three weeks and saves; the save must read back as itself.
void load_play_save_reload(const Json& doc, uint32_t seed, const std::string& what) {
  SCOPED_TRACE(what);
  mv::rng().seed(seed);
  mv::BALANCE() = mv::BalanceValues{};
  mv::LoadedGame g;
  try {
    g = mv::load_game_document(doc);
  } catch (const mv::SaveError&) {
    return;  // a file the loader refuses, with its message
  }
  fuzz::show_every_page(*g.state);
  mv::play_sim_weeks(*g.state, 3, mv::SimOptions{});
  fuzz::show_every_page(*g.state);
  const Json first = saved(g);
  const mv::LoadedGame again = mv::load_game_document(first);
  const Json second = saved(again);
  EXPECT_TRUE(first == second) << Json::diff(first, second).dump().substr(0, 1500);
}

void run_mutations(uint32_t seed, int count) {
  std::mt19937 gen(seed);
  for (int i = 0; i < count; ++i) {
    std::string what = "seed " + std::to_string(seed) + " #" + std::to_string(i) + ": ";
    const Json doc = mutated(gen, what);
    load_play_save_reload(doc, seed * 1000 + static_cast<uint32_t>(i), what);
    if (::testing::Test::HasFailure()) return;
  }
}

class SaveMutations : public mvtest::CoreTest {};
// The long run, behind the `slow` label.
class SaveMutationSoak : public mvtest::CoreTest {};

// Saved weeks and counts beyond any game are read within what a game reaches, so the
// weeks that follow neither wrap an int (a booking offer's week less the current one,
// the weeks since a residency's invitation) nor move money as no game does; the week
// counter reads as the last week a game reaches and stays there.
TEST_F(SaveMutations, HostileWeeksAndCountsAreReadWithinWhatAGameReaches) {
  struct Case {
    const char* pointer;
    Json value;
    std::function<int64_t(const mv::GameState&)> read;
    int64_t expected;
  };
  const auto human = [](const mv::GameState& gs) -> const mv::Player& { return *gs.players.at(0); };
  const std::vector<Case> cases = {
      {"/current_week", Json(1000000000000000000LL), [](const mv::GameState& gs) { return int64_t{gs.current_week}; },
       mv::LAST_WEEK},
      {"/current_week", Json(2147483648LL), [](const mv::GameState& gs) { return int64_t{gs.current_week}; },
       mv::LAST_WEEK},
      {"/players/0/booking_offers/0/week", Json(-2147483649LL),
       [&](const mv::GameState& gs) { return int64_t{human(gs).booking_offers.at(0).week}; }, -mv::WEEK_BOUND},
      {"/players/0/booking_offers/0/ttl", Json(1e18),
       [&](const mv::GameState& gs) { return int64_t{human(gs).booking_offers.at(0).ttl}; }, mv::WEEKS_BOUND},
      {"/players/0/resident_applications/3/invite_week", Json(-2147483649LL),
       [&](const mv::GameState& gs) { return int64_t{*human(gs).resident_applications.at(3).invite_week}; },
       -mv::WEEK_BOUND},
      {"/players/0/weeks_played", Json(1e18), [&](const mv::GameState& gs) { return int64_t{human(gs).weeks_played}; },
       mv::WEEKS_BOUND},
      {"/players/0/gigs_played", Json(18446744073709551615ULL),
       [&](const mv::GameState& gs) { return int64_t{human(gs).gigs_played}; }, mv::COUNT_BOUND},
      {"/players/0/tracks/1/release_week", Json(4.5e17),
       [&](const mv::GameState& gs) { return int64_t{*human(gs).tracks.at(1)->release_week}; }, mv::WEEK_BOUND},
      {"/players/0/gig_history/0/week", Json(-1e18),
       [&](const mv::GameState& gs) { return int64_t{human(gs).gig_history.at(0).week}; }, -mv::WEEK_BOUND},
  };
  const double money = fixture()["players"][0]["money"].get<double>();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.pointer) + " = " + c.value.dump());
    Json doc = fixture();
    doc[Json::json_pointer(c.pointer)] = c.value;
    mv::rng().seed(3);
    mv::LoadedGame g = mv::load_game_document(doc);
    EXPECT_EQ(c.read(*g.state), c.expected);
    mv::play_sim_weeks(*g.state, 3, mv::SimOptions{});
    // Three weeks of this career move a few thousand euros, never millions.
    EXPECT_LT(std::abs(human(*g.state).money - money), 100000.0);
    const Json first = saved(g);
    EXPECT_TRUE(first == saved(mv::load_game_document(first)));
  }
}

// Saved fans, lasting bonuses and weekly sums beyond any game are read within what a
// game reaches (a player's fan channels and segments, the bonuses of skills and
// endgame goals, the rent and the merch income; a rival's as the human's), so no page
// adds fans past the int64 range, no rival's gig fee is multiplied past it and no
// week moves money past what a save holds; a game played on from there saves what
// reads back as itself.
TEST_F(SaveMutations, HostileFansAndBonusesAreReadWithinWhatAGameReaches) {
  struct Case {
    const char* pointer;
    Json value;
    std::function<double(const mv::Player&)> read;
    double expected;
  };
  namespace sd = mv::save_detail;
  constexpr auto FANS = static_cast<double>(mv::FANS_BOUND);
  const auto fans = [](int64_t mv::Player::*m) { return [m](const mv::Player& p) { return double(p.*m); }; };
  const auto bonus = [](std::optional<double> mv::Player::*m) {
    return [m](const mv::Player& p) { return (p.*m).value_or(-1.0); };
  };
  const std::vector<Case> cases = {
      {"/players/0/fans_social", Json(INT64_MAX), fans(&mv::Player::fans_social), FANS},
      {"/players/0/fans_local", Json(18446744073709551615ULL), fans(&mv::Player::fans_local), FANS},
      {"/players/2/fans_streaming", Json(1e300), fans(&mv::Player::fans_streaming), FANS},
      {"/players/1/fans_festival", Json(4.5e17), fans(&mv::Player::fans_festival), FANS},
      {"/players/0/fans_hardcore", Json(INT64_MAX), [](const mv::Player& p) { return double(p.fans_hardcore()); },
       FANS},
      {"/players/0/fans_regular", Json(1e19), [](const mv::Player& p) { return double(p.fans_regular()); }, FANS},
      {"/players/0/fans_casual", Json(INT64_MAX), [](const mv::Player& p) { return double(p.fans_casual()); }, FANS},
      {"/players/1/endgame_gig_fee_bonus", Json(4.5e15), bonus(&mv::Player::endgame_gig_fee_bonus),
       sd::MAX_GIG_FEE_BONUS},
      {"/players/0/endgame_gig_fee_bonus", Json(-1e300), bonus(&mv::Player::endgame_gig_fee_bonus), 0.0},
      {"/players/0/endgame_track_quality", Json(1e18), bonus(&mv::Player::endgame_track_quality),
       sd::MAX_TRACK_QUALITY_BONUS},
      {"/players/2/weekly_income_bonus", Json(1e300), bonus(&mv::Player::weekly_income_bonus),
       sd::MAX_WEEKLY_INCOME_BONUS},
      {"/players/0/monthly_costs", Json(1e308), [](const mv::Player& p) { return p.monthly_costs; },
       sd::MAX_MONTHLY_COSTS},
      {"/players/3/monthly_costs", Json(-1e308), [](const mv::Player& p) { return p.monthly_costs; }, 0.0},
      {"/players/1/merch_income_weekly", Json(1e308), [](const mv::Player& p) { return p.merch_income_weekly; },
       sd::MAX_MERCH_INCOME},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.pointer) + " = " + c.value.dump());
    Json doc = fixture();
    doc[Json::json_pointer(c.pointer)] = c.value;
    const size_t player = std::stoul(std::string(c.pointer).substr(9));
    mv::rng().seed(3);
    mv::LoadedGame g = mv::load_game_document(doc);
    EXPECT_EQ(c.read(*g.state->players.at(player)), c.expected);
    fuzz::show_every_page(*g.state);
    mv::play_sim_weeks(*g.state, 3, mv::SimOptions{});
    fuzz::show_every_page(*g.state);
    const Json first = saved(g);
    EXPECT_TRUE(first == saved(mv::load_game_document(first)));
  }
}

TEST_F(SaveMutations, MutatedCareerSavesPlayAndReadBackAsSaved) {
  for (uint32_t seed : {1u, 2u}) run_mutations(seed, 100);
}

TEST_F(SaveMutationSoak, MutatedCareerSavesPlayAndReadBackAsSaved) {
  for (uint32_t seed = 1; seed <= 5; ++seed) run_mutations(seed, 300);
}

}  // namespace
