#include "app/instance_lock.h"

#include <QDir>
#include <QLockFile>

namespace mv {

QString instance_lock_path(const QString& dir) { return QDir(dir).filePath("morvane.lock"); }

std::unique_ptr<QLockFile> take_instance_lock(const QString& dir) {
  QDir().mkpath(dir);
  auto lock = std::make_unique<QLockFile>(instance_lock_path(dir));
  // Held for the whole session, however long: never counted as stale by its age.
  lock->setStaleLockTime(0);
  if (!lock->tryLock(0)) return nullptr;
  return lock;
}

}  // namespace mv
