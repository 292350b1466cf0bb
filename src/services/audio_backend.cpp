#include "services/audio_backend.h"

#include <QAudioOutput>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QMediaPlayer>
#include <QPluginLoader>
#include <QPointer>
#include <QProcess>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <utility>
#include <vector>

#include "base/console.h"
#include "base/paths.h"
#include "ui/qstr.h"

namespace mv {

namespace {

class QtAudioBackend : public AudioBackend {
 public:
  QtAudioBackend() {
    out_ = new QAudioOutput(this);
    out_->setVolume(0.35f);
    player_ = new QMediaPlayer(this);
    player_->setAudioOutput(out_);
    connect(player_, &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus status) {
      switch (status) {
        case QMediaPlayer::LoadedMedia:
        case QMediaPlayer::BufferedMedia:
          emit media_event(MediaEvent::Loaded);
          break;
        case QMediaPlayer::EndOfMedia:
          // A report that arrives after the next song was set is stale.
          if (player_->mediaStatus() == QMediaPlayer::EndOfMedia) emit media_event(MediaEvent::EndOfMedia);
          break;
        case QMediaPlayer::InvalidMedia:
          emit media_event(MediaEvent::Invalid);
          break;
        default:
          break;
      }
    });
    connect(player_, &QMediaPlayer::playbackStateChanged, this, [this](QMediaPlayer::PlaybackState state) {
      if (state == QMediaPlayer::StoppedState && player_->mediaStatus() == QMediaPlayer::EndOfMedia)
        emit stopped_at_end();
    });
    connect(player_, &QMediaPlayer::errorOccurred, this, [this](QMediaPlayer::Error error, const QString& text) {
      emit failed(text.isEmpty() ? QString::number(static_cast<int>(error)) : text);
    });
  }

  bool available() const override { return player_->isAvailable(); }
  void play_file(const QString& path) override {
    player_->stop();
    player_->setSource(QUrl::fromLocalFile(path));
    player_->play();
  }
  void stop() override { player_->stop(); }
  void pause() override { player_->pause(); }
  void resume() override {
    if (player_->playbackState() == QMediaPlayer::PausedState) player_->play();
  }
  void set_volume(double volume) override { out_->setVolume(static_cast<float>(std::clamp(volume, 0.0, 1.0))); }
  double volume() const override { return out_->volume(); }

 private:
  QMediaPlayer* player_ = nullptr;
  QAudioOutput* out_ = nullptr;
};

// The back end's start for this run: its warm-up program, and who waits for it.
struct BackendStart {
  QProcess* child = nullptr;
  bool started = false;
  bool ready = false;
  QString program;  // tests: run instead of the warm-up program beside the game
  QStringList arguments;
  std::vector<std::pair<QPointer<QObject>, std::function<void()>>> waiting;
};

BackendStart& backend_start() {
  static BackendStart start;
  return start;
}

void backend_ready() {
  BackendStart& s = backend_start();
  if (s.ready) return;
  s.ready = true;
  auto waiting = std::exchange(s.waiting, {});
  for (auto& [context, then] : waiting)
    if (context) then();
}

// Ends a warm-up that still runs. GStreamer writes its registry to a file of its own
// and renames it into place, so a warm-up cut short leaves no broken registry.
void end_warmup() {
  BackendStart& s = backend_start();
  QProcess* child = std::exchange(s.child, nullptr);
  if (!child) return;
  child->disconnect();
  if (child->state() != QProcess::NotRunning) {
    child->kill();
    child->waitForFinished(2000);
  }
  delete child;
}

// A warm-up that has not ended by then is given up: the game goes on without it.
constexpr int kWarmupLimitMs = 60000;

}  // namespace

void start_media_backend() {
  BackendStart& s = backend_start();
  if (s.started) return;
  s.started = true;
  const QString program = s.program.isEmpty() ? qs(program_dir()) + QStringLiteral("/media_warmup") : s.program;
  // Without a back end no media player is ever made; without the warm-up program the
  // first media player starts the back end itself, as Qt does it.
  if (!media_backend_available() || !QFileInfo(program).isExecutable()) {
    backend_ready();
    return;
  }
  auto* child = new QProcess(QCoreApplication::instance());
  child->setProgram(program);
  child->setArguments(s.arguments);
  child->setStandardInputFile(QProcess::nullDevice());
  child->setStandardOutputFile(QProcess::nullDevice());
  child->setStandardErrorFile(QProcess::nullDevice());
  const auto ended = [child] {
    BackendStart& now = backend_start();
    if (now.child != child) return;
    now.child = nullptr;
    child->deleteLater();
    backend_ready();
  };
  QObject::connect(child, &QProcess::finished, child, ended);
  QObject::connect(child, &QProcess::errorOccurred, child, [child, ended](QProcess::ProcessError error) {
    if (error == QProcess::FailedToStart) ended();
  });
  QTimer::singleShot(kWarmupLimitMs, child, [child] {
    if (child->state() != QProcess::NotRunning) child->kill();  // its end makes the back end ready
  });
  s.child = child;
  // The application's end does not wait for a warm-up that still runs.
  static const bool ended_at_exit = [] {
    qAddPostRoutine(end_warmup);
    return true;
  }();
  (void)ended_at_exit;
  child->start();
}

bool media_backend_started() { return backend_start().started; }

bool media_backend_ready() { return backend_start().ready; }

void when_media_backend_ready(QObject* context, std::function<void()> then) {
  start_media_backend();
  BackendStart& s = backend_start();
  if (s.ready) {
    then();
    return;
  }
  s.waiting.emplace_back(context, std::move(then));
}

void restart_media_backend_for_tests(const QString& program, const QStringList& arguments) {
  end_warmup();
  BackendStart& s = backend_start();
  s.started = false;
  s.ready = false;
  s.waiting.clear();
  s.program = program;
  s.arguments = arguments;
}

bool media_backend_present(const QString& requested, const QStringList& plugin_dirs) {
  for (const QString& root : plugin_dirs) {
    const QDir dir(root + QStringLiteral("/multimedia"));
    for (const QFileInfo& file : dir.entryInfoList(QDir::Files)) {
      // The plugin's description is read from the file; nothing of it is loaded.
      const QJsonObject meta = QPluginLoader(file.absoluteFilePath()).metaData();
      if (meta.value(QStringLiteral("IID")).toString() != QStringLiteral("org.qt-project.Qt.QPlatformMediaPlugin"))
        continue;
      if (requested.isEmpty()) return true;
      const QJsonArray keys = meta.value(QStringLiteral("MetaData")).toObject().value(QStringLiteral("Keys")).toArray();
      for (const QJsonValue& key : keys)
        if (key.toString() == requested) return true;
    }
  }
  return false;
}

bool media_backend_available() {
  static const bool available = [] {
    const bool present =
        media_backend_present(QString::fromLocal8Bit(qgetenv("QT_MEDIA_BACKEND")), QCoreApplication::libraryPaths());
    if (!present) {
      console_line(log_music(), "[Musik] no multimedia backend available");
    }
    return present;
  }();
  return available;
}

std::unique_ptr<AudioBackend> make_qt_audio_backend() {
  if (!media_backend_available()) return nullptr;
  return std::make_unique<QtAudioBackend>();
}

}  // namespace mv
