#pragma once
// A loopback HTTPS server for the highscore client's tests: a QTcpServer whose
// connections are turned into server-side QSslSockets, running on a thread of its own,
// with a certificate made for the test run by the openssl program. Each request is
// recorded and answered with one scripted response (or not at all).
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QProcess>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace mvtest {

// A self-signed certificate for localhost / 127.0.0.1 and its key, both PEM.
struct TestCertificate {
  std::string cert_pem;
  std::string key_pem;
  std::string error;  // why it could not be made
};

inline TestCertificate make_test_certificate() {
  TestCertificate out;
  QTemporaryDir dir;
  const QString key = dir.filePath("key.pem");
  const QString cert = dir.filePath("cert.pem");
  QProcess p;
  p.start("openssl", {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes", "-keyout",
                      key, "-out", cert, "-days", "2", "-subj", "/CN=localhost", "-addext",
                      "subjectAltName=DNS:localhost,IP:127.0.0.1"});
  if (!p.waitForFinished(20000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
    out.error = "openssl failed: " + p.errorString().toStdString() + " " + p.readAllStandardError().toStdString();
    return out;
  }
  QFile c(cert), k(key);
  if (!c.open(QIODevice::ReadOnly) || !k.open(QIODevice::ReadOnly)) {
    out.error = "certificate files missing";
    return out;
  }
  out.cert_pem = c.readAll().toStdString();
  out.key_pem = k.readAll().toStdString();
  return out;
}

struct ScriptedResponse {
  int status = 200;
  std::string reason = "OK";
  std::string body = "{}";
  bool silent = false;  // read the request, never answer
  // Header lines sent before the usual ones ("Location: ...").
  std::vector<std::string> headers = {};
  // After the status line, header lines without end (until the client goes, or a
  // quarter of a gigabyte has been sent).
  bool endless_headers = false;
};

struct RecordedRequest {
  std::string method;
  std::string target;  // path and query
  std::string head;    // the request line and headers
  std::string body;
};

class TlsTestServer : public QThread {
 public:
  TlsTestServer(const TestCertificate& cert, ScriptedResponse response)
      : cert_(cert), responses_{std::move(response)} {}
  // The n-th request gets the n-th response; the last one answers every further request.
  TlsTestServer(const TestCertificate& cert, std::vector<ScriptedResponse> responses)
      : cert_(cert), responses_(std::move(responses)) {}
  ~TlsTestServer() override {
    quit();
    wait();
  }
  // Starts listening on 127.0.0.1; the port, or 0 when it could not listen.
  quint16 start_listening() {
    start();
    return port_.get_future().get();
  }
  // Writes the port into the answers' header lines in place of "{port}" (before the
  // first request).
  void fill_in_port(quint16 port) {
    std::lock_guard<std::mutex> lock(mutex_);
    for (ScriptedResponse& r : responses_)
      for (std::string& h : r.headers)
        for (size_t at = h.find("{port}"); at != std::string::npos; at = h.find("{port}"))
          h.replace(at, 6, std::to_string(port));
  }
  std::vector<RecordedRequest> requests() {
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_;
  }

 protected:
  void run() override {
    Listener listener(this);
    const bool ok = listener.listen(QHostAddress::LocalHost, 0);
    port_.set_value(ok ? listener.serverPort() : 0);
    if (ok) exec();
  }

 private:
  class Listener : public QTcpServer {
   public:
    explicit Listener(TlsTestServer* owner) : owner_(owner) {}

   protected:
    void incomingConnection(qintptr descriptor) override {
      auto* sock = new QSslSocket(this);
      if (!sock->setSocketDescriptor(descriptor)) {
        delete sock;
        return;
      }
      sock->setLocalCertificate(QSslCertificate(QByteArray::fromStdString(owner_->cert_.cert_pem), QSsl::Pem));
      sock->setPrivateKey(QSslKey(QByteArray::fromStdString(owner_->cert_.key_pem), QSsl::Ec, QSsl::Pem));
      sock->setPeerVerifyMode(QSslSocket::VerifyNone);  // the client shows no certificate
      auto buffer = std::make_shared<QByteArray>();
      QObject::connect(sock, &QSslSocket::readyRead, sock, [this, sock, buffer] {
        *buffer += sock->readAll();
        const int head_end = buffer->indexOf("\r\n\r\n");
        if (head_end < 0) return;
        const QByteArray head = buffer->left(head_end);
        qsizetype length = 0;
        for (const QByteArray& line : head.split('\n'))
          if (line.toLower().startsWith("content-length:")) length = line.mid(15).trimmed().toLongLong();
        if (buffer->size() < head_end + 4 + length) return;
        RecordedRequest r;
        r.head = head.toStdString();
        const QList<QByteArray> first = head.left(head.indexOf("\r\n")).split(' ');
        if (first.size() >= 2) {
          r.method = first[0].toStdString();
          r.target = first[1].toStdString();
        }
        r.body = buffer->mid(head_end + 4, length).toStdString();
        buffer->clear();
        size_t index = 0;
        {
          std::lock_guard<std::mutex> lock(owner_->mutex_);
          index = std::min(owner_->requests_.size(), owner_->responses_.size() - 1);
          owner_->requests_.push_back(r);
        }
        ScriptedResponse resp;
        {
          std::lock_guard<std::mutex> lock(owner_->mutex_);
          resp = owner_->responses_[index];
        }
        if (resp.silent) return;
        QByteArray out =
            "HTTP/1.1 " + QByteArray::number(resp.status) + " " + QByteArray::fromStdString(resp.reason) + "\r\n";
        for (const std::string& h : resp.headers) out += QByteArray::fromStdString(h) + "\r\n";
        if (resp.endless_headers) {
          sock->write(out);
          // Header lines in portions while the client reads them; never a blank line.
          auto* pump = new QTimer(sock);
          auto sent = std::make_shared<qint64>(0);
          QObject::connect(pump, &QTimer::timeout, sock, [sock, pump, sent] {
            if (sock->state() != QAbstractSocket::ConnectedState || *sent > (qint64{256} << 20)) {
              pump->stop();
              return;
            }
            if (sock->encryptedBytesToWrite() + sock->bytesToWrite() > (1 << 20)) return;
            QByteArray lines;
            for (int i = 0; i < 1000; ++i) lines += "X-Filler: " + QByteArray(50, 'f') + "\r\n";
            *sent += sock->write(lines);
          });
          pump->start(1);
          return;
        }
        out += "Content-Type: application/json\r\nContent-Length: " +
               QByteArray::number(static_cast<qsizetype>(resp.body.size())) + "\r\nConnection: close\r\n\r\n" +
               QByteArray::fromStdString(resp.body);
        sock->write(out);
        sock->disconnectFromHost();
      });
      QObject::connect(sock, &QSslSocket::disconnected, sock, &QObject::deleteLater);
      sock->startServerEncryption();
    }

   private:
    TlsTestServer* owner_;
  };

  TestCertificate cert_;
  std::vector<ScriptedResponse> responses_;
  std::promise<quint16> port_;
  std::mutex mutex_;
  std::vector<RecordedRequest> requests_;
};

// A loopback port that nothing listens on (a server bound it and let it go).
inline quint16 closed_port() {
  QTcpServer s;
  s.listen(QHostAddress::LocalHost, 0);
  const quint16 port = s.serverPort();
  s.close();
  return port;
}

}  // namespace mvtest
