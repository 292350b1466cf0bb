#pragma once
// The shell's small files outside the save files: the home configuration file
// (one-time decisions of the player), the display settings file (full screen)
// and the crash log.
#include <chrono>
#include <string>

#include "base/json_io.h"

namespace mv {

// ~/.morvane_config.json
std::string home_config_path();
// A decision of the home configuration file: true only for a boolean true under the
// key; a missing, unreadable or broken file or a missing key counts as false.
bool home_config_flag(const std::string& key);
// Sets the given keys by reading the whole object, merging and writing it back
// (indent 2, UTF-8 as is); the other keys stay. A file that exists but cannot be
// read or does not hold an object is never repaired: the update is dropped and
// false returned. A failed write also returns false and leaves the old file.
bool update_home_config(const Json& keys);

// settings.json in the user-data directory.
std::string display_settings_path();
// Its "fullscreen"; false for a missing, unreadable or malformed file or a non-object.
bool read_fullscreen_setting();
// Reads the file when it can, sets "fullscreen", writes the whole object back in the
// compact form (non-ASCII escaped). An unreadable file is replaced. False when writing fails.
bool write_fullscreen_setting(bool fullscreen);

// ~/morvanedyn_crash.log
std::string crash_log_path();
// "\n=== CRASH 2026-03-05 14:03:07.123456 ===\n" in local time; the fraction is left
// out when it is zero.
std::string crash_entry_header(std::chrono::system_clock::time_point when);
// Appends one entry (header, then the trace text). False when the log cannot be written.
bool append_crash_entry(const std::string& trace);

}  // namespace mv
