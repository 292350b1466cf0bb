#pragma once
// Files the player never waits for (the weekly autosave, the running highscore row)
// are written on one background thread while the program runs with its window, so
// the window goes on while the disk catches up. Everywhere else (tests, tools, a
// program that never switched them on) such writes happen at once, as any other.
//
// Writes run one at a time in the order they were handed over, each atomic as
// write_file_atomic. A write of a file that still waits replaces the waiting one:
// only the newest content of a file matters. A file written at once (write_file_atomic
// on any thread) first waits for the background writes of that file, so an older
// content never lands over a newer one.
#include <functional>
#include <string>

namespace mv {

// Called on the writer thread once a write is done: whether it succeeded and why not.
// A write handed over without one prints "[Json] <path>: <reason>" when it fails.
using WriteDone = std::function<void(bool ok, const std::string& error)>;

// Switches writing in the background on or off for the whole process (off at start).
// Switching it off first finishes what was handed over.
void set_background_writes(bool on);
bool background_writes_on();

// Writes `bytes` to `path` atomically: in the background when switched on, else at
// once (and then `done` runs before the call returns).
void write_file_behind(const std::string& path, std::string bytes, WriteDone done = {});
// The same with bytes made by `make` on the writer thread (at once when switched off):
// the turning of a large document into text need not hold up the window either.
void write_file_behind(const std::string& path, std::function<std::string()> make, WriteDone done = {});

// Blocks until every write handed over so far has finished. Readers that list or open
// files that may still be on their way call it first, and so does the end of the
// program.
void finish_background_writes();
// The same for one file only.
void finish_background_writes(const std::string& path);

// While one lives on a thread, write_json_file on that thread hands its writes to
// write_file_behind and reports success at once; a failure is only printed then. For
// writers that report to nobody (the weekly autosave swallows its failures anyway).
class WritesBehind {
 public:
  WritesBehind();
  ~WritesBehind();
  WritesBehind(const WritesBehind&) = delete;
  WritesBehind& operator=(const WritesBehind&) = delete;
  // Whether a scope is open on the calling thread.
  static bool active();
};

}  // namespace mv
