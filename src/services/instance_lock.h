#pragma once
// One running game per user: two copies would autosave into the same rotating slots
// and write over each other's saves, catalog, highscores, settings and content. The
// saves, the catalog and the highscores live in the home folder, the settings and
// content in the user-data folder, which for a game run from its build folder lies
// beside the program: a game holds the lock of both.
#include <QLockFile>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace mv {

// The lock file in the folder `dir`.
QString instance_lock_path(const QString& dir);

// Takes the lock of the folder `dir` for this process and holds it while the result
// lives; null when another running copy of the game holds it. A lock left behind by
// a copy that ended without releasing it (a crash, a power cut) is taken over.
std::unique_ptr<QLockFile> take_instance_lock(const QString& dir);

// The locks of the folders a running game writes into.
struct InstanceLocks {
  std::vector<std::unique_ptr<QLockFile>> held;
  QString refused;  // the folder another running copy holds; empty when all are held
  explicit operator bool() const { return refused.isEmpty(); }
};
// Takes the lock of every folder of `dirs` (a folder named twice, by whatever path,
// once), all or none: when another copy holds one of them, the ones taken are let go
// again and `refused` names that folder.
InstanceLocks take_instance_locks(const QStringList& dirs);

}  // namespace mv
