// The background music: song choice, the library mix, volume and mute, the handling of
// the output's reports, the now-playing popup, and the fallback player program in a
// child process.
#include <gtest/gtest.h>
#include <signal.h>

#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QWidget>
#include <algorithm>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <thread>

#include "base/paths.h"
#include "base/rng.h"
#include "media_child.h"
#include "music_child/play_rule.h"
#include "services/audio_backend.h"
#include "services/music_player.h"
#include "services/now_playing.h"
#include "systems/save/settings_rules.h"
#include "ui/ui_timing.h"
#include "ui_support.h"

namespace {

// An output that plays nothing: it records what it was asked to play and reports
// what the test tells it to.
class FakeBackend : public mv::AudioBackend {
 public:
  bool is_available = true;
  std::vector<QString> played;
  double vol = 0.35;

  bool available() const override { return is_available; }
  void play_file(const QString& path) override { played.push_back(path); }
  void stop() override { ++stops; }
  void set_volume(double v) override { vol = std::clamp(v, 0.0, 1.0); }
  double volume() const override { return vol; }

  // The end of a song as Qt reports it: end of media, then the stop at the end.
  void end_of_song() {
    emit media_event(mv::MediaEvent::EndOfMedia);
    emit stopped_at_end();
  }
  // A song ends and the event loop turns before the next one ends.
  void song_plays_through() {
    QCoreApplication::processEvents();
    end_of_song();
    QCoreApplication::processEvents();
  }
  void report(mv::MediaEvent e) { emit media_event(e); }
  void fail(const QString& why) { emit failed(why); }
  int stops = 0;
};

class MusicTest : public mvtest::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_TRUE(dir_.isValid());
    mv::set_ui_time_scale(0.01);
  }
  void TearDown() override {
    mv::set_ui_time_scale(1.0);
    UiTest::TearDown();
  }
  // A folder with `n` shipped songs ("song_0.mp3" ...); the files only need to exist.
  QString songs(int n, const QString& sub = "music") {
    const QString d = dir_.filePath(sub);
    QDir().mkpath(d);
    for (int i = 0; i < n; ++i) touch(d + QString("/song_%1.mp3").arg(i));
    return d;
  }
  static void touch(const QString& path) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not really audio");
  }
  // A player over a fake output; `fake` points at the output once the music started.
  std::unique_ptr<mv::MusicPlayer> player(const QString& music_dir, bool with_output = true) {
    mv::MusicPlayerConfig c;
    c.music_dir = music_dir;
    c.allow_fallback = false;
    c.show_popup = false;
    c.make_backend = [this, with_output]() -> std::unique_ptr<mv::AudioBackend> {
      ++backends_made;
      if (!with_output) return nullptr;
      auto b = std::make_unique<FakeBackend>();
      fake = b.get();
      return b;
    };
    return std::make_unique<mv::MusicPlayer>(nullptr, c);
  }

  QTemporaryDir dir_;
  FakeBackend* fake = nullptr;
  int backends_made = 0;
};

TEST_F(MusicTest, ShippedSongsCycleWithoutRepeats) {
  for (int n : {1, 2, 4}) {
    auto music = player(songs(n, QString("music%1").arg(n)));
    music->start();
    ASSERT_TRUE(music->has_output());
    for (int i = 0; i < 10 * n + 7; ++i) fake->song_plays_through();
    const std::vector<QString>& p = fake->played;
    ASSERT_EQ(p.size(), static_cast<size_t>(10 * n + 8)) << n;
    // Every cycle plays each song once.
    for (size_t start = 0; start + n <= p.size(); start += n) {
      std::set<QString> cycle(p.begin() + start, p.begin() + start + n);
      EXPECT_EQ(cycle.size(), static_cast<size_t>(n)) << "cycle at " << start;
    }
    // No song twice in a row, also across cycles, as long as there are two songs.
    if (n > 1) {
      for (size_t i = 1; i < p.size(); ++i) EXPECT_NE(p[i], p[i - 1]) << "at " << i;
    }
    // Shipped songs are announced with the team as artist when the tags name none.
    EXPECT_EQ(music->now_playing().source, "asset");
    EXPECT_EQ(music->now_playing().artist, "Morvane team");
    EXPECT_TRUE(music->now_playing().title.startsWith("song_"));
  }
}

TEST_F(MusicTest, OneSongEndAdvancesOnce) {
  auto music = player(songs(3));
  music->start();
  music->start();  // a second start changes nothing
  EXPECT_EQ(backends_made, 1);
  ASSERT_EQ(fake->played.size(), 1u);
  QCoreApplication::processEvents();
  // Both reports of one end, in either order, move on by exactly one song.
  fake->end_of_song();
  EXPECT_EQ(fake->played.size(), 2u);
  QCoreApplication::processEvents();
  emit fake->stopped_at_end();
  fake->report(mv::MediaEvent::EndOfMedia);
  EXPECT_EQ(fake->played.size(), 3u);
  QCoreApplication::processEvents();
  // The skip button plays the next song at once; the end reports of the song it cut
  // short, arriving in the same turn, skip nothing more.
  music->play_next_track();
  EXPECT_EQ(fake->played.size(), 4u);
  fake->end_of_song();
  EXPECT_EQ(fake->played.size(), 4u);
  fake->song_plays_through();
  EXPECT_EQ(fake->played.size(), 5u);
}

TEST_F(MusicTest, LibraryMixTakesHalfTheSongs) {
  auto music = player(songs(3));
  const QString lib = dir_.filePath("library");
  QDir().mkpath(lib + "/deep/er");
  for (const char* f : {"/a.mp3", "/b.FLAC", "/deep/c.wav", "/deep/er/d.m4a", "/deep/er/e.AIFF", "/cover.jpg",
                        "/notes.txt", "/deep/x.ogg"})
    touch(lib + f);
  music->load_library_tracks_from(lib);
  EXPECT_EQ(music->library_track_count(), 5u);
  EXPECT_TRUE(music->library_mix_on());
  mv::rng().seed(77);
  music->start();
  for (int i = 0; i < 1999; ++i) fake->song_plays_through();
  const auto& p = fake->played;
  ASSERT_EQ(p.size(), 2000u);
  size_t from_library = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    const bool lib_song = p[i].startsWith(lib);
    from_library += lib_song;
    if (i > 0 && lib_song) {
      EXPECT_NE(p[i], p[i - 1]) << "library file twice in a row at " << i;
    }
  }
  EXPECT_GT(from_library, 900u);
  EXPECT_LT(from_library, 1100u);

  // Switched off, only shipped songs play.
  music->clear_library_tracks();
  EXPECT_FALSE(music->library_mix_on());
  const size_t before = p.size();
  for (int i = 0; i < 50; ++i) fake->song_plays_through();
  for (size_t i = before; i < p.size(); ++i) EXPECT_FALSE(p[i].startsWith(lib));
}

TEST_F(MusicTest, SingleLibraryFilePlaysWheneverTheMixIsChosen) {
  auto music = player(songs(2));
  const QString lib = dir_.filePath("one");
  QDir().mkpath(lib);
  touch(lib + "/only.mp3");
  music->load_library_tracks_from(lib);
  music->start();
  for (int i = 0; i < 99; ++i) fake->song_plays_through();
  const size_t n = std::count(fake->played.begin(), fake->played.end(), lib + "/only.mp3");
  EXPECT_GT(n, 30u);
  EXPECT_EQ(music->now_playing().source.isEmpty(), false);
  // A folder that is gone leaves the mix off.
  music->load_library_tracks_from(dir_.filePath("gone"));
  EXPECT_FALSE(music->library_mix_on());
}

TEST_F(MusicTest, VolumeMuteAndRestore) {
  auto music = player(songs(1));
  music->start();
  EXPECT_DOUBLE_EQ(music->music_volume(), 0.35);
  EXPECT_DOUBLE_EQ(fake->vol, 0.35);

  music->set_music_volume(0.6);
  music->toggle_music();
  EXPECT_TRUE(music->music_muted());
  EXPECT_DOUBLE_EQ(fake->vol, 0.0);
  EXPECT_DOUBLE_EQ(music->music_volume(), 0.6);
  music->toggle_music();
  EXPECT_FALSE(music->music_muted());
  EXPECT_DOUBLE_EQ(fake->vol, 0.6);

  // Muted at a remembered volume of 0: unmuting comes back at 0.35.
  music->set_music_volume(0.0);
  music->toggle_music();
  music->toggle_music();
  EXPECT_DOUBLE_EQ(music->music_volume(), 0.35);
  EXPECT_DOUBLE_EQ(fake->vol, 0.35);

  // While muted a new volume reaches the output but is not remembered.
  music->toggle_music();
  music->set_music_volume(0.8);
  EXPECT_DOUBLE_EQ(music->music_volume(), 0.35);
  EXPECT_DOUBLE_EQ(fake->vol, 0.8);
  music->toggle_music();

  // Out-of-range values are clamped when remembered; the percentage is rounded.
  music->set_music_volume(1.7);
  EXPECT_DOUBLE_EQ(music->music_volume(), 1.0);
  music->set_music_volume(0.29);
  EXPECT_EQ(mv::volume_percent(music->music_volume()), 29);
  music->set_music_volume(0.57);
  EXPECT_EQ(mv::volume_percent(music->music_volume()), 57);
}

TEST_F(MusicTest, UndecodableSongsInARowStopTheMusic) {
  auto music = player(songs(3));
  music->start();
  FakeBackend* out = fake;
  auto broken = [out] {
    out->report(mv::MediaEvent::Invalid);
    QCoreApplication::processEvents();
  };
  // A broken song between good ones is skipped.
  broken();
  out->report(mv::MediaEvent::Loaded);
  broken();
  out->report(mv::MediaEvent::Loaded);
  EXPECT_TRUE(music->has_output());
  EXPECT_EQ(out->played.size(), 3u);
  // As many broken songs in a row as there are songs: the music stops instead of
  // trying the same files again and again.
  broken();
  broken();
  EXPECT_TRUE(music->has_output());
  broken();
  EXPECT_FALSE(music->has_output());
  EXPECT_EQ(out->played.size(), 5u);
  music->play_next_track();  // nothing without an output
  QCoreApplication::processEvents();
}

TEST_F(MusicTest, OutputErrorSwitchesTheMusicOff) {
  auto music = player(songs(2));
  music->start();
  FakeBackend* out = fake;
  out->fail("kaputt");
  EXPECT_FALSE(music->has_output());
  EXPECT_EQ(out->played.size(), 1u);
  music->play_next_track();
  EXPECT_EQ(out->played.size(), 1u);
  QCoreApplication::processEvents();
}

TEST_F(MusicTest, NoShippedSongsMeansNoPlayer) {
  auto music = player(dir_.filePath("empty"));
  music->start();
  EXPECT_EQ(backends_made, 0);
  EXPECT_FALSE(music->has_output());
  music->play_next_track();
  EXPECT_FALSE(music->has_output());
}

TEST_F(MusicTest, PopupShowsCutTitlesAndIsReplacedAtOnce) {
  QWidget window;
  window.resize(1000, 700);
  mv::NowPlayingInfo info;
  info.title = QString(50, 'T');
  info.artist = QString(40, 'A');
  info.source = "asset";
  QPointer<mv::NowPlayingPopup> first = new mv::NowPlayingPopup(info, &window, 40);
  EXPECT_EQ(first->title_lbl->text(), QString(34, 'T'));
  EXPECT_EQ(first->artist_lbl->text(), QString(32, 'A'));
  EXPECT_EQ(first->genre_lbl, nullptr);
  EXPECT_EQ(first->width(), 360);
  EXPECT_EQ(first->x(), 1000 - 360 - 16);
  EXPECT_GE(first->y(), 40);
  EXPECT_EQ(first->cover_lbl->text(), QString::fromUtf8("🔊"));

  mv::NowPlayingInfo empty_title;
  empty_title.genre = "House";
  // The music player replaces a fading popup with a fresh, opaque one.
  mv::MusicPlayerConfig c;
  c.music_dir = songs(2);
  c.allow_fallback = false;
  c.make_backend = [this]() -> std::unique_ptr<mv::AudioBackend> {
    auto b = std::make_unique<FakeBackend>();
    fake = b.get();
    return b;
  };
  mv::MusicPlayer music(&window, c, [] { return 40; });
  music.start();
  QPointer<mv::NowPlayingPopup> shown = music.popup();
  ASSERT_TRUE(shown);
  shown->opacity->setOpacity(0.3);
  fake->song_plays_through();
  ASSERT_TRUE(music.popup());
  EXPECT_NE(music.popup(), shown.data());
  EXPECT_DOUBLE_EQ(music.popup()->opacity->opacity(), 1.0);
  EXPECT_TRUE(shown.isNull() || shown->isHidden());
  // The skip button plays the next song.
  const size_t before = fake->played.size();
  music.popup()->skip_btn->click();
  EXPECT_EQ(fake->played.size(), before + 1);

  auto* second = new mv::NowPlayingPopup(empty_title, &window, 0);
  EXPECT_EQ(second->title_lbl->text(), QString::fromUtf8("—"));
  EXPECT_EQ(second->cover_lbl->text(), QString::fromUtf8("🎵"));
  // It fades out by itself and is gone.
  QPointer<mv::NowPlayingPopup> watch(second);
  QElapsedTimer clock;
  clock.start();
  while (watch && clock.elapsed() < 3000) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  EXPECT_TRUE(watch.isNull());
  EXPECT_TRUE(first.isNull());
}

// A dialog that holds the window is never covered by the popup of the next song.
TEST_F(MusicTest, PopupStaysHiddenWhileAModalDialogIsOpen) {
  QWidget window;
  window.resize(1024, 600);
  window.show();
  mv::NowPlayingInfo info;
  info.title = "Nachtzug";
  QDialog dialog(&window);
  dialog.setModal(true);
  dialog.show();
  QCoreApplication::processEvents();
  QPointer<mv::NowPlayingPopup> under = new mv::NowPlayingPopup(info, &window, 40);
  EXPECT_FALSE(under->isVisible());
  dialog.hide();
  QCoreApplication::processEvents();
  QPointer<mv::NowPlayingPopup> free = new mv::NowPlayingPopup(info, &window, 40);
  EXPECT_TRUE(free->isVisible());
}

// ---------------------------------------------------------------- the fallback program

// Whether a process still runs (a zombie has ended).
bool process_alive(long long pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text;
  if (!std::getline(stat, text)) return false;
  const size_t paren = text.rfind(')');
  if (paren == std::string::npos || paren + 2 >= text.size()) return false;
  const char state = text[paren + 2];
  return state != 'Z' && state != 'X';
}

bool wait_until(const std::function<bool()>& done, int limit_ms) {
  QElapsedTimer clock;
  clock.start();
  while (!done() && clock.elapsed() < limit_ms) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return done();
}

long long read_pid(const QString& file) {
  QFile f(file);
  if (!f.open(QIODevice::ReadOnly)) return 0;
  return f.readAll().trimmed().toLongLong();
}

// A copy of the fallback program in a folder of its own with one song, and a stand-in
// for the command-line player that notes its process id and waits.
class FallbackTest : public MusicTest {
 protected:
  void SetUp() override {
    MusicTest::SetUp();
    root_ = dir_.filePath("game");
    QDir().mkpath(root_ + "/assets/music");
    QDir().mkpath(root_ + "/bin");
    touch(root_ + "/assets/music/one song.mp3");
    const QString built = QCoreApplication::applicationDirPath() + "/music_player";
    ASSERT_TRUE(QFile::exists(built)) << built.toStdString();
    program_ = root_ + "/music_player";
    ASSERT_TRUE(QFile::copy(built, program_));
    QFile::setPermissions(program_, QFile::permissions(built) | QFile::ExeOwner);
    pid_file_ = root_ + "/player.pid";
    const QString script = root_ + "/bin/mpg123";
    QFile s(script);
    ASSERT_TRUE(s.open(QIODevice::WriteOnly));
    s.write(("#!/bin/sh\necho $$ > '" + pid_file_ + "'\nexec sleep 60\n").toUtf8());
    s.close();
    QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    old_path_ = qgetenv("PATH");
    qputenv("PATH", (root_ + "/bin:").toUtf8() + old_path_);
  }
  void TearDown() override {
    qputenv("PATH", old_path_);
    MusicTest::TearDown();
  }

  QString root_, program_, pid_file_;
  QByteArray old_path_;
};

TEST_F(FallbackTest, StoppingTheMusicEndsTheChildAndItsPlayer) {
  mv::MusicPlayerConfig c;
  c.music_dir = root_ + "/assets/music";
  c.make_backend = [] { return std::unique_ptr<mv::AudioBackend>(); };  // no in-process output
  c.fallback_program = program_;
  c.allow_fallback = true;
  c.show_popup = false;
  mv::MusicPlayer music(nullptr, c);
  music.start();
  EXPECT_FALSE(music.has_output());
  ASSERT_TRUE(music.fallback_running());
  const long long child = music.fallback_pid();
  ASSERT_TRUE(wait_until([&] { return read_pid(pid_file_) > 0; }, 5000)) << "the player never started";
  const long long player_pid = read_pid(pid_file_);
  EXPECT_TRUE(process_alive(player_pid));

  music.stop();
  EXPECT_FALSE(music.fallback_running());
  EXPECT_FALSE(process_alive(child));
  EXPECT_TRUE(wait_until([&] { return !process_alive(player_pid); }, 3000));
  music.stop();  // again: nothing left to do
}

// Without a sound device the command-line player ends every song at once (ffplay:
// "audio open failed"). The program gives up after a few songs instead of starting a
// player every second or so for the whole run, and the game says why, once.
TEST_F(FallbackTest, APlayerThatEndsEverySongAtOnceIsGivenUp) {
  const QString starts = root_ + "/starts";
  QFile s(root_ + "/bin/mpg123");
  ASSERT_TRUE(s.open(QIODevice::WriteOnly | QIODevice::Truncate));
  s.write(("#!/bin/sh\necho started >> '" + starts + "'\nexit 0\n").toUtf8());
  s.close();
  mv::MusicPlayerConfig c;
  c.music_dir = root_ + "/assets/music";
  c.make_backend = [] { return std::unique_ptr<mv::AudioBackend>(); };  // no in-process output
  c.fallback_program = program_;
  c.allow_fallback = true;
  c.show_popup = false;
  mv::MusicPlayer music(nullptr, c);
  testing::internal::CaptureStdout();
  music.start();
  const bool started = music.fallback_running();
  // Three songs and the pauses between them.
  const bool ended = wait_until([&] { return !music.fallback_running(); }, 60000);
  const QString out = QString::fromStdString(testing::internal::GetCapturedStdout());
  ASSERT_TRUE(started);
  EXPECT_TRUE(ended) << "the program went on starting players";
  QFile counted(starts);
  ASSERT_TRUE(counted.open(QIODevice::ReadOnly));
  EXPECT_EQ(counted.readAll().count("started"), mv::music_child::kFailuresToGiveUp);
  EXPECT_EQ(out.count("[Musik] The fallback player gave up"), 1) << out.toStdString();
  music.stop();
}

TEST_F(FallbackTest, ChildEndsWhenItsParentDies) {
  // A stand-in for the game: a shell that starts the program, tells its id and waits.
  QProcess parent;
  parent.start("/bin/sh", {"-c", "\"$0\" >/dev/null 2>&1 & echo $!; exec sleep 60", program_});
  ASSERT_TRUE(parent.waitForStarted(3000));
  ASSERT_TRUE(wait_until([&] { return parent.canReadLine(); }, 3000));
  const long long child = parent.readLine().trimmed().toLongLong();
  ASSERT_GT(child, 0);
  ASSERT_TRUE(wait_until([&] { return read_pid(pid_file_) > 0; }, 5000)) << "the player never started";
  const long long player_pid = read_pid(pid_file_);

  ::kill(static_cast<pid_t>(parent.processId()), SIGKILL);
  parent.waitForFinished(3000);
  // The child looks every 2 s; give it one look and some room.
  EXPECT_TRUE(wait_until([&] { return !process_alive(child); }, 5000));
  EXPECT_TRUE(wait_until([&] { return !process_alive(player_pid); }, 2000));
  if (process_alive(child)) ::kill(static_cast<pid_t>(-child), SIGKILL);
}

// Which back ends count: the plugins Qt would load from its library paths, and
// only the one QT_MEDIA_BACKEND names when it names one ("none" names none).
TEST(MediaBackend, OnlyAnInstalledBackEndCounts) {
  const QStringList installed = QCoreApplication::libraryPaths();
  QTemporaryDir empty;
  EXPECT_FALSE(mv::media_backend_present("", {empty.path()}));
  EXPECT_FALSE(mv::media_backend_present("", {}));
  // Each installed back end counts, by itself and by the name QT_MEDIA_BACKEND gives it.
  for (const QString& root : installed)
    for (const QString& key : {QStringLiteral("ffmpeg"), QStringLiteral("gstreamer")})
      if (QFileInfo::exists(root + "/multimedia/lib" + key + "mediaplugin.so")) {
        SCOPED_TRACE(key.toStdString());
        EXPECT_TRUE(mv::media_backend_present("", installed));
        EXPECT_TRUE(mv::media_backend_present(key, installed));
      }
  EXPECT_FALSE(mv::media_backend_present("none", installed));
  EXPECT_FALSE(mv::media_backend_present("no_such_backend", installed));
  // A plugin of another kind in the folder is no media back end either.
  QDir().mkpath(empty.filePath("multimedia"));
  for (const QString& root : installed)
    for (const QFileInfo& f : QDir(root + "/platforms").entryInfoList({"*.so"}, QDir::Files))
      QFile::copy(f.absoluteFilePath(), empty.filePath("multimedia/" + f.fileName()));
  EXPECT_FALSE(mv::media_backend_present("", {empty.path()}));
}

// The media back end's first start of a run takes seconds on a busy machine: it runs
// in its warm-up process, and what waits for it runs once that has ended, on the
// interface thread, unless its context went meanwhile; once started, waiting runs at
// once.
TEST(MediaBackend, WaitersRunOnceItsStartEndedUnlessTheirContextWent) {
  if (!mv::media_backend_available()) GTEST_SKIP() << "no media back end here";
  mvtest::HeldMediaBackend held;
  auto kept = std::make_unique<QObject>();
  auto gone = std::make_unique<QObject>();
  int kept_runs = 0, gone_runs = 0;
  mv::when_media_backend_ready(kept.get(), [&] { ++kept_runs; });
  mv::when_media_backend_ready(gone.get(), [&] { ++gone_runs; });
  EXPECT_TRUE(mv::media_backend_started());
  EXPECT_FALSE(mv::media_backend_ready());
  gone.reset();
  QCoreApplication::processEvents();  // the interface goes on meanwhile
  EXPECT_EQ(kept_runs, 0);
  held.release();
  QElapsedTimer clock;
  clock.start();
  while (!mv::media_backend_ready() && clock.elapsed() < 60000)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  ASSERT_TRUE(mv::media_backend_ready());
  EXPECT_EQ(kept_runs, 1);
  EXPECT_EQ(gone_runs, 0);
  mv::when_media_backend_ready(kept.get(), [&] { ++kept_runs; });
  EXPECT_EQ(kept_runs, 2);
}

// The warm-up program beside the game does the back end's first start in a process of
// its own: GStreamer writes the plugin registry there that the game's media players
// then only read. A warm-up that cannot start, or that crashes, still lets the game
// go on.
TEST(MediaBackend, TheWarmUpWritesTheRegistryAndAFailedOneLetsTheGameGoOn) {
  if (!mv::media_backend_available()) GTEST_SKIP() << "no media back end here";
  const auto run_until_ready = [] {
    QElapsedTimer clock;
    clock.start();
    while (!mv::media_backend_ready() && clock.elapsed() < 60000)
      QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return mv::media_backend_ready();
  };
  QTemporaryDir dir;
  const QString registry = dir.filePath("registry.bin");
  const QByteArray kept = qgetenv("GST_REGISTRY");
  qputenv("GST_REGISTRY", registry.toUtf8());
  mv::restart_media_backend_for_tests(QString::fromStdString(mv::program_dir()) + "/media_warmup", {});
  mv::start_media_backend();
  EXPECT_FALSE(mv::media_backend_ready());
  EXPECT_TRUE(run_until_ready());
  if (kept.isNull())
    qunsetenv("GST_REGISTRY");
  else
    qputenv("GST_REGISTRY", kept);
  EXPECT_TRUE(QFileInfo(registry).size() > 0);
  const struct {
    const char* name;
    QString program;
    QStringList arguments;
  } failing[] = {
      {"missing", dir.filePath("no_such_program"), {}},
      {"not executable", registry, {}},
      {"crashes", "/bin/sh", {"-c", "kill -SEGV $$"}},
      {"fails", "/bin/sh", {"-c", "exit 3"}},
  };
  for (const auto& c : failing) {
    SCOPED_TRACE(c.name);
    mv::restart_media_backend_for_tests(c.program, c.arguments);
    int runs = 0;
    QObject context;
    mv::when_media_backend_ready(&context, [&] { ++runs; });
    EXPECT_TRUE(run_until_ready());
    EXPECT_EQ(runs, 1);
  }
}

// The game's music waits for the media back end's start rather than making its
// output on the interface thread while the start runs, and plays once it has ended.
TEST_F(MusicTest, TheMusicStartsOnceTheMediaBackEndHasStarted) {
  if (!mv::media_backend_available()) GTEST_SKIP() << "no media back end here";
  auto held = std::make_unique<mvtest::HeldMediaBackend>();
  QWidget window;
  QPointer<mv::MusicPlayer> music = mv::start_background_music(&window);
  const auto run_until = [](const std::function<bool()>& done, int limit_ms) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < limit_ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return done();
  };
  // The start's delay ran out: the music asked for the back end, which is held.
  ASSERT_TRUE(run_until([] { return mv::media_backend_started(); }, 5000));
  EXPECT_FALSE(music->has_output());
  EXPECT_FALSE(music->fallback_running());
  held.reset();
  EXPECT_TRUE(run_until([&] { return music->has_output() || music->fallback_running(); }, 60000));
  music->stop();
}

// The child side of the next test: run only in a child process started by it.
TEST_F(FallbackTest, ChildSideWithoutABackEnd) {
  if (qgetenv("MORVANE_NO_BACKEND_CHILD").isEmpty()) GTEST_SKIP() << "runs only as a child of the next test";
  mv::MusicPlayerConfig c;
  c.music_dir = root_ + "/assets/music";
  c.make_backend = [] { return mv::make_qt_audio_backend(); };  // Qt's output, as in the game
  c.fallback_program = program_;
  c.allow_fallback = true;
  c.show_popup = false;
  mv::MusicPlayer music(nullptr, c);
  music.start();
  EXPECT_FALSE(music.has_output());
  EXPECT_TRUE(music.fallback_running());
  music.stop();
}

// Where Qt Multimedia has no back end, the music starts the fallback program instead
// of making an audio output (which would abort the whole program).
TEST_F(FallbackTest, WithoutAMediaBackEndTheFallbackPlays) {
  mvtest::expect_child_passes_without_media_backend("FallbackTest.ChildSideWithoutABackEnd");
}

}  // namespace
