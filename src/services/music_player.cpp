#include "services/music_player.h"

#include <signal.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QProcess>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <exception>

#include "base/console.h"
#include "base/paths.h"
#include "base/rng.h"
#include "services/catalog_loader.h"
#include "systems/music/catalog.h"
#include "ui/qstr.h"
#include "ui/ui_timing.h"
#include "ui_shell/music_credits.h"

namespace mv {

namespace {

// The fallback program's process id while it runs, for the end of the process, when
// no Qt object may be touched any more.
std::atomic<long long> g_fallback_pid{0};

void end_fallback_at_exit() {
  const long long pid = g_fallback_pid.exchange(0);
  if (pid > 0) ::kill(-static_cast<pid_t>(pid), SIGTERM);
}

void log_line(const QString& text) { console_line(log_music(), text.toStdString()); }

// The fallback program's exit code when its command-line player ended several songs in
// a row at once, that is when there is no sound here (kExitNoSound of
// src/music_child/play_rule.h; the tests hold the two together).
constexpr int kFallbackNoSound = 3;

bool is_library_audio(const QString& name) {
  static const char* const exts[] = {".mp3", ".flac", ".wav", ".m4a", ".aiff"};
  const QString lower = name.toLower();
  for (const char* e : exts)
    if (lower.endsWith(QLatin1String(e))) return true;
  return false;
}

// More files than any music folder holds; a walk stops there.
constexpr size_t kLibraryMax = 100000;

}  // namespace

MusicPlayerConfig default_music_config() {
  MusicPlayerConfig c;
  c.music_dir = qs(asset_path("music"));
  c.make_backend = [] { return make_qt_audio_backend(); };
  c.fallback_program = qs(program_dir()) + "/music_player";
  c.allow_fallback = !is_frozen();
  return c;
}

MusicPlayer::MusicPlayer(QWidget* window, MusicPlayerConfig config, std::function<int()> footer_height)
    : QObject(window), window_(window), config_(std::move(config)), footer_height_(std::move(footer_height)) {
  settle_ = new QTimer(this);
  settle_->setSingleShot(true);
  settle_->setInterval(0);
  connect(settle_, &QTimer::timeout, this, [this] { just_started_ = false; });
}

MusicPlayer::~MusicPlayer() { stop(); }

std::vector<QString> MusicPlayer::collect_music_files() const {
  std::vector<QString> files;
  QDir dir(config_.music_dir);
  if (!dir.exists()) return files;
  for (const QFileInfo& fi : dir.entryInfoList({"*.mp3"}, QDir::Files, QDir::Name))
    files.push_back(fi.absoluteFilePath());
  return files;
}

void MusicPlayer::start() {
  if (backend_ || fallback_) return;  // already playing
  music_files_ = collect_music_files();
  if (music_files_.empty()) {
    log_line("[Musik] Keine MP3s gefunden in: " + config_.music_dir);
    return;
  }
  rng().shuffle(music_files_);
  std::unique_ptr<AudioBackend> backend;
  QString why;
  try {
    if (config_.make_backend) backend = config_.make_backend();
    if (!backend)
      why = "kein Audio-Ausgang";
    else if (!backend->available())
      why = "kein Multimedia-Backend verfügbar";
  } catch (const std::exception& e) {
    why = QString::fromUtf8(e.what());
  }
  if (!why.isEmpty()) {
    log_line("[Musik] QMediaPlayer Fehler: " + why);
    backend.reset();
    start_fallback();
    return;
  }
  backend_ = std::move(backend);
  backend_->set_volume(muted_ ? 0.0 : volume_);
  connect(backend_.get(), &AudioBackend::media_event, this, &MusicPlayer::on_media_event);
  connect(backend_.get(), &AudioBackend::stopped_at_end, this, [this] { on_track_end(nullptr); });
  connect(backend_.get(), &AudioBackend::failed, this, &MusicPlayer::on_failed);
  play_next_track();
  if (backend_) log_line(QString("[Musik] QMediaPlayer gestartet (%1 Tracks)").arg(music_files_.size()));
}

void MusicPlayer::play_next_track() {
  if (!backend_) return;
  try {
    QString path;
    if (!library_.empty() && rng().chance(0.5)) {
      std::vector<size_t> pool;
      for (size_t i = 0; i < library_.size(); ++i)
        if (!last_library_path_ || library_[i].first != *last_library_path_) pool.push_back(i);
      if (pool.empty())
        for (size_t i = 0; i < library_.size(); ++i) pool.push_back(i);
      auto& entry = library_[rng().choice(pool)];
      if (!entry.second) {
        entry.second = read_track_meta(entry.first);
        entry.second->source = "library";
      }
      path = entry.first;
      last_library_path_ = path;
      now_playing_meta_ = *entry.second;
    } else {
      if (music_files_.empty()) {
        music_files_ = collect_music_files();
        rng().shuffle(music_files_);
        if (music_files_.empty()) return;
      }
      if (asset_bag_.empty()) {
        asset_bag_ = music_files_;
        rng().shuffle(asset_bag_);
        // A new cycle never opens with the song that just played.
        if (asset_bag_.size() > 1 && last_asset_path_ && asset_bag_.front() == *last_asset_path_)
          std::rotate(asset_bag_.begin(), asset_bag_.begin() + 1, asset_bag_.end());
      }
      path = asset_bag_.front();
      asset_bag_.erase(asset_bag_.begin());
      last_asset_path_ = path;
      NowPlayingInfo info = read_track_meta(path);
      if (info.title.isEmpty()) info.title = QFileInfo(path).completeBaseName();
      if (info.artist.isEmpty()) info.artist = QString::fromUtf8(SHIPPED_MUSIC_ARTIST);
      info.source = "asset";
      now_playing_meta_ = info;
    }
    awaiting_end_ = false;
    ++song_serial_;
    just_started_ = true;
    backend_->play_file(path);
    if (!backend_) return;  // the output failed while starting the song
    awaiting_end_ = true;
    settle_->start();
    log_line(QString::fromUtf8("[Musik] ▶ ") + QFileInfo(path).fileName());
    try {
      show_now_playing(now_playing_meta_);
    } catch (const std::exception& e) {
      log_line("[Musik] Now-Playing Fehler: " + QString::fromUtf8(e.what()));
    }
  } catch (const std::exception& e) {
    log_line("[Musik] _play_next_track: " + QString::fromUtf8(e.what()));
    drop_output();
  }
}

size_t MusicPlayer::invalid_run_limit() const {
  return std::clamp<size_t>(music_files_.size() + library_.size(), 1, 16);
}

void MusicPlayer::on_media_event(MediaEvent event) {
  switch (event) {
    case MediaEvent::Loaded:
      invalid_run_ = 0;
      break;
    case MediaEvent::EndOfMedia:
      on_track_end("[Musik] Status-Fehler: ");
      break;
    case MediaEvent::Invalid: {
      // The report is about the song the output holds now, also when it comes while
      // that song is being started: it is handled once control is back in the event
      // loop, and only if no other song has started since.
      const uint64_t serial = song_serial_;
      QMetaObject::invokeMethod(
          this, [this, serial] { on_invalid(serial); }, Qt::QueuedConnection);
      break;
    }
  }
}

void MusicPlayer::on_invalid(uint64_t serial) {
  if (!backend_ || serial != song_serial_) return;
  awaiting_end_ = false;
  if (++invalid_run_ >= invalid_run_limit()) {
    // Every song tried in a row failed to decode: skipping on would only spin.
    log_line(QString("[Musik] %1 Tracks in Folge nicht abspielbar – Musik deaktiviert").arg(invalid_run_));
    drop_output();
    return;
  }
  try {
    play_next_track();
  } catch (const std::exception& e) {
    log_line("[Musik] Status-Fehler: " + QString::fromUtf8(e.what()));
  }
}

void MusicPlayer::on_track_end(const char* tag) {
  // Qt reports one song's end twice (end of media, and the stop at the end). The first
  // report starts the next song; a report that comes in the same turn of the event loop
  // as that start still belongs to the song that ended, since no song ends in the turn
  // it was started.
  if (!awaiting_end_ || just_started_) return;
  awaiting_end_ = false;
  try {
    play_next_track();
  } catch (const std::exception& e) {
    if (tag) log_line(QString::fromUtf8(tag) + QString::fromUtf8(e.what()));
  }
}

void MusicPlayer::on_failed(const QString& message) {
  log_line(QString::fromUtf8("[Musik] Player-Fehler: ") + message + QString::fromUtf8(" – Musik deaktiviert"));
  drop_output();
}

void MusicPlayer::drop_output() {
  awaiting_end_ = false;
  if (!backend_) return;
  // The output may be inside one of its own signals: let it go once that returns.
  AudioBackend* b = backend_.release();
  b->disconnect(this);
  b->stop();
  b->deleteLater();
}

void MusicPlayer::show_now_playing(const NowPlayingInfo& info) {
  if (!config_.show_popup || !window_ || info.empty()) return;
  if (popup_) popup_->dismiss();
  const int footer = footer_height_ ? footer_height_() : 0;
  popup_ = new NowPlayingPopup(info, window_, footer);
  connect(popup_, &NowPlayingPopup::skip_requested, this, &MusicPlayer::play_next_track);
}

// ---------------------------------------------------------------- library mix

void MusicPlayer::load_library_tracks() {
  try {
    auto catalog = load_catalog();
    if (!catalog || !catalog->scan_dir || catalog->scan_dir->empty()) {
      library_.clear();
      return;
    }
    load_library_tracks_from(qs(*catalog->scan_dir));
  } catch (const std::exception& e) {
    log_line("[Musik] _load_library_tracks Fehler: " + QString::fromUtf8(e.what()));
    library_.clear();
  }
}

void MusicPlayer::load_library_tracks_from(const QString& dir) {
  library_.clear();
  last_library_path_.reset();
  if (dir.isEmpty() || !QFileInfo(dir).isDir()) return;
  // Links are not followed into folders, so a loop of links cannot trap the walk.
  QDirIterator it(dir, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
  while (it.hasNext() && library_.size() < kLibraryMax) {
    const QString path = it.next();
    if (is_library_audio(it.fileName())) library_.emplace_back(path, std::nullopt);
  }
  std::sort(library_.begin(), library_.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  if (!library_.empty()) log_line(QString("[Musik] Library: %1 Tracks aus %2 gefunden").arg(library_.size()).arg(dir));
}

void MusicPlayer::clear_library_tracks() {
  library_.clear();
  last_library_path_.reset();
}

// ---------------------------------------------------------------- volume

void MusicPlayer::set_music_volume(double volume) {
  if (!std::isfinite(volume)) return;
  if (!muted_) volume_ = std::clamp(volume, 0.0, 1.0);
  if (backend_) backend_->set_volume(volume);
}

void MusicPlayer::toggle_music() {
  if (muted_) {
    muted_ = false;
    const double restore = volume_before_mute_ > 0.0 ? volume_before_mute_ : kDefaultVolume;
    volume_ = restore;
    if (backend_) backend_->set_volume(restore);
  } else {
    volume_before_mute_ = volume_;
    muted_ = true;
    if (backend_) backend_->set_volume(0.0);
  }
}

std::vector<std::pair<QString, QString>> MusicPlayer::library_files() const {
  std::vector<std::pair<QString, QString>> out;
  out.reserve(library_.size());
  for (const auto& [path, meta] : library_) out.emplace_back(path, meta ? meta->title : QString());
  return out;
}

void MusicPlayer::pause_output() {
  if (backend_) backend_->pause();
}

void MusicPlayer::resume_output() {
  if (backend_) backend_->resume();
}

double MusicPlayer::output_volume() const { return backend_ ? backend_->volume() : 0.0; }
void MusicPlayer::set_output_volume(double volume) {
  if (backend_ && std::isfinite(volume)) backend_->set_volume(volume);
}

// ---------------------------------------------------------------- stop and fallback

void MusicPlayer::stop() {
  try {
    awaiting_end_ = false;
    if (backend_) backend_->stop();
  } catch (...) {
  }
  stop_fallback();
}

void MusicPlayer::install_exit_hooks() {
  if (exit_hooks_) return;
  exit_hooks_ = true;
  if (auto* app = QCoreApplication::instance()) connect(app, &QCoreApplication::aboutToQuit, this, &MusicPlayer::stop);
  static bool atexit_done = false;
  if (!atexit_done) {
    atexit_done = true;
    std::atexit(end_fallback_at_exit);
  }
}

bool MusicPlayer::fallback_running() const { return fallback_ && fallback_->state() != QProcess::NotRunning; }
long long MusicPlayer::fallback_pid() const { return fallback_ ? fallback_->processId() : 0; }

void MusicPlayer::start_fallback() {
  if (!config_.allow_fallback || fallback_) return;
  const QFileInfo fi(config_.fallback_program);
  if (!fi.isFile() || !fi.isExecutable()) return;
  auto* proc = new QProcess(this);
  proc->setProgram(fi.absoluteFilePath());
  proc->setArguments({});
  proc->setStandardInputFile(QProcess::nullDevice());
  proc->setStandardOutputFile(QProcess::nullDevice());
  proc->setStandardErrorFile(QProcess::nullDevice());
  // A session of its own makes the child the leader of its own process group, so one
  // signal to the group also ends the command-line player it runs.
  proc->setChildProcessModifier([] { ::setsid(); });
  proc->start();
  if (!proc->waitForStarted(3000)) {
    log_line("[Musik] Subprocess-Fehler: " + proc->errorString());
    delete proc;
    return;
  }
  // The program's own lines go nowhere; the one reason for silence is said here, once.
  connect(proc, &QProcess::finished, this, [this, proc](int code, QProcess::ExitStatus status) {
    // Its number may soon be another process's: nothing is sent to it at the exit.
    if (fallback_ == proc) g_fallback_pid = 0;
    if (status == QProcess::NormalExit && code == kFallbackNoSound)
      log_line(
          "[Musik] The fallback player gave up: the command-line player ended every song at once "
          "(no sound device?) - no music in this run.");
  });
  fallback_ = proc;
  g_fallback_pid = proc->processId();
  log_line(QString("[Musik] Subprocess gestartet (PID %1)").arg(proc->processId()));
}

void MusicPlayer::stop_fallback() {
  if (!fallback_) return;
  QProcess* proc = fallback_;
  fallback_ = nullptr;
  g_fallback_pid = 0;
  try {
    const qint64 pid = proc->processId();
    if (proc->state() != QProcess::NotRunning) {
      if (pid <= 0 || ::kill(-static_cast<pid_t>(pid), SIGTERM) != 0) proc->terminate();
      if (!proc->waitForFinished(2000)) {
        proc->kill();
        proc->waitForFinished(1000);
      }
    }
  } catch (...) {
  }
  delete proc;
}

MusicPlayer* start_background_music(QWidget* window, std::function<int()> footer_height) {
  auto* music = new MusicPlayer(window, default_music_config(), std::move(footer_height));
  QPointer<MusicPlayer> guard(music);
  // The media back end's warm-up runs from the program's start: the music waits for
  // it rather than holding the window while the back end starts.
  QTimer::singleShot(ui_ms(1500), music, [guard] {
    if (guard)
      when_media_backend_ready(guard, [guard] {
        if (guard) guard->start();
      });
  });
  QTimer::singleShot(ui_ms(1600), music, [guard] {
    if (guard) guard->install_exit_hooks();
  });
  // The library mix reads the catalog: once the background read has it, never by a
  // parse on the interface thread.
  QTimer::singleShot(ui_ms(1700), music, [guard] {
    if (guard) CatalogLoader::instance().request(guard, [guard] { guard->load_library_tracks(); });
  });
  return music;
}

}  // namespace mv
