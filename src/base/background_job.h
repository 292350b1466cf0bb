#pragma once
// Long work off the interface thread: one job runs one function on a thread of its
// own, tells the interface how far it got, can be cancelled, and hands its result
// back on the interface thread. The owner (a dialog, a page) keeps the job as a
// member; when the owner goes first, the job's destructor cancels the work, waits for
// it to end and drops every report still on its way, so no callback ever reaches a
// deleted widget.
//
//   job_ = std::make_unique<BackgroundJob<ScanResult>>(
//       this,                                              // the receiver (interface thread)
//       [folder](JobControl& c) { return scan(folder, c); },  // on the job's thread
//       [this](const JobProgress& p) { bar_->setValue(p.done); },
//       [this](JobOutcome<ScanResult> out) { show(out); });
//
// The work function checks `c.cancelled()` often enough (a few times a second) and
// returns early when it is set; what it returns then is delivered as cancelled.
// It touches no widget and no game state: it gets copies of what it needs.
// Only Qt Core is used, so the core may hold jobs too.
#include <QCoreApplication>
#include <QEvent>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>

namespace mv {

// How far a job got: `done` of `total` steps (total 0: not known) and a short note.
struct JobProgress {
  int64_t done = 0;
  int64_t total = 0;
  std::string note;
};

// What a job's work function sees: its cancel flag and the progress report.
class JobControl {
 public:
  bool cancelled() const { return cancel_.load(std::memory_order_relaxed); }
  // Records the progress; the interface sees the newest report, earlier ones that
  // it had no time to show are skipped.
  void report(int64_t done, int64_t total, std::string note = {});

  // The flag as a plain atomic, for functions that take one (the folder scan).
  const std::atomic<bool>& cancel_flag() const { return cancel_; }

 private:
  template <class>
  friend class BackgroundJob;
  std::atomic<bool> cancel_{false};
  std::mutex mu_;
  JobProgress latest_;
  bool progress_posted_ = false;
  std::function<void()> post_progress_;  // set by the job before the work starts
};

// The end of a job: the value returned by the work (none when it threw), whether it
// was cancelled, and the error text of an exception the work let out.
template <class Result>
struct JobOutcome {
  std::optional<Result> value;
  bool cancelled = false;
  std::string error;
  bool ok() const { return value.has_value() && !cancelled && error.empty(); }
};

template <class Result>
class BackgroundJob {
 public:
  using Work = std::function<Result(JobControl&)>;
  using OnProgress = std::function<void(const JobProgress&)>;
  using OnDone = std::function<void(JobOutcome<Result>)>;

  // Starts `work` at once on a thread of its own. `on_progress` and `on_done` run on
  // the thread of `receiver` (the interface thread), and never once the job or the
  // receiver is gone. Either may be empty.
  BackgroundJob(QObject* receiver, Work work, OnProgress on_progress, OnDone on_done)
      : shared_(std::make_shared<Shared>()), relay_(std::make_unique<QObject>()) {
    shared_->receiver = receiver;
    shared_->on_progress = std::move(on_progress);
    shared_->on_done = std::move(on_done);
    // Reports travel as events to the relay, an object of the job that lives on this
    // thread and outlives the work; only there, on this thread, is the receiver
    // looked at. Events still queued when the job ends go with the relay.
    QObject* relay = relay_.get();
    std::weak_ptr<Shared> weak = shared_;
    shared_->control.post_progress_ = [relay, weak] {
      QMetaObject::invokeMethod(
          relay,
          [weak] {
            auto st = weak.lock();
            if (!st || !st->live()) return;
            JobProgress p;
            {
              std::lock_guard<std::mutex> lock(st->control.mu_);
              p = st->control.latest_;
              st->control.progress_posted_ = false;
            }
            if (st->on_progress) st->on_progress(p);
          },
          Qt::QueuedConnection);
    };
    thread_ = std::thread([s = shared_, relay, work = std::move(work)]() mutable {
      JobOutcome<Result> out;
      try {
        out.value = work(s->control);
      } catch (const std::exception& e) {
        out.error = e.what();
      } catch (...) {
        out.error = "unknown error";
      }
      out.cancelled = s->control.cancelled();
      // Marked finished before the result is posted, so that whoever gets the
      // result never sees the job still running.
      s->finished.store(true);
      std::weak_ptr<Shared> weak = s;
      QMetaObject::invokeMethod(
          relay,
          [weak, out = std::move(out)]() mutable {
            auto st = weak.lock();
            if (!st || !st->live() || st->delivered) return;
            st->delivered = true;
            if (st->on_done) st->on_done(std::move(out));
          },
          Qt::QueuedConnection);
    });
  }

  BackgroundJob(const BackgroundJob&) = delete;
  BackgroundJob& operator=(const BackgroundJob&) = delete;

  // Cancels the work, waits for it to end and drops what it has not delivered yet.
  ~BackgroundJob() {
    shared_->closed = true;
    cancel();
    if (thread_.joinable()) thread_.join();
    relay_.reset();
  }

  // Asks the work to stop; its result still arrives, marked cancelled. Work waiting on
  // the flag (`cancel_flag().wait(false)`) wakes up.
  void cancel() {
    shared_->control.cancel_.store(true);
    shared_->control.cancel_.notify_all();
  }
  // For an owner that closes and still wants the result (the scan dialog keeps what was
  // read): asks the work to stop, waits for its end and hands the reports still on
  // their way to the callbacks now, in the order sent. Interface thread only; a
  // callback must not delete the job.
  void finish() {
    cancel();
    if (thread_.joinable()) thread_.join();
    // The work has ended, so its last report is queued for the relay by now.
    QCoreApplication::sendPostedEvents(relay_.get(), QEvent::MetaCall);
  }
  bool cancelled() const { return shared_->control.cancelled(); }
  // True until the work function has returned and its result is on its way.
  bool running() const { return !shared_->finished.load(); }
  // True once `on_done` ran.
  bool delivered() const { return shared_->delivered; }

 private:
  struct Shared {
    JobControl control;
    QPointer<QObject> receiver;  // looked at on the interface thread only
    OnProgress on_progress;
    OnDone on_done;
    std::atomic<bool> finished{false};
    bool closed = false;     // interface thread only
    bool delivered = false;  // interface thread only
    bool live() const { return !closed && !receiver.isNull(); }
  };
  std::shared_ptr<Shared> shared_;
  std::unique_ptr<QObject> relay_;
  std::thread thread_;
};

}  // namespace mv
