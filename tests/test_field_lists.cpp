// The field lists of the saved records and of the user's table rows: every member
// of a record is stood for by exactly one key (or listed as kept out of the file),
// and every key is read and written alike, so a key that one side forgets shows
// here. Each key is probed with a value unlike its default: it must come back from
// reading and writing, and a written record must read back as itself. Records the
// loader builds through a constructor, with the game at hand (a player, a produced
// track), are probed with the records of a long career instead.
#include <QDir>
#include <algorithm>
#include <cstddef>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "base/member_count.h"
#include "data/booking_offer.h"
#include "data/finance_records.h"
#include "data/gig_records.h"
#include "data/label_records.h"
#include "data/network_records.h"
#include "data/own_event_records.h"
#include "data/player.h"
#include "data/remix_offer.h"
#include "data/residency_records.h"
#include "data/rival_state.h"
#include "data/travel_records.h"
#include "data/user_content.h"
#include "data/world.h"
#include "late_career.h"
#include "source_dir.h"
#include "systems/career/highscores.h"
#include "systems/common/report_records.h"
#include "systems/game_state.h"
#include "systems/gigs/calendar.h"
#include "systems/music/charts.h"
#include "systems/save/record_fields.h"
#include "systems/week/stats.h"
#include "test_support.h"

namespace {

using mv::Json;

using mv::member_count;
namespace sd = mv::save_detail;

// Members a table stands for twice or not at all.
template <class Table>
std::vector<std::string> member_faults(const Table& table, size_t members) {
  std::vector<std::string> faults;
  std::set<size_t> seen;
  for (const auto& f : table.fields())
    for (size_t m : f.members)
      if (!seen.insert(m).second) faults.push_back(std::string("member twice: ") + f.key);
  for (size_t m : table.unlisted_members())
    if (!seen.insert(m).second) faults.push_back("unlisted member twice at " + std::to_string(m));
  if (seen.size() != members)
    faults.push_back("members stood for: " + std::to_string(seen.size()) + " of " + std::to_string(members));
  return faults;
}

// What is wrong with a record's list: members stood for twice or not at all, keys
// that do not come back from a write and a read, a record that reads back as
// something else. Empty when the list is sound. `variants` are further probes for
// keys that exclude each other (a mixtape's error and its averages).
template <class R>
std::vector<std::string> list_faults(const mv::FieldTable<R>& table, size_t members,
                                     const std::vector<Json>& variants = {}) {
  std::vector<std::string> faults = member_faults(table, members);
  R blank{};
  table.read(Json::object(), blank);
  const Json defaults = table.write(blank);
  std::set<std::string> proven;
  std::vector<Json> probes{table.probe()};
  for (const Json& v : variants) {
    Json p = probes.front();
    for (const auto& [k, x] : v.items()) p[k] = x;
    probes.push_back(std::move(p));
  }
  for (const Json& probe : probes) {
    R r{};
    if (!table.read(probe, r)) {
      faults.push_back("the probe does not read: " + probe.dump());
      continue;
    }
    const Json written = table.write(r);
    for (const auto& f : table.fields()) {
      if (!written.contains(f.key)) continue;
      if (!defaults.contains(f.key) || written[f.key] != defaults[f.key]) proven.insert(f.key);
    }
    if (table.keeps_extra() && written.value("~unknown", Json()) != probe["~unknown"])
      faults.push_back("an unknown key is not kept");
    R again{};
    table.read(written, again);
    if (table.write(again) != written) faults.push_back("does not read back as itself: " + written.dump());
  }
  for (const auto& f : table.fields())
    if (!proven.count(f.key)) faults.push_back(std::string("key not read and written alike: ") + f.key);
  return faults;
}

template <class R>
void expect_sound_of(const char* name, size_t members, const std::vector<Json>& variants) {
  const auto faults = list_faults(mv::table_of<R>(), members, variants);
  EXPECT_TRUE(faults.empty()) << name << ":\n" << Json(faults).dump(1);
}

template <class R>
void expect_sound(const char* name, const std::vector<Json>& variants = {}) {
  static_assert(std::is_aggregate_v<R>);
  expect_sound_of<R>(name, member_count<R>(), variants);
}

// Whether `got` holds everything of `want`: the same scalars, lists of the same
// length holding their entries, maps holding each key (and maybe more).
bool holds(const Json& got, const Json& want) {
  if (want.is_object()) {
    if (!got.is_object()) return false;
    for (const auto& [k, v] : want.items())
      if (!got.contains(k) || !holds(got[k], v)) return false;
    return true;
  }
  if (want.is_array()) {
    if (!got.is_array() || got.size() != want.size()) return false;
    for (size_t i = 0; i < want.size(); ++i)
      if (!holds(got[i], want[i])) return false;
    return true;
  }
  return got == want;
}

// A record the loader builds through its constructor, with the game at hand: its
// table, its saved aggregate's member count, the maps of a game's records, and one
// map read back and written again.
template <class R>
struct Built;

template <>
struct Built<mv::Player> {
  static const auto& table() { return sd::player_fields(); }
  static size_t members() {
    static_assert(std::is_aggregate_v<mv::PlayerState>);
    return member_count<mv::PlayerState>();
  }
  static std::vector<Json> written(const mv::GameState& gs) {
    std::vector<Json> out;
    for (const auto& p : gs.players) out.push_back(sd::player_to_save(gs, *p));
    return out;
  }
  static Json again(const Json& j) {
    mv::GameState fresh;
    return sd::player_to_save(fresh, *sd::read_player(j, "players[0]", fresh));
  }
};

template <>
struct Built<mv::Track> {
  static const auto& table() { return sd::track_fields(); }
  static size_t members() {
    static_assert(std::is_aggregate_v<mv::TrackState>);
    return member_count<mv::TrackState>();
  }
  static std::vector<Json> written(const mv::GameState& gs) {
    std::vector<Json> out;
    for (const auto& p : gs.players)
      for (const auto& t : p->tracks) out.push_back(sd::track_to_save(*t));
    return out;
  }
  static Json again(const Json& j) { return sd::track_to_save(*sd::read_track(j, "track")); }
};

// Every key of each written record comes back from a read and a write (the loader
// may add what it repairs, such as a library record's price), and a record read
// once reads back as itself.
template <class R>
void expect_sound_built(const char* name, const mv::GameState& gs) {
  std::vector<std::string> faults = member_faults(Built<R>::table(), Built<R>::members());
  const std::vector<Json> written = Built<R>::written(gs);
  if (written.empty()) faults.push_back("the game holds none");
  for (const Json& w : written) {
    const Json once = Built<R>::again(w);
    for (const auto& f : Built<R>::table().fields())
      if (w.contains(f.key) && !holds(once.value(f.key, Json()), w[f.key]))
        faults.push_back(std::string("key not read and written alike: ") + f.key);
    if (Built<R>::again(once) != once) faults.push_back("does not read back as itself");
  }
  std::sort(faults.begin(), faults.end());
  faults.erase(std::unique(faults.begin(), faults.end()), faults.end());
  EXPECT_TRUE(faults.empty()) << name << ":\n" << Json(faults).dump(1);
}

class FieldListTest : public mvtest::CoreTest {};

TEST_F(FieldListTest, EverySavedRecordReadsAndWritesEachOfItsKeys) {
  expect_sound<mv::ContractClause>("ContractClause");
  expect_sound<mv::LabelContract>("LabelContract");
  expect_sound<mv::LabelDemo>("LabelDemo");
  expect_sound<mv::DemoTape>("DemoTape");
  expect_sound<mv::SignedArtist>("SignedArtist");
  expect_sound<mv::VinylRelease>("VinylRelease");
  expect_sound<mv::MarketingCampaign>("MarketingCampaign");
  expect_sound<mv::OwnLabel>("OwnLabel");
  expect_sound<mv::RouteLeg>("RouteLeg");
  expect_sound<mv::TravelPlan>("TravelPlan");
  expect_sound<mv::SecondHome>("SecondHome");
  expect_sound<mv::TourStop>("TourStop");
  expect_sound<mv::Tour>("Tour");
  expect_sound<mv::SupportAct>("SupportAct");
  expect_sound<mv::PlannedEvent>("PlannedEvent");
  expect_sound<mv::NPC>("NPC");
  expect_sound<mv::NetworkSystem>("NetworkSystem");
  expect_sound<mv::RivalState>("RivalState");
  expect_sound<mv::BookingOffer>("BookingOffer");
  expect_sound<mv::RemixOffer>("RemixOffer");
  expect_sound<mv::RemixRequest>("RemixRequest");
  expect_sound<mv::LoanEntry>("LoanEntry");
  expect_sound<mv::FinanceHistoryEntry>("FinanceHistoryEntry");
  // A year's row is its year and weeks over the money columns of its base record,
  // which the count of its own members takes for one.
  expect_sound_of<mv::FinanceYearEntry>(
      "FinanceYearEntry", member_count<mv::FinanceYearEntry>() - 1 + member_count<mv::FinanceColumns>(), {});
  expect_sound<mv::GigHistoryEntry>("GigHistoryEntry");
  expect_sound<mv::PressMention>("PressMention");
  expect_sound<mv::SocialPost>("SocialPost");
  expect_sound<mv::WeekPlan>("WeekPlan");
  expect_sound<mv::MixtapeResult>("MixtapeResult", {Json{{"error", "Zu wenige Tracks"}}});
  expect_sound<mv::SavedMixtape>("SavedMixtape");
  expect_sound<mv::ResidentClub>("ResidentClub");
  expect_sound<mv::ResidentApplication>("ResidentApplication");
  expect_sound<mv::ResidentContract>("ResidentContract");
  expect_sound<mv::ChartEntry>("ChartEntry");
  expect_sound<mv::NewsEntry>("NewsEntry");
  expect_sound<mv::PlayerStats>("PlayerStats");
  expect_sound<mv::StatSnapshot>("StatSnapshot");
  expect_sound<mv::HighscoreEntry>("HighscoreEntry");
  expect_sound<mv::DecisionOption>("DecisionOption");
  expect_sound<mv::WeeklyDecision>("WeeklyDecision");
  // Not an aggregate (its constructor gives the type's colour): week, type, title,
  // description, colour and data.
  expect_sound_of<mv::CalendarEntry>("CalendarEntry", 6, {});
  // Built by the loader, probed by the records of a long career.
  const auto game = mvtest::late_career_game();
  expect_sound_built<mv::Player>("Player", *game);
  expect_sound_built<mv::Track>("Track", *game);
}

TEST_F(FieldListTest, EveryUserRowReadsAndWritesEachOfItsKeys) {
  expect_sound<mv::EquipmentRow>("EquipmentRow");
  expect_sound<mv::SoftwareRow>("SoftwareRow");
  expect_sound<mv::DistributorRow>("DistributorRow");
  expect_sound<mv::RandomEventRow>("RandomEventRow");
  expect_sound<mv::VenueRow>("VenueRow");
  expect_sound<mv::ClubRow>("ClubRow");
  // A user club is a club row and its city.
  expect_sound_of<mv::CustomClub>("CustomClub", member_count<mv::ClubRow>() + 1, {});
  expect_sound<mv::CustomStyle>("CustomStyle");
}

// A data record holds typed members; only the store of the keys it does not know
// (`extra`) may be free JSON. A member of JSON type anywhere else in the records of
// src/data is a record still to be typed.
TEST_F(FieldListTest, DataRecordsHoldNoFreeJsonButTheirUnknownKeys) {
  const std::regex member(
      R"(^\s+(?:std::optional<Json>|std::vector<Json>|std::map<std::string, Json>|Json)\s+(\w+)\s*(?:=|;|\{))");
  const QDir dir(QString::fromStdString(std::string(MORVANE_SOURCE_DIR) + "/src/data"));
  std::vector<std::string> found;
  int headers = 0;
  for (const QString& name : dir.entryList({"*.h"}, QDir::Files)) {
    if (name == "field_list.h") continue;  // the lists' own machinery, no record
    ++headers;
    std::ifstream in(dir.filePath(name).toStdString());
    std::string line;
    for (int n = 1; std::getline(in, line); ++n) {
      std::smatch m;
      if (std::regex_search(line, m, member) && m[1] != "extra")
        found.push_back(name.toStdString() + ":" + std::to_string(n) + " " + m[1].str());
    }
  }
  EXPECT_GT(headers, 10);
  EXPECT_TRUE(found.empty()) << Json(found).dump(1);
}

// The check above catches a key written but not read, read but not written, a
// member without a key and a member under two keys.
struct Sample {
  std::string a;
  int b = 0;
  double c = 0;
  bool d = false;
};

TEST_F(FieldListTest, TheCheckFindsAKeyMissingOnEitherSide) {
  using mv::Field;
  namespace field = mv::field;
  auto faults_of = [](std::vector<Field<Sample>> fields) {
    return list_faults(mv::FieldTable<Sample>(std::move(fields)), member_count<Sample>());
  };
  auto complete = [] {
    return std::vector<Field<Sample>>{field::text("a", &Sample::a), field::whole("b", &Sample::b, 0, 10),
                                      field::number("c", &Sample::c, 0, 1), field::flag("d", &Sample::d)};
  };
  EXPECT_TRUE(faults_of(complete()).empty()) << Json(faults_of(complete())).dump(1);

  auto write_only = complete();
  write_only[1].read = nullptr;
  auto read_only = complete();
  read_only[2].write = [](const Field<Sample>&, const Sample&, Json&) {};
  auto without_d = complete();
  without_d.pop_back();
  auto twice = complete();
  twice[3] = field::text("e", &Sample::a);
  struct Case {
    const char* what;
    std::vector<Field<Sample>> fields;
    std::string fault;
  };
  const std::vector<Case> cases = {
      {"written, never read", write_only, "key not read and written alike: b"},
      {"read, never written", read_only, "key not read and written alike: c"},
      {"a member without a key", without_d, "members stood for: 3 of 4"},
      {"a member under two keys", twice, "member twice: e"},
  };
  for (const Case& c : cases) {
    const auto faults = faults_of(c.fields);
    EXPECT_NE(std::find(faults.begin(), faults.end(), c.fault), faults.end()) << c.what << ": " << Json(faults).dump();
  }
}

// How the readers hold a user's row to the editor's ranges: numbers and numeric
// texts count, anything else gives the row's default.
TEST_F(FieldListTest, UserRowsTakeNumericTextsAndKeepToTheirRanges) {
  struct Case {
    Json row;
    int64_t capacity;
    double base_fee;
    double risk;
  };
  const std::vector<Case> cases = {
      {Json::object(), 100, 100, 0.05},
      {{{"capacity", "450"}, {"base_fee", 250.5}, {"risk", "0.2"}}, 450, 250.5, 0.2},
      {{{"capacity", 1e308}, {"base_fee", -5}, {"risk", 7}}, mv::user_range::MAX_CAPACITY, 0, 1},
      {{{"capacity", "viel"}, {"base_fee", nullptr}, {"risk", true}}, 100, 100, 0.05},
      {{{"capacity", 99.9}}, 99, 100, 0.05},
  };
  for (const Case& c : cases) {
    const mv::VenueRow v = mv::read_record<mv::VenueRow>(c.row);
    EXPECT_EQ(v.capacity, c.capacity) << c.row.dump();
    EXPECT_DOUBLE_EQ(v.base_fee, c.base_fee) << c.row.dump();
    EXPECT_DOUBLE_EQ(v.risk, c.risk) << c.row.dump();
  }
}

// The editor's forms name each field of a user row it edits.
TEST_F(FieldListTest, TheEditedFieldsOfUserRowsCarryTheirNames) {
  auto labels = [](const auto& table) {
    std::set<std::string> out;
    for (const auto& f : table.fields())
      if (f.label.s) out.insert(f.key);
    return out;
  };
  const std::set<std::string> gear{"id", "name", "desc", "price", "quality"};
  const std::set<std::string> software{"id", "name", "desc", "monthly", "onetime", "prod_quality", "dj_quality"};
  const std::set<std::string> events{"id", "text", "prob", "money", "fans", "reputation"};
  const std::set<std::string> clubs{"id",      "city_id",   "club_name", "capacity",
                                    "min_rep", "min_stage", "base_fee",  "desc"};
  EXPECT_EQ(labels(mv::table_of<mv::EquipmentRow>()), gear);
  EXPECT_EQ(labels(mv::table_of<mv::SoftwareRow>()), software);
  EXPECT_EQ(labels(mv::table_of<mv::RandomEventRow>()), events);
  EXPECT_EQ(labels(mv::table_of<mv::CustomClub>()), clubs);
  const auto* lo = mv::table_of<mv::CustomStyle>().find("bpm_lo");
  ASSERT_NE(lo, nullptr);
  EXPECT_EQ(lo->lo, static_cast<double>(mv::user_range::MIN_BPM));
  EXPECT_EQ(lo->hi, static_cast<double>(mv::user_range::MAX_BPM));
  EXPECT_EQ(lo->def, Json(125));
}

}  // namespace
