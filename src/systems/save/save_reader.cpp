// Reading a save: the document is checked value by value while a fresh game
// state, its players and a calendar are built from it. Only values of the right
// type are taken (anything else keeps the default); a missing or mistyped
// required value ends the load with a message naming it.
#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <optional>
#include <set>
#include <string_view>
#include <vector>

#include "base/console.h"
#include "base/json_read.h"
#include "base/lang.h"
#include "base/text.h"
#include "data/player.h"
#include "systems/game_state.h"
#include "systems/gigs/calendar.h"
#include "systems/music/charts.h"
#include "systems/music/market.h"
#include "systems/rivals/rival.h"
#include "systems/save/record_fields.h"
#include "systems/save/save_files.h"
#include "systems/save/save_internal.h"
#include "systems/week/balance.h"
#include "systems/week/stats.h"

namespace mv {

using namespace save_detail;

LoadedGame::LoadedGame() = default;
LoadedGame::LoadedGame(LoadedGame&&) noexcept = default;
LoadedGame& LoadedGame::operator=(LoadedGame&&) noexcept = default;
LoadedGame::~LoadedGame() = default;

namespace {

// Deepest nesting and largest map a save file may have; the game's own files stay
// below 20 levels and a few hundred entries per map (lists are not limited).
constexpr int MAX_FILE_DEPTH = 256;
constexpr int MAX_MAP_MEMBERS = 1000;

// ---- optional values: copied when present with the right type

template <class Int>
void copy_int(const Json& obj, const char* key, Int& out, int64_t lo, int64_t hi) {
  out = static_cast<Int>(clamp_int(obj, key, static_cast<int64_t>(out), lo, hi));
}
void copy(const Json& obj, const char* key, std::string& out) {
  if (const Json* v = find_key(obj, key); v && v->is_string()) out = v->get<std::string>();
}

void read_chart(const Json& doc, GameState& gs) {
  const Json* entries = find_key(doc, "chart_entries");
  if (!entries) return;
  gs.chart_system = std::make_unique<ChartSystem>();
  gs.chart_system->library_loaded = true;  // the catalog is not read again
  if (!entries->is_array()) {
    // The chart stays empty and the load goes on.
    console_line(log_save(), "[Savegame] Chart-Restore: " + t("save_err_wrong_type", {{"key", "chart_entries"}}));
    return;
  }
  for (const auto& ej : *entries)
    if (ej.is_object()) gs.chart_system->entries.push_back(read_record<ChartEntry>(ej));
}

std::unique_ptr<GameCalendar> read_calendar(const Json& doc, int game_year) {
  Json entries = Json::array();
  if (const Json* v = find_key(doc, "calendar_entries"); v && !v->is_null()) {
    if (!v->is_array()) wrong_type("calendar_entries");
    for (size_t i = 0; i < v->size(); ++i) {
      const Json& e = (*v)[i];
      const std::string where = "calendar_entries[" + std::to_string(i) + "]";
      if (!e.is_object()) wrong_type(where);
      Json clean = Json::object();
      clean["week"] = required_int(e, "week", where + ".week", -WEEK_BOUND, WEEK_BOUND);
      clean["type"] = required_str(e, "type", where + ".type");
      clean["title"] = required_str(e, "title", where + ".title");
      clean["desc"] = jstr(e, "desc");
      if (const Json* c = find_key(e, "color"); c && c->is_string()) clean["color"] = *c;
      const Json& data = jobj(e, "data");
      clean["data"] = safe(data, 2);
      entries.push_back(std::move(clean));
    }
  }
  return std::make_unique<GameCalendar>(GameCalendar::from_saved(entries, game_year));
}

// The bounds of a save's shape: nested deeper than MAX_FILE_DEPTH or with a map of
// more than MAX_MAP_MEMBERS entries, a file is shaped like no save could be. The
// library's parser copies values recursively while it grows a map, and looks each
// new key up among all before it, so such a file would exhaust the stack or take
// hours before a single value could be checked.
JsonLimits save_shape() {
  JsonLimits limits;
  limits.max_bytes = JsonLimits::kNoLimit;
  limits.max_depth = MAX_FILE_DEPTH;
  limits.max_object_members = MAX_MAP_MEMBERS;
  limits.max_array_items = JsonLimits::kNoLimit;
  return limits;
}

// The document of a save text, read as Json::parse reads it. The quick reader
// takes every file the game writes; a broken file, one beyond the shape bounds or
// one with a rare form goes to the library, which is refused before it starts
// when beyond the bounds and otherwise names what is broken.
Json read_document(std::string_view text, const std::string& path) {
  const JsonLimits shape = save_shape();
  if (std::optional<Json> doc = read_json_quick(text, shape)) return std::move(*doc);
  if (!json_within_limits(text, shape)) throw SaveError(t("save_err_shape", {{"path", path}}));
  try {
    return Json::parse(text.begin(), text.end());
  } catch (const std::exception& e) {
    throw SaveError(t("save_err_parse", {{"path", path}, {"error", e.what()}}));
  }
}

// A game id from a document's content: the first 16 hex digits of the MD5 of its
// compact form, the same for the same document however its file was laid out.
std::string content_game_id(const Json& doc) {
  JsonWriteOptions compact;
  compact.indent = -1;
  compact.ensure_ascii = true;
  return md5_hex(dump_json(doc, compact)).substr(0, 16);
}

}  // namespace

LoadedGame load_game_document(const Json& doc, const LoadProgress& progress) {
  auto report = [&](int pct, const std::string& text) {
    if (progress) progress(pct, text);
  };
  try {
    if (!doc.is_object()) throw SaveError(t("save_err_not_save"));
    LoadedGame out;
    out.state = std::make_unique<GameState>();
    GameState& gs = *out.state;
    gs.current_week = static_cast<int>(required_int(doc, "current_week", "current_week", 1, LAST_WEEK));
    copy_int(doc, "current_player_idx", gs.current_player_idx, 0, MAX_COUNT);
    copy(doc, "win_condition", gs.win_condition);
    copy(doc, "difficulty", gs.difficulty);
    // A save from before games had ids gets one drawn from its content, so loading
    // the same file twice continues one career (one running highscore row), and the
    // next save keeps that id.
    if (const Json* v = find_key(doc, "game_id"); v && v->is_string() && valid_game_id(v->get<std::string>()))
      gs.game_id = v->get<std::string>();
    else
      gs.game_id = content_game_id(doc);
    if (const Json* v = find_key(doc, "news_feed"); v && v->is_array()) {
      for (const auto& e : *v) {
        if (e.is_object()) {
          gs.news_feed.push_back(safe_get<NewsEntry>(e));
        } else if (e.is_string()) {
          // A line kept as plain text: a neutral entry without a week.
          NewsEntry plain;
          plain.text = e.get<std::string>();
          gs.news_feed.push_back(std::move(plain));
        }
      }
      if (gs.news_feed.size() > NEWS_FEED_MAX)
        gs.news_feed.erase(gs.news_feed.begin(), gs.news_feed.end() - static_cast<long>(NEWS_FEED_MAX));
    }
    if (const Json* v = find_key(doc, "stat_history"); v && v->is_array()) {
      for (const auto& e : *v)
        if (e.is_object()) gs.stat_history.push_back(e.get<StatSnapshot>());
      if (gs.stat_history.size() > STAT_HISTORY_MAX)
        gs.stat_history.erase(gs.stat_history.begin(), gs.stat_history.end() - static_cast<long>(STAT_HISTORY_MAX));
    }
    const Json& players = required(doc, "players", "players");
    if (!players.is_array()) wrong_type("players");
    if (players.empty()) throw SaveError(t("save_err_no_players"));

    report(20, t("loading_charts"));
    read_chart(doc, gs);
    gs.phase = "playing";

    report(35, t("loading_market"));

    const size_t n = players.size();
    for (size_t i = 0; i < n; ++i) {
      const Json& pj = players[i];
      report(45 + static_cast<int>(static_cast<double>(i) / static_cast<double>(std::max<size_t>(1, n)) * 40),
             t("loading_player_data", {{"name", jstr(pj, "name", "?")}}));
      gs.players.push_back(read_player(pj, "players[" + std::to_string(i) + "]", gs));
    }
    if (static_cast<size_t>(gs.current_player_idx) >= gs.players.size()) gs.current_player_idx = 0;

    report(90, t("loading_calendar"));
    out.calendar = read_calendar(doc, gs.current_year());

    // The file has been read in full: only now does the load touch anything
    // outside the new objects (the process-wide balance and current market).
    apply_difficulty_values(gs.difficulty);
    gs.market = reset_market();
    const DifficultyProfile& profile = difficulty_profile(gs.difficulty);
    for (const auto& p : gs.players) {
      gs._week_start_stage[p->name] = p->stage;
      // The label of the game's difficulty, as a new game gives it to the human.
      if (p->is_human) {
        p->rt.difficulty = profile.id;
        p->rt.difficulty_label = profile.label_name;
      }
      if (!p->is_human && p->ai_profile) {
        gs.ai_controllers[p->name] = std::make_unique<AIPlayer>(*p, *p->ai_profile);
        remember_resident_contracts(*p);
      }
    }
    report(100, t("loading_done"));
    return out;
  } catch (const SaveError&) {
    throw;
  } catch (const std::exception& e) {
    throw SaveError(t("save_err_broken", {{"error", e.what()}}));
  }
}

LoadedGame load_game(const std::string& path, const LoadProgress& progress) {
  if (progress) progress(5, t("loading_save_file"));
  Json doc;
  {
    // Parsed straight from the bytes read, without a second copy of the file.
    QFile file(QString::fromStdString(path));
    // A save deleted since the list was read is gone, not damaged: the player is told so.
    if (!QFileInfo(file).exists() && !QFileInfo(file).isSymLink())
      throw SaveError(t("save_err_read", {{"path", path}}), SaveFault::Missing);
    if (!QFileInfo(file).isFile() || !file.open(QIODevice::ReadOnly))
      throw SaveError(t("save_err_read", {{"path", path}}), SaveFault::Unreadable);
    // Bounded before and while it is read: a file that grows after the look at its
    // size is cut at the limit and refused all the same.
    if (file.size() > SAVE_FILE_MAX_BYTES) throw SaveError(save_too_large_text(path, file.size()), SaveFault::TooLarge);
    // Read in portions: a read of the limit at once would take the limit's memory
    // for every save, however small.
    QByteArray bytes;
    bytes.reserve(static_cast<qsizetype>(file.size()) + 1);
    while (bytes.size() <= SAVE_FILE_MAX_BYTES) {
      const QByteArray part = file.read(std::min<int64_t>(int64_t{1} << 20, SAVE_FILE_MAX_BYTES + 1 - bytes.size()));
      if (part.isEmpty()) break;
      bytes += part;
    }
    if (file.error() != QFileDevice::NoError)
      throw SaveError(t("save_err_read", {{"path", path}}), SaveFault::Unreadable);
    if (bytes.size() > SAVE_FILE_MAX_BYTES)
      throw SaveError(save_too_large_text(path, bytes.size()), SaveFault::TooLarge);
    doc = read_document(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())), path);
  }
  LoadedGame out = load_game_document(doc, progress);
  discard_json(doc);
  return out;
}

}  // namespace mv
