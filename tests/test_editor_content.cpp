// The editor's gear, software, clubs and random-events rules, without a window.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <algorithm>
#include <cmath>

#include "base/json_io.h"
#include "base/lang.h"
#include "base/paths.h"
#include "data/user_content.h"
#include "data/world.h"
#include "systems/economy/shop_actions.h"
#include "systems/editor/editor_content.h"
#include "test_support.h"

using namespace mv;

namespace {

class EditorContentTest : public mvtest::CoreTest {
 protected:
  // A file that cannot be read gives a null Json here, so a check on its rows fails instead of
  // passing on leftovers.
  static Json file(const std::string& name) { return read_json_file(userdata_path(name), Json()); }
  // Returns a reference into the list handed in, so the caller must keep that list alive while
  // using the column.
  static const EditorColumn& col(const std::vector<EditorColumn>& cols, const std::string& key) {
    for (const auto& c : cols)
      if (c.key == key) return c;
    throw std::runtime_error("no column " + key);
  }
};

}  // namespace

TEST_F(EditorContentTest, NewRowsCarryTheirDefaultsAndAFreeNumber) {
  const Json gear = new_gear_row(Json::array(), "dj");
  EXPECT_EQ(gear, Json::parse(R"({"id":"custom_dj_1","name":"Neues Gerät 1","cat":"dj","price":500,
                                 "quality":0.5,"desc":"Beschreibung"})"));
  // The one row present has no id, yet the new number is 2: counting starts one above the number
  // of rows, not above the highest id.
  const Json sw = new_software_row(Json::array({Json::object()}));
  EXPECT_EQ(sw["id"], "custom_sw_2");
  EXPECT_EQ(sw["onetime"], 99);
  EXPECT_DOUBLE_EQ(sw["prod_quality"].get<double>(), 0.1);
  // The crash risk is written although no column shows it.
  ASSERT_TRUE(sw.contains("crash_risk"));
  EXPECT_EQ(sw["crash_risk"].get<double>(), 0.0);
  const Json ev = new_event_row(Json::array());
  EXPECT_EQ(ev, Json::parse(R"({"id":"custom_event_1","text":"Neues Ereignis 1","type":"neutral","prob":0.03,
                               "money":0,"fans":0,"reputation":0})"));

  // After deleting the first of custom_prod_1 and custom_prod_2 a new row does not
  // take custom_prod_2 a second time.
  Json rows = Json::array({new_gear_row(Json::array(), "prod")});
  // Each new row must be given the rows so far, as that is the only way it can see which ids are
  // taken.
  rows.push_back(new_gear_row(rows, "prod"));
  EXPECT_EQ(rows[1]["id"], "custom_prod_2");
  // One row is left, so counting would start at 2. That id is in use, and the search moves on to
  // 3.
  rows.erase(rows.begin());
  EXPECT_EQ(new_gear_row(rows, "prod")["id"], "custom_prod_3");
}

TEST_F(EditorContentTest, ClubRowFromTheAddForm) {
  struct Case {
    std::string id, name;
    int fee;
    std::vector<std::string> styles;
    std::string want_id, want_name;
    int64_t want_max_fee;
    Json want_styles;
  };
  // Ids are trimmed and lowered, and each inner space becomes one underscore, so two spaces give
  // "a__b". The top fee is one and a half times the fee, cut to a whole number: 333 gives 499.5
  // and so 499. A blank name and an empty style list fall back to defaults.
  const Case cases[] = {
      {"  Night Owl ", "Nachteule", 350, {"House"}, "night_owl", "Nachteule", 525, Json::array({"House"})},
      {"tresor", "   ", 333, {}, "tresor", "My Club", 499, Json::array({"Techno"})},
      {"A  B", " Kit ", 0, {"Goa", "Trance"}, "a__b", "Kit", 0, Json::array({"Goa", "Trance"})},
  };
  for (const auto& c : cases) {
    ClubForm f;
    f.city_id = "hamburg";
    f.id = c.id;
    f.name = c.name;
    f.fee = c.fee;
    f.styles = c.styles;
    const Json row = club_row_from_form(f);
    SCOPED_TRACE(c.id);
    EXPECT_EQ(row["id"], c.want_id);
    // The name is stored under four keys and the fee under two. They have to agree, whichever one
    // a reader picks.
    for (const char* key : {"name", "name_de", "name_en", "club_name"}) EXPECT_EQ(row[key], c.want_name) << key;
    EXPECT_EQ(row["base_fee"], c.fee);
    EXPECT_EQ(row["fee_base"], c.fee);
    EXPECT_EQ(row["max_fee"], c.want_max_fee);
    EXPECT_EQ(row["styles"], c.want_styles);
    EXPECT_EQ(row["min_stage"], 0);
    EXPECT_EQ(row["bpm_range"], Json::array({125, 145}));
    EXPECT_EQ(row["_custom"], true);
    // Keys must keep the order they were written in; a sorted object would begin with "_custom".
    EXPECT_EQ(row.begin().key(), "city_id");
  }
}

TEST_F(EditorContentTest, SameClubIdReplacesTheRowInAnyCity) {
  Json rows = Json::array();
  ClubForm f;
  f.city_id = "berlin";
  f.id = "  Night Owl ";
  EXPECT_EQ(put_club_row(rows, club_row_from_form(f)), 0u);
  f.id = "other";
  put_club_row(rows, club_row_from_form(f));
  f.city_id = "hamburg";
  f.id = "night owl";
  f.capacity = 900;
  // Matches by the cleaned id alone, so "night owl" meets "night_owl" although the city differs.
  // The row is replaced in its place, 0, and the club moves to the new city.
  EXPECT_EQ(put_club_row(rows, club_row_from_form(f)), 0u);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0]["city_id"], "hamburg");
  EXPECT_EQ(rows[0]["capacity"], 900);
}

TEST_F(EditorContentTest, FeeChangedInTheDialogMovesTheTopFeeAlong) {
  ClubForm f;
  f.city_id = "berlin";
  f.id = "x";
  f.fee = 300;
  // Starts with a top fee of 450, from 300, so a value left behind would be noticed below.
  Json row = club_row_from_form(f);
  // What the dialog writes: the names of its "lang" field and a raised fee.
  row["club_name"] = "Eule";
  row["club_name_de"] = "Eule";
  row["club_name_en"] = "Owl";
  row["base_fee"] = 1000.0;
  // Brings the copies in line with the edited fields: the shown and German names, the English one,
  // the second fee key and the top fee, now 1000 * 1.5 = 1500.
  finish_club_edit(row);
  EXPECT_EQ(row["name"], "Eule");
  EXPECT_EQ(row["name_de"], "Eule");
  EXPECT_EQ(row["name_en"], "Owl");
  EXPECT_EQ(row["fee_base"], 1000.0);
  EXPECT_EQ(row["max_fee"], 1500);
}

TEST_F(EditorContentTest, EffectSummaryInBothLanguages) {
  struct Case {
    const char* lang;
    const char* row;
    const char* want;
  };
  // Effects of zero or without a key are left out and the rest are joined by two spaces; a dash
  // stands for no effect at all. Amounts carry their sign and are cut towards zero, so -500.7
  // reads -500.
  const Case cases[] = {
      {"de", R"({"money":250,"fans":0,"reputation":-2})", "+250€  -2 Ruf"},
      {"de", R"({"money":0,"fans":0,"reputation":0})", "–"},
      {"de", R"({})", "–"},
      {"de", R"({"money":-500.7,"fans":200,"reputation":3})", "-500€  +200 Fans  +3 Ruf"},
      {"en", R"({"money":250,"fans":-200,"reputation":-2})", "+250€  -200 fans  -2 rep"},
  };
  for (const auto& c : cases) {
    load_language(c.lang);
    EXPECT_EQ(event_effect_summary(Json::parse(c.row)), c.want) << c.row;
  }
}

// The editor's lists of the built-in gear and software name and describe each row in
// the language on show, though the tables are built once.
TEST_F(EditorContentTest, BuiltInGearAndSoftwareReadInTheLanguageOnShow) {
  // Returns a copy, because the cells passed in are temporaries that are gone after the call. An
  // unknown id gives an empty row, which the size checks catch.
  const auto row_of = [](const std::vector<std::vector<std::string>>& cells, const std::string& id) {
    for (const auto& row : cells)
      if (!row.empty() && row[0] == id) return row;
    return std::vector<std::string>{};
  };
  // Going back to German at the end also catches texts that change once and then stay.
  for (const char* lang : {"de", "en", "de"}) {
    load_language(lang);
    const std::vector<std::string> monitors = row_of(builtin_gear_cells("prod"), "monitors");
    ASSERT_EQ(monitors.size(), 5u) << lang;
    EXPECT_EQ(monitors[1], t("equip_name_monitors")) << lang;
    EXPECT_EQ(monitors[4], t("equip_desc_monitors")) << lang;
    // The item's id and its text key differ here, "pirated_daw" against "equip_name_pirated", so
    // one cannot be built from the other.
    const std::vector<std::string> pirated = row_of(builtin_software_cells(), "pirated_daw");
    ASSERT_FALSE(pirated.empty()) << lang;
    EXPECT_EQ(pirated[1], t("equip_name_pirated")) << lang;
  }
}

TEST_F(EditorContentTest, EventTypeShownAndSaved) {
  // A missing type and a wrong one are not the same: without the key the event is neutral, while
  // an unknown word or a number counts as good.
  const std::pair<const char*, const char*> cases[] = {
      {R"({"type":"bad"})", "bad"}, {R"({"type":"weird"})", "good"}, {R"({"type":3})", "good"}, {R"({})", "neutral"}};
  for (const auto& [row, want] : cases) EXPECT_EQ(event_type_of(Json::parse(row)), want) << row;
}

TEST_F(EditorContentTest, TypedCellsEnterTheRowOnlyWhenTheyFit) {
  const auto cols = event_columns();
  const EditorColumn& prob = col(cols, "prob");
  Json row = Json::parse(R"({"id":"e","prob":0.004})");
  // A missing number shows the table's fallback; a small one keeps its decimals.
  EXPECT_EQ(cell_text(row, prob), "0.004");
  EXPECT_EQ(cell_text(Json::object(), prob), "0.03");

  struct Case {
    const char* typed;
    bool taken;
    double stored;
  };
  // A decimal comma, an exponent and spaces around the number are accepted. This column does not
  // hold the number to a range, so 2 is stored as 2.
  const Case cases[] = {
      {"0,25", true, 0.25},        {" 1e-3 ", true, 0.001}, {"nan", false, 0.004}, {"inf", false, 0.004},
      {"-Infinity", false, 0.004}, {"abc", false, 0.004},   {"", false, 0.004},    {"2", true, 2}};
  for (const auto& c : cases) {
    // Every case edits its own copy, so a refused text must leave exactly the 0.004 it began with.
    Json r = row;
    EXPECT_EQ(set_cell(r, prob, c.typed), c.taken) << c.typed;
    EXPECT_DOUBLE_EQ(r["prob"].get<double>(), c.stored) << c.typed;
  }
  Json r = row;
  // A choice column takes only one of its known words, unlike reading a row, where an unknown type
  // passes as good.
  EXPECT_FALSE(set_cell(r, col(cols, "type"), "awful"));
  EXPECT_TRUE(set_cell(r, col(cols, "type"), "bad"));
  EXPECT_EQ(r["type"], "bad");
  // The effect column only shows.
  EXPECT_FALSE(set_cell(r, cols.back(), "+5€"));
}

TEST_F(EditorContentTest, FormFieldsKeepSignsDecimalsAndFallbacks) {
  // Returns the field by value, since it is also called on a list that lives only for that one
  // statement.
  auto find = [](const std::vector<FormField>& fields, const std::string& key) {
    for (const auto& f : fields)
      if (f.key == key) return f;
    throw std::runtime_error("no field " + key);
  };
  const auto sw = software_form_fields();
  // Software may lower quality, so the field's lower limit has to lie below -0.3, or opening such
  // a row in the dialog could raise its value.
  EXPECT_LT(*find(sw, "prod_quality").min, -0.3);
  EXPECT_EQ(find(sw, "name").caption, "Name (DE)");
  const FormField prob = find(event_form_fields(), "prob");
  // With two decimals a chance such as 0.004 would be shown, and then saved, as 0.00.
  EXPECT_GE(*prob.decimals, 3);
  EXPECT_DOUBLE_EQ(*prob.fallback, 0.03);
  const auto clubs = club_form_fields({"House", "Techno"});
  // This fallback is for a row without the key. The add form writes 0 for the same key, so the two
  // defaults must not be mixed up.
  EXPECT_DOUBLE_EQ(*find(clubs, "min_stage").fallback, 1);
  EXPECT_DOUBLE_EQ(*find(clubs, "capacity").fallback, 500);
  EXPECT_DOUBLE_EQ(*find(clubs, "base_fee").fallback, 300);
  EXPECT_EQ(find(clubs, "styles").options.size(), 2u);
}

TEST_F(EditorContentTest, ChecksRefuseEmptyAndRepeatedIdsAndUnknownCities) {
  struct Case {
    const char* rows;
    bool clubs;
    bool ok;
  };
  // An id of spaces counts as empty, and a row without the key is refused too. Clubs also need a
  // known city, and an id may not repeat even across cities, which matches how adding a club
  // replaces by id.
  const Case cases[] = {
      {R"([{"id":"a"},{"id":"b"}])", false, true},
      {R"([{"id":"a"},{"id":" "}])", false, false},
      {R"([{"id":"a"},{"name":"x"}])", false, false},
      {R"([{"id":"a"},{"id":"a"}])", false, false},
      {R"([{"id":"a","city_id":"berlin"},{"id":"b","city_id":"hamburg"}])", true, true},
      {R"([{"id":"a","city_id":"atlantis"}])", true, false},
      {R"([{"id":"a","city_id":"berlin"},{"id":"a","city_id":"hamburg"}])", true, false},
  };
  for (const auto& c : cases) {
    const Json rows = Json::parse(c.rows);
    const EditorOutcome out = c.clubs ? check_clubs(rows) : check_ids(rows);
    EXPECT_EQ(out.ok, c.ok) << c.rows;
    // A message is present exactly when the check refuses, so a caller can show it without a
    // second test.
    EXPECT_EQ(out.message.empty(), c.ok) << c.rows;
  }
  EXPECT_NE(check_clubs(Json::parse(R"([{"id":"a","city_id":"atlantis"}])")).message.find("atlantis"),
            std::string::npos);
}

TEST_F(EditorContentTest, BothGearPagesKeepTheirRowsInTheOneFile) {
  Json dj = Json::array({new_gear_row(Json::array(), "dj")});
  Json prod = Json::array({new_gear_row(Json::array(), "prod")});
  ASSERT_TRUE(save_gear("dj", dj).ok);
  // The saved page replaces only the rows of its own category. The count in the message is that of
  // the page, 1, although the file then holds 2 rows.
  const EditorOutcome out = save_gear("prod", prod);
  ASSERT_TRUE(out.ok);
  EXPECT_EQ(out.message, "1 Eintrag für Produktions-Equipment gespeichert.");
  const Json all = file(EQUIPMENT_FILE);
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0]["id"], "custom_dj_1");
  EXPECT_EQ(all[1]["id"], "custom_prod_1");
  // Missing language names are filled from the shown name on save.
  EXPECT_EQ(all[0]["name_de"], all[0]["name"]);
  EXPECT_EQ(all[0]["desc_en"], all[0]["desc"]);
  // Saving the DJ page again with no rows leaves the production rows.
  Json none = Json::array();
  ASSERT_TRUE(save_gear("dj", none).ok);
  // The DJ row is gone and the production row remains: an empty page clears its own category, not
  // the file.
  EXPECT_EQ(gear_rows_of(file(EQUIPMENT_FILE), "prod").size(), 1u);
  EXPECT_EQ(file(EQUIPMENT_FILE).size(), 1u);
}

TEST_F(EditorContentTest, CustomRowWithABuiltInIdReplacesTheItem) {
  // The id belongs to a built-in item, so this row must take that item's place in the merged list.
  Json rows = Json::parse(R"([{"id":"ctrl_mid","name":"MEIN MIXER","cat":"dj","price":10,"quality":0.99}])");
  ASSERT_TRUE(save_gear("dj", rows).ok);
  const auto catalog = get_equipment_catalog();
  // Counts every match instead of stopping at the first: if the custom row were merely added, the
  // id would turn up twice.
  int found = 0;
  for (const auto& e : catalog)
    if (e.id == "ctrl_mid") {
      ++found;
      EXPECT_EQ(e.name, "MEIN MIXER");
      EXPECT_DOUBLE_EQ(e.quality, 0.99);
    }
  EXPECT_EQ(found, 1);
  EXPECT_EQ(catalog.size(), EQUIPMENT_CATALOG().size());
}

TEST_F(EditorContentTest, AMissingNumberStaysMissingOnSave) {
  // Saving must not write the fallbacks that the table shows for missing numbers, or a later
  // change of a default would not reach this row. The type is the exception and is filled in.
  Json rows = Json::parse(R"([{"id":"e1","text":"x"}])");
  ASSERT_TRUE(save_events(rows).ok);
  const Json saved = file(EVENTS_FILE);
  EXPECT_FALSE(saved[0].contains("prob"));
  EXPECT_FALSE(saved[0].contains("money"));
  EXPECT_EQ(saved[0]["type"], "neutral");
  Json weird = Json::parse(R"([{"id":"e1","type":"weird"}])");
  ASSERT_TRUE(save_events(weird).ok);
  EXPECT_EQ(file(EVENTS_FILE)[0]["type"], "good");
}

TEST_F(EditorContentTest, UnreadableListIsNeverWrittenOver) {
  struct Case {
    const char* file;
    const char* text;
  };
  // The second text is valid JSON but a single object. Since the editor needs a list, it counts as
  // unreadable just like the two that do not parse.
  const Case cases[] = {{SOFTWARE_FILE, "[{\"id\": \"x\""}, {EVENTS_FILE, "{\"id\": \"x\"}"}, {EQUIPMENT_FILE, "]["}};
  for (const auto& c : cases) {
    write_text(userdata_path(c.file), c.text);
    EXPECT_TRUE(read_editor_list(c.file).unreadable) << c.file;
    Json rows = Json::array();
    // Even an empty page may not be saved here, as writing it would destroy rows the editor could
    // not show.
    EditorOutcome out = std::string(c.file) == SOFTWARE_FILE ? save_software(rows)
                        : std::string(c.file) == EVENTS_FILE ? save_events(rows)
                                                             : save_gear("dj", rows);
    EXPECT_FALSE(out.ok) << c.file;
    EXPECT_NE(out.message.find(c.file), std::string::npos);
    QFile f(QString::fromStdString(userdata_path(c.file)));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Compares the raw text, so the file must not even be reformatted.
    EXPECT_EQ(f.readAll().toStdString(), c.text) << c.file;
  }
  // A missing file is no obstacle.
  EXPECT_FALSE(read_editor_list(CLUBS_FILE).unreadable);
  EXPECT_TRUE(check_file_writable(CLUBS_FILE).ok);
}

TEST_F(EditorContentTest, ClubsSaveMarksRowsAndRefusesUnknownCities) {
  ClubForm f;
  f.city_id = "berlin";
  f.id = "Night Owl";
  Json rows = Json::array({club_row_from_form(f)});
  // Takes the mark away to show that saving sets it, and sets it in the caller's rows, not just in
  // the file.
  rows[0].erase("_custom");
  const EditorOutcome ok = save_clubs(rows);
  ASSERT_TRUE(ok.ok) << ok.message;
  EXPECT_EQ(rows[0]["_custom"], true);
  // The world must offer the new club right after the save, under the cleaned id.
  EXPECT_NE(get_world_clubs().find_club("berlin", "night_owl"), nullptr);

  rows[0]["city_id"] = "atlantis";
  EXPECT_FALSE(save_clubs(rows).ok);
  // The check comes before the write: the refused city stays in the rows in memory, while the file
  // keeps the last good one.
  EXPECT_EQ(file(CLUBS_FILE)[0]["city_id"], "berlin");
}

TEST_F(EditorContentTest, FailedWriteIsReported) {
  // The user-data folder is a plain file: nothing can be written below it.
  QDir(QString::fromStdString(userdata())).removeRecursively();
  write_text(userdata(), "kein Ordner");
  Json rows = Json::array({new_software_row(Json::array())});
  const EditorOutcome out = save_software(rows);
  EXPECT_FALSE(out.ok);
  EXPECT_FALSE(out.message.empty());
}

// Needs the game state and the player of its base class, because the shop lists are made for a
// player.
class EditorRenameTest : public mvtest::OnePlayerTest {};

// A row named through the field dialog holds a German and an English name the game
// shows before `name`. Renaming it in the table and saving must change what the shop
// shows, in either language; a cell left as it was keeps both names apart.
TEST_F(EditorRenameTest, RenamedInTheTableIsWhatTheShopShows) {
  struct Case {
    const char* page;  // "dj", "prod" or "software"
    const char* id;
  };
  const Case cases[] = {{"dj", "custom_dj_1"}, {"prod", "custom_prod_1"}, {"software", "custom_sw_1"}};
  for (const Case& c : cases) {
    const bool software = std::string(c.page) == "software";
    Json row = software ? new_software_row(Json::array()) : new_gear_row(Json::array(), c.page);
    ASSERT_EQ(row["id"], c.id);
    row["name"] = row["name_de"] = "Altes Pult";
    row["name_en"] = "Old Desk";
    row["desc"] = row["desc_de"] = "Alt";
    row["desc_en"] = "Old";
    row["quality"] = 0.99;  // the DJ list leaves out what is below the gear in hand
    const auto columns = software ? software_columns() : gear_columns();
    // Expects a key the table really has: the result of the search is used without a check for the
    // end. The column is returned as a copy.
    const auto col = [&](const std::string& key) {
      return *std::find_if(columns.begin(), columns.end(), [&](const EditorColumn& e) { return e.key == key; });
    };
    Json rows = Json::array({row});
    // A cell opened and left unchanged keeps the two names apart.
    ASSERT_TRUE(set_cell(rows[0], col("name"), "Altes Pult"));
    EXPECT_EQ(rows[0]["name_en"], "Old Desk") << c.page;
    // A changed text has to reach the German and English fields as well, since the shop reads
    // those before the plain name.
    ASSERT_TRUE(set_cell(rows[0], col("name"), "Neues Pult"));
    ASSERT_TRUE(set_cell(rows[0], col("desc"), "Frisch"));
    ASSERT_TRUE((software ? save_software(rows) : save_gear(c.page, rows)).ok) << c.page;

    for (const char* lang : {"de", "en"}) {
      load_language(lang);
      std::string name, desc;
      if (software) {
        // If the shop does not list the row, both texts stay empty and the checks below fail.
        for (const ShopSoftwareRow& r : shop_software(gs, *p))
          if (r.id == c.id) name = r.name, desc = r.desc;
      } else {
        const auto shown = std::string(c.page) == "dj" ? shop_dj_gear(gs, *p) : shop_prod_gear(gs, *p);
        for (const ShopGearRow& r : shown)
          if (r.id == c.id) name = r.name, desc = r.desc;
      }
      EXPECT_EQ(name, "Neues Pult") << c.page << " " << lang;
      EXPECT_EQ(desc, "Frisch") << c.page << " " << lang;
    }
    // The next case should again start in German, and so should the tests after this one.
    load_language("de");
  }
}
