#include "base/background_job.h"

namespace mv {

void JobControl::report(int64_t done, int64_t total, std::string note) {
  bool post = false;
  {
    std::lock_guard<std::mutex> lock(mu_);
    latest_ = JobProgress{done, total, std::move(note)};
    // One report at a time is on its way; it shows the newest values when it arrives.
    if (!progress_posted_) post = progress_posted_ = true;
  }
  if (post && post_progress_) post_progress_();
}

}  // namespace mv
