#pragma once
// One running game per user-data folder: two copies on one HOME would autosave into
// the same rotating slots and write over each other's catalog and settings.
#include <QString>
#include <memory>

class QLockFile;

namespace mv {

// The lock file in the user-data folder `dir`.
QString instance_lock_path(const QString& dir);

// Takes the user-data folder's lock for this process and holds it while the result
// lives; null when another running copy of the game holds it. A lock left behind by
// a copy that ended without releasing it (a crash, a power cut) is taken over.
std::unique_ptr<QLockFile> take_instance_lock(const QString& dir);

}  // namespace mv
