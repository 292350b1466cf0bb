/*
 * Turns a fixed table of post types into translated records, decides whether a player may post one
 * this week, applies a post's effects and builds the social page from the same tests. post_social
 * runs can_post_social first and then hands the type and a random source to make_social_post,
 * which changes the player and records the post. The week's posts live in a list on the player,
 * stamped with the week it belongs to. Readers treat a list with another week's stamp as empty,
 * and the writing path clears it before adding.
 */
#include "systems/career/social.h"

#include <algorithm>

#include "base/format.h"
#include "base/lang.h"
#include "base/rng.h"
#include "base/text.h"
#include "data/player.h"
#include "systems/career/skills.h"
#include "systems/career/social_actions.h"
#include "systems/career/social_mechanics.h"
#include "systems/common/finance.h"
#include "systems/game_state.h"

namespace mv {

namespace {

// Returns its argument unchanged; it marks a literal in the table as a translation key that
// make_type later passes to t().
constexpr const char* KEY(const char* k) { return k; }

// One possible backfire of a post type. Negative numbers take away and positive ones give, so a
// row may also bring fans or money.
struct BadRow {
  const char* key;
  int rep;
  int64_t fans;
  int money;
};

// A post type as the table stores it, with keys in place of texts. The table is built once, so
// translated text kept here would stay in the language of that first call.
struct PostRow {
  const char* id;
  const char* icon;
  const char* name_key;
  const char* desc_key;
  int cost;
  std::pair<int64_t, int64_t> local, social;
  double viral;
  int rep;
  const char* best_after;
  // Has to be one of the strings social_requirement_met tests for; an empty or unknown one counts
  // as no requirement.
  const char* requires_what;
  double bad_chance;
  std::vector<BadRow> bad;
};

const std::vector<PostRow>& post_rows() {
  // Built on the first call and then shared by reference. The row order is the order of the cards
  // on the page.
  static const std::vector<PostRow> rows = {
      {"dj_set_video",
       "🎧",
       KEY("post_dj_set_video"),
       KEY("post_dj_set_desc"),
       0,
       {20, 80},
       {100, 400},
       0.08,
       1,
       "gig",
       "",
       0.05,
       {{KEY("bad_mix_quality"), -3, -50, 0}, {KEY("bad_track_id"), -1, 20, 0}}},
      {"studio_clip",
       "🎹",
       KEY("post_studio_clip"),
       KEY("post_studio_desc"),
       0,
       {5, 20},
       {50, 200},
       0.05,
       2,
       "track",
       "",
       0.04,
       {{KEY("press_fake_equip"), -4, -30, 0}, {KEY("event_pirated_daw"), -5, -80, 0}}},
      {"travel_story",
       "✈️",
       KEY("post_travel_story"),
       KEY("post_travel_desc"),
       0,
       {10, 40},
       {150, 500},
       0.10,
       0,
       "tour",
       "",
       0.06,
       {{KEY("bad_lifestyle"), -3, -20, 0},
        {KEY("press_eco_criticism"), -2, -10, 0},
        {KEY("press_hotel_flex"), -4, 30, 0}}},
      {"label_announce",
       "📻",
       KEY("post_label_announce"),
       KEY("post_label_desc"),
       0,
       {30, 100},
       {200, 800},
       0.15,
       3,
       "label",
       "label_contract",
       0.05,
       {{KEY("bad_label_sellout"), -5, -40, 0}, {KEY("press_fans_disappointed"), -2, -60, 0}}},
      {"track_preview",
       "🎵",
       KEY("post_track_preview"),
       KEY("post_track_desc"),
       0,
       {15, 60},
       {100, 600},
       0.12,
       1,
       "track",
       "has_track",
       0.06,
       {{KEY("bad_sample_klau"), -4, -20, 0}, {KEY("bad_generic"), -2, -30, 0}, {KEY("bad_early_leak"), -1, -50, 0}}},
      {"paid_promo",
       "💰",
       KEY("post_paid_promo"),
       KEY("post_paid_desc"),
       200,
       {50, 150},
       {500, 2000},
       0.05,
       -1,
       "",
       "",
       0.10,
       {{KEY("bad_fake_hype"), -6, -100, 0},
        {KEY("bad_wrong_target"), 0, -200, -100},
        {KEY("bad_algo_ban"), -1, 0, 200}}},
      {"collab_post",
       "🤝",
       KEY("post_collab"),
       KEY("post_collab_desc"),
       0,
       {40, 120},
       {300, 1000},
       0.20,
       2,
       "collab",
       "has_network",
       0.07,
       {{KEY("bad_collab_drama"), -5, -80, 0},
        {KEY("bad_collab_fake"), -2, -30, 0},
        {KEY("bad_collab_overshadow"), 0, -50, 0}}},
  };
  return rows;
}

// Copies a row and looks up its texts at the time of the call, so a language change shows in the
// next record made.
SocialPostType make_type(const PostRow& r) {
  SocialPostType type;
  type.id = r.id;
  type.name_key = r.name_key;
  type.name = t(r.name_key);
  type.desc = t(r.desc_key);
  type.icon = r.icon;
  type.cost = r.cost;
  type.fans_local = r.local;
  type.fans_social = r.social;
  type.viral_chance = r.viral;
  type.rep_delta = r.rep;
  type.best_after = r.best_after;
  type.requires_what = r.requires_what;
  type.bad_chance = r.bad_chance;
  // The braces fill SocialBadEvent by position: key, text, reputation, fans, money. Reordering
  // that struct's fields would silently swap the numbers.
  for (const BadRow& b : r.bad) type.bad_events.push_back({b.key, t(b.key), b.rep, b.fans, b.money});
  return type;
}

// The process-wide generator as a post's draws.
class GlobalDraws : public SocialDraws {
 public:
  double random() override { return Rng::global().random(); }
  int64_t randint(int64_t lo, int64_t hi) override { return Rng::global().randint(lo, hi); }
  double uniform(double lo, double hi) override { return Rng::global().uniform(lo, hi); }
};

// Keeps reputation within 0 to 100; a post worth +3 at 98.5 ends at 100.
double clamp_rep(double rep) { return std::clamp(rep, 0.0, 100.0); }

// The list for this week: one kept from an earlier week is dropped first.
std::vector<SocialPost>& week_list(Player& player, const GameState& gs) {
  // Clearing and stamping belong together: a new stamp on an old list would make last week's posts
  // count against this week's limit. Code that adds a post goes through here for that reason.
  if (player.social_posts_done_week != gs.current_week) {
    player.social_posts_week.clear();
    player.social_posts_done_week = gs.current_week;
  }
  return player.social_posts_week;
}

}  // namespace

std::vector<SocialPostType> get_social_post_types() {
  std::vector<SocialPostType> out;
  out.reserve(post_rows().size());
  for (const PostRow& r : post_rows()) out.push_back(make_type(r));
  return out;
}

bool find_social_post_type(const std::string& id, SocialPostType& out) {
  // A linear search that translates just the row it finds, and leaves the caller's record alone
  // when no id matches.
  for (const PostRow& r : post_rows())
    if (id == r.id) {
      out = make_type(r);
      return true;
    }
  return false;
}

int social_weekly_limit(const Player& player) { return player.stage >= 2 ? 3 : 2; }

int social_hours(const Player& player) { return player.active_plan().social; }

bool social_hours_from_locked_plan(const Player& player) { return player.locked_week_plan.has_value(); }

std::vector<SocialPost> social_posts_this_week(const Player& player, const GameState& gs) {
  // The player is const here, so an outdated list is reported as empty and left for week_list to
  // clear.
  if (player.social_posts_done_week != gs.current_week) return {};
  return player.social_posts_week;
}

bool social_posted_this_week(const Player& player, const GameState& gs, const std::string& type_id) {
  // Without this test a post from an earlier week would block its type now.
  if (player.social_posts_done_week != gs.current_week) return false;
  return std::any_of(player.social_posts_week.begin(), player.social_posts_week.end(),
                     [&](const SocialPost& p) { return p.id == type_id; });
}

bool social_requirement_met(const Player& player, const SocialPostType& type) {
  const std::string& need = type.requires_what;
  // A contract that exists but is no longer active does not meet the requirement.
  if (need == "label_contract") return player.label_contract && player.label_contract->active;
  if (need == "has_track")
    return std::any_of(player.tracks.begin(), player.tracks.end(), [](const auto& tr) { return !tr->released; });
  if (need == "has_network")
    return player.network && std::any_of(player.network->npcs.begin(), player.network->npcs.end(),
                                         [](const NPC& n) { return n.unlocked; });
  // Reached by types without a requirement, and by any string not tested above.
  return true;
}

// Mirrors the cases of social_requirement_met; a new requirement needs a branch in both, or its
// refusal would carry an empty key.
std::string social_requirement_key(const SocialPostType& type) {
  if (type.requires_what == "label_contract") return "social_requires_label";
  if (type.requires_what == "has_track") return "social_requires_track";
  if (type.requires_what == "has_network") return "social_requires_network";
  return "";
}

double social_viral_chance(const SocialPostType& type, double viral_mult) {
  // A type at 0.20 with a skill factor of 5 would reach 1.0 and is held at 0.8.
  return std::min(SOCIAL_VIRAL_CAP, type.viral_chance * viral_mult);
}

int64_t social_fans_won(int64_t draw, bool context_bonus, int stage, double social_fan_bonus) {
  const double bonus = context_bonus ? SOCIAL_CONTEXT_BONUS : 1.0;
  // The factors multiply rather than add. A draw of 100 after a matching event, at stage 1 with a
  // fan bonus of 0.5, gives 100 x 1.5 x 1.2 x 1.5 = 270.
  return whole(static_cast<double>(draw) * bonus * (1 + 0.2 * stage) * (1 + social_fan_bonus));
}

// ---- the action

ActionResult can_post_social(const GameState& gs, const Player& player, const std::string& type_id) {
  SocialPostType type;
  if (!find_social_post_type(type_id, type)) return ActionResult::failure("social_unknown_post");
  // Tested before the limit, so repeating a type names that as the reason even when the week is
  // also full.
  if (social_posted_this_week(player, gs, type_id))
    return ActionResult::failure("social_already_posted").with_tone(Tone::Yellow);
  if (!social_requirement_met(player, type)) return ActionResult::failure(social_requirement_key(type));
  // The limit is compared with the posts already made: at stage 2 two posts still leave room for a
  // third, and three refuse.
  if (static_cast<int>(social_posts_this_week(player, gs).size()) >= social_weekly_limit(player))
    return ActionResult::failure("social_limit_reached", {{"limit", social_weekly_limit(player)}})
        .with_tone(Tone::Yellow);
  if (social_hours(player) < SOCIAL_HOURS_NEEDED) return ActionResult::failure("social_hours_warning");
  // Money equal to the fee is enough. A free post skips the test, so a player in debt can still
  // make one.
  if (type.cost > 0 && player.money < type.cost) return ActionResult::failure("shop_no_money");
  return ActionResult::success("");
}

ActionResult post_social(GameState& gs, Player& player, const std::string& type_id, SocialPostReport* report) {
  // The check is repeated at the moment of posting, because the state may have changed since the
  // page was drawn.
  if (ActionResult r = can_post_social(gs, player, type_id); !r.ok) return r;
  SocialPostType type;
  // The result can be ignored: can_post_social has just found the same id.
  find_social_post_type(type_id, type);
  GlobalDraws draws;
  return make_social_post(gs, player, type, draws, report);
}

// Applies the post without asking for permission, so the caller must have checked it. Draws happen
// in a fixed order, and a type with no bad chance or no bad events skips the backfire draw, which
// moves the later draws of a scripted sequence forward by one.
ActionResult make_social_post(GameState& gs, Player& player, const SocialPostType& type, SocialDraws& draws,
                              SocialPostReport* report) {
  SocialPostReport out;
  out.name = type.name;
  out.icon = type.icon;
  Changed changed = Changed::Stats;

  // 1. The fee.
  if (type.cost > 0) {
    // Taken before the backfire roll, so a failed paid post still costs its fee.
    player.money -= type.cost;
    log_transaction(player, -static_cast<double>(type.cost), TxCategory::Social, tx_key(type.name_key));
    changed = changed | Changed::Money;
  }

  // 2. The backfire: the post is made, but it brings nothing but the bad event.
  if (type.bad_chance > 0 && !type.bad_events.empty() && draws.random() < type.bad_chance) {
    // The condition above rules out an empty list, so this is at least 0. The clamp below keeps
    // the index valid even if the source returns a number outside the range.
    const int64_t last = static_cast<int64_t>(type.bad_events.size()) - 1;
    const SocialBadEvent& bad =
        type.bad_events[static_cast<size_t>(std::clamp<int64_t>(draws.randint(0, last), 0, last))];
    if (bad.rep != 0) player.reputation = clamp_rep(player.reputation + bad.rep);
    // A loss stops at zero: 30 fans with a change of -50 leave 0. Both directions use the
    // saturating add.
    player.fans_social = bad.fans < 0 ? std::max<int64_t>(0, sat_add(player.fans_social, bad.fans))
                                      : sat_add(player.fans_social, bad.fans);
    if (bad.money != 0) {
      // The money a backfire moves is in the log like every other movement.
      player.money += bad.money;
      log_transaction(player, static_cast<double>(bad.money), TxCategory::Social, tx_key(bad.text_key));
      changed = changed | Changed::Money;
    }
    // A backfired post still fills one of the week's places and blocks its type until next week.
    week_list(player, gs).push_back(SocialPost{type.id, bad.fans, true});
    // Returning from this branch skips the later steps, so burnout does not rise and
    // last_event_type stays, leaving the context bonus open for the next post.
    out.backfired = true;
    out.fans_won = bad.fans;
    if (report) *report = out;
    ActionResult r = ActionResult::success("social_backfire", {{"text", bad.text}}, changed);
    r.tone = Tone::Red;
    return r;
  }

  // 3. The context bonus after a matching event.
  const SkillBonuses skills = get_skill_bonuses(player);
  // Has to be read before step 8 overwrites last_event_type with this post's id. After that the
  // earlier event no longer matches, so one event does not give the bonus to two posts in a row.
  out.context_bonus = !type.best_after.empty() && player.rt.last_event_type == type.best_after;

  // 4. Social fans.
  const int64_t draw = draws.randint(type.fans_social.first, type.fans_social.second);
  // This amount, before any viral extra, is the base for both the streaming share and the viral
  // extra.
  int64_t won = social_fans_won(draw, out.context_bonus, player.stage, skills.social_fan_bonus);
  player.fans_social = sat_add(player.fans_social, won);
  player.rt.post_done_this_week = true;

  // 5. Local fans.
  player.fans_local = sat_add(player.fans_local, draws.randint(type.fans_local.first, type.fans_local.second));

  // 6. Streaming fans.
  player.fans_streaming = sat_add(player.fans_streaming, whole(static_cast<double>(won) * draws.uniform(0.05, 0.15)));

  // 7. Reputation.
  if (type.rep_delta != 0) player.reputation = clamp_rep(player.reputation + type.rep_delta);

  // 8. The last event and the strain.
  player.rt.last_event_type = type.id;
  player.burnout_risk = std::min(100, player.burnout_risk + 1);

  // 9. The viral roll.
  if (draws.random() < social_viral_chance(type, skills.viral_mult)) {
    // With 200 fans won and a factor of 3.0 the extra is 600, streaming gains another 120 and the
    // post's total becomes 800.
    const int64_t extra = whole(static_cast<double>(won) * draws.uniform(2.0, 5.0));
    player.fans_social = sat_add(player.fans_social, extra);
    player.fans_streaming = sat_add(player.fans_streaming, whole(static_cast<double>(extra) * 0.2));
    // Added before the news and the record are written, so both show the total including the viral
    // extra.
    won = sat_add(won, extra);
    out.viral = true;
    out.viral_extra = extra;
    gs.add_news(t("social_viral_news", {{"name", type.name}, {"fans", static_cast<long long>(won)}}), &player, "good",
                "social_viral_news", TArgs{{"name", type.name}, {"fans", static_cast<long long>(won)}});
  }

  // 10. The week's record.
  week_list(player, gs).push_back(SocialPost{type.id, won, false});
  // The page's report and the week's record carry the same total.
  out.fans_won = won;
  if (report) *report = out;
  return ActionResult::success("social_posted",
                               {{"icon", type.icon},
                                {"fans", static_cast<long long>(won)},
                                {"bonus", out.context_bonus ? t("social_context_bonus") : std::string()},
                                {"viral", out.viral ? t("social_viral_tag") : std::string()}},
                               changed);
}

// ---- the page's view

SocialPageView social_page_view(const GameState& gs, const Player& player) {
  SocialPageView v;
  v.fans_social = player.fans_social;
  v.fans_local = player.fans_local;
  v.posts = static_cast<int>(social_posts_this_week(player, gs).size());
  v.limit = social_weekly_limit(player);
  v.hours = social_hours(player);
  v.hours_from_locked_plan = social_hours_from_locked_plan(player);
  v.hours_short = v.hours < SOCIAL_HOURS_NEEDED;
  // The types are fetched anew for each view, which gives the cards their texts in the current
  // language.
  for (const SocialPostType& type : get_social_post_types()) {
    SocialCardView c;
    c.id = type.id;
    c.icon = type.icon;
    c.name = type.name;
    c.desc = type.desc;
    c.fans_range = t("social_fans_range", {{"min", static_cast<long long>(type.fans_social.first)},
                                           {"max", static_cast<long long>(type.fans_social.second)}});
    std::vector<std::string> info;
    if (type.cost > 0) info.push_back(t("social_cost_prefix", {{"cost", fmt_money(type.cost)}}));
    if (type.rep_delta != 0)
      info.push_back(
          t("social_rep_label", {{"rep", (type.rep_delta > 0 ? "+" : "") + std::to_string(type.rep_delta)}}));
    // Shows the type's own chance, without the skills' factor that the roll applies.
    info.push_back(t("social_viral_chance", {{"pct", fmt_percent_nearest(type.viral_chance)}}));
    for (const std::string& part : info) c.info += (c.info.empty() ? "" : "  ") + part;

    const bool posted = social_posted_this_week(player, gs, type.id);
    const bool requirement = social_requirement_met(player, type);
    // Money is not part of this test, so a paid card can be active while can_post below refuses it
    // for the fee.
    c.active = requirement && v.posts < v.limit && !v.hours_short && !posted;
    // Posted is tested before the requirement: a track preview made this week keeps showing as
    // posted even if its track has been released since.
    if (posted) {
      c.state = SocialCardState::Posted;
      c.state_text = t("social_already_posted");
      c.state_tone = Tone::Green;
    } else if (!requirement) {
      c.state = SocialCardState::Requirement;
      c.state_text = t(social_requirement_key(type));
      c.state_tone = Tone::Red;
    } else if (c.active) {
      // If no branch applies, the state stays Idle, as when the limit or the hours alone stand in
      // the way.
      c.state = SocialCardState::Button;
    }
    c.can_post = can_post_social(gs, player, type.id);
    v.cards.push_back(std::move(c));
  }
  return v;
}

}  // namespace mv
