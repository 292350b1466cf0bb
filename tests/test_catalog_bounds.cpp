// The catalog's bounds of the whole: its size and its bytes besides the covers hold
// wherever a catalog comes in (an imported backup, the file at start, a scan's
// result), each text within its own bound. A catalog past them is refused with a
// message that names the file, and the catalog already on disk is never lost.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zip.h>

#include <QDir>
#include <QFile>
#include <functional>
#include <string>
#include <vector>

#include "base/lang.h"
#include "made_archive.h"
#include "systems/music/catalog.h"
#include "systems/music/catalog_read.h"
#include "systems/save/backup_archive.h"
#include "test_support.h"

using namespace mv;

namespace {

// A text just under the bound of one text: the reviewer's titles of about a megabyte.
const std::string& long_title() {
  static const std::string title(static_cast<size_t>(kCatalogMaxTextBytes) - 64, 't');
  return title;
}

// How many such titles pass the bound on the bytes besides the covers.
size_t titles_past_value_bound() {
  return static_cast<size_t>(kCatalogMaxValueBytes / static_cast<int64_t>(long_title().size())) + 2;
}

// A catalog of `n` entries with the long title, as the file says it.
std::string catalog_of_titles(size_t n) {
  std::string text = "{\"source\": \"local_scan\", \"entries\": [";
  text.reserve(n * (long_title().size() + 32) + 64);
  for (size_t i = 0; i < n; ++i) text += std::string(i ? ", " : "") + "{\"title\": \"" + long_title() + "\"}";
  return text + "]}";
}

// A small catalog followed by blanks up to past kCatalogMaxBytes: a valid document
// over the size bound that no text or value bound catches.
const mvtest::MadeEntry& oversized_made() {
  static const mvtest::MadeEntry made = [] {
    mvtest::MadeEntry m;
    m.head = R"({"source": "local_scan", "entries": [{"title": "T", "artist": "A"}])";
    m.size = static_cast<zip_uint64_t>(kCatalogMaxBytes);
    m.fill = ' ';
    m.tail = "}";
    return m;
  }();
  return made;
}

void write_made(const std::string& path, const mvtest::MadeEntry& m) {
  QFile f(QString::fromStdString(path));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(m.head.data(), static_cast<qint64>(m.head.size()));
  const QByteArray blanks(8 << 20, m.fill);
  for (zip_uint64_t left = m.size; left > 0;) {
    const qint64 n = static_cast<qint64>(std::min<zip_uint64_t>(left, static_cast<zip_uint64_t>(blanks.size())));
    ASSERT_EQ(f.write(blanks.constData(), n), n);
    left -= static_cast<zip_uint64_t>(n);
  }
  f.write(m.tail.data(), static_cast<qint64>(m.tail.size()));
}

int64_t size_of(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? static_cast<int64_t>(st.st_size) : -1;
}

// A scan's result of `n` entries, each with a text of `bytes` bytes.
MusicCatalog scan_result(size_t n, const std::string& text, bool as_cover) {
  MusicCatalog c;
  c.source = "local_scan";
  c.scan_dir = "/music";
  c.entries.resize(n);
  for (size_t i = 0; i < n; ++i) {
    c.entries[i].title = as_cover ? "T" + std::to_string(i) : text;
    if (as_cover) c.entries[i].cover_b64 = text;
  }
  c.total_found = static_cast<int64_t>(n);
  return c;
}

}  // namespace

class CatalogBoundsTest : public mvtest::CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    forget_catalog_cache();
  }
  void TearDown() override {
    forget_catalog_cache();
    CoreTest::TearDown();
  }
};

// Each way a catalog comes in, over either bound of the whole. Every case passed
// before the bounds were set: the backup was restored, the file read at every start,
// the scan's result written.
TEST_F(CatalogBoundsTest, ACatalogPastABoundOfTheWholeIsRefusedWhereverItComesIn) {
  enum class Way { backup, start, scan };
  enum class Bound { size, besides_covers };
  struct Case {
    const char* what;
    Way way;
    Bound bound;
  };
  const std::vector<Case> cases = {
      {"a backup larger than a catalog", Way::backup, Bound::size},
      {"a backup of titles of a megabyte each", Way::backup, Bound::besides_covers},
      {"a file larger than a catalog at start", Way::start, Bound::size},
      {"a file of titles of a megabyte each at start", Way::start, Bound::besides_covers},
      {"a scan larger than a catalog", Way::scan, Bound::size},
      {"a scan of titles of a megabyte each", Way::scan, Bound::besides_covers},
  };
  const std::string path = CATALOG_PATH();
  const std::string broken = path + ".broken";
  const std::string small = R"({"source": "local_scan", "entries": [{"title": "Alt", "artist": "B"}]})";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QFile::remove(QString::fromStdString(broken));
    write_text(path, small);
    forget_catalog_cache();
    switch (c.way) {
      case Way::backup: {
        const std::string zip = home() + "/backup.zip";
        if (c.bound == Bound::size) {
          ASSERT_TRUE(mvtest::make_made_zip(zip, {{kBackupCatalogEntry, oversized_made()}}));
          // Hundreds of megabytes in an archive of a megabyte or so.
          EXPECT_LT(size_of(zip), 2 << 20);
        } else {
          const std::string text = catalog_of_titles(titles_past_value_bound());
          int err = 0;
          zip_t* za = zip_open(zip.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
          ASSERT_NE(za, nullptr);
          zip_source_t* src = zip_source_buffer(za, text.data(), text.size(), 0);
          ASSERT_GE(zip_file_add(za, kBackupCatalogEntry, src, ZIP_FL_ENC_UTF_8), 0);
          ASSERT_EQ(zip_close(za), 0);
        }
        const BackupContents in = read_backup(zip, backup_paths());
        EXPECT_FALSE(in.ok);
        EXPECT_NE(in.error.find(kBackupCatalogEntry), std::string::npos) << in.error;
        if (c.bound == Bound::size) {
          EXPECT_EQ(in.error, t("ed_backup_err_size", {{"name", kBackupCatalogEntry}}));
        }
        // Nothing was restored: the catalog on disk is the one before.
        auto cat = load_catalog();
        ASSERT_TRUE(cat);
        ASSERT_EQ(cat->entries.size(), 1u);
        EXPECT_EQ(cat->entries[0].title, "Alt");
        break;
      }
      case Way::start: {
        if (c.bound == Bound::size)
          write_made(path, oversized_made());
        else
          write_text(path, catalog_of_titles(titles_past_value_bound()));
        const int64_t before = size_of(path);
        forget_catalog_cache();
        EXPECT_FALSE(load_catalog());
        EXPECT_TRUE(catalog_exists());
        // The player is told which file and why; the file stays as it was.
        const std::string refusal = catalog_refusal();
        EXPECT_NE(refusal.find(path), std::string::npos) << refusal;
        EXPECT_EQ(size_of(path), before);
        // A scan afterwards keeps it aside instead of writing over it.
        MusicCatalog fresh = scan_result(1, "", false);
        ASSERT_TRUE(save_catalog(fresh));
        EXPECT_EQ(size_of(broken), before);
        EXPECT_TRUE(load_catalog());
        EXPECT_TRUE(catalog_refusal().empty());
        break;
      }
      case Way::scan: {
        const int64_t before = size_of(path);
        MusicCatalog result =
            c.bound == Bound::size
                ? scan_result(static_cast<size_t>(kCatalogMaxBytes / static_cast<int64_t>(long_title().size())) + 2,
                              long_title(), true)
                : scan_result(titles_past_value_bound(), long_title(), false);
        std::string error;
        EXPECT_FALSE(save_catalog(result, &error));
        EXPECT_NE(error.find(path), std::string::npos) << error;
        // The catalog on disk stays as it was.
        EXPECT_EQ(size_of(path), before);
        auto cat = load_catalog();
        ASSERT_TRUE(cat);
        EXPECT_EQ(cat->entries.size(), 1u);
        break;
      }
    }
  }
}

// A real catalog of ten thousand scanned entries with their covers stays well within
// both bounds, and so does one of ten thousand entries without covers.
TEST_F(CatalogBoundsTest, TenThousandScannedEntriesStayWellWithinTheBounds) {
  const std::string cover(11000, 'C');  // a cover of some 8 KB, as Base64
  MusicCatalog c = scan_result(10000, cover, true);
  for (size_t i = 0; i < c.entries.size(); ++i) {
    LibraryEntry& e = c.entries[i];
    e.artist = "Artist " + std::to_string(i % 700);
    e.label = "Label " + std::to_string(i % 90);
    e.style = "Techno";
    e.genre = "Electronic";
    e.year = "2020";
    e.id = std::to_string(10000000 + i);
    e.bpm = 128.0;
  }
  ASSERT_TRUE(save_catalog(c));
  const int64_t with_covers = size_of(CATALOG_PATH());
  EXPECT_LT(with_covers * 2, kCatalogMaxBytes);
  const CatalogFileRead read = read_catalog_file(CATALOG_PATH(), catalog_file_limits());
  ASSERT_TRUE(read.file.ok()) << read.file.error;
  EXPECT_EQ(read.covers.size(), 10000u);
  EXPECT_EQ(read.oversize, CatalogFileRead::Oversize::none);
}

// The check the import runs on a catalog as it is inflated gives the reader's verdict.
TEST_F(CatalogBoundsTest, TheImportsCheckAgreesWithTheReader) {
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"small", R"({"entries": [{"title": "A"}]})"},
      {"titles past the bound", catalog_of_titles(titles_past_value_bound())},
      {"titles within it", catalog_of_titles(titles_past_value_bound() - 4)},
      {"an odd shape past it", R"({"entries": [], )" + catalog_of_titles(titles_past_value_bound()).substr(1)},
  };
  for (const auto& [what, text] : cases) {
    SCOPED_TRACE(what);
    write_text(CATALOG_PATH(), text);
    const bool read_ok = read_catalog_file(CATALOG_PATH(), catalog_file_limits()).file.ok();
    CatalogBoundsCheck check(catalog_file_limits());
    bool fed = true;
    for (size_t at = 0; at < text.size() && fed; at += 300000)
      fed = check.feed(std::string_view(text).substr(at, 300000));
    EXPECT_EQ(fed && check.within(), read_ok);
  }
}
