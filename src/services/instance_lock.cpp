#include "services/instance_lock.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>

namespace mv {

QString instance_lock_path(const QString& dir) { return QDir(dir).filePath("morvane.lock"); }

std::unique_ptr<QLockFile> take_instance_lock(const QString& dir) {
  QDir().mkpath(dir);
  auto lock = std::make_unique<QLockFile>(instance_lock_path(dir));
  // Held for the whole session, however long: never counted as stale by its age.
  lock->setStaleLockTime(0);
  if (lock->tryLock(0)) return lock;
  // A lock file that names no owner (empty, or cut short by a power loss between its
  // creation and its writing) was left by no running copy: a live copy writes its
  // process number at once. It is taken over like a stale lock; the removal itself
  // only goes through while no process holds the file's own lock, so a live copy is
  // never joined.
  qint64 pid = 0;
  QString host, app;
  if (lock->error() != QLockFile::LockFailedError || lock->getLockInfo(&pid, &host, &app)) return nullptr;
  if (!lock->removeStaleLockFile() || !lock->tryLock(0)) return nullptr;
  return lock;
}

InstanceLocks take_instance_locks(const QStringList& dirs) {
  InstanceLocks locks;
  QStringList taken;  // by their real paths: a link to a locked folder is that folder
  for (const QString& dir : dirs) {
    QDir().mkpath(dir);
    const QString real = QFileInfo(dir).canonicalFilePath();
    const QString key = real.isEmpty() ? QDir::cleanPath(QDir(dir).absolutePath()) : real;
    if (taken.contains(key)) continue;
    std::unique_ptr<QLockFile> lock = take_instance_lock(dir);
    if (!lock) {
      locks.held.clear();
      locks.refused = dir;
      return locks;
    }
    taken.push_back(key);
    locks.held.push_back(std::move(lock));
  }
  return locks;
}

}  // namespace mv
