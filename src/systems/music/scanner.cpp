#include "systems/music/scanner.h"

#include <sys/stat.h>
#include <taglib/aifffile.h>
#include <taglib/asffile.h>
#include <taglib/asfpicture.h>
#include <taglib/attachedpictureframe.h>
#include <taglib/fileref.h>
#include <taglib/flacfile.h>
#include <taglib/flacpicture.h>
#include <taglib/id3v2tag.h>
#include <taglib/mp4coverart.h>
#include <taglib/mp4file.h>
#include <taglib/mpegfile.h>
#include <taglib/oggflacfile.h>
#include <taglib/opusfile.h>
#include <taglib/tfilestream.h>
#include <taglib/tpropertymap.h>
#include <taglib/vorbisfile.h>
#include <taglib/wavfile.h>
#include <taglib/xiphcomment.h>

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <random>
#include <set>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "base/ascii_case.h"
#include "base/rng.h"
#include "base/text.h"
#include "data/styles.h"

namespace mv {

namespace fs = std::filesystem;

namespace {

// Pictures above these limits are passed over rather than decoded.
constexpr size_t kMaxPictureBytes = 16u * 1024u * 1024u;
constexpr int kMaxPictureSide = 12000;
constexpr int64_t kMaxPicturePixels = 40'000'000;
constexpr int kThumbSide = 50;
constexpr int kCoverSide = 80;

// The scan runs on a worker thread while the interface thread keeps drawing from the
// process-wide generator, so the scanner's draws come from one generator per thread.
LocalRng& scan_rng() {
  thread_local LocalRng gen([] {
    std::random_device rd;
    return (static_cast<uint64_t>(rd()) << 32) ^ rd();
  }());
  return gen;
}

std::string to_utf8(const TagLib::String& s) { return s.to8Bit(true); }

// First non-empty value of the first of `keys` that has one, stripped.
std::string first_value(const TagLib::PropertyMap& props, std::initializer_list<const char*> keys) {
  for (const char* k : keys) {
    auto it = props.find(k);
    if (it == props.end() || it->second.isEmpty()) continue;
    std::string v = trim(to_utf8(it->second.front()));
    if (!v.empty()) return v;
  }
  return "";
}

// ---- pictures

std::optional<TagLib::ByteVector> id3v2_picture(TagLib::ID3v2::Tag* tag) {
  if (!tag) return std::nullopt;
  const auto& frames = tag->frameList("APIC");
  std::optional<TagLib::ByteVector> any;
  for (auto* f : frames) {
    auto* pic = dynamic_cast<TagLib::ID3v2::AttachedPictureFrame*>(f);
    if (!pic || pic->picture().isEmpty()) continue;
    if (pic->type() == TagLib::ID3v2::AttachedPictureFrame::FrontCover) return pic->picture();
    if (!any) any = pic->picture();
  }
  return any;
}

std::optional<TagLib::ByteVector> flac_pictures(const TagLib::List<TagLib::FLAC::Picture*>& list) {
  std::optional<TagLib::ByteVector> any;
  for (auto* p : list) {
    if (!p || p->data().isEmpty()) continue;
    if (p->type() == TagLib::FLAC::Picture::FrontCover) return p->data();
    if (!any) any = p->data();
  }
  return any;
}

// The front cover's bytes, else any embedded picture's; nothing when there is none.
std::optional<TagLib::ByteVector> embedded_picture(TagLib::File* file) {
  using namespace TagLib;
  if (auto* f = dynamic_cast<MPEG::File*>(file)) return f->hasID3v2Tag() ? id3v2_picture(f->ID3v2Tag()) : std::nullopt;
  if (auto* f = dynamic_cast<FLAC::File*>(file)) {
    auto pic = flac_pictures(f->pictureList());
    if (!pic && f->hasXiphComment()) pic = flac_pictures(f->xiphComment()->pictureList());
    if (!pic && f->hasID3v2Tag()) pic = id3v2_picture(f->ID3v2Tag());
    return pic;
  }
  if (auto* f = dynamic_cast<MP4::File*>(file)) {
    MP4::Tag* tag = f->tag();
    if (!tag || !tag->contains("covr")) return std::nullopt;
    for (const auto& art : tag->item("covr").toCoverArtList())
      if (!art.data().isEmpty()) return art.data();
    return std::nullopt;
  }
  if (auto* f = dynamic_cast<Ogg::Vorbis::File*>(file))
    return f->tag() ? flac_pictures(f->tag()->pictureList()) : std::nullopt;
  if (auto* f = dynamic_cast<Ogg::Opus::File*>(file))
    return f->tag() ? flac_pictures(f->tag()->pictureList()) : std::nullopt;
  if (auto* f = dynamic_cast<Ogg::FLAC::File*>(file))
    return f->tag() ? flac_pictures(f->tag()->pictureList()) : std::nullopt;
  if (auto* f = dynamic_cast<RIFF::WAV::File*>(file))
    return f->hasID3v2Tag() ? id3v2_picture(f->ID3v2Tag()) : std::nullopt;
  if (auto* f = dynamic_cast<RIFF::AIFF::File*>(file)) return f->hasID3v2Tag() ? id3v2_picture(f->tag()) : std::nullopt;
  if (auto* f = dynamic_cast<ASF::File*>(file)) {
    ASF::Tag* tag = f->tag();
    if (!tag || !tag->contains("WM/Picture")) return std::nullopt;
    std::optional<ByteVector> any;
    for (const auto& attr : tag->attribute("WM/Picture")) {
      ASF::Picture p = attr.toPicture();
      if (!p.isValid() || p.picture().isEmpty()) continue;
      if (p.type() == ASF::Picture::FrontCover) return p.picture();
      if (!any) any = p.picture();
    }
    return any;
  }
  return std::nullopt;
}

// Decodes a picture straight to side x side (the aspect is not kept, as covers are
// square), in RGB. The header is read first: pictures too large in bytes or pixels,
// and anything the reader cannot make sense of, give nothing without being decoded.
std::optional<QImage> decode_scaled(const TagLib::ByteVector& data, int side) {
  if (data.isEmpty() || data.size() > kMaxPictureBytes) return std::nullopt;
  QByteArray bytes = QByteArray::fromRawData(data.data(), static_cast<qsizetype>(data.size()));
  QBuffer buf(&bytes);
  if (!buf.open(QIODevice::ReadOnly)) return std::nullopt;
  QImageReader reader(&buf);
  reader.setAutoTransform(false);
  const QSize size = reader.size();
  if (!size.isValid() || size.width() <= 0 || size.height() <= 0 || size.width() > kMaxPictureSide ||
      size.height() > kMaxPictureSide ||
      static_cast<int64_t>(size.width()) * static_cast<int64_t>(size.height()) > kMaxPicturePixels)
    return std::nullopt;
  reader.setScaledSize(QSize(side, side));
  QImage img;
  if (!reader.read(&img) || img.isNull()) return std::nullopt;
  if (img.size() != QSize(side, side)) img = img.scaled(side, side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  img = img.convertToFormat(QImage::Format_RGB888);
  if (img.isNull()) return std::nullopt;
  return img;
}

// The fastest compression level (Qt's quality 80 is zlib's level 1): a quarter of the
// time of the default and half that of a middle level, for about a sixth more bytes
// than the middle level; encoding the covers was near half the reading of a file
// with a picture of its own.
constexpr int kPngQuality = 80;

std::optional<QByteArray> encode_png(const QImage& img) {
  QByteArray out;
  QBuffer buf(&out);
  if (!buf.open(QIODevice::WriteOnly) || !img.save(&buf, "PNG", kPngQuality)) return std::nullopt;
  return out;
}

// The stored cover of a picture: the 50x50 thumbnail scaled to 80x80, PNG, Base64;
// "" on any failure.
std::string cover_b64_of(const TagLib::ByteVector& picture) {
  try {
    auto thumb = decode_scaled(picture, kThumbSide);
    if (!thumb) return "";
    QImage cover = thumb->scaled(kCoverSide, kCoverSide, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                       .convertToFormat(QImage::Format_RGB888);
    auto png = encode_png(cover);
    if (!png) return "";
    return png->toBase64().toStdString();
  } catch (...) {
    return "";
  }
}

}  // namespace

// The covers made in one scan, by their picture: the tracks of an album carry the same
// picture, and decoding and encoding it is most of the work of reading a file, so
// each distinct picture is made into a cover once. Shared by the scan's threads.
class ScanCovers {
 public:
  std::string cover_of(const TagLib::ByteVector& picture) {
    if (picture.isEmpty() || picture.size() > kMaxPictureBytes) return cover_b64_of(picture);
    // The picture is named by a quick hash of its bytes and its size: a digest made
    // for security cost a tenth of the cover's making, and the names live only for
    // this scan.
    const std::pair<size_t, size_t> key{std::hash<std::string_view>{}(std::string_view(picture.data(), picture.size())),
                                        picture.size()};
    {
      std::lock_guard lock(m_);
      if (auto it = made_.find(key); it != made_.end()) return it->second;
    }
    std::string cover = cover_b64_of(picture);
    std::lock_guard lock(m_);
    made_.emplace(key, cover);
    return cover;
  }

 private:
  std::mutex m_;
  std::map<std::pair<size_t, size_t>, std::string> made_;
};

namespace {

// The stored cover of the file's embedded picture; "" without one or on any failure.
std::string cover_b64_from(TagLib::File* file, ScanCovers* covers) {
  try {
    auto pic = embedded_picture(file);
    if (!pic) return "";
    return covers ? covers->cover_of(*pic) : cover_b64_of(*pic);
  } catch (...) {
    return "";
  }
}

// ---- names

// Splits off the extension at the last dot; leading dots belong to the name, so
// ".mp3" has no extension and "a.b.mp3" gives "a.b" and ".mp3".
std::pair<std::string, std::string> split_ext(const std::string& name) {
  size_t dot = name.rfind('.');
  if (dot == std::string::npos) return {name, ""};
  size_t first_non_dot = name.find_first_not_of('.');
  if (first_non_dot == std::string::npos || dot < first_non_dot) return {name, ""};
  return {name.substr(0, dot), name.substr(dot)};
}

std::string base_name(const std::string& path) {
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A plain decimal number making up the whole text (blanks around it allowed).
std::optional<double> plain_number(std::string_view text) {
  std::string s = trim(text);
  if (!s.empty() && s[0] == '+') s.erase(0, 1);
  if (s.empty()) return std::nullopt;
  double x = 0;
  auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), x, std::chars_format::fixed);
  if (ec != std::errc() || ptr != s.data() + s.size() || !std::isfinite(x)) return std::nullopt;
  return x;
}

bool audio_file_can_be_read(TagLib::File* file) {
  // A file that merely carries an audio extension (random bytes, a text) has no
  // readable stream properties; such files give no entry.
  TagLib::AudioProperties* ap = file->audioProperties();
  if (!ap) return false;
  return ap->sampleRate() > 0 || ap->lengthInMilliseconds() > 0 || ap->bitrate() > 0;
}

// ---- walking

bool lies_inside(const fs::path& target, const fs::path& root) {
  auto t = target.begin();
  for (auto r = root.begin(); r != root.end(); ++r, ++t) {
    if (t == target.end() || *t != *r) return false;
  }
  return true;
}

struct Walker {
  fs::path root_canon;
  std::set<std::pair<uint64_t, uint64_t>> seen_dirs;
  std::vector<std::string> files;
  const std::atomic<bool>* cancel = nullptr;
  const WalkProgress* on_entry = nullptr;
  int64_t entries = 0;
  bool stopped = false;

  // Checked before every directory entry: a tree of a million folders must not keep
  // a cancelled scan walking.
  bool cancelled() {
    if (!stopped && cancel && cancel->load(std::memory_order_acquire)) stopped = true;
    return stopped;
  }

  // Puts one directory entry where it belongs: an audio file in `here`, a folder in
  // `subdirs`, anything else nowhere.
  void look_at(const fs::directory_entry& de, std::vector<fs::path>& here, std::vector<fs::path>& subdirs) const {
    std::error_code e2;
    const std::string name = de.path().filename().string();
    if (de.is_symlink(e2)) {
      // Linked folders are never entered; a linked file counts only when it
      // resolves to a regular file inside the scanned folder.
      if (!is_audio_file_name(name)) return;
      fs::path target = fs::canonical(de.path(), e2);
      if (e2 || !fs::is_regular_file(target, e2) || e2 || !lies_inside(target, root_canon)) return;
      here.push_back(de.path());
    } else if (de.is_directory(e2)) {
      subdirs.push_back(de.path());
    } else if (!e2 && de.is_regular_file(e2) && is_audio_file_name(name)) {
      here.push_back(de.path());
    }
  }

  void walk(const fs::path& dir, int depth) {
    if (depth > 256 || cancelled()) return;
    struct stat st {};
    if (::stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return;
    if (!seen_dirs.insert({static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino)}).second) return;

    std::error_code ec;
    fs::directory_iterator it(dir, fs::directory_options::skip_permission_denied, ec);
    if (ec) return;
    std::vector<fs::path> here, subdirs;
    for (; it != fs::directory_iterator(); it.increment(ec)) {
      if (ec || cancelled()) break;
      ++entries;
      look_at(*it, here, subdirs);
      // The files of this folder are in `here` until it is finished.
      if (on_entry && *on_entry) (*on_entry)(entries, static_cast<int64_t>(files.size() + here.size()));
    }
    auto by_name = [](const fs::path& a, const fs::path& b) { return a.filename().string() < b.filename().string(); };
    std::sort(here.begin(), here.end(), by_name);
    std::sort(subdirs.begin(), subdirs.end(), by_name);
    if (stopped) return;
    for (const auto& p : here) files.push_back(p.string());
    for (const auto& d : subdirs) {
      walk(d, depth + 1);
      if (stopped) return;
    }
  }
};

}  // namespace

std::vector<std::string> collect_audio_files(const std::string& root_dir, const std::atomic<bool>* cancel,
                                             const WalkProgress& on_entry) {
  Walker w;
  w.cancel = cancel;
  w.on_entry = &on_entry;
  std::error_code ec;
  if (root_dir.empty()) return {};
  w.root_canon = fs::canonical(fs::path(root_dir), ec);
  if (ec) return {};
  w.walk(fs::path(root_dir), 0);
  return std::move(w.files);
}

bool is_audio_file_name(std::string_view file_name) {
  auto [stem, ext] = split_ext(std::string(file_name));
  if (ext.empty()) return false;
  const std::string lower = ascii_lower(ext);
  return std::find(AUDIO_EXTENSIONS.begin(), AUDIO_EXTENSIONS.end(), lower) != AUDIO_EXTENSIONS.end();
}

std::optional<double> parse_tempo_tag(const std::string& text) {
  std::string s = replace_all(trim(text), ",", ".");
  if (s.empty()) return std::nullopt;
  std::optional<double> value;
  if (s.find('-') != std::string::npos) {
    std::vector<std::string> parts = split(s, '-');
    auto a = plain_number(parts[0]);
    auto b = plain_number(parts[1]);
    if (!a || !b) return std::nullopt;
    value = (*a + *b) / 2.0;
  } else {
    value = plain_number(s);
  }
  if (!value) return std::nullopt;
  double bpm = round_half_even(*value, 1);
  if (!std::isfinite(bpm) || bpm < 50.0 || bpm > 250.0) return std::nullopt;
  return bpm;
}

std::optional<std::string> extract_cover_thumb(const std::string& path) {
  try {
    TagLib::FileStream stream(path.c_str(), /*openReadOnly=*/true);
    if (!stream.isOpen()) return std::nullopt;
    TagLib::FileRef ref(&stream, false);
    if (ref.isNull()) return std::nullopt;
    auto pic = embedded_picture(ref.file());
    if (!pic) return std::nullopt;
    auto thumb = decode_scaled(*pic, kThumbSide);
    if (!thumb) return std::nullopt;
    auto png = encode_png(*thumb);
    if (!png) return std::nullopt;
    return png->toStdString();
  } catch (...) {
    return std::nullopt;
  }
}

std::optional<ScannedFile> read_file_tags(const std::string& path) { return read_file_tags(path, nullptr); }

std::optional<ScannedFile> read_file_tags(const std::string& path, ScanCovers* covers) {
  try {
    // Opened once, and only for reading (the game never writes music, and a file it may
    // not write must still be read): tags, stream check and pictures all come from
    // this one reader. The stream outlives the reader that uses it.
    TagLib::FileStream stream(path.c_str(), /*openReadOnly=*/true);
    if (!stream.isOpen()) return std::nullopt;
    TagLib::FileRef ref(&stream, true, TagLib::AudioProperties::Fast);
    if (ref.isNull() || !audio_file_can_be_read(ref.file())) return std::nullopt;
    const TagLib::PropertyMap props = ref.file()->properties();

    std::string title = first_value(props, {"TITLE"});
    std::string artist = first_value(props, {"ARTIST"});
    if (artist.empty()) artist = first_value(props, {"ALBUMARTIST"});
    const std::string album = first_value(props, {"ALBUM"});
    const std::string genre = first_value(props, {"GENRE"});
    std::string year = first_value(props, {"DATE", "YEAR"});
    const std::string tempo_tag = first_value(props, {"BPM"});
    const std::string key_tag = first_value(props, {"INITIALKEY", "INITIAL_KEY", "KEY"});
    std::string label = first_value(props, {"PUBLISHER", "LABEL", "ORGANIZATION", "COPYRIGHT"});

    const std::string stem = split_ext(base_name(path)).first;
    if (title.empty() && artist.empty()) {
      size_t sep = stem.find(" - ");
      if (sep != std::string::npos) {
        artist = trim(stem.substr(0, sep));
        title = trim(stem.substr(sep + 3));
      } else {
        title = utf8_left(stem, 60);
        artist = "Unknown";
      }
    }
    if (title.empty()) title = utf8_left(stem, 60);
    if (artist.empty()) artist = "Unknown";

    const std::string style = normalize_genre(genre);
    LocalRng& gen = scan_rng();
    std::optional<double> tag_bpm = tempo_tag.empty() ? std::nullopt : parse_tempo_tag(tempo_tag);
    // No tempo analysis here: without a usable tag the style's estimate stands in.
    const double bpm = tag_bpm ? *tag_bpm : estimate_bpm(style, gen);
    const double energy = estimate_energy(style, bpm, gen);

    if (utf8_length(year) > 4) year = utf8_left(year, 4);
    if (label.empty()) label = album;

    ScannedFile out;
    LibraryEntry& e = out.entry;
    e.title = utf8_left(title, 80);
    e.artist = utf8_left(artist, 60);
    e.label = utf8_left(label, 60);
    e.year = year;
    e.style = style;
    e.key = key_tag;
    e.genre = "Electronic";
    e.bpm = round_half_even(bpm, 1);
    e.energy = energy;
    e.hype = round_half_even(gen.uniform(0.6, 1.0), 2);
    e.price = round_half_even(gen.uniform(7.99, 24.99), 2);
    e.catno = "";
    e.have = 0;
    e.want = 0;
    e.thumb = "";
    e.cover_b64 = cover_b64_from(ref.file(), covers);
    e.id = md5_hex(artist + title).substr(0, 8);
    e.keep_core_keys();
    e._file_path = path;
    out.bpm_estimated = !tag_bpm.has_value();
    return out;
  } catch (...) {
    return std::nullopt;
  }
}

namespace {

// Reads the files of a scan on a small pool of threads while the calling thread reports
// the progress in scan order. File i is handed to the pool only after its progress was
// reported and the cancel flag was found clear, so a cancel keeps exactly the files
// reported so far, as a scan on one thread does; and only a window of files is handed
// out ahead of the reading, so the progress follows the files actually read.
//
// The hand-over is a pair of counters: the reading threads take the next released
// file without a lock, each writes only its own files' slots, and a lock is taken only
// by a thread that finds nothing to do and goes to sleep (and by whoever then wakes
// it). Handing over every file under one lock made the threads queue for it and wait
// for the calling thread, so eight threads read slower than one.
class ScanPool {
 public:
  ScanPool(const std::vector<std::string>& files, unsigned workers) : files_(files), read_(files.size()) {
    ahead_ = std::max(64, static_cast<int>(8 * workers));
    try {
      for (unsigned w = 0; w < workers; ++w) threads_.emplace_back([this] { work(); });
    } catch (const std::system_error&) {
      // Fewer threads than wished (or none): the rest is read by the calling thread.
    }
  }
  ~ScanPool() { finish(); }

  // Hands file `i` (the next in order) to the pool, waiting while too many are ahead.
  void release(int i) {
    if (threads_.empty()) {
      read_[static_cast<size_t>(i)] = read_file_tags(files_[static_cast<size_t>(i)], &covers_);
      released_.store(i + 1);
      return;
    }
    if (i - finished_.load() >= ahead_) {
      std::unique_lock lock(m_);
      caller_waits_.store(true);
      room_.wait(lock, [&] { return i - finished_.load() < ahead_; });
      caller_waits_.store(false);
    }
    released_.store(i + 1);
    if (sleepers_.load() > 0) {
      std::lock_guard lock(m_);
      work_.notify_all();
    }
  }
  // Waits until every released file has been read; the results stay.
  void finish() {
    {
      std::lock_guard lock(m_);
      closed_.store(true);
    }
    work_.notify_all();
    for (std::thread& t : threads_) t.join();
    threads_.clear();
  }
  int released() const { return released_.load(); }
  std::optional<ScannedFile>& result(int i) { return read_[static_cast<size_t>(i)]; }

 private:
  // The next released file nobody has taken, or -1 once the pool is closed and all
  // released files are taken.
  int take() {
    for (;;) {
      int next = next_.load();
      if (next < released_.load()) {
        if (next_.compare_exchange_weak(next, next + 1)) return next;
        continue;
      }
      std::unique_lock lock(m_);
      sleepers_.fetch_add(1);
      work_.wait(lock, [&] { return next_.load() < released_.load() || closed_.load(); });
      sleepers_.fetch_sub(1);
      if (next_.load() >= released_.load()) return -1;  // closed, and nothing left
    }
  }

  void work() {
    for (int i = take(); i >= 0; i = take()) {
      read_[static_cast<size_t>(i)] = read_file_tags(files_[static_cast<size_t>(i)], &covers_);
      finished_.fetch_add(1);
      if (caller_waits_.load()) {
        std::lock_guard lock(m_);
        room_.notify_one();
      }
    }
  }

  const std::vector<std::string>& files_;
  std::vector<std::optional<ScannedFile>> read_;
  ScanCovers covers_;
  std::vector<std::thread> threads_;
  std::mutex m_;
  std::condition_variable work_, room_;
  // Every counter is sequentially consistent: a thread going to sleep counts itself
  // before it looks at the counters, and a thread that moves a counter looks at the
  // sleepers after, so one of the two always sees the other.
  std::atomic<int> released_{0}, next_{0}, finished_{0}, sleepers_{0};
  std::atomic<bool> closed_{false}, caller_waits_{false};
  int ahead_ = 64;
};

}  // namespace

unsigned scan_worker_count(size_t files) {
  unsigned hw = std::thread::hardware_concurrency();
  if (hw == 0) hw = 2;
  const size_t wanted = std::min<size_t>({static_cast<size_t>(hw), files, kMaxScanWorkers});
  return wanted <= 1 ? 0u : static_cast<unsigned>(wanted);
}

MusicCatalog scan_directory(const std::string& root_dir, const ScanProgress& progress, const std::atomic<bool>* cancel,
                            const WalkProgress& on_entry) {
  const std::vector<std::string> files = collect_audio_files(root_dir, cancel, on_entry);
  const int total = static_cast<int>(files.size());

  ScanPool pool(files, scan_worker_count(files.size()));
  for (int i = 0; i < total; ++i) {
    if (cancel && cancel->load(std::memory_order_acquire)) break;
    if (progress) progress(i + 1, total, utf8_left(base_name(files[static_cast<size_t>(i)]), 60));
    pool.release(i);
  }
  pool.finish();

  // Results in scan order: the first of two files with the same artist and title counts.
  int64_t from_tag = 0, estimated = 0, skipped = 0;
  std::vector<LibraryEntry> entries;
  std::set<std::pair<std::string, std::string>> taken;
  for (int i = 0; i < pool.released(); ++i) {
    std::optional<ScannedFile>& got = pool.result(i);
    if (!got) {
      ++skipped;
      continue;
    }
    auto pair = std::make_pair(to_lower(got->entry.artist), to_lower(got->entry.title));
    if (!taken.insert(std::move(pair)).second) {
      ++skipped;
      continue;
    }
    (got->bpm_estimated ? estimated : from_tag) += 1;
    entries.push_back(std::move(got->entry));
  }

  MusicCatalog result;
  result.source = "local_scan";
  result.scan_dir = root_dir;
  result.total_files = total;
  result.total_found = static_cast<int64_t>(entries.size());
  result.bpm_from_tag = from_tag;
  result.bpm_estimated = estimated;
  result.skipped = skipped;
  result.entries = std::move(entries);
  return result;
}

int64_t tracks_an_empty_scan_would_drop(const MusicCatalog& scanned) {
  if (!scanned.entries.empty() || !catalog_exists()) return 0;
  const std::optional<CatalogInfo> info = catalog_info();
  return info ? std::max<int64_t>(info->total, 0) : 0;
}

}  // namespace mv
