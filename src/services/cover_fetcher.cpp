/*
 * Turns a picture address into an image of the card's size, trying memory, then disk, then the
 * network. fetch answers a memory hit at once; otherwise it queues the address, and start_next
 * hands it to a background job that runs download_cover, which deals with the disk cache, the
 * request and the decoding. The job's report arrives in finished, which fills the memory cache,
 * calls whoever waited and starts the next address. The memory cache has no lock, so
 * download_cover stays away from it and works on its own copy of the settings.
 */
#include "services/cover_fetcher.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QBuffer>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <list>
#include <unordered_map>

#include "base/console.h"
#include "base/json_io.h"
#include "base/paths.h"
#include "base/text.h"
#include "services/https_exchange.h"
#include "systems/economy/store_covers.h"
#include "systems/save/interrupted_writes.h"

namespace mv {

namespace {

constexpr size_t TOKEN_MAX = 256;
// A cached 80 px picture weighs a few kilobytes; anything far beyond is no cache file.
constexpr int64_t CACHE_FILE_MAX = 1024 * 1024;

void log_line(const CoverFetchSettings& s, const std::string& line) {
  if (s.log) {
    s.log(line);
    return;
  }
  console_line(log_music(), line);
}

// The size is part of the name, so the same address kept at 80 and at 160 pixels gives two files,
// ending in _80.png and _160.png. The hash makes a file name out of an address full of slashes.
std::string cache_file(const CoverFetchSettings& s, const std::string& url) {
  return s.cache_dir + "/" + md5_hex(url) + "_" + std::to_string(s.px) + ".png";
}

// The kept picture, or a null one; a file that cannot be used is removed (a link in
// its place is removed, never followed to what it names).
QImage read_cache(const CoverFetchSettings& s, const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return {};
  std::string bytes, error;
  JsonLimits limits;
  limits.max_bytes = CACHE_FILE_MAX;
  QImage img;
  // The type is checked before the read, so a pipe or device in the cache folder is never opened.
  // The card's size also serves as the source limit here, because kept files are written from
  // pictures already decoded for that size.
  if (S_ISREG(st.st_mode) && read_file_within(path, limits, bytes, error) == JsonFileState::ok)
    img = decode_cover_bytes(QByteArray::fromStdString(bytes), s.px, s.px, error);
  if (img.isNull() && !S_ISDIR(st.st_mode)) ::unlink(path.c_str());
  return img;
}

// Encodes in memory first, so a picture that cannot be encoded leaves the disk untouched.
void write_cache(const CoverFetchSettings& s, const std::string& path, const QImage& img) {
  QByteArray png;
  QBuffer buf(&png);
  buf.open(QIODevice::WriteOnly);
  if (!img.save(&buf, "PNG")) return;
  // A failed write only costs a fetch in a later run.
  std::string error;
  if (!write_file_atomic(path, png.toStdString(), &error)) log_line(s, "[Cover] cache: " + utf8_left(error, 60));
}

// The memory cache of the run.
struct Memory {
  // Moving an entry with splice keeps its iterator valid, so the index needs no update when the
  // order changes.
  std::list<std::pair<std::string, QImage>> order;  // most recently used first
  std::unordered_map<std::string, std::list<std::pair<std::string, QImage>>::iterator> index;
};
Memory& memory() {
  static Memory m;
  return m;
}
std::string memory_key(const std::string& url, int px) { return url + "\n" + std::to_string(px); }

// A hit also moves the entry to the front. The pointer leads into the list, so it holds only until
// that entry is dropped.
const QImage* memory_find(const std::string& key) {
  Memory& m = memory();
  auto it = m.index.find(key);
  if (it == m.index.end()) return nullptr;
  m.order.splice(m.order.begin(), m.order, it->second);
  return &it->second->second;
}

void memory_put(const std::string& key, const QImage& img, size_t max) {
  Memory& m = memory();
  if (auto it = m.index.find(key); it != m.index.end()) {
    it->second->second = img;
    m.order.splice(m.order.begin(), m.order, it->second);
    return;
  }
  m.order.emplace_front(key, img);
  m.index[key] = m.order.begin();
  // With a limit of 300, the 301st picture goes in at the front and the last one leaves. The limit
  // counts as at least 1, so the picture just added stays even when the setting is 0.
  while (m.order.size() > std::max<size_t>(max, 1)) {
    // The index goes first, because the key it is erased by lives in the list entry that pop_back
    // destroys.
    m.index.erase(m.order.back().first);
    m.order.pop_back();
  }
}

}  // namespace

std::string cover_token_path() { return home_path(".morvanedyn/morvane_config.json"); }

std::string cover_cache_dir() { return cover_cache_folder(); }

std::optional<std::string> read_cover_token(const std::string& path) {
  const Json j = read_json_file(path, Json::object());
  const std::optional<std::string> token = jopt_str(j, "discogs_token");
  if (!token || token->empty() || token->size() > TOKEN_MAX) return std::nullopt;
  // The token ends up in a request header, so a blank, line break or other control character
  // rejects it whole; nothing is trimmed.
  for (unsigned char c : *token)
    if (c <= 0x20 || c >= 0x7F) return std::nullopt;
  return token;
}

bool is_service_host(const std::string& host, const std::vector<std::string>& service_hosts) {
  const std::string h = to_lower(host);
  if (h.empty()) return false;
  for (const std::string& s : service_hosts) {
    const std::string service = to_lower(s);
    if (service.empty()) continue;
    if (h == service) return true;
    // For "i.discogs.com" (13 characters) and "discogs.com" (11), the tail from position 2 matches
    // and position 1 is the dot. For "evildiscogs.com" (15) the tail matches too, but position 3
    // is an "l". The extra 1 demands at least one character before the dot.
    if (h.size() > service.size() + 1 && h.compare(h.size() - service.size(), service.size(), service) == 0 &&
        h[h.size() - service.size() - 1] == '.')
      return true;
  }
  return false;
}

QImage download_cover(const std::string& url, const CoverFetchSettings& s, const std::atomic<bool>* cancel) {
  if (url.empty()) return {};
  const QUrl address(QString::fromStdString(url), QUrl::StrictMode);
  const std::string shown = utf8_left(url, 60);
  if (!address.isValid() || address.scheme() != QLatin1String("https") || address.host().isEmpty()) {
    log_line(s, "[Cover] refused (https only): " + shown);
    return {};
  }
  const std::string path = cache_file(s, url);
  if (QImage cached = read_cache(s, path); !cached.isNull()) return cached;

  HttpsRequest req;
  req.url = address;
  req.user_agent = QByteArray::fromStdString(s.user_agent);
  req.accept = "image/webp,image/jpeg,image/*,*/*";
  req.headers.emplace_back("Referer", QByteArray::fromStdString(s.referer));
  // The token file is read anew for each request to a service host, so a changed token counts from
  // the next fetch. Other hosts never cause the read.
  if (is_service_host(address.host().toStdString(), s.service_hosts))
    if (const std::optional<std::string> token = read_cover_token(s.token_path))
      req.first_request_headers.emplace_back("Authorization", QByteArray::fromStdString("Discogs token=" + *token));
  req.timeout_ms = s.timeout_ms;
  req.max_body = s.max_body;
  req.extra_ca = s.extra_ca;
  req.cancel = cancel;
  const HttpsAnswer a = https_exchange(req);
  // Checked before the failure is looked at, so a cancelled fetch logs nothing and writes no cache
  // file.
  if (cancel && cancel->load()) return {};
  switch (a.failure) {
    case HttpFailure::None:
      break;
    case HttpFailure::Connection: {
      // An unverifiable peer is the user's network, not something to report per card.
      if (to_lower(a.error).find("certificate") == std::string::npos)
        log_line(s, "[Cover] network: " + utf8_left(a.error + " " + url, 60));
      return {};
    }
    case HttpFailure::Timeout:
      log_line(s, "[Cover] timeout: " + shown);
      return {};
    case HttpFailure::BodyTooLarge:
      log_line(s, "[Cover] too large: " + shown);
      return {};
    case HttpFailure::HeadTooLarge:
    case HttpFailure::Malformed:
      log_line(s, "[Cover] bad answer: " + shown);
      return {};
    case HttpFailure::RedirectRefused:
      log_line(s, "[Cover] redirect refused: " + shown);
      return {};
  }
  if (a.status == 403) return {};  // the service refuses: nothing to tell
  if (a.status != 200) {
    log_line(s, "[Cover] HTTP " + std::to_string(a.status) + ": " + shown);
    return {};
  }
  if (static_cast<int64_t>(a.body.size()) < s.min_body) return {};
  std::string error;
  QImage img = decode_cover_bytes(QByteArray::fromStdString(a.body), s.px, s.max_source_px, error);
  if (img.isNull()) {
    log_line(s, "[Cover] picture: " + utf8_left(error + " " + url, 60));
    return {};
  }
  write_cache(s, path, img);
  return img;
}

size_t fetched_covers_kept() { return memory().order.size(); }

void forget_fetched_covers() {
  memory().index.clear();
  memory().order.clear();
}

CoverFetcher::CoverFetcher(CoverFetchSettings settings) : settings_(std::move(settings)) {}

CoverFetcher::~CoverFetcher() {
  // Cancel them all first, so they stop side by side rather than one after another.
  for (auto& [url, job] : running_) job->cancel();
  running_.clear();
}

void CoverFetcher::fetch(const std::string& url, Done done) {
  if (url.empty() || !done) return;
  if (const QImage* hit = memory_find(memory_key(url, settings_.px))) {
    done(*hit);
    return;
  }
  // The entry in waiting_ marks an address as queued or running until finished removes it. A
  // second request for it only adds its callback.
  auto [it, fresh] = waiting_.try_emplace(url);
  it->second.push_back(std::move(done));
  if (!fresh) return;  // already waiting or running
  queue_.push_back(url);
  start_next();
}

void CoverFetcher::start_next() {
  // A pool of 0 or less counts as 1; otherwise the queue would never move.
  while (!queue_.empty() && static_cast<int>(running_.size()) < std::max(settings_.pool, 1)) {
    const std::string url = queue_.front();
    queue_.pop_front();
    CoverFetchSettings s = settings_;  // the job's own copy
    running_[url] = std::make_unique<BackgroundJob<QImage>>(
        this, [url, s](JobControl& c) { return download_cover(url, s, &c.cancel_flag()); }, nullptr,
        [this, url](JobOutcome<QImage> out) { finished(url, out.ok() ? std::move(*out.value) : QImage()); });
  }
}

void CoverFetcher::finished(const std::string& url, QImage image) {
  // The job reports from within itself: it is let go after the report returned.
  if (auto it = running_.find(url); it != running_.end()) {
    // url refers to the string captured in the job's own report callback, so the job has to
    // outlive this whole function, not just the erase below.
    std::shared_ptr<BackgroundJob<QImage>> done_job(std::move(it->second));
    running_.erase(it);
    QTimer::singleShot(0, this, [done_job] {});
  }
  std::vector<Done> callbacks;
  if (auto it = waiting_.find(url); it != waiting_.end()) {
    callbacks = std::move(it->second);
    waiting_.erase(it);
  }
  // The picture is stored before the callbacks run, so one that asks for the same address again
  // gets a memory hit. Without a picture the callbacks are dropped uncalled and nothing is
  // remembered, so a later request tries again.
  if (!image.isNull()) {
    memory_put(memory_key(url, settings_.px), image, settings_.memory_max);
    for (const Done& d : callbacks) d(image);
  }
  // Runs after a failure too, since the place in the pool is free either way.
  start_next();
}

}  // namespace mv
