// The player's studio pictures and venue videos: which file the game shows, the
// size verdicts, the file operations and the real ffmpeg conversions.
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <filesystem>
#include <fstream>
#include <set>

#include "base/json_io.h"
#include "base/lang.h"
#include "base/paths.h"
#include "data/player.h"
#include "systems/career/dashboard.h"
#include "systems/editor/asset_slots.h"
#include "systems/save/interrupted_writes.h"
#include "test_support.h"

namespace {

namespace fs = std::filesystem;

class AssetSlotsTest : public mvtest::CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    shipped_ = userdata() + "/../shipped";
    own_ = mv::user_assets_dir();
    fs::create_directories(shipped_);
  }
  static std::string read(const std::string& path) {
    std::string s;
    // The result is not checked, so a missing file raises no error here. The killed-game test
    // relies on this when it polls for a pid file that is not there yet.
    mv::read_file(path, s);
    return s;
  }
  static bool run(const QString& program, const QStringList& args, QByteArray* out = nullptr) {
    QProcess p;
    p.start(program, args);
    // After 60 seconds the helper gives up, and the QProcess destructor then kills the program, so
    // a hanging ffmpeg cannot block the test run.
    if (!p.waitForFinished(60000)) return false;
    if (out) *out = p.readAllStandardOutput();
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
  }
  // A small clip from ffmpeg's own test sources; sound when asked.
  static bool make_clip(const std::string& path, int w, int h, double seconds, bool sound) {
    const QString dur = QString::number(seconds);
    QStringList a{"-y",
                  "-loglevel",
                  "error",
                  "-f",
                  "lavfi",
                  "-i",
                  QString("testsrc=size=%1x%2:rate=25:duration=%3").arg(w).arg(h).arg(dur)};
    // The tone is a second input, so it must come after the first input and before the output
    // options: ffmpeg applies options to the file named next. It gives the conversion a sound
    // track to drop.
    if (sound)
      a << "-f"
        << "lavfi"
        << "-i"
        << "sine=frequency=440:duration=" + dur << "-c:a"
        << "aac";
    a << "-c:v"
      << "libx264"
      << "-preset"
      << "ultrafast"
      << "-pix_fmt"
      << "yuv420p" << QString::fromStdString(path);
    return run("ffmpeg", a);
  }
  static std::string ffmpeg() { return QStandardPaths::findExecutable("ffmpeg").toStdString(); }
  // A clip whose header is whole and whose frames are scrambled: ffmpeg starts, turns
  // what it can into video, prints its sums and then gives up on the decoding errors.
  static bool make_broken_clip(const std::string& path) {
    // faststart moves the clip's index to the front, where the scrambling below does not reach.
    // Without it the index would lie at the end and be destroyed, and ffmpeg would refuse the file
    // at once instead of failing while it decodes.
    if (!run("ffmpeg", {"-y", "-loglevel", "error", "-f", "lavfi", "-i", "testsrc=size=320x240:rate=25:duration=4",
                        "-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p", "-movflags", "+faststart",
                        QString::fromStdString(path)}))
      return false;
    std::string bytes = read(path);
    uint32_t x = 1;
    // The first fifth stays whole; the rest is overwritten by a generator with a fixed start
    // value, so the clip is broken in the same way on each run for the same input bytes. The
    // middle bits are taken because the low bits of such a generator repeat after few steps.
    for (size_t i = bytes.size() / 5; i < bytes.size(); ++i) {
      x = x * 1103515245u + 12345u;
      bytes[i] = static_cast<char>((x >> 16) & 0xFF);
    }
    return mv::write_file_atomic(path, bytes);
  }
  // The shipped studio pictures and venue videos with their bytes.
  static std::map<std::string, std::string> tracked_assets() {
    // Tests take this map before and after their work and compare the two, which shows that
    // importing, converting and deleting left the shipped files alone.
    std::map<std::string, std::string> m;
    for (const mv::AssetSlot& s : mv::asset_slots()) m[s.file] = read(mv::asset_path(s.file));
    return m;
  }
  std::string shipped_, own_;
};

// The names in a folder.
std::set<std::string> folder_names(const std::string& dir) {
  std::set<std::string> names;
  std::error_code ec;
  // The error_code form makes a folder that does not exist give an empty set instead of throwing.
  for (const auto& e : fs::directory_iterator(dir, ec)) names.insert(e.path().filename().string());
  return names;
}

// A stand-in converter: `body` runs with $out set to its output file (the last argument
// without "file:"), as ffmpeg writes it, following links.
std::string write_converter(const std::string& path, const std::string& body) {
  std::ofstream f(path);
  f << "#!/bin/sh\nfor a; do last=\"$a\"; done\nout=\"${last#file:}\"\n" << body << "\n";
  f.close();
  // A file made by ofstream has no execute right, and without it the script could not be started
  // as a program.
  fs::permissions(path, fs::perms::owner_all);
  return path;
}

// This has to be a macro: GTEST_SKIP returns from the function it stands in, so inside a helper it
// would leave only the helper and the test would run on. It calls the fixture's ffmpeg(), so it
// works only in tests of that fixture.
#define NEED_FFMPEG()                                                          \
  if (ffmpeg().empty() || QStandardPaths::findExecutable("ffprobe").isEmpty()) \
  GTEST_SKIP() << "ffmpeg/ffprobe not on the search path"

TEST_F(AssetSlotsTest, TenSlotsInPageOrder) {
  std::vector<std::string> files;
  for (const mv::AssetSlot& s : mv::asset_slots()) files.push_back(s.file);
  EXPECT_EQ(files,
            (std::vector<std::string>{"studio_0.png", "studio_1.png", "studio_2.png", "studio_3.png", "studio_4.png",
                                      "venue_0.mp4", "venue_1.mp4", "venue_2.mp4", "venue_3.mp4", "venue_4.mp4"}));
  EXPECT_EQ(mv::find_asset_slot("venue_3.mp4")->kind, mv::AssetKind::Video);
  // A slot is found by its plain file name; the same name with a path in front gives null.
  EXPECT_EQ(mv::find_asset_slot("../studio_0.png"), nullptr);
}

TEST_F(AssetSlotsTest, ThePlayersFileComesFirstThenTheShippedOne) {
  struct Case {
    const char* name;
    bool own, shipped, own_is_folder;
    const char* expect;  // "own", "shipped" or ""
  } cases[] = {
      {"both", true, true, false, "own"},
      {"own only", true, false, false, "own"},
      {"shipped only", false, true, false, "shipped"},
      {"neither", false, false, false, ""},
      {"a folder is no file", false, true, true, "shipped"},
  };
  for (const Case& c : cases) {
    // Both folders are emptied on each pass, or a file from the case before would decide the next
    // one.
    fs::remove_all(own_);
    fs::remove_all(shipped_);
    fs::create_directories(shipped_);
    if (c.own) write_text(own_ + "/studio_2.png", "own");
    // A folder stands where the player's file would be. Testing only that the name exists would
    // choose it; the lookup must pass it over and fall back to the shipped file.
    if (c.own_is_folder) fs::create_directories(own_ + "/studio_2.png");
    if (c.shipped) write_text(shipped_ + "/studio_2.png", "shipped");
    const std::string shown = mv::shown_asset_path("studio_2.png", own_, shipped_);
    const std::string want = std::string(c.expect) == "own"       ? own_ + "/studio_2.png"
                             : std::string(c.expect) == "shipped" ? shipped_ + "/studio_2.png"
                                                                  : "";
    EXPECT_EQ(shown, want) << c.name;
  }
}

TEST_F(AssetSlotsTest, TheDashboardShowsThePlayersFileAndTheShippedOneAfterADelete) {
  mv::Player p("ANNA", "#FA4C29");
  write_text(shipped_ + "/studio_0.png", "shipped");
  write_text(own_ + "/studio_0.png", "own");
  EXPECT_EQ(mv::choose_dashboard_scene(p, shipped_, own_).path, own_ + "/studio_0.png");
  mv::BookingOffer o;
  // An accepted booking turns the scene from the studio to the venue, and stage 1 then selects
  // venue_1.
  o.accepted = true;
  p.booking_offers.push_back(o);
  p.stage = 1;
  write_text(own_ + "/venue_1.mp4", "own video");
  mv::DashboardScene s = mv::choose_dashboard_scene(p, shipped_, own_);
  EXPECT_EQ(s.kind, mv::DashboardScene::Kind::VenueVideo);
  EXPECT_EQ(s.path, own_ + "/venue_1.mp4");

  ASSERT_TRUE(mv::delete_user_asset(*mv::find_asset_slot("venue_1.mp4"), own_).ok);
  // The shipped folder of this test holds no venue_1.mp4, so once the player's video is deleted
  // there is no file left to show and the painted venue takes over.
  EXPECT_EQ(mv::choose_dashboard_scene(p, shipped_, own_).kind, mv::DashboardScene::Kind::VenuePainted);
  // Without a booking the scene returns to the studio, where deleting the player's picture
  // uncovers the shipped one.
  p.booking_offers.clear();
  ASSERT_TRUE(mv::delete_user_asset(*mv::find_asset_slot("studio_0.png"), own_).ok);
  EXPECT_EQ(mv::choose_dashboard_scene(p, shipped_, own_).path, shipped_ + "/studio_0.png");
  // Nothing left to delete is no failure.
  EXPECT_TRUE(mv::delete_user_asset(*mv::find_asset_slot("studio_0.png"), own_).ok);
}

TEST_F(AssetSlotsTest, SizeVerdictsAndTheQuestionToConvert) {
  const int64_t MB = 1048576;
  struct Case {
    int64_t bytes;
    bool converter;
    const char* verdict;
    bool asks;
  } cases[] = {
      {15 * MB, true, "asset_optimized", false},
      {15 * MB + MB / 10, true, "ed_asset_convert_advised", true},
      {15 * MB + MB / 10, false, "ed_asset_convert_advised", false},
      {50 * MB, true, "ed_asset_convert_advised", true},
      {50 * MB + MB / 10, true, "ed_asset_too_big", true},
  };
  // Both limits belong to the lower class: exactly 15 MB is still fine and exactly 50 MB is still
  // only advised, while a tenth of a megabyte more tips each. The question to convert also needs a
  // converter, so the same 15.1 MB asks with one and stays silent without.
  for (const Case& c : cases) {
    EXPECT_EQ(mv::video_size_verdict_key(c.bytes), c.verdict) << c.bytes;
    EXPECT_EQ(mv::asks_to_convert(c.bytes, c.converter), c.asks) << c.bytes << " " << c.converter;
  }
  // MB / 10 is cut to 104857 bytes, which puts the size a hair under 15.1; the text is rounded,
  // not cut, and uses a decimal comma.
  EXPECT_EQ(mv::size_mb_text(15 * MB + MB / 10), "15,1");
  // The size as a card shows it: a shipped video of some KB is never "0,0 MB".
  const std::pair<int64_t, const char*> shown[] = {{0, "0 KB"},
                                                   {100, "1 KB"},
                                                   {25148, "25 KB"},
                                                   {48493, "47 KB"},
                                                   {MB - 1, "1.024 KB"},
                                                   {MB, "1,0 MB"},
                                                   {15 * MB + MB / 10, "15,1 MB"}};
  // Kilobytes are rounded to the nearest, 25148 bytes (24.6) to 25 and 48493 (47.4) to 47, but a
  // file that is not empty shows at least 1 KB. One byte short of a megabyte is still given in KB,
  // as 1.024 with a dot for the thousands.
  for (const auto& [bytes, text] : shown) EXPECT_EQ(mv::size_text(bytes), text) << bytes;
}

TEST_F(AssetSlotsTest, FfmpegGetsPlainFilesAndOverwritesItsOwnTemporaryFile) {
  // The source name is chosen to look like ffmpeg's concat protocol, which would join two other
  // files. As the argument has to start with "file:/", the name must be turned into a path from
  // the root before the prefix is put on.
  const auto args = mv::convert_args("concat:/a.mp4|/b.mp4", "/tmp/x/.venue_2.mp4.0123456789abcdef.morvane-tmp");
  EXPECT_EQ(args.front(), "-y");
  const auto input = std::find(args.begin(), args.end(), "-i") + 1;
  EXPECT_EQ(input->rfind("file:/", 0), 0u) << *input;  // never read as a protocol
  EXPECT_EQ(args.back(), "file:/tmp/x/.venue_2.mp4.0123456789abcdef.morvane-tmp");
  // The temporary name tells ffmpeg nothing: the container is named.
  EXPECT_EQ(*(args.end() - 3), "-f");
  EXPECT_EQ(*(args.end() - 2), "mp4");
  // These stand for no sound, the index at the front, the H.264 encoder and the first video stream
  // only.
  for (const char* want : {"-an", "+faststart", "libx264", "0:v:0"})
    EXPECT_NE(std::find(args.begin(), args.end(), want), args.end()) << want;
}

TEST_F(AssetSlotsTest, AnErrorIsCutToItsLastCharactersAndBrokenBytesAreDropped) {
  const std::string umlauts(60, 'x');
  std::string text = "start " + umlauts;
  for (int i = 0; i < 50; ++i) text += "ä";
  text += "\xff\xfe";
  // The limit counts characters, not bytes. The text ends in 50 umlauts of two bytes each, so
  // cutting at 100 bytes would leave no x at all; counted as characters, 50 x and 50 umlauts
  // remain. The two invalid bytes at the end are dropped and do not use up the limit.
  const std::string cut = mv::last_chars(text, 100);
  EXPECT_EQ(
      cut, std::string(50, 'x') + [] {
        std::string s;
        for (int i = 0; i < 50; ++i) s += "ä";
        return s;
      }());
  EXPECT_EQ(mv::last_chars("kurz", 100), "kurz");
}

// The reason of a failure is the converter's last error, not the figures it prints
// after it; a converter without level tags gives its last line that is no figure.
TEST_F(AssetSlotsTest, AFailuresReasonIsTheLastErrorNotTheClosingStatistics) {
  struct Case {
    const char* what;
    std::string output;
    std::string reason;
  };
  // What ffmpeg prints after an error, including "Conversion failed!", is tagged info and so must
  // lose against the earlier error line. The progress line ends in a carriage return.
  const std::string sums =
      "[info] frame=   11 fps=0.0 q=-1.0 Lsize=      24kB time=00:00:00.32 bitrate= 620.0kbits/s speed=1.65x    \r"
      "[info] video:23kB audio:0kB subtitle:0kB other streams:0kB global headers:0kB muxing overhead: 4.2%\n"
      "[libx264 @ 0x55f2e5fcf200] [info] ref P L0: 63.4% 36.6%\n"
      "[libx264 @ 0x55f2e5fcf200] [info] kb/s:214.07\n[info] Conversion failed!\n";
  const std::vector<Case> cases = {
      {"an error, then the sums",
       "[info]   Duration: 00:00:04.00, start: 0.000000\n"
       "[h264 @ 0x55cfdd93d240] [error] Invalid NAL unit size (1 > 2).\n"
       "[error] Error while decoding stream #0:0: Invalid data found when processing input\n" +
           sums,
       "Error while decoding stream #0:0: Invalid data found when processing input"},
      {"an error of a part, its context dropped",
       "[mov,mp4,m4a,3gp,3g2,mj2 @ 0x55e4] [warning] Format mov detected only with low score\n"
       "[mov,mp4,m4a,3gp,3g2,mj2 @ 0x55e4] [error] moov atom not found\n",
       "moov atom not found"},
      {"a fatal line", "[fatal] Stream map '0:v:0' matches no streams.\nTo ignore this, add a trailing '?'\n",
       "Stream map '0:v:0' matches no streams."},
      {"only a warning", "[info] Input #0\n[warning] deprecated pixel format used\n[info] kb/s:12\n",
       "deprecated pixel format used"},
      {"no level tags", "Input #0\nsource.mp4: No such file or directory\nframe=  1 fps=0 size= 0kB time=00:00:00.00\n",
       "source.mp4: No such file or directory"},
      {"nothing said", "  \r\n", "ffmpeg exit 1"},
      {"a long reason keeps its end", "[error] " + std::string(150, 'x') + " the end\n",
       std::string(92, 'x') + " the end"},
  };
  // The 1 is the exit code, which shows up only when the output holds nothing usable: "ffmpeg exit
  // 1". The long reason is held to 100 characters from its end, 92 x and the 8 of " the end".
  for (const Case& c : cases) EXPECT_EQ(mv::converter_failure_reason(c.output, 1), c.reason) << c.what;
}

TEST_F(AssetSlotsTest, AConversionOfABrokenVideoSaysWhyItFailed) {
  NEED_FFMPEG();
  const std::string broken = home() + "/broken.mp4";
  ASSERT_TRUE(make_broken_clip(broken));
  const std::string target = own_ + "/venue_1.mp4";
  write_text(target, "the old video");
  std::atomic<bool> cancel{false};
  const mv::ConvertOutcome out = mv::run_conversion(ffmpeg(), broken, target, cancel);
  EXPECT_FALSE(out.success);
  EXPECT_NE(out.error.find("Invalid data found when processing input"), std::string::npos) << out.error;
  // Percent signs occur in the closing statistics, so finding one would mean that the figures were
  // taken for the reason.
  EXPECT_EQ(out.error.find('%'), std::string::npos) << out.error;
  EXPECT_EQ(read(target), "the old video");
  // The failed run must also take its temporary file away, leaving just the old video in the
  // folder.
  EXPECT_EQ(folder_names(own_), std::set<std::string>{"venue_1.mp4"});
}

TEST_F(AssetSlotsTest, APictureIsCheckedAndStoredUnderTheSlotsName) {
  const auto before = tracked_assets();
  QImage img(40, 20, QImage::Format_RGB32);
  img.fill(Qt::red);
  const std::string jpg = home() + "/photo.jpg";
  ASSERT_TRUE(img.save(QString::fromStdString(jpg), "JPG"));
  const mv::AssetSlot& slot = *mv::find_asset_slot("studio_3.png");
  ASSERT_TRUE(mv::import_picture(jpg, slot, own_).ok);
  // The slot's name ends in .png while the stored bytes are a JPEG. QImage goes by the content, so
  // the picture loads all the same.
  const QImage stored(QString::fromStdString(own_ + "/studio_3.png"));
  EXPECT_EQ(stored.size(), QSize(40, 20));
  // The import copies the file byte for byte rather than encoding it again, and keeps its
  // modification time too.
  EXPECT_EQ(read(own_ + "/studio_3.png"), read(jpg));
  EXPECT_EQ(fs::last_write_time(own_ + "/studio_3.png"), fs::last_write_time(jpg));

  // Not a picture: refused, the stored one unchanged.
  write_text(home() + "/notes.png", "this is text");
  const mv::AssetOpResult bad = mv::import_picture(home() + "/notes.png", slot, own_);
  EXPECT_FALSE(bad.ok);
  EXPECT_FALSE(bad.error.empty());
  EXPECT_EQ(read(own_ + "/studio_3.png"), read(jpg));
  // A valid picture is still refused when the slot is one for a video.
  EXPECT_FALSE(mv::import_picture(jpg, *mv::find_asset_slot("venue_0.mp4"), own_).ok);
  EXPECT_EQ(tracked_assets(), before);
}

TEST_F(AssetSlotsTest, AVideoCopyReplacesTheTargetWhole) {
  write_text(home() + "/clip.mp4", "new video bytes");
  write_text(own_ + "/venue_0.mp4", "old");
  ASSERT_TRUE(mv::import_video_copy(home() + "/clip.mp4", *mv::find_asset_slot("venue_0.mp4"), own_).ok);
  EXPECT_EQ(read(own_ + "/venue_0.mp4"), "new video bytes");
  const mv::AssetOpResult missing =
      mv::import_video_copy(home() + "/none.mp4", *mv::find_asset_slot("venue_0.mp4"), own_);
  EXPECT_FALSE(missing.ok);
  // The source could not be read, so the video stored by the import before it must be untouched.
  EXPECT_EQ(read(own_ + "/venue_0.mp4"), "new video bytes");
  // Only the target is left in the folder: no temporary file.
  EXPECT_EQ(std::distance(fs::directory_iterator(own_), fs::directory_iterator{}), 1);
}

TEST_F(AssetSlotsTest, ASlotConvertsOnceAtATime) {
  ASSERT_TRUE(mv::claim_asset_slot("venue_2.mp4"));
  EXPECT_FALSE(mv::claim_asset_slot("venue_2.mp4"));
  EXPECT_TRUE(mv::asset_slot_busy("venue_2.mp4"));
  // A claim holds for one slot only: venue_3 can be taken while venue_2 is busy.
  EXPECT_TRUE(mv::claim_asset_slot("venue_3.mp4"));
  mv::release_asset_slot("venue_2.mp4");
  mv::release_asset_slot("venue_3.mp4");
  EXPECT_TRUE(mv::claim_asset_slot("venue_2.mp4"));
  // Claims are made by name and not through the fixture, so the test gives back each one it took;
  // otherwise the slot would stay busy for later code in this process.
  mv::release_asset_slot("venue_2.mp4");
}

// The order of the top-level MP4 boxes.
std::vector<std::string> top_boxes(const std::string& bytes) {
  std::vector<std::string> out;
  size_t at = 0;
  while (at + 8 <= bytes.size()) {
    // A box starts with its length as four big-endian bytes, followed by four letters for its
    // type. Each byte is cast to unsigned first, as a char above 127 would otherwise widen to a
    // negative number and spoil the upper bits.
    uint64_t size = (uint64_t(uint8_t(bytes[at])) << 24) | (uint64_t(uint8_t(bytes[at + 1])) << 16) |
                    (uint64_t(uint8_t(bytes[at + 2])) << 8) | uint64_t(uint8_t(bytes[at + 3]));
    out.push_back(bytes.substr(at + 4, 4));
    // A length of 1 means that the real one follows the type as eight bytes, which large boxes
    // use.
    if (size == 1 && at + 16 <= bytes.size()) {
      size = 0;
      for (int i = 0; i < 8; ++i) size = (size << 8) | uint8_t(bytes[at + 8 + i]);
    }
    // A length below 8 would not even cover the box's own header. This includes 0, which stands
    // for "up to the end of the file" and would keep the loop at the same place for ever.
    if (size < 8) break;
    at += size;
  }
  return out;
}

TEST_F(AssetSlotsTest, RealConversionGivesSilentH264At720pWithItsIndexFirst) {
  NEED_FFMPEG();
  const auto before = tracked_assets();
  const std::string src = home() + "/in.mp4";
  // The source differs from the wanted result in size and in having sound, so both changes can be
  // seen in the output.
  ASSERT_TRUE(make_clip(src, 320, 240, 1, true));
  const std::string target = own_ + "/venue_2.mp4";
  std::atomic<bool> cancel{false};
  int last = -1;
  const mv::ConvertOutcome out = mv::run_conversion(ffmpeg(), src, target, cancel, [&](int p) { last = p; });
  ASSERT_TRUE(out.success) << out.error;
  EXPECT_EQ(out.bytes, static_cast<int64_t>(fs::file_size(target)));
  // last starts at -1, so this holds only if progress was reported at least once.
  EXPECT_GE(last, 0);
  EXPECT_EQ(folder_names(own_), std::set<std::string>{"venue_2.mp4"});

  QByteArray probe;
  ASSERT_TRUE(run("ffprobe",
                  {"-v", "error", "-show_entries", "stream=codec_type,codec_name,width,height", "-of", "csv=p=0",
                   QString::fromStdString(target)},
                  &probe));
  // ffprobe prints one line per stream, so a single line also proves that the sound track is gone.
  EXPECT_EQ(probe.trimmed().toStdString(), "h264,video,1280,720");
  const auto boxes = top_boxes(read(target));
  const auto moov = std::find(boxes.begin(), boxes.end(), "moov");
  const auto mdat = std::find(boxes.begin(), boxes.end(), "mdat");
  ASSERT_NE(moov, boxes.end());
  ASSERT_NE(mdat, boxes.end());
  // With the index (moov) ahead of the frames (mdat) a player can start before it has read the
  // whole file.
  EXPECT_LT(moov, mdat);

  // The delete takes only the player's file.
  ASSERT_TRUE(mv::delete_user_asset(*mv::find_asset_slot("venue_2.mp4"), own_).ok);
  EXPECT_FALSE(fs::exists(target));
  EXPECT_EQ(tracked_assets(), before);
}

TEST_F(AssetSlotsTest, AFailedOrCancelledConversionLeavesTheTargetAsItWas) {
  NEED_FFMPEG();
  const std::string target = own_ + "/venue_1.mp4";
  write_text(target, "the old video");
  write_text(home() + "/fake.mp4", "no video at all, only words");
  std::atomic<bool> cancel{false};
  const mv::ConvertOutcome bad = mv::run_conversion(ffmpeg(), home() + "/fake.mp4", target, cancel);
  EXPECT_FALSE(bad.success);
  EXPECT_FALSE(bad.error.empty());
  // The length is measured through QString, in characters, because the limit on the reason is not
  // one of bytes.
  EXPECT_LE(QString::fromStdString(bad.error).size(), 100);
  EXPECT_EQ(read(target), "the old video");
  EXPECT_EQ(folder_names(own_), std::set<std::string>{"venue_1.mp4"});

  const std::string src = home() + "/in.mp4";
  ASSERT_TRUE(make_clip(src, 320, 240, 1, false));
  // The flag is set before the start, so the run must notice it by itself and report a cancel
  // rather than an ordinary failure.
  cancel = true;
  const mv::ConvertOutcome stopped = mv::run_conversion(ffmpeg(), src, target, cancel);
  EXPECT_TRUE(stopped.cancelled);
  EXPECT_EQ(read(target), "the old video");
  EXPECT_EQ(folder_names(own_), std::set<std::string>{"venue_1.mp4"});
}

TEST_F(AssetSlotsTest, ThumbnailsAre120x68AndAShortClipLeavesNoFile) {
  NEED_FFMPEG();
  // A temporary folder of this test's own: other tests make thumbnails at the same time.
  const QByteArray old_tmp = qgetenv("TMPDIR");
  const std::string tmp = home() + "/tmp";
  fs::create_directories(tmp);
  qputenv("TMPDIR", QByteArray::fromStdString(tmp));
  // tempPath is asked anew at each call and follows TMPDIR, so the count covers only this test's
  // folder.
  auto thumbs_in_temp = [] { return QDir(QDir::tempPath()).entryList({"morvane_thumb_*"}, QDir::Files).size(); };
  const qsizetype before = thumbs_in_temp();
  std::atomic<bool> cancel{false};
  const std::string three = home() + "/three.mp4";
  ASSERT_TRUE(make_clip(three, 320, 240, 3, false));
  const auto jpg = mv::run_thumbnail(ffmpeg(), three, cancel);
  ASSERT_TRUE(jpg.has_value());
  EXPECT_EQ(QImage::fromData(QByteArray::fromStdString(*jpg)).size(), QSize(120, 68));

  const std::string one = home() + "/one.mp4";
  ASSERT_TRUE(make_clip(one, 320, 240, 1, false));
  // The one-second clip is too short to yield a picture. That must give an empty result and leave
  // no temporary file behind.
  EXPECT_FALSE(mv::run_thumbnail(ffmpeg(), one, cancel).has_value());
  EXPECT_EQ(thumbs_in_temp(), before);
  // A null value means that the variable was not set at all, which differs from being set to
  // nothing; each state is restored as it was.
  if (old_tmp.isNull())
    qunsetenv("TMPDIR");
  else
    qputenv("TMPDIR", old_tmp);
}

// The thumbnail's temporary file lies in the shared temporary folder, where anyone may
// put a link at its name (where it has one) while ffmpeg runs: ffmpeg writes into the
// open file and the picture is read back from it, so the link's target is neither
// written nor read.
TEST_F(AssetSlotsTest, AThumbnailNeverWritesThroughALinkAtItsTemporaryName) {
  const QByteArray old_tmp = qgetenv("TMPDIR");
  const std::string tmp = home() + "/tmp";
  fs::create_directories(tmp);
  qputenv("TMPDIR", QByteArray::fromStdString(tmp));
  const std::string outside = home() + "/outside.txt";
  write_text(outside, "not the game's file");
  // The script replaces each thumbnail file it finds by a link to the outside file and only then
  // writes its output. When no file has a visible name, the shell leaves the pattern as it is, and
  // the -e test skips it.
  const std::string converter =
      write_converter(home() + "/thumb.sh",
                      "for f in \"" + tmp + "\"/morvane_thumb_*; do [ -e \"$f\" ] || continue; rm -f \"$f\"; ln -s \"" +
                          outside + "\" \"$f\"; done\necho picture > \"$out\"");
  std::atomic<bool> cancel{false};
  const auto jpg = mv::run_thumbnail(converter, home() + "/in.mp4", cancel);
  EXPECT_EQ(read(outside), "not the game's file");
  ASSERT_TRUE(jpg.has_value());
  // The source video does not exist, but this converter never opens it. The line break comes from
  // echo.
  EXPECT_EQ(*jpg, "picture\n");
  EXPECT_EQ(folder_names(tmp), std::set<std::string>{});  // nothing left, no link either
  if (old_tmp.isNull())
    qunsetenv("TMPDIR");
  else
    qputenv("TMPDIR", old_tmp);
}

// The conversion a killed game leaves: run by this test program itself as the "game"
// (the test below starts it with the paths in its environment); it never returns on
// its own while the converter waits.
TEST(AssetSlotsGame, ConvertsUntilKilled) {
  const QByteArray converter = qgetenv("MORVANE_TEST_CONVERTER");
  // In a normal run the variable is missing and the test is skipped; it does its work only as the
  // child process of the killed-game test.
  if (converter.isEmpty()) GTEST_SKIP() << "run by KilledGameLeavesNoConverterAndTheNextStartNoTemporaryFile";
  std::atomic<bool> cancel{false};
  mv::run_conversion(converter.toStdString(), qgetenv("MORVANE_TEST_SOURCE").toStdString(),
                     qgetenv("MORVANE_TEST_TARGET").toStdString(), cancel);
}

// Whether a process is gone (or a zombie no one waits for any more).
bool process_gone(pid_t pid) {
  QFile stat(QString("/proc/%1/stat").arg(pid));
  if (!stat.open(QIODevice::ReadOnly)) return true;
  const QString line = QString::fromUtf8(stat.readAll());
  // The line reads like "42 (sleep) S 1". The name in brackets may itself contain spaces or
  // brackets, so the search is for the last closing one; the state letter follows it after a
  // space.
  const qsizetype close = line.lastIndexOf(')');
  return close < 0 || line.mid(close + 2, 1) == "Z";
}

TEST_F(AssetSlotsTest, KilledGameLeavesNoConverterAndTheNextStartNoTemporaryFile) {
  const std::string pid_file = home() + "/converter.pid";
  // The script writes down its own process id, and exec then turns that same process into sleep.
  // The id therefore stays right, and there is no separate child that could live on unnoticed.
  const std::string converter = write_converter(
      home() + "/slow_ffmpeg", "echo $$ > \"" + pid_file + "\"\necho partial > \"$out\"\nexec sleep 60");
  const std::string target = own_ + "/venue_3.mp4";
  write_text(target, "the old video");
  write_text(home() + "/source.mp4", "source");

  QProcess game;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  // The child sets up a HOME of its own in main, so it would not find this test's folders by
  // itself; the paths are handed over through the environment.
  env.insert("MORVANE_TEST_CONVERTER", QString::fromStdString(converter));
  env.insert("MORVANE_TEST_SOURCE", QString::fromStdString(home() + "/source.mp4"));
  env.insert("MORVANE_TEST_TARGET", QString::fromStdString(target));
  game.setProcessEnvironment(env);
  // The link is resolved here to get the path of this test program, and the filter makes the child
  // run just the one waiting test.
  game.start(QFile::symLinkTarget("/proc/self/exe"), {"--gtest_filter=AssetSlotsGame.ConvertsUntilKilled"});
  ASSERT_TRUE(game.waitForStarted(10000));
  pid_t converter_pid = 0;
  // Waits up to 20 seconds, 400 times 50 ms. A pid file that is missing or still empty reads as 0,
  // which keeps the loop going.
  for (int i = 0; i < 400 && converter_pid == 0; ++i) {
    QThread::msleep(50);
    converter_pid = static_cast<pid_t>(QString::fromStdString(read(pid_file)).trimmed().toInt());
  }
  ASSERT_GT(converter_pid, 0);
  ASSERT_FALSE(process_gone(converter_pid));
  std::string temp;
  // While the converter waits, the folder holds the old video and the unfinished output, so the
  // other name is the temporary one.
  for (const std::string& n : folder_names(own_))
    if (n != "venue_3.mp4") temp = n;
  EXPECT_TRUE(temp.starts_with(".venue_3.mp4.") && temp.ends_with(".morvane-tmp")) << temp;

  game.kill();  // as a crash or a kill from outside ends the game
  game.waitForFinished(10000);
  bool gone = false;
  // The converter's end follows the game's with some delay, so it is given up to 10 seconds.
  for (int i = 0; i < 200 && !gone; ++i) {
    gone = process_gone(converter_pid);
    if (!gone) QThread::msleep(50);
  }
  // Ends the leftover process before the check fails, so that it does not sleep on after the test.
  if (!gone) ::kill(converter_pid, SIGKILL);
  EXPECT_TRUE(gone) << "the converter outlived the game";

  // The next start clears what the conversion left; the old video stays.
  EXPECT_GE(mv::remove_interrupted_writes(0), 1);
  EXPECT_EQ(folder_names(own_), std::set<std::string>{"venue_3.mp4"});
  EXPECT_EQ(read(target), "the old video");
}

// The converter writes its output as ffmpeg does, following a link at a name: the
// conversion's file is made fresh, never at a name a link can wait at, the converter
// writes into that file whatever is put at its name meanwhile, and the file takes the
// target's place only while the name still holds it.
TEST_F(AssetSlotsTest, AConversionNeverWritesThroughALink) {
  struct Case {
    const char* what;
    std::string body;
    bool success;
  };
  const std::string outside = home() + "/outside.txt";
  // Another program puts a link at the conversion's temporary name in the folder while
  // ffmpeg runs; ffmpeg then writes its output.
  const std::string swap =
      "for f in \"" + own_ + "\"/.venue_4.mp4.*.morvane-tmp; do rm -f \"$f\"; ln -s \"" + outside + "\" \"$f\"; done\n";
  const std::vector<Case> cases = {
      {"a link at the name an earlier version used", "echo converted > \"$out\"", true},
      {"the temporary name swapped for a link while converting", swap + "echo converted > \"$out\"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(own_);
    fs::create_directories(own_);
    const std::string target = own_ + "/venue_4.mp4";
    write_text(target, "the old video");
    write_text(outside, "not the game's file");
    // The waiting link is placed in both cases. Output written to that fixed name would go through
    // it into the outside file.
    ASSERT_EQ(::symlink(outside.c_str(), mv::old_converting_path(target).c_str()), 0);
    std::atomic<bool> cancel{false};
    const mv::ConvertOutcome out =
        mv::run_conversion(write_converter(home() + "/conv.sh", c.body), home() + "/in.mp4", target, cancel);
    EXPECT_EQ(out.success, c.success) << out.error;
    // In the swapped case the converter itself succeeds, so the refusal has to come from checking
    // the temporary name afterwards, and it has its own message.
    if (!c.success) {
      EXPECT_EQ(out.error, mv::t("ed_asset_convert_replaced"));
    }
    struct stat st {};
    // lstat looks at the name itself; stat would follow a link and report the regular file behind
    // it, hiding that the target had become a link.
    ASSERT_EQ(::lstat(target.c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(read(target), c.success ? "converted\n" : "the old video");
    EXPECT_EQ(read(outside), "not the game's file");
    std::set<std::string> left = folder_names(own_);
    // The link planted by the test may stay and is left out of the comparison. The temporary name
    // must be gone, also where a link had taken it.
    left.erase(fs::path(mv::old_converting_path(target)).filename().string());
    EXPECT_EQ(left, std::set<std::string>{"venue_4.mp4"});
  }
}

}  // namespace
