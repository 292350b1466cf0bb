// The cover fetcher against a loopback HTTPS server with a certificate made for the
// run: the caches, the body and picture bounds, the token's one host, the quiet and
// the reported failures, the formats, and the pool under a page that goes away.
#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QImageWriter>
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/json_io.h"
#include "base/paths.h"
#include "services/cover_fetcher.h"
#include "test_support.h"
#include "tls_test_server.h"

using mvtest::ScriptedResponse;
using mvtest::TlsTestServer;

namespace {

// A picture of w x h in `format`, as its file bytes.
std::string picture(const char* format, int w = 40, int h = 30) {
  // The constructor leaves the pixels uninitialised, so the loop below sets each one; otherwise
  // the encoded bytes would differ between runs.
  QImage img(w, h, QImage::Format_RGB32);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) img.setPixel(x, y, qRgb(x * 6 % 256, y * 8 % 256, (x * y) % 256));
  QByteArray bytes;
  QBuffer buf(&bytes);
  buf.open(QIODevice::WriteOnly);
  // With no writer for the format, save fails and the caller gets an empty string, which it can
  // assert on.
  if (!img.save(&buf, format)) return {};
  return bytes.toStdString();
}

// Runs the event loop in slices of up to 5 ms until the condition holds or the limit passes. The
// condition is asked once more at the end, so a result from the last slice still counts.
bool run_until(const std::function<bool()>& done, int limit_ms = 8000) {
  QElapsedTimer clock;
  clock.start();
  while (!done() && clock.elapsed() < limit_ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  return done();
}

// One certificate serves the whole suite, while the server, base URL and log lines belong to a
// single test. A test calls serve() first, then downloads from base_ with settings() and reads
// lines_ and requests().
class CoverFetcherTest : public mvtest::CoreTest {
 protected:
  static void SetUpTestSuite() { cert_ = new mvtest::TestCertificate(mvtest::make_test_certificate()); }
  static void TearDownTestSuite() {
    delete cert_;
    cert_ = nullptr;
  }
  void SetUp() override {
    CoreTest::SetUp();
    // A fatal failure here keeps the test body from running, so no server is built on a
    // certificate that could not be made.
    ASSERT_TRUE(cert_->error.empty()) << cert_->error;
    // The covers kept in memory outlive a test's objects; dropping them keeps an earlier test's
    // picture from answering here.
    mv::forget_fetched_covers();
  }
  // A server with these answers; `base` becomes "https://<host>:<port>".
  void serve(std::vector<ScriptedResponse> answers, const std::string& host = "127.0.0.1") {
    // Replaces the server of an earlier call, so requests() starts again from zero.
    server_ = std::make_unique<TlsTestServer>(*cert_, std::move(answers));
    const quint16 port = server_->start_listening();
    ASSERT_NE(port, 0);
    // The port is known only after listening, so an answer that names "{port}", such as a redirect
    // target, is completed here.
    server_->fill_in_port(port);
    base_ = "https://" + host + ":" + std::to_string(port);
  }
  // The log callback captures the fixture, so these settings must not be used after the test ends.
  // They hold no port, so one copy can be used across several serve() calls.
  mv::CoverFetchSettings settings() {
    mv::CoverFetchSettings s;
    // Only the name counts as the service's host. serve() uses the numeric loopback address by
    // default, so the same server can also play a foreign host.
    s.service_hosts = {"localhost"};
    s.timeout_ms = 3000;
    // The certificate is made by the test itself and has no known issuer, so the TLS handshake
    // would fail without this entry.
    s.extra_ca = {QSslCertificate(QByteArray::fromStdString(cert_->cert_pem), QSsl::Pem)};
    s.log = [this](const std::string& line) { lines_.push_back(line); };
    return s;
  }
  size_t requests() { return server_ ? server_->requests().size() : 0; }
  // A folder that was never created lists no files, so this gives 0 when nothing was stored.
  static size_t cache_files(const mv::CoverFetchSettings& s) {
    return QDir(QString::fromStdString(s.cache_dir)).entryList(QDir::Files).size();
  }

  static mvtest::TestCertificate* cert_;
  std::unique_ptr<TlsTestServer> server_;
  std::string base_;
  std::vector<std::string> lines_;
};
mvtest::TestCertificate* CoverFetcherTest::cert_ = nullptr;

TEST_F(CoverFetcherTest, JpegPngAndWebpDecodeToTheCardsSizeAndAreKeptOnDisk) {
  for (const char* format : {"JPEG", "PNG", "WEBP"}) {
    const std::string bytes = picture(format);
    ASSERT_FALSE(bytes.empty()) << format << ": no writer (image-formats plugin missing?)";
    // A new server for each format makes the request count below belong to that format alone.
    serve({{200, "OK", bytes}});
    const mv::CoverFetchSettings s = settings();
    const std::string url = base_ + "/cover." + format;
    const QImage img = mv::download_cover(url, s);
    ASSERT_FALSE(img.isNull()) << format << " " << (lines_.empty() ? "" : lines_.back());
    // The 40 x 30 source comes back as a square of 80 x 80, so the size checked is the card's and
    // not the file's.
    EXPECT_EQ(img.size(), QSize(80, 80)) << format;
    EXPECT_EQ(img.format(), QImage::Format_RGB32) << format;
    // Again: from the disk cache, without a request.
    EXPECT_EQ(mv::download_cover(url, s).size(), QSize(80, 80)) << format;
    EXPECT_EQ(requests(), 1u) << format;
  }
  EXPECT_TRUE(lines_.empty());
}

TEST_F(CoverFetcherTest, BodiesUnderAHundredBytesGiveNothingAndAreNotKept) {
  std::string png = picture("PNG", 1, 1);
  // The picture must be shorter than both test sizes, so that resizing only pads it and never cuts
  // into it.
  ASSERT_LT(png.size(), 99u);
  struct Case {
    size_t size;
    bool picture;
  };
  // Both sides of the limit with the same picture: 99 bytes are refused, 100 are accepted.
  for (const Case& c : {Case{99, false}, Case{100, true}}) {
    std::string body = png;
    body.resize(c.size, '\0');  // bytes after the picture's end are never read
    serve({{200, "OK", body}});
    mv::CoverFetchSettings s = settings();
    // A folder for each size keeps the two file counts apart.
    s.cache_dir = home() + "/covers" + std::to_string(c.size);
    EXPECT_EQ(!mv::download_cover(base_ + "/c", s).isNull(), c.picture) << c.size;
    EXPECT_EQ(cache_files(s), c.picture ? 1u : 0u) << c.size;
  }
}

TEST_F(CoverFetcherTest, OversizedBodiesAndPicturesAreRefusedBeforeDecoding) {
  mv::CoverFetchSettings s = settings();
  // The two answers each break one bound. The first is 50000 bytes against 40000 but only 20 x 20;
  // the second stays under 40000 bytes but is 300 wide against 200.
  s.max_body = 40000;
  s.max_source_px = 200;
  std::string big_body = picture("PNG", 20, 20);
  big_body.resize(50000, '\0');
  const std::string big_picture = picture("PNG", 300, 100);  // small file, wide picture
  ASSERT_LT(big_picture.size(), 40000u);
  serve({{200, "OK", big_body}, {200, "OK", big_picture}});
  EXPECT_TRUE(mv::download_cover(base_ + "/body", s).isNull());
  EXPECT_TRUE(mv::download_cover(base_ + "/wide", s).isNull());
  EXPECT_EQ(cache_files(s), 0u);
  ASSERT_EQ(lines_.size(), 2u);
  EXPECT_NE(lines_[0].find("[Cover] too large"), std::string::npos) << lines_[0];
  EXPECT_NE(lines_[1].find("300 x 100"), std::string::npos) << lines_[1];
}

TEST_F(CoverFetcherTest, RefusalsStayQuietWhileATimeoutAndHttpSayOneLine) {
  // The body is 200 bytes long, so the status is what refuses it and not the hundred-byte minimum.
  serve({{403, "Forbidden", std::string(200, 'x')}});
  mv::CoverFetchSettings s = settings();
  EXPECT_TRUE(mv::download_cover(base_ + "/nope", s).isNull());
  EXPECT_TRUE(lines_.empty());

  serve({{200, "OK", "", true}});  // never answers
  // Shortens the wait for the silent server from 3000 ms to 300.
  s.timeout_ms = 300;
  EXPECT_TRUE(mv::download_cover(base_ + "/slow", s).isNull());
  ASSERT_EQ(lines_.size(), 1u);
  // rfind with position 0 matches at the start of the line only.
  EXPECT_EQ(lines_[0].rfind("[Cover] timeout", 0), 0u) << lines_[0];

  // Plain http is refused without a request.
  lines_.clear();
  // Cutting the five letters of "https" leaves "://host:port", so only the scheme differs from a
  // URL that would be fetched.
  const std::string http = "http" + base_.substr(5) + "/plain";
  EXPECT_TRUE(mv::download_cover(http, s).isNull());
  EXPECT_EQ(requests(), 1u);  // the timed-out one only
  ASSERT_EQ(lines_.size(), 1u);
  EXPECT_NE(lines_[0].find("https only"), std::string::npos);
}

TEST_F(CoverFetcherTest, TheTokenGoesOnlyToTheServiceHostAndNeverAcrossARedirect) {
  // The token file stays in place for the whole test, so a missing header below comes from the
  // host or the redirect and not from a missing token.
  ASSERT_TRUE(mv::write_json_file(mv::cover_token_path(), mv::Json{{"discogs_token", "geheim123"}}));
  const std::string png = picture("PNG");
  auto auth = [](const mvtest::RecordedRequest& r) { return r.head.find("Authorization") != std::string::npos; };

  // The service's host gets it.
  serve({{200, "OK", png}}, "localhost");
  mv::CoverFetchSettings s = settings();
  // Each part asks for a different path, so a cover kept from the part before cannot answer in
  // place of the server.
  ASSERT_FALSE(mv::download_cover(base_ + "/a", s).isNull());
  ASSERT_EQ(server_->requests().size(), 1u);
  EXPECT_NE(server_->requests()[0].head.find("Authorization: Discogs token=geheim123"), std::string::npos);
  EXPECT_NE(server_->requests()[0].head.find("Accept: image/webp"), std::string::npos);

  // Another host (the same server by its address) does not.
  serve({{200, "OK", png}}, "127.0.0.1");
  ASSERT_FALSE(mv::download_cover(base_ + "/b", s).isNull());
  ASSERT_EQ(server_->requests().size(), 1u);
  EXPECT_FALSE(auth(server_->requests()[0]));

  // A redirect on the service's own host: the second request goes without it.
  serve({{302, "Found", "", false, {"Location: https://localhost:{port}/moved"}}, {200, "OK", png}}, "localhost");
  // Both addresses are on the service's host, so the host rule alone would let the token through
  // twice; the redirect itself is what drops it.
  ASSERT_FALSE(mv::download_cover(base_ + "/c", s).isNull());
  const auto reqs = server_->requests();
  ASSERT_EQ(reqs.size(), 2u);
  EXPECT_TRUE(auth(reqs[0]));
  EXPECT_FALSE(auth(reqs[1]));
  EXPECT_EQ(reqs[1].target, "/moved");
}

TEST_F(CoverFetcherTest, TokenFileAndHostMatching) {
  struct Host {
    const char* host;
    bool service;
  };
  // The domain itself and its subdomains match, in upper or lower case. A name that merely ends in
  // the same letters, or has the domain in front of another one, does not.
  for (const Host& h : std::vector<Host>{{"discogs.com", true},
                                         {"i.discogs.com", true},
                                         {"IMG.Discogs.COM", true},
                                         {"evildiscogs.com", false},
                                         {"discogs.com.evil.net", false},
                                         {"", false}})
    EXPECT_EQ(mv::is_service_host(h.host, {"discogs.com"}), h.service) << h.host;

  const std::string path = home() + "/cfg.json";
  struct Token {
    const char* file;
    bool found;
  };
  // Only a string without line breaks is taken. The JSON parser turns the escaped \r\n into a real
  // line break, which in a request would end the header and start another. A missing key, a number
  // and broken JSON give nothing either.
  for (const Token& t : std::vector<Token>{{R"({"discogs_token": "abc"})", true},
                                           {R"({"other": "abc"})", false},
                                           {R"({"discogs_token": "a\r\nX-Evil: 1"})", false},
                                           {R"({"discogs_token": 5})", false},
                                           {"{broken", false}}) {
    ASSERT_TRUE(mv::write_file_atomic(path, t.file));
    EXPECT_EQ(mv::read_cover_token(path).has_value(), t.found) << t.file;
  }
}

TEST_F(CoverFetcherTest, ABrokenCacheFileIsReplacedByAFreshDownload) {
  const std::string png = picture("PNG");
  serve({{200, "OK", png}});
  mv::CoverFetchSettings s = settings();
  const std::string url = base_ + "/x";
  ASSERT_FALSE(mv::download_cover(url, s).isNull());
  // The file name is read from the folder, so the test does not depend on how the cache names its
  // files.
  const QStringList files = QDir(QString::fromStdString(s.cache_dir)).entryList(QDir::Files);
  ASSERT_EQ(files.size(), 1);
  ASSERT_TRUE(mv::write_file_atomic(s.cache_dir + "/" + files[0].toStdString(), "kein Bild"));
  // The text just written does not decode as a picture, so the cover must come from the server
  // again, which makes the second request.
  ASSERT_FALSE(mv::download_cover(url, s).isNull());
  EXPECT_EQ(requests(), 2u);
  EXPECT_EQ(mv::download_cover(url, s).size(), QSize(80, 80));  // mended: from the disk again
  EXPECT_EQ(requests(), 2u);
}

TEST_F(CoverFetcherTest, FetcherSharesOneFetchKeepsABoundedMemoryAndGoesQuietlyWhenDeleted) {
  serve({{200, "OK", picture("PNG")}});
  mv::CoverFetchSettings s = settings();
  // Small bounds, so that four covers overfill the memory and three fetches overfill the pool.
  s.memory_max = 2;
  s.pool = 2;
  auto fetcher = std::make_unique<mv::CoverFetcher>(s);
  int got = 0;
  // The callbacks run later, from the event loop; each adds 1 only for a real picture, so reaching
  // 3 means that the three callers were all served.
  for (int i = 0; i < 3; ++i) fetcher->fetch(base_ + "/same", [&](const QImage& img) { got += !img.isNull(); });
  EXPECT_EQ(fetcher->busy(), 1u);  // one fetch for the three cards
  ASSERT_TRUE(run_until([&] { return got == 3; })) << requests() << " " << (lines_.empty() ? "" : lines_[0]);
  EXPECT_EQ(requests(), 1u);
  // A memory hit answers at once.
  fetcher->fetch(base_ + "/same", [&](const QImage&) { ++got; });
  // No events were processed since the call, so the callback must have run inside fetch() itself.
  EXPECT_EQ(got, 4);
  for (const char* path : {"/b", "/c", "/d"}) fetcher->fetch(base_ + path, [&](const QImage&) { ++got; });
  EXPECT_LE(fetcher->running(), 2u);  // the pool's bound
  // Four answers so far and three new paths make 7.
  ASSERT_TRUE(run_until([&] { return got == 7; }));
  // Four different covers were fetched, and the memory holds no more than memory_max of them.
  EXPECT_EQ(mv::fetched_covers_kept(), 2u);

  // Deleted while its fetches hang: the fetches are cancelled and nobody is called back.
  serve({{200, "OK", "", true}});
  // Longer than the 8000 ms that run_until waits below, so a timeout cannot end the hanging
  // fetches first.
  s.timeout_ms = 10000;
  fetcher = std::make_unique<mv::CoverFetcher>(s);
  bool called = false;
  // Six fetches for a pool of two: when the fetcher is deleted, some are running and the rest
  // still wait for a place.
  for (int i = 0; i < 6; ++i)
    fetcher->fetch(base_ + "/hang" + std::to_string(i), [&](const QImage&) { called = true; });
  // Waits until two requests have reached the server, so that the deletion meets fetches that are
  // really under way.
  run_until([&] { return requests() >= 2; });
  fetcher.reset();
  // A callback still queued from before the deletion would be delivered here and set the flag.
  QCoreApplication::processEvents();
  EXPECT_FALSE(called);
}

}  // namespace
