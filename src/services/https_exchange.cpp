/*
 * Runs an HTTPS request over a QSslSocket on the calling thread and hands back the answer or the
 * kind of failure. https_exchange calls exchange_once for each hop of a redirect chain; that opens
 * a socket, sends what request_bytes builds and feeds the received bytes to an HttpAnswerReader.
 * The reader is a state machine without network code: phase_ says what the next bytes mean, state_
 * whether it still reads, is done or has failed. Limits are tested while bytes arrive, so an
 * oversized answer ends early.
 */
#include "services/https_exchange.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QTimer>
#include <algorithm>
#include <cctype>

#include "base/ascii_case.h"

namespace mv {

namespace {

std::string lower(const std::string& s) { return ascii_lower(s); }

std::string trimmed(const std::string& s) {
  size_t a = 0, b = s.size();
  while (a < b && (s[a] == ' ' || s[a] == '\t')) ++a;
  while (b > a && (s[b - 1] == ' ' || s[b - 1] == '\t')) --b;
  return s.substr(a, b - a);
}

bool all_digits(const std::string& s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

// ---------------------------------------------------------------- the answer

HttpAnswerReader::State HttpAnswerReader::fail(HttpFailure why) {
  // Done and Failed are final: feed stops at once and finish returns the state unchanged, so the
  // first failure is the one reported.
  state_ = State::Failed;
  failure_ = why;
  phase_ = Phase::End;
  return state_;
}

HttpAnswerReader::State HttpAnswerReader::done() {
  state_ = State::Done;
  phase_ = Phase::End;
  return state_;
}

// Body phases take bytes in blocks, the others gather a line in line_. That buffer outlives the
// call, so a line may be split over several calls. Bytes after the end of the answer are ignored.
HttpAnswerReader::State HttpAnswerReader::feed(const char* data, size_t size) {
  size_t i = 0;
  while (i < size && state_ == State::Reading) {
    if (phase_ == Phase::LengthBody || phase_ == Phase::CloseBody || phase_ == Phase::ChunkData) {
      size_t n = size - i;
      // Never takes more than the rest of the body or chunk. With left_ at 5 and "hello\r\n0"
      // received, 5 of the 8 bytes go to the body, the next two form the empty line that ends the
      // chunk, and "0" starts the next size line.
      if (phase_ != Phase::CloseBody) n = static_cast<size_t>(std::min<int64_t>(static_cast<int64_t>(n), left_));
      take_body(data + i, n);
      i += n;
      continue;
    }
    const char c = data[i++];
    if (c == '\n') {
      std::string line;
      line.swap(line_);
      if (!line.empty() && line.back() == '\r') line.pop_back();
      take_line(line);
      continue;
    }
    line_ += c;
    const bool head = phase_ == Phase::StatusLine || phase_ == Phase::Headers || phase_ == Phase::Trailers;
    // Tested per byte, before the line is complete: a peer that never sends a line feed would
    // otherwise let line_ grow without end.
    if (line_.size() > HTTP_LINE_MAX || (head && head_bytes_ + line_.size() > HTTP_HEAD_BYTES_MAX))
      return fail(HttpFailure::HeadTooLarge);
  }
  return state_;
}

HttpAnswerReader::State HttpAnswerReader::finish() {
  if (state_ != State::Reading) return state_;
  // Only a body without a stated length may end with the connection; a length or chunked body cut
  // short falls through and counts as malformed.
  if (phase_ == Phase::CloseBody) return done();
  // Nothing at all is no answer; a part of one is a broken answer.
  return fail(status_ == 0 && line_.empty() ? HttpFailure::Connection : HttpFailure::Malformed);
}

HttpAnswerReader::State HttpAnswerReader::take_line(const std::string& line) {
  switch (phase_) {
    case Phase::StatusLine:
    case Phase::Headers:
    case Phase::Trailers:
      // The 2 stands for the line break that was cut off. Empty lines before the status line count
      // too, so they cannot go on for ever.
      head_bytes_ += line.size() + 2;
      if (head_bytes_ > HTTP_HEAD_BYTES_MAX) return fail(HttpFailure::HeadTooLarge);
      if (phase_ == Phase::StatusLine) return take_status_line(line);
      if (phase_ == Phase::Trailers) {
        if (line.empty()) return done();
        if (++header_count_ > HTTP_HEADER_COUNT_MAX) return fail(HttpFailure::HeadTooLarge);
        return state_;
      }
      return take_header_line(line);
    case Phase::ChunkSize: {
      // A chunk extension after the semicolon is dropped: "1a;x=1" leaves "1a", a chunk of 26
      // bytes. Fifteen hex digits stay below 2^60, so std::stoll cannot overflow.
      std::string size = trimmed(line.substr(0, line.find(';')));
      if (size.empty() || size.size() > 15 ||
          !std::all_of(size.begin(), size.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); }))
        return fail(HttpFailure::Malformed);
      const int64_t n = std::stoll(size, nullptr, 16);
      if (n == 0) {
        phase_ = Phase::Trailers;
        return state_;
      }
      if (static_cast<int64_t>(body_.size()) + n > max_body_) return fail(HttpFailure::BodyTooLarge);
      left_ = n;
      phase_ = Phase::ChunkData;
      return state_;
    }
    case Phase::ChunkEnd:
      if (!line.empty()) return fail(HttpFailure::Malformed);
      phase_ = Phase::ChunkSize;
      return state_;
    default:
      return state_;
  }
}

HttpAnswerReader::State HttpAnswerReader::take_status_line(const std::string& line) {
  if (line.empty()) return state_;  // an empty line before the status line is passed over
  // "HTTP/1.1 200 OK": the version, a space, three digits, and the reason after a space.
  if (line.rfind("HTTP/", 0) != 0) return fail(HttpFailure::Malformed);
  const size_t sp = line.find(' ');
  // In "HTTP/1.1 200 OK" sp is 8, the code stands at 9 to 11, the blank at 12 and the reason from
  // 13; "HTTP/1.1 200" without a reason passes as well.
  if (sp == std::string::npos || line.size() < sp + 4) return fail(HttpFailure::Malformed);
  const std::string code = line.substr(sp + 1, 3);
  if (!all_digits(code) || (line.size() > sp + 4 && line[sp + 4] != ' ')) return fail(HttpFailure::Malformed);
  status_ = std::stoi(code);
  reason_ = line.size() > sp + 5 ? trimmed(line.substr(sp + 5)) : std::string();
  phase_ = Phase::Headers;
  return state_;
}

HttpAnswerReader::State HttpAnswerReader::take_header_line(const std::string& line) {
  if (line.empty()) return headers_complete();
  if (++header_count_ > HTTP_HEADER_COUNT_MAX) return fail(HttpFailure::HeadTooLarge);
  const size_t colon = line.find(':');
  // A line without a usable name, or a folded one that starts with a blank, is ignored but has
  // already been counted.
  if (colon == std::string::npos || colon == 0 || line[0] == ' ' || line[0] == '\t') return state_;
  const std::string name = lower(line.substr(0, colon));
  const std::string value = trimmed(line.substr(colon + 1));
  if (name == "content-length") {
    if (!all_digits(value) || value.size() > 15) return fail(HttpFailure::Malformed);
    const int64_t n = std::stoll(value);
    // Repeated equal lengths pass; two different ones would leave the end of the body undecided.
    if (content_length_ && *content_length_ != n) return fail(HttpFailure::Malformed);
    content_length_ = n;
  } else if (name == "transfer-encoding") {
    const std::string codings = lower(value);
    // Only the last coding matters: "gzip, chunked" is read in chunks, and body_ then holds the
    // bytes still gzipped.
    chunked_ = codings.size() >= 7 && codings.compare(codings.size() - 7, 7, "chunked") == 0;
  } else if (name == "location") {
    location_ = value;
  }
  return state_;
}

// Chooses how the end of the body is found: 204 and 304 have no body, chunked goes before a
// Content-Length, and without either the body runs until the peer closes.
HttpAnswerReader::State HttpAnswerReader::headers_complete() {
  if (status_ >= 100 && status_ < 200) {
    // An interim answer: the real one follows, with headers of its own.
    phase_ = Phase::StatusLine;
    // header_count_ and head_bytes_ are not reset, so their limits cover all interim answers and
    // the final one together.
    status_ = 0;
    reason_.clear();
    location_.reset();
    content_length_.reset();
    chunked_ = false;
    return state_;
  }
  if (status_ == 204 || status_ == 304) return done();
  if (chunked_) {
    phase_ = Phase::ChunkSize;
    return state_;
  }
  if (content_length_) {
    if (*content_length_ > max_body_) return fail(HttpFailure::BodyTooLarge);
    if (*content_length_ == 0) return done();
    left_ = *content_length_;
    phase_ = Phase::LengthBody;
    return state_;
  }
  phase_ = Phase::CloseBody;
  return state_;
}

HttpAnswerReader::State HttpAnswerReader::take_body(const char* data, size_t size) {
  // For a body that ends with the connection this is the one size test; the other two kinds were
  // also tested when their length was announced.
  if (static_cast<int64_t>(body_.size() + size) > max_body_) return fail(HttpFailure::BodyTooLarge);
  body_.append(data, size);
  if (phase_ == Phase::CloseBody) return state_;
  left_ -= static_cast<int64_t>(size);
  if (left_ > 0) return state_;
  if (phase_ == Phase::LengthBody) return done();
  phase_ = Phase::ChunkEnd;
  return state_;
}

// ---------------------------------------------------------------- the network

namespace {

// How often a waiting exchange looks at its cancel flag and its time limit: the flag is
// set from another thread without an event, so a timer wakes the loop for it.
constexpr int kLookMs = 10;

struct OneAnswer {
  HttpFailure failure = HttpFailure::None;
  std::string error;
  int status = 0;
  std::string reason;
  std::string body;
  std::optional<std::string> location;
};

// A line break in a name or value would begin another header line; the fields tested with this are
// left out whole when they fail.
bool one_line(const QByteArray& text) { return !text.contains('\r') && !text.contains('\n'); }

QByteArray request_bytes(const QUrl& url, const QByteArray& method, const QByteArray& body, const HttpsRequest& req,
                         bool first) {
  QByteArray target = url.path(QUrl::FullyEncoded).toLatin1();
  if (target.isEmpty()) target = "/";
  if (url.hasQuery()) target += "?" + url.query(QUrl::FullyEncoded).toLatin1();
  QByteArray out = method + " " + target + " HTTP/1.1\r\n";
  out += "Host: " + url.authority(QUrl::RemoveUserInfo | QUrl::FullyEncoded).toLatin1() + "\r\n";
  if (!req.user_agent.isEmpty()) out += "User-Agent: " + req.user_agent + "\r\n";
  if (one_line(req.accept)) out += "Accept: " + req.accept + "\r\n";
  for (const auto& [name, value] : req.headers)
    if (one_line(name) && one_line(value)) out += name + ": " + value + "\r\n";
  if (first)
    for (const auto& [name, value] : req.first_request_headers)
      if (one_line(name) && one_line(value)) out += name + ": " + value + "\r\n";
  // Each hop uses a socket of its own, and a body without a stated length needs the close to end.
  out += "Connection: close\r\n";
  if (method == "POST") {
    if (!req.content_type.isEmpty()) out += "Content-Type: " + req.content_type + "\r\n";
    out += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
  }
  out += "\r\n";
  if (method == "POST") out += body;
  return out;
}

// The socket's handlers only send the request or set flags; the loop below decides, and it drains
// before it looks at the flags. An answer already complete in the buffer thus counts even if the
// connection broke right after it.
OneAnswer exchange_once(const QUrl& url, const QByteArray& method, const QByteArray& body, const HttpsRequest& req,
                        const QElapsedTimer& clock, bool first) {
  OneAnswer out;
  // Made before the socket: on a thread Qt did not start (a background job's) the loop
  // gives the thread the event dispatcher that the socket's notifiers need.
  QEventLoop loop;
  QSslSocket sock;
  QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
  ssl.setPeerVerifyMode(QSslSocket::VerifyPeer);
  if (!req.extra_ca.isEmpty()) ssl.addCaCertificates(req.extra_ca);
  sock.setSslConfiguration(ssl);

  HttpAnswerReader reader(req.max_body);
  bool network_failed = false;
  bool closed = false;
  const QByteArray request = request_bytes(url, method, body, req, first);
  // Only a verified peer ever gets the request.
  QObject::connect(&sock, &QSslSocket::encrypted, &sock, [&] { sock.write(request); });
  QObject::connect(&sock, &QSslSocket::errorOccurred, &sock, [&](QAbstractSocket::SocketError e) {
    // A close by the peer is no failure in itself; reader.finish decides whether the answer was
    // whole.
    if (e == QAbstractSocket::RemoteHostClosedError) {
      closed = true;
    } else {
      network_failed = true;
      out.error = sock.errorString().toStdString();
    }
  });
  QObject::connect(&sock, &QSslSocket::disconnected, &sock, [&] { closed = true; });
  auto drain = [&] {
    while (reader.state() == HttpAnswerReader::State::Reading && sock.bytesAvailable() > 0)
      reader.feed(sock.read(16 * 1024));
  };
  sock.connectToHostEncrypted(url.host(), static_cast<quint16>(url.port(443)));

  QTimer look;
  look.start(kLookMs);
  while (true) {
    drain();
    if (reader.state() != HttpAnswerReader::State::Reading) break;
    if (network_failed) {
      out.failure = HttpFailure::Connection;
      break;
    }
    if (closed) {
      drain();
      reader.finish();
      break;
    }
    // The clock was started in https_exchange and runs on over redirects: with a limit of 8000 ms,
    // a first hop that took 3000 leaves 5000 for the rest.
    if (clock.elapsed() >= req.timeout_ms || (req.cancel && req.cancel->load(std::memory_order_relaxed))) {
      out.failure = HttpFailure::Timeout;
      break;
    }
    // Sleeps until the socket or the timer has something; data is read as it comes.
    loop.processEvents(QEventLoop::WaitForMoreEvents);
  }
  look.stop();
  sock.abort();
  // The handlers above refer to this call's locals, which go before the socket.
  QObject::disconnect(&sock, nullptr, nullptr, nullptr);
  if (out.failure != HttpFailure::None) return out;
  // A peer that closes without sending anything comes out as Connection with an empty error, so
  // the caller has to supply a text.
  if (reader.state() == HttpAnswerReader::State::Failed) {
    out.failure = reader.failure();
    return out;
  }
  out.status = reader.status();
  out.reason = reader.reason();
  out.body = reader.body();
  out.location = reader.location();
  return out;
}

bool is_redirect(int status) {
  return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

}  // namespace

HttpsAnswer https_exchange(const HttpsRequest& request) {
  HttpsAnswer out;
  QElapsedTimer clock;
  clock.start();
  const QUrl origin = request.url;
  if (!origin.isValid() || origin.scheme() != QLatin1String("https") || origin.host().isEmpty()) {
    out.failure = HttpFailure::Connection;
    return out;
  }
  QUrl url = origin;
  for (int hop = 0;; ++hop) {
    OneAnswer a = exchange_once(url, request.method, request.body, request, clock, hop == 0);
    if (a.failure != HttpFailure::None) {
      out.failure = a.failure;
      out.error = std::move(a.error);
      return out;
    }
    if (is_redirect(a.status) && a.location) {
      // A relative Location is resolved against this hop's address, while host and port are
      // compared with the first one, so a chain cannot drift away. port(443) makes a written :443
      // equal to no port.
      const QUrl target = url.resolved(QUrl(QString::fromStdString(*a.location)));
      const bool same_place = target.isValid() && target.scheme() == QLatin1String("https") &&
                              target.host().compare(origin.host(), Qt::CaseInsensitive) == 0 &&
                              target.port(443) == origin.port(443);
      // 301, 302 and 303 turn a POST into a GET: the score would be lost and the
      // list's answer taken for the upload's.
      const bool keeps_method = request.method == "GET" || a.status == 307 || a.status == 308;
      // hop counts from 0, so HTTP_REDIRECTS_MAX redirects are followed and the next one is
      // refused.
      if (!same_place || !keeps_method || hop >= HTTP_REDIRECTS_MAX) {
        out.failure = HttpFailure::RedirectRefused;
        out.status = a.status;
        return out;
      }
      url = target;
      continue;
    }
    out.status = a.status;
    out.reason = std::move(a.reason);
    out.body = std::move(a.body);
    return out;
  }
}

}  // namespace mv
