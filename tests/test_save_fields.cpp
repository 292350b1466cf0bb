// The saved player and track: the writer puts down exactly the listed keys in the
// listed order. (That every member of their saved state is listed once is checked
// with the other records' lists, in test_field_lists.cpp.)
#include <algorithm>
#include <cstddef>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "data/player.h"
#include "systems/common/finance.h"
#include "systems/game_state.h"
#include "systems/save/record_fields.h"
#include "test_support.h"

namespace {

using mv::Json;
namespace sd = mv::save_detail;

class SaveFieldsTest : public mvtest::CoreTest {};

// The keys a record map holds, in order.
std::vector<std::string> keys_of(const Json& j) {
  std::vector<std::string> out;
  for (const auto& [k, v] : j.items()) out.push_back(k);
  return out;
}

template <class Table>
std::vector<std::string> listed_keys(const Table& table) {
  std::vector<std::string> out;
  for (const auto& f : table.fields()) out.push_back(f.key);
  return out;
}

TEST_F(SaveFieldsTest, TheWriterPutsDownTheListedKeysInOrder) {
  mv::GameState gs;
  auto p = std::make_unique<mv::Player>("ANNA", "#FA4C29");
  auto t = std::make_unique<mv::Track>("Song", "Techno", 0.5, "ANNA", 1);
  t->label = "L";
  t->style = "techno";
  t->key = "8A";
  t->bpm = 128;
  t->energy = 0.7;
  t->went_viral = false;
  p->tracks.push_back(std::move(t));
  p->rival_state = mv::RivalState{};  // written only for a player that has one
  // The week's money log, written only while it holds entries.
  mv::log_transaction(*p, -5, mv::TxCategory::Music, "Record");
  const Json pj = sd::player_to_save(gs, *p);
  const auto keys = listed_keys(sd::player_fields());
  EXPECT_EQ(keys_of(pj), keys);
  EXPECT_EQ(std::set<std::string>(keys.begin(), keys.end()).size(), keys.size());
  EXPECT_EQ(keys_of(pj["tracks"][0]), listed_keys(sd::track_fields()));
}

}  // namespace

// The reader looks keys up from where the last one was found in the same map: in
// any order, in maps one after another and in a map of fewer members, it finds
// exactly what the library finds.
TEST_F(SaveFieldsTest, KeysAreFoundInAnyOrder) {
  const std::vector<const char*> keys = {"cc", "a", "zz", "d", "bb", "cc", "", "a", "d", "bb", "bb"};
  auto expect_found = [&](const Json& map) {
    for (const char* k : keys) {
      auto it = map.find(k);
      EXPECT_EQ(sd::find_key(map, k), it == map.end() ? nullptr : &*it) << map.dump() << " " << k;
    }
  };
  const Json first = Json::parse(R"({"a": 1, "bb": 2, "cc": 3, "d": 4})");
  const Json second = Json::parse(R"({"d": 1, "cc": 2, "": 3, "bb": 4, "a": 5})");
  expect_found(first);
  expect_found(second);
  expect_found(first);
  for (int i = 0; i < 3; ++i) {
    Json shrinking = first;
    EXPECT_NE(sd::find_key(shrinking, "d"), nullptr);
    shrinking.erase("d");
    shrinking.erase("cc");
    expect_found(shrinking);
  }
  EXPECT_EQ(sd::find_key(Json::array({1}), "a"), nullptr);
  EXPECT_EQ(sd::find_key(Json::object(), "a"), nullptr);
}
