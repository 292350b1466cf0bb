#pragma once
// The client of the global highscore service: a WordPress REST route reached over
// HTTPS that takes one score (POST) and gives the top list (GET with "limit").
//
// Every call blocks its thread until the answer is in, the time limit has passed or
// its cancel flag (when given) is set, so the interface calls it from background jobs
// only; a cancelled call ends within a few milliseconds, as a time-out. No call
// touches a widget or a game object: the values to send are copied in.
//
// The server's certificate is always checked against the system's CA store; a request
// that cannot be verified fails like any other network failure. Answers are bounded in
// their header lines (length, number, bytes), in size and in nesting before they are
// parsed, and a redirect is followed only on the service's own host
// (src/services/https_exchange.h).
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "base/json_io.h"

namespace mv {

// The route below the service's host.
inline constexpr const char* HIGHSCORE_ROUTE = "/wp-json/morvane-game/v1/highscore";
// The largest answer read (bytes); a longer one counts as broken.
inline constexpr int64_t HIGHSCORE_ANSWER_MAX = 256 * 1024;

// Where the service lives and how long a request may take.
struct HighscoreServer {
  // The full address of the route; empty when no service is configured.
  std::string api_url;
  int timeout_ms = 8000;
  // The highscore dialog's own upload waits longer.
  int dialog_timeout_ms = 10000;
  // Certificates (PEM) trusted in addition to the system's store. Only tests set this,
  // for a loopback server with a certificate made for the test.
  std::string extra_ca_pem;
};

// The service of this build (its address is a build setting; empty by default).
HighscoreServer default_highscore_server();
// The host name of the service for the texts that name it; empty without a service.
std::string highscore_host(const HighscoreServer& server);
// Whether the address is an HTTPS address with a host.
bool highscore_server_configured(const HighscoreServer& server);

// The values posted for one score.
struct ScoreSubmission {
  std::string player_name;  // cut to its first 40 characters when sent
  int64_t stage = 0;
  int64_t fans = 0;
  int64_t reputation = 0;
  int64_t money = 0;
  int64_t weeks = 0;
};
// The JSON object sent: player_name, stage, fans, reputation, money, weeks, version
// ("unknown" for an empty one) and consent true, in this order.
Json submission_json(const ScoreSubmission& s, const std::string& version);

// What an upload gives back: success, the message to show and the rank (0 unknown).
struct SubmitResult {
  bool ok = false;
  std::string message;
  int64_t rank = 0;
};

// The program's version text, "unknown" when it cannot be had.
std::string _get_version();

// The consent upload: User-Agent "MorvaneDyn-DJ-Simulator/<version>", the server's time
// limit (8 s by default), "Score gespeichert!" when a successful answer has no message,
// "Keine Verbindung: " or "Fehler: " before the reason of a failure.
SubmitResult submit_score(const ScoreSubmission& s, const std::string& version = "",
                          const HighscoreServer& server = default_highscore_server(),
                          const std::atomic<bool>* cancel = nullptr);
// The highscore dialog's upload button: User-Agent "MorvaneDyn/<version>", 10 s, "OK"
// when the answer has no message, a failure's own text.
SubmitResult submit_score_from_dialog(const ScoreSubmission& s, const std::string& version = "",
                                      const HighscoreServer& server = default_highscore_server(),
                                      const std::atomic<bool>* cancel = nullptr);

// One row of the global top list.
struct GlobalScoreRow {
  std::string player_name;  // "?" when missing
  double fans = 0;
  std::string reputation;  // as the service sent it; "?" when missing
  int stage = 0;           // clamped to 0..4
};
// The top list, best first; empty on any failure. Rows whose fans or stage are no
// numbers are passed over.
std::vector<GlobalScoreRow> get_scores(int limit = 50, const HighscoreServer& server = default_highscore_server(),
                                       const std::atomic<bool>* cancel = nullptr);

// Parses a top-list answer (tests and get_scores).
std::vector<GlobalScoreRow> parse_score_rows(const std::string& body);
// Whether a text nests JSON arrays and objects no deeper than `max_depth`.
bool json_nesting_within(const std::string& text, int max_depth);

}  // namespace mv
