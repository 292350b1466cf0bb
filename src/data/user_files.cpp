/*
 * Reads the user's content files and, while the thread has a scope open, hands every further
 * request for a file the first result.
 */
#include "data/user_files.h"

#include <map>

#include "base/paths.h"

namespace mv {

namespace {

struct Reads {
  int depth = 0;
  std::map<std::string, std::shared_ptr<const JsonFileRead>> files;
};

Reads& reads() {
  thread_local Reads r;
  return r;
}

}  // namespace

UserFilesScope::UserFilesScope() { reads().depth += 1; }

UserFilesScope::~UserFilesScope() {
  Reads& r = reads();
  if (--r.depth == 0) r.files.clear();
}

std::shared_ptr<const JsonFileRead> read_user_file(const std::string& filename) {
  Reads& r = reads();
  if (r.depth > 0)
    if (auto it = r.files.find(filename); it != r.files.end()) return it->second;
  auto read = std::make_shared<const JsonFileRead>(read_json_file_checked(userdata_path(filename)));
  // A failed read is kept like a good one, so a missing file is tried once per outermost scope.
  if (r.depth > 0) r.files.emplace(filename, read);
  return read;
}

}  // namespace mv
