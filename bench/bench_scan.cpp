#include <benchmark/benchmark.h>
#include <taglib/attachedpictureframe.h>
#include <taglib/fileref.h>
#include <taglib/flacfile.h>
#include <taglib/id3v2tag.h>
#include <taglib/mpegfile.h>
#include <taglib/tpropertymap.h>
#include <taglib/wavfile.h>
#include <taglib/xiphcomment.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cmath>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "systems/music/scanner.h"

namespace {

constexpr int kFiles = 2000;

void write_wav(const std::string& path) {
  std::ofstream out(path, std::ios::binary);
  auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  const uint32_t data_bytes = 1600;
  out.write("RIFF", 4);
  u32(36 + data_bytes);
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(1);
  u16(1);
  u32(8000);
  u32(16000);
  u16(2);
  u16(16);
  out.write("data", 4);
  u32(data_bytes);
  std::string silence(data_bytes, '\0');
  out.write(silence.data(), data_bytes);
}

// The cover of one album: the same smooth picture with some grain, shifted by the album.
QByteArray cover_jpeg(int album) {
  QImage img(600, 600, QImage::Format_RGB32);
  for (int y = 0; y < 600; ++y)
    for (int x = 0; x < 600; ++x) {
      const int grain = (x * 7919 + y * 104729 + album * 31) % 41;
      img.setPixel(x, y,
                   qRgb((x / 3 + y / 5 + grain + album * 5) % 256,
                        static_cast<int>(100 + 100 * std::sin((x + album * 7) / 40.0) * std::cos(y / 30.0)) + grain,
                        ((x + y) / 5 + grain) % 256));
    }
  QByteArray out;
  QBuffer buf(&out);
  buf.open(QIODevice::WriteOnly);
  img.save(&buf, "JPEG", 85);
  return out;
}

// A folder of 2,000 tagged files in 50 albums of 40 tracks, one track in four with the
// album's embedded 600x600 JPEG cover (a smooth picture with some grain, about the size
// of a real cover of that format; the tracks of an album share it, as they do in a
// real collection).
// MP3 when ffmpeg can make one, else WAV with an ID3v2 chunk.
struct ScanFolder {
  QTemporaryDir dir;
  std::string root;
  std::string kind;
  qsizetype cover_bytes = 0;

  ScanFolder() {
    root = dir.path().toStdString() + "/Music";
    QDir().mkpath(QString::fromStdString(root));
    std::string base = root + "/base.mp3";
    const QString ffmpeg = QStandardPaths::findExecutable("ffmpeg");
    bool mp3 =
        !ffmpeg.isEmpty() &&
        QProcess::execute(ffmpeg, {"-v", "error", "-f", "lavfi", "-i", "sine=frequency=440:sample_rate=44100", "-t",
                                   "2", "-c:a", "libmp3lame", "-b:a", "128k", "-y", QString::fromStdString(base)}) == 0;
    kind = mp3 ? "mp3" : "wav";
    if (!mp3) {
      base = root + "/base.wav.tmp";
      write_wav(base);
    }
    constexpr int kAlbums = 50;
    std::vector<QByteArray> covers;
    for (int a = 0; a < kAlbums; ++a) covers.push_back(cover_jpeg(a));
    cover_bytes = covers.front().size();
    const char* genres[] = {"Techno", "Deep House", "Drum & Bass", "Melodic House & Techno", "Ambient", "Dub/Reggae"};
    for (int i = 0; i < kFiles; ++i) {
      const std::string path =
          root + "/folder" + std::to_string(i / 200) + "/Artist " + std::to_string(i) + " - Track." + kind;
      QDir().mkpath(QFileInfo(QString::fromStdString(path)).absolutePath());
      QFile::copy(QString::fromStdString(base), QString::fromStdString(path));
      TagLib::ID3v2::Tag* tag = nullptr;
      std::unique_ptr<TagLib::File> file;
      if (mp3) {
        auto* f = new TagLib::MPEG::File(path.c_str());
        file.reset(f);
        tag = f->ID3v2Tag(true);
      } else {
        auto* f = new TagLib::RIFF::WAV::File(path.c_str());
        file.reset(f);
        tag = f->ID3v2Tag();
      }
      TagLib::PropertyMap props;
      props.insert("TITLE", TagLib::StringList(TagLib::String("Track " + std::to_string(i))));
      props.insert("ARTIST", TagLib::StringList(TagLib::String("Artist " + std::to_string(i % 300))));
      const int album = i / (kFiles / kAlbums);
      props.insert("ALBUM", TagLib::StringList(TagLib::String("Album " + std::to_string(album))));
      props.insert("GENRE", TagLib::StringList(TagLib::String(genres[i % 6])));
      props.insert("DATE", TagLib::StringList(TagLib::String("2019-05-01")));
      if (i % 3 != 0) props.insert("BPM", TagLib::StringList(TagLib::String(std::to_string(120 + i % 30))));
      tag->setProperties(props);
      if (i % 4 == 0) {
        auto* pic = new TagLib::ID3v2::AttachedPictureFrame;
        pic->setMimeType("image/jpeg");
        pic->setType(TagLib::ID3v2::AttachedPictureFrame::FrontCover);
        const QByteArray& jpeg = covers[static_cast<size_t>(album)];
        pic->setPicture(TagLib::ByteVector(jpeg.constData(), static_cast<unsigned>(jpeg.size())));
        tag->addFrame(pic);
      }
      file->save();
    }
    QFile::remove(QString::fromStdString(base));
  }
};

// One folder for both benchmarks, made on first use.
ScanFolder& scan_folder() {
  static ScanFolder folder;
  return folder;
}

// A folder as a collection of singles looks: 2,000 files, MP3 and FLAC in turn, every
// third MP3 with a 600x600 JPEG cover of its own (no two alike, none shared by an
// album), spread over 20 folders. Needs ffmpeg for both formats; `kind` is empty
// without it.
struct MixedFolder {
  QTemporaryDir dir;
  std::string root;
  std::string kind;
  int covers = 0;

  MixedFolder() {
    root = dir.path().toStdString() + "/Singles";
    QDir().mkpath(QString::fromStdString(root));
    const QString ffmpeg = QStandardPaths::findExecutable("ffmpeg");
    if (ffmpeg.isEmpty()) return;
    const std::string base_mp3 = root + "/base.mp3.tmp", base_flac = root + "/base.flac.tmp";
    auto make = [&](const std::string& out, const char* codec, const char* format) {
      return QProcess::execute(ffmpeg, {"-v", "error", "-f", "lavfi", "-i", "sine=frequency=440:sample_rate=44100",
                                        "-t", "2", "-c:a", codec, "-f", format, "-y", QString::fromStdString(out)}) ==
             0;
    };
    if (!make(base_mp3, "libmp3lame", "mp3") || !make(base_flac, "flac", "flac")) return;
    kind = "mp3+flac";
    const QByteArray grain = cover_jpeg(0);
    const QImage ground = QImage::fromData(grain, "JPEG");
    const char* genres[] = {"Techno", "Deep House", "Drum & Bass", "Melodic House & Techno", "Ambient", "Dub/Reggae"};
    int mp3s = 0;
    for (int i = 0; i < kFiles; ++i) {
      const bool mp3 = i % 2 == 0;
      const std::string path = root + "/crate" + std::to_string(i / 100) + "/Single " + std::to_string(i) +
                               (mp3 ? " - Cut.mp3" : " - Cut.flac");
      QDir().mkpath(QFileInfo(QString::fromStdString(path)).absolutePath());
      QFile::copy(QString::fromStdString(mp3 ? base_mp3 : base_flac), QString::fromStdString(path));
      TagLib::PropertyMap props;
      props.insert("TITLE", TagLib::StringList(TagLib::String("Single " + std::to_string(i))));
      props.insert("ARTIST", TagLib::StringList(TagLib::String("Producer " + std::to_string(i % 700))));
      props.insert("GENRE", TagLib::StringList(TagLib::String(genres[i % 6])));
      props.insert("DATE", TagLib::StringList(TagLib::String("2021")));
      if (i % 3 != 0) props.insert("BPM", TagLib::StringList(TagLib::String(std::to_string(118 + i % 40))));
      if (mp3) {
        TagLib::MPEG::File f(path.c_str());
        TagLib::ID3v2::Tag* tag = f.ID3v2Tag(true);
        tag->setProperties(props);
        if (mp3s++ % 3 == 0) {
          // A cover of its own: the grainy ground with shapes placed by the file.
          QImage img = ground.copy();
          QPainter painter(&img);
          painter.fillRect(40 + i % 300, 60 + (i * 7) % 300, 200, 180, QColor::fromHsv((i * 37) % 360, 180, 200));
          painter.setBrush(QColor::fromHsv((i * 91) % 360, 220, 160));
          painter.drawEllipse(QPoint(300 + (i * 13) % 200 - 100, 300), 90 + i % 60, 70 + i % 40);
          painter.end();
          QByteArray jpeg;
          QBuffer buf(&jpeg);
          buf.open(QIODevice::WriteOnly);
          img.save(&buf, "JPEG", 85);
          auto* pic = new TagLib::ID3v2::AttachedPictureFrame;
          pic->setMimeType("image/jpeg");
          pic->setType(TagLib::ID3v2::AttachedPictureFrame::FrontCover);
          pic->setPicture(TagLib::ByteVector(jpeg.constData(), static_cast<unsigned>(jpeg.size())));
          tag->addFrame(pic);
          ++covers;
        }
        f.save();
      } else {
        TagLib::FLAC::File f(path.c_str());
        f.xiphComment(true)->setProperties(props);
        f.save();
      }
    }
    QFile::remove(QString::fromStdString(base_mp3));
    QFile::remove(QString::fromStdString(base_flac));
  }
};

MixedFolder& mixed_folder() {
  static MixedFolder folder;
  return folder;
}

// Scans the folder of the generated files again and again, with a warm file cache.
void scan_repeatedly(benchmark::State& state, const std::string& root) {
  mv::scan_directory(root);  // warms the file cache
  for (auto _ : state) {
    mv::MusicCatalog c = mv::scan_directory(root);
    if (c.total_files != kFiles || c.entries.empty()) {
      state.SkipWithError("scan did not find the generated files");
      break;
    }
    benchmark::DoNotOptimize(c);
  }
  state.SetItemsProcessed(state.iterations() * kFiles);
}

// Scanning a folder of 2,000 tagged files (some with covers) with a warm file cache.
void BM_Scan2000(benchmark::State& state) {
  ScanFolder& folder = scan_folder();
  scan_repeatedly(state, folder.root);
  state.SetLabel(folder.kind + " files, cover " + std::to_string(folder.cover_bytes / 1024) + " KiB, " +
                 std::to_string(mv::scan_worker_count(kFiles)) + " reading threads");
}
BENCHMARK(BM_Scan2000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The files' tags read raw with TagLib on one thread (open, audio properties, the
// property map), nothing else: the yardstick each scan is held against.
void read_tags_raw(benchmark::State& state, const std::vector<std::string>& files) {
  for (const std::string& path : files) TagLib::FileRef(path.c_str(), true);  // warms the file cache
  for (auto _ : state) {
    size_t tags = 0;
    for (const std::string& path : files) {
      TagLib::FileRef ref(path.c_str(), true, TagLib::AudioProperties::Fast);
      if (ref.isNull()) continue;
      tags += ref.file()->properties().size();
    }
    benchmark::DoNotOptimize(tags);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(files.size()));
}

// The yardstick for the scan: the same files' tags read raw with TagLib on one thread
// (open, audio properties, the property map), nothing else. The scan reads the files on
// several threads and should reach at least this rate on a machine with several cores.
void BM_RawTagRead2000(benchmark::State& state) {
  ScanFolder& folder = scan_folder();
  const std::vector<std::string> files = mv::collect_audio_files(folder.root);
  read_tags_raw(state, files);
}
BENCHMARK(BM_RawTagRead2000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same two measures on the folder of singles: there every third MP3 brings a
// cover no other file shares, so each is decoded, scaled and encoded, and half the
// files are FLAC. The scan should reach at least the raw rate here too.
void BM_ScanMixed2000(benchmark::State& state) {
  MixedFolder& folder = mixed_folder();
  if (folder.kind.empty()) {
    state.SkipWithError("ffmpeg is needed to make MP3 and FLAC files");
    return;
  }
  scan_repeatedly(state, folder.root);
  state.SetLabel(folder.kind + ", " + std::to_string(folder.covers) + " covers of their own, " +
                 std::to_string(mv::scan_worker_count(kFiles)) + " reading threads");
}
BENCHMARK(BM_ScanMixed2000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RawTagReadMixed2000(benchmark::State& state) {
  MixedFolder& folder = mixed_folder();
  if (folder.kind.empty()) {
    state.SkipWithError("ffmpeg is needed to make MP3 and FLAC files");
    return;
  }
  const std::vector<std::string> files = mv::collect_audio_files(folder.root);
  read_tags_raw(state, files);
}
BENCHMARK(BM_RawTagReadMixed2000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
