/*
 * Checks the editor's catalog rules on real files and on entries built in memory, without a
 * window. Reading gives entries, a file state and a mark; a search gives the catalog indices on
 * show. Cell edits and deletions name rows by position in that list, so they reach the catalog
 * through it. Saving merges the entries into the file, and the checked save first compares the
 * mark from the read with what is on disk. The fixture drops the cached catalog before each test,
 * because reading and saving share it with the game.
 */
#include <QDir>
#include <QFile>
#include <cstdio>
#include <functional>
#include <set>

#include "base/json_io.h"
#include "base/lang.h"
#include "base/paths.h"
#include "base/rng.h"
#include "systems/editor/editor_catalog.h"
#include "systems/music/catalog.h"
#include "test_support.h"

namespace {

using mv::CatalogColumn;
using mv::CellEdit;
using mv::Json;
using mv::LibraryEntry;

class EditorCatalogTest : public mvtest::CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    // Runs after the base set-up, so that a catalog parsed by an earlier test in the same process
    // is not handed to this one.
    mv::forget_catalog_cache();
  }
  // Title and artist are written last and win over the same keys in `more`. Keys the caller leaves
  // out stay out of the entry, which the tests on missing numbers depend on.
  static LibraryEntry entry(const std::string& title, const std::string& artist, Json more = Json::object()) {
    more["title"] = title;
    more["artist"] = artist;
    return mv::library_entry_from_json(more);
  }
  // The search case of the editor: two entries match "void", one by artist, one by title.
  static std::vector<LibraryEntry> void_catalog() {
    // The positions matter: "void" must give indices 1 and 3, so that a shown row never equals its
    // catalog index. Entry 0 has more than two decimals to make rounding visible, entry 2 lacks a
    // price and entry 3 lacks a hype.
    return {entry("Morgen", "KLANG UNIT", {{"hype", 0.876}, {"price", 9.999}}),
            entry("Drift", "VOID SYSTEM", {{"hype", 0.5}, {"price", 10.0}}),
            entry("Rauschen", "IRON LOOP", {{"hype", 0.333}}),
            entry("VOID SEQUENCE", "DARK CIRCUIT", {{"price", 12.5}})};
  }
  static Json read_back() { return mv::read_json_file(mv::CATALOG_PATH()); }
};

// Items that are not objects, such as 7 and "x", are skipped without spoiling the rest. Only text
// that does not parse counts as unreadable; a map whose "entries" is no list is ok and simply
// empty.
TEST_F(EditorCatalogTest, ReadsMapListOrNothing) {
  struct Case {
    const char* name;
    const char* text;  // nullptr: no file
    std::vector<std::string> titles;
    mv::JsonFileState state;
  } cases[] = {
      {"no file", nullptr, {}, mv::JsonFileState::missing},
      {"a map",
       R"({"scan_dir": "/m", "entries": [{"title": "A"}, 7, {"title": "B"}]})",
       {"A", "B"},
       mv::JsonFileState::ok},
      {"a bare list", R"([{"title": "C"}, "x"])", {"C"}, mv::JsonFileState::ok},
      {"a map without a list", R"({"entries": {"title": "D"}})", {}, mv::JsonFileState::ok},
      {"broken json", R"({"entries": [)", {}, mv::JsonFileState::unreadable},
  };
  for (const Case& c : cases) {
    // The cases share one path, so the file of the case before has to go, or the "no file" case
    // would not be one.
    QFile::remove(QString::fromStdString(mv::CATALOG_PATH()));
    if (c.text) write_text(mv::CATALOG_PATH(), c.text);
    // Whatever the reader prints, for instance about the broken file, is kept out of the test log.
    testing::internal::CaptureStdout();
    mv::EditorCatalog cat = mv::read_editor_catalog();
    testing::internal::GetCapturedStdout();
    std::vector<std::string> titles;
    for (const LibraryEntry& e : cat.entries) titles.push_back(e.title);
    EXPECT_EQ(titles, c.titles) << c.name;
    EXPECT_EQ(cat.state, c.state) << c.name;
  }
}

// The result is a list of catalog indices in catalog order, not copies of the entries, which lets
// later edits find their way back.
TEST_F(EditorCatalogTest, SearchMatchesTitleOrArtistWithoutCase) {
  const auto cat = void_catalog();
  EXPECT_EQ(mv::shown_entries(cat, ""), (std::vector<size_t>{0, 1, 2, 3}));
  EXPECT_EQ(mv::shown_entries(cat, "void"), (std::vector<size_t>{1, 3}));
  EXPECT_EQ(mv::shown_entries(cat, "RAUSCH"), (std::vector<size_t>{2}));
  EXPECT_TRUE(mv::shown_entries(cat, "techno").empty());  // the style is not searched
  // Folding case must work on whole letters: Ü takes two bytes in UTF-8, and lowering ASCII bytes
  // alone would leave it different from ü.
  const std::vector<LibraryEntry> umlaut{entry("Übergang", "x")};
  EXPECT_EQ(mv::shown_entries(umlaut, "überg").size(), 1u);
}

TEST_F(EditorCatalogTest, LoadingProgressEveryFiftyRowsAndTheLast) {
  // Flattens each progress step to a pair of percent and rows shown, so that a whole run compares
  // in one line.
  auto percents = [](size_t rows) {
    std::vector<std::pair<int, size_t>> out;
    for (const mv::FillProgress& p : mv::fill_progress(rows)) out.push_back({p.percent, p.shown});
    return out;
  };
  using P = std::vector<std::pair<int, size_t>>;
  // The numbers fit 10 + 85 * (shown - 1) / rows, cut to a whole number: at row 51 of 120 that is
  // 10 + 35 = 45, and at the last row 10 + 84 = 94.
  EXPECT_EQ(percents(120), (P{{10, 1}, {45, 51}, {80, 101}, {94, 120}}));
  EXPECT_EQ(percents(1), (P{{10, 1}}));
  // Row 51 is both a step of fifty and the last row, and is reported once. The same goes for the
  // single row above.
  EXPECT_EQ(percents(51), (P{{10, 1}, {93, 51}}));
  EXPECT_TRUE(percents(0).empty());
}

// Each column has its own format: one decimal for BPM, two for hype and price. A missing BPM shows
// "0" without a decimal, a missing hype "0.00", so the text alone does not tell missing from zero.
TEST_F(EditorCatalogTest, CellTexts) {
  const LibraryEntry full = entry("T", "A", {{"bpm", 135}, {"hype", 0.876}, {"price", 12.5}, {"year", "2020"}});
  const LibraryEntry half = entry("T", "A", {{"bpm", 132.5}});
  const LibraryEntry bare = entry("", "");
  struct Case {
    const LibraryEntry* e;
    CatalogColumn column;
    const char* text;
  } cases[] = {
      {&full, CatalogColumn::bpm, "135.0"}, {&half, CatalogColumn::bpm, "132.5"},
      {&bare, CatalogColumn::bpm, "0"},     {&full, CatalogColumn::hype, "0.88"},
      {&bare, CatalogColumn::hype, "0.00"}, {&full, CatalogColumn::price, "12.50"},
      {&full, CatalogColumn::year, "2020"}, {&bare, CatalogColumn::label, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(mv::catalog_cell_text(*c.e, c.column), c.text) << mv::catalog_column_key(c.column);
}

TEST_F(EditorCatalogTest, CellNumbersMustBeFinite) {
  struct Case {
    const char* text;
    // Empty means the text was refused, which differs from a typed zero; a caller can then leave
    // the old value alone.
    std::optional<double> value;
  } cases[] = {
      {"12.5", 12.5},
      {" 3 ", 3.0},
      {"+1.5", 1.5},
      {"-0.3", -0.3},
      {"abc", std::nullopt},
      {"", std::nullopt},
      {"nan", std::nullopt},
      {"inf", std::nullopt},
      {"-inf", std::nullopt},
      {"1e999", std::nullopt},
      {"12abc", std::nullopt},
      // A decimal comma as a German player types it; never a thousands mark.
      {"1,5", 1.5},
      {" 12,99 ", 12.99},
      {"1,2,3", std::nullopt},
      {"1.234,5", std::nullopt},
  };
  // Compares optionals, so a refused text matches only std::nullopt. 1e999 lands there because it
  // exceeds the range of a double, and 12abc because the whole text must be a number, apart from
  // spaces around it.
  for (const Case& c : cases) EXPECT_EQ(mv::read_cell_number(c.text), c.value) << c.text;
}

// Follows the comma through the whole path, from typed cell to stored number. Entry 1 had no BPM
// before, so an edit can also fill in a missing number.
TEST_F(EditorCatalogTest, APriceTypedWithADecimalCommaIsSaved) {
  auto cat = void_catalog();
  mv::table_to_catalog(cat, mv::shown_entries(cat, ""),
                       {{0, CatalogColumn::price, "12,99"}, {1, CatalogColumn::bpm, "128,5"}});
  EXPECT_EQ(cat[0].price, 12.99);
  EXPECT_EQ(cat[1].bpm, 128.5);
}

TEST_F(EditorCatalogTest, NumberCellsThatAreNoNumberAreReported) {
  auto cat = void_catalog();
  const auto shown = mv::shown_entries(cat, "void");  // rows: Drift, VOID SEQUENCE
  // The edits are out of order on purpose: the report comes back sorted by row and then column.
  // Its last field is the title after the edits, hence "abc" for row 0, although the title edit
  // comes later in the list than the refused BPM.
  const std::vector<mv::IgnoredCell> ignored =
      mv::table_to_catalog(cat, shown,
                           {{1, CatalogColumn::price, "9,5x"},
                            {0, CatalogColumn::bpm, "abc"},
                            {0, CatalogColumn::hype, "0,7"},   // a decimal comma is a number
                            {0, CatalogColumn::title, "abc"},  // a text cell takes any text
                            {1, CatalogColumn::bpm, "nan"}});
  EXPECT_EQ(ignored, (std::vector<mv::IgnoredCell>{{0, CatalogColumn::bpm, "abc", "abc"},
                                                   {1, CatalogColumn::bpm, "nan", "VOID SEQUENCE"},
                                                   {1, CatalogColumn::price, "9,5x", "VOID SEQUENCE"}}));
  // Row 0 of the search is catalog entry 1, so the accepted hype arrives there while the BPM of
  // the same row is refused.
  EXPECT_EQ(cat[1].hype, 0.7);
  EXPECT_EQ(cat[3].price, 12.5);  // passed over: as it was
  // A later edit of the same cell stands for it.
  cat = void_catalog();
  // Only the last text of a cell is judged: "x" is replaced by "9,5" before the check, so nothing
  // is reported and 9.5 is stored.
  EXPECT_TRUE(
      mv::table_to_catalog(cat, shown, {{1, CatalogColumn::price, "x"}, {1, CatalogColumn::price, "9,5"}}).empty());
  EXPECT_EQ(cat[3].price, 9.5);
}

TEST_F(EditorCatalogTest, TheIgnoredCellsNoteNamesRowColumnAndValue) {
  mv::load_language("de");
  EXPECT_EQ(mv::ignored_cells_note({}), "");
  // Rows count from 0 here but from 1 in the note, so row 1 reads as "Zeile 2". The typed text is
  // quoted as it was, comma included.
  const std::vector<mv::IgnoredCell> one{{1, CatalogColumn::price, "9,5x", "Drift"}};
  EXPECT_EQ(mv::ignored_cells_note(one),
            "1 Feld wurde nicht übernommen, weil es keine Zahl ist:\nZeile 2 (Drift), Preis (€): „9,5x“");
  mv::load_language("en");
  EXPECT_EQ(mv::ignored_cells_note(one),
            "1 cell was not taken because it is not a number:\nRow 2 (Drift), Price (€): “9,5x”");
  // Beyond the listed lines one line counts the rest; a long typed text is cut.
  std::vector<mv::IgnoredCell> many;
  // Sixty characters are more than the note shows, and the empty title makes it print "?" in its
  // place.
  for (size_t r = 0; r < 5; ++r) many.push_back({r, CatalogColumn::bpm, std::string(60, '#'), ""});
  const std::string note = mv::ignored_cells_note(many, 3);
  EXPECT_EQ(note.substr(0, note.find('\n')), "5 cells were not taken because they are not numbers:");
  // Row 3 is the last of the three lines allowed. The typed text becomes 39 characters plus the
  // ellipsis, 40 in all, and 5 - 3 leaves "2 more".
  EXPECT_NE(note.find("Row 3 (?), BPM: “" + std::string(39, '#') + "…”\n… and 2 more"), std::string::npos) << note;
  EXPECT_EQ(note.find("Row 4"), std::string::npos);
  // The language outlives this test, so German is put back for those that follow.
  mv::load_language("de");
}

TEST_F(EditorCatalogTest, NewAndRandomTracks) {
  const auto& digits = std::string("0123456789abcdef");
  // An id is exactly eight lower-case hex digits; capitals would fail here.
  auto is_id = [&](const std::string& id) {
    return id.size() == 8 && id.find_first_not_of(digits) == std::string::npos;
  };
  // Compares with a small tolerance because a value with two decimals rarely scales exactly: 0.07
  // * 100 gives 7.000000000000001 in a double.
  auto two_decimals = [](double x) { return std::abs(x * 100 - std::round(x * 100)) < 1e-6; };
  std::set<std::string> ids;
  // The values are drawn at random, so one pass proves little; 200 passes give a wrong bound a
  // fair chance to show.
  for (int i = 0; i < 200; ++i) {
    const LibraryEntry n = mv::new_catalog_track("Neuer Track", 2026);
    EXPECT_EQ(n.title, "Neuer Track");
    EXPECT_EQ(n.artist, "Unknown");
    EXPECT_EQ(n.style, "Techno");
    EXPECT_EQ(n.bpm, 135.0);
    EXPECT_EQ(n.year, "2026");
    // The label must be written as an empty text rather than left out: a missing key would give
    // the "?" fallback.
    EXPECT_EQ(mv::library_entry_to_json(n).value("label", "?"), "");
    EXPECT_TRUE(*n.hype >= 0.6 && *n.hype <= 1.0 && two_decimals(*n.hype)) << *n.hype;
    EXPECT_TRUE(*n.price >= 7.99 && *n.price <= 19.99 && two_decimals(*n.price)) << *n.price;
    EXPECT_TRUE(is_id(n.id)) << n.id;
    ids.insert(n.id);

    const LibraryEntry r = mv::random_catalog_track("Eigenveröffentlichung", 2026);
    auto in = [](const std::vector<std::string>& list, const std::string& s) {
      return std::find(list.begin(), list.end(), s) != list.end();
    };
    EXPECT_TRUE(in(mv::random_track_titles(), r.title));
    EXPECT_TRUE(in(mv::random_track_artists(), r.artist));
    EXPECT_TRUE(in(mv::random_track_styles(), r.style));
    // The text handed in is one of the possible labels, next to two fixed ones and none at all.
    EXPECT_TRUE(in({"Eigenveröffentlichung", "Techno Underground", "Deep Vault", ""}, r.label)) << r.label;
    EXPECT_TRUE(*r.bpm >= 128 && *r.bpm <= 145) << *r.bpm;
    const int year = std::stoi(r.year);
    // The upper bound is the year handed in, the lower one is fixed.
    EXPECT_TRUE(year >= 2018 && year <= 2026) << r.year;
    EXPECT_TRUE(*r.hype >= 0.5 && *r.hype <= 1.0 && two_decimals(*r.hype));
    EXPECT_TRUE(*r.price >= 7.99 && *r.price <= 24.99 && two_decimals(*r.price));
    EXPECT_TRUE(is_id(r.id)) << r.id;
  }
  // Eight hex digits allow about 4.3 billion ids, so 200 draws should hardly ever repeat; the
  // bound leaves room for a few.
  EXPECT_GT(ids.size(), 190u);  // drawn, not a constant
}

TEST_F(EditorCatalogTest, DeletingShownRowsRemovesOnlyThoseEntries) {
  auto cat = void_catalog();
  const auto shown = mv::shown_entries(cat, "void");  // entries 1 and 3
  // The second shown row; a row named twice, and rows beyond the table, change nothing more.
  EXPECT_EQ(mv::delete_shown_rows(cat, shown, {1, 1, 7, -1}), 1u);
  std::vector<std::string> titles;
  for (const LibraryEntry& e : cat) titles.push_back(e.title);
  EXPECT_EQ(titles, (std::vector<std::string>{"Morgen", "Drift", "Rauschen"}));
}

TEST_F(EditorCatalogTest, TableToCatalogUnderASearch) {
  auto cat = void_catalog();
  const auto shown = mv::shown_entries(cat, "void");
  // Rows 0 and 1 lead to entries 1 and 3. Row 9 has no entry behind it and is dropped without harm
  // to the other edits.
  mv::table_to_catalog(cat, shown,
                       {{0, CatalogColumn::title, "Drift (Edit)"},
                        {0, CatalogColumn::hype, "nan"},      // refused: stays 0.5
                        {1, CatalogColumn::bpm, "abc"},       // not a number: stays missing
                        {1, CatalogColumn::price, " 14.5 "},  // taken
                        {9, CatalogColumn::title, "nowhere"}});
  // The first shown row is the second entry, not the first of the catalog.
  EXPECT_EQ(cat[1].title, "Drift (Edit)");
  EXPECT_EQ(cat[1].hype, 0.5);
  EXPECT_FALSE(cat[3].bpm.has_value());
  EXPECT_EQ(cat[3].price, 14.5);
  // Entries not shown stay as they were, hype and price unrounded.
  EXPECT_EQ(cat[0].title, "Morgen");
  // Exact comparison is meant: a save under a search must not round numbers the player never had
  // on screen.
  EXPECT_EQ(cat[0].hype, 0.876);
  EXPECT_EQ(cat[0].price, 9.999);
  EXPECT_EQ(cat[2].hype, 0.333);
  // A number the entry lacks is not saved as 0.
  EXPECT_FALSE(cat[3].hype.has_value());
}

TEST_F(EditorCatalogTest, ShownHypeAndPriceAreRoundedAndTypedNumbersHeld) {
  auto cat = void_catalog();
  // With every entry on show, all pass through the table's two decimals, edited or not: 0.876
  // becomes 0.88 and 9.999 becomes 10.0. Typed numbers are held to their range instead of being
  // refused.
  mv::table_to_catalog(cat, mv::shown_entries(cat, ""),
                       {{2, CatalogColumn::hype, "5"}, {3, CatalogColumn::price, "-3"}});
  EXPECT_EQ(cat[0].hype, 0.88);
  EXPECT_EQ(cat[0].price, 10.0);
  EXPECT_EQ(cat[2].hype, 1.0);   // hype is 0 to 1
  EXPECT_EQ(cat[3].price, 0.0);  // no negative price
  EXPECT_FALSE(cat[2].price.has_value());
}

TEST_F(EditorCatalogTest, WriteBackKeepsTheFilesOtherKeys) {
  write_text(mv::CATALOG_PATH(), R"({"source": "local_scan", "scan_dir": "/music", "total_files": 9,
    "total_found": 3, "bpm_from_tag": 2, "bpm_estimated": 1, "skipped": 4, "mine": {"a": 1},
    "entries": [{"title": "Alt"}], "scanned_at": "2026-01-02"})");
  // Four entries replace the one in the file. The count follows them, from 3 to 4, and the edit
  // date is added, while the scan's own figures and date stay.
  ASSERT_TRUE(mv::save_editor_catalog(void_catalog(), "2026-12-16"));
  const Json j = read_back();
  EXPECT_EQ(j["source"], "local_scan");
  EXPECT_EQ(j["scan_dir"], "/music");
  EXPECT_EQ(j["total_files"], 9);
  EXPECT_EQ(j["bpm_from_tag"], 2);
  EXPECT_EQ(j["bpm_estimated"], 1);
  EXPECT_EQ(j["skipped"], 4);
  EXPECT_EQ(j["mine"], (Json{{"a", 1}}));
  EXPECT_EQ(j["scanned_at"], "2026-01-02");
  EXPECT_EQ(j["total_found"], 4);
  EXPECT_EQ(j["edited_at"], "2026-12-16");
  // Stops the test here if the size is off, since the lines below index into a constant Json,
  // which does not check for a missing item.
  ASSERT_EQ(j["entries"].size(), 4u);
  EXPECT_EQ(j["entries"][1]["artist"], "VOID SYSTEM");
  EXPECT_FALSE(j["entries"][3].contains("hype"));  // missing stays missing
}

TEST_F(EditorCatalogTest, WriteBackFromNothingHoldsExactlyFourKeys) {
  // Both starts have no map whose keys could be kept: one has no file, the other a bare list. The
  // save must produce the map form either way.
  for (const char* before : {"", "[{\"title\": \"Liste\"}]"}) {
    QFile::remove(QString::fromStdString(mv::CATALOG_PATH()));
    if (*before) write_text(mv::CATALOG_PATH(), before);
    ASSERT_TRUE(mv::save_editor_catalog({entry("Eins", "X")}, "2026-12-16")) << before;
    const Json j = read_back();
    std::set<std::string> keys;
    for (auto it = j.begin(); it != j.end(); ++it) keys.insert(it.key());
    EXPECT_EQ(keys, (std::set<std::string>{"entries", "total_found", "source", "edited_at"})) << before;
    EXPECT_EQ(j["source"], "catalog_editor");
    EXPECT_EQ(j["total_found"], 1);
  }
}

TEST_F(EditorCatalogTest, AnUnreadableCatalogIsKeptAsideNotOverwritten) {
  const std::string broken = R"({"entries": [{"title": "Handarbeit"})";
  write_text(mv::CATALOG_PATH(), broken);
  testing::internal::CaptureStdout();
  const mv::EditorCatalog cat = mv::read_editor_catalog();
  // The broken file was read as no entries, so this save writes an empty catalog. The old text has
  // to survive beside it, or the player's hand-made list would be lost.
  ASSERT_TRUE(mv::save_editor_catalog(cat.entries, "2026-12-16"));
  testing::internal::GetCapturedStdout();
  std::string kept;
  ASSERT_TRUE(mv::read_file(mv::CATALOG_PATH() + ".broken", kept));
  EXPECT_EQ(kept, broken);
  EXPECT_EQ(read_back()["total_found"], 0);
}

TEST_F(EditorCatalogTest, FailedWriteIsReportedAndTheGameSeesASavedCatalog) {
  write_text(mv::CATALOG_PATH(), R"({"entries": [{"title": "Alt", "artist": "X"}]})");
  // Loading first fills the game's cache. Without that, the check after the save would pass even
  // if saving left a stale catalog there.
  ASSERT_EQ(mv::load_catalog()->entries.at(0).title, "Alt");  // the game has it parsed
  auto cat = mv::read_editor_catalog().entries;
  mv::table_to_catalog(cat, mv::shown_entries(cat, ""), {{0, CatalogColumn::title, "Neu"}});
  ASSERT_TRUE(mv::save_editor_catalog(cat, "2026-12-16"));
  EXPECT_EQ(mv::load_catalog()->entries.at(0).title, "Neu");

  QFile::remove(QString::fromStdString(mv::CATALOG_PATH()));
  // The file has to be removed first, because a folder cannot be made under a name a file holds.
  QDir().mkpath(QString::fromStdString(mv::CATALOG_PATH()));  // a folder stands where the file goes
  std::string error;
  EXPECT_FALSE(mv::save_editor_catalog(cat, "2026-12-16", &error));
  EXPECT_FALSE(error.empty());
}

// The editor's save writes only over the catalog it read: a file written, removed or
// created by another program since is not overwritten unless the player says so.
TEST_F(EditorCatalogTest, ACheckedSaveRefusesAFileChangedSinceItWasRead) {
  struct Case {
    const char* what;
    bool file_at_read;
    // Runs between the read and the save, in the place of another program.
    std::function<void()> meanwhile;
    mv::CheckedSave result;
  };
  const std::vector<Case> cases = {
      {"nothing happened", true, [] {}, mv::CheckedSave::saved},
      {"another copy saved", true,
       [] {
         // A failed ASSERT in here leaves only this lambda, not the test.
         ASSERT_TRUE(mv::write_json_file(mv::CATALOG_PATH(), Json{{"entries", Json::array({{{"title", "B"}}})}}));
       },
       mv::CheckedSave::changed_on_disk},
      {"another copy wrote in place", true,
       [this] { write_text(mv::CATALOG_PATH(), R"({"entries": [{"title": "Bb"}]})"); },
       mv::CheckedSave::changed_on_disk},
      {"removed", true, [] { std::remove(mv::CATALOG_PATH().c_str()); }, mv::CheckedSave::changed_on_disk},
      {"nothing there, still nothing", false, [] {}, mv::CheckedSave::saved},
      {"scanned meanwhile", false,
       [] {
         ASSERT_TRUE(mv::write_json_file(mv::CATALOG_PATH(), Json{{"entries", Json::array()}}));
       },
       mv::CheckedSave::changed_on_disk},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::remove(mv::CATALOG_PATH().c_str());
    if (c.file_at_read) write_text(mv::CATALOG_PATH(), R"({"entries": [{"title": "A"}]})");
    // Each case starts from the file it has just set up, not from what the case before left
    // cached.
    mv::forget_catalog_cache();
    // Not const, because a successful save moves the mark forward to the file it wrote.
    mv::EditorCatalog read = mv::read_editor_catalog();
    c.meanwhile();
    std::string before;
    // Remembers whether a file was there at all: after a removal, a refused save must not bring it
    // back.
    const bool had = mv::read_file(mv::CATALOG_PATH(), before);
    std::vector<LibraryEntry> mine = read.entries;
    // One entry more than was read makes the player's version differ from the file in every case.
    mine.push_back(mv::new_catalog_track("Mine", 2026));
    EXPECT_EQ(mv::save_editor_catalog_checked(mine, "2026-01-01", read.mark, false), c.result);
    std::string after;
    if (c.result == mv::CheckedSave::changed_on_disk) {
      EXPECT_EQ(mv::read_file(mv::CATALOG_PATH(), after), had);
      EXPECT_EQ(after, before);
      // The player chose to overwrite.
      EXPECT_EQ(mv::save_editor_catalog_checked(mine, "2026-01-01", read.mark, true), mv::CheckedSave::saved);
    }
    // Holds on both ways, after a plain save or after the forced one, so the player's entries are
    // in the file by now.
    EXPECT_EQ(mv::read_editor_catalog().entries.size(), mine.size());
    // The mark now is the written file's: the next save goes through.
    EXPECT_EQ(mv::save_editor_catalog_checked(mine, "2026-01-01", read.mark, false), mv::CheckedSave::saved);
  }
}

}  // namespace
