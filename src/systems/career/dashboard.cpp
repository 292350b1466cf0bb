/*
 * Turns the state of a player and the game into the values the dashboard shows, without changing
 * either. The scene at the top comes from the accepted gigs and the stage, or else from the studio
 * level worked out from the gear. The other functions stand mostly on their own and cover stage
 * progress, viral chance, fan segments, rivals and the stay away from home. Several of them clamp
 * or guard their input, so odd stored values still give an index or a share in range.
 */
#include "systems/career/dashboard.h"

#include <algorithm>
#include <filesystem>

#include "base/figures.h"
#include "base/format.h"
#include "base/lang.h"
#include "base/text.h"
#include "data/player.h"
#include "data/tables.h"
#include "systems/editor/asset_slots.h"
#include "systems/game_state.h"
#include "systems/world/travel.h"
#include "systems/world/travel_actions.h"

namespace mv {

namespace {

// Catalog quality of a gear id; none when the catalog lacks it.
std::optional<double> gear_quality(const std::string& id) {
  for (const EquipmentRow& row : EQUIPMENT_CATALOG())
    if (row.id == id) return row.quality;
  return std::nullopt;
}

}  // namespace

int studio_level(const Player& player) {
  // Starts below any tier, so gear the catalog does not know adds no points. Gear of quality 0.7
  // with some production gear and a matching program gives 1 + 1 + 1 = 3.
  double best = -1.0;
  auto consider = [&](const std::string& id) {
    if (auto q = gear_quality(id)) best = std::max(best, *q);
  };
  consider(player.dj_equipment);
  if (player.has_technics) consider("technics");
  int level = 0;
  if (best >= 0.85)
    level += 2;
  else if (best >= 0.6)
    level += 1;
  if (!player.prod_equipment.empty()) level += 1;
  for (const std::string& sw : player.software) {
    const std::string low = to_lower(sw);
    if (low.find("live") != std::string::npos || low.find("pro") != std::string::npos) {
      level += 1;
      // One point however many programs match; without the break each further match would add
      // another.
      break;
    }
  }
  // The points reach 2 + 1 + 1 = 4 at most, just the last scene; the limit matters once a further
  // point is added above.
  return std::min(level, SCENE_COUNT - 1);
}

std::string scene_file(const char* kind, int index, const char* ext) {
  return std::string(kind) + "_" + std::to_string(index) + "." + ext;
}

std::optional<std::string> venue_video_warning(const std::string& file_name, int64_t bytes) {
  const double mb = static_cast<double>(bytes) / 1048576.0;
  // Exactly 50 MB, 52428800 bytes, still gives no warning; 62914560 bytes give one that says 60MB.
  if (!(mb > VENUE_VIDEO_WARN_MB)) return std::nullopt;
  return "[VIDEO] Warnung: " + file_name + " ist " + fixed(mb, 0) +
         "MB – bitte kleiner konvertieren (1280×720, H.264) für bessere Performance";
}

DashboardScene choose_dashboard_scene(const Player& player, const std::string& assets_dir,
                                      const std::string& user_dir) {
  DashboardScene s;
  const bool booked = std::any_of(player.booking_offers.begin(), player.booking_offers.end(),
                                  [](const BookingOffer& o) { return o.accepted; });
  if (booked) {
    // The stage picks a file name, so a stored value outside 0..4 is brought back to an existing
    // scene number.
    s.index = std::clamp(player.stage, 0, SCENE_COUNT - 1);
    const std::string video = shown_asset_path(scene_file("venue", s.index, "mp4"), user_dir, assets_dir);
    const std::string picture = shown_asset_path(scene_file("venue", s.index, "png"), user_dir, assets_dir);
    // An empty path means there is no such file. The video goes before the picture, and with
    // neither the path stays empty and the club is painted.
    if (!video.empty()) {
      s.kind = DashboardScene::Kind::VenueVideo;
      s.path = video;
    } else if (!picture.empty()) {
      s.kind = DashboardScene::Kind::VenuePicture;
      s.path = picture;
    } else {
      s.kind = DashboardScene::Kind::VenuePainted;
    }
    return s;
  }
  s.index = studio_level(player);
  s.path = shown_asset_path(scene_file("studio", s.index, "png"), user_dir, assets_dir);
  s.kind = s.path.empty() ? DashboardScene::Kind::StudioPainted : DashboardScene::Kind::StudioPicture;
  return s;
}

StageProgress stage_progress(const Player& player) {
  const auto& stages = STAGES();
  StageProgress out;
  const int last = static_cast<int>(stages.size()) - 1;
  // After the clamp and the return for the last stage, `out.stage + 1` below is a valid row. The
  // stage table must hold at least one row.
  out.stage = std::clamp(player.stage, 0, last);
  out.last = out.stage >= last;
  if (out.last) return out;
  const StageRow& cur = stages[out.stage];
  const StageRow& next = stages[out.stage + 1];
  auto row = [](double value, double lo, double hi) {
    StageRowProgress r;
    // Measured from the current stage's minimum, not from 0: with minimums 500 and 2000, a value
    // of 800 gives 300 / 1500 = 0.2 and 1200 missing. The divisor is at least 1, so two stages
    // with the same minimum do not divide by zero.
    r.progress = clamp((value - lo) / std::max(1.0, hi - lo), 0.0, 1.0);
    r.missing = std::max(0.0, hi - value);
    return r;
  };
  out.fans = row(static_cast<double>(player.total_fans()), static_cast<double>(cur.min_fans),
                 static_cast<double>(next.min_fans));
  out.rep = row(player.reputation, cur.min_rep, next.min_rep);
  return out;
}

std::vector<ShownSkill> shown_skills(const Player& player) {
  return {
      {"skill_djing", skill_points(player.skill_djing), Tone::Cyan},
      {"skill_production", skill_points(player.skill_production), Tone::Purple},
      {"skill_networking", skill_points(player.skill_networking), Tone::Yellow},
      {"skill_social", skill_points(player.skill_social), Tone::Pink},
      {"skill_business", skill_points(player.skill_business), Tone::Green},
  };
}

std::optional<double> virality_chance(const Player& player) {
  const Track* best = nullptr;
  // Unreleased tracks are passed over however good they are; among equal qualities the earliest in
  // the list stays.
  for (const auto& tr : player.tracks)
    if (tr && tr->released && (!best || tr->quality > best->quality)) best = tr.get();
  if (!best) return std::nullopt;
  // Quality 0.8 and social skill 50 give 0.064 + 0.05 + 0.02 = 0.134.
  return std::min(0.99, best->quality * 0.08 + player.skill_social * 0.001 + 0.02);
}

double dj_gear_wear(const Player& player) {
  auto it = player.equipment_wear.find(player.dj_equipment);
  return it == player.equipment_wear.end() ? 0.0 : it->second;
}
bool shows_gear_wear(double wear) { return wear > 0.05; }

int64_t total_streams(const Player& player) {
  int64_t sum = 0;
  for (const auto& tr : player.tracks)
    if (tr) sum = sat_add(sum, tr->streams);
  return sum;
}

FanSegments shown_fan_segments(const Player& player) {
  // The total comes from total_fans and the proportions from the kept segments, and the two need
  // not agree. With 100 fans and segments 10, 30 and 20, the exact shares 16.67, 50 and 33.33
  // become 16, 50 and 33, and the fan left over goes to hardcore, which has the largest remainder:
  // 17, 50, 33.
  const int64_t total = std::max<int64_t>(0, player.total_fans());
  const double kept[3] = {static_cast<double>(std::max<int64_t>(0, player.fans_hardcore())),
                          static_cast<double>(std::max<int64_t>(0, player.fans_regular())),
                          static_cast<double>(std::max<int64_t>(0, player.fans_casual()))};
  const double sum = kept[0] + kept[1] + kept[2];
  // Without fans in the segments there are no proportions to divide by.
  if (!(sum > 0)) return {0, 0, total};
  int64_t part[3];
  double rest[3];
  int64_t given = 0;
  for (int i = 0; i < 3; ++i) {
    const double exact = static_cast<double>(total) * (kept[i] / sum);
    // Each part is at most what the others have not taken yet, so the parts never
    // add up beyond the fans shown, near the end of the int64 range too.
    part[i] = std::min<int64_t>(total - given, whole(exact));
    rest[i] = exact - static_cast<double>(part[i]);
    given += part[i];
  }
  // What the whole parts left over goes to the largest remainders.
  for (int64_t left = total - given; left > 0; --left) {
    int best = 0;
    for (int i = 1; i < 3; ++i)
      if (rest[i] > rest[best]) best = i;
    part[best] += 1;
    // Puts a part that has had its extra fan behind the others, so the next one goes to the next
    // largest remainder.
    rest[best] = -1.0;
  }
  return {part[0], part[1], part[2]};
}

FanSegmentShares fan_segment_shares(const Player& player) {
  // The kept segments' proportions: the same as those of the counts shown.
  // Added as doubles: three segments near the end of the int64 range add up beyond it.
  const double hard = static_cast<double>(std::max<int64_t>(0, player.fans_hardcore()));
  const double reg = static_cast<double>(std::max<int64_t>(0, player.fans_regular()));
  const double cas = static_cast<double>(std::max<int64_t>(0, player.fans_casual()));
  // The counts are whole numbers, so a sum below 1 means 0; dividing by 1 then gives three shares
  // of 0.
  const double sum = std::max(1.0, hard + reg + cas);
  return {hard / sum, reg / sum, cas / sum};
}

std::vector<const Player*> shown_rivals(const GameState& gs) {
  // The pointers belong to the game state's players and must not be kept once that list changes.
  // With fewer than three computer players the list is simply shorter.
  std::vector<const Player*> rivals;
  for (const auto& pl : gs.players)
    if (pl && !pl->is_human && rivals.size() < DASHBOARD_RIVALS_SHOWN) rivals.push_back(pl.get());
  return rivals;
}

std::string rival_list_name(const std::string& name) {
  if (utf8_length(name) <= DASHBOARD_RIVAL_NAME_CHARS) return name;
  // One character is kept free for the "…": a name of 15 characters becomes 13 plus the sign, 14
  // in all. Counting in UTF-8 characters keeps an umlaut from being cut in half.
  std::string cut = utf8_left(name, DASHBOARD_RIVAL_NAME_CHARS - 1);
  while (!cut.empty() && cut.back() == ' ') cut.pop_back();
  return cut + "…";
}

std::optional<DashboardAway> dashboard_away(const GameState& gs, const Player& player) {
  const std::optional<AwayStay> away = away_stay(gs, player);
  if (!away) return std::nullopt;
  DashboardAway row;
  // A stay without a weekly cost gets the text for a flat, with no amount and in the calmer tone.
  const bool hotel = away->weekly_cost > 0;
  row.text = hotel ? t("dash_away_hotel", {{"city", away->city_name}, {"cost", fmt_money(away->weekly_cost)}})
                   : t("dash_away_flat", {{"city", away->city_name}});
  row.tone = hotel ? Tone::Red : Tone::Cyan;
  // The order matters: a journey already planned is shown first, so the way home is not offered
  // beside it.
  if (away->journey_planned) {
    row.beside = DashboardAway::Beside::JourneyPlanned;
    row.beside_text = t("dash_away_on_the_way");
  } else if (away->can_go_home) {
    row.beside = DashboardAway::Beside::GoHome;
    row.beside_text = t("dash_away_go_home");
  } else {
    row.beside = DashboardAway::Beside::Reason;
    // Asked only for its message, which says why the way home cannot be planned now.
    row.beside_text = can_travel_home(gs, player).text();
  }
  return row;
}

}  // namespace mv
