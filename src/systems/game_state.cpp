#include "systems/game_state.h"

#include <QUuid>
#include <algorithm>
#include <cstdio>
#include <limits>

#include "base/rng.h"
#include "data/player.h"
#include "data/saved_ranges.h"
#include "data/user_content.h"
#include "systems/common/year_weeks.h"

namespace mv {

// ---------------------------------------------------------------- NewsEntry

const FieldTable<NewsEntry>& fields_of(const NewsEntry*) {
  using R = NewsEntry;
  static const FieldTable<R> table({
      field::week("week", &R::week),
      field::text("week_str", &R::week_str),
      field::text("text", &R::text),
      field::text("text_key", &R::text_key).only_if([](const R& n) { return !n.text_key.empty(); }),
      // The values the text key is filled with: a map, else an empty one.
      field::custom<R>(
          "text_params", FieldKind::Other,
          [](const Field<R>& self, const R& n, Json& out) {
            out[self.key] = n.text_params.is_object() ? n.text_params : Json::object();
          },
          [](const Field<R>& self, const Json& in, R& n) {
            const Json* v = field::at(in, self.key);
            n.text_params = v && v->is_object() ? *v : Json::object();
            return true;
          },
          [] {
            return Json{{"~param", 1}};
          },
          {member_offset(&R::text_params)}),
      field::opt_text("player", &R::player),
      field::text("player_color", &R::player_color, std::string(pal::GRAY)),
      field::text("type", &R::type, std::string("neutral")),
  });
  return table;
}

void to_json(Json& j, const NewsEntry& n) { j = table_of<NewsEntry>().write(n); }
void from_json(const Json& j, NewsEntry& n) { n = read_record<NewsEntry>(j); }

// ---------------------------------------------------------------- GameState

std::string new_game_id() { return QUuid::createUuid().toString(QUuid::Id128).left(16).toStdString(); }

bool valid_game_id(const std::string& id) {
  if (id.empty() || id.size() > 64) return false;
  return std::all_of(id.begin(), id.end(), [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-';
  });
}

GameState::GameState() : random_events(get_random_events()), game_id(new_game_id()) {}

GameState::~GameState() = default;

Player* GameState::current_player() const {
  if (current_player_idx < 0 || static_cast<size_t>(current_player_idx) >= players.size()) return nullptr;
  return players[static_cast<size_t>(current_player_idx)].get();
}

Player* GameState::find_player(const std::string& name) const {
  for (const auto& p : players)
    if (p->name == name) return p.get();
  return nullptr;
}

Player* GameState::human() const {
  for (const auto& p : players)
    if (p->is_human) return p.get();
  return nullptr;
}

namespace {
std::string week_label(int week) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "W%03d", week);
  return buf;
}

// The week inside a booking id ("<venue>_w<week>_<number>"); none for other forms,
// which cannot collide with a made id.
std::optional<int> booking_id_week(const std::string& id) {
  const size_t last = id.rfind('_');
  if (last == std::string::npos || last < 2) return std::nullopt;
  const size_t w = id.rfind("_w", last - 1);
  if (w == std::string::npos || w + 2 >= last) return std::nullopt;
  int week = 0;
  for (size_t i = w + 2; i < last; ++i) {
    if (id[i] < '0' || id[i] > '9' || week > 100000000) return std::nullopt;
    week = week * 10 + (id[i] - '0');
  }
  return week;
}
}  // namespace

void GameState::add_news(const std::string& text, const Player* player, const std::string& type,
                         const std::string& text_key, const Json& text_params) {
  NewsEntry n;
  n.week = current_week;
  n.week_str = week_label(current_week);
  n.text = text;
  n.text_key = text_key;
  n.text_params = text_params.is_object() ? text_params : Json::object();
  if (player) n.player = player->name;
  n.player_color = player ? player->color : std::string(pal::GRAY);
  n.type = type.empty() ? "neutral" : type;
  news_feed.push_back(std::move(n));
  if (news_feed.size() > NEWS_FEED_MAX)
    news_feed.erase(news_feed.begin(), news_feed.begin() + static_cast<long>(news_feed.size() - NEWS_FEED_MAX));
}

void GameState::add_news(const std::string& text, const Player* player, const std::string& type,
                         const std::string& text_key, const TArgs& text_params) {
  Json params = Json::object();
  for (const auto& [k, v] : text_params) params[k] = v.s;
  add_news(text, player, type, text_key, params);
}

std::pair<double, const char*> season_for_week(int w) {
  if (w >= 22 && w <= 35) return {1.4, "season_summer"};
  if ((w >= 48 && w <= 52) || (w >= 1 && w <= 4)) return {1.2, "season_winter"};
  if (w >= 10 && w <= 20) return {1.0, "season_spring"};
  return {0.9, "season_autumn"};
}

std::pair<double, std::string> GameState::get_season_modifier() const {
  // The demand follows the booking seasons; the name is the calendar's season.
  const int week = current_week_in_year();
  return {season_for_week(week).first, t(season_key(week))};
}

std::string GameState::_new_booking_id(const std::string& venue_id, int week) {
  // Ids must stay unique within a game: the set planner and the turn flow key
  // sets and bookings by them. A drawn id that is already taken is drawn again.
  // The ids held by offers when the first id is made (a loaded game's) count as
  // taken too. Ids carry their gig week, so ids of weeks long past are forgotten.
  if (!booking_ids_seeded_) {
    booking_ids_seeded_ = true;
    for (const auto& p : players)
      for (const auto& o : p->booking_offers)
        if (!o.id.empty())
          if (auto w = booking_id_week(o.id)) used_booking_ids_[*w].insert(o.id);
  }
  used_booking_ids_.erase(used_booking_ids_.begin(), used_booking_ids_.lower_bound(current_week - 20));
  auto& issued = used_booking_ids_[week];
  const std::string prefix = venue_id + "_w" + std::to_string(week) + "_";
  std::string id;
  for (int attempt = 0; attempt < 64; ++attempt) {
    id = prefix + std::to_string(rng().randint(1000, 9999));
    if (!issued.count(id)) break;
  }
  // Practically unreachable: 64 draws all taken. A running suffix keeps it unique.
  for (int n = 1; issued.count(id); ++n) id = prefix + std::to_string(9999 + n);
  issued.insert(id);
  return id;
}

}  // namespace mv
