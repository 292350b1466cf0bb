// The background job: progress and the result arrive on the interface thread, a
// cancel reaches the work, an exception becomes an error text, and a dialog deleted
// while its job runs (or a receiver deleted before the job) gets no late callback.
#include <QCoreApplication>
#include <QDialog>
#include <QEventLoop>
#include <QThread>
#include <atomic>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/background_job.h"
#include "ui_support.h"

namespace {

using mv::BackgroundJob;
using mv::JobControl;
using mv::JobOutcome;
using mv::JobProgress;

class BackgroundJobTest : public mvtest::UiTest {};

// Handles events until `done` holds; the job posts an event for each report, so
// waiting for the next event never spins.
template <class Pred>
void pump_until(Pred done) {
  while (!done()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

// Lets the work go on once the test opens it; the work also stops at a cancel.
struct Gate {
  std::atomic<bool> open{false};
  void wait(const JobControl& c) const {
    while (!open.load() && !c.cancelled()) QThread::yieldCurrentThread();
  }
};

TEST_F(BackgroundJobTest, ProgressAndResultArriveOnTheInterfaceThread) {
  QObject receiver;
  Gate gate;
  std::vector<JobProgress> seen;
  std::optional<JobOutcome<int>> outcome;
  bool callbacks_on_main_thread = true;
  const QThread* main_thread = QThread::currentThread();
  BackgroundJob<int> job(
      &receiver,
      [&gate](JobControl& c) {
        c.report(1, 2, "eins");
        gate.wait(c);
        c.report(2, 2, "zwei");
        return 42;
      },
      [&](const JobProgress& p) {
        callbacks_on_main_thread = callbacks_on_main_thread && QThread::currentThread() == main_thread;
        seen.push_back(p);
        gate.open = true;
      },
      [&](JobOutcome<int> out) {
        callbacks_on_main_thread = callbacks_on_main_thread && QThread::currentThread() == main_thread;
        outcome = std::move(out);
      });
  pump_until([&] { return outcome.has_value(); });
  EXPECT_TRUE(callbacks_on_main_thread);
  EXPECT_TRUE(outcome->ok());
  EXPECT_EQ(outcome->value, 42);
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.front().note, "eins");
  // The last report before the result is never lost, only superseded ones are.
  pump_until([&] { return seen.back().done == 2; });
  EXPECT_EQ(seen.back().note, "zwei");
  EXPECT_FALSE(job.running());
  EXPECT_TRUE(job.delivered());
}

TEST_F(BackgroundJobTest, ACancelReachesTheWorkAndAnErrorIsReported) {
  QObject receiver;
  Gate never;
  std::optional<JobOutcome<int>> cancelled, failed;
  BackgroundJob<int> stopped(
      &receiver,
      [&never](JobControl& c) {
        never.wait(c);  // returns only because of the cancel
        return 7;
      },
      {}, [&](JobOutcome<int> out) { cancelled = std::move(out); });
  BackgroundJob<int> throwing(
      &receiver, [](JobControl&) -> int { throw std::runtime_error("Datei unlesbar"); }, {},
      [&](JobOutcome<int> out) { failed = std::move(out); });
  stopped.cancel();
  pump_until([&] { return cancelled.has_value() && failed.has_value(); });
  EXPECT_TRUE(cancelled->cancelled);
  EXPECT_FALSE(cancelled->ok());
  EXPECT_FALSE(failed->value.has_value());
  EXPECT_EQ(failed->error, "Datei unlesbar");
}

TEST_F(BackgroundJobTest, FinishStopsTheWorkAndDeliversItsReportsAtOnceInOrder) {
  QObject receiver;
  Gate never;
  std::vector<std::string> seen;
  BackgroundJob<int> job(
      &receiver,
      [&never](JobControl& c) {
        c.report(1, 0, "eins");
        never.wait(c);  // returns only because of the cancel
        return 7;
      },
      [&](const JobProgress& p) { seen.push_back(p.note); },
      [&](JobOutcome<int> out) { seen.push_back(out.cancelled ? "cancelled" : "done"); });
  job.finish();  // no event loop runs: the reports arrive within the call
  EXPECT_EQ(seen, (std::vector<std::string>{"eins", "cancelled"}));
  EXPECT_TRUE(job.delivered());
  QCoreApplication::processEvents();
  EXPECT_EQ(seen.size(), 2u);
}

// A dialog that owns its job, as the scan dialog and the highscore window do.
class JobDialog : public QDialog {
 public:
  JobDialog(Gate& gate, std::atomic<bool>& work_ended, int& callbacks) : callbacks_(callbacks) {
    job_ = std::make_unique<BackgroundJob<int>>(
        this,
        [&gate, &work_ended](JobControl& c) {
          c.report(1, 0);
          gate.wait(c);
          work_ended = true;
          return 1;
        },
        [this](const JobProgress&) { ++callbacks_; }, [this](JobOutcome<int>) { ++callbacks_; });
  }

 private:
  int& callbacks_;
  std::unique_ptr<BackgroundJob<int>> job_;
};

TEST_F(BackgroundJobTest, ADialogDeletedWhileItsJobRunsGetsNoLateCallback) {
  Gate gate;
  std::atomic<bool> work_ended{false};
  int callbacks = 0;
  auto* dialog = new JobDialog(gate, work_ended, callbacks);
  delete dialog;                   // the work is still waiting at the gate
  EXPECT_TRUE(work_ended.load());  // the deletion cancelled it and waited for its end
  gate.open = true;
  QCoreApplication::processEvents();
  QCoreApplication::sendPostedEvents();
  EXPECT_EQ(callbacks, 0);
}

TEST_F(BackgroundJobTest, AReceiverDeletedBeforeTheJobEndsGetsNoCallback) {
  auto receiver = std::make_unique<QObject>();
  Gate gate;
  int callbacks = 0;
  BackgroundJob<int> job(
      receiver.get(),
      [&gate](JobControl& c) {
        gate.wait(c);
        c.report(1, 1);
        return 1;
      },
      [&](const JobProgress&) { ++callbacks; }, [&](JobOutcome<int>) { ++callbacks; });
  receiver.reset();
  gate.open = true;
  // The result is posted before the job counts as ended, so it is queued by now.
  while (job.running()) QThread::yieldCurrentThread();
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents();
  EXPECT_EQ(callbacks, 0);
  EXPECT_FALSE(job.delivered());
}

}  // namespace
