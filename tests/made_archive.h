// Archives of large, highly compressible entries for the backup tests and benchmarks,
// made as they are deflated (an entry is never held whole), and the peak memory a
// process held, to show that reading them holds little.
#pragma once

#include <zip.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace mvtest {

// An entry: `head`, `size` times `fill`, then `tail`.
struct MadeEntry {
  zip_uint64_t size = 0, at = 0;
  char fill = ' ';
  std::string head, tail;
  zip_uint64_t whole() const { return head.size() + size + tail.size(); }
};

// A libzip source that makes `entry` as it is read; libzip frees it.
zip_source_t* made_entry_source(zip_t* za, const MadeEntry& entry);

// Writes the archive at the fastest deflate level; false when libzip refused.
bool make_made_zip(const std::string& path, const std::vector<std::pair<std::string, MadeEntry>>& entries);

// The highest memory this process held since the last reset, in MB; a reset first
// when asked.
double peak_memory_mb(bool reset);

}  // namespace mvtest
