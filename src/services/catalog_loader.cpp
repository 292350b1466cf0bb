#include "services/catalog_loader.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include "base/background_job.h"
#include "systems/music/catalog.h"

namespace mv {

CatalogLoader& CatalogLoader::instance() {
  static QPointer<CatalogLoader> loader;
  if (!loader) loader = new CatalogLoader(QCoreApplication::instance());
  return *loader;
}

CatalogLoader::~CatalogLoader() = default;

void CatalogLoader::start() {
  if (job_ || catalog_ready()) return;
  job_ = std::make_unique<BackgroundJob<bool>>(
      this, [](JobControl&) { return load_catalog() != nullptr; }, nullptr, [this](JobOutcome<bool>) { read_done(); });
}

void CatalogLoader::read_done() {
  // The job is let go once this report of its own has returned.
  std::shared_ptr<BackgroundJob<bool>> finished(std::move(job_));
  QTimer::singleShot(0, this, [finished] {});
  // The file changed while it was read: the readers wait for the file as it is now.
  if (!catalog_ready()) {
    start();
    return;
  }
  auto waiting = std::move(waiting_);
  waiting_.clear();
  for (auto& [receiver, callback] : waiting)
    if (receiver) callback();
}

void CatalogLoader::request(QObject* receiver, std::function<void()> done) {
  if (!job_ && catalog_ready()) {
    QTimer::singleShot(0, receiver, std::move(done));
    return;
  }
  waiting_.emplace_back(QPointer<QObject>(receiver), std::move(done));
  start();
}

void CatalogLoader::wait_until_ready(const std::function<void()>& waiting) {
  if (!job_ && catalog_ready()) return;
  if (waiting) waiting();
  QEventLoop loop;
  bool ready = false;
  request(&loop, [&loop, &ready] {
    ready = true;
    loop.quit();
  });
  if (!ready) loop.exec(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace mv
