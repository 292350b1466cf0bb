#pragma once
// The rival controller: plays one computer rival's week with the records the
// human uses (plan, gear, software, records, tracks, releases, offers, resident
// clubs, remixes, social posts, skills, merch), deciding by the fixed chances of
// its strategy profile and applying the outcomes directly, without mini-games.
//
// The controller is a small copyable value; what it remembers from week to week
// (resident clubs applied to, production cooldown) lives on the rival's player
// record (`Player::rival_state`), so saves and the week snapshot carry it.
#include <string>
#include <vector>

#include "base/json_io.h"
#include "base/lang.h"

namespace mv {

class GameState;
class Player;
struct RivalState;
struct WeekResult;

// One strategy profile. Hour shares are fractions of the hours left after rest;
// `rest` is hours.
struct AIProfile {
  std::string id;
  std::string desc_key;  // translation key of the profile's description
  double djing = 0, production = 0, networking = 0, social = 0, business = 0;
  int rest = 6;
  double gig_accept = 0.65;  // chance to take an offer that pays enough
  int64_t min_fee = 0;       // euros
  double prod_chance = 0.4;
  double social_chance = 0.5;
  std::vector<std::string> skill_focus;  // skill branches it prefers
};
// "grinder", "producer", "networker", "allrounder", in that order.
const std::vector<AIProfile>& AI_PROFILES();
// The row of a profile id; any other id gives the "grinder" row.
const AIProfile& ai_profile(const std::string& id);
// The styles a profile prefers ("allrounder": none).
const std::vector<std::string>& profile_genres(const std::string& profile);

// Eight style names drawn for a rival: with a market, weighted by each style's
// popularity (at least 0.05), the profile's own styles three times; without one,
// the profile's list (all styles for "allrounder"), else a fixed techno list.
std::vector<std::string> _get_market_genres(const GameState& gs, const std::string& profile);

// "[W<week>] <rival> <text>" into the feed, type neutral, with the key and values
// kept for translating again. A failure is swallowed.
void _news(GameState& gs, const Player& player, const std::string& text_key, const TArgs& params = {});

class AIPlayer {
 public:
  // `profile` outside the four known ids becomes "grinder".
  explicit AIPlayer(Player& player, std::string profile = "grinder");

  Player* player;  // the rival (owned by the game state)
  std::string profile;
  // The rival's result of the running week, handed in by the weekly step before
  // the turn; its `ai_actions` collects the turn's actions. None outside a step.
  WeekResult* week_result = nullptr;

  // The memory kept on the player (made on first use).
  RivalState& state();

  // Counts an action for the week summary: numbers add up, other values replace.
  void record(const std::string& key, const Json& value);

  // The rival's whole week, in this order: money rescue, week plan, burnout
  // recovery, gear, software, records, production, release, distributor, gigs,
  // resident club, remix, social post, skill points, merch.
  void execute_turn(GameState& gs);

  // The steps of the turn, each usable alone (tests call them one by one).
  void plan_week();
  void buy_gear(GameState& gs);
  void buy_software(GameState& gs);
  void buy_records(GameState& gs);
  void produce(GameState& gs);
  void release(GameState& gs);
  void sign_distributor(GameState& gs);
  void play_gigs(GameState& gs);
  void try_residency(GameState& gs);
  void do_remix(GameState& gs);
  void social_post(GameState& gs);
  void spend_skill_points();
  void unlock_merch();
};

// The clubs of the rival's resident contracts become the clubs it has applied to,
// so a loaded rival never applies to its own club again.
void remember_resident_contracts(Player& rival);

}  // namespace mv
