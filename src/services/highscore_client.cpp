/*
 * Sends one score to the highscore service and fetches its top list. Both uploads fill an
 * UploadFlavor and hand it to post_score, which serialises the values, runs the request through
 * http_request and turns the answer or the failure into a SubmitResult; get_scores uses the same
 * http_request and leaves the body to parse_score_rows. Network trouble comes back as an
 * HttpOutcome, so both callers test answered before they read the status. Nothing is kept between
 * calls: server, texts and cancel flag travel as arguments.
 */
#include "services/highscore_client.h"

#include <QByteArray>
#include <QSslCertificate>
#include <QUrl>
#include <QUrlQuery>
#include <algorithm>
#include <cmath>

#include "base/lang.h"
#include "base/text.h"
#include "base/version.h"
#include "services/https_exchange.h"

#ifndef MORVANE_HIGHSCORE_URL
// With the empty default highscore_server_configured answers false, so uploads fail with the
// hs_no_server text and get_scores returns an empty list, all without opening a connection.
#define MORVANE_HIGHSCORE_URL ""
#endif

namespace mv {

namespace {

// The top list read here nests three deep (object, scores array, row object), so 32 leaves room
// for extra fields while it still bounds what the parser is given.
constexpr int kAnswerDepthMax = 32;
constexpr size_t kNameChars = 40;

// How an upload words its request and its failures.
struct UploadFlavor {
  // The version is appended directly, so the prefix has to bring its own slash.
  std::string agent_prefix;
  int timeout_ms = 0;  // 0: the server's limit
  std::string default_ok;
  bool prefixed_failures = true;  // "Keine Verbindung: " / "Fehler: " before the reason
};

// Either answered is true and status, reason and body count, or it is false and error holds the
// text to show; connection_failure then only chooses the prefix in failure_text.
struct HttpOutcome {
  bool answered = false;  // an HTTP answer arrived (any status)
  int status = 0;
  std::string reason;  // HTTP reason phrase
  std::string body;
  bool connection_failure = false;  // no connection, unverifiable peer, time-out
  std::string error;                // why it failed, when it did
};

// One request, run to its end on the calling thread. The answer is read with bounds
// on its head as well as its body, and no redirect leaves the service's host.
HttpOutcome http_request(const HighscoreServer& server, const QUrl& url, const std::string& user_agent, int timeout_ms,
                         const QByteArray* post_body, const std::atomic<bool>* cancel) {
  HttpOutcome out;
  // The url is tested beside the server because get_scores passes one it has changed by adding a
  // query.
  if (!highscore_server_configured(server) || !url.isValid() || url.scheme() != "https") {
    out.connection_failure = true;
    out.error = t("hs_no_server");
    return out;
  }
  HttpsRequest req;
  req.url = url;
  req.user_agent = QByteArray::fromStdString(user_agent);
  if (post_body) {
    req.method = "POST";
    req.body = *post_body;
    req.content_type = "application/json";
  }
  // A limit of zero or less becomes 1 ms, so it ends in a quick time-out instead of meaning no
  // limit.
  req.timeout_ms = std::max(1, timeout_ms);
  req.max_body = HIGHSCORE_ANSWER_MAX;
  req.cancel = cancel;
  if (!server.extra_ca_pem.empty())
    req.extra_ca = QSslCertificate::fromData(QByteArray::fromStdString(server.extra_ca_pem), QSsl::Pem);

  // The redirects that are allowed have been followed by now, but None also covers answers such as
  // 404 or 500; judging the status is left to the callers.
  HttpsAnswer a = https_exchange(req);
  switch (a.failure) {
    case HttpFailure::None:
      out.answered = true;
      out.status = a.status;
      out.reason = std::move(a.reason);
      out.body = std::move(a.body);
      break;
    case HttpFailure::Connection:
      out.connection_failure = true;
      out.error = a.error.empty() ? t("hs_no_answer") : a.error;
      break;
    // A set cancel flag arrives here as well, so a cancelled upload carries the time-out text.
    case HttpFailure::Timeout:
      out.connection_failure = true;
      out.error = t("hs_timeout");
      break;
    case HttpFailure::HeadTooLarge:
      out.error = t("hs_answer_head_too_large");
      break;
    case HttpFailure::BodyTooLarge:
      out.error = t("hs_answer_too_large");
      break;
    case HttpFailure::RedirectRefused:
      out.error = t("hs_redirect_refused");
      break;
    case HttpFailure::Malformed:
      out.error = t("hs_bad_answer");
      break;
  }
  return out;
}

QUrl route_url(const HighscoreServer& server) { return QUrl(QString::fromStdString(server.api_url)); }

// For a time-out the consent upload wraps the reason in hs_no_connection, for a bad answer in
// hs_error_prefix; the dialog's upload shows the bare reason.
std::string failure_text(const UploadFlavor& f, bool connection, const std::string& reason) {
  if (!f.prefixed_failures) return reason;
  return connection ? t("hs_no_connection", {{"reason", reason}}) : t("hs_error_prefix", {{"msg", reason}});
}

// A parsed answer object; null when the text is too deep or no JSON object.
Json parse_answer(const std::string& body) {
  // parse_score_rows can be called with a text that never went through https_exchange, so the size
  // is tested here too. Both tests run before parse_json sees the text.
  if (static_cast<int64_t>(body.size()) > HIGHSCORE_ANSWER_MAX || !json_nesting_within(body, kAnswerDepthMax))
    return Json();
  Json j = parse_json(body, Json());
  return j.is_object() ? j : Json();
}

// Success needs a status below 400 and a body that holds a JSON object. A 204 with its empty body
// therefore counts as a bad answer.
SubmitResult post_score(const ScoreSubmission& s, const std::string& version, const HighscoreServer& server,
                        const UploadFlavor& f, const std::atomic<bool>* cancel) {
  SubmitResult r;
  const std::string ver = version.empty() ? _get_version() : version;
  JsonWriteOptions opt;
  opt.indent = -1;
  opt.ensure_ascii = true;
  const QByteArray body = QByteArray::fromStdString(dump_json(submission_json(s, ver), opt));
  const HttpOutcome h = http_request(server, route_url(server), f.agent_prefix + ver,
                                     f.timeout_ms > 0 ? f.timeout_ms : server.timeout_ms, &body, cancel);
  if (!h.answered) {
    r.message = failure_text(f, h.connection_failure, h.error);
    return r;
  }
  const Json answer = parse_answer(h.body);
  if (h.status >= 400) {
    // The service's own message goes first; without one the status stands in, as in "HTTP 503
    // Service Unavailable". Neither gets a prefix from failure_text.
    std::string msg = answer.is_object() ? jstr(answer, "message") : "";
    if (msg.empty()) msg = "HTTP " + std::to_string(h.status) + (h.reason.empty() ? "" : " " + h.reason);
    r.message = utf8_left(msg, 200);
    return r;
  }
  if (!answer.is_object()) {
    r.message = failure_text(f, false, t("hs_bad_answer"));
    return r;
  }
  r.ok = true;
  const std::string msg = jstr(answer, "message");
  r.message = msg.empty() ? f.default_ok : utf8_left(msg, 200);
  // A missing or negative rank becomes 0, the value for an unknown rank.
  r.rank = std::max<int64_t>(0, jint(answer, "rank", 0));
  return r;
}

}  // namespace

HighscoreServer default_highscore_server() {
  HighscoreServer s;
  s.api_url = MORVANE_HIGHSCORE_URL;
  return s;
}

bool highscore_server_configured(const HighscoreServer& server) {
  if (server.api_url.empty()) return false;
  const QUrl url = route_url(server);
  return url.isValid() && url.scheme() == "https" && !url.host().isEmpty();
}

std::string highscore_host(const HighscoreServer& server) {
  if (!highscore_server_configured(server)) return "";
  return route_url(server).host().toStdString();
}

// The consent field is a constant here: whoever posts must have the player's agreement before the
// call.
Json submission_json(const ScoreSubmission& s, const std::string& version) {
  Json j = Json::object();
  j["player_name"] = utf8_left(s.player_name, kNameChars);
  j["stage"] = s.stage;
  j["fans"] = s.fans;
  j["reputation"] = s.reputation;
  j["money"] = s.money;
  j["weeks"] = s.weeks;
  j["version"] = version.empty() ? std::string("unknown") : version;
  j["consent"] = true;
  return j;
}

std::string _get_version() {
  const std::string v = VERSION;
  return v.empty() ? std::string("unknown") : v;
}

SubmitResult submit_score(const ScoreSubmission& s, const std::string& version, const HighscoreServer& server,
                          const std::atomic<bool>* cancel) {
  UploadFlavor f;
  f.agent_prefix = "MorvaneDyn-DJ-Simulator/";
  f.default_ok = t("hs_score_saved");
  return post_score(s, version, server, f, cancel);
}

SubmitResult submit_score_from_dialog(const ScoreSubmission& s, const std::string& version,
                                      const HighscoreServer& server, const std::atomic<bool>* cancel) {
  UploadFlavor f;
  f.agent_prefix = "MorvaneDyn/";
  f.timeout_ms = server.dialog_timeout_ms;
  f.default_ok = "OK";
  f.prefixed_failures = false;
  return post_score(s, version, server, f, cancel);
}

std::vector<GlobalScoreRow> get_scores(int limit, const HighscoreServer& server, const std::atomic<bool>* cancel) {
  if (!highscore_server_configured(server)) return {};
  // A limit of 0 asks for 1 row and 500 for 100; the clamped value also bounds the cut below.
  limit = std::clamp(limit, 1, 100);
  QUrl url = route_url(server);
  // Starting from the address's own query keeps parameters it already carries; setQuery would
  // otherwise replace them with limit alone.
  QUrlQuery q(url);
  q.addQueryItem(QStringLiteral("limit"), QString::number(limit));
  url.setQuery(q);
  const HttpOutcome h =
      http_request(server, url, "MorvaneDyn-DJ-Simulator/" + _get_version(), server.timeout_ms, nullptr, cancel);
  // An upload accepts a status below 400, the list only 200 to 299. A failure gives the same empty
  // list as an answer without rows, so the caller cannot tell them apart.
  if (!h.answered || h.status < 200 || h.status >= 300) return {};
  std::vector<GlobalScoreRow> rows = parse_score_rows(h.body);
  // The service may send more rows than asked for; its order is kept, so the cut drops the last
  // ones.
  if (rows.size() > static_cast<size_t>(limit)) rows.resize(static_cast<size_t>(limit));
  return rows;
}

std::vector<GlobalScoreRow> parse_score_rows(const std::string& body) {
  std::vector<GlobalScoreRow> rows;
  const Json answer = parse_answer(body);
  if (!answer.is_object()) return rows;
  const Json& list = jarr(answer, "scores");
  for (const Json& row : list) {
    if (!row.is_object()) continue;
    // A missing or null value counts as 0 and passes; a value that to_number cannot turn into a
    // finite number clears ok, and the row is passed over.
    auto number = [&row](const char* key, bool& ok) {
      ok = true;
      if (!row.contains(key) || row[key].is_null()) return 0.0;
      const double v = to_number(row[key], std::nan(""));
      ok = std::isfinite(v);
      return ok ? v : 0.0;
    };
    bool fans_ok = false, stage_ok = false;
    GlobalScoreRow r;
    r.fans = number("fans", fans_ok);
    const double stage = number("stage", stage_ok);
    if (!fans_ok || !stage_ok) continue;
    // A stage of 7 becomes 4 and -1 becomes 0. The clamp runs on the 64-bit value, so the cast to
    // int cannot overflow.
    r.stage = static_cast<int>(std::clamp(whole(stage), int64_t{0}, int64_t{4}));
    const std::string name = jstr(row, "player_name");
    r.player_name = name.empty() ? "?" : utf8_left(name, 60);
    if (row.contains("reputation") && row["reputation"].is_number()) {
      const double rep = row["reputation"].get<double>();
      // A whole number is shown without decimals, so 120.0 gives "120", while 12.5 goes through
      // fixed. The 1e15 bound keeps the cast within int64_t.
      r.reputation = std::isfinite(rep)
                         ? (rep == std::floor(rep) && std::fabs(rep) < 1e15 ? std::to_string(static_cast<int64_t>(rep))
                                                                            : fixed(rep, 1))
                         : "?";
    } else if (row.contains("reputation") && row["reputation"].is_string()) {
      const std::string rep = row["reputation"].get<std::string>();
      r.reputation = rep.empty() ? "?" : utf8_left(rep, 12);
    } else {
      r.reputation = "?";
    }
    rows.push_back(std::move(r));
  }
  return rows;
}

bool json_nesting_within(const std::string& text, int max_depth) {
  // The one flat scan of the JSON module, asked about the nesting alone.
  JsonLimits limits;
  limits.max_bytes = JsonLimits::kNoLimit;
  limits.max_depth = max_depth;
  limits.max_object_members = JsonLimits::kNoLimit;
  limits.max_array_items = JsonLimits::kNoLimit;
  return json_within_limits(text, limits);
}

}  // namespace mv
