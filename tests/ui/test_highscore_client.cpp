// The global highscore client against a loopback HTTPS server whose certificate is
// made for the test and trusted only by the clients that are told about it.
#include <gtest/gtest.h>

#include "base/json_io.h"
#include "base/lang.h"
#include "base/text.h"
#include "base/version.h"
#include "services/highscore_client.h"
#include "services/https_exchange.h"
#include "test_support.h"
#include "tls_test_server.h"

namespace {

using mv::HighscoreServer;
using mvtest::ScriptedResponse;
using mvtest::TlsTestServer;

// The client's calls run over real TLS on the loopback interface, and both ends are checked: the
// result the client returns and the requests the server recorded. One certificate serves the whole
// suite, while each serve() call puts a new server in server_, so requests() speaks only of the
// latest one. Trust is given per client through extra_ca_pem. The tests without this fixture check
// the address rules, the answer reader and the parser with no server at all.
class HighscoreClientTest : public mvtest::CoreTest {
 protected:
  // Made once for all tests of the suite. A failure is kept in the certificate's error text, which
  // SetUp looks at before each test.
  static void SetUpTestSuite() { cert_ = new mvtest::TestCertificate(mvtest::make_test_certificate()); }
  static void TearDownTestSuite() {
    delete cert_;
    cert_ = nullptr;
  }
  // A fatal failure here makes GoogleTest skip the test body, so no test runs with an unusable
  // certificate.
  void SetUp() override {
    CoreTest::SetUp();
    ASSERT_TRUE(cert_->error.empty()) << cert_->error;
  }
  // A server answering every request with `resp`, and a client that trusts it.
  HighscoreServer serve(ScriptedResponse resp, int timeout_ms = 5000) {
    // Replaces the server of an earlier call, whose recorded requests are gone with it.
    server_ = std::make_unique<TlsTestServer>(*cert_, std::move(resp));
    const quint16 port = server_->start_listening();
    // ASSERT_NE cannot be used in a function that returns a value, so a failed start is reported
    // here and the test goes on.
    EXPECT_NE(port, 0);
    HighscoreServer s;
    // The port is known only after start_listening(), so the address is put together after it.
    s.api_url = "https://127.0.0.1:" + std::to_string(port) + mv::HIGHSCORE_ROUTE;
    s.timeout_ms = timeout_ms;
    // The dialog's submission has a time limit of its own; both are set so that either path is
    // bounded alike.
    s.dialog_timeout_ms = timeout_ms;
    s.extra_ca_pem = cert_->cert_pem;
    return s;
  }
  // The name has 55 characters, one of them outside ASCII, so both the cut and the escaping have
  // something to do. The money is negative to show that the sign survives.
  static mv::ScoreSubmission sample() {
    mv::ScoreSubmission s;
    s.player_name = "Jörg " + std::string(50, 'x');
    s.stage = 2;
    s.fans = 12345;
    s.reputation = 67;
    s.money = -150;
    s.weeks = 30;
    return s;
  }

  static mvtest::TestCertificate* cert_;
  std::unique_ptr<TlsTestServer> server_;
};
// Null until SetUpTestSuite runs, and again after the suite.
mvtest::TestCertificate* HighscoreClientTest::cert_ = nullptr;

TEST_F(HighscoreClientTest, PostsOneScoreAndReadsMessageAndRank) {
  HighscoreServer s = serve({200, "OK", R"({"message": "Danke!", "rank": 7})"});
  // An empty version makes the client use mv::VERSION, which the checks below expect in both the
  // User-Agent and the body.
  mv::SubmitResult r = mv::submit_score(sample(), "", s);
  EXPECT_TRUE(r.ok) << r.message;
  EXPECT_EQ(r.message, "Danke!");
  EXPECT_EQ(r.rank, 7);

  auto reqs = server_->requests();
  ASSERT_EQ(reqs.size(), 1u);
  EXPECT_EQ(reqs[0].method, "POST");
  EXPECT_EQ(reqs[0].target, mv::HIGHSCORE_ROUTE);
  // Header names may be written in any case, so the head is lowered before the search.
  const std::string head = mv::to_lower(reqs[0].head);
  EXPECT_NE(head.find("content-type: application/json"), std::string::npos) << reqs[0].head;
  EXPECT_NE(reqs[0].head.find("MorvaneDyn-DJ-Simulator/" + std::string(mv::VERSION)), std::string::npos);
  // Non-ASCII escaped, the name cut to 40 characters, the keys in their order.
  const std::string expected_name = "J\\u00f6rg " + std::string(35, 'x');
  // "Jörg " counts as 5 characters, so 35 of the 50 x remain: 5 + 35 = 40. The ö counts once
  // although its escape takes six characters. The body is compared as a whole text, which fixes
  // spacing and key order too.
  EXPECT_EQ(reqs[0].body, "{\"player_name\": \"" + expected_name +
                              "\", \"stage\": 2, \"fans\": 12345, \"reputation\": 67, \"money\": -150, \"weeks\": 30, "
                              "\"version\": \"" +
                              std::string(mv::VERSION) + "\", \"consent\": true}");
}

TEST_F(HighscoreClientTest, AnswersWithoutMessageAndTheDialogFlavour) {
  HighscoreServer s = serve({201, "Created", "{}"});
  mv::SubmitResult consent = mv::submit_score(sample(), "1.0", s);
  EXPECT_TRUE(consent.ok);
  // With no message in the answer each path supplies its own text, and a missing rank becomes 0.
  EXPECT_EQ(consent.message, "Score gespeichert!");
  EXPECT_EQ(consent.rank, 0);
  mv::SubmitResult dialog = mv::submit_score_from_dialog(sample(), "1.0", s);
  EXPECT_TRUE(dialog.ok);
  EXPECT_EQ(dialog.message, "OK");
  auto reqs = server_->requests();
  ASSERT_EQ(reqs.size(), 2u);
  EXPECT_NE(reqs[0].head.find("MorvaneDyn-DJ-Simulator/1.0"), std::string::npos);
  // The two paths also name themselves differently in the User-Agent.
  EXPECT_NE(reqs[1].head.find("User-Agent: MorvaneDyn/1.0"), std::string::npos) << reqs[1].head;
}

TEST_F(HighscoreClientTest, HttpErrorsGiveTheServersMessageOrTheStatus) {
  struct Case {
    ScriptedResponse resp;
    std::string message;
  };
  // A JSON object with a message wins. HTML is no JSON, and a JSON list has no message, so both
  // fall back to the status line.
  const Case cases[] = {
      {{403, "Forbidden", R"({"code": "x", "message": "Zu viele Uploads"})"}, "Zu viele Uploads"},
      {{500, "Internal Server Error", "<html>kaputt</html>"}, "HTTP 500 Internal Server Error"},
      {{404, "Not Found", "[1, 2]"}, "HTTP 404 Not Found"},
  };
  for (const Case& c : cases) {
    HighscoreServer s = serve(c.resp);
    mv::SubmitResult r = mv::submit_score(sample(), "1.0", s);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message, c.message);
    EXPECT_EQ(r.rank, 0);
  }
}

TEST_F(HighscoreClientTest, SuccessWithBrokenBodyIsAFailure) {
  // Status 200 alone is not enough; the body must also be readable JSON.
  HighscoreServer s = serve({200, "OK", "no json"});
  mv::SubmitResult r = mv::submit_score(sample(), "1.0", s);
  EXPECT_FALSE(r.ok);
  EXPECT_TRUE(mv::starts_with(r.message, "Fehler: ")) << r.message;
}

TEST_F(HighscoreClientTest, ReadsTheTopListWithItsLimit) {
  // Five entries give three rows. "viele" is no number, so that row is dropped, as is the plain
  // string, while the text "999" is accepted as 999. Unknown keys such as "extra" are ignored.
  HighscoreServer s = serve({200, "OK", R"({"scores": [
      {"player_name": "Ana", "fans": 2500, "reputation": 88, "stage": 7, "extra": 1},
      {"fans": "999", "stage": 1},
      {"player_name": "Bad", "fans": "viele", "stage": 1},
      {"player_name": "Neg", "fans": 5, "reputation": "hoch", "stage": -3},
      "not a row"]})"});
  auto rows = mv::get_scores(10, s);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].player_name, "Ana");
  EXPECT_EQ(rows[0].fans, 2500);
  // Reputation is kept as text, so the number 88 and the word "hoch" both pass; "?" stands for a
  // missing value.
  EXPECT_EQ(rows[0].reputation, "88");
  // Stages are held within 0 to 4: 7 becomes 4 here, and -3 becomes 0 in the last row.
  EXPECT_EQ(rows[0].stage, 4);
  EXPECT_EQ(rows[1].player_name, "?");
  EXPECT_EQ(rows[1].fans, 999);
  EXPECT_EQ(rows[1].reputation, "?");
  EXPECT_EQ(rows[2].reputation, "hoch");
  EXPECT_EQ(rows[2].stage, 0);
  auto reqs = server_->requests();
  ASSERT_EQ(reqs.size(), 1u);
  EXPECT_EQ(reqs[0].method, "GET");
  EXPECT_EQ(reqs[0].target, std::string(mv::HIGHSCORE_ROUTE) + "?limit=10");
}

TEST_F(HighscoreClientTest, RefusedConnection) {
  HighscoreServer s;
  s.api_url = "https://127.0.0.1:" + std::to_string(mvtest::closed_port()) + mv::HIGHSCORE_ROUTE;
  s.extra_ca_pem = cert_->cert_pem;
  mv::SubmitResult r = mv::submit_score(sample(), "1.0", s);
  EXPECT_FALSE(r.ok);
  EXPECT_TRUE(mv::starts_with(r.message, "Keine Verbindung: ")) << r.message;
  // The top list has no error text: a failed call looks the same as an empty list.
  EXPECT_TRUE(mv::get_scores(10, s).empty());
  mv::SubmitResult d = mv::submit_score_from_dialog(sample(), "1.0", s);
  EXPECT_FALSE(d.ok);
  EXPECT_FALSE(d.message.empty());
  // The dialog's path reports the same failure without the prefix that submit_score adds.
  EXPECT_FALSE(mv::starts_with(d.message, "Keine Verbindung: ")) << d.message;
}

TEST_F(HighscoreClientTest, SlowServerRunsIntoTheTimeLimit) {
  // The server takes the request but never answers. The short limit keeps the test brief, as both
  // calls below have to wait it out.
  HighscoreServer s = serve({200, "OK", "{}", /*silent=*/true}, /*timeout_ms=*/300);
  mv::SubmitResult r = mv::submit_score(sample(), "1.0", s);
  EXPECT_FALSE(r.ok);
  EXPECT_TRUE(mv::starts_with(r.message, "Keine Verbindung: ")) << r.message;
  EXPECT_TRUE(mv::get_scores(10, s).empty());
}

TEST_F(HighscoreClientTest, UntrustedCertificateIsRefused) {
  // The answer itself is a good list with one row, so an empty result can only come from the
  // refused certificate.
  HighscoreServer s = serve({200, "OK", R"({"scores": [{"player_name": "Ana", "fans": 1, "stage": 0}]})"});
  s.extra_ca_pem.clear();  // only the system's store: the test certificate is unknown there
  EXPECT_TRUE(mv::get_scores(10, s).empty());
  mv::SubmitResult r = mv::submit_score(sample(), "1.0", s);
  EXPECT_FALSE(r.ok);
  EXPECT_TRUE(mv::starts_with(r.message, "Keine Verbindung: ")) << r.message;
  EXPECT_TRUE(server_->requests().empty());  // nothing was sent over the unverified link
}

TEST_F(HighscoreClientTest, OversizedAnswerIsDropped) {
  // Builds valid JSON of just over 300 KiB from rows that would be accepted one by one, so size is
  // the only reason left for an empty list.
  std::string big = R"({"scores": [)";
  while (big.size() < 300 * 1024) big += R"({"player_name": "x", "fans": 1, "stage": 0},)";
  // The last row goes without a comma, or the text would be broken JSON and fail for another
  // reason.
  big += R"({"player_name": "x", "fans": 1, "stage": 0}]})";
  HighscoreServer s = serve({200, "OK", big});
  EXPECT_TRUE(mv::get_scores(10, s).empty());
}

// A server that sends header lines without end: the client stops reading at the
// bounds of an answer's head, long before the time limit, and says why.
TEST_F(HighscoreClientTest, EndlessHeaderLinesEndTheAnswerAtTheHeadBounds) {
  ScriptedResponse endless;
  endless.endless_headers = true;
  // With a full minute allowed, running out of time would be noticed, and the message compared
  // below names the head as the cause.
  HighscoreServer s = serve(endless, /*timeout_ms=*/60000);
  mv::SubmitResult r = mv::submit_score(sample(), "1.0", s);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.message, mv::t("hs_error_prefix", {{"msg", mv::t("hs_answer_head_too_large")}}));
  EXPECT_TRUE(mv::get_scores(10, s).empty());
  // One request for each of the two calls: a refused answer is not tried again.
  EXPECT_EQ(server_->requests().size(), 2u);
}

// Redirects: followed on the service's own host and port only, a POST only by 307
// and 308 (which keep the body), at most three in a row. Anything else fails, and
// no other server ever sees the score.
TEST_F(HighscoreClientTest, RedirectsStayOnTheServicesHost) {
  // A second service on another port: a different place, though the same machine.
  auto elsewhere = std::make_unique<TlsTestServer>(*cert_, ScriptedResponse{200, "OK", R"({"message": "fremd"})"});
  const quint16 other_port = elsewhere->start_listening();
  ASSERT_NE(other_port, 0);
  // One row, so a followed GET gives a size of 1 and a refused one gives 0.
  const std::string list = R"({"scores": [{"player_name": "Ana", "fans": 1, "stage": 0}]})";
  // Builds a redirect answer with the given status and Location header.
  auto to = [](int status, const std::string& location) {
    ScriptedResponse r{status, "Moved", "{}"};
    r.headers = {"Location: " + location};
    return r;
  };
  struct Case {
    const char* what;
    // Chooses the call: submit_score when true, get_scores when false.
    bool post;
    std::vector<ScriptedResponse> answers;  // "{port}" in a location is the service's port
    bool ok;
    size_t requests;  // that reach the service
  };
  const std::string other = "https://127.0.0.1:" + std::to_string(other_port) + "/wp-json/x";
  // A redirect is refused after the first request, so those cases count 1; a followed one counts
  // 2. In "four in a row" the first request and three followed redirects make 4, and the fourth
  // redirect is refused, so the list behind it is never fetched. "localhost" is refused although
  // it leads to the same machine, because the host name is compared. A location without a host
  // stays on the service.
  const Case cases[] = {
      {"POST to another port", true, {to(307, other)}, false, 1},
      {"POST to another host name", true, {to(307, "https://localhost:{port}/x")}, false, 1},
      {"POST to plain HTTP", true, {to(308, "http://127.0.0.1:{port}/x")}, false, 1},
      {"POST kept by 307", true, {to(307, "/wp-json/neu"), {200, "OK", R"({"message": "Danke"})"}}, true, 2},
      {"POST turned into GET by 302", true, {to(302, "/wp-json/neu"), {200, "OK", "{}"}}, false, 1},
      {"GET on the same host", false, {to(302, "/liste?limit=10"), {200, "OK", list}}, true, 2},
      {"four in a row",
       false,
       {to(302, "/a"), to(302, "/b"), to(302, "/c"), to(302, "/d"), {200, "OK", list}},
       false,
       4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The port is known only once the server listens: the locations name it then.
    server_ = std::make_unique<TlsTestServer>(*cert_, c.answers);
    const quint16 port = server_->start_listening();
    ASSERT_NE(port, 0);
    // Must come after listening and before the client's first request, or the locations would
    // still hold the placeholder.
    server_->fill_in_port(port);
    HighscoreServer s;
    s.api_url = "https://127.0.0.1:" + std::to_string(port) + mv::HIGHSCORE_ROUTE;
    s.extra_ca_pem = cert_->cert_pem;
    if (c.post) {
      mv::SubmitResult r = mv::submit_score(sample(), "1.0", s);
      EXPECT_EQ(r.ok, c.ok) << r.message;
      if (!c.ok) {
        // Every refused POST gives the same message, whether the place, the scheme or the status
        // was the reason.
        EXPECT_EQ(r.message, mv::t("hs_error_prefix", {{"msg", mv::t("hs_redirect_refused")}}));
      }
    } else {
      EXPECT_EQ(mv::get_scores(10, s).size(), c.ok ? 1u : 0u);
    }
    const auto reqs = server_->requests();
    EXPECT_EQ(reqs.size(), c.requests);
    if (c.ok && c.post) {
      ASSERT_EQ(reqs.size(), 2u);
      EXPECT_EQ(reqs[1].method, "POST");
      EXPECT_EQ(reqs[1].target, "/wp-json/neu");
      // A 307 repeats the request unchanged, so method and body must both arrive a second time.
      EXPECT_EQ(reqs[1].body, reqs[0].body);
    }
    if (c.ok && !c.post) {
      // The target is taken from the location as it stands; the client adds no second limit to it.
      EXPECT_EQ(reqs.back().target, "/liste?limit=10");
    }
  }
  // This server is shared by all the cases and checked once at the end, so a single stray request
  // from any of them fails the test.
  EXPECT_TRUE(elsewhere->requests().empty());
}

TEST(HighscoreClientSetup, OnlyHttpsAddressesCount) {
  struct Case {
    std::string url;
    bool configured;
    std::string host;
  };
  // Both the https scheme and a host are needed. When either is missing, the host comes back empty
  // as well, not just the configured answer false.
  const Case cases[] = {
      {"", false, ""},
      {"http://scores.example/wp-json/morvane-game/v1/highscore", false, ""},
      {"https:///nohost", false, ""},
      {"https://scores.example/wp-json/morvane-game/v1/highscore", true, "scores.example"},
  };
  for (const Case& c : cases) {
    HighscoreServer s;
    s.api_url = c.url;
    EXPECT_EQ(mv::highscore_server_configured(s), c.configured) << c.url;
    EXPECT_EQ(mv::highscore_host(s), c.host) << c.url;
  }
  // An address that is no HTTPS address is never contacted.
  HighscoreServer plain;
  plain.api_url = "http://127.0.0.1:" + std::to_string(mvtest::closed_port()) + "/x";
  mv::SubmitResult r = mv::submit_score({}, "1.0", plain);
  EXPECT_FALSE(r.ok);
  EXPECT_TRUE(mv::get_scores(5, plain).empty());
}

// The answer reader on its own: whole answers in their three body forms, and every
// bound of the head and the body, whether the bytes come at once or one by one.
TEST(HttpAnswerReader, ReadsAnswersAndKeepsItsBounds) {
  using State = mv::HttpAnswerReader::State;
  using mv::HttpFailure;
  // Makes n header lines with different names, each with a value of `width` characters: lines(1,
  // 3) gives "X-0: vvv" and a line end.
  auto lines = [](int n, size_t width) {
    std::string out;
    for (int i = 0; i < n; ++i) out += "X-" + std::to_string(i) + ": " + std::string(width, 'v') + "\r\n";
    return out;
  };
  struct Case {
    const char* what;
    std::string bytes;
    bool closed;  // the connection ends after the bytes
    // For None the status and body below are compared as well; for any other failure they are not
    // looked at, only the state.
    HttpFailure failure;
    int status;
    std::string body;
  };
  // The head is bounded in three ways. By count: 99 lines plus Content-Length make 100 and pass,
  // 101 fail. By line: a value of HTTP_LINE_MAX plus its name is too long. By total: 60 lines of
  // about 1208 bytes come to some 72,000 although their number is fine. Blank lines before the
  // status line and trailers after the last chunk count too. A connection closed before any byte
  // is a Connection failure, one closed inside the body is Malformed.
  const Case cases[] = {
      {"length", "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhallo", false, HttpFailure::None, 200, "hallo"},
      {"chunked", "HTTP/1.1 201 Created\r\nTransfer-Encoding: chunked\r\n\r\n4\r\nWiki\r\n5;x=1\r\npedia\r\n0\r\n\r\n",
       false, HttpFailure::None, 201, "Wikipedia"},
      {"until closed", "HTTP/1.0 404 Not Found\n\nweg", true, HttpFailure::None, 404, "weg"},
      {"interim answer first", "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\n{}", false,
       HttpFailure::None, 200, "{}"},
      {"a hundred header lines", "HTTP/1.1 200 OK\r\n" + lines(99, 10) + "Content-Length: 0\r\n\r\n", false,
       HttpFailure::None, 200, ""},
      {"one header line too many", "HTTP/1.1 200 OK\r\n" + lines(101, 10), false, HttpFailure::HeadTooLarge, 0, ""},
      {"one header line too long", "HTTP/1.1 200 OK\r\n" + lines(1, mv::HTTP_LINE_MAX), false,
       HttpFailure::HeadTooLarge, 0, ""},
      {"header bytes too many", "HTTP/1.1 200 OK\r\n" + lines(60, 1200), false, HttpFailure::HeadTooLarge, 0, ""},
      {"blank lines without end", std::string(70000, '\n'), false, HttpFailure::HeadTooLarge, 0, ""},
      {"trailers without end", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n" + lines(120, 5), false,
       HttpFailure::HeadTooLarge, 0, ""},
      {"body announced too large", "HTTP/1.1 200 OK\r\nContent-Length: 300000\r\n\r\n", false,
       HttpFailure::BodyTooLarge, 0, ""},
      {"chunks too large", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n50000\r\n", false,
       HttpFailure::BodyTooLarge, 0, ""},
      {"body until close too large", "HTTP/1.1 200 OK\r\n\r\n" + std::string(1000, 'x'), false,
       HttpFailure::BodyTooLarge, 0, ""},
      {"no HTTP", "SSH-2.0-x\r\n", false, HttpFailure::Malformed, 0, ""},
      {"two lengths", "HTTP/1.1 200 OK\r\nContent-Length: 1\r\nContent-Length: 2\r\n\r\n", false,
       HttpFailure::Malformed, 0, ""},
      {"cut short", "HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nab", true, HttpFailure::Malformed, 0, ""},
      {"nothing at all", "", true, HttpFailure::Connection, 0, ""},
  };
  for (const Case& c : cases) {
    // Byte by byte, every line end and chunk size is split between calls, so the reader has to
    // keep its place. The remaining bytes are still fed after a failure, which must not change it.
    for (bool bytewise : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (bytewise ? ", byte by byte" : ""));
      // The limit is 262,144 bytes, so a Content-Length of 300000 fails before any body byte
      // arrives, as does the chunk size 50000, which is hexadecimal for 327,680. The body without
      // a length gets a limit of 999 instead, so its 1000 bytes are one too many.
      const int64_t max_body = std::string(c.what) == "body until close too large" ? 999 : 256 * 1024;
      mv::HttpAnswerReader reader(max_body);
      if (bytewise)
        for (char ch : c.bytes) reader.feed(&ch, 1);
      else
        reader.feed(c.bytes.data(), c.bytes.size());
      // Reports the end of the connection. For an answer without a length this is what completes
      // the body; for one that promised more bytes it is the failure.
      if (c.closed) reader.finish();
      EXPECT_EQ(reader.failure(), c.failure);
      if (c.failure == HttpFailure::None) {
        EXPECT_EQ(reader.state(), State::Done);
        EXPECT_EQ(reader.status(), c.status);
        EXPECT_EQ(reader.body(), c.body);
      } else {
        EXPECT_EQ(reader.state(), State::Failed);
      }
    }
  }
}

TEST(HighscoreClientParse, BoundsNestingAndShape) {
  // The object, the list in it and the list or object inside that make three levels. Brackets
  // within a string are text and do not count.
  EXPECT_TRUE(mv::json_nesting_within(R"({"a": [[1], {"b": "[[[["}]})", 3));
  EXPECT_FALSE(mv::json_nesting_within(std::string(40, '[') + std::string(40, ']'), 32));
  // Here the depth check is reached through the parser: a list nested too deeply gives no rows.
  // The lines below do the same for "scores" that is no list, a top level that is no object, and
  // an empty text.
  EXPECT_TRUE(mv::parse_score_rows(R"({"scores": )" + std::string(40, '[') + std::string(40, ']') + "}").empty());
  EXPECT_TRUE(mv::parse_score_rows(R"({"scores": {"player_name": "x"}})").empty());
  EXPECT_TRUE(mv::parse_score_rows("[]").empty());
  EXPECT_TRUE(mv::parse_score_rows("").empty());
}

TEST(HighscoreClientParse, SubmissionWithoutVersionSaysUnknown) {
  mv::ScoreSubmission s;
  s.player_name = "A";
  // Unlike submit_score, which replaces an empty version with mv::VERSION, this function writes
  // "unknown" for it. Consent is written as true without the caller setting it.
  mv::Json j = mv::submission_json(s, "");
  EXPECT_EQ(j["version"], "unknown");
  EXPECT_EQ(j["consent"], true);
}

}  // namespace
