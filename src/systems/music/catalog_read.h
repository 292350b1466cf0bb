#pragma once
// Reading the music catalog file fast. A catalog of ten thousand entries with their
// covers weighs about 110 MB, nearly all of it Base64 cover text; building JSON
// strings of those covers character by character took seconds. Here one pass over
// the bytes, read in pieces and never held whole, checks the file's bounds and finds
// the string ends; long covers that need no unescaping are cut out of the text and
// handed back as they stand, and the small rest is parsed as JSON.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "base/json_io.h"

namespace mv {

// The most entries a catalog holds, and the most values (objects, arrays and their
// items, as JsonBoundsScan counts them) in all: about thirty values an entry, forty
// allowed.
inline constexpr int64_t kCatalogMaxEntries = 100000;
inline constexpr int64_t kCatalogMaxValues = kCatalogMaxEntries * 40;
// The longest text a catalog holds, in bytes as written: a cover (Base64 of an 80x80
// PNG) is some 30 KB at most, a title or a folder a few hundred bytes. One text of
// hundreds of megabytes keeps the file's size bound but held the whole file, and its
// copies, in memory at every start.
inline constexpr int64_t kCatalogMaxTextBytes = int64_t{1} << 20;

struct CatalogFileRead {
  // The document with each long cover replaced by an empty text; the state and the
  // error as read_json_file_checked gives them.
  JsonFileRead file;
  // Covers cut out: the place of the entry among the catalog's entries that are
  // objects (the order the catalog keeps them in), and its cover text.
  struct Cover {
    size_t entry = 0;
    std::string text;
  };
  std::vector<Cover> covers;
};

// Reads the catalog file at `path` within `limits`, kCatalogMaxValues and
// kCatalogMaxTextBytes (the same states and console line as read_json_file_checked);
// a file beyond them is refused as it is read, before it is held. A document whose shape the quick pass
// cannot vouch for (two "entries" lists, two covers in one entry) is parsed whole,
// with nothing cut out.
CatalogFileRead read_catalog_file(const std::string& path, const JsonLimits& limits);

}  // namespace mv
