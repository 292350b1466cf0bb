#include "services/audio_backend.h"

#include <QAudioOutput>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QMediaPlayer>
#include <QPluginLoader>
#include <QUrl>
#include <algorithm>

#include "base/console.h"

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

}  // namespace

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
