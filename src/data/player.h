#pragma once
// The long-lived records of the simulation: Player (human or rival), Track (one
// produced track) and CityReputation (standing per world city).
//
// Money is euros as a double (may go negative); reputation, burnout and city
// reputation run 0-100; qualities and hype 0-1; weeks are the absolute week counter.
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "base/json_io.h"
#include "data/booking_offer.h"
#include "data/finance_records.h"
#include "data/gig_records.h"
#include "data/label_records.h"
#include "data/library_entry.h"
#include "data/network_records.h"
#include "data/own_event_records.h"
#include "data/remix_offer.h"
#include "data/residency_records.h"
#include "data/rival_state.h"
#include "data/set_records.h"
#include "data/social_records.h"
#include "data/tables.h"
#include "data/transaction.h"
#include "data/travel_records.h"

namespace mv {

// The fan segments as a week's step began (the week summary shows the change).
struct FanSnapshot {
  int64_t hardcore = 0, regular = 0, casual = 0, total = 0;
};

// ---------------------------------------------------------------- PressMention
struct PressMention {
  std::string outlet;  // where it appeared; the weekly press articles use "auto"
  std::string text;
  bool positive = true;
  int week = 0;  // absolute week
};
Json press_mention_to_json(const PressMention& m);
PressMention press_mention_from_json(const Json& j);
const FieldTable<PressMention>& fields_of(const PressMention*);

// ---------------------------------------------------------------- Track
// What a save keeps of a produced track (systems/save/player_fields.cpp lists
// each member once, and a test counts them).
struct TrackState {
  std::string title;
  std::string genre;
  double quality = 0.0;  // 0-1
  std::string owner;     // the owning player's name
  int week_created = 0;
  int64_t streams = 0;
  int64_t weekly_streams = 0;  // streams of the last weekly tick
  bool released = false;
  std::optional<int> release_week;
  double hype = 0.0;  // 0.01-1; starts at 0.8 x quality
  double earned_total = 0.0;
  std::optional<std::string> label;  // label name
  bool label_own = false;            // released on the player's own label

  // Added by other systems: the studio (style, lower case), the Camelot key,
  // rivals' tracks (bpm, energy), a viral release.
  std::optional<std::string> style;
  std::optional<std::string> key;
  std::optional<double> bpm;
  std::optional<double> energy;
  std::optional<bool> went_viral;
};

class Track : public TrackState {
 public:
  Track(std::string title, std::string genre, double quality, std::string owner, int week);

  // Unique in the process, so charts and pages can key a track stably. A copy keeps
  // the serial: it stands for the same track.
  uint64_t serial = 0;

  // Lets a test's tracks count from 1 again, as in a fresh process: a track's chart
  // key comes from its serial, so a seeded game is the same game only then.
  static void restart_serials_for_tests();

  // One week of streams for a released track; returns the euros earned (0.0 while
  // unreleased, and then nothing changes).
  double tick_week(int current_week);
};

// ---------------------------------------------------------------- CityReputation
class CityReputation {
 public:
  std::map<std::string, double> reps;  // city id -> 0-100; a city not in the map has 0

  double get(const std::string& city_id) const;
  // Adds a signed change and keeps the result within 0-100.
  void add(const std::string& city_id, double delta);
  // 0.65 at exactly 0; 0.75 below 20; 0.9 below 40; 1.0 below 60; 1.2 below 80; else 1.5.
  double get_fee_multiplier(const std::string& city_id) const;
  // Reputation / 700, at most 0.15.
  double get_crowd_bonus(const std::string& city_id) const;

  Json to_dict() const;
  // Replaces the map by `d`, every value cut to its whole part (and kept within 0-100);
  // non-numeric values are skipped. Returns the object itself.
  CityReputation& from_dict(const Json& d);
};

// ---------------------------------------------------------------- PlayerState
// Everything the game keeps of a player apart from the produced tracks (held by
// address), the fan segments and the run-time fields. A plain copyable record: the
// week's snapshot is one copy of it, and the save file's field table
// (systems/save/player_fields.cpp) lists each member once; a test counts the
// members against that table, so a member added here without a saved key (or an
// entry in the table's list of unsaved members) fails the build's tests.
struct PlayerState {
  // ---- identity
  std::string name;   // also keys the week results and the rival controllers
  std::string color;  // hex colour of the fixed palette
  bool is_human = true;
  std::optional<std::string> ai_profile;  // rival profile id; none for the human

  // ---- money
  double money = 800.0;
  double monthly_costs = 500.0;
  double total_earned = 0.0;

  // ---- skills (0-100, fractional through training)
  double skill_djing = 20;
  double skill_production = 0;
  double skill_networking = 5;
  double skill_social = 5;
  double skill_business = 5;
  double reputation = 5;  // 0-100

  // ---- fans (whole counts)
  int64_t fans_local = 50;
  int64_t fans_social = 0;
  int64_t fans_streaming = 0;
  int64_t fans_festival = 0;

  // ---- gear
  std::string dj_equipment = "ctrl_cheap";
  std::vector<std::string> prod_equipment;  // each id once
  std::vector<std::string> software{"pirated_daw"};
  bool has_technics = false;

  // ---- career
  int stage = 0;
  int64_t gigs_played = 0;
  int gigs_this_month = 0;
  std::optional<std::string> best_venue;  // "festival_main" once played there

  std::vector<LibraryEntry> music_library;   // in the order acquired
  std::vector<BookingOffer> booking_offers;  // open and accepted gig offers

  bool has_agent = false;
  double agent_cut = 0.15;
  std::vector<PressMention> press_mentions;  // newest 20
  double pr_budget = 0.0;

  // ---- burnout
  int burnout_risk = 0;  // 0-100
  bool is_burned_out = false;
  int burnout_weeks_left = 0;
  bool burnout_survived = false;

  // ---- weekly-decision effects
  double stream_cut = 0.0;  // share of track income withheld
  int stream_cut_weeks = 0;
  bool booking_lock = false;
  int booking_lock_weeks = 0;

  int weeks_played = 0;
  WeekPlan week_plan = DEFAULT_WEEK_PLAN();
  // Saved as "_locked_week_plan": the plan frozen when the week was ended. The weekly
  // operations read it in preference to week_plan (see active_plan()).
  std::optional<WeekPlan> locked_week_plan;
  // Saved as "_prod_done_week": week of the last finished studio production (-1 when absent).
  std::optional<int> prod_done_week;

  // ---- merchandise
  bool merch_unlocked = false;
  double merch_income_weekly = 0.0;
  std::set<std::string> merch_items;

  // ---- social posts of the week. Saved, so a game loaded again in the same week keeps
  // the posts already made; a list of an earlier week counts as empty (systems/career/social.h).
  std::vector<SocialPost> social_posts_week;  // saved as "_social_posts_week"
  int social_posts_done_week = 0;             // saved as "_social_posts_done_week": the list's week

  std::vector<RemixRequest> pending_remixes;  // remix requests from the random events
  std::optional<std::string> skill_path;
  std::vector<std::string> skill_tree_unlocked;
  std::vector<PlannedEvent> planned_events;  // own events in booking order (played and cancelled stay)
  std::set<std::string> endgame_achieved;
  std::map<std::string, int> blacklisted_venues;  // venue id -> weeks the ban still runs
  std::map<std::string, double> equipment_wear;   // gear id -> wear 0-1
  int fan_plateau_weeks_left = 0;

  // ---- fields attached later by their systems (absent until first use; readers treat
  // absence as the default).
  std::optional<CityReputation> city_rep;                  // gig simulation, loading
  std::optional<std::string> distributor;                  // distributor id
  std::optional<std::string> current_city;                 // travel (default "berlin")
  std::optional<std::string> home_city;                    // travel (default "berlin")
  std::optional<std::vector<std::string>> city_history;    // travel (default ["berlin"])
  std::optional<bool> is_traveling;                        // travel
  std::vector<TravelPlan> travel_plan;                     // travel: journeys, planned and completed
  std::vector<SecondHome> second_homes;                    // travel
  std::optional<int> skill_points_earned;                  // skill tree
  std::optional<int> skill_points_spent;                   // skill tree
  std::vector<std::string> skill_point_log;                // skill tree: "+N (reason)", newest last
  std::optional<double> weekly_income_bonus;               // skill effects, endgame page
  std::optional<double> endgame_track_quality;             // endgame page
  std::optional<double> endgame_gig_fee_bonus;             // endgame page
  std::vector<SavedMixtape> mixtapes;                      // residencies: in the order made
  std::vector<ResidentApplication> resident_applications;  // residencies: in the order sent
  std::vector<ResidentContract> resident_contracts;        // residencies: running contracts
  std::vector<RemixOffer> remix_offers;                    // remix commissions, oldest first
  std::optional<RemixOffer> active_remix;                  // remix commissions: the one being worked on
  std::vector<RemixOffer> completed_remixes;               // remix commissions handed in
  std::optional<std::vector<BookingSet>> booking_sets;     // DJ-set scoring: one set per booking key
  std::vector<LibraryEntry> current_set;                   // DJ-set scoring
  std::optional<NetworkSystem> network;                    // contact network
  std::optional<LabelContract> label_contract;             // label contracts: the current or last deal
  std::vector<LabelDemo> label_demos;                      // label contracts: demos sent, oldest first
  std::optional<OwnLabel> own_label;                       // own label, from its founding on
  std::optional<Tour> active_tour;                         // tours: the running or last tour
  // Open loans in the order taken; saved under two names, "loans" and "active_loans".
  std::vector<LoanEntry> loans;
  std::optional<std::set<std::string>> achievements;         // unlocked achievement ids
  std::vector<FinanceHistoryEntry> finance_history;          // weekly rows, newest FINANCE_HISTORY_MAX
  std::vector<FinanceYearEntry> finance_years;               // yearly sums of every week filed
  std::vector<GigHistoryEntry> gig_history;                  // gig simulation: newest GIG_HISTORY_MAX
  std::optional<std::vector<std::string>> venue_blacklist;   // gig simulation: venues with bad gigs
  std::optional<std::string> career_path;                    // carried in save files
  std::optional<std::string> bio, hometown, favorite_genre;  // profile texts
  std::optional<RivalState> rival_state;                     // rivals: what the controller remembers
};

// ---------------------------------------------------------------- Player
class Player : public PlayerState {
 public:
  Player(std::string name, std::string color, bool is_human = true,
         std::optional<std::string> ai_profile = std::nullopt);
  Player(const Player&) = delete;
  Player& operator=(const Player&) = delete;
  ~Player();

  std::vector<std::unique_ptr<Track>> tracks;  // in production order; pointers stay stable

  // ---- run-time fields: never written into save files, but for the week's money log
  struct Runtime {
    std::optional<int64_t> gigs_at_week_start;  // gigs_played before the week's gigs
    std::vector<GigResult> last_gig_results;    // the week's gigs, no-shows left out
    std::string last_event_type;                // "gig" after a gig; read by the social page
    std::optional<FanSnapshot> fans_snapshot;   // the fan segments before the step
    std::optional<int> krise_shown_week;        // week of the last financial-crisis popup

    // Activity flags of the week being ended; cleared after the weekly step.
    bool gig_played_this_week = false;
    bool post_done_this_week = false;
    bool prod_done_this_week = false;
    bool remix_done_this_week = false;
    bool network_done_this_week = false;
    bool label_deal_this_week = false;
    bool resident_won_this_week = false;

    // The studio's choices for the next session: the genre (none: the market's trend)
    // and the production style in lower case ("" counts as "standard").
    std::optional<std::string> prod_genre;
    std::string prod_style;

    bool on_vacation = false;                  // the last burnout calculation was a vacation week
    std::vector<std::string> recent_dilemmas;  // ids of the last five decisions drawn

    std::string difficulty = "normal";        // the difficulty profile applied to this player
    std::string difficulty_label = "NORMAL";  // that profile's label name
    bool merch_hint_given = false;            // the one-time merch hint at 100 fans was shown

    // The residency clubs on offer in the four-week cycle `resident_club_cycle` (-1: none drawn).
    std::vector<ResidentClub> resident_club_cache;
    int resident_club_cycle = -1;

    // Money log: the current week's entries and the newest ALL_TRANSACTIONS_MAX of the run.
    // The one run-time list a save keeps: a week resumed from a file still knows what it
    // has paid, and its finance record stays whole (a load starts the run's list with it).
    std::vector<TransactionEntry> week_transactions;
    std::deque<TransactionEntry> all_transactions;  // the oldest dropped from the front
    // The week that ended last: its whole log, and the money it began with (none when
    // the game was started or loaded during it). The week summary reads both.
    std::vector<TransactionEntry> last_week_moves;
    std::optional<double> last_week_start_money;
    std::optional<double> week_start_money;  // the money as the running week began
    // The social-media fans the last plan brought (none before the first step), and
    // whether they stayed away because that week had no gig, post, production, remix
    // or contact: the week summary reports what happened, not an estimate.
    std::optional<int64_t> social_fans_gained;
    bool social_week_idle = false;

    // Clears the five activity flags for the next week (after the weekly step read them).
    void clear_activity_flags() {
      gig_played_this_week = post_done_this_week = prod_done_this_week = false;
      remix_done_this_week = network_done_this_week = false;
    }
  };
  Runtime rt;

  // ---- derived values
  // Counts that add up (all fans, the streams of all own tracks) stop at the top of
  // the int64 range instead of wrapping around into negative numbers.
  int64_t total_fans() const;
  int64_t all_streams() const;
  // Fan segments: derived from the total until assigned, then the stored count.
  int64_t fans_hardcore() const;
  int64_t fans_regular() const;
  int64_t fans_casual() const;
  // Stores max(0, whole part of v); from then on that segment no longer follows the total.
  void set_fans_hardcore(double v);
  void set_fans_regular(double v);
  void set_fans_casual(double v);

  double dj_quality() const;
  double prod_quality() const;
  // The frozen plan of the week when there is one, else week_plan.
  const WeekPlan& active_plan() const;

  // ---- operations
  // The STAGES row of the highest stage whose min_fans and min_rep are both reached.
  const StageRow& get_stage_data() const;
  void update_stage();

  // Buys a record at its price (2.0 without one), fills a missing bpm and energy from
  // its style and appends it to music_library. False (nothing changed) when money is short.
  bool buy_track(LibraryEntry track_data);

  // Monthly fan decay (month end).
  void fan_churn();
  // Fans from a played gig at a venue of that capacity and minimum stage; returns the
  // hardcore fans gained.
  int64_t gain_fans_from_gig(int64_t capacity, int min_stage, double crowd_score);
  int64_t gain_fans_from_gig(const VenueRow& venue, double crowd_score);
  // A venue record as a map: "capacity" (100 when missing), "min_stage" (0).
  int64_t gain_fans_from_gig(const Json& venue, double crowd_score);

  // The week's skill training on the active plan; nothing while burned out.
  void apply_skill_training();
  // Burnout risk of the week; true when the player collapses this week.
  bool calculate_burnout(int gigs_this_week = 0);
  // Counts a collapse down and ends it when no weeks are left.
  void tick_burnout();

  // Appends a mention; only the newest 20 are kept.
  void add_press_mention(const std::string& outlet_id, const std::string& text, bool positive, int week);

  struct QualityPart {
    std::string name;
    double value = 0.0;
  };
  struct ProdQualityBreakdown {
    QualityPart software, skill, equipment;
    double total = 0.0;
  };
  // For display: the best DAW, the skill part, the studio-gear bonus and their total.
  ProdQualityBreakdown prod_quality_breakdown() const;

  bool owns_software(const std::string& id) const;
  bool owns_prod_equipment(const std::string& id) const;

 private:
  std::optional<int64_t> fans_hardcore_;
  std::optional<int64_t> fans_regular_;
  std::optional<int64_t> fans_casual_;
};

}  // namespace mv
