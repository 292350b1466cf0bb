#pragma once
// The sound output behind the background music. The music player only chooses
// songs and reacts to what the output reports; the output itself is Qt's media
// player in the game and a scripted stand-in in tests.
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace mv {

// What the output reports about the file it was given.
enum class MediaEvent {
  Loaded,      // the file was opened and decodes
  EndOfMedia,  // the file played to its end
  Invalid,     // the file cannot be decoded
};

class AudioBackend : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;
  ~AudioBackend() override = default;

  // Whether sound can be played at all on this system (a media back end exists).
  virtual bool available() const = 0;
  // Stops what plays, makes `path` the source and plays it.
  virtual void play_file(const QString& path) = 0;
  virtual void stop() = 0;
  // Holds the song where it is and plays it on from there (outputs that cannot hold
  // do nothing).
  virtual void pause() {}
  virtual void resume() {}
  // Output volume; values outside 0..1 are clamped.
  virtual void set_volume(double volume) = 0;
  virtual double volume() const = 0;

 signals:
  void media_event(mv::MediaEvent event);
  // The playback stopped while the media status says end of media. Qt reports the
  // end of a song this way as well as through media_event(EndOfMedia).
  void stopped_at_end();
  // The output reported an error (its text, or its code when it has no text).
  void failed(const QString& message);
};

// Whether Qt Multimedia has a back end to play through: one of its back-end plugins
// is installed in `plugin_dirs` (each a folder holding a "multimedia" folder) and,
// when `requested` (the value of QT_MEDIA_BACKEND) is not empty, it is the one it
// names. Without a back end Qt aborts the program as soon as an audio output or a
// media player is made, so nothing of the kind is made before this check.
bool media_backend_present(const QString& requested, const QStringList& plugin_dirs);
// The same for this run (QT_MEDIA_BACKEND and Qt's library paths), worked out once.
bool media_backend_available();

// The media back end's first start: Qt loads its back-end plugin and GStreamer its
// own plugins, and on a user's first run (no ~/.cache/gstreamer-1.0 registry yet)
// GStreamer first loads every one of them to write that registry, which takes
// seconds on a busy machine. So the game has the warm-up program beside it
// (media_warmup) do that first start once per run, in a process of its own;
// whatever makes a media player (the dashboard's club video, the music) waits for it
// here instead of making one on the interface thread while it runs, which would hold
// the window until the registry was written. Interface thread only.
//
// Starts the warm-up program, once per run. Nothing is started without a back end,
// or without the program beside the game (the first media player then starts the
// back end itself). One that has not ended after a minute is ended. The program
// calls it at start-up; the first wait below calls it too.
void start_media_backend();
// Whether the back end has been started in this run (started, not necessarily ready).
bool media_backend_started();
// True once a media player made now holds the window only for its own making: the
// warm-up has ended (or failed, or was given up), or none was to be run.
bool media_backend_ready();
// Runs `then` on the interface thread once the back end is ready: at once when it is,
// else when its warm-up ends, and never once `context` is gone. Starts it if nothing
// has.
void when_media_backend_ready(QObject* context, std::function<void()> then);
// For tests: a warm-up that still runs is ended, the back end counts as not started
// again, and the next start runs `program` with `arguments` as its warm-up.
void restart_media_backend_for_tests(const QString& program, const QStringList& arguments);

// The output over QMediaPlayer and QAudioOutput, volume 0.35 when made; none when
// Qt Multimedia has no back end (the music player then starts its fallback).
std::unique_ptr<AudioBackend> make_qt_audio_backend();

}  // namespace mv
