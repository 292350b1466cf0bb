#pragma once
// The highscore uploads the player started. Each runs on a background job owned here
// and not by the dialog that started it: closing the dialog never cancels an upload
// the player agreed to, and its result still reaches the footer. One object lives as
// long as the main window (a child of it); when it goes, the uploads still running are
// cancelled and call nobody back.
#include <QObject>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include "base/background_job.h"
#include "services/highscore_client.h"

namespace mv {

class HighscoreUploads : public QObject {
  Q_OBJECT
 public:
  explicit HighscoreUploads(QObject* parent = nullptr);
  ~HighscoreUploads() override;

  // The request, run on the job's thread with copies only; it ends early once `cancel`
  // is set.
  using Submit = std::function<SubmitResult(const std::atomic<bool>& cancel)>;
  using Done = std::function<void(const SubmitResult&)>;
  // Starts one upload; `done` gets its result on the interface thread (an exception
  // of `submit` becomes a failed result with its text).
  void start(Submit submit, Done done);

  // Uploads whose result has not been handled yet.
  size_t pending() const { return jobs_.size(); }

  // The uploads of `window`, made as its child on first use; without a window those
  // of the application.
  static HighscoreUploads* of(QObject* window);

 private:
  void finished(uint64_t id, JobOutcome<SubmitResult> out, const Done& done);

  uint64_t next_id_ = 0;
  std::map<uint64_t, std::unique_ptr<BackgroundJob<SubmitResult>>> jobs_;
};

}  // namespace mv
