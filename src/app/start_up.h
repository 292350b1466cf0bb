#pragma once
// The start-up steps of main() that touch the user's files, in their order, apart from
// main() so that a test can run them.
#include <QString>

#include "services/instance_lock.h"

namespace mv {

// Takes the instance locks of the save folder and the user-data folder and, only when
// both were granted, clears what a killed game left in the folders the game writes
// (the temporary files of interrupted writes) and makes the weekly step's autosave
// write into the rotating save slots. A copy refused a lock touches no file: the
// folders belong to the copy that runs, whose writes may be under way.
InstanceLocks claim_user_folders(const QString& saves_dir, const QString& data_dir);

}  // namespace mv
