#pragma once
// Reads of the user's content files (the editor's tables, styles and clubs). The
// editor may change a file between any two reads, so a read outside a scope always
// goes to the disk. Inside a UserFilesScope nothing can change them (a weekly step,
// a round of gigs and a folder scan run with no editor open), and every read of
// one file shares the first: a step asks for the equipment table for every gig
// and every player, which would otherwise open, check and parse the same file each
// time.
#include <memory>
#include <string>

#include "base/json_io.h"

namespace mv {

// Scopes nest; the reads are shared until the outermost one ends. A scope holds for
// the thread that opened it only: another thread reads for itself.
class UserFilesScope {
 public:
  UserFilesScope();
  ~UserFilesScope();
  UserFilesScope(const UserFilesScope&) = delete;
  UserFilesScope& operator=(const UserFilesScope&) = delete;
};

// The user-data file `filename`, read within the default limits (see
// read_json_file_checked): the shared read inside a scope, a fresh one outside.
std::shared_ptr<const JsonFileRead> read_user_file(const std::string& filename);

}  // namespace mv
