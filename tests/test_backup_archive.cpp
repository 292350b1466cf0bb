// The backup archive: real ZIP round trips with libzip, the order of the entries, the
// checks an archive passes before anything is written, and what never travels.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <QBuffer>
#include <QCryptographicHash>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "base/json_io.h"
#include "base/lang.h"
#include "base/paths.h"
#include "made_archive.h"
#include "systems/music/catalog.h"
#include "systems/music/catalog_read.h"
#include "systems/save/backup_archive.h"
#include "test_support.h"

namespace {

constexpr int64_t kMb = 1048576;

struct Entry {
  std::string name;
  std::string bytes;
};

// An archive made by libzip itself, names taken as they are (folder entries end in "/").
void make_zip(const std::string& path, const std::vector<Entry>& entries) {
  int err = 0;
  zip_t* za = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
  ASSERT_NE(za, nullptr);
  for (const Entry& e : entries) {
    if (!e.name.empty() && e.name.back() == '/') {
      ASSERT_GE(zip_dir_add(za, e.name.c_str(), ZIP_FL_ENC_UTF_8), 0);
      continue;
    }
    zip_source_t* src = zip_source_buffer(za, e.bytes.data(), e.bytes.size(), 0);
    ASSERT_GE(zip_file_add(za, e.name.c_str(), src, ZIP_FL_ENC_UTF_8), 0) << e.name;
  }
  ASSERT_EQ(zip_close(za), 0);
}

// The entries of an archive in their order, with their bytes and whether deflated.
std::vector<Entry> read_zip(const std::string& path, bool* all_deflated = nullptr) {
  std::vector<Entry> out;
  int err = 0;
  zip_t* za = zip_open(path.c_str(), ZIP_RDONLY, &err);
  if (!za) return out;
  if (all_deflated) *all_deflated = true;
  for (zip_int64_t i = 0; i < zip_get_num_entries(za, 0); ++i) {
    zip_stat_t st;
    zip_stat_index(za, i, 0, &st);
    if (all_deflated && st.comp_method != ZIP_CM_DEFLATE) *all_deflated = false;
    std::string bytes(st.size, '\0');
    zip_file_t* f = zip_fopen_index(za, i, 0);
    zip_fread(f, bytes.data(), bytes.size());
    zip_fclose(f);
    out.push_back({st.name, bytes});
  }
  zip_discard(za);
  return out;
}

std::string slurp(const std::string& path) {
  std::string s;
  mv::read_file(path, s);
  return s;
}

// Every byte a tree holds, by relative path.
std::map<std::string, QByteArray> tree_hashes(const QString& root) {
  std::map<std::string, QByteArray> out;
  QDir dir(root);
  for (const QFileInfo& fi : dir.entryInfoList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name)) {
    QFile f(fi.absoluteFilePath());
    if (!f.open(QIODevice::ReadOnly)) continue;
    out[fi.fileName().toStdString()] = QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
  }
  return out;
}

// A PNG of the given size.
std::string png_bytes(int w, int h) {
  QImage img(w, h, QImage::Format_RGB32);
  img.fill(Qt::darkCyan);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  img.save(&buffer, "PNG");
  return bytes.toStdString();
}

class BackupArchiveTest : public mvtest::CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    paths = mv::backup_paths();
    zip_path = home() + "/out/backup.zip";
    QDir().mkpath(QString::fromStdString(home() + "/out"));
  }
  mv::BackupPaths paths;
  std::string zip_path;
  // A real picture (its bytes are no text).
  const std::string picture = png_bytes(60, 40);
};

TEST_F(BackupArchiveTest, ProposedNameCarriesTheDayOfExport) {
  EXPECT_EQ(mv::backup_file_name(QDate(2026, 3, 7)), "morvane_backup_2026-03-07.zip");
}

TEST_F(BackupArchiveTest, SizeVerdictsAtTheirEdges) {
  struct Case {
    int64_t bytes;
    mv::SizeVerdict want;
  };
  const Case cases[] = {{15 * kMb, mv::SizeVerdict::fine},
                        {int64_t(15.1 * kMb), mv::SizeVerdict::large},
                        {50 * kMb, mv::SizeVerdict::large},
                        {int64_t(50.1 * kMb), mv::SizeVerdict::too_large}};
  for (const Case& c : cases) EXPECT_EQ(mv::size_verdict(c.bytes), c.want) << c.bytes;
  EXPECT_DOUBLE_EQ(mv::size_in_mb(15 * kMb), 15.0);
}

// Everything the player made goes out in a fixed order and comes back byte for byte;
// what is not the player's content (the cover token's configuration, hidden or other
// files, links, sub-folders) stays out.
TEST_F(BackupArchiveTest, ExportOrderAndByteIdenticalRoundTrip) {
  // Written out of order on purpose: the archive keeps the fixed order all the same.
  std::map<std::string, std::string> lists;
  for (auto it = mv::backup_files().rbegin(); it != mv::backup_files().rend(); ++it) {
    lists[*it] = "[{\"id\": \"" + *it + "\", \"name\": \"Ü\"}]";
    write_text(userdata() + "/" + *it, lists[*it]);
  }
  write_text(userdata() + "/ui_theme.json", R"({"ORANGE": "#112233"})");
  write_text(mv::CATALOG_PATH(), R"({"source": "local_scan", "entries": []})");
  const std::string assets = mv::user_assets_dir();
  write_text(assets + "/venue_1.mp4", "not really a video");
  write_text(assets + "/studio_0.png", picture);
  // What never travels.
  const std::string token = R"({"discogs_token": "SECRET-TOKEN-1234"})";
  write_text(home() + "/.morvanedyn/morvane_config.json", token);
  write_text(userdata() + "/morvane_config.json", token);
  write_text(assets + "/morvane_config.json", token);
  write_text(assets + "/.hidden.png", picture);
  write_text(assets + "/.venue_1.mp4.0123456789abcdef.morvane-tmp", "a write cut off");
  write_text(assets + "/venue_2.mp4.converting.mp4", "a conversion cut off");
  write_text(assets + "/sub/studio_2.png", picture);
  write_text(home() + "/outside.png", picture);
  ASSERT_EQ(::symlink((home() + "/outside.png").c_str(), (assets + "/studio_3.png").c_str()), 0);

  const auto plan = mv::backup_plan(paths);
  const mv::BackupResult out = mv::write_backup(zip_path, plan);
  ASSERT_TRUE(out.ok) << out.error;

  bool deflated = false;
  const auto entries = read_zip(zip_path, &deflated);
  std::vector<std::string> names;
  for (const Entry& e : entries) {
    names.push_back(e.name);
    EXPECT_EQ(e.bytes.find("SECRET-TOKEN"), std::string::npos) << e.name;
  }
  std::vector<std::string> want = mv::backup_files();
  want.insert(want.end(),
              {"ui_theme.json", "morvane_catalog.json", "assets/ingame/studio_0.png", "assets/ingame/venue_1.mp4"});
  EXPECT_EQ(names, want);
  EXPECT_EQ(out.items, want);
  EXPECT_TRUE(deflated);

  // Every file changed after the export comes back as it was.
  for (const auto& [name, text] : lists) write_text(userdata() + "/" + name, "[]");
  write_text(mv::CATALOG_PATH(), "{}");
  QFile::remove(QString::fromStdString(assets + "/studio_0.png"));
  const auto program_assets = tree_hashes(QString::fromStdString(mv::assets_dir()));

  const mv::BackupContents in = mv::read_backup(zip_path, paths);
  ASSERT_TRUE(in.ok) << in.error;
  EXPECT_TRUE(in.has_known());
  const mv::BackupResult restored = mv::restore_backup(in);
  ASSERT_TRUE(restored.ok) << restored.error;
  for (const auto& [name, text] : lists) EXPECT_EQ(slurp(userdata() + "/" + name), text) << name;
  EXPECT_EQ(slurp(userdata() + "/ui_theme.json"), R"({"ORANGE": "#112233"})");
  EXPECT_EQ(slurp(mv::CATALOG_PATH()), R"({"source": "local_scan", "entries": []})");
  EXPECT_EQ(slurp(assets + "/studio_0.png"), picture);
  EXPECT_EQ(restored.items.back(), "asset: venue_1.mp4");
  EXPECT_NE(std::find(restored.items.begin(), restored.items.end(), "morvane_catalog.json"), restored.items.end());
  // The program's own assets are never a target.
  EXPECT_EQ(tree_hashes(QString::fromStdString(mv::assets_dir())), program_assets);
}

TEST_F(BackupArchiveTest, RestoreReplacesALinkInsteadOfWritingThroughIt) {
  const std::string outside = home() + "/outside.json";
  write_text(outside, "[\"outside\"]");
  ASSERT_EQ(::symlink(outside.c_str(), (userdata() + "/custom_clubs.json").c_str()), 0);
  make_zip(zip_path, {{"custom_clubs.json", "[\"restored\"]"}});
  const mv::BackupContents in = mv::read_backup(zip_path, paths);
  ASSERT_TRUE(in.ok) << in.error;
  ASSERT_TRUE(mv::restore_backup(in).ok);
  EXPECT_EQ(slurp(outside), "[\"outside\"]");
  EXPECT_FALSE(QFileInfo(QString::fromStdString(userdata() + "/custom_clubs.json")).isSymLink());
  EXPECT_EQ(slurp(userdata() + "/custom_clubs.json"), "[\"restored\"]");
}

// A file already at the chosen path survives an export that writes nothing or fails,
// and no half-written archive is left beside it.
TEST_F(BackupArchiveTest, EmptyOrFailedExportKeepsTheFileAtThePath) {
  write_text(zip_path, "the player's older file");
  EXPECT_FALSE(mv::write_backup(zip_path, {}).ok);
  const std::vector<mv::BackupEntry> vanished{{"custom_clubs.json", home() + "/gone.json", 10}};
  const mv::BackupResult r = mv::write_backup(zip_path, vanished);
  EXPECT_FALSE(r.ok);
  EXPECT_FALSE(r.error.empty());
  EXPECT_EQ(slurp(zip_path), "the player's older file");
  EXPECT_EQ(QDir(QString::fromStdString(home() + "/out")).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

// Every entry is checked before a single file is written: an archive with one bad
// entry after a good one changes nothing.
TEST_F(BackupArchiveTest, HostileOrBrokenArchivesChangeNothing) {
  struct Case {
    const char* what;
    std::vector<Entry> entries;
    std::string error;
  };
  const std::string good = "[\"from the archive\"]";
  const std::vector<Case> cases = {
      {"parent folder", {{"custom_events.json", good}, {"../custom_clubs.json", "[]"}}, "ed_backup_err_name"},
      {"asset leaving its folder",
       {{"custom_events.json", good}, {"assets/ingame/../../x.png", "x"}},
       "ed_backup_err_name"},
      {"backslash", {{"custom_events.json", good}, {"assets\\ingame\\x.png", "x"}}, "ed_backup_err_name"},
      {"absolute", {{"custom_events.json", good}, {"/tmp/custom_clubs.json", "[]"}}, "ed_backup_err_name"},
      {"list that is no JSON", {{"custom_events.json", good}, {"custom_clubs.json", "{broken"}}, "ed_backup_err_json"},
      {"entry beyond its cap",
       {{"custom_events.json", good}, {"custom_clubs.json", "[\"" + std::string(200, 'x') + "\"]"}},
       "ed_backup_err_size"},
  };
  mv::BackupLimits limits;
  limits.list_bytes = 100;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    write_text(userdata() + "/custom_events.json", "[\"mine\"]");
    make_zip(zip_path, c.entries);
    const mv::BackupContents in = mv::read_backup(zip_path, paths, limits);
    EXPECT_FALSE(in.ok);
    EXPECT_TRUE(in.files.empty());
    EXPECT_EQ(in.error.substr(0, 12), mv::t(c.error).substr(0, 12));
    EXPECT_EQ(slurp(userdata() + "/custom_events.json"), "[\"mine\"]");
    EXPECT_FALSE(QFile::exists(QString::fromStdString(userdata() + "/custom_clubs.json")));
  }
}

TEST_F(BackupArchiveTest, AFileThatIsNoZipGetsAClearError) {
  write_text(zip_path, "just some text, no archive");
  EXPECT_EQ(mv::read_backup(zip_path, paths).error, mv::t("ed_backup_err_not_zip"));
  // A folder or a missing file are errors too, never a crash.
  EXPECT_FALSE(mv::read_backup(home(), paths).ok);
  EXPECT_FALSE(mv::read_backup(home() + "/missing.zip", paths).ok);
}

// Folders and unknown names are skipped; an archive with only assets holds nothing
// known, which the import refuses.
TEST_F(BackupArchiveTest, UnknownEntriesAndFoldersAreSkipped) {
  make_zip(zip_path, {{"assets/", ""},
                      {"assets/ingame/", ""},
                      {"assets/ingame/studio_1.png", picture},
                      {"readme.txt", "hello"},
                      {"morvane_config.json", R"({"discogs_token": "x"})"},
                      {"assets/ingame/notes.txt", "x"},
                      {"assets/ingame/venue_2.mp4.converting.mp4", "a conversion cut off"},
                      {"assets/ingame/.studio_1.png.0123456789abcdef.morvane-tmp", "a write cut off"},
                      {"assets/ingame/holiday.png", picture}});
  const mv::BackupContents only_assets = mv::read_backup(zip_path, paths);
  ASSERT_TRUE(only_assets.ok) << only_assets.error;
  EXPECT_FALSE(only_assets.has_known());
  ASSERT_EQ(only_assets.files.size(), 1u);
  EXPECT_EQ(only_assets.files[0].item, "asset: studio_1.png");
  EXPECT_EQ(only_assets.files[0].target, mv::user_assets_dir() + "/studio_1.png");

  // Entries in any order come back lists first, then the catalog, then the assets.
  make_zip(zip_path, {{"assets/ingame/studio_1.png", picture},
                      {"morvane_catalog.json", "{}"},
                      {"custom_styles.json", "[]"},
                      {"custom_equipment.json", "[]"}});
  const mv::BackupContents mixed = mv::read_backup(zip_path, paths);
  ASSERT_TRUE(mixed.ok) << mixed.error;
  std::vector<std::string> items;
  for (const auto& f : mixed.files) items.push_back(f.item);
  EXPECT_EQ(items, (std::vector<std::string>{"custom_equipment.json", "custom_styles.json", "morvane_catalog.json",
                                             "asset: studio_1.png"}));
}

using Blanks = mvtest::MadeEntry;

// An archive of one entry of `size` blanks whose headers declare `declared` bytes.
void make_lying_zip(const std::string& path, const std::string& name, zip_uint64_t size, uint32_t declared) {
  int err = 0;
  zip_t* za = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
  ASSERT_NE(za, nullptr);
  zip_source_t* src = mvtest::made_entry_source(za, Blanks{size, 0, ' ', {}, {}});
  ASSERT_GE(zip_file_add(za, name.c_str(), src, ZIP_FL_ENC_UTF_8), 0);
  ASSERT_EQ(zip_close(za), 0);
  QFile f(QString::fromStdString(path));
  ASSERT_TRUE(f.open(QIODevice::ReadWrite));
  QByteArray bytes = f.readAll();
  auto put = [&bytes, declared](qsizetype at) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>((declared >> (8 * i)) & 0xFF);
  };
  ASSERT_TRUE(bytes.startsWith("PK\x03\x04"));
  put(22);  // the local header's size
  const qsizetype central = bytes.lastIndexOf("PK\x01\x02");
  ASSERT_GT(central, 0);
  put(central + 24);  // the central directory's size
  f.seek(0);
  f.write(bytes);
}

int64_t peak_mb(bool reset) { return static_cast<int64_t>(mvtest::peak_memory_mb(reset)); }

// The temporary files an import left in the folders it writes to.
std::vector<std::string> leftovers(const mv::BackupPaths& paths) {
  std::vector<std::string> out;
  const std::string catalog_dir = QFileInfo(QString::fromStdString(paths.catalog_path)).absolutePath().toStdString();
  for (const std::string& dir : {paths.userdata_dir, paths.assets_dir, catalog_dir})
    for (const QString& n : QDir(QString::fromStdString(dir)).entryList({"*.morvane-tmp"}, QDir::Files | QDir::Hidden))
      out.push_back(dir + "/" + n.toStdString());
  return out;
}

// Archives made to exhaust the import: each is refused before it holds much memory,
// and the player's files stay byte for byte as they were.
TEST_F(BackupArchiveTest, HostileArchivesAreRefusedBeforeTheyFillTheMemory) {
  struct Case {
    const char* what;
    std::function<void()> make;
    std::string error;
  };
  const std::vector<Case> cases = {
      {"a catalog of millions of empty lists",
       [this] {
         std::string text = "{\"entries\": [";
         text.reserve(3 * 17500000 + 64);
         for (int i = 0; i < 17500000; ++i) text += "[],";
         text += "[]]}";
         make_zip(zip_path, {{"morvane_catalog.json", text}});
       },
       "ed_backup_err_json"},
      {"a list of millions of empty lists",
       [this] {
         std::string text = "[";
         for (int i = 0; i < 5000000; ++i) text += "[],";
         text += "[]]";
         make_zip(zip_path, {{"custom_clubs.json", text}});
       },
       "ed_backup_err_json"},
      {"an entry inflating far past its header's size",
       [this] { make_lying_zip(zip_path, "morvane_catalog.json", zip_uint64_t{150} << 20, 100); },
       "ed_backup_err_size"},
      {"a picture beyond the picture's size",
       [this] { make_lying_zip(zip_path, "assets/ingame/studio_1.png", zip_uint64_t{64} << 20, 64u << 20); },
       "ed_backup_err_size"},
      {"a picture that is none",
       [this] {
         make_zip(zip_path, {{"custom_clubs.json", "[]"}, {"assets/ingame/studio_1.png", std::string(5000, 'x')}});
       },
       "ed_backup_err_picture"},
      // Within the catalog's size (a larger one is refused by its header), past the text's.
      {"a catalog of one text of 200 MB",
       [this] {
         ASSERT_TRUE(mvtest::make_made_zip(
             zip_path,
             {{"morvane_catalog.json", {zip_uint64_t{200} << 20, 0, '0', R"({"entries": [{"title": ")", R"("}]})"}}}));
       },
       "ed_backup_err_text"},
      {"thousands of entries",
       [this] {
         std::vector<Entry> many{{"custom_clubs.json", "[]"}};
         for (int i = 0; i < 5000; ++i) many.push_back({"assets/ingame/p" + std::to_string(i) + ".png", picture});
         make_zip(zip_path, many);
       },
       "ed_backup_err_entries"},
  };
  write_text(userdata() + "/custom_clubs.json", "[\"mine\"]");
  write_text(mv::CATALOG_PATH(), R"({"entries": []})");
  const auto before_userdata = tree_hashes(QString::fromStdString(userdata()));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.make();
    const int64_t base = peak_mb(true);
    QElapsedTimer clock;
    clock.start();
    const mv::BackupContents in = mv::read_backup(zip_path, paths);
    const int64_t ms = clock.elapsed();
    const int64_t grew = peak_mb(false) - base;
    std::printf("[Backup] %s: %lld ms, %lld MB more at the peak, %lld KB archive\n", c.what, static_cast<long long>(ms),
                static_cast<long long>(grew),
                static_cast<long long>(QFileInfo(QString::fromStdString(zip_path)).size() / 1024));
    EXPECT_FALSE(in.ok);
    EXPECT_TRUE(in.files.empty());
    EXPECT_EQ(in.error.substr(0, 10), mv::t(c.error).substr(0, 10)) << in.error;
    EXPECT_LT(grew, 100);
    EXPECT_EQ(tree_hashes(QString::fromStdString(userdata())), before_userdata);
    EXPECT_EQ(slurp(mv::CATALOG_PATH()), R"({"entries": []})");
    EXPECT_FALSE(QFile::exists(QString::fromStdString(mv::user_assets_dir() + "/studio_1.png")));
    EXPECT_EQ(leftovers(paths), std::vector<std::string>{});
  }
}

// Videos of any size are taken, each inflated piece by piece into its own file beside
// its slot: four of them, hundreds of megabytes together, pass through the import
// without being held, and come back byte for byte.
TEST_F(BackupArchiveTest, LargeVideosPassThroughWithoutBeingHeld) {
  const zip_uint64_t video = zip_uint64_t{64} << 20;
  std::vector<std::pair<std::string, Blanks>> entries{{"custom_clubs.json", {0, 0, ' ', "[\"restored\"]", ""}}};
  for (int i = 1; i <= 4; ++i)
    entries.push_back({"assets/ingame/venue_" + std::to_string(i) + ".mp4", {video, 0, '\0', "", ""}});
  ASSERT_TRUE(mvtest::make_made_zip(zip_path, entries));
  write_text(mv::user_assets_dir() + "/venue_2.mp4", "the player's older video");

  const int64_t base = peak_mb(true);
  QElapsedTimer clock;
  clock.start();
  mv::BackupContents in = mv::read_backup(zip_path, paths);
  const int64_t ms = clock.elapsed();
  const int64_t grew = peak_mb(false) - base;
  std::printf("[Backup] four videos of 64 MB: %lld ms, %lld MB more at the peak, %lld KB archive\n",
              static_cast<long long>(ms), static_cast<long long>(grew),
              static_cast<long long>(QFileInfo(QString::fromStdString(zip_path)).size() / 1024));
  ASSERT_TRUE(in.ok) << in.error;
  ASSERT_EQ(in.files.size(), 5u);
  EXPECT_LT(grew, 100);
  // Nothing is in place before the restore.
  EXPECT_EQ(slurp(mv::user_assets_dir() + "/venue_2.mp4"), "the player's older video");

  const mv::BackupResult restored = mv::restore_backup(in);
  ASSERT_TRUE(restored.ok) << restored.error;
  for (int i = 1; i <= 4; ++i) {
    const std::string path = mv::user_assets_dir() + "/venue_" + std::to_string(i) + ".mp4";
    QFile f(QString::fromStdString(path));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << path;
    EXPECT_EQ(f.size(), static_cast<qint64>(video)) << path;
    bool zeros = true;
    while (!f.atEnd() && zeros) {
      const QByteArray piece = f.read(1 << 20);
      zeros = piece.count('\0') == piece.size();
    }
    EXPECT_TRUE(zeros) << path;
  }
  EXPECT_EQ(slurp(userdata() + "/custom_clubs.json"), "[\"restored\"]");
  EXPECT_EQ(leftovers(paths), std::vector<std::string>{});
}

// An import checked and then declined (or dropped) leaves nothing behind and changes
// nothing.
TEST_F(BackupArchiveTest, ADeclinedImportLeavesNoFileBehind) {
  write_text(userdata() + "/custom_clubs.json", "[\"mine\"]");
  make_zip(zip_path, {{"custom_clubs.json", "[\"restored\"]"},
                      {"morvane_catalog.json", R"({"entries": []})"},
                      {"assets/ingame/venue_1.mp4", "a video"}});
  {
    const mv::BackupContents in = mv::read_backup(zip_path, paths);
    ASSERT_TRUE(in.ok) << in.error;
    EXPECT_EQ(leftovers(paths).size(), 3u);
  }
  EXPECT_EQ(leftovers(paths), std::vector<std::string>{});
  EXPECT_EQ(slurp(userdata() + "/custom_clubs.json"), "[\"mine\"]");
  EXPECT_FALSE(QFile::exists(QString::fromStdString(mv::CATALOG_PATH())));
  EXPECT_FALSE(QFile::exists(QString::fromStdString(mv::user_assets_dir() + "/venue_1.mp4")));
}

// However small the pieces an entry is inflated in, every byte arrives and every
// bound is seen: texts with quotes and escapes, a catalog text at its bound taken,
// one byte past it refused.
TEST_F(BackupArchiveTest, EveryPieceSizeKeepsTheBytesAndTheBounds) {
  const std::string list = R"([{"name": "a \"quoted\" \\ name", "x": [1, 2, {"y": "]}\""}]}])";
  auto catalog = [](int64_t text_bytes) {
    // Escaped quotes count as they are written, two bytes each.
    std::string text(static_cast<size_t>(text_bytes) - 4, 'A');
    text += "\\\"\\\"";
    return R"({"entries": [{"title": ")" + text + R"("}]})";
  };
  struct Case {
    int64_t text_bytes;
    bool ok;
  };
  const Case cases[] = {{mv::kCatalogMaxTextBytes, true}, {mv::kCatalogMaxTextBytes + 1, false}};
  for (const int64_t chunk : {int64_t{1}, int64_t{7}, int64_t{1} << 20}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::to_string(chunk) + " / " + std::to_string(c.text_bytes));
      mv::BackupLimits limits;
      limits.chunk_bytes = chunk;
      make_zip(zip_path, {{"custom_clubs.json", list}, {"morvane_catalog.json", catalog(c.text_bytes)}});
      const mv::BackupContents in = mv::read_backup(zip_path, paths, limits);
      EXPECT_EQ(in.ok, c.ok) << in.error;
      if (!c.ok) {
        EXPECT_EQ(in.error, mv::t("ed_backup_err_text", {{"name", "morvane_catalog.json"}}));
        continue;
      }
      ASSERT_TRUE(mv::restore_backup(in).ok);
      EXPECT_EQ(slurp(userdata() + "/custom_clubs.json"), list);
      EXPECT_EQ(slurp(mv::CATALOG_PATH()), catalog(c.text_bytes));
    }
  }
  EXPECT_EQ(leftovers(paths), std::vector<std::string>{});
}

// The catalog an import takes is one every start reads: a text the start would refuse
// is refused at the import too.
TEST_F(BackupArchiveTest, TheImportBoundsACatalogTextAsTheStartDoes) {
  const std::string too_long(static_cast<size_t>(mv::kCatalogMaxTextBytes) + 1, 'B');
  const std::string cases[] = {
      R"({"entries": [{"title": ")" + too_long + R"("}]})",
      R"({"entries": [{"cover_b64": ")" + too_long + R"("}]})",
      R"({")" + too_long + R"(": 1, "entries": []})",
  };
  for (const std::string& text : cases) {
    make_zip(zip_path, {{"morvane_catalog.json", text}});
    const mv::BackupContents in = mv::read_backup(zip_path, paths);
    EXPECT_FALSE(in.ok);
    EXPECT_EQ(in.error, mv::t("ed_backup_err_text", {{"name", "morvane_catalog.json"}}));
    write_text(mv::CATALOG_PATH(), text);
    EXPECT_TRUE(mv::read_catalog_file(mv::CATALOG_PATH(), mv::catalog_file_limits()).file.unreadable());
  }
}

}  // namespace
