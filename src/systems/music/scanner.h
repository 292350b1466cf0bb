#pragma once
// The music-folder scan: walks a folder tree, reads each audio file's tags and
// turns it into a catalog entry with a style, tempo, energy, price, hype, id and a
// small cover. The scan runs on a worker thread; it only reads the style tables and
// the custom-style file and returns its result, which the caller then writes with
// save_catalog (the scan dialog does so on the same background job).
#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "data/library_entry.h"
#include "systems/music/catalog.h"

namespace mv {

// Audio file extensions the scan keeps (compared with the lower-cased extension).
inline constexpr std::array<std::string_view, 11> AUDIO_EXTENSIONS = {".aac", ".aif", ".m4a",  ".mp3",  ".mp4", ".ogg",
                                                                      ".wav", ".wma", ".aiff", ".flac", ".opus"};

// Whether a file name has one of AUDIO_EXTENSIONS (in any letter case).
bool is_audio_file_name(std::string_view file_name);

// One file's entry and whether its tempo was estimated (no usable tempo tag).
struct ScannedFile {
  LibraryEntry entry;  // carries _file_path
  bool bpm_estimated = true;
};

// Reads one audio file (opened once). Nothing when the file cannot be opened as
// audio (missing, empty, corrupt, unknown format). Thread-safe; its random draws
// (hype, price, estimates) come from a generator of the calling thread.
std::optional<ScannedFile> read_file_tags(const std::string& path);
// The same within a scan: the covers already made in it (ScanCovers, scanner.cpp)
// serve a file whose picture is one of theirs.
class ScanCovers;
std::optional<ScannedFile> read_file_tags(const std::string& path, ScanCovers* covers);

// The embedded cover (front cover first, else any picture) as PNG bytes of a 50x50
// picture; nothing without a usable picture. Pictures too large in bytes or pixels
// and broken pictures give nothing; none is decoded at full size.
std::optional<std::string> extract_cover_thumb(const std::string& path);

// The tempo written in a tempo tag: "128", "128,5", "126-130" (the mean of both ends).
// Only whole texts that are numbers count; the result (one decimal) must lie in 50-250.
std::optional<double> parse_tempo_tag(const std::string& text);

// Progress before each file: the 1-based number of the file, the number of audio files
// found, and the file's name without folders, cut to 60 characters.
using ScanProgress = std::function<void(int current, int total, const std::string& name)>;

// Called for every directory entry the walk looks at, with the number looked at so far
// and the number of audio files found so far.
using WalkProgress = std::function<void(int64_t entries, int64_t found)>;

// The audio files under `root_dir` in scan order: from the top down, the files of a
// folder before its sub-folders, each sorted by name. Folders that cannot be read are
// passed over; links are not followed into folders, and linked files count only when
// they lie inside `root_dir`. `cancel` is checked before every directory entry: a
// cancelled walk stops at once and gives what it found in the folders it finished.
std::vector<std::string> collect_audio_files(const std::string& root_dir, const std::atomic<bool>* cancel = nullptr,
                                             const WalkProgress& on_entry = {});

// The most threads a scan reads files on.
inline constexpr size_t kMaxScanWorkers = 8;
// How many threads read the files of a scan of `files` files: one per core, at most
// kMaxScanWorkers and at most one per file; 0 (the calling thread reads) for a single
// file or a single core.
unsigned scan_worker_count(size_t files);

// Walks `root_dir` (collect_audio_files) and reads every audio file on a small pool of
// threads (scan_worker_count); the result is in scan order whatever the threads did. Files that
// cannot be read are passed over. `cancel` is checked at every entry of the walk and
// before each file is reported: a cancelled scan returns every file reported so far
// (the few being read when the cancel came are finished first), and `total_files`
// counts the audio files the walk found until then. `on_entry` follows the walk,
// before any file is read. The result has no `scanned_at`; its entries still carry
// `_file_path`.
MusicCatalog scan_directory(const std::string& root_dir, const ScanProgress& progress = {},
                            const std::atomic<bool>* cancel = nullptr, const WalkProgress& on_entry = {});

// How many tracks the catalog on disk holds that writing `scanned` would drop because
// the scan found none; 0 when the scan found tracks or there is no catalog with tracks.
// The scan dialog asks before such a scan replaces the catalog.
int64_t tracks_an_empty_scan_would_drop(const MusicCatalog& scanned);

}  // namespace mv
