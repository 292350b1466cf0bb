// Broken and hostile save files: every one loads to a clear error or to defaults,
// never to a crash, and whatever loads can be saved again and listed.
#include <QDir>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/json_io.h"
#include "base/lang.h"
#include "base/rng.h"
#include "data/player.h"
#include "data/saved_ranges.h"
#include "load_attempt.h"
#include "systems/common/finance.h"
#include "systems/game_state.h"
#include "systems/gigs/calendar.h"
#include "systems/music/charts.h"
#include "systems/save/save_files.h"
#include "test_support.h"

namespace {

using mv::Json;

class SaveMalformed : public mvtest::CoreTest {
 protected:
  // A small game with a little of everything a save holds.
  Json base_doc() {
    mv::GameState gs;
    gs.phase = "playing";
    gs.current_week = 77;
    gs.players.push_back(std::make_unique<mv::Player>("ANNA", "#FA4C29", true));
    gs.players.push_back(std::make_unique<mv::Player>("RIVAL", "#00AAFF", false, "producer"));
    mv::Player& p = *gs.players[0];
    for (int i = 0; i < 3; ++i) {
      mv::LibraryEntry e;
      e.title = "R" + std::to_string(i);
      e.style = "House";
      e.key = "8A";
      e.bpm = 124;
      p.music_library.push_back(e);
    }
    p.tracks.push_back(std::make_unique<mv::Track>("T", "Techno", 0.6, "ANNA", 3));
    p.booking_offers.push_back(Json{{"id", "x_w78_1000"}, {"venue_id", "x"}, {"week", 78}}.get<mv::BookingOffer>());
    p.loans = {Json{{"id", "klein"}, {"remaining", 100.0}}.get<mv::LoanEntry>()};
    p.network = mv::NetworkSystem{};
    mv::NPC mia;
    mia.name = "Mia";
    mia.role = "agent";
    mia.city = "Berlin";
    mia.genre = "Techno";
    p.network->npcs.push_back(mia);
    p.city_rep = mv::CityReputation{};
    p.city_rep->add("berlin", 12);
    p.resident_applications =
        Json::array({{{"club_id", "c"}, {"mixtape", {{"name", "m"}}}}}).get<std::vector<mv::ResidentApplication>>();
    p.locked_week_plan = mv::DEFAULT_WEEK_PLAN();
    mv::log_transaction(p, -7.99, mv::TxCategory::Software,
                        mv::tx_key("tx_software_bought", {{"name", "S"}, {"id", "x"}}));
    gs.add_news("Hallo", &p, "good", "k", Json{{"a", 1}});
    gs.chart_system = std::make_unique<mv::ChartSystem>();
    gs.chart_system->entries.push_back(mv::ChartEntry{});
    gs.stat_history.push_back(mv::StatSnapshot{});
    mv::GameCalendar cal(1);
    cal.add_gig(5, "Club", 300, "ANNA");
    return mv::build_save_document(gs, &cal, "base");
  }

  std::string put(const std::string& text) {
    mv::ensure_save_dir();
    const std::string path = mv::SAVE_DIR() + "/case.json";
    write_text(path, text);
    return path;
  }

  // Loads a file: a SaveError with a message, or a game that saves (unless told
  // not to) and lists again.
  void expect_handled(const std::string& text, const std::string& what, bool save_again = true) {
    SCOPED_TRACE(what);
    const std::string path = put(text);
    try {
      mv::LoadedGame g = mv::load_game(path);
      ASSERT_TRUE(g.state && g.calendar);
      EXPECT_FALSE(g.state->players.empty());
      for (const auto& p : g.state->players) {
        EXPECT_TRUE(std::isfinite(p->money));
        EXPECT_GE(p->reputation, 0.0);
        EXPECT_LE(p->reputation, 100.0);
        EXPECT_GE(p->total_fans(), 0);
      }
      EXPECT_GE(g.state->current_week, 1);
      if (save_again) mv::save_game(*g.state, g.calendar.get(), "again");
    } catch (const mv::SaveError& e) {
      EXPECT_GT(std::string(e.what()).size(), 5u);
    }
    EXPECT_NO_THROW(mv::list_saves());
  }

  // Calls `f` with every value's location in the document (objects and arrays too).
  static void each_path(Json& j, const std::function<void(Json&)>& f) {
    f(j);
    if (j.is_structured())
      for (auto& v : j) each_path(v, f);
  }
};

TEST_F(SaveMalformed, BrokenFilesGiveAnErrorNeverACrash) {
  const std::string good = mv::dump_json(base_doc());
  struct Case {
    std::string what, text;
  };
  std::vector<Case> cases = {
      {"empty", ""},
      {"blank", "   \n"},
      {"array", "[1, 2, 3]"},
      {"number", "42"},
      {"text", "\"save\""},
      {"null", "null"},
      {"empty object", "{}"},
      {"binary junk", std::string("\x00\xff\xfe{\x01", 5)},
      {"invalid UTF-8 inside",
       "{\"current_week\": 3, \"players\": [{\"name\": \"\xc3\x28\", \"color\": \"#fff\", "
       "\"is_human\": true}]}"},
      {"trailing garbage", good + " xyz"},
  };
  for (size_t cut : {size_t{1}, size_t{17}, good.size() / 3, good.size() / 2, good.size() - 2})
    cases.push_back({"truncated at " + std::to_string(cut), good.substr(0, cut)});
  for (const auto& c : cases) expect_handled(c.text, c.what);
}

// The loader reads a file exactly as the JSON parser reads it: the same game from
// the same values (a key given twice keeps its last value, in its first place), and
// for a broken file the parser's own message.
TEST_F(SaveMalformed, FilesAreReadAsTheJsonParserReadsThem) {
  const std::string good = mv::dump_json(base_doc());
  auto with = [&](const std::string& from, const std::string& to) {
    std::string text = good;
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
  };
  struct Case {
    std::string what, text;
  };
  const std::vector<Case> cases = {
      {"as written", good},
      {"a key twice",
       with("\"current_week\": 77", "\"current_week\": 5, \"win_condition\": \"sandbox\", \"current_week\": 9")},
      {"a key twice in a player", with("\"money\":", "\"money\": 1, \"money\":")},
      {"numbers of every form",
       with("\"career_path\": null",
            "\"career_path\": [0, -0, 18446744073709551615, 18446744073709551616, -9223372036854775808, "
            "1e400, -1.5E-3, 0.1, [], {}, [[{\"a\": [true, false, null]}]], \"\\u00e4\\ud83c\\udfb5\\n\"]")},
      {"a cut file", good.substr(0, good.size() / 2)},
      {"trailing text", good + " ]"},
      {"a bad escape", with("\"save_name\": \"base\"", "\"save_name\": \"\\x\"")},
      {"a lone surrogate", with("\"save_name\": \"base\"", "\"save_name\": \"\\ud83c\"")},
      {"a byte order mark", "\xEF\xBB\xBF" + good},
      {"a NUL byte after the document", good + std::string("\0 junk", 6)},
      {"a float below the doubles", with("\"current_week\": 77", "\"current_week\": 77, \"difficulty\": 1e-400")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = put(c.text);
    Json parsed;
    std::string parse_error;
    try {
      parsed = Json::parse(c.text);
    } catch (const std::exception& e) {
      parse_error = e.what();
    }
    // Records without a price or a tempo draw one: both loads draw alike.
    mv::rng().seed(5);
    std::string error;
    std::optional<mv::LoadedGame> loaded = mvtest::load_attempt(path, &error);
    if (!parse_error.empty()) {
      EXPECT_FALSE(loaded);
      EXPECT_EQ(error, mv::t("save_err_parse", {{"path", path}, {"error", parse_error}}));
      continue;
    }
    ASSERT_TRUE(loaded) << error;
    mv::rng().seed(5);
    mv::LoadedGame expected = mv::load_game_document(parsed);
    Json a = mv::build_save_document(*loaded->state, loaded->calendar.get(), "x");
    Json b = mv::build_save_document(*expected.state, expected.calendar.get(), "x");
    a.erase("save_date");
    b.erase("save_date");
    EXPECT_TRUE(a == b) << Json::diff(a, b).dump().substr(0, 2000);
  }
}

TEST_F(SaveMalformed, WrongTypesAnywhereTakeDefaultsOrNameTheValue) {
  const Json base = base_doc();
  const std::vector<Json> wrong = {Json(), Json(true), Json("x"), Json(-1.5), Json::array(), Json::object()};
  // Each value of the document in turn replaced by each wrong type.
  size_t count = 0;
  Json probe = base;
  std::vector<Json*> places;
  each_path(probe, [&](Json& v) { places.push_back(&v); });
  for (size_t i = 0; i < places.size(); ++i) {
    for (const Json& w : wrong) {
      Json doc = base;
      size_t k = 0;
      each_path(doc, [&](Json& v) {
        if (k++ == i) v = w;
      });
      SCOPED_TRACE(std::to_string(i) + " -> " + w.dump());
      try {
        mv::LoadedGame g = mv::load_game_document(doc);
        mv::build_save_document(*g.state, g.calendar.get(), "x").dump();
      } catch (const mv::SaveError&) {
      }
      ++count;
    }
  }
  EXPECT_GT(count, 1000u);

  // Every value of one kind replaced at once.
  for (const Json& w : wrong) {
    Json doc = base;
    each_path(doc, [&](Json& v) {
      if (!v.is_structured()) v = w;
    });
    doc["current_week"] = 5;
    doc["players"][0]["name"] = "A";
    doc["players"][0]["color"] = "#fff";
    doc["players"][0]["is_human"] = true;
    doc["players"][1] = doc["players"][0];
    doc["players"][1]["name"] = "B";
    doc["players"][0]["tracks"] = Json::array();
    doc["players"][1]["tracks"] = Json::array();
    doc["calendar_entries"] = Json::array();
    SCOPED_TRACE("all " + w.dump());
    mv::LoadedGame g = mv::load_game_document(doc);
    if (!w.is_number()) {
      EXPECT_DOUBLE_EQ(g.state->players[0]->money, mv::Player("X", "#fff").money);
    }
  }
}

TEST_F(SaveMalformed, HugeNumbersAndNullNumbersStayInRange) {
  const Json base = base_doc();
  const std::vector<Json> numbers = {Json(1e308),     Json(-1e308),       Json(18446744073709551615ull),
                                     Json(INT64_MIN), Json(2147483648LL), Json()};
  for (const Json& n : numbers) {
    Json doc = base;
    each_path(doc, [&](Json& v) {
      if (v.is_number()) v = n;
    });
    if (n.is_null()) doc["current_week"] = 3;  // NaN and infinities are written as null
    const std::string text = doc.dump();
    expect_handled(text, "numbers " + n.dump());
  }
  // A week beyond any game is capped at the last week a game reaches, not wrapped.
  Json doc = base;
  doc["current_week"] = 18446744073709551615ull;
  mv::LoadedGame g = mv::load_game_document(doc);
  EXPECT_EQ(g.state->current_week, mv::LAST_WEEK);
}

TEST_F(SaveMalformed, DeepNestingAndHugeTextsLoadOrFailCleanly) {
  const std::string deep = std::string(200000, '[') + std::string(200000, ']');
  expect_handled(deep, "a deep document");
  // Deep values in every free-form place and in places that want plain values:
  // refused when deeper than any save, loaded (and cut to size) otherwise.
  for (int depth : {200000, 250, 40}) {
    Json marked = base_doc();
    for (const char* key : {"career_path", "label_contract", "active_remix", "booking_sets", "current_set"})
      marked["players"][0][key] = "@@DEEP@@";
    marked["players"][0]["booking_offers"][0]["app_ref"] = "@@DEEP@@";
    marked["players"][0]["network"]["npcs"][0]["backstory"] = "@@DEEP@@";
    marked["players"][0]["music_library"][0]["title"] = "@@DEEP@@";
    marked["news_feed"][0]["text_params"]["a"] = "@@DEEP@@";
    marked["calendar_entries"][0]["data"]["x"] = "@@DEEP@@";
    marked["chart_entries"][0]["title"] = "@@DEEP@@";
    marked["stat_history"][0]["players"]["ANNA"] = "@@DEEP@@";
    const std::string value =
        std::string(static_cast<size_t>(depth), '[') + std::string(static_cast<size_t>(depth), ']');
    const std::string mark = "\"@@DEEP@@\"";
    std::string text = mv::dump_json(marked);
    for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + value.size()))
      text.replace(at, mark.size(), value);
    expect_handled(text, "deep values, depth " + std::to_string(depth));
  }

  // The shape test refuses a file one level deeper, or one map entry wider, than any
  // save may be (256 levels, 1000 entries), before parsing it; at the limit the file
  // is parsed (and then refused as no save, being no object).
  {
    auto members = [](int n) {
      std::string text = "{";
      for (int i = 0; i < n; ++i) text += (i ? ",\"k" : "\"k") + std::to_string(i) + "\": 1";
      return text + "}";
    };
    struct Limit {
      std::string what, text;
      bool refused;
    };
    const std::vector<Limit> limits = {
        {"256 levels", std::string(256, '[') + std::string(256, ']'), false},
        {"257 levels", std::string(257, '[') + std::string(257, ']'), true},
        {"1000 entries", "[" + members(1000) + "]", false},
        {"1001 entries", "[" + members(1001) + "]", true},
    };
    for (const Limit& l : limits) {
      const std::string path = put(l.text);
      std::string error;
      EXPECT_FALSE(mvtest::load_attempt(path, &error)) << l.what;
      EXPECT_EQ(error == mv::t("save_err_shape", {{"path", path}}), l.refused) << l.what << ": " << error;
    }
  }

  // A map far wider than any a save holds is refused; long lists are not.
  {
    Json doc = base_doc();
    Json wide = Json::object();
    for (int i = 0; i < 3000; ++i) wide["k" + std::to_string(i)] = i;
    doc["players"][0]["career_path"] = wide;
    const std::string path = put(doc.dump());
    std::string error;
    EXPECT_FALSE(mvtest::load_attempt(path, &error));
    EXPECT_NE(error.find("case.json"), std::string::npos) << error;
    doc["players"][0]["career_path"] = Json::array();
    for (int i = 0; i < 100000; ++i) doc["players"][0]["career_path"].push_back(i);
    EXPECT_TRUE(mvtest::load_attempt(put(doc.dump())));
  }

  // A text far longer than any the game writes (no reader caps a text by size, so
  // a few MB take the same way as any larger one): loaded, kept and saved again.
  Json doc = base_doc();
  const size_t huge = size_t{4} << 20;
  doc["players"][0]["music_library"][0]["title"] = std::string(huge, 'x');
  const std::string path = put(doc.dump());
  mv::LoadedGame g = mv::load_game(path);
  ASSERT_FALSE(g.state->players[0]->music_library.empty());
  EXPECT_EQ(g.state->players[0]->music_library[0].title.size(), huge);
  const Json again = mv::read_json_file(mv::save_game(*g.state, g.calendar.get(), "huge"));
  EXPECT_EQ(again["players"][0]["music_library"][0]["title"].get<std::string>().size(), huge);
  const auto saves = mv::list_saves();
  EXPECT_FALSE(saves.empty());
}

}  // namespace
