#pragma once
// The background music of the main window: the game's own songs in a shuffled cycle,
// and, while the library mix is on, a random file of the player's scanned music
// folder half of the time. Each new song is announced by the now-playing popup.
//
// Playback runs in the process through an AudioBackend (Qt's media player in the
// game). When no back end can be made and the program runs unpackaged, the small
// player program `music_player` beside the game plays the shipped songs in a child
// process instead; that child leads its own process group, watches its parent every
// 2 s, and is ended with SIGTERM to its group when the music stops.
//
// Everything here runs on the interface thread.
#include <QObject>
#include <QPointer>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "services/audio_backend.h"
#include "services/now_playing.h"
#include "systems/save/settings_rules.h"

class QProcess;
class QTimer;
class QWidget;

namespace mv {

struct MusicPlayerConfig {
  // The folder of the shipped songs ("*.mp3").
  QString music_dir;
  // Makes the output when the music starts; none or one that is not available counts
  // as a player that cannot be made.
  std::function<std::unique_ptr<AudioBackend>()> make_backend;
  // The fallback player program, and whether it may be used (only unpackaged).
  QString fallback_program;
  bool allow_fallback = true;
  // Whether songs are announced by the popup (needs a window).
  bool show_popup = true;
};
// The game's configuration: assets/music, Qt's media player, `music_player` in the
// program folder, the fallback only for the unpackaged program.
MusicPlayerConfig default_music_config();

class MusicPlayer : public QObject, public MusicControls {
  Q_OBJECT
 public:
  // `window` hosts the popup (may be none); `footer_height` tells how much room the
  // footer takes at the window's bottom (none: 0).
  explicit MusicPlayer(QWidget* window, MusicPlayerConfig config = default_music_config(),
                       std::function<int()> footer_height = {});
  ~MusicPlayer() override;

  inline static constexpr double kDefaultVolume = 0.35;

  // Starts the music: collects and shuffles the shipped songs (none: one console line
  // and no music this run), makes the output and plays the first song. When the
  // output cannot be made, starts the fallback program where allowed.
  void start();
  // Chooses, plays and announces the next song (also the popup's skip button).
  // Nothing without an output.
  void play_next_track();
  // Stops all music, the fallback program included; safe to call again.
  void stop();
  // From now on the music also stops when the application is about to quit and when
  // the process exits.
  void install_exit_hooks();

  // ---- library mix
  // Collects the audio files of the scanned folder named by the music catalog (every
  // sub-folder; .mp3 .flac .wav .m4a .aiff in any case). No catalog, no folder or no
  // files leave the mix off.
  void load_library_tracks() override;
  // The same for a given folder.
  void load_library_tracks_from(const QString& dir);
  // Switches the mix off.
  void clear_library_tracks() override;
  size_t library_track_count() const override { return library_.size(); }
  bool library_mix_on() const { return !library_.empty(); }

  // ---- volume and mute (the settings page)
  // Unless muted, remembers the volume clamped to 0..1; in every case sets the output
  // to it (the output clamps).
  void set_music_volume(double volume) override;
  double music_volume() const override { return volume_; }
  bool music_muted() const override { return muted_; }
  // The settings page marks mute itself (its slider at 0) before set_music_volume; the
  // volume at that moment is what the mute button brings back.
  void set_music_muted(bool muted) override {
    if (muted && !muted_) volume_before_mute_ = volume_;
    muted_ = muted;
  }
  // Mutes (output 0, the volume kept for later) or unmutes (the volume remembered at
  // the mute comes back; 0.35 when it was 0).
  void toggle_music() override;
  // The output volume as it is now, for fades around other sounds (0 without output).
  double output_volume() const;
  void set_output_volume(double volume);

  // ---- the gig mini-game
  // The files of the library mix with the title read so far ("" before the song was
  // first played), in path order.
  std::vector<std::pair<QString, QString>> library_files() const;
  // Holds the music while the mini-game plays its excerpts, and plays it on after.
  void pause_output();
  void resume_output();

  // ---- state for other parts and tests
  bool has_output() const { return backend_ != nullptr; }
  bool fallback_running() const;
  long long fallback_pid() const;
  const NowPlayingInfo& now_playing() const { return now_playing_meta_; }
  NowPlayingPopup* popup() const { return popup_; }
  // How many undecodable songs in a row stop the music.
  size_t invalid_run_limit() const;

 private:
  void on_media_event(MediaEvent event);
  void on_track_end(const char* tag);
  void on_invalid(uint64_t serial);
  void on_failed(const QString& message);
  // Stops and drops the output: no music for the rest of the run.
  void drop_output();
  std::vector<QString> collect_music_files() const;
  void start_fallback();
  void stop_fallback();
  void show_now_playing(const NowPlayingInfo& info);

  QPointer<QWidget> window_;
  MusicPlayerConfig config_;
  std::function<int()> footer_height_;
  std::unique_ptr<AudioBackend> backend_;
  std::vector<QString> music_files_;
  std::vector<QString> asset_bag_;
  std::optional<QString> last_asset_path_;
  std::vector<std::pair<QString, std::optional<NowPlayingInfo>>> library_;
  std::optional<QString> last_library_path_;
  NowPlayingInfo now_playing_meta_;
  QPointer<NowPlayingPopup> popup_;
  double volume_ = kDefaultVolume;
  bool muted_ = false;
  double volume_before_mute_ = kDefaultVolume;
  // True from the start of a song until its end (or failure) has been handled, so
  // that the two end reports of one song advance only once.
  bool awaiting_end_ = false;
  // Counts the songs started; true until the event loop has turned once after a start.
  uint64_t song_serial_ = 0;
  bool just_started_ = false;
  QTimer* settle_ = nullptr;
  size_t invalid_run_ = 0;
  QProcess* fallback_ = nullptr;
  bool exit_hooks_ = false;
};

// Schedules the music of the main window as the game does it: the start after 1500 ms
// (or later, once the media back end's warm-up has ended), the exit hooks after
// 1600 ms, the library mix after 1700 ms (interface delays). The player belongs to
// the window.
MusicPlayer* start_background_music(QWidget* window, std::function<int()> footer_height = {});

}  // namespace mv
