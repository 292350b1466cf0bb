/*
 * Carries a label deal from demo through signing to its end, and turns the week's track income
 * into what the player is paid. The roster and clause tables feed make_label_contract, and
 * accept_label_offer replaces some of its drawn terms with the offer's before storing it in
 * player.label_contract. While that contract is active, pay_track_income_hook passes it to
 * tick_week, which splits the income, checks the clauses, and settles album and expiry. An ended
 * contract stays stored with active false, so the actions ask active_label_contract instead of
 * testing for presence. Money moves directly on player.money, with a matching log_transaction
 * beside it.
 */
#include "systems/career/label/label_contract.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/figures.h"
#include "base/lang.h"
#include "base/rng.h"
#include "base/text.h"
#include "data/player.h"
#include "data/saved_ranges.h"
#include "data/stage_names.h"
#include "data/table_text.h"
#include "systems/career/label/label_actions.h"
#include "systems/career/label/label_contract_mechanics.h"
#include "systems/career/label/own_label.h"
#include "systems/common/finance.h"
#include "systems/common/week_context.h"
#include "systems/economy/track_income.h"
#include "systems/game_state.h"

namespace mv {

// ---------------------------------------------------------------- tables

namespace {

// Literal form of a roster row, copied field by field into LabelRow. In the table royalty_cut and
// royalty_player add up to 1 (0.6 and 0.4), and the weekly split works from royalty_cut alone, so
// change both together. An album_weeks of 0 means the label asks for no album, a demo_fee of 0
// that demos are free.
struct RosterSeed {
  const char* id;
  const char* name;
  int tier;
  int64_t advance_min, advance_max;
  double royalty_cut, royalty_player;
  int album_weeks, req_stage;
  int64_t demo_fee;
  TableText desc;
};

// The id is what has_clause and clause_text compare, and contracts carry it, so renaming one cuts
// existing contracts off from the clause's rule. `bad` decides which pool make_label_contract
// draws the clause from.
struct ClauseSeed {
  const char* id;
  TableText text;
  TableText effect;
  bool bad;
};

// The fixed effect texts in kClauses repeat these figures (15%, +40%, +50%, +5%); a change here
// needs the same change there, or the contract shows a different number than it applies.
constexpr double GIG_CUT_360 = 0.15;
constexpr double PRESS_BONUS_PROMO = 0.4;
constexpr double STREAM_MULT_GLOBAL = 1.5;
constexpr double EXCLUSIVITY_CUT = 0.05;
constexpr int ALBUM_WARNING_WEEKS = 8;
// Share of the advance, not of what is still open: a missed album on a 20000 advance costs 6000
// even when the advance is already paid back.
constexpr double ALBUM_FINE_SHARE = 0.3;
// Applied to the unrecouped rest of the advance, by terminate_early and termination_penalty alike.
constexpr double EARLY_EXIT_FACTOR = 1.5;
constexpr int DECLINE_COOLDOWN_WEEKS = 8;
constexpr double MIN_DEMO_QUALITY = 0.15;

}  // namespace

// Built once on first use and constant afterwards, so the pointers find_label hands out stay
// valid. The first row doubles as the fallback for unknown ids in make_label_contract.
const std::vector<LabelRow>& LABEL_ROSTER() {
  static const std::vector<LabelRow> rows = [] {
    const RosterSeed seeds[] = {
        {"indie_small", "SCHATTEN RECORDS", 1, 2000, 6000, 0.6, 0.4, 0, 0, 0, KEY("label_indie")},
        {"indie_mid", "DUNKELHEIT MUSIK", 2, 5000, 15000, 0.7, 0.3, 52, 0, 10, KEY("label_underground")},
        {"indie_big", "MORVANE TAPES", 2, 8000, 25000, 0.65, 0.35, 40, 1, 10, KEY("label_techno")},
        {"major_small", "SUBKLANG MAJOR", 3, 20000, 60000, 0.8, 0.2, 30, 2, 25, KEY("label_major_small")},
        {"major_big", "GLOBALBEAT RECORDS", 4, 50000, 150000, 0.85, 0.15, 24, 3, 50, KEY("label_major")},
    };
    std::vector<LabelRow> out;
    for (const auto& s : seeds)
      out.push_back({s.id, s.name, s.tier, s.advance_min, s.advance_max, s.royalty_cut, s.royalty_player, s.album_weeks,
                     s.req_stage, s.demo_fee, s.desc});
    return out;
  }();
  return rows;
}

// Returns null for an id the roster lacks; callers have to handle that, since a demo or contract
// stores the id as plain text.
const LabelRow* find_label(const std::string& label_id) {
  for (const auto& row : LABEL_ROSTER())
    if (row.id == label_id) return &row;
  return nullptr;
}

namespace {

// The clause table, the bad ones first.
const ClauseSeed kClauses[] = {
    {"exclusivity", KEY("label_clause_exclusive"), FIXED("stream_cut +5%"), true},
    {"tour_clause", KEY("label_clause_tour"), KEY("label_clause_min_gigs"), true},
    {"social_clause", KEY("label_clause_social"), FIXED("social_penalty bei Nichterfüllung"), true},
    {"360_deal", KEY("label_clause_360"), FIXED("gig_cut 15%"), true},
    {"promo_support", KEY("label_clause_pr"), FIXED("+40% Presse-Bonus"), false},
    {"dist_global", KEY("label_clause_global"), FIXED("+50% Streaming-Reichweite"), false},
    {"merch_deal", KEY("label_clause_merch_deal"), KEY("label_clause_merch"), false},
};

}  // namespace

// Builds a fresh list on each call, unlike the roster, so the texts are fetched through get() at
// the time of asking and not frozen at first use.
std::vector<ContractClause> CONTRACT_CLAUSES() {
  std::vector<ContractClause> out;
  for (const ClauseSeed& s : kClauses) out.push_back({s.id, s.text.get(), s.effect.get(), s.bad});
  return out;
}

// Looks the text up by id, so a clause reads from the table and not from the copy stored at
// signing. That stored copy serves only for an id the table lacks.
std::string clause_text(const ContractClause& clause) {
  for (const ClauseSeed& s : kClauses)
    if (clause.id == s.id) return s.text.get();
  return clause.text;
}

// ---------------------------------------------------------------- the contract

namespace {

bool has_clause(const LabelContract& c, const std::string& id) {
  return std::any_of(c.clauses.begin(), c.clauses.end(), [&](const ContractClause& k) { return k.id == id; });
}

// Reputation stops at 0: losing 10 from 4 leaves 0, not -6.
void lose_reputation(Player& p, double amount) { p.reputation = std::max(0.0, p.reputation - amount); }

}  // namespace

// Draws a new contract without touching the player. An unknown label_id keeps its id but takes
// name, tier and terms from the first roster row. Duration, advance and clauses come from rng() in
// this order, so reordering the lines changes what a given random sequence produces.
LabelContract make_label_contract(const std::string& label_id, const std::string& player_name, int current_week) {
  const LabelRow* found = find_label(label_id);
  const LabelRow& row = found ? *found : LABEL_ROSTER().front();
  LabelContract c;
  c.label_id = label_id;
  c.label_name = row.name;
  c.tier = row.tier;
  c.player_name = player_name;
  c.signed_week = current_week;
  c.duration_weeks = static_cast<int>(rng().randint(26, 78));
  c.end_week = current_week + c.duration_weeks;
  c.advance = rng().randint(row.advance_min, row.advance_max);
  c.royalty_cut = row.royalty_cut;
  c.album_weeks = row.album_weeks;
  // Without album_weeks the deadline stays unset, which tick_week, deliver_album and album_state
  // read as no album being asked for.
  if (row.album_weeks > 0) c.album_deadline = current_week + row.album_weeks;

  std::vector<ContractClause> bad, good;
  for (const auto& k : CONTRACT_CLAUSES()) (k.bad ? bad : good).push_back(k);
  // One or two of the four bad clauses come first, then at most one of the three good ones, so a
  // contract has between one and three clauses and at least one burden.
  c.clauses = rng().sample(bad, static_cast<size_t>(rng().randint(1, 2)));
  for (const auto& k : rng().sample(good, static_cast<size_t>(rng().randint(0, 1)))) c.clauses.push_back(k);
  // These flags mirror the clause list for quick checks elsewhere; code that changes c.clauses
  // later has to set them again.
  c.has_360 = has_clause(c, "360_deal");
  c.has_promo = has_clause(c, "promo_support");
  c.has_global = has_clause(c, "dist_global");
  return c;
}

// The exclusivity cut is 5% of the whole income, not of the player's part. With income 100 and a
// royalty_cut of 0.6 the player gets 40, and with the clause 35. The floor at 0 matters when the
// player's part is below 5%.
double contract_player_share(const LabelContract& c, double income) {
  double share = income * (1 - c.royalty_cut);
  if (has_clause(c, "exclusivity")) share = std::max(0.0, share - income * EXCLUSIVITY_CUT);
  return share;
}

// Advances the contract by one week and changes contract and player directly; the returned
// LabelWeek carries the split and the notes. It does not check c.active, so the caller has to. The
// player's share is only returned, not paid, while a missed album's fine is taken from the money
// here.
LabelWeek tick_week(LabelContract& c, Player& player, double income) {
  LabelWeek w;
  count_up(c.weeks_active, 1, WEEKS_BOUND);
  w.label_cut = income * c.royalty_cut;
  w.player_share = income * (1 - c.royalty_cut);

  // Only the royalty cut pays the advance back; the extra 5% of the exclusivity clause does not
  // count towards it. The inner check runs right after the addition, so the good news comes in the
  // week the advance is covered and the outer check keeps it from repeating.
  if (!c.is_recouped()) {
    c.advance_recouped += w.label_cut;
    if (c.is_recouped()) w.events.emplace_back(t("label_advance_recouped", {{"label", c.label_name}}), "good");
  }

  if (c.has_360) w.gig_cut = GIG_CUT_360;
  if (c.has_promo) w.press_bonus = PRESS_BONUS_PROMO;
  if (c.has_global) w.stream_mult = STREAM_MULT_GLOBAL;

  // This check and the tour check below read the player's plan and this week's gig flag, so the
  // tick has to run while both still describe the week being closed.
  if (has_clause(c, "social_clause") && player.active_plan().social < 3) {
    lose_reputation(player, 2);
    w.events.emplace_back(t("label_social_clause_fail", {{"label", c.label_name}}), "bad");
  }
  w.player_share = contract_player_share(c, income);
  if (has_clause(c, "tour_clause") && !player.rt.gig_played_this_week) {
    lose_reputation(player, 1);
    w.events.emplace_back(t("label_tour_clause_fail", {{"label", c.label_name}}), "bad");
  }

  if (c.album_deadline && !c.album_delivered) {
    // Weeks left, counted after weeks_active has gone up. Signed in week 10 with a deadline of 34,
    // the 16th tick gives 8 and warns, and the 24th gives 0 and fines. The 64-bit sums keep large
    // stored week numbers from overflowing.
    const int64_t left = int64_t{*c.album_deadline} - (int64_t{c.signed_week} + int64_t{c.weeks_active});
    // Tested for equality so that the warning appears in one week and not in each of the last
    // eight.
    if (left == ALBUM_WARNING_WEEKS) {
      w.events.emplace_back(t("label_album_warning", {{"label", c.label_name}}), "bad");
    } else if (left <= 0) {
      // One amount in whole cents: the one taken, logged and named in the note.
      const double fine = album_fine(c);
      // Taken without asking whether the money covers it, so the balance can drop below zero. With
      // an advance of 0 the fine is 0 and nothing is logged, yet the reputation loss and the note
      // still follow.
      player.money -= fine;
      if (fine > 0)
        log_transaction(player, -fine, TxCategory::Label, tx_key("label_album_fine_log", {{"label", c.label_name}}));
      lose_reputation(player, 10);
      w.events.emplace_back(t("fig_label_album_missed", {{"amount", fmt_money_change(-fine)}}), "bad");
      c.album_delivered = true;  // settled: the fine comes once
      c.album_deadline.reset();  // and the label asks for it no more: shown as missed
    }
  }

  // Comes after the album check, so a deadline falling in the contract's last week is still fined.
  // A contract that expires before its deadline escapes the fine, because the hook stops ticking
  // it.
  if (c.weeks_active >= c.duration_weeks) {
    c.active = false;
    w.events.emplace_back(t("label_contract_expired", {{"label", c.label_name}}), "neutral");
  }
  return w;
}

double album_fine(const LabelContract& c) { return whole_cents(ALBUM_FINE_SHARE * static_cast<double>(c.advance)); }

namespace {

// Whether the finance record shows the fine of a contract of the earlier shape: the
// week its deadline was reached paid out at least the fine. The fine is the first
// week step that reaches the deadline; step k of a contract runs at the end of week
// signed_week + k - 1, so that is the week before the deadline (or the signing week
// for a deadline that close). A delivered album paid no fine that week.
bool record_shows_album_fine(const LabelContract& c, const std::vector<FinanceHistoryEntry>& record) {
  // An advance of 0 gives no fine to look for, so the record can prove nothing and the answer is
  // false.
  const double fine = album_fine(c);
  if (!(fine > 0) || !c.album_deadline) return false;
  // Signed in week 10 with a deadline of 34, the fine belongs to week 33. Only the first record
  // entry of that week is consulted; without one the function answers false.
  const int64_t week = std::max(int64_t{c.signed_week}, int64_t{*c.album_deadline} - 1);
  for (const FinanceHistoryEntry& e : record)
    if (e.week == week) return e.other_out >= fine - 0.01;  // the earlier version kept fractions of a cent
  return false;
}

}  // namespace

// Reads the outcome from two fields: an unsettled album is Due or NotAsked depending on its
// deadline, and a settled one without a deadline is Missed. This relies on tick_week clearing the
// deadline when it fines and on deliver_album keeping it.
AlbumState album_state(const LabelContract& c, const std::vector<FinanceHistoryEntry>& record) {
  if (!c.album_delivered) return c.album_deadline ? AlbumState::Due : AlbumState::NotAsked;
  if (!c.album_deadline) return AlbumState::Missed;
  // Settled with the deadline kept: delivered, or fined by an earlier version, which
  // kept the deadline too. Only a fine's week can tell them apart.
  const bool reached = int64_t{c.signed_week} + int64_t{c.weeks_active} >= int64_t{*c.album_deadline};
  // An album settled before its deadline was reached cannot have been fined, so the record is
  // searched only once the contract's weeks have got that far.
  return reached && record_shows_album_fine(c, record) ? AlbumState::Missed : AlbumState::Delivered;
}

// Pays up to 20% of the advance, in full from eight tracks on: four tracks on an advance of 20000
// give 20000 * 0.2 * 0.5 = 2000, with any fraction cut off. It settles the album even with no
// tracks, so can_deliver_label_album refuses that case beforehand. Crediting the bonus is left to
// the caller.
std::pair<bool, int64_t> deliver_album(LabelContract& c, int tracks_count) {
  if (!c.album_deadline || c.album_delivered) return {false, 0};
  c.album_delivered = true;
  const double part = std::min(1.0, std::max(0, tracks_count) / 8.0);
  return {true, static_cast<int64_t>(static_cast<double>(c.advance) * 0.2 * part)};
}

// An advance of 20000 with 8000 recouped costs 1.5 * 12000 = 18000; a recouped one costs nothing
// and logs nothing. Whether the player can afford it is not checked here but in
// can_terminate_label_contract.
double terminate_early(LabelContract& c, Player& player) {
  double penalty = 0.0;
  if (!c.is_recouped()) {
    // Whole euros, as the label page shows the penalty before the player agrees to it.
    penalty = static_cast<double>(whole(EARLY_EXIT_FACTOR * (static_cast<double>(c.advance) - c.advance_recouped)));
    player.money -= penalty;
    log_transaction(player, -penalty, TxCategory::Label, tx_key("label_exit_log", {{"label", c.label_name}}));
  }
  // The contract is only switched off and not removed, so the caller can still read its label name
  // for the notice.
  c.active = false;
  return penalty;
}

// Builds an offer from the labels up to one tier above the stage number, held between 1 and 4:
// stage 0 sees tier 1, stage 1 tiers 1 and 2, stage 3 and above tiers 1 to 4. The lower bound
// keeps the tier 1 label in, so the list handed to choice is not empty.
LabelContract get_label_offer(const Player& player, const GameState& gs) {
  const int max_tier = std::min(4, std::max(1, player.stage + 1));
  std::vector<std::string> ids;
  for (const auto& row : LABEL_ROSTER())
    if (row.tier <= max_tier) ids.push_back(row.id);
  return make_label_contract(rng().choice(ids), player.name, gs.current_week);
}

// Null both without a contract and with an expired or terminated one. The actions that dereference
// player.label_contract rely on this check having passed first.
const LabelContract* active_label_contract(const Player& player) {
  const LabelContract* c = get_label_contract(player);
  return c && c->active ? c : nullptr;
}

// ---------------------------------------------------------------- what the clauses promise

double track_stream_mult(const Player& player) {
  // The two bonuses multiply instead of adding up: the global clause's 1.5 and an own label's 1.2
  // would give 1.8.
  double mult = 1.0;
  if (const LabelContract* c = active_label_contract(player); c && c->has_global) mult *= STREAM_MULT_GLOBAL;
  if (const OwnLabel* label = get_own_label(player); label && label->active) mult *= own_label_stream_mult(*label);
  return mult;
}

// Reputation 120 gives 0.08 + 0.12 = 0.2, and from 920 on the chance is a certain 1.
double press_article_chance(double reputation) { return std::clamp(0.08 + reputation * 0.001, 0.0, 1.0); }

// Chance for a second draw made when the normal one has missed, sized so that both together reach
// base + 0.4. At base 0.2 it is 0.4 / 0.8 = 0.5, and 0.2 + 0.8 * 0.5 = 0.6. From base 0.6 on it is
// 1. The early return also avoids dividing by zero.
double promo_press_extra_chance(double base) {
  if (base >= 1.0) return 0.0;  // an article comes anyway
  return std::min(1.0, PRESS_BONUS_PROMO / (1.0 - base));
}

bool promo_press_draw(const Player& player) {
  const LabelContract* c = active_label_contract(player);
  // Leaves before rng() is touched, so players without the clause use up no random number.
  if (!c || !c->has_promo) return false;
  return rng().chance(promo_press_extra_chance(press_article_chance(player.reputation)));
}

// Adds the streams a multiplier brings to the track's counters and returns the raised earnings.
// With 1000 weekly streams and 1.5 it adds 500 streams and 500 * 0.004 = 2.00. Multipliers below 1
// change nothing, because the extra is then not positive. The result is written back into
// weekly_streams, so a second call in the same week would compound the bonus.
double scale_week_streams(Track& track, double earned, double mult) {
  if (!track.released || mult <= 0 || mult == 1.0) return earned;
  const int64_t extra = whole(static_cast<double>(track.weekly_streams) * (mult - 1.0));
  if (extra <= 0) return earned;
  track.weekly_streams = sat_add(track.weekly_streams, extra);
  track.streams = sat_add(track.streams, extra);
  const double more = static_cast<double>(extra) * 0.004;
  track.earned_total += more;
  return earned + more;
}

// ---------------------------------------------------------------- week hook

void pay_track_income_hook(WeekContext& c) {
  // Without an active contract the full track income goes to the player; with one, tick_week has
  // the say.
  Player& p = c.p;
  double paid = c.track_income;
  LabelContract* contract = get_label_contract(p);
  if (contract && contract->active) {
    LabelWeek week = tick_week(*contract, p, c.track_income);
    c.add_notes(week.events);
    // The contract decides what reaches the player: its share after the label's cut
    // and the exclusivity clause.
    paid = week.player_share;
    // A contract that expires in this tick still governs this week's income, since the share was
    // taken over above. The news comes once, because the next run finds the contract inactive.
    if (!contract->active) {
      TArgs args{{"label", contract->label_name}};
      c.gs.add_news(t("news_contract_ended", args), &p, "neutral", "news_contract_ended", args);
    }
  }
  // Streams pay fractions of a cent; the money moves by the cents the log lists.
  paid = whole_cents(paid);
  // Rounded before it is used, so balance, lifetime earnings, log entry and finance record all
  // hold the same amount.
  p.money += paid;
  p.total_earned += paid;
  // The tracks' streams are the week's streaming with the remixes' share (paid later in
  // the step): one category, so each list and sum that says streaming holds both.
  if (paid > 0) log_transaction(p, paid, TxCategory::Streaming, tx_key("tx_track_income"));
  // The week's report gets the player's share, not the gross income the tracks made.
  c.r.finance.track_income = paid;
  c.r.income = paid;
}

// ---------------------------------------------------------------- actions

namespace {

// Skips empty track slots and returns the first match, so of two tracks with the same title the
// earlier one counts.
const Track* find_own_track(const Player& p, const std::string& title) {
  for (const auto& tr : p.tracks)
    if (tr && tr->title == title) return tr.get();
  return nullptr;
}

// An index past the end of the list gives null, which the offer actions answer as "label_no_offer"
// instead of reading out of bounds.
const LabelDemo* demo_at(const Player& p, size_t index) {
  return index < p.label_demos.size() ? &p.label_demos[index] : nullptr;
}

int released_track_count(const Player& p) {
  return static_cast<int>(
      std::count_if(p.tracks.begin(), p.tracks.end(), [](const auto& tr) { return tr && tr->released; }));
}

}  // namespace

// The checks run from general to specific, and the first one that fails picks the message: an
// unknown label, the weekly limit and the stage come before anything about the track, and the fee
// comes last.
ActionResult can_submit_label_demo(const GameState& gs, const Player& player, const std::string& label_id,
                                   const std::string& track_title) {
  const LabelRow* row = find_label(label_id);
  if (!row) return ActionResult::failure("label_unknown");
  if (demos_sent_this_week(gs, player) >= DEMOS_PER_WEEK)
    return ActionResult::failure("label_demo_limit", {{"n", DEMOS_PER_WEEK}});
  if (const int need = label_tier_stage(row->tier); player.stage < need)
    return ActionResult::failure("label_demo_locked", {{"label", row->name}, {"stage", stage_display_name(need)}});
  const Track* tr = find_own_track(player, track_title);
  if (!tr || tr->released) return ActionResult::failure("label_demo_no_track");
  if (tr->quality < MIN_DEMO_QUALITY) return ActionResult::failure("label_demo_quality_low");
  // Any demo to this label with a running cooldown blocks every track, while a pending one blocks
  // only the same track; another track may still go to that label.
  for (const LabelDemo& d : player.label_demos) {
    if (d.label_id != label_id) continue;
    if (d.cooldown_until && *d.cooldown_until > gs.current_week)
      return ActionResult::failure("label_demo_cooldown", {{"label", row->name}, {"week", *d.cooldown_until}});
    if (d.status == "pending" && d.track_title == track_title)
      return ActionResult::failure("label_demo_pending", {{"label", row->name}});
  }
  // Money exactly equal to the fee is enough.
  if (row->demo_fee > 0 && player.money < static_cast<double>(row->demo_fee))
    return ActionResult::failure("label_demo_no_money", {{"fee", fmt_money(static_cast<double>(row->demo_fee))}});
  return ActionResult::success("");
}

ActionResult submit_label_demo(GameState& gs, Player& player, const std::string& label_id,
                               const std::string& track_title) {
  // Once this passes, the label and the track are known to exist, so the two lookups below can be
  // dereferenced without their own checks.
  if (ActionResult r = can_submit_label_demo(gs, player, label_id, track_title); !r.ok) return r;
  const LabelRow& row = *find_label(label_id);
  const Track& tr = *find_own_track(player, track_title);
  Changed changed = Changed::Career;
  if (row.demo_fee > 0) {
    const double fee = static_cast<double>(row.demo_fee);
    player.money -= fee;
    log_transaction(player, -fee, TxCategory::Label, tx_key("label_demo_fee_log", {{"label", row.name}}));
    changed = changed | Changed::Money;
  }
  // The demo copies the track's title, quality, hype and genre as they are now, so later changes
  // to the track do not alter what was sent. Its submitted_week is also what demos_sent_this_week
  // counts.
  LabelDemo d;
  d.label_id = row.id;
  d.label_name = row.name;
  d.track_title = tr.title;
  d.track_quality = tr.quality;
  d.track_hype = tr.hype;
  d.track_genre = tr.genre;
  d.submitted_week = gs.current_week;
  const int weeks = static_cast<int>(rng().randint(1, 3));
  d.response_week = gs.current_week + weeks;
  d.status = "pending";
  player.label_demos.push_back(std::move(d));
  if (row.demo_fee > 0)
    return ActionResult::success("label_demo_submitted_fee",
                                 {{"fee", fmt_money(static_cast<double>(row.demo_fee))}, {"weeks", weeks}}, changed);
  return ActionResult::success("label_demo_submitted_free", {{"weeks", weeks}}, changed);
}

ActionResult can_accept_label_offer(const GameState&, const Player& player, size_t index) {
  const LabelDemo* d = demo_at(player, index);
  if (!d || d->status != "offer") return ActionResult::failure("label_no_offer");
  if (const LabelContract* c = active_label_contract(player))
    return ActionResult::failure("label_contract_running", {{"label", c->label_name}});
  return ActionResult::success("");
}

// Starts from a freshly drawn contract for its clauses and album deadline, then puts the offer's
// advance, share and duration over the drawn ones. end_week has to be recomputed after the
// duration, or it would still belong to the drawn one.
ActionResult accept_label_offer(GameState& gs, Player& player, size_t index) {
  if (ActionResult r = can_accept_label_offer(gs, player, index); !r.ok) return r;
  LabelDemo& d = player.label_demos[index];
  LabelContract c = make_label_contract(d.label_id, player.name, gs.current_week);
  c.advance = d.advance.value_or(0);
  // The offer states the player's share but the contract stores the label's: 0.4 becomes a cut of
  // 0.6, which is also the result when the offer names no share.
  c.royalty_cut = 1.0 - d.player_royalty.value_or(0.4);
  c.duration_weeks = d.duration_weeks.value_or(52);
  c.end_week = gs.current_week + c.duration_weeks;
  c.active = true;
  if (const LabelRow* row = find_label(d.label_id)) {
    c.label_name = row->name;
    c.tier = row->tier;
  }
  // Name and advance are copied out first, because the contract is moved into the player next and
  // the log and notice still need them.
  const std::string name = c.label_name;
  const double advance = static_cast<double>(c.advance);
  player.label_contract = std::move(c);
  if (advance > 0) {
    player.money += advance;
    player.total_earned += advance;
    log_transaction(player, advance, TxCategory::Label, tx_key("label_advance_log", {{"label", name}}));
  }
  // Leaving "offer" is what stops the same demo from being signed or declined again.
  d.status = "accepted";
  player.rt.label_deal_this_week = true;
  return ActionResult::success("label_offer_signed", {{"label", name}, {"advance", fmt_money(advance)}},
                               Changed::Career | Changed::Money);
}

ActionResult can_decline_label_offer(const GameState&, const Player& player, size_t index) {
  const LabelDemo* d = demo_at(player, index);
  if (!d || d->status != "offer") return ActionResult::failure("label_no_offer");
  return ActionResult::success("");
}

ActionResult decline_label_offer(GameState& gs, Player& player, size_t index) {
  if (ActionResult r = can_decline_label_offer(gs, player, index); !r.ok) return r;
  LabelDemo& d = player.label_demos[index];
  d.status = "rejected";
  // Declined in week 10, the label refuses demos through week 17 and takes them again in week 18,
  // since the submit check blocks only while this value is greater than the current week.
  d.cooldown_until = gs.current_week + DECLINE_COOLDOWN_WEEKS;
  return ActionResult::success("label_offer_declined", {{"label", d.label_name}}, Changed::Career)
      .with_tone(Tone::Yellow);
}

ActionResult can_deliver_label_album(const GameState&, const Player& player) {
  const LabelContract* c = active_label_contract(player);
  if (!c) return ActionResult::failure("label_no_contract");
  if (!c->album_deadline || c->album_delivered) return ActionResult::failure("label_album_not_due");
  if (released_track_count(player) == 0) return ActionResult::failure("label_album_no_tracks");
  return ActionResult::success("");
}

ActionResult deliver_label_album(GameState& gs, Player& player) {
  if (ActionResult r = can_deliver_label_album(gs, player); !r.ok) return r;
  LabelContract& c = *player.label_contract;
  // The check above has ensured an open album and at least one released track, so the delivery
  // goes through; the bonus can still be 0 on a very small advance.
  const auto [delivered, bonus] = deliver_album(c, released_track_count(player));
  if (bonus > 0) {
    player.money += static_cast<double>(bonus);
    player.total_earned += static_cast<double>(bonus);
    log_transaction(player, static_cast<double>(bonus), TxCategory::Label,
                    tx_key("label_album_bonus_log", {{"label", c.label_name}}));
  }
  return ActionResult::success("label_album_delivered",
                               {{"label", c.label_name}, {"bonus", fmt_money(static_cast<double>(bonus))}},
                               Changed::Career | Changed::Money);
}

// Uses the same formula and rounding as terminate_early, so the amount shown and checked equals
// the one charged. Change both together.
int64_t termination_penalty(const Player& player) {
  const LabelContract* c = active_label_contract(player);
  if (!c || c->is_recouped()) return 0;
  return whole(EARLY_EXIT_FACTOR * (static_cast<double>(c->advance) - c->advance_recouped));
}

ActionResult can_terminate_label_contract(const GameState&, const Player& player) {
  if (!active_label_contract(player)) return ActionResult::failure("label_no_contract");
  if (const int64_t penalty = termination_penalty(player); player.money < static_cast<double>(penalty))
    return ActionResult::failure("label_penalty_no_money", {{"penalty", fmt_money(static_cast<double>(penalty))}});
  return ActionResult::success("");
}

// Stage a player needs before labels of this tier take a demo: tier 3 needs 1, tier 4 needs 2,
// tier 5 needs 3, and any other tier is open from the start. The demo check uses this and not the
// roster's req_stage.
int label_tier_stage(int tier) {
  switch (tier) {
    case 3:
      return 1;
    case 4:
      return 2;
    case 5:
      return 3;
    default:
      return 0;
  }
}

// Counts by the week of sending whatever became of the demo, so an answered one still uses up a
// place in that week's limit.
int demos_sent_this_week(const GameState& gs, const Player& player) {
  return static_cast<int>(std::count_if(player.label_demos.begin(), player.label_demos.end(),
                                        [&](const LabelDemo& d) { return d.submitted_week == gs.current_week; }));
}

ActionResult terminate_label_contract(GameState& gs, Player& player) {
  if (ActionResult r = can_terminate_label_contract(gs, player); !r.ok) return r;
  LabelContract& c = *player.label_contract;
  const double penalty = terminate_early(c, player);
  return ActionResult::success("label_terminated", {{"label", c.label_name}, {"penalty", fmt_money(penalty)}},
                               Changed::Career | Changed::Money)
      .with_tone(Tone::Yellow);
}

}  // namespace mv
