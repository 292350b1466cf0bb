#pragma once
// What an editor remembers of the file it read, so that its save can tell whether
// another program (a second copy of the game, a scan) wrote the file meanwhile and
// would otherwise lose that program's work without a word.
#include <optional>
#include <string>

#include "base/file_cache.h"

namespace mv {

struct ReadMark {
  std::string path;
  std::optional<FileStamp> stamp;  // none: the file was not there
  bool taken = false;
};

// The mark of the file at `path` as it is now; taken before the file is read, so a
// change during the read shows as a change at the save.
ReadMark mark_read(const std::string& path);

// Whether the file is another than the one marked (written, replaced, removed or
// created since) and not the one this program's own last checked save left there (two
// editor pages share a file: the second page's save need not ask about the first's);
// false for a mark never taken.
bool changed_since_read(const ReadMark& mark);

// After a checked save: notes the file at `path` as this program's own write.
void note_own_write(const std::string& path);

}  // namespace mv
