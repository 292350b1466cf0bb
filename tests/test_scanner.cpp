/*
 * Builds real audio files in a temporary music folder and checks what the mv scanner makes of
 * them: names, tempo, ids, covers, order, counts and cancellation. The free helpers write a silent
 * WAV and then put ID3v2 properties and a picture into it through TagLib. The fixture places such
 * files under music_, the tests scan that folder and look entries up by title, and the expected
 * values follow from the file name or tags each test chose. MP3 and FLAC cases need an ffmpeg
 * program and are left out where there is none. The last test watches the files through inotify
 * while the readers run, so it depends on Linux.
 */
#include <sys/inotify.h>
#include <sys/stat.h>
#include <taglib/attachedpictureframe.h>
#include <taglib/flacfile.h>
#include <taglib/flacpicture.h>
#include <taglib/id3v2tag.h>
#include <taglib/mpegfile.h>
#include <taglib/tpropertymap.h>
#include <taglib/wavfile.h>
#include <unistd.h>

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QProcess>
#include <QStandardPaths>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <thread>

#include "base/json_io.h"
#include "base/text.h"
#include "systems/music/scanner.h"
#include "test_support.h"

namespace {

using mvtest::CoreTest;
using Tags = std::map<std::string, std::string>;

// A short silent mono WAV file.
void write_wav(const std::string& path, int samples = 800) {
  // The integers go out in the machine's own byte order, while RIFF wants little-endian, so the
  // header comes out right on a little-endian host.
  std::ofstream out(path, std::ios::binary);
  auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  const uint32_t data_bytes = static_cast<uint32_t>(samples) * 2;
  out.write("RIFF", 4);
  // The RIFF size counts everything after its own field: 36 header bytes plus the samples. The
  // default 800 samples give 1600 data bytes and a size of 1636, a tenth of a second of sound.
  u32(36 + data_bytes);
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(1);     // PCM
  u16(1);     // mono
  u32(8000);  // rate
  // Bytes per second: 8000 samples of 2 bytes. The next two fields, 2 bytes per frame and 16 bits
  // per sample, must agree with it.
  u32(16000);
  u16(2);
  u16(16);
  out.write("data", 4);
  u32(data_bytes);
  std::string silence(data_bytes, '\0');
  out.write(silence.data(), static_cast<std::streamsize>(silence.size()));
}

// Encodes a plain one-colour picture in memory. The buffer writes straight into out, so the
// returned bytes are a complete file of the given format, or stay empty if Qt has no writer for
// it.
QByteArray image_bytes(int w, int h, const char* format) {
  QImage img(w, h, QImage::Format_RGB32);
  img.fill(QColor(200, 40, 90));
  QByteArray out;
  QBuffer buf(&out);
  buf.open(QIODevice::WriteOnly);
  img.save(&buf, format);
  return out;
}

// The bitwise CRC-32 that PNG uses, in its reflected form: start with all ones, feed the low bit
// first, invert at the end.
uint32_t crc32(const char* data, size_t n) {
  uint32_t c = 0xFFFFFFFFu;
  for (size_t i = 0; i < n; ++i) {
    c ^= static_cast<unsigned char>(data[i]);
    // 0u - (c & 1u) is all ones when the low bit is set and zero otherwise, so the polynomial is
    // mixed in only for a set bit, without a branch.
    for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
  }
  return c ^ 0xFFFFFFFFu;
}

// A well-formed PNG header that claims a 50000 x 50000 picture; a reader that
// decoded it in full would try to allocate gigabytes.
QByteArray huge_png_header() {
  // A real 4 x 4 picture supplies valid chunks; only the size fields and the checksum over them
  // are changed below.
  QByteArray png = image_bytes(4, 4, "PNG");
  // IHDR: length at 8, "IHDR" at 12, width and height at 16..23, CRC at 29..32.
  const unsigned char dims[8] = {0x00, 0x00, 0xC3, 0x50, 0x00, 0x00, 0xC3, 0x50};
  std::memcpy(png.data() + 16, dims, 8);
  // A PNG checksum covers the chunk's type and data but not its length: 4 bytes of "IHDR" plus 13
  // bytes of header data make the 17 from offset 12. Without a new checksum a reader could reject
  // the file as damaged before it ever looked at the size.
  const uint32_t crc = crc32(png.constData() + 12, 17);
  const unsigned char be[4] = {static_cast<unsigned char>(crc >> 24), static_cast<unsigned char>(crc >> 16),
                               static_cast<unsigned char>(crc >> 8), static_cast<unsigned char>(crc)};
  std::memcpy(png.data() + 29, be, 4);
  return png;
}

TagLib::PropertyMap to_props(const Tags& tags) {
  TagLib::PropertyMap props;
  // TagLib has to be told that the bytes are UTF-8; it would otherwise take them as Latin-1 and
  // garble a title such as "Nächte".
  for (const auto& [k, v] : tags) props.insert(k, TagLib::StringList(TagLib::String(v, TagLib::String::UTF8)));
  return props;
}

// The MIME type says JPEG whatever the bytes are, so the PNG and junk pictures of the cover test
// arrive under a label that doesn't match them. The tag takes ownership of the frame, which is why
// nothing deletes it here.
void add_apic(TagLib::ID3v2::Tag* tag, const QByteArray& picture) {
  auto* frame = new TagLib::ID3v2::AttachedPictureFrame;
  frame->setMimeType("image/jpeg");
  frame->setType(TagLib::ID3v2::AttachedPictureFrame::FrontCover);
  frame->setPicture(TagLib::ByteVector(picture.constData(), static_cast<unsigned>(picture.size())));
  tag->addFrame(frame);
}

// Returns void because the ASSERT macros leave the function with a plain return. A failure
// therefore ends only this helper; the calling test is marked as failed but runs on.
void tag_wav(const std::string& path, const Tags& tags, const QByteArray& picture = {}) {
  TagLib::RIFF::WAV::File f(path.c_str());
  ASSERT_TRUE(f.isValid());
  f.ID3v2Tag()->setProperties(to_props(tags));
  if (!picture.isEmpty()) add_apic(f.ID3v2Tag(), picture);
  ASSERT_TRUE(f.save());
}

// Gives each test its own music folder and the means to fill it. The base set-up runs first, then
// music_ is derived from home() and created, so a test can write files into it at once.
class ScannerTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    music_ = home() + "/Music";
    QDir().mkpath(QString::fromStdString(music_));
  }
  // Writes one WAV below music_, creating the sub-folders that name contains, and returns its full
  // path. Without tags and picture the file is left as write_wav made it, which is how the tests
  // reach the scanner's fallbacks.
  std::string wav(const std::string& name, const Tags& tags = {}, const QByteArray& picture = {}) {
    std::string path = music_ + "/" + name;
    QDir().mkpath(QFileInfo(QString::fromStdString(path)).absolutePath());
    write_wav(path);
    if (!tags.empty() || !picture.isEmpty()) tag_wav(path, tags, picture);
    return path;
  }
  // An MP3 or FLAC file made by ffmpeg; false when ffmpeg is not installed.
  bool ffmpeg_file(const std::string& path, const char* codec) {
    const QString ffmpeg = QStandardPaths::findExecutable("ffmpeg");
    if (ffmpeg.isEmpty()) return false;
    QDir().mkpath(QFileInfo(QString::fromStdString(path)).absolutePath());
    int rc = QProcess::execute(
        ffmpeg, {"-v", "error", "-f", "lavfi", "-i", "anullsrc=r=44100:cl=mono", "-t", "0.3", "-c:a", codec, "-f",
                 codec == std::string("flac") ? "flac" : "mp3", "-y", QString::fromStdString(path)});
    return rc == 0 && QFileInfo(QString::fromStdString(path)).size() > 0;
  }
  // Returns the first entry with exactly this title, or null. The pointer leads into the catalog's
  // own vector, so it is good only while that catalog lives and its entries stay unchanged.
  static const mv::LibraryEntry* find(const mv::MusicCatalog& c, const std::string& title) {
    for (const auto& e : c.entries)
      if (e.title == title) return &e;
    return nullptr;
  }
  // Decodes the base64 text and demands a PNG of exactly 80 x 80, whatever the shape of the
  // source: the 300 x 200 JPEG must end up square too. Undecodable bytes give a null image of size
  // 0 x 0, so the size check catches them as well.
  static void expect_png_cover(const std::string& b64, const std::string& what) {
    ASSERT_FALSE(b64.empty()) << what;
    QByteArray png = QByteArray::fromBase64(QByteArray::fromStdString(b64));
    EXPECT_TRUE(png.startsWith("\x89PNG")) << what;
    QImage img = QImage::fromData(png, "PNG");
    EXPECT_EQ(img.size(), QSize(80, 80)) << what;
  }
  // The folder that the scans start from, as an absolute path without a trailing slash; tests
  // append "/" and a name.
  std::string music_;
};

// An untagged name is split at its first " - " only, so "Live - Set - Part 2" gives artist "Live"
// and title "Set - Part 2". Title and artist fall back separately: a lone ARTIST tag keeps the
// file name as title, and ALBUMARTIST stands in for a missing ARTIST.
TEST_F(ScannerTest, NamesFallBackToTheFileName) {
  wav("track01.wav");
  wav("Artist - Title.wav");
  wav("Live - Set - Part 2.wav");
  wav("only artist.wav", {{"ARTIST", "Solo"}});
  wav("album artist.wav", {{"TITLE", "Tune"}, {"ALBUMARTIST", "Band"}});
  auto c = mv::scan_directory(music_);
  ASSERT_EQ(c.entries.size(), 5u);
  struct Want {
    const char* title;
    const char* artist;
  };
  for (const Want& w : {Want{"track01", "Unknown"}, Want{"Title", "Artist"}, Want{"Set - Part 2", "Live"},
                        Want{"only artist", "Solo"}, Want{"Tune", "Band"}}) {
    const auto* e = find(c, w.title);
    ASSERT_NE(e, nullptr) << w.title;
    EXPECT_EQ(e->artist, w.artist) << w.title;
  }
}

// Two files have a usable tempo tag and two don't: 300 is out of range and "abc" is no number. The
// latter get an estimate that must lie in a band fitting their genre, and the two counters have to
// add up to the four entries.
TEST_F(ScannerTest, TempoTagsYearKeyAndLabel) {
  wav("a.wav", {{"TITLE", "Comma"}, {"BPM", "128,5"}, {"DATE", "2019-05-01"}, {"ALBUM", "The Album"}});
  wav("b.wav", {{"TITLE", "Range"}, {"BPM", "126-130"}, {"INITIALKEY", "8A"}, {"LABEL", "Tresor"}});
  wav("c.wav", {{"TITLE", "Fast"}, {"BPM", "300"}, {"GENRE", "Gabber"}});
  wav("d.wav", {{"TITLE", "Words"}, {"BPM", "abc"}, {"GENRE", "Ambient"}});
  auto c = mv::scan_directory(music_);
  ASSERT_EQ(c.entries.size(), 4u);
  EXPECT_EQ(c.bpm_from_tag, 2);
  EXPECT_EQ(c.bpm_estimated, 2);

  const auto* comma = find(c, "Comma");
  EXPECT_DOUBLE_EQ(*comma->bpm, 128.5);
  EXPECT_EQ(comma->year, "2019");
  EXPECT_EQ(comma->label, "The Album");  // no label: the album's name
  EXPECT_EQ(comma->key, "");
  const auto* range = find(c, "Range");
  EXPECT_DOUBLE_EQ(*range->bpm, 128.0);
  EXPECT_EQ(range->key, "8A");
  EXPECT_EQ(range->label, "Tresor");
  EXPECT_EQ(range->year, "");
  const auto* fast = find(c, "Fast");
  EXPECT_EQ(fast->style, "Gabber");
  EXPECT_GE(*fast->bpm, 160.0);
  EXPECT_LE(*fast->bpm, 200.0);
  const auto* words = find(c, "Words");
  EXPECT_GE(*words->bpm, 70.0);
  EXPECT_LE(*words->bpm, 110.0);
  EXPECT_EQ(comma->style, "Techno");  // no genre tag

  // The scan's entry keys, in order; the estimate flag is gone and the path is run-time only.
  mv::Json j = mv::library_entry_to_json(*comma);
  std::vector<std::string> keys;
  for (auto it = j.begin(); it != j.end(); ++it) keys.push_back(it.key());
  // The list is not alphabetical, so it also fails if the JSON type sorts its keys instead of
  // keeping the order of insertion.
  EXPECT_EQ(keys,
            (std::vector<std::string>{"title", "artist", "label", "year", "style", "key", "genre", "bpm", "energy",
                                      "hype", "price", "catno", "have", "want", "thumb", "cover_b64", "id"}));
  EXPECT_FALSE(comma->_file_path.empty());
}

// A tag is one number or a range, and a range gives the middle of its first two numbers in either
// order: 126-130 and 130-126 are both 128, and 120-130-200 is 125 with the third ignored. A comma
// counts as a decimal point, 124.96 is rounded to 125.0, and both limits, 50 and 250, are still
// accepted. Trailing letters, exponents, hex and a leading minus give no value.
TEST_F(ScannerTest, TempoTagParsing) {
  const std::pair<const char*, std::optional<double>> cases[] = {
      {"128", 128.0},         {"128,5", 128.5},         {" 124.96 ", 125.0},    {"126-130", 128.0},
      {"130-126", 128.0},     {"126 - 130", 128.0},     {"120-130-200", 125.0}, {"+140", 140.0},
      {"50", 50.0},           {"250", 250.0},           {"49.9", std::nullopt}, {"300", std::nullopt},
      {"abc", std::nullopt},  {"128abc", std::nullopt}, {"nan", std::nullopt},  {"inf", std::nullopt},
      {"1e2", std::nullopt},  {"", std::nullopt},       {"-128", std::nullopt}, {"126-", std::nullopt},
      {"0x80", std::nullopt},
  };
  for (const auto& [text, want] : cases) EXPECT_EQ(mv::parse_tempo_tag(text), want) << "'" << text << "'";
}

// The ids of these two files differ, since the id is hashed from the text in its own letter case,
// so a comparison of ids would not find this double. The second file still counts in total_files.
TEST_F(ScannerTest, DuplicatesInOtherLetterCaseAreSkipped) {
  wav("1.wav", {{"TITLE", "Song"}, {"ARTIST", "DJ Nacht"}});
  wav("2.wav", {{"TITLE", "SONG"}, {"ARTIST", "dj nacht"}});
  auto c = mv::scan_directory(music_);
  EXPECT_EQ(c.total_files, 2);
  EXPECT_EQ(c.total_found, 1);
  EXPECT_EQ(c.skipped, 1);
}

// Separates the two phases of a scan: the walk that lists files and the reading that follows. The
// cancel falls on the walk's last entry, so total_files is already complete at 2 while no entry
// exists and scanned_at stays unset.
TEST_F(ScannerTest, CancelBeforeTheFirstFile) {
  wav("1.wav");
  wav("sub/2.wav");
  // The cancel arrives as the walk looks at its last entry (1.wav, sub, sub/2.wav):
  // the walk is complete, the first file is not read.
  // The walk counts the audio files it has found so far, the one it looks at included.
  std::atomic<bool> cancel{false};
  int calls = 0;
  std::vector<int64_t> found;
  auto c = mv::scan_directory(
      music_, [&](int, int, const std::string&) { ++calls; }, &cancel,
      [&](int64_t entries, int64_t audio) {
        found.push_back(audio);
        if (entries == 3) cancel = true;
      });
  ASSERT_EQ(found.size(), 3u);
  // The expected counts are 1, 1, 2 for 1.wav, sub and sub/2.wav: the folder adds an entry to the
  // walk but no audio file.
  EXPECT_TRUE(std::is_sorted(found.begin(), found.end()));
  EXPECT_EQ(found.back(), 2);
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(c.entries.empty());
  EXPECT_EQ(c.total_found, 0);
  EXPECT_EQ(c.total_files, 2);
  EXPECT_EQ(c.source, "local_scan");
  EXPECT_EQ(c.scan_dir, music_);
  EXPECT_FALSE(c.scanned_at.has_value());
}

// The file whose progress call raises the cancel is still kept, so the result holds exactly three
// entries, even if other files have been read ahead by then. The untagged names f0 to f4 give
// different titles, so none is lost as a double.
TEST_F(ScannerTest, CancelDuringTheScanKeepsWhatWasRead) {
  for (int i = 0; i < 5; ++i) wav("f" + std::to_string(i) + ".wav");
  std::atomic<bool> cancel{false};
  auto c = mv::scan_directory(
      music_,
      [&](int current, int, const std::string&) {
        if (current == 3) cancel = true;
      },
      &cancel);
  EXPECT_EQ(c.total_files, 5);
  EXPECT_EQ(c.total_found, 3);
}

TEST_F(ScannerTest, CancelStopsTheWalkAtTheNextEntry) {
  // A wide and deep tree of folders and files that are no music: only the walk
  // takes time here, and a cancelled walk must not go on through all of it.
  for (int i = 0; i < 30; ++i) {
    const std::string dir = music_ + "/d" + std::to_string(i) + "/deeper/still";
    QDir().mkpath(QString::fromStdString(dir));
    for (int k = 0; k < 10; ++k) write_text(dir + "/notes" + std::to_string(k) + ".txt", "x");
  }
  wav("d29/deeper/still/last.wav");
  int64_t all = 0;
  // An uncancelled run first proves the size of the tree: 30 + 30 * 12 + 1 = 391 entries. That
  // leaves 291 unvisited after a cancel at entry 100, enough to show up if the walk went on.
  ASSERT_EQ(mv::collect_audio_files(music_, nullptr, [&](int64_t n, int64_t) { all = n; }).size(), 1u);
  ASSERT_EQ(all, 30 + 30 * (2 + 10) + 1);  // d0..d29, deeper, still, ten notes each, the song

  struct Case {
    const char* name;
    int64_t cancel_at;  // entries looked at when the cancel arrives; 0: before the scan
  } cases[] = {{"before the scan", 0}, {"in the first folder", 1}, {"deep in the tree", 100}};
  for (const auto& c : cases) {
    // For the case 0 the flag is set before the call, and the walk callback must then not run at
    // all, so seen keeps its initial 0.
    std::atomic<bool> cancel{c.cancel_at == 0};
    int64_t seen = 0;
    int reads = 0;
    auto result = mv::scan_directory(
        music_, [&](int, int, const std::string&) { ++reads; }, &cancel,
        [&](int64_t n, int64_t) {
          seen = n;
          if (n == c.cancel_at) cancel = true;
        });
    EXPECT_EQ(seen, c.cancel_at) << c.name;  // not one entry after the cancel
    EXPECT_EQ(reads, 0) << c.name;
    EXPECT_EQ(result.total_files, 0) << c.name;
    EXPECT_TRUE(result.entries.empty()) << c.name;
  }
}

// Five of the eight files count as audio. The name passed to the callback is the bare file name
// without its folder, and the 70-letter one loses its extension through the cut to 60.
TEST_F(ScannerTest, ProgressWalkOrderAndExtensions) {
  wav("b.wav");
  wav("a.WAV");
  wav("sub/c.wav");
  wav("sub/deeper/d.wav");
  write_text(music_ + "/book.m4b", "not scanned");
  write_text(music_ + "/cover.jpg", "not audio");
  write_text(music_ + "/.wav", "no extension at all");
  const std::string long_name(70, 'x');
  wav(long_name + ".wav");
  std::vector<std::string> names;
  auto c = mv::scan_directory(music_, [&](int current, int total, const std::string& name) {
    // current starts at 1, so it must be one more than the number of names gathered before this
    // call.
    EXPECT_EQ(current, static_cast<int>(names.size()) + 1);
    EXPECT_EQ(total, 5);
    names.push_back(name);
  });
  EXPECT_EQ(c.total_files, 5);
  // Files of a folder come before its sub-folders; names are cut to 60 characters.
  EXPECT_EQ(names, (std::vector<std::string>{"a.WAV", "b.wav", std::string(60, 'x'), "c.wav", "d.wav"}));

  // Only the last extension counts, in any letter case. A name that is nothing but ".mp3", or has
  // no dot, has no extension.
  const std::pair<const char*, bool> ext_cases[] = {{"x.MP3", true}, {"x.m4b", false},     {"x.FlAc", true},
                                                    {".mp3", false}, {"x.opus", true},     {"x.aiff", true},
                                                    {"mp3", false},  {"x.mp3.part", false}};
  for (const auto& [name, want] : ext_cases) EXPECT_EQ(mv::is_audio_file_name(name), want) << name;
}

TEST_F(ScannerTest, ManyFilesReadOnThePoolComeBackInScanOrder) {
  // More files than reading threads, some unreadable and some doubles: the result is
  // the order of the walk, the first of two doubles counts, and the progress comes in
  // order on the calling thread.
  constexpr int kCount = 60;
  for (int i = 0; i < kCount; ++i) {
    char name[32];
    // The zero padding makes the order by name equal to the order by number; without it f10 would
    // sort before f2 and the expected list would be wrong.
    std::snprintf(name, sizeof name, "f%02d.wav", i);
    // Hits 5, 18, 31, 44 and 57. The doubles below are 9, 26 and 43, copies of 8, 25 and 42, and
    // none of these six is unreadable. So 8 files are skipped and 52 remain. If kCount or a
    // divisor changes, check again that the two sets stay apart.
    if (i % 13 == 5) {
      write_text(music_ + "/" + name, "not audio at all");
      continue;
    }
    const int song = i % 17 == 9 ? i - 1 : i;  // a double of the file before
    wav(name, {{"TITLE", "Song " + std::to_string(song)}, {"ARTIST", "Band"}});
  }
  // The callback changes last without a lock, which is sound only because every call comes on this
  // thread.
  const std::thread::id caller = std::this_thread::get_id();
  int last = 0;
  auto c = mv::scan_directory(music_, [&](int current, int total, const std::string&) {
    EXPECT_EQ(std::this_thread::get_id(), caller);
    EXPECT_EQ(current, last + 1);
    EXPECT_EQ(total, kCount);
    last = current;
  });
  // Progress must reach the full count, so unreadable files and doubles are reported as well.
  EXPECT_EQ(last, kCount);
  std::vector<std::string> want;
  int skipped = 0;
  for (int i = 0; i < kCount; ++i) {
    // unreadable, or the double of the file before (which itself is always readable)
    if (i % 13 == 5 || i % 17 == 9) {
      ++skipped;
      continue;
    }
    want.push_back("Song " + std::to_string(i));
  }
  std::vector<std::string> got;
  for (const auto& e : c.entries) got.push_back(e.title);
  EXPECT_EQ(got, want);
  EXPECT_EQ(c.skipped, skipped);
  EXPECT_EQ(c.total_files, kCount);
  // At least two workers are demanded only where the machine reports more than one hardware
  // thread; the reported number may also be 0 when it is unknown. A single file gets no worker,
  // and a huge library stays within the cap.
  EXPECT_GE(mv::scan_worker_count(kCount), std::thread::hardware_concurrency() > 1 ? 2u : 0u);
  EXPECT_EQ(mv::scan_worker_count(1), 0u);
  EXPECT_LE(mv::scan_worker_count(100000), mv::kMaxScanWorkers);
}

// The id is the first 8 hex digits of the MD5 over artist and then title, as UTF-8 with nothing
// between them. It must be the same on each read, because hype and price are not: they are drawn
// anew within their ranges.
TEST_F(ScannerTest, IdIsTheMd5OfArtistAndTitle) {
  const std::string path = wav("x.wav", {{"TITLE", "Nächte"}, {"ARTIST", "Köln Kollektiv"}});
  auto a = mv::read_file_tags(path);
  auto b = mv::read_file_tags(path);
  ASSERT_TRUE(a && b);
  const std::string digest =
      QCryptographicHash::hash(QByteArray("Köln KollektivNächte"), QCryptographicHash::Md5).toHex().toStdString();
  EXPECT_EQ(a->entry.id, digest.substr(0, 8));
  EXPECT_EQ(a->entry.id, b->entry.id);
  for (const auto& r : {a, b}) {
    EXPECT_GE(*r->entry.hype, 0.6);
    EXPECT_LE(*r->entry.hype, 1.0);
    EXPECT_GE(*r->entry.price, 7.99);
    EXPECT_LE(*r->entry.price, 24.99);
    EXPECT_EQ(r->entry.genre, "Electronic");
    EXPECT_EQ(r->entry.have, 0);
  }
  // Fails only if both figures coincide, so a chance match in one of them is tolerated.
  EXPECT_FALSE(a->entry.hype == b->entry.hype && a->entry.price == b->entry.price);
}

// Title and artist are cut to 80 and 60 characters for the entry, but the hash is taken before the
// cut. Two tracks that differ only past the cut thus keep different ids.
TEST_F(ScannerTest, LongTagsAreCutAndTheIdUsesTheWholeText) {
  const std::string title(100, 't'), artist(70, 'a');
  auto r = mv::read_file_tags(wav("x.wav", {{"TITLE", title}, {"ARTIST", artist}}));
  ASSERT_TRUE(r);
  EXPECT_EQ(r->entry.title, std::string(80, 't'));
  EXPECT_EQ(r->entry.artist, std::string(60, 'a'));
  EXPECT_EQ(r->entry.id, mv::md5_hex(artist + title).substr(0, 8));
}

TEST_F(ScannerTest, EmbeddedCoverBecomesA80PixelPng) {
  {
    QByteArray huge = huge_png_header();
    QBuffer buf(&huge);
    // Asking the reader for the size parses the header without decoding the picture, so this check
    // needs no large allocation. It makes sure that the huge file is refused for its dimensions
    // and not for a damaged header.
    QImageReader probe(&buf);
    ASSERT_EQ(probe.size(), QSize(50000, 50000));  // the header itself is sound
  }
  wav("jpeg.wav", {{"TITLE", "Jpeg"}}, image_bytes(300, 200, "JPEG"));
  wav("png.wav", {{"TITLE", "Png"}}, image_bytes(640, 640, "PNG"));
  wav("huge.wav", {{"TITLE", "Huge"}}, huge_png_header());
  wav("junk.wav", {{"TITLE", "Junk"}}, QByteArray("definitely not a picture"));
  wav("none.wav", {{"TITLE", "None"}});
  auto c = mv::scan_directory(music_);
  // A picture that can't be used costs the file only its cover, not its place in the catalog.
  ASSERT_EQ(c.entries.size(), 5u);
  expect_png_cover(find(c, "Jpeg")->cover_b64, "jpeg");
  expect_png_cover(find(c, "Png")->cover_b64, "png");
  for (const char* t : {"Huge", "Junk", "None"}) EXPECT_EQ(find(c, t)->cover_b64, "") << t;

  auto thumb = mv::extract_cover_thumb(music_ + "/jpeg.wav");
  ASSERT_TRUE(thumb);
  // The thumbnail is raw PNG bytes at 50 x 50, unlike the entry's cover, which is base64 text of
  // an 80 x 80 picture.
  EXPECT_EQ(QImage::fromData(QByteArray::fromStdString(*thumb), "PNG").size(), QSize(50, 50));
  EXPECT_FALSE(mv::extract_cover_thumb(music_ + "/huge.wav"));
}

// The tracks of an album carry one picture: a scan makes its cover once and gives it
// to each of them, exactly as reading each file alone would; another picture keeps
// its own cover.
TEST_F(ScannerTest, AScanGivesEachFileTheCoverOfItsOwnPicture) {
  auto picture = [](QColor color) {
    QImage img(120, 120, QImage::Format_RGB32);
    img.fill(color);
    QByteArray out;
    QBuffer buf(&out);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "JPEG");
    return out;
  };
  const QByteArray red = picture(QColor(220, 30, 30)), blue = picture(QColor(30, 30, 220));
  // Eleven tracks share the red picture and only T7, in the middle, has the blue one. A cover
  // handed on from the neighbouring file, or one per folder, would therefore be noticed. Starting
  // at 10 keeps the file names in track order.
  for (int i = 0; i < 12; ++i)
    wav("album/t" + std::to_string(10 + i) + ".wav", {{"TITLE", "T" + std::to_string(i)}}, i == 7 ? blue : red);
  const auto c = mv::scan_directory(music_);
  ASSERT_EQ(c.entries.size(), 12u);
  for (const auto& e : c.entries) {
    SCOPED_TRACE(e.title);
    const auto alone = mv::read_file_tags(e._file_path);
    ASSERT_TRUE(alone);
    EXPECT_FALSE(e.cover_b64.empty());
    EXPECT_EQ(e.cover_b64, alone->entry.cover_b64);
  }
  EXPECT_EQ(find(c, "T0")->cover_b64, find(c, "T11")->cover_b64);
  EXPECT_NE(find(c, "T0")->cover_b64, find(c, "T7")->cover_b64);
}

// The three unreadable files sort before the good one, so finding "Good" shows that the scan went
// on after each failure. They count in total_files and again in skipped; the dangling link counts
// in neither.
TEST_F(ScannerTest, BrokenFilesAreSkippedAndTheScanGoesOn) {
  write_text(music_ + "/a_corrupt.mp3", std::string(4096, '\x5a'));
  write_text(music_ + "/b_corrupt.wav", "RIFF....WAVEjunk");
  write_text(music_ + "/c_empty.wav", "");
  wav("d_good.wav", {{"TITLE", "Good"}});
  std::filesystem::create_symlink(music_ + "/missing.wav", music_ + "/e_dangling.wav");
  auto c = mv::scan_directory(music_);
  EXPECT_EQ(c.total_files, 4);  // the dangling link is not a file
  EXPECT_EQ(c.total_found, 1);
  EXPECT_EQ(c.skipped, 3);
  EXPECT_FALSE(mv::read_file_tags(music_ + "/nowhere.wav"));
}

// A link is judged by where it leads: link_in stays inside the folder and is listed, link_out is
// not. Linked folders are not entered at all, neither the one outside nor "loop", which points
// back at music_ and would lead the walk in circles.
TEST_F(ScannerTest, LinksNeverLeadOutOfTheFolder) {
  const std::string outside = home() + "/elsewhere";
  QDir().mkpath(QString::fromStdString(outside));
  write_wav(outside + "/outside.wav");
  wav("inside.wav", {{"TITLE", "Inside"}});
  std::filesystem::create_symlink(outside + "/outside.wav", music_ + "/link_out.wav");
  std::filesystem::create_symlink(music_ + "/inside.wav", music_ + "/link_in.wav");
  std::filesystem::create_directory_symlink(outside, music_ + "/linked_dir");
  std::filesystem::create_directory_symlink(music_, music_ + "/loop");
  auto c = mv::scan_directory(music_);
  EXPECT_EQ(c.total_files, 2);  // inside.wav and the link to it
  EXPECT_EQ(c.total_found, 1);  // the same track twice
  EXPECT_EQ(c.skipped, 1);
}

// A folder without files, one that doesn't exist and an empty path all give the same empty
// catalog, with no exception for the caller to handle.
TEST_F(ScannerTest, MissingOrEmptyFolderGivesAnEmptyResult) {
  for (const std::string& dir : {music_, home() + "/no_such_folder", std::string()}) {
    auto c = mv::scan_directory(dir);
    EXPECT_EQ(c.total_files, 0) << dir;
    EXPECT_EQ(c.total_found, 0) << dir;
    EXPECT_EQ(c.skipped, 0) << dir;
    EXPECT_TRUE(c.entries.empty()) << dir;
  }
}

TEST_F(ScannerTest, Mp3AndFlacMadeByFfmpeg) {
  const std::string mp3 = music_ + "/Upper.MP3";
  const std::string flac = music_ + "/Live - Set - Part 2.flac";
  // The skip returns from the test body, so the rest runs only when both files exist.
  if (!ffmpeg_file(mp3, "libmp3lame") || !ffmpeg_file(flac, "flac")) GTEST_SKIP() << "ffmpeg is not available";
  {
    TagLib::MPEG::File f(mp3.c_str());
    ASSERT_TRUE(f.isValid());
    // The argument true creates the ID3v2 tag if the file has none; without it the call could
    // return null. The block ends the file object's life, so the file is closed before the scan
    // opens it.
    f.ID3v2Tag(true)->setProperties(
        to_props({{"TITLE", "Upper"}, {"ARTIST", "Case"}, {"BPM", "128,5"}, {"GENRE", "Dub/Reggae"}}));
    add_apic(f.ID3v2Tag(), image_bytes(500, 500, "JPEG"));
    ASSERT_TRUE(f.save());
  }
  {
    TagLib::FLAC::File f(flac.c_str());
    ASSERT_TRUE(f.isValid());
    // FLAC keeps its picture in a block of its own instead of an ID3v2 frame, so this covers
    // another way to the cover. The file object owns the picture once it has been added.
    auto* pic = new TagLib::FLAC::Picture;
    QByteArray png = image_bytes(120, 120, "PNG");
    pic->setType(TagLib::FLAC::Picture::FrontCover);
    pic->setMimeType("image/png");
    pic->setData(TagLib::ByteVector(png.constData(), static_cast<unsigned>(png.size())));
    f.addPicture(pic);
    ASSERT_TRUE(f.save());
  }
  write_text(music_ + "/audiobook.m4b", "not scanned");
  auto c = mv::scan_directory(music_);
  EXPECT_EQ(c.total_files, 2);
  ASSERT_EQ(c.entries.size(), 2u);
  const auto* upper = find(c, "Upper");
  ASSERT_NE(upper, nullptr);
  EXPECT_DOUBLE_EQ(*upper->bpm, 128.5);
  // Only the part of the genre before the slash becomes the style.
  EXPECT_EQ(upper->style, "Dub");
  expect_png_cover(upper->cover_b64, "mp3");
  const auto* live = find(c, "Set - Part 2");
  ASSERT_NE(live, nullptr);
  EXPECT_EQ(live->artist, "Live");
  expect_png_cover(live->cover_b64, "flac");
  EXPECT_EQ(c.bpm_from_tag, 1);
  EXPECT_EQ(c.bpm_estimated, 1);
}

// The game never writes music: every reader opens a file for reading only. The kernel
// tells a close after writing access (IN_CLOSE_WRITE) from a close after reading
// (IN_CLOSE_NOWRITE), which holds even for a user who may write every file; a file
// marked read-only is read all the same.
TEST_F(ScannerTest, AudioFilesAreOpenedForReadingOnly) {
  const std::string tagged = wav("ro.wav", {{"TITLE", "Read Only"}}, image_bytes(120, 120, "JPEG"));
  std::vector<std::string> files = {tagged};
  const std::string mp3 = music_ + "/ro.mp3";
  if (ffmpeg_file(mp3, "libmp3lame")) files.push_back(mp3);
  const std::string flac = music_ + "/ro.flac";
  if (ffmpeg_file(flac, "flac")) files.push_back(flac);
  // Done after tagging, since TagLib must still be able to write the file before this point.
  ASSERT_EQ(::chmod(tagged.c_str(), 0444), 0);

  struct Reader {
    const char* name;
    std::function<bool(const std::string&)> read;
  };
  const Reader readers[] = {
      {"read_file_tags", [](const std::string& f) { return mv::read_file_tags(f).has_value(); }},
      {"extract_cover_thumb", [](const std::string& f) { return mv::extract_cover_thumb(f).has_value(); }},
      {"scan_directory", [this](const std::string&) { return mv::scan_directory(music_).entries.size() > 0; }},
  };
  for (const std::string& file : files)
    for (const Reader& r : readers) {
      SCOPED_TRACE(file + " " + r.name);
      // A new watch for each pair of file and reader keeps the events of one run out of the next,
      // and it starts after the test's own writing is over. IN_NONBLOCK lets the read loop below
      // end once the queue is empty instead of waiting for more.
      const int fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
      ASSERT_GE(fd, 0);
      ASSERT_GE(::inotify_add_watch(fd, file.c_str(), IN_CLOSE_WRITE | IN_CLOSE_NOWRITE), 0);
      const bool got = r.read(file);
      // The files from ffmpeg carry no picture, so no thumbnail is expected from them; the reader
      // must still have opened and closed them, which the counts check.
      if (file == tagged || std::string(r.name) != "extract_cover_thumb") {
        EXPECT_TRUE(got);
      }
      int reads = 0, writes = 0;
      // The buffer is read as inotify_event records, so it needs their alignment.
      alignas(inotify_event) char buf[4096];
      for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) > 0;)
        for (char* at = buf; at < buf + n;) {
          const auto* ev = reinterpret_cast<const inotify_event*>(at);
          if (ev->mask & IN_CLOSE_WRITE) ++writes;
          if (ev->mask & IN_CLOSE_NOWRITE) ++reads;
          // Records vary in length: a fixed header followed by len bytes of name. Stepping by the
          // header alone would misread the next record whenever a name is present.
          at += sizeof(inotify_event) + ev->len;
        }
      ::close(fd);
      // Without a seen close after reading, the zero below would prove nothing: it would also hold
      // if the reader had not touched the file.
      EXPECT_GT(reads, 0);
      EXPECT_EQ(writes, 0);
    }
}

}  // namespace
