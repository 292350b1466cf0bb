/*
 * Hands file writes to a single thread, which the first post starts and which works through a
 * queue one job at a time. While the switch is off, write_file_behind writes on the caller's
 * thread instead. The queue, the path being written and the stop flag share one mutex. One
 * condition variable wakes the writer, the other wakes threads waiting for the queue or one path
 * to clear.
 */
#include "base/background_writes.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "base/console.h"
#include "base/json_io.h"

namespace mv {

// The writer thread's own atomic write (json_io.cpp): unlike write_file_atomic it does
// not wait for the background writes of its file, being one of them.
bool write_file_atomic_now(const std::string& path, const std::string& bytes, std::string* error);

namespace {

std::atomic<bool> g_on{false};
// A depth, not a flag: the end of an inner WritesBehind leaves the outer one in force.
thread_local int g_behind_depth = 0;

struct Job {
  std::string path;
  std::function<std::string()> make;  // the bytes, made on the writer thread
  std::vector<WriteDone> done;
};

class Writer {
 public:
  // Drains before it ends: run() returns only once the queue is empty, so the join waits until the
  // jobs still queued are written.
  ~Writer() {
    {
      std::unique_lock lock(m_);
      stopping_ = true;
    }
    work_.notify_all();
    if (thread_.joinable()) thread_.join();
  }

  void post(const std::string& path, std::function<std::string()> make, WriteDone done) {
    {
      std::lock_guard lock(m_);
      // Only waiting jobs are matched. A job already being written has left the queue, so a new
      // write of its path queues up behind it.
      for (Job& waiting : queue_)
        if (waiting.path == path) {
          // The job keeps its place in the queue, and callbacks of the replaced write stay: they
          // are told the result of the newer one.
          waiting.make = std::move(make);
          if (done) waiting.done.push_back(std::move(done));
          return;
        }
      Job job{path, std::move(make), {}};
      if (done) job.done.push_back(std::move(done));
      queue_.push_back(std::move(job));
      // Started under the lock, so two first posts cannot both start a thread; the new one waits
      // for m_ until this block ends.
      if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
    }
    work_.notify_one();
  }

  void finish() {
    std::unique_lock lock(m_);
    // An empty queue is not enough: a job leaves it before its bytes are on disk.
    idle_.wait(lock, [&] { return queue_.empty() && current_.empty(); });
  }

  void finish(const std::string& path) {
    std::unique_lock lock(m_);
    idle_.wait(lock, [&] { return current_ != path && !queued(path); });
  }

 private:
  // The caller holds m_.
  bool queued(const std::string& path) const {
    for (const Job& j : queue_)
      if (j.path == path) return true;
    return false;
  }

  void run() {
    for (;;) {
      Job job;
      {
        std::unique_lock lock(m_);
        work_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
        if (queue_.empty()) return;  // stopping, and nothing is left
        job = std::move(queue_.front());
        queue_.pop_front();
        // Set under the same lock as the pop, so no waiter finds the path neither queued nor
        // current.
        current_ = job.path;
      }
      std::string error;
      const bool ok = write_file_atomic_now(job.path, job.make(), &error);
      if (!ok && job.done.empty()) {
        console_line(log_files(), "[Json] " + job.path + ": " + error);
      }
      // Run before current_ is cleared, so finish() returns after the callbacks too. A callback
      // must not call finish() itself: it would wait for its own job.
      for (const WriteDone& d : job.done) d(ok, error);
      {
        std::lock_guard lock(m_);
        current_.clear();
      }
      idle_.notify_all();
    }
  }

  std::mutex m_;
  std::condition_variable work_, idle_;
  std::deque<Job> queue_;
  std::string current_;  // the file being written now, "" when none
  bool stopping_ = false;
  std::thread thread_;
};

Writer& writer() {
  static Writer w;
  return w;
}

}  // namespace

void set_background_writes(bool on) {
  // Drained while the switch is still on, since write_file_atomic stops waiting for queued writes
  // once it is off.
  if (!on && g_on.load()) finish_background_writes();
  g_on.store(on);
}

bool background_writes_on() { return g_on.load(); }

void write_file_behind(const std::string& path, std::string bytes, WriteDone done) {
  // std::function needs a copyable callable; the shared pointer lets it be copied without copying
  // the bytes. They are moved out, so it yields them once.
  auto shared = std::make_shared<std::string>(std::move(bytes));
  write_file_behind(
      path, [shared] { return std::move(*shared); }, std::move(done));
}

void write_file_behind(const std::string& path, std::function<std::string()> make, WriteDone done) {
  if (!g_on.load()) {
    std::string error;
    const bool ok = write_file_atomic(path, make(), &error);
    if (done)
      done(ok, error);
    else if (!ok) {
      console_line(log_files(), "[Json] " + path + ": " + error);
    }
    return;
  }
  writer().post(path, std::move(make), std::move(done));
}

void finish_background_writes() { writer().finish(); }

void finish_background_writes(const std::string& path) { writer().finish(path); }

WritesBehind::WritesBehind() { ++g_behind_depth; }
WritesBehind::~WritesBehind() { --g_behind_depth; }
bool WritesBehind::active() { return g_behind_depth > 0; }

}  // namespace mv
