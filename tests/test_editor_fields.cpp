// The field kinds of the editor's field edit dialog: start values and what OK writes.
#include <gtest/gtest.h>

#include "systems/editor/editor_fields.h"

using namespace mv;

TEST(EditorFields, KindsHaveTheirRangesAndFieldBoundsOverrideThem) {
  struct Case {
    const char* kind;
    std::optional<double> min, max;
    std::optional<int> decimals;
    std::optional<double> fallback;
    double lo, hi;
    int dec;
    double start;
  };
  const Case cases[] = {
      {"float", {}, {}, {}, {}, 0, 999999, 2, 0},
      {"int", {}, {}, {}, {}, 0, 99999, 0, 0},
      {"sint", {}, {}, {}, {}, -99999, 99999, 0, 0},
      // A signed bonus, a probability with three decimals, a fallback inside the range.
      {"float", -1.0, 1.0, {}, {}, -1, 1, 2, 0},
      {"float", 0.0, 1.0, 3, 0.05, 0, 1, 3, 0.05},
      // Bounds the wrong way round are put in order; a fallback outside is held to it.
      {"int", 500.0, 10.0, 2, 1000.0, 10, 500, 0, 500},
  };
  for (const Case& c : cases) {
    const NumberRange r = number_range(c.kind, c.min, c.max, c.decimals, c.fallback);
    SCOPED_TRACE(c.kind);
    EXPECT_EQ(r.lo, c.lo);
    EXPECT_EQ(r.hi, c.hi);
    EXPECT_EQ(r.decimals, c.dec);
    EXPECT_DOUBLE_EQ(r.fallback, c.start);
  }
}

TEST(EditorFields, NumbersStartFromTheRowHeldToTheRange) {
  const Json row{{"f", 0.876},   {"neg", -0.3},   {"big", 5e6},           {"txt", "450"}, {"bad", "abc"},
                 {"i", 12.9},    {"ineg", -12.9}, {"prob", 0.004},        {"flag", true}, {"nul", nullptr},
                 {"nan", "nan"}, {"inf", "inf"},  {"list", Json::array()}};
  struct Case {
    const char* key;
    NumberRange range;
    double start;
  };
  const NumberRange flt = number_range("float"), signed_flt = number_range("float", -1.0, 1.0);
  const NumberRange whole_pos = number_range("int"), whole_signed = number_range("sint");
  const NumberRange prob = number_range("float", 0.0, 1.0, 3, 0.05);
  const Case cases[] = {
      {"f", flt, 0.88},             // two decimals
      {"neg", flt, 0},              // below the kind's range
      {"neg", signed_flt, -0.3},    // a signed field keeps it
      {"big", flt, 999999},         // above the range
      {"txt", whole_pos, 450},      // a numeric text
      {"bad", whole_pos, 0},        // no number: the fallback
      {"missing", prob, 0.05},      // missing: the field's own fallback, not 0
      {"bad", prob, 0.05},          //
      {"i", whole_pos, 12},         // whole kinds cut toward zero
      {"ineg", whole_signed, -12},  //
      {"ineg", whole_pos, 0},       //
      {"prob", prob, 0.004},        // enough decimals for a small probability
      {"prob", flt, 0},             //
      {"flag", whole_pos, 0},       // true is no number
      {"nul", prob, 0.05},          //
      {"nan", prob, 0.05},          // not a finite number
      {"inf", flt, 0},              //
      {"list", whole_signed, 0},    //
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_DOUBLE_EQ(number_start(row, c.key, c.range), c.start);
  }
}

TEST(EditorFields, OkWritesNumbersOfTheKind) {
  const NumberRange flt = number_range("float"), whole_signed = number_range("sint");
  EXPECT_EQ(number_value(0.876, flt), Json(0.88));
  EXPECT_EQ(number_value(-3, flt), Json(0.0));
  EXPECT_EQ(number_value(1e9, flt), Json(999999.0));
  EXPECT_EQ(number_value(NAN, number_range("float", 0.0, 1.0, 3, 0.05)), Json(0.05));
  const Json w = number_value(-42.7, whole_signed);
  EXPECT_TRUE(w.is_number_integer());
  EXPECT_EQ(w.get<int64_t>(), -42);
}

TEST(EditorFields, LangStartsFromEitherKeyAndWritesAllThree) {
  Json row{{"name", "Alt"}};
  EXPECT_EQ(lang_start(row, "name"), std::make_pair(std::string("Alt"), std::string("Alt")));
  row["name_de"] = "Deutsch";
  EXPECT_EQ(lang_start(row, "name"), std::make_pair(std::string("Deutsch"), std::string("Alt")));
  EXPECT_EQ(lang_start(Json::object(), "name"), std::make_pair(std::string(), std::string()));
  write_lang(row, "name", "Neu", "New");
  EXPECT_EQ(row, (Json{{"name", "Neu"}, {"name_de", "Neu"}, {"name_en", "New"}}));
  // The German text fills an empty English one, never a typed one.
  EXPECT_EQ(english_after_german("Neu", ""), "Neu");
  EXPECT_EQ(english_after_german("Neu", "New"), "New");
}

TEST(EditorFields, SelectFallsBackToTheFirstOption) {
  const std::vector<std::string> opts{"positive", "negative", "neutral"};
  EXPECT_EQ(select_start(Json{{"type", "negative"}}, "type", opts), "negative");
  EXPECT_EQ(select_start(Json{{"type", "Negative"}}, "type", opts), "positive");
  EXPECT_EQ(select_start(Json{{"type", 3}}, "type", opts), "positive");
  EXPECT_EQ(select_start(Json::object(), "type", opts), "positive");
  EXPECT_EQ(select_start(Json{{"type", "x"}}, "type", {}), "");
}

TEST(EditorFields, MultiselectReadsListsAndListTexts) {
  using V = std::vector<std::string>;
  struct Case {
    Json value;
    V chosen;
  };
  const Case cases[] = {
      {Json::array({"Techno", 3, "House"}), V{"Techno", "House"}},
      {Json("[\"Techno\", \"Trance\"]"), V{"Techno", "Trance"}},
      {Json("Techno"), V{"Techno"}},          // a text that is no list is one value
      {Json("{\"a\": 1}"), V{"{\"a\": 1}"}},  // valid JSON but no list: one value too
      {Json(""), V{}},
      {Json(5), V{}},
      {Json(nullptr), V{}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value.dump());
    EXPECT_EQ(multiselect_start(Json{{"g", c.value}}, "g"), c.chosen);
  }
  EXPECT_EQ(multiselect_start(Json::object(), "g"), V{});
}

TEST(EditorFields, TextsStartAsWritten) {
  const Json row{{"s", " padded "}, {"n", 450}, {"x", nullptr}};
  EXPECT_EQ(text_start(row, "s"), " padded ");
  EXPECT_EQ(text_start(row, "n"), "450");
  EXPECT_EQ(text_start(row, "x"), "");
  EXPECT_EQ(text_start(row, "missing"), "");
}
