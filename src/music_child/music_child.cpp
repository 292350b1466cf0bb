// The fallback background-music program. The game starts it, without arguments, only
// when its own media player cannot be made and it runs unpackaged. It plays the
// shipped songs (assets/music/*.mp3 beside this program) one after another, over and
// over, through a command-line player of the system, and ends when it gets SIGTERM or
// SIGINT or when the game that started it is gone (checked every 2 s). A player that
// ends every song at once (no sound device) makes it give up (play_rule.h).
//
// Players are started with an argument list, never through a shell: a song's path
// reaches the player as one argument whatever characters it holds, and every path is
// absolute, so none can be mistaken for an option.
#include <dirent.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "play_rule.h"

extern char** environ;

namespace {

std::atomic<pid_t> g_player{0};
pid_t g_parent = 0;

void end_player() {
  const pid_t pid = g_player.load();
  if (pid > 0) ::kill(pid, SIGTERM);
}

void on_signal(int) {
  end_player();  // kill is async-signal-safe
  _exit(0);
}

std::string own_folder() {
  char buf[4096];
  const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof(buf) - 1);
  if (n <= 0) return ".";
  std::string path(buf, static_cast<size_t>(n));
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

bool ends_with(const std::string& s, const std::string& suffix) {
  return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

std::vector<std::string> collect_songs(const std::string& dir) {
  std::vector<std::string> songs;
  DIR* d = ::opendir(dir.c_str());
  if (!d) return songs;
  while (dirent* e = ::readdir(d)) {
    const std::string name = e->d_name;
    if (!ends_with(name, ".mp3")) continue;
    const std::string path = dir + "/" + name;
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) songs.push_back(path);
  }
  ::closedir(d);
  std::sort(songs.begin(), songs.end());
  return songs;
}

// The first executable of that name on PATH.
std::string find_program(const std::string& name) {
  const char* path_env = std::getenv("PATH");
  std::string paths = path_env ? path_env : "/usr/local/bin:/usr/bin:/bin";
  size_t start = 0;
  while (start <= paths.size()) {
    size_t end = paths.find(':', start);
    if (end == std::string::npos) end = paths.size();
    std::string dir = paths.substr(start, end - start);
    if (!dir.empty()) {
      const std::string candidate = dir + "/" + name;
      struct stat st {};
      if (::stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(candidate.c_str(), X_OK) == 0)
        return candidate;
    }
    start = end + 1;
  }
  return {};
}

struct PlayerCommand {
  std::string program;
  std::vector<std::string> args;  // before the song
};

bool pick_player(PlayerCommand& out) {
#ifdef __APPLE__
  out = {"/usr/bin/afplay", {"-v", "0.4"}};
  return true;
#else
  const PlayerCommand candidates[] = {
      {"mpg123", {"-q"}},
      {"mpg321", {"-q"}},
      {"vlc", {"--intf", "dummy", "--play-and-exit"}},
      {"ffplay", {"-nodisp", "-autoexit", "-volume", "40"}},
  };
  for (const PlayerCommand& c : candidates) {
    std::string found = find_program(c.program);
    if (!found.empty()) {
      out = {found, c.args};
      return true;
    }
  }
  return false;
#endif
}

bool parent_gone() {
  if (::getppid() != g_parent) return true;  // we were handed to another parent
  if (::kill(g_parent, 0) == 0) return false;
  return errno == ESRCH || errno == EPERM;
}

void watchdog() {
  for (;;) {
    std::this_thread::sleep_for(std::chrono::seconds(2));
    if (parent_gone()) {
      std::printf("[Musik] Elternprozess beendet – stoppe Musik.\n");
      std::fflush(stdout);
      end_player();
      _exit(0);
    }
  }
}

// Plays one song; false when the player could not be started. Returns once it ends.
bool play(const PlayerCommand& cmd, const std::string& song) {
  std::vector<std::string> argv_s;
  argv_s.push_back(cmd.program);
  argv_s.insert(argv_s.end(), cmd.args.begin(), cmd.args.end());
  argv_s.push_back(song);
  std::vector<char*> argv;
  for (std::string& s : argv_s) argv.push_back(s.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (::posix_spawn(&pid, cmd.program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return false;
  g_player = pid;
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  g_player = 0;
  return true;
}

}  // namespace

int main() {
  g_parent = ::getppid();
  ::setsid();  // already the leader when the game made us one: the failure is fine

  struct sigaction sa {};
  sa.sa_handler = on_signal;
  sigemptyset(&sa.sa_mask);
  ::sigaction(SIGTERM, &sa, nullptr);
  ::sigaction(SIGINT, &sa, nullptr);
  std::thread(watchdog).detach();

  std::vector<std::string> songs = collect_songs(own_folder() + "/assets/music");
  if (songs.empty()) {
    std::printf("[Musik] Keine MP3-Dateien in assets/music/ gefunden.\n");
    return 0;
  }
  std::mt19937 gen(std::random_device{}());
  std::shuffle(songs.begin(), songs.end(), gen);
  std::printf("[Musik] Platform: %s  |  %zu Tracks\n",
#ifdef __APPLE__
              "Darwin",
#else
              "Linux",
#endif
              songs.size());
  std::fflush(stdout);

  PlayerCommand cmd;
  if (!pick_player(cmd)) {
    std::printf("[Musik] Kein Linux-Player gefunden (mpg123/vlc/ffplay).\n");
    return 0;
  }
  namespace rule = mv::music_child;
  rule::PlayStreak streak;
  for (;;) {
    for (const std::string& song : songs) {
      const auto t0 = std::chrono::steady_clock::now();
      const bool started = play(cmd, song);
      const auto ran = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t0);
      const rule::NextStep next = rule::next_step(streak, {started, ran});
      if (next.give_up) {
        const size_t slash = cmd.program.rfind('/');
        std::printf("[Musik] %s ended %d songs in a row at once (no sound device?) - no music in this run.\n",
                    cmd.program.c_str() + (slash == std::string::npos ? 0 : slash + 1), rule::kFailuresToGiveUp);
        std::fflush(stdout);
        return rule::kExitNoSound;
      }
      if (next.pause.count() > 0) std::this_thread::sleep_for(next.pause);
    }
  }
}
