/*
 * Keeps each upload's background job in a map under its own id until the job reports. The report
 * takes the job out of the map, then passes a result to the caller's callback, and destruction
 * cancels whatever is left.
 */
#include "dialogs/highscore_uploads.h"

#include <QCoreApplication>
#include <QTimer>
#include <exception>
#include <utility>

namespace mv {

HighscoreUploads::HighscoreUploads(QObject* parent) : QObject(parent) {}

HighscoreUploads::~HighscoreUploads() {
  // Cancel them all first, so they stop side by side rather than one after another.
  for (auto& [id, job] : jobs_) job->cancel();
  jobs_.clear();
}

void HighscoreUploads::start(Submit submit, Done done) {
  const uint64_t id = next_id_++;
  jobs_[id] = std::make_unique<BackgroundJob<SubmitResult>>(
      this,
      [submit = std::move(submit)](JobControl& c) {
        try {
          return submit(c.cancel_flag());
        } catch (const std::exception& e) {
          SubmitResult r;
          r.message = e.what();
          return r;
        }
      },
      nullptr,
      [this, id, done = std::move(done)](JobOutcome<SubmitResult> out) { finished(id, std::move(out), done); });
}

void HighscoreUploads::finished(uint64_t id, JobOutcome<SubmitResult> out, const Done& done) {
  // The job reports from within itself: it is let go after the report returned.
  if (auto it = jobs_.find(id); it != jobs_.end()) {
    // Erasing the job here would destroy it while its own report is still running. The timer's
    // lambda holds it until a later event loop pass, and pending() already excludes it when done
    // runs.
    std::shared_ptr<BackgroundJob<SubmitResult>> done_job(std::move(it->second));
    jobs_.erase(it);
    QTimer::singleShot(0, this, [done_job] {});
  }
  SubmitResult r;
  if (out.value) r = std::move(*out.value);
  // An error text replaces the message even if a value came too; with neither, done gets a default
  // SubmitResult.
  if (!out.error.empty()) r.message = out.error;
  if (done) done(r);
}

HighscoreUploads* HighscoreUploads::of(QObject* window) {
  QObject* owner = window ? window : static_cast<QObject*>(QCoreApplication::instance());
  if (!owner) return nullptr;
  if (auto* found = owner->findChild<HighscoreUploads*>(QString(), Qt::FindDirectChildrenOnly)) return found;
  return new HighscoreUploads(owner);
}

}  // namespace mv
