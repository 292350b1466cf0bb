// The quick catalog reader must read every file exactly as a full JSON parse does:
// covers cut out and put back unchanged, odd shapes parsed whole, bounds kept. And the
// store's covers are decoded once, at the card's size.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <iterator>
#include <string>
#include <vector>

#include "base/json_io.h"
#include "base/text.h"
#include "made_archive.h"
#include "systems/economy/store_covers.h"
#include "systems/music/catalog.h"
#include "systems/music/catalog_read.h"
#include "test_support.h"

using namespace mv;

namespace {

// A cover-like text: printable ASCII, as long as asked.
std::string cover(size_t n, char seed) {
  std::string s;
  s.reserve(n);
  const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  for (size_t i = 0; i < n; ++i) s += alphabet[(i * 7 + static_cast<size_t>(seed)) % alphabet.size()];
  return s;
}

std::string png_b64(int w, int h) {
  QImage img(w, h, QImage::Format_RGB888);
  img.fill(QColor(200, 40, 10));
  QByteArray bytes;
  QBuffer buf(&bytes);
  buf.open(QIODevice::WriteOnly);
  img.save(&buf, "PNG");
  return bytes.toBase64().toStdString();
}

}  // namespace

class CatalogReadTest : public mvtest::CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    forget_catalog_cache();
    forget_stored_covers();
  }
  // Writes the text as the catalog and checks the quick read against a full parse.
  void expect_same_as_full_parse(const std::string& text, size_t covers_cut) {
    write_text(CATALOG_PATH(), text);
    forget_catalog_cache();
    const CatalogFileRead quick = read_catalog_file(CATALOG_PATH(), catalog_file_limits());
    ASSERT_TRUE(quick.file.ok()) << quick.file.error;
    EXPECT_EQ(quick.covers.size(), covers_cut);
    auto cat = load_catalog();
    ASSERT_TRUE(cat);
    auto full = catalog_from_json(Json::parse(text));
    ASSERT_TRUE(full);
    EXPECT_EQ(catalog_to_json(*cat), catalog_to_json(*full));
  }
};

TEST_F(CatalogReadTest, CoversComeBackUnchangedInEveryLayout) {
  const std::string a = cover(5000, 1), b = cover(3000, 2), shortish = cover(40, 3);
  Json entries = Json::array();
  entries.push_back(Json{{"title", "Eins"}, {"cover_b64", a}, {"style", "Techno"}});
  entries.push_back("not an entry");  // dropped: the next entry is the second one kept
  entries.push_back(Json{{"cover_b64", b}, {"title", "Zwei"}, {"extra", Json{{"cover_b64", a}}}});
  entries.push_back(Json{{"title", "Drei"}, {"cover_b64", shortish}});
  entries.push_back(Json{{"title", "Vier"}});
  const Json object_form{
      {"source", "local_scan"}, {"note", "x \"entries\": [ \\\"cover_b64\\\""}, {"entries", entries}};
  for (int indent : {-1, 2}) {
    SCOPED_TRACE(indent);
    expect_same_as_full_parse(dump_json(object_form, {indent, false}), 2);
    expect_same_as_full_parse(dump_json(entries, {indent, false}), 2);  // a bare list of entries
  }
  auto cat = load_catalog();
  ASSERT_TRUE(cat);
  ASSERT_EQ(cat->entries.size(), 4u);
  EXPECT_EQ(cat->entries[0].cover_b64, a);
  EXPECT_EQ(cat->entries[1].cover_b64, b);
  EXPECT_EQ(cat->entries[2].cover_b64, shortish);
  EXPECT_FALSE(cat->entries[3].has_key("cover_b64"));
}

// The file is read in pieces: covers, keys and texts with escapes that straddle the
// seams between pieces come back as a full parse reads them.
TEST_F(CatalogReadTest, ALargeCatalogReadInPiecesReadsAsAFullParse) {
  Json entries = Json::array();
  for (int i = 0; i < 400; ++i)
    entries.push_back(Json{{"title", "Titel \"" + std::to_string(i) + "\" \\"},
                           {"cover_b64", cover(4000 + static_cast<size_t>(i) * 7, static_cast<char>(i % 60))},
                           {"artist", std::string(static_cast<size_t>(i % 13), '\\') + "Künstler"},
                           {"bpm", 120 + i % 30}});
  for (int indent : {-1, 2}) {
    SCOPED_TRACE(indent);
    expect_same_as_full_parse(dump_json(Json{{"source", "local_scan"}, {"entries", entries}}, {indent, false}), 400);
  }
}

TEST_F(CatalogReadTest, OddShapesAreParsedWholeAndReadTheSame) {
  const std::string big = cover(2000, 4);
  const std::string cases[] = {
      // Two covers in one entry: the last one counts.
      R"({"entries": [{"title": "A", "cover_b64": ")" + big + R"(", "cover_b64": "kurz"}]})",
      // A key written with escapes.
      R"({"entries": [{"title": "A", "cover\u005fb64": ")" + big + R"("}]})",
      // Two lists of entries.
      R"({"entries": [{"title": "A", "cover_b64": ")" + big + R"("}], "entries": [{"title": "B"}]})",
      // A cover with escapes in it.
      R"({"entries": [{"title": "A", "cover_b64": ")" + big + R"(\/\/=="}]})",
      // A cover with a non-ASCII character.
      R"({"entries": [{"title": "A", "cover_b64": ")" + big + R"(é"}]})",
      // Quotes and backslashes elsewhere.
      R"({"entries": [{"title": "A \"quoted\" \\", "cover_b64": ")" + big + R"("}]})",
  };
  const size_t cut[] = {0, 0, 0, 0, 0, 1};
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    expect_same_as_full_parse(cases[i], cut[i]);
  }
}

TEST_F(CatalogReadTest, BrokenOrOversizedFilesReadAsNoCatalog) {
  const std::string big = cover(2000, 5);
  std::string wide = "{\"entries\": [{";
  for (int i = 0; i < 1001; ++i) wide += (i ? ", " : "") + std::string("\"k") + std::to_string(i) + "\": 1";
  wide += ", \"cover_b64\": \"" + big + "\"}]}";
  const std::string cases[] = {
      R"({"entries": [{"title": "A", "cover_b64": ")" + big,             // cut off inside the cover
      R"({"entries": [{"title": "A", "cover_b64": ")" + big + R"("}])",  // cut off after it
      std::string(300, '[') + std::string(300, ']'),                     // too deep
      wide,                                                              // too wide
  };
  for (const auto& text : cases) {
    write_text(CATALOG_PATH(), text);
    forget_catalog_cache();
    EXPECT_FALSE(load_catalog());
    EXPECT_TRUE(read_catalog_file(CATALOG_PATH(), catalog_file_limits()).file.unreadable());
  }
  EXPECT_TRUE(read_catalog_file(home() + "/nothing.json", catalog_file_limits()).file.missing());
}

// A catalog already on disk that is mostly empty lists is refused by the first scan
// instead of being built value by value at every start; a large real one still loads.
TEST_F(CatalogReadTest, ACatalogOfMillionsOfEmptyListsIsRefusedAtTheScan) {
  struct Case {
    const char* what;
    std::string text;
    bool loads;
  };
  auto lists = [](const std::string& head, int n, const std::string& tail) {
    std::string text = head;
    text.reserve(head.size() + 3 * size_t(n) + tail.size());
    for (int i = 0; i < n; ++i) text += "[],";
    return text + "[]" + tail;
  };
  std::string real = "{\"entries\": [";
  for (int i = 0; i < 20000; ++i)
    real += std::string(i ? "," : "") + R"({"id": "t)" + std::to_string(i) +
            R"(", "title": "T", "artist": "A", "style": "Techno", "bpm": 130.0, "year": 2020, "label": "L",)"
            R"( "hype": 0.5, "price": 9.99, "genre": "Electronic", "key": "8A", "energy": 5, "quality": 60,)"
            R"( "country": "DE", "catno": "X1", "have": 1, "want": 2, "thumb": "", "track_type": "original"})";
  real += "]}";
  const std::vector<Case> cases = {
      {"the entries", lists("{\"entries\": [", 17500000, "]}"), false},
      {"a bare list", lists("[", 5000000, "]"), false},
      {"a list inside an entry", lists(R"({"entries": [{"id": "x", "tags": [)", 5000000, "]}]}"), false},
      {"twenty thousand real entries", real, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    write_text(CATALOG_PATH(), c.text);
    forget_catalog_cache();
    const CatalogFileRead read = read_catalog_file(CATALOG_PATH(), catalog_file_limits());
    EXPECT_EQ(read.file.ok(), c.loads) << read.file.error;
    const auto cat = load_catalog();
    EXPECT_EQ(cat != nullptr, c.loads);
    if (c.loads && cat) {
      EXPECT_EQ(cat->entries.size(), 20000u);
    }
  }
}

namespace {

int64_t peak_mb(bool reset) { return static_cast<int64_t>(mvtest::peak_memory_mb(reset)); }

}  // namespace

// Every text of the catalog, a key or a value, a cover or any other, is held to one
// bound, counted as it is written; a file with a longer one is refused as it is read,
// whichever way it is read.
TEST_F(CatalogReadTest, ATextLongerThanACatalogTakesRefusesTheFile) {
  const size_t bound = static_cast<size_t>(kCatalogMaxTextBytes);
  const std::string at_bound = cover(bound, 6), past = cover(bound + 1, 7);
  // Escaped quotes, two bytes each as written.
  std::string escaped;
  while (escaped.size() < bound) escaped += "\\\"";
  struct Case {
    const char* what;
    std::string text;
    bool loads;
  };
  const std::vector<Case> cases = {
      {"a cover at the bound", R"({"entries": [{"title": "A", "cover_b64": ")" + at_bound + R"("}]})", true},
      {"a title at the bound", R"({"entries": [{"title": ")" + at_bound + R"("}]})", true},
      {"a cover past it", R"({"entries": [{"title": "A", "cover_b64": ")" + past + R"("}]})", false},
      {"a title past it", R"({"entries": [{"title": ")" + past + R"("}]})", false},
      {"a key past it", R"({")" + past + R"(": 1, "entries": []})", false},
      {"escapes past it", R"({"entries": [{"title": ")" + escaped + R"(A"}]})", false},
      {"a bare list", R"([{"title": ")" + past + R"("}])", false},
      {"an odd shape", R"({"entries": [], "entries": [{"title": ")" + past + R"("}]})", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    write_text(CATALOG_PATH(), c.text);
    forget_catalog_cache();
    const CatalogFileRead read = read_catalog_file(CATALOG_PATH(), catalog_file_limits());
    EXPECT_EQ(read.file.ok(), c.loads) << read.file.error;
    if (!c.loads) {
      EXPECT_TRUE(read.file.unreadable());
      EXPECT_NE(read.file.error.find("text longer than"), std::string::npos) << read.file.error;
      EXPECT_TRUE(read.covers.empty());
    }
    EXPECT_EQ(load_catalog() != nullptr, c.loads);
  }
}

// A catalog on disk with one text of hundreds of megabytes is refused without being
// held, also in a shape the quick cut leaves to the full parse.
TEST_F(CatalogReadTest, ACatalogOfOneHugeTextIsNeverHeld) {
  const std::string cases[] = {
      R"({"entries": [{"title": ")",
      R"({"entries": [], "entries": [{"title": ")",
  };
  for (const std::string& head : cases) {
    SCOPED_TRACE(head);
    {
      QFile f(QString::fromStdString(CATALOG_PATH()));
      ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
      f.write(head.data(), static_cast<qint64>(head.size()));
      const QByteArray zeros(16 << 20, '0');
      for (int i = 0; i < 20; ++i) f.write(zeros);
      f.write("\"}]}");
    }
    forget_catalog_cache();
    const int64_t base = peak_mb(true);
    const CatalogFileRead read = read_catalog_file(CATALOG_PATH(), catalog_file_limits());
    const int64_t grew = peak_mb(false) - base;
    EXPECT_TRUE(read.file.unreadable());
    EXPECT_LT(grew, 100);
  }
}

TEST_F(CatalogReadTest, StoreCoversAreDecodedOnceAtTheCardsSize) {
  LibraryEntry e;
  e.cover_b64 = png_b64(300, 200);
  const QImage first = stored_cover(e);
  ASSERT_FALSE(first.isNull());
  EXPECT_EQ(first.size(), QSize(80, 80));
  EXPECT_EQ(first.format(), QImage::Format_RGB32);
  EXPECT_EQ(QColor(first.pixel(40, 40)), QColor(200, 40, 10));
  // The second card shows the kept picture, not a new decode.
  EXPECT_EQ(stored_cover(e).cacheKey(), first.cacheKey());
  EXPECT_EQ(stored_cover(e, 48).size(), QSize(48, 48));

  LibraryEntry none, broken, huge;
  broken.cover_b64 = "bm90IGEgcGljdHVyZQ==";  // "not a picture"
  huge.cover_b64 = png_b64(5000, 10);
  EXPECT_TRUE(stored_cover(none).isNull());
  EXPECT_TRUE(stored_cover(broken).isNull());
  EXPECT_TRUE(stored_cover(huge).isNull());
}
