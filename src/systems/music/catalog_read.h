#pragma once
// Reading the music catalog file fast. A catalog of ten thousand entries with their
// covers weighs about 110 MB, nearly all of it Base64 cover text; building JSON
// strings of those covers character by character took seconds. Here one pass over
// the bytes, read in pieces and never held whole, checks the file's bounds and finds
// the string ends; long covers that need no unescaping are cut out of the text and
// handed back as they stand, and the small rest is parsed as JSON.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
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
// The most bytes a catalog file holds in all. Ten thousand scanned entries weigh about
// 10 MB without covers and about 110 MB with them; the bound on each text alone let
// a file of five hundred texts of a megabyte each through, which held over a gigabyte
// at every start. A file past this is refused by its size before it is read, at start,
// on import and before a scan's result is written.
inline constexpr int64_t kCatalogMaxBytes = int64_t{256} << 20;
// The most bytes of a catalog besides the covers cut out of it: what is parsed into
// values and held twice over (the values and the lowered search texts). Ten thousand
// entries hold about 10 MB; a save, the other large document the game parses, is
// bounded alike (SAVE_FILE_MAX_BYTES). A document the quick pass parses whole counts
// whole.
inline constexpr int64_t kCatalogMaxValueBytes = int64_t{64} << 20;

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
  // A bound of the whole the file passed, for the player's message: its size
  // (`limits.max_bytes`) or its bytes besides the covers (kCatalogMaxValueBytes).
  enum class Oversize { none, file, besides_covers };
  Oversize oversize = Oversize::none;
  int64_t file_bytes = 0;  // the file's size as it was looked at
};

// Reads the catalog file at `path` within `limits`, kCatalogMaxValues,
// kCatalogMaxTextBytes and kCatalogMaxValueBytes (the same states and console line as
// read_json_file_checked); a file beyond them is refused as it is read, before it is held. A document whose shape the
// quick pass cannot vouch for (two "entries" lists, two covers in one entry) is parsed whole, with nothing cut out.
CatalogFileRead read_catalog_file(const std::string& path, const JsonLimits& limits);

namespace catalog_detail {
class Scanner;
}

// The bounds read_catalog_file holds a catalog to, checked on a text that arrives in
// pieces (an archive entry being inflated) without building a value.
class CatalogBoundsCheck {
 public:
  explicit CatalogBoundsCheck(const JsonLimits& limits);
  ~CatalogBoundsCheck();
  CatalogBoundsCheck(const CatalogBoundsCheck&) = delete;
  CatalogBoundsCheck& operator=(const CatalogBoundsCheck&) = delete;
  // Takes the next piece; false once the text is beyond a bound.
  bool feed(std::string_view piece);
  // Once the whole text was fed: whether it is within the bounds (an unterminated or
  // broken text is left to the parser), else the bound passed in `why`.
  bool within(std::string* why = nullptr);
  // The bound passed was the length of one text.
  bool text_too_long() const;
  // The bound passed was the bytes besides the covers (kCatalogMaxValueBytes).
  bool too_much_besides_covers() const;

 private:
  std::string reduced_;
  std::vector<CatalogFileRead::Cover> covers_;
  std::unique_ptr<catalog_detail::Scanner> scanner_;
};

}  // namespace mv
