#pragma once
// One HTTPS request and its answer, read by the game itself with bounds on every
// part of the answer: the status line, the header lines (their length, their number
// and their bytes in all), the body (plain, until the connection closes, or in
// chunks). Qt's network access reads header lines without any bound, so a server
// sending header lines for ever could grow the game without end; here it ends the
// exchange at once.
//
// Redirects are followed only on the same HTTPS host and port, at most three times;
// a POST only by 307 and 308, which keep the method and the body. A redirect to any
// other place ends the exchange as a failure, so what is posted never reaches
// another host and another host's answer is never taken for the service's.
//
// The exchange runs to its end on the calling thread, any thread (a background job's
// too), in a local event loop that sleeps until the network has something, and returns
// once the time limit has passed, whatever the network does. The peer's certificate is checked against the system's
// store and any certificates handed in.
#include <QByteArray>
#include <QList>
#include <QSslCertificate>
#include <QUrl>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace mv {

// Bounds of an answer's head (status line, header lines, trailers).
inline constexpr size_t HTTP_LINE_MAX = 8 * 1024;         // bytes of one line
inline constexpr int HTTP_HEADER_COUNT_MAX = 100;         // header lines of one answer
inline constexpr size_t HTTP_HEAD_BYTES_MAX = 64 * 1024;  // bytes of all header lines
inline constexpr int HTTP_REDIRECTS_MAX = 3;

enum class HttpFailure {
  None,
  Connection,       // no connection, an unverifiable peer, a connection cut short
  Timeout,          // the time limit passed
  HeadTooLarge,     // a line, the number of header lines or their bytes over the bounds
  BodyTooLarge,     // more body than the caller takes
  Malformed,        // no HTTP answer
  RedirectRefused,  // a redirect to another host, port or scheme, or too many
};

// Reads one HTTP/1.x answer from the bytes handed in, keeping the bounds above and
// `max_body` for the body. No network: the exchange feeds it.
class HttpAnswerReader {
 public:
  enum class State { Reading, Done, Failed };
  explicit HttpAnswerReader(int64_t max_body) : max_body_(max_body) {}

  // Takes the next bytes of the answer.
  State feed(const char* data, size_t size);
  State feed(const QByteArray& bytes) { return feed(bytes.constData(), static_cast<size_t>(bytes.size())); }
  // The connection has closed: a body read up to the close is complete now, any
  // other unfinished answer is cut short.
  State finish();

  State state() const { return state_; }
  HttpFailure failure() const { return failure_; }
  int status() const { return status_; }
  const std::string& reason() const { return reason_; }
  const std::string& body() const { return body_; }
  // The Location header, when the answer had one.
  const std::optional<std::string>& location() const { return location_; }

 private:
  enum class Phase { StatusLine, Headers, LengthBody, CloseBody, ChunkSize, ChunkData, ChunkEnd, Trailers, End };
  State fail(HttpFailure why);
  State done();
  // A whole line (without its line ending) of the head or of the chunk frames.
  State take_line(const std::string& line);
  State take_status_line(const std::string& line);
  State take_header_line(const std::string& line);
  State headers_complete();
  State take_body(const char* data, size_t size);

  int64_t max_body_;
  State state_ = State::Reading;
  HttpFailure failure_ = HttpFailure::None;
  Phase phase_ = Phase::StatusLine;
  std::string line_;
  size_t head_bytes_ = 0;
  int header_count_ = 0;
  int status_ = 0;
  std::string reason_;
  std::string body_;
  std::optional<std::string> location_;
  std::optional<int64_t> content_length_;
  bool chunked_ = false;
  int64_t left_ = 0;  // bytes of the body (or of the chunk) still to come
};

struct HttpsRequest {
  QUrl url;                   // https only
  QByteArray method = "GET";  // "GET" or "POST"
  QByteArray body;            // sent with POST
  QByteArray content_type;    // sent when not empty
  QByteArray user_agent;
  QByteArray accept = "application/json";
  // Further header lines sent with every request of the exchange, and lines sent with
  // the first request only (credentials): a redirect never carries those, even on the
  // same host. A name or value holding a line break is not sent.
  std::vector<std::pair<QByteArray, QByteArray>> headers;
  std::vector<std::pair<QByteArray, QByteArray>> first_request_headers;
  // Set from another thread, it ends the exchange within a few milliseconds, reported
  // as a Timeout.
  const std::atomic<bool>* cancel = nullptr;
  int timeout_ms = 8000;          // the whole exchange, redirects included
  int64_t max_body = 256 * 1024;  // bytes of the answer's body
  QList<QSslCertificate> extra_ca;
};

struct HttpsAnswer {
  HttpFailure failure = HttpFailure::None;
  std::string error;  // the network's reason for a Connection failure
  int status = 0;
  std::string reason;
  std::string body;
};

HttpsAnswer https_exchange(const HttpsRequest& request);

}  // namespace mv
