/*
 * Plays local sound files through Qt's media player and translates its reports into the
 * AudioBackend signals. Commands go down to player_ and volume to out_; status, state and error
 * changes come back through the three connections made in the constructor. Callers get the object
 * as an AudioBackend and see no Qt multimedia types.
 */
#include "app/audio_backend.h"

#include <QAudioOutput>
#include <QMediaPlayer>
#include <QUrl>
#include <algorithm>

namespace mv {

namespace {

class QtAudioBackend : public AudioBackend {
 public:
  // Both objects are children of this one, which deletes them, so the raw pointers need no
  // cleanup.
  QtAudioBackend() {
    out_ = new QAudioOutput(this);
    out_->setVolume(0.35f);
    player_ = new QMediaPlayer(this);
    player_->setAudioOutput(out_);
    connect(player_, &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus status) {
      switch (status) {
        // Both statuses are reported as Loaded, so a listener may hear it more than once for one
        // file.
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
      // Tells a song that ran out from one halted by stop(): only the former has the status
      // EndOfMedia.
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
    // Playback that was stopped, not paused, stays stopped.
    if (player_->playbackState() == QMediaPlayer::PausedState) player_->play();
  }
  // Values outside the range are cut to it: 1.7 becomes 1.0.
  void set_volume(double volume) override { out_->setVolume(static_cast<float>(std::clamp(volume, 0.0, 1.0))); }
  double volume() const override { return out_->volume(); }

 private:
  QMediaPlayer* player_ = nullptr;
  QAudioOutput* out_ = nullptr;
};

}  // namespace

std::unique_ptr<AudioBackend> make_qt_audio_backend() { return std::make_unique<QtAudioBackend>(); }

}  // namespace mv
