#pragma once
// The dashboard's five studio pictures and five venue videos as slots the player can
// fill with files of their own. A player's file lives in the user's own assets folder
// (user_assets_dir) under the slot's name and takes the place of the shipped file of
// that name; removing it brings the shipped one back. The program's own assets are
// never written.
#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace mv {

enum class AssetKind { Picture, Video };

struct AssetSlot {
  std::string file;  // "studio_2.png", "venue_3.mp4"
  AssetKind kind = AssetKind::Picture;
  int index = 0;  // studio level or career stage, 0..4
  std::string title_key;
  std::string desc_key;  // lines separated by line breaks
};

// The ten slots in page order: the studio pictures 0..4, then the venue videos 0..4.
const std::vector<AssetSlot>& asset_slots();
const AssetSlot* find_asset_slot(const std::string& file);

// The player's file for a slot name (whether or not it exists).
std::string user_asset_path(const std::string& file, const std::string& user_dir);
// The file the game shows for a slot name: the player's file when it is a regular
// file, else the shipped one when that is; empty when neither.
std::string shown_asset_path(const std::string& file, const std::string& user_dir, const std::string& assets_dir);

// Sizes in MB (bytes / 1048576), shown with one decimal.
double size_mb(int64_t bytes);
std::string size_mb_text(int64_t bytes);
// A file's size with its unit: whole KB below one MB (at least 1 KB for a file that is
// not empty), else MB with one decimal; a small shipped video reads "48 KB", not "0.0 MB".
std::string size_text(int64_t bytes);
// A video's size verdict as a translation key: above 50 MB too big, above 15 MB a
// conversion advised, else fine.
inline constexpr int64_t VIDEO_ADVISE_BYTES = 15LL * 1048576;
inline constexpr int64_t VIDEO_TOO_BIG_BYTES = 50LL * 1048576;
std::string video_size_verdict_key(int64_t bytes);
// Whether importing a video of this size asks to convert it first (only with a
// converter, only above 15 MB).
bool asks_to_convert(int64_t bytes, bool has_converter);

// ---- the converter (ffmpeg)

struct Converter {
  std::string path;       // the program, run with an argument list, never through a shell
  std::string label_key;  // where it was found: the search path or the program folder
};
// ffmpeg on the search path first, then "ffmpeg" in the program folder (an installed
// game may ship one there); none without either.
std::optional<Converter> find_converter();
// Test hook: a converter path to use instead of looking ("" = no converter); reset()
// goes back to looking.
void set_converter_override(std::optional<std::string> path);

// The conversion's output before it takes the target's place is a fresh temporary file
// beside the target under the writers' own temporary name (create_temp_beside), so that
// the start-up cleanup removes what a killed game left and no backup carries it.
// ffmpeg never gets that name: it writes into the open file, passed to it by number.
// The name an earlier version used instead, "<target>.converting.mp4".
std::string old_converting_path(const std::string& target);
// The name under which a child process opens the file it inherited as `fd`.
std::string inherited_file_path(int fd);
// ffmpeg's arguments (the output written as MP4 whatever its name; every message line
// tagged with its level): H.264 1280x720
// filled and cropped, constant quality 26 at most 4 Mbit/s, no sound, no metadata, the
// index at the front of the file.
std::vector<std::string> convert_args(const std::string& source, const std::string& temp_out);
// ffmpeg's arguments for a 120x68 thumbnail from the frame at two seconds, written as
// one JPEG whatever the output's name.
std::vector<std::string> thumbnail_args(const std::string& video, const std::string& temp_jpg);
// The last `n` characters of a UTF-8 text, bytes that are no UTF-8 dropped.
std::string last_chars(const std::string& bytes, size_t n);
// Why a converter failed, from its error output: the last line at an error level
// (without its tags), else the last warning, else the last line that is not one of
// ffmpeg's running or closing statistics; "ffmpeg exit N" when there is none. At most
// CONVERT_ERROR_CHARS characters.
std::string converter_failure_reason(const std::string& output, int exit_code);

// ---- the player's files

struct AssetOpResult {
  bool ok = false;
  std::string error;  // the reason, for the card
};

// Picture checks before a copy: at most this many bytes, pixels per side and pixels in
// all (a small file can declare a picture whose decoding takes gigabytes).
inline constexpr int64_t PICTURE_MAX_BYTES = 40LL * 1048576;
inline constexpr int PICTURE_MAX_SIDE = 8192;
inline constexpr int64_t PICTURE_MAX_PIXELS = 4096LL * 4096;
// Whether `bytes` hold a picture the image reader reads within those bounds; the reason
// otherwise (`name` names the file in it).
AssetOpResult check_picture_bytes(const std::string& bytes, const std::string& name);
// Copies a picture into a picture slot after the image reader has accepted it (a
// readable picture within the bounds); any format is stored under the slot's name.
// The copy is atomic and keeps the source's modification time.
AssetOpResult import_picture(const std::string& source, const AssetSlot& slot, const std::string& user_dir);
// Copies a video into a video slot unchanged (atomic, modification time kept).
AssetOpResult import_video_copy(const std::string& source, const AssetSlot& slot, const std::string& user_dir);
// Removes the player's file of a slot, so the shipped file shows again; a slot
// without a player's file is left as it is (ok).
AssetOpResult delete_user_asset(const AssetSlot& slot, const std::string& user_dir);
// Copies `source` to `target` atomically: a fresh temporary file beside the target,
// then renamed over it. The target stays as it was on any failure.
AssetOpResult copy_file_atomic(const std::string& source, const std::string& target);

// ---- the child processes

// One slot converts at a time: true when the slot was free and is now held.
bool claim_asset_slot(const std::string& file);
void release_asset_slot(const std::string& file);
bool asset_slot_busy(const std::string& file);

struct ConvertOutcome {
  bool success = false;
  bool cancelled = false;
  int64_t bytes = 0;  // the new file's size
  std::string error;  // the reason, at most 100 characters
};
inline constexpr int CONVERT_TIMEOUT_MS = 300000;
inline constexpr int THUMBNAIL_TIMEOUT_MS = 15000;
inline constexpr size_t CONVERT_ERROR_CHARS = 100;
// Converts `source` into `target` with ffmpeg, writing to the temporary file first and
// renaming it over the target only on success; on failure, cancel or timeout the
// temporary file is removed and the target stays byte for byte as it was, and `error`
// says why (converter_failure_reason for a failed ffmpeg).
// `progress` (may be empty) gets 0..100 as ffmpeg reports its time.
ConvertOutcome run_conversion(const std::string& ffmpeg, const std::string& source, const std::string& target,
                              const std::atomic<bool>& cancel, const std::function<void(int)>& progress = {},
                              int timeout_ms = CONVERT_TIMEOUT_MS);
// Extracts the thumbnail into a fresh temporary JPEG, which ffmpeg gets open (by number,
// as the conversion's output) and never by its name, and returns its bytes; none when
// ffmpeg made no picture (a clip shorter than two seconds, no video), failed or was
// cancelled. No temporary file is left in any case.
std::optional<std::string> run_thumbnail(const std::string& ffmpeg, const std::string& video,
                                         const std::atomic<bool>& cancel, int timeout_ms = THUMBNAIL_TIMEOUT_MS);

}  // namespace mv
