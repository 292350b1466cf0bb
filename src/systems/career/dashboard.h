#pragma once
// The figures the dashboard shows that take a rule rather than a plain read: the
// studio's level from the gear, which scene picture or video stands at the top,
// the progress towards the next career stage, the chance of a viral hit, the
// wear of the DJ gear and a stay away from home.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/paths.h"
#include "base/tone.h"

namespace mv {

class GameState;
class Player;

inline constexpr int SCENE_COUNT = 5;  // scene files 0..4

// 0..4: two points for DJ gear of catalog quality 0.85 or more (one from 0.6; the
// best of the current gear and the turntable when owned), one for any production
// gear, one for software whose id holds "live" or "pro" (any case).
int studio_level(const Player& player);

// The scene at the top: a club by the player's stage while any gig is accepted
// (its video, else its picture, else the painted club), otherwise the studio by
// its level (its picture, else the painted studio). Each file is the player's own
// from `user_dir` (the user's assets folder) when there is one, else the shipped one.
struct DashboardScene {
  enum class Kind { VenueVideo, VenuePicture, VenuePainted, StudioPicture, StudioPainted };
  Kind kind = Kind::StudioPainted;
  int index = 0;     // stage or studio level, 0..4
  std::string path;  // the file for a video or a picture
};
DashboardScene choose_dashboard_scene(const Player& player, const std::string& assets_dir,
                                      const std::string& user_dir = user_assets_dir());
// The scene file names: "venue_<i>.mp4", "venue_<i>.png", "studio_<i>.png".
std::string scene_file(const char* kind, int index, const char* ext);
// A venue video over 50 MB makes the page slow to show: the console line that
// says so ("[VIDEO] Warnung: ..." with its name and size in whole MB, pointing to a
// smaller conversion); none for a smaller file. It plays all the same.
inline constexpr double VENUE_VIDEO_WARN_MB = 50.0;
std::optional<std::string> venue_video_warning(const std::string& file_name, int64_t bytes);

// The five skills as the skills column lists them, in this order: DJing (cyan),
// production (purple), networking (yellow), social (pink), business (green); each
// with its name's language key and its value as every page shows it (skill_points).
struct ShownSkill {
  const char* key;  // "skill_djing", ...
  int points;       // 0..100
  Tone tone;
};
std::vector<ShownSkill> shown_skills(const Player& player);

// Progress of one figure towards the next stage's minimum.
struct StageRowProgress {
  double progress = 0.0;  // 0..1
  double missing = 0.0;   // at least 0
  bool ready() const { return missing <= 0.0; }
};
struct StageProgress {
  int stage = 0;  // the stored stage, 0..4
  bool last = false;
  StageRowProgress fans, rep;  // meaningful when not last
  bool both_ready() const { return !last && fans.ready() && rep.ready(); }
};
StageProgress stage_progress(const Player& player);

// The weekly chance of a viral hit of the best released track: min(0.99, quality x
// 0.08 + social skill x 0.001 + 0.02); none without a released track. Its tone is
// chance_tone (systems/value_tones.h).
std::optional<double> virality_chance(const Player& player);

// The wear of the current DJ gear, 0 without an entry; shown above 0.05, in its
// wear_tone (systems/value_tones.h).
double dj_gear_wear(const Player& player);
bool shows_gear_wear(double wear);

// The sum of the streams of all own tracks (stops at the int64 end).
int64_t total_streams(const Player& player);

// Each fan segment's share of the three segments together, 0..1 each; all 0 while
// the segments hold no fans.
struct FanSegmentShares {
  double hardcore = 0.0;
  double regular = 0.0;
  double casual = 0.0;
};
FanSegmentShares fan_segment_shares(const Player& player);

// The fan segments as every page counts them: the kept segments' proportions laid
// over the fans shown, so that hardcore + regular + casual is total_fans (each the
// whole part of its share, the rest to the largest remainders, hardcore first among
// equals); all casual while the segments hold no fans.
struct FanSegments {
  int64_t hardcore = 0;
  int64_t regular = 0;
  int64_t casual = 0;
};
FanSegments shown_fan_segments(const Player& player);

// The row about a stay away from home in the current week (none at home), by
// `away_stay` (systems/world/travel.h): where the week is spent with its hotel cost,
// and beside it a note that a journey is planned, the way home, or why the way home
// cannot be planned now.
struct DashboardAway {
  enum class Beside { JourneyPlanned, GoHome, Reason };
  std::string text;  // translated
  Tone tone = Tone::Red;
  Beside beside = Beside::GoHome;
  std::string beside_text;  // the note, the button's caption or the reason
};
std::optional<DashboardAway> dashboard_away(const GameState& gs, const Player& player);

// The rivals the statistics column lists: the first three computer players, in the
// game's player order.
inline constexpr size_t DASHBOARD_RIVALS_SHOWN = 3;
std::vector<const Player*> shown_rivals(const GameState& gs);
// A rival's name as that list shows it: whole up to DASHBOARD_RIVAL_NAME_CHARS
// characters, else cut shorter and ended with "…" (no space before it), so the
// list's other columns keep their place.
inline constexpr size_t DASHBOARD_RIVAL_NAME_CHARS = 14;
std::string rival_list_name(const std::string& name);

}  // namespace mv
