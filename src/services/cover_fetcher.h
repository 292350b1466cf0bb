#pragma once
// Covers of record-store cards that the catalog names by a picture address: fetched
// off the interface thread, kept at the card's size in a bounded memory cache and in
// a disk cache, and handed to the card on the interface thread.
//
// What is fetched and how:
// - only https addresses; anything else is refused without a request;
// - the record database's token (`discogs_token` in cover_token_path(), the one
//   place it is read from) goes only to the service's own hosts (the host itself or
//   one under it, matched at a dot) and only with the first request: a redirect
//   never carries it;
// - the answer's body is bounded, and a picture's size is read from its header
//   before it is decoded; bodies under 100 bytes count as no picture;
// - the disk cache keeps the picture at the card's size (PNG, written atomically),
//   so a later run needs neither the network nor a large decode; a cache file that
//   cannot be read is removed and fetched again;
// - at most `pool` fetches run at once, each on a background job; a fetcher
//   deleted while fetches run cancels them, waits the few milliseconds they take to
//   stop, and calls nobody back.
#include <QImage>
#include <QList>
#include <QObject>
#include <QSslCertificate>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/background_job.h"

namespace mv {

// ~/.morvanedyn/morvane_config.json: the one file the record database's token is read from.
std::string cover_token_path();
// The token under `discogs_token` in the file at `path`: none for a missing,
// unreadable or broken file, a missing key, or a value that is not a short plain
// token (printable ASCII without blanks, at most 256 characters).
std::optional<std::string> read_cover_token(const std::string& path);
// Whether `host` is one of `service_hosts` or a host under one of them at a dot
// ("i.discogs.com" under "discogs.com", not "evildiscogs.com"); any case.
bool is_service_host(const std::string& host, const std::vector<std::string>& service_hosts);
// ~/.morvanedyn/covers
std::string cover_cache_dir();

struct CoverFetchSettings {
  std::vector<std::string> service_hosts = {"discogs.com"};
  std::string referer = "https://www.discogs.com/";
  std::string user_agent = "MorvaneDJSim/2.0 +https://example.invalid/morvane";
  std::string cache_dir = cover_cache_dir();
  std::string token_path = cover_token_path();
  int px = 80;                         // the card's cover square
  int timeout_ms = 10000;              // one fetch, redirects included
  int64_t max_body = 4 * 1024 * 1024;  // bytes of a picture
  int max_source_px = 4096;            // width and height of a picture
  int64_t min_body = 100;              // fewer bytes are no picture
  int pool = 4;                        // fetches at once
  size_t memory_max = 300;             // pictures kept in memory
  QList<QSslCertificate> extra_ca;     // for tests: a server of their own
  // Where the console lines go (each begins with "[Cover]"); stdout when empty.
  std::function<void(const std::string&)> log;
};

// One fetch, blocking: the disk cache, else the network. A null picture when there
// is none; failures print one console line, except a refusal by the server (403) and
// an unverifiable certificate, which stay silent. Runs on a background job.
QImage download_cover(const std::string& url, const CoverFetchSettings& settings,
                      const std::atomic<bool>* cancel = nullptr);

class CoverFetcher : public QObject {
  Q_OBJECT
 public:
  explicit CoverFetcher(CoverFetchSettings settings = {});
  ~CoverFetcher() override;

  using Done = std::function<void(const QImage&)>;
  // Fetches the cover at `url`; `done` gets the picture on the interface thread (at
  // once on a memory-cache hit), and never when there is none or the fetcher is gone.
  // Requests for an address already on its way share its one fetch.
  void fetch(const std::string& url, Done done);

  // Fetches waiting or running.
  size_t busy() const { return queue_.size() + running_.size(); }
  size_t running() const { return running_.size(); }

 private:
  void start_next();
  void finished(const std::string& url, QImage image);

  CoverFetchSettings settings_;
  std::deque<std::string> queue_;                     // addresses waiting for a place in the pool
  std::map<std::string, std::vector<Done>> waiting_;  // callbacks by address
  std::map<std::string, std::unique_ptr<BackgroundJob<QImage>>> running_;
};

// The pictures fetched in this run, shared by every fetcher (a page is built anew on
// every switch): at most `memory_max` of them, the least recently used one leaving
// first. Interface thread only.
size_t fetched_covers_kept();
void forget_fetched_covers();

}  // namespace mv
