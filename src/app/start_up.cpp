#include "app/start_up.h"

#include "systems/save/interrupted_writes.h"
#include "systems/save/save_files.h"

namespace mv {

InstanceLocks claim_user_folders(const QString& saves_dir, const QString& data_dir) {
  InstanceLocks locks = take_instance_locks({saves_dir, data_dir});
  if (!locks) return locks;
  remove_interrupted_writes();  // what a killed game left in the folders it writes
  install_autosave();           // the weekly step's autosave goes into the rotating save slots
  return locks;
}

}  // namespace mv
