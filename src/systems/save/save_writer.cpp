// Writing a save: the document of a whole game and the file it goes into.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include "base/json_read.h"
#include "base/lang.h"
#include "base/text.h"
#include "data/player.h"
#include "systems/game_state.h"
#include "systems/gigs/calendar.h"
#include "systems/music/charts.h"
#include "systems/save/record_fields.h"
#include "systems/save/save_files.h"
#include "systems/save/save_internal.h"
#include "systems/week/stats.h"

namespace mv {

using namespace save_detail;

namespace {

// The file for a manual save: "<name>.json", else "<name>_HHMMSS.json", else with
// a running number, so that no earlier save is ever overwritten.
std::string free_manual_path(const std::string& dir, const std::string& name) {
  const std::string first = dir + "/" + name + ".json";
  if (!QFileInfo::exists(QString::fromStdString(first))) return first;
  const std::string stamped = name + "_" + local_time("%H%M%S");
  std::string path = dir + "/" + stamped + ".json";
  for (int n = 2; QFileInfo::exists(QString::fromStdString(path)); ++n)
    path = dir + "/" + stamped + "_" + std::to_string(n) + ".json";
  return path;
}

void remove_week_autosaves(const std::string& dir) {
  QDir d(QString::fromStdString(dir));
  const QStringList old = d.entryList({QStringLiteral("AUTOSAVE_W*.json")}, QDir::Files | QDir::CaseSensitive);
  for (const QString& f : old) d.remove(f);  // a failure is ignored
}

}  // namespace

Json build_save_document(const GameState& gs, const GameCalendar* calendar, const std::string& save_name) {
  Json doc = Json::object();
  doc.get_ref<Json::object_t&>().reserve(16);  // the keys below: never copied while growing
  doc["save_name"] = save_name;
  doc["save_date"] = local_iso_now();
  doc["current_week"] = gs.current_week;
  doc["current_year"] = gs.current_year();
  doc["current_player_idx"] = gs.current_player_idx;
  doc["win_condition"] = gs.win_condition;
  doc["difficulty"] = gs.difficulty;
  doc["game_id"] = gs.game_id;
  Json names = Json::array();
  for (const auto& p : gs.players) names.push_back(p->name);
  doc["player_names"] = std::move(names);
  Json players = Json::array();
  for (const auto& p : gs.players) players.push_back(player_to_save(gs, *p));
  doc["players"] = std::move(players);

  Json news = Json::array();
  const size_t news_from = gs.news_feed.size() > NEWS_KEPT ? gs.news_feed.size() - NEWS_KEPT : 0;
  for (size_t i = news_from; i < gs.news_feed.size(); ++i) news.push_back(gs.news_feed[i]);
  doc["news_feed"] = std::move(news);
  doc["calendar_entries"] = calendar ? calendar->entries_to_json() : Json::array();
  doc["stat_history"] = gs.stat_history;
  // A game without a chart system writes no chart, so it loads without one.
  if (gs.chart_system) {
    Json chart = Json::array();
    for (const auto& e : gs.chart_system->entries) chart.push_back(table_of<ChartEntry>().write(e));
    doc["chart_entries"] = std::move(chart);
  }
  return doc;
}

std::string save_game(const GameState& gs, const GameCalendar* calendar, const std::string& save_name, bool replace) {
  ensure_save_dir();
  const std::string dir = SAVE_DIR();
  // A save that was cut off (the program killed while writing) left its temporary file.
  remove_stale_temp_files(dir);
  std::string name = save_name.empty() ? default_save_name() : save_name;
  std::string path;
  if (is_autosave_name(name)) {
    // The weekly autosave names the week just played, which picks its slot.
    name = autosave_slot_name(autosave_week(name).value_or(gs.current_week));
    remove_week_autosaves(dir);
    path = dir + "/" + name + ".json";
  } else {
    name = clean_save_name(name);
    path = replace ? dir + "/" + name + ".json" : free_manual_path(dir, name);
  }
  Json doc = build_save_document(gs, calendar, name);
  std::string error;
  // Written beside the target and renamed over it: an interrupted save never
  // leaves a broken file where a good one was.
  const bool written = write_json_file(path, std::move(doc), {}, &error);
  discard_json(doc);  // what a write behind took is gone already
  if (!written) throw SaveError(t("save_err_write", {{"path", path}, {"error", error}}));
  return path;
}

void install_autosave() {
  remove_stale_temp_files(SAVE_DIR());
  set_autosave_writer([](GameState& gs, const std::string& name) { save_game(gs, nullptr, name); });
}

}  // namespace mv
