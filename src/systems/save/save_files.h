#pragma once
// Save files: one JSON document per saved game in the folder `.morvane_saves` of
// the player's home folder. Manual saves carry a cleaned name, autosaves rotate
// through ten slots (AUTOSAVE_00 .. AUTOSAVE_09). A save is a snapshot: loading
// builds a fresh game state and calendar and hands them over only when the whole
// file could be read, so a broken file never disturbs the running game.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/json_io.h"

namespace mv {

class GameState;
class GameCalendar;

// What kind of fault stopped a load: the file could not be read at all, it was
// read but is no save this game can use (damaged, cut off, or written by a version
// with a different layout), or it is larger than any save (SAVE_FILE_MAX_BYTES).
// Why a load failed: the file is gone (deleted since it was listed), cannot be read,
// is damaged, or is too large.
enum class SaveFault { Missing, Unreadable, Damaged, TooLarge };

// The largest file the loader and the save list read. A long career with a cover
// for every record stays far below it; a larger file is refused before it is read,
// so it never holds the window for seconds nor takes gigabytes to parse.
inline constexpr int64_t SAVE_FILE_MAX_BYTES = int64_t{64} << 20;

// Raised by saving and loading; `what()` is a translated, technical message for the
// console and the footer; a failed load shows the player load_failure_text instead.
class SaveError : public std::runtime_error {
 public:
  explicit SaveError(const std::string& message, SaveFault fault = SaveFault::Damaged)
      : std::runtime_error(message), fault_(fault) {}
  SaveFault fault() const { return fault_; }

 private:
  SaveFault fault_;
};

// The player's words for a load that failed: which save (its file name without folder
// and ending) and whether it could not be read, is damaged / from an unknown version,
// or is too large (with its size, read from the file, and the limit in megabytes);
// a save that no longer exists says so.
// Never a path or a parser's text.
std::string load_failure_text(const std::string& path, SaveFault fault);
// The technical message for a file of `size` bytes beyond SAVE_FILE_MAX_BYTES.
std::string save_too_large_text(const std::string& path, int64_t size);

// ---- folder and names

// The save folder: "<home>/.morvane_saves".
std::string SAVE_DIR();
// Creates the save folder when missing (the home folder itself must exist).
// Raises SaveError when it cannot be created.
void ensure_save_dir();

// The library keys a save keeps of each record.
const std::vector<std::string>& TRACK_FIELDS();

// "Spielstand_" and the local time as "%Y%m%d_%H%M%S".
std::string default_save_name();
// Whether the name asks for an autosave slot (it begins with "AUTOSAVE").
bool is_autosave_name(const std::string& name);
// "AUTOSAVE_" and the two-digit slot of the week: (week - 1) mod 10.
std::string autosave_slot_name(int current_week);
// The longest save name in bytes of UTF-8: with the suffixes the writer may add and
// the temporary file's ending it stays well inside a file name's 255 bytes.
inline constexpr size_t kSaveNameMaxBytes = 160;
// The save dialog's default name for a player: the name, "_W" and the absolute week,
// the name shortened (never inside a character) so that the whole fits 40
// characters and kSaveNameMaxBytes; "Spielstand" for an empty name.
std::string player_save_name(const std::string& player_name, int week);
// A manual save name made safe: every character that is not a letter or digit
// (any alphabet), "_", "-", "." or a blank becomes "_"; surrounding white space
// and leading dots go; an empty result becomes the default name, and "language"
// (the one file of the folder that is no save) becomes "language_"; a longer name is
// cut to kSaveNameMaxBytes bytes, never inside a character. The result
// always names a file directly inside the save folder, and one the list shows.
std::string clean_save_name(const std::string& name);

// ---- saving

// Writes the game (and the calendar, which may be absent) and returns the path of
// the file. An empty name takes the default name; a name beginning with
// "AUTOSAVE" goes into the autosave slot of the week an "AUTOSAVE_W<week>" name
// gives, else of the current week (and removes old
// "AUTOSAVE_W*.json" files); a manual name whose file exists gets "_HHMMSS" (and a
// running number when that exists too), unless `replace` asks to overwrite that file
// (the player agreed). The file is replaced atomically: a failed write leaves any
// older file as it was. Raises SaveError on failure.
std::string save_game(const GameState& gs, const GameCalendar* calendar = nullptr, const std::string& save_name = "",
                      bool replace = false);

// The whole save document of a game as `save_game` writes it (save_name and
// save_date included).
Json build_save_document(const GameState& gs, const GameCalendar* calendar, const std::string& save_name);

// Makes the weekly step's autosave write into the rotating slots (no calendar).
// Call once at start-up: it also removes the temporary files of saves that were cut
// off, as every save does.
void install_autosave();

// ---- loading

struct LoadedGame {
  std::unique_ptr<GameState> state;
  std::unique_ptr<GameCalendar> calendar;
  LoadedGame();
  LoadedGame(LoadedGame&&) noexcept;
  LoadedGame& operator=(LoadedGame&&) noexcept;
  ~LoadedGame();
};

// Progress of a load: a whole percentage and a translated text.
using LoadProgress = std::function<void(int percent, const std::string& text)>;

// Reads a save file into a new game state (phase "playing") and a new calendar.
// Also sets the process-wide balance values from the saved difficulty (the loaded
// players keep their own money and rent), gives the game a fresh market and
// rebuilds the rival controllers. Raises SaveError with a clear message when the
// file cannot be read, is not a save, or lacks a required value; nothing outside
// the returned objects has changed then except the balance values, which are set
// only once the file has been read successfully.
LoadedGame load_game(const std::string& path, const LoadProgress& progress = {});
// The same from an already parsed document.
LoadedGame load_game_document(const Json& doc, const LoadProgress& progress = {});

// ---- listing and deleting

// One row of the load and save dialogs.
struct SaveSummary {
  std::string path;                  // full path of the file
  std::string name;                  // the file's name without ".json": one row per file
  int64_t week = 0;                  // current_week (0 when missing)
  int64_t year = 1;                  // current_year (1 when missing)
  std::vector<std::string> players;  // player_names ([] when missing)
  std::string date;                  // modification time, local, "%d.%m.%Y %H:%M"
};

// Every save of the folder, newest first. Only regular files are opened (a named
// pipe, or a link to one, is skipped at once). Files that cannot be read, are not JSON
// objects or hold neither `current_week` nor `save_name` are skipped, and so is
// "language.json"; a file beyond SAVE_FILE_MAX_BYTES is skipped unread, with a
// console line that says so. Reads each file only up to the values it shows, so a file
// broken further on is listed and reports its fault when it is loaded. Never
// raises: without a save folder the list is empty.
std::vector<SaveSummary> list_saves();

// Deletes one save given by its path or file name. Only a ".json" file directly
// inside the save folder is ever deleted; anything else is refused. Returns false
// (with a translated reason in `error`) when nothing was deleted.
bool delete_save(const std::string& path_or_name, std::string* error = nullptr);

}  // namespace mv
