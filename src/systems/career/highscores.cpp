#include "systems/career/highscores.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>

#include "base/background_writes.h"
#include "base/console.h"
#include "base/paths.h"
#include "base/text.h"
#include "data/player.h"
#include "systems/game_state.h"

namespace mv {

namespace {

using Clock = std::chrono::steady_clock;

// A table file holds a map whose "entries", when present, are a list.
bool usable_table(const Json& j) { return j.is_object() && (!j.contains("entries") || j["entries"].is_array()); }

// Size and modification time of the file as this process last read or wrote it.
struct FileStamp {
  qint64 size = -1;
  qint64 mtime_ms = -1;
  bool operator==(const FileStamp&) const = default;
};

FileStamp stamp_of(const std::string& path) {
  QFileInfo fi(QString::fromStdString(path));
  if (!fi.exists()) return {};
  return {fi.size(), fi.lastModified().toMSecsSinceEpoch()};
}

// What the background writes of the table report back (see TableCache::write): how
// many are still on their way, and the file as the last one left it.
struct Landed {
  std::mutex m;
  int pending = 0;
  std::string path;                // the file the last finished write went to
  std::optional<FileStamp> stamp;  // the file after that write, not yet taken over
  bool failed = false;             // that write failed: the file is read afresh
};

// The table as this process last saw it. `dirty` rows have not reached the file yet.
struct TableCache {
  std::mutex mutex;
  std::string path;
  std::vector<HighscoreEntry> rows;
  FileStamp stamp;
  bool dirty = false;
  // The file was there but could not be used when it was last read; it is kept
  // aside before the first new table replaces it.
  bool unusable = false;
  std::string last_write_career;
  Clock::time_point last_write{};
  int interval_ms = 1000;
  // Shared with the writes still on their way, which may finish after the cache is gone.
  std::shared_ptr<Landed> landed = std::make_shared<Landed>();

  // Writes nothing when it goes: the objects a write uses (the rows' field list, the
  // writer thread) may have gone before it. A row still waiting then is written by the
  // exit function below, or by the program's own end (flush_highscores).

  bool holds(const std::string& p) {
    if (path != p) return false;
    if (dirty) return true;
    {
      std::lock_guard lock(landed->m);
      if (landed->pending > 0) return true;  // the rows in memory are on their way to the file
      if (landed->path == p) {
        if (landed->failed) {
          landed->failed = false;
          landed->stamp.reset();
          return false;
        }
        if (landed->stamp) stamp = *landed->stamp;
      }
      landed->stamp.reset();
    }
    return stamp_of(p) == stamp;
  }

  // Before the table is written: a file that could not be read (or that changed since
  // it was read and can no longer be) is kept aside instead of being overwritten.
  void keep_unusable_aside() {
    if (!unusable && stamp_of(path) == stamp) return;
    const JsonFileRead r = read_json_file_checked(path);
    if (r.missing() || (r.ok() && usable_table(r.value))) return;
    std::string kept;
    if (!keep_broken_aside(path, &kept)) {
      path.clear();  // read the file afresh next time
      throw std::runtime_error("[Highscore] " + highscore_file_path() +
                               " could not be read nor kept aside — not written");
    }
    console_line(log_scores(), "[Highscore] The table could not be read (" +
                                   (r.error.empty() ? std::string("no table") : r.error) + ") — kept as " + kept +
                                   ", a new table is started");
    unusable = false;
  }

  // Writes the rows; `behind` hands the file to the background writer (see
  // base/background_writes.h) and takes the file's stamp over once it has landed.
  void write(const std::string& career, bool behind = false) {
    dirty = false;
    keep_unusable_aside();
    Json entries = Json::array();
    for (const auto& e : rows) entries.push_back(e);
    JsonWriteOptions opt;
    opt.indent = 2;
    opt.ensure_ascii = true;
    if (behind && background_writes_on()) {
      std::shared_ptr<Landed> slot = landed;
      const std::string target = path;
      {
        std::lock_guard lock(slot->m);
        slot->pending += 1;
      }
      write_file_behind(target, dump_json(Json{{"entries", entries}}, opt),
                        [slot, target](bool ok, const std::string& error) {
                          const FileStamp after = ok ? stamp_of(target) : FileStamp{};
                          if (!ok) {
                            console_line(log_scores(), "[Highscore] " + error);
                          }
                          std::lock_guard lock(slot->m);
                          slot->pending -= 1;
                          slot->path = target;
                          slot->stamp = after;
                          slot->failed = !ok;
                        });
      last_write_career = career;
      last_write = Clock::now();
      return;
    }
    std::string error;
    const bool written = write_json_file(path, Json{{"entries", entries}}, opt, &error);
    {
      // This write came after every background write of the file (it waited for them).
      std::lock_guard lock(landed->m);
      landed->stamp.reset();
      landed->failed = false;
    }
    if (!written) {
      path.clear();  // read the file afresh next time
      throw std::runtime_error("[Highscore] " + error);
    }
    stamp = stamp_of(path);
    last_write_career = career;
    last_write = Clock::now();
  }

  // A waiting row goes to its file, unless that file's folder has gone meanwhile.
  void write_pending() {
    if (!dirty) return;
    if (!QFileInfo(QString::fromStdString(path)).dir().exists()) {
      dirty = false;
      return;
    }
    write(last_write_career);
  }

  // The rows of the table at `p`, from memory while the file is as last seen.
  std::vector<HighscoreEntry>& table(const std::string& p) {
    if (holds(p)) return rows;
    if (dirty) {
      try {
        write_pending();
      } catch (const std::exception& e) {
        console_error(log_scores(), e.what());
      }
    }
    QDir().mkpath(QFileInfo(QString::fromStdString(p)).absolutePath());
    const JsonFileRead read = read_json_file_checked(p, {}, Json::object());
    unusable = read.unreadable() || (read.ok() && !usable_table(read.value));
    const Json& file = read.value;
    rows.clear();
    for (const auto& row : jarr(file, "entries"))
      if (row.is_object()) rows.push_back(row.get<HighscoreEntry>());
    path = p;
    stamp = stamp_of(p);
    dirty = false;
    return rows;
  }
};

TableCache& cache() {
  static TableCache c;
  return c;
}

// A program that ends without flushing the table (an exit from anywhere) loses no
// waiting row: an exit function writes it. It is registered when a row first waits,
// and a row waits only after the table was written once in this process, so every
// long-lived object a write uses (the cache, the rows' field list, the writer thread,
// the logging area) was made before the registration. The program ends by running
// exit functions and destroying such objects in the reverse order of their making:
// the function runs while all of them are still there.
void write_waiting_row_at_exit() {
  try {
    flush_highscores();
  } catch (const std::exception& e) {
    console_error(log_scores(), e.what());
  }
}

void write_waiting_row_at_exit_once() {
  static const bool registered = [] {
    (void)log_scores();
    (void)table_of<HighscoreEntry>();
    return std::atexit(write_waiting_row_at_exit) == 0;
  }();
  (void)registered;
}

}  // namespace

const FieldTable<HighscoreEntry>& fields_of(const HighscoreEntry*) {
  using R = HighscoreEntry;
  constexpr double any = std::numeric_limits<double>::infinity();
  static const FieldTable<R> table({
      field::text("name", &R::name),
      field::whole("score", &R::score, -any, any),
      field::whole("fans", &R::fans, -any, any),
      field::number("money", &R::money),
      field::number("rep", &R::rep),
      field::whole("gigs", &R::gigs, -any, any),
      field::whole("streams", &R::streams, -any, any),
      field::whole("years", &R::years, -any, any),
      field::text("condition", &R::condition),
      field::text("date", &R::date),
      field::text("career", &R::career).only_if([](const R& e) { return !e.career.empty(); }),
  });
  return table;
}

void to_json(Json& j, const HighscoreEntry& e) { j = table_of<HighscoreEntry>().write(e); }
void from_json(const Json& j, HighscoreEntry& e) { e = read_record<HighscoreEntry>(j); }

std::string highscore_file_path() { return home_path(".morvanedyn/highscores.json"); }

std::vector<HighscoreEntry> load_highscores() {
  TableCache& c = cache();
  std::lock_guard<std::mutex> lock(c.mutex);
  const std::string path = highscore_file_path();
  QDir().mkpath(QFileInfo(QString::fromStdString(path)).absolutePath());
  if (c.dirty && c.path == path) {
    try {
      c.write_pending();
    } catch (const std::exception& e) {
      console_error(log_scores(), e.what());  // reading never fails: the rows in memory stand
      return c.rows;
    }
  }
  return c.table(path);
}

void flush_highscores() {
  TableCache& c = cache();
  std::lock_guard<std::mutex> lock(c.mutex);
  c.write_pending();
}

void set_highscore_write_interval_ms(int ms) {
  TableCache& c = cache();
  std::lock_guard<std::mutex> lock(c.mutex);
  c.interval_ms = std::max(0, ms);
}

int64_t calc_score(const Player& p) {
  return whole(static_cast<double>(p.total_fans()) * 0.5 + p.total_earned * 0.01 + p.reputation * 1000 +
               static_cast<double>(p.gigs_played) * 50 + static_cast<double>(p.all_streams()) * 0.001);
}

std::string highscore_career_key(const Player& player, const GameState& gs) { return gs.game_id + "/" + player.name; }

namespace {

HighscoreEntry enter_highscore(const Player& player, const GameState& gs, const std::string& win_condition,
                               bool behind) {
  HighscoreEntry row;
  row.name = player.name;
  row.score = calc_score(player);
  row.fans = player.total_fans();
  row.money = round_half_even(player.money, 2);
  row.rep = round_half_even(player.reputation, 1);
  row.gigs = player.gigs_played;
  row.streams = player.all_streams();
  row.years = gs.current_year();
  row.condition = win_condition;
  row.date = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")).toStdString();
  row.career = highscore_career_key(player, gs);

  TableCache& c = cache();
  std::lock_guard<std::mutex> lock(c.mutex);
  std::vector<HighscoreEntry>& rows = c.table(highscore_file_path());
  const bool running = row.condition == "laufend";
  auto same_run = [&](const HighscoreEntry& e) {
    return running && e.condition == "laufend" && e.career == row.career;
  };
  auto it = std::find_if(rows.begin(), rows.end(), same_run);
  if (it != rows.end()) {
    *it = row;
    // A second row of the same career (a table edited by hand) goes.
    rows.erase(std::remove_if(std::next(it), rows.end(), same_run), rows.end());
  } else {
    rows.push_back(row);
  }
  std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.score > b.score; });
  if (rows.size() > HIGHSCORE_TABLE_MAX) rows.resize(HIGHSCORE_TABLE_MAX);

  const bool recently_written = running && c.last_write_career == row.career &&
                                Clock::now() - c.last_write < std::chrono::milliseconds(c.interval_ms);
  if (recently_written) {
    c.dirty = true;  // waits for the next write
    write_waiting_row_at_exit_once();
  } else {
    c.write(row.career, behind);
  }
  return row;
}

}  // namespace

HighscoreEntry save_highscore(const Player& player, const GameState& gs, const std::string& win_condition) {
  return enter_highscore(player, gs, win_condition, false);
}

void save_running_highscore(const Player& player, const GameState& gs) { enter_highscore(player, gs, "laufend", true); }

}  // namespace mv
